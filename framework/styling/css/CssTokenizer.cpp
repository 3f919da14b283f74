/*
 * Walks the text once from front to back and cuts it into tokens, with comments skipped between
 * them. Read looks at the next few characters, picks the kind of token and hands over to the
 * reader for that kind, which moves the shared position past what it takes. Malformed input yields
 * a Bad or Delimiter token and never stops the run. The tokens' sources point into the text, so it
 * must outlive them.
 */
#include "framework/styling/css/CssTokenizer.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Strings.h"
#include "engine/core/Unicode.h"

namespace Praxim {
namespace {

using Kind = CssToken::Kind;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsLineBreak(char c) {
    return c == '\n' || c == '\r' || c == '\f';
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || IsLineBreak(c);
}

bool IsNameStart(char c) {
    // Every byte of a multi-byte UTF-8 character is 0x80 or above, so such characters pass whole
    // into names. The cast is needed where char is signed.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

bool IsNameCharacter(char c) {
    return IsNameStart(c) || IsDigit(c) || c == '-';
}

class Tokenizer {
public:
    explicit Tokenizer(std::string_view text) : text(text) {}

    std::vector<CssToken> ReadAll() {
        std::vector<CssToken> tokens;
        for (SkipComments(); !AtEnd(); SkipComments()) {
            const size_t start = position;
            CssToken& token = tokens.emplace_back();
            token.kind = Read(token);
            // Set last, when the position has reached the token's end.
            token.source = text.substr(start, position - start);
        }
        return tokens;
    }

private:
    bool AtEnd() const { return position >= text.size(); }
    // Gives a null character past the end, which no character test accepts, so the scans stop
    // there without a bounds check of their own.
    char Peek(size_t ahead = 0) const { return position + ahead < text.size() ? text[position + ahead] : '\0'; }

    bool Take(std::string_view expected) {
        if (!text.substr(position).starts_with(expected)) return false;
        position += expected.size();
        return true;
    }

    void SkipWhile(bool (*test)(char)) {
        while (test(Peek())) ++position;
    }

    void SkipComments() {
        while (Take("/*")) {
            // An unclosed comment runs to the end of the text.
            position = std::min(text.find("*/", position), text.size());
            Take("*/");
        }
    }

    bool StartsEscape(size_t ahead = 0) const { return Peek(ahead) == '\\' && !IsLineBreak(Peek(ahead + 1)); }

    bool StartsName(size_t ahead = 0) const {
        // Two hyphens are enough for a name, as in "--size"; after a single one a name start or an
        // escape must follow.
        if (Peek(ahead) == '-' && Peek(++ahead) == '-') return true;
        return IsNameStart(Peek(ahead)) || StartsEscape(ahead);
    }

    bool StartsNumber() const {
        // Looks past a sign and a point, so "-.5" is a number while "-a" and ".a" are not.
        size_t ahead = Peek() == '+' || Peek() == '-' ? 1 : 0;
        if (Peek(ahead) == '.') ++ahead;
        return IsDigit(Peek(ahead));
    }

    Kind Read(CssToken& token) {
        if (IsSpace(Peek())) {
            SkipWhile(IsSpace);
            return Kind::WhiteSpace;
        }
        if (Peek() == '"' || Peek() == '\'') return ReadString(token.value);
        if (StartsNumber()) return ReadNumeric(token);
        // Must come before the test for a name, which would take the two hyphens of "-->".
        if (Take("<!--") || Take("-->")) return Kind::HtmlComment;
        if (StartsName()) return ReadNamed(token.value);

        const char first = text[position++];
        const bool isHash = first == '#' && (IsNameCharacter(Peek()) || StartsEscape());
        if (!isHash && !(first == '@' && StartsName())) return Kind::Delimiter;
        token.value = ReadName();
        return isHash ? Kind::Hash : Kind::AtKeyword;
    }

    void ReadEscape(std::string& value) {
        // At most six hexadecimal digits belong to an escape. "\41 B" reads 41, appends "A" and
        // swallows the one space that ends the digits, which gives "AB".
        const std::string_view digits = text.substr(++position, 6);
        uint32_t code = 0;
        const size_t count =
            std::from_chars(digits.data(), digits.data() + digits.size(), code, 16).ptr - digits.data();
        position += count;
        if (count == 0) {
            // Without digits the escape stands for the next character itself.
            code = Unicode::Next(text, position);
        } else if (!Take("\r\n") && IsSpace(Peek())) {
            ++position;
        }
        Unicode::Append(value, code == 0 ? Unicode::Replacement : code);
    }

    void ReadCharacter(std::string& value) {
        if (StartsEscape()) {
            ReadEscape(value);
        } else {
            value += text[position++];
        }
    }

    std::string ReadName() {
        std::string name;
        while (IsNameCharacter(Peek()) || StartsEscape()) ReadCharacter(name);
        return name;
    }

    Kind ReadString(std::string& value) {
        const std::string_view quote = text.substr(position++, 1);
        while (!AtEnd() && !Take(quote)) {
            // The line break stays unread and becomes part of the next token. A string that the
            // end of the text cuts short still counts as a String.
            if (IsLineBreak(Peek())) return Kind::Bad;
            if (!Take("\\\r\n") && !Take("\\\n") && !Take("\\\r") && !Take("\\\f")) ReadCharacter(value);
        }
        return Kind::String;
    }

    Kind ReadNumeric(CssToken& token) {
        const size_t start = position;
        if (!Take("+")) Take("-");
        SkipWhile(IsDigit);
        // A point belongs to the number only when a digit follows it; in "1.a" it is left for the
        // next token.
        if (IsDigit(Peek(1)) && Take(".")) SkipWhile(IsDigit);
        const size_t exponentDigit = Peek(1) == '+' || Peek(1) == '-' ? 2 : 1;
        // The digit check keeps units apart from exponents: "1e3" is 1000, but "1em" is the number
        // 1 with the unit "em".
        if ((Peek() == 'e' || Peek() == 'E') && IsDigit(Peek(exponentDigit))) {
            position += exponentDigit;
            SkipWhile(IsDigit);
        }
        token.number = Strings::ParseNumber<float>(text.substr(start, position - start)).value_or(0);

        if (Take("%")) return Kind::Percentage;
        if (!StartsName()) return Kind::Number;
        token.value = ReadName();
        return Kind::Dimension;
    }

    Kind ReadNamed(std::string& value) {
        value = ReadName();
        if (!Take("(")) return Kind::Ident;
        if (!Strings::EqualsIgnoringAsciiCase(value, "url")) return Kind::Function;
        SkipWhile(IsSpace);
        // A quoted address is left as a function whose string and closing bracket follow as tokens
        // of their own.
        if (Peek() == '"' || Peek() == '\'') return Kind::Function;

        value.clear();
        while (!AtEnd() && !Take(")")) ReadCharacter(value);
        value = std::string(Strings::Trim(value));
        // The closing bracket is already consumed, so a Bad address does not swallow the text
        // after it.
        return value.find_first_of(" \t\r\n\f\"'(") == std::string::npos ? Kind::Url : Kind::Bad;
    }

    std::string_view text;
    size_t position = 0;
};

}  // namespace

std::vector<CssToken> TokenizeCss(std::string_view text) {
    return Tokenizer(text).ReadAll();
}

}  // namespace Praxim
