#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Praxim {

class AIKernel;

/// A kernel document that cannot be run, with the document's name and the line at fault in its message.
class KernelDocumentException final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A read kernel document: the names of its kernels, and fresh copies of each on demand. Reading checks the
/// whole document, so a document that reads runs: every element is known, every number is in the invariant
/// notation, every state an exit or event names exists, and event states do not start themselves.
class KernelDocument {
public:
    /// Throws `KernelDocumentException`.
    KernelDocument(std::string_view text, std::string name);
    ~KernelDocument();
    KernelDocument(KernelDocument&&) noexcept;

    const std::string& Name() const { return name; }
    const std::vector<std::string>& KernelNames() const { return kernelNames; }
    /// A new, unresolved copy of the first kernel of that name, or null.
    std::unique_ptr<AIKernel> Make(std::string_view kernelName) const;

    /// The parsed text, for the reader.
    struct Parsed;

private:
    std::unique_ptr<Parsed> parsed;
    std::string name;
    std::vector<std::string> kernelNames;
};

}  // namespace Praxim
