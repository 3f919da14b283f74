#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Praxim {

/// What a request sends.
struct WebBody {
    std::string Bytes;
    std::string ContentType;
};

/// The fields and files of a form post, in the order added.
class WebForm {
public:
    WebForm& AddField(std::string name, std::string value);
    WebForm& AddField(std::string name, int value);
    WebForm& AddFile(std::string name, std::string bytes, std::string fileName,
                     std::string contentType = "application/octet-stream");

    /// URL-encoded, or multipart once the form holds a file.
    WebBody Encode() const;
    WebBody EncodeMultipart() const;

private:
    struct Entry {
        std::string name, value;
        std::optional<std::string> fileName;
        std::string contentType;
    };

    std::vector<Entry> entries;
};

}  // namespace Praxim
