/*
 * Takes a binding's text apart from left to right in a single pass. Parse asks a Reader for one
 * piece after another, and the Reader drops the white space after each piece it takes, so pieces
 * may stand close together or apart. The result points into the caller's text, which has to
 * outlive it.
 */
#include "framework/events/binding/BindingExpression.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "engine/core/Exceptions.h"
#include "engine/core/Strings.h"

namespace Praxim {
namespace {

class Reader {
public:
    explicit Reader(std::string_view text) : whole(text), rest(Strings::Trim(text)) {}

    bool Take(std::string_view token) {
        if (!rest.starts_with(token)) return false;
        Advance(token.size());
        return true;
    }
    /// The non-empty text up to white space or one of the signs.
    std::string_view Word(std::string_view signs = ".!=<>?:~|{}") {
        // With no sign or white space left, both searches give npos and the word runs to the end.
        return NonEmpty(Advance(std::min(rest.find_first_of(signs), rest.find_first_of(Strings::WhiteSpace))));
    }
    std::string_view Rest() { return NonEmpty(Advance(rest.size())); }
    bool AtEnd() const { return rest.empty(); }

    void Expect(bool condition) const {
        if (condition) return;
        throw FormatException(fmt::format("{{{}}} is no binding: it goes wrong at \"{}\".", whole, rest));
    }

private:
    std::string_view Advance(size_t count) {
        const std::string_view taken = rest.substr(0, count);
        rest = Strings::Trim(rest.substr(taken.size()));
        return taken;
    }
    std::string_view NonEmpty(std::string_view text) const {
        Expect(!text.empty());
        return text;
    }

    std::string_view whole, rest;
};

bool BeginsLikeBinding(std::string_view text) {
    // The cast keeps isalpha defined for bytes above 127, which a plain char may hold as negative
    // numbers.
    return !text.empty() && (text[0] == '!' || text[0] == '@' || std::isalpha(static_cast<unsigned char>(text[0])));
}

}  // namespace

std::optional<BindingExpression> BindingExpression::Parse(std::string_view text) {
    if (!BeginsLikeBinding(Strings::Trim(text))) return std::nullopt;
    Reader reader(text);
    BindingExpression parsed;
    parsed.Negated = reader.Take("!");
    if (reader.Take("@")) {
        parsed.SourceId = reader.Word();
        reader.Expect(reader.Take("."));
    }
    parsed.Property = reader.Word();

    // The two-character signs stand first: were ">" tried before ">=", "Done >= 10" would leave "=
    // 10", and the empty operand would throw.
    for (const std::string_view comparison : {"==", "!=", ">=", "<=", ">", "<"}) {
        if (!reader.Take(comparison)) continue;
        parsed.Comparison = comparison;
        parsed.Operand = reader.Word();
        break;
    }
    if (reader.Take("?")) {
        parsed.WhenTrue = reader.Word(":");
        reader.Expect(reader.Take(":"));
        parsed.WhenFalse = reader.Word(":");
    }
    // A condition skips this and the option, so a "~" or "|" behind it is left over and fails at
    // AtEnd.
    if (!parsed.IsCondition() && reader.Take("~")) {
        reader.Expect(reader.Take("@"));
        parsed.PluginId = reader.Word();
    }
    if (!parsed.IsCondition() && reader.Take("|")) parsed.Option = reader.Rest();
    reader.Expect(reader.AtEnd());
    return parsed;
}

}  // namespace Praxim
