#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Delegate.h"

namespace Praxim {

struct MarkupFile;

struct MarkupAttribute {
    std::string name;
    std::string value;
};

struct MarkupElement {
    /// Null when it has none of that name.
    const std::string* Attribute(std::string_view attributeName) const;

    /// Throws `MarkupException` with this element's file and line.
    [[noreturn]] void Fail(std::string_view message) const;
    /// Runs something on behalf of this element, adding its file and line to whatever that throws.
    void Blame(FunctionRef<void()> action) const;

    const MarkupFile* file = nullptr;
    int line = 0;
    std::string name;
    std::vector<MarkupAttribute> attributes;
    std::vector<MarkupElement> children;
    std::string text;
};

/// A well-formed XML file, before anything is made of it.
struct MarkupFile {
    /// Throws `MarkupException`.
    static std::unique_ptr<const MarkupFile> Parse(std::string name, std::string_view text);
    /// The file among the resources, which is read once in a run. Throws `IoException` when there is none.
    static const MarkupFile& Load(std::string_view name);
    /// The same, or null when there is no such file.
    static const MarkupFile* TryLoad(std::string_view name);

    std::string name;
    MarkupElement root;
};

}  // namespace Praxim
