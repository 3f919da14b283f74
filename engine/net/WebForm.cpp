/*
 * Collects form entries and writes them as a request body in one of two encodings. An entry with a
 * file name is a file, and a single one turns the whole form into multipart, since the URL-encoded
 * form has no place for file names and types. Encoding leaves the form unchanged, so it can be
 * repeated.
 */
#include "engine/net/WebForm.h"

#include <algorithm>
#include <random>

#include <fmt/format.h>

#include "engine/net/Url.h"

namespace Praxim {
namespace {

/// Keeps a text from ending the quotes or the header line that it stands in.
std::string HeaderText(std::string_view text) {
    std::string safe;
    // A file named a"b.txt is announced as a%22b.txt.
    for (const char c : text) safe += c == '"' || c == '\r' || c == '\n' ? Url::Escape({&c, 1}) : std::string(1, c);
    return safe;
}

}  // namespace

WebForm& WebForm::AddField(std::string name, std::string value) {
    entries.push_back({std::move(name), std::move(value)});
    return *this;
}

WebForm& WebForm::AddField(std::string name, int value) {
    return AddField(std::move(name), std::to_string(value));
}

WebForm& WebForm::AddFile(std::string name, std::string bytes, std::string fileName, std::string contentType) {
    entries.push_back({std::move(name), std::move(bytes), std::move(fileName), std::move(contentType)});
    return *this;
}

WebBody WebForm::Encode() const {
    if (std::ranges::any_of(entries, [](const Entry& entry) { return entry.fileName.has_value(); })) {
        return EncodeMultipart();
    }
    std::string bytes;
    for (const Entry& entry : entries) {
        // Even an empty entry adds "=", so bytes is empty for the first entry only.
        bytes += fmt::format("{}{}={}", bytes.empty() ? "" : "&", Url::Escape(entry.name), Url::Escape(entry.value));
    }
    return {std::move(bytes), "application/x-www-form-urlencoded"};
}

WebBody WebForm::EncodeMultipart() const {
    std::random_device random;
    // The boundary may not occur in a value; 32 random hex digits make that practically
    // impossible.
    const std::string boundary = fmt::format("praxim{:08x}{:08x}{:08x}{:08x}", random(), random(), random(), random());
    std::string bytes;
    for (const Entry& entry : entries) {
        bytes += fmt::format("--{}\r\nContent-Disposition: form-data; name=\"{}\"", boundary, HeaderText(entry.name));
        if (entry.fileName) {
            bytes += fmt::format("; filename=\"{}\"\r\nContent-Type: {}", HeaderText(*entry.fileName),
                                 HeaderText(entry.contentType));
        }
        // The first line break ends the last header line and the second makes the empty line
        // before the content. The one after the value belongs to the next boundary, not to the
        // value.
        bytes.append("\r\n\r\n").append(entry.value).append("\r\n");
    }
    bytes += fmt::format("--{}--\r\n", boundary);
    return {std::move(bytes), "multipart/form-data; boundary=" + boundary};
}

}  // namespace Praxim
