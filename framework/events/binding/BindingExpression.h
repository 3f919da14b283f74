#pragma once

#include <optional>
#include <string_view>

namespace Praxim {

/// What stands between the braces of a binding, taken apart. Its pieces are views of that text.
///
///     [!][@id.]Property [comparison operand] [? whenTrue : whenFalse] [~ @plugin] [| option]
struct BindingExpression {
    /// Nothing for a text that does not begin like a binding, such as the format "{0} of {1}".
    /// Throws `FormatException` for one that does, but goes on otherwise.
    static std::optional<BindingExpression> Parse(std::string_view text);

    /// Whether it yields a flag, whatever the property's type.
    bool IsCondition() const { return Negated || !Comparison.empty() || IsChoice(); }
    bool IsChoice() const { return !WhenTrue.empty(); }
    /// Whether it says more than which property it means, and whether that is negated.
    bool HasModifiers() const { return !Comparison.empty() || IsChoice() || !PluginId.empty() || !Option.empty(); }

    bool Negated = false;
    std::string_view SourceId;
    std::string_view Property;
    std::string_view Comparison, Operand;
    std::string_view WhenTrue, WhenFalse;
    std::string_view PluginId;
    /// A format, or a command's mode.
    std::string_view Option;
};

}  // namespace Praxim
