#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Strings.h"
#include "engine/markup/MarkupFile.h"

namespace Praxim {

class MarkupScope;
class SceneObject;

/// An attribute's value with the parameters filled in, and the place where it was written.
struct MarkupText {
    std::string text;
    /// Whose ids it means.
    const MarkupScope* scope = nullptr;
    const MarkupElement* element = nullptr;
};

/// One use of a file while a tree is being built: its parameters' values and its ids. It does not outlive the build.
class MarkupScope {
public:
    struct Named {
        SceneObject* object = nullptr;
        /// The inside of the template that the object was made from, or null.
        const MarkupScope* inner = nullptr;
    };

    MarkupScope(const MarkupFile& file, const MarkupScope* user) : file(file), user(user) {}

    /// Whether this is, or lies inside, a use of that file.
    bool IsWithin(const MarkupFile& other) const { return &file == &other || (user && user->IsWithin(other)); }

    /// Fills in the parameters. Nothing when the value is just one empty parameter.
    std::optional<MarkupText> Expand(const MarkupElement& element, std::string_view value) const;
    /// Whether the element's `if` and `unless` let it be.
    bool Includes(const MarkupElement& element) const;

    /// By an id, or by a path of ids that leads into templates. Throws `KeyNotFoundException`.
    const Named& Find(std::string_view path) const;

    Strings::Map<MarkupText> parameters;
    Strings::Map<Named> ids;
    /// Where the objects of the element that uses the template go.
    SceneObject* slot = nullptr;

private:
    const MarkupText& Parameter(const MarkupElement& element, std::string_view name) const;

    const MarkupFile& file;
    const MarkupScope* user;
};

}  // namespace Praxim
