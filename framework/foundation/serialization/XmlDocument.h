#pragma once

#include <string>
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

/// The text with what XML cannot carry, not even as a reference, put as U+FFFD: most control characters, U+FFFE,
/// U+FFFF and lone surrogates. Both ways go through it, so that what is read is what is written back.
std::string XmlCarriable(std::string text);
/// Whether it has nothing of that kind.
bool XmlCarries(std::string_view text);

}  // namespace Praxim
