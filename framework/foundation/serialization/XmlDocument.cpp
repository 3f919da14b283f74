#include "framework/foundation/serialization/XmlDocument.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "framework/foundation/serialization/SerializationException.h"

namespace Praxim {
namespace {

[[noreturn]] void Fail(std::string_view text, size_t offset, std::string_view reason) {
    const auto line = std::ranges::count(text.substr(0, offset), '\n') + 1;
    throw XmlException(fmt::format("Malformed XML at line {}: {}", line, reason));
}

bool StartsWithKnownReference(std::string_view text) {
    const std::string_view name = text.substr(1, text.substr(0, 16).find(';') - 1);
    if (name.size() == text.size() - 1) return false;
    if (!name.starts_with('#')) {
        return name == "amp" || name == "lt" || name == "gt" || name == "quot" || name == "apos";
    }
    const bool hexadecimal = name.starts_with("#x");
    const std::string_view digits = name.substr(hexadecimal ? 2 : 1);
    return digits.find_first_not_of(hexadecimal ? "0123456789abcdefABCDEF" : "0123456789") == digits.npos &&
           digits.find_first_not_of('0') != digits.npos;
}

/// The parser expands no entity but the standard ones, and would pass the others on as text.
void CheckEntities(std::string_view text) {
    static constexpr std::pair<std::string_view, std::string_view> Verbatim[]{
        {"<![CDATA[", "]]>"}, {"<!--", "-->"}, {"<?", "?>"}};
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '&' && text[at] != '!' && text[at] != '?') continue;
        if (text[at] == '&' && !StartsWithKnownReference(text.substr(at))) Fail(text, at, "Unknown entity");

        // The text begins with '<', so there is a character before this one.
        const std::string_view markup = text.substr(at - 1);
        if (markup.starts_with("<!ENTITY")) Fail(text, at, "Entities cannot be declared");
        for (const auto& [opening, closing] : Verbatim) {
            if (markup.starts_with(opening)) at = std::min(text.find(closing, at), text.size());
        }
    }
}

struct DepthCheck final : pugi::xml_tree_walker {
    bool for_each(pugi::xml_node&) override { return depth() < MaxDocumentDepth; }
};

}  // namespace

void ParseXml(std::string_view text, pugi::xml_document& document, XmlWhiteSpace whiteSpace) {
    text.remove_prefix(std::min(text.find('<'), text.size()));
    // Spaces between elements are layout, but those that are the whole text of an element are its value.
    const unsigned options = pugi::parse_default |
                             (whiteSpace == XmlWhiteSpace::Keep ? pugi::parse_ws_pcdata : pugi::parse_ws_pcdata_single);
    const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
    if (!result) Fail(text, result.offset, result.description());
    if (const pugi::xml_node second = document.document_element().next_sibling()) {
        Fail(text, second.offset_debug(), "More than one root element");
    }
    CheckEntities(text);
    if (DepthCheck check; !document.traverse(check)) throw XmlException("The XML is nested too deeply");
}

namespace {

/// How many bytes from `at` on XML cannot carry, or 0.
size_t UncarriableAt(std::string_view text, size_t at) {
    const auto byte = [&](size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
    if (byte(at) < 0x20) return byte(at) == '\t' || byte(at) == '\n' || byte(at) == '\r' ? 0 : 1;
    if (byte(at) == 0xEF && byte(at + 1) == 0xBF && byte(at + 2) >= 0xBE) return 3;
    if (byte(at) == 0xED && byte(at + 1) >= 0xA0 && at + 2 < text.size()) return 3;
    return 0;
}

}  // namespace

bool XmlCarries(std::string_view text) {
    for (size_t at = 0; at < text.size(); ++at) {
        if (UncarriableAt(text, at)) return false;
    }
    return true;
}

std::string XmlCarriable(std::string text) {
    constexpr std::string_view Replacement = "\xEF\xBF\xBD";
    for (size_t at = 0; at < text.size(); ++at) {
        if (const size_t length = UncarriableAt(text, at)) {
            text.replace(at, length, Replacement);
            at += Replacement.size() - 1;
        }
    }
    return text;
}

}  // namespace Praxim
