#pragma once

#include <string_view>

namespace pugi {
class xml_document;
}

namespace Praxim {

enum class XmlWhiteSpace { Drop, Keep };

/// Parses XML from outside, for the few documents that no class maps. Anything before the first '<' is ignored.
/// Throws `XmlException` for text that is malformed, is nested too deeply, or has entities of its own.
/// `whiteSpace` is about text that has nothing else.
void ParseXml(std::string_view text, pugi::xml_document& document, XmlWhiteSpace whiteSpace = XmlWhiteSpace::Drop);

}  // namespace Praxim
