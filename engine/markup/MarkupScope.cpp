/*
 * Fills parameters into attribute values, decides by conditions which elements are built, and
 * finds objects by id. An expanded text carries the scope and element that it was written in, so
 * that its ids and its faults still belong there after it has passed through templates. Ids must
 * be entered before a search, which follows a path from scope to scope.
 */
#include "engine/markup/MarkupScope.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

namespace Praxim {
namespace {

std::string_view LeadingName(std::string_view text) {
    const auto end = std::ranges::find_if_not(text, [](unsigned char letter) { return std::isalnum(letter) != 0; });
    return {text.begin(), end};
}

}  // namespace

const MarkupText& MarkupScope::Parameter(const MarkupElement& element, std::string_view name) const {
    const auto found = parameters.find(name);
    if (found == parameters.end()) element.Fail(fmt::format("There is no parameter '${}'.", name));
    return found->second;
}

std::optional<MarkupText> MarkupScope::Expand(const MarkupElement& element, std::string_view value) const {
    if (value.size() > 1 && value.front() == '$' && LeadingName(value.substr(1)) == value.substr(1)) {
        // A lone parameter hands on the given text with its origin: an "@id" passed to a template
        // means an id of the file that uses the template.
        const MarkupText& given = Parameter(element, value.substr(1));
        return given.text.empty() ? std::nullopt : std::optional(given);
    }
    MarkupText expanded{{}, this, &element};
    for (size_t dollar = 0; (dollar = value.find('$')) != std::string_view::npos;) {
        expanded.text += value.substr(0, dollar);
        value.remove_prefix(dollar + 1);
        const std::string_view name = LeadingName(value);
        // "$$" stands for one dollar: "Cost: $$5" gives "Cost: $5". A dollar before a blank stays
        // as it is.
        expanded.text += name.empty() ? "$" : Parameter(element, name).text;
        value.remove_prefix(value.starts_with('$') ? 1 : name.size());
    }
    expanded.text += value;
    return expanded;
}

bool MarkupScope::Includes(const MarkupElement& element) const {
    const auto holds = [&](std::string_view attribute, bool otherwise) {
        const std::string* condition = element.Attribute(attribute);
        if (!condition) return otherwise;
        const std::optional<MarkupText> value = Expand(element, *condition);
        // Only an empty value and "false" count as no; "0" counts as yes.
        return value && !value->text.empty() && value->text != "false";
    };
    return holds("if", true) && !holds("unless", false);
}

const MarkupScope::Named& MarkupScope::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view id = path.substr(0, slash);
    const auto found = ids.find(id);
    if (found == ids.end()) throw KeyNotFoundException(fmt::format("There is no id '{}' in {}.", id, file.name));
    if (slash == std::string_view::npos) return found->second;
    if (!found->second.inner) throw KeyNotFoundException(fmt::format("'{}' uses no template.", id));
    // For "menu/title", `menu` is found here and `title` inside the template that `menu` was made
    // from.
    return found->second.inner->Find(path.substr(slash + 1));
}

}  // namespace Praxim
