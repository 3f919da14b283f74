#include <algorithm>
#include <sstream>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "engine/core/Strings.h"
#include "framework/foundation/reflection/TypeUtility.h"
#include "framework/foundation/serialization/Mapping.h"
#include "framework/foundation/serialization/XmlConverter.h"
#include "framework/foundation/serialization/XmlDocument.h"
#include "framework/foundation/serialization/XmlLayout.h"

namespace Praxim {
namespace {

using Node = pugi::xml_node;

class XmlWriter {
public:
    /// Writes the value under the name of its own class, or else under that of a base.
    void Write(Node parent, const XmlChoices& choices, Instance value, int depth) {
        if (depth >= MaxDocumentDepth - 1) throw XmlException("The object is nested too deeply, or contains itself");
        const Type& type = value.GetType();
        auto choice = std::ranges::find(choices, &type, &XmlChoice::type);
        if (choice == choices.end()) {
            choice =
                std::ranges::find_if(choices, [&](const XmlChoice& base) { return CanStandFor(type, *base.type); });
        }
        if (choice == choices.end()) {
            throw XmlException(fmt::format("{}: a {} could not be read back here", parent.path(), type.Name()));
        }

        Node element = parent.append_child(choice->name.c_str());
        if (choice->type != &type && type.Kind() == TypeKind::Record) {
            element.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
            element.append_attribute("xsi:type") = XmlLayout::TypeName(type).c_str();
        }
        WriteContent(element, value, depth + 1);
    }

private:
    bool CanStandFor(const Type& type, const Type& declared) {
        // A property hands out a narrow number as a wider one.
        if (declared.Kind() != TypeKind::Record) return true;
        return std::ranges::count(layout.SubclassesOf(declared), &type, &XmlChoice::type) > 0;
    }

    void WriteContent(Node element, Instance value, int depth) {
        if (Mapping::IsSimple(value.GetType())) {
            WriteText(element, value);
        } else if (value.Kind() == TypeKind::List) {
            WriteItems(element, XmlLayout::ItemsOf(value.GetType()), value, depth);
        } else if (value.Kind() == TypeKind::Record) {
            for (const XmlSlot& slot : layout.SlotsOf(value.GetType())) {
                Mapping::Inspect(*slot.member, value, [&](Instance member) {
                    if (const Instance held = Mapping::Held(member)) WriteSlot(element, slot, held, depth);
                });
            }
        } else {
            throw XmlException(TypeUtility::GetName(value.GetType()) + " has no XML form");
        }
    }

    void WriteSlot(Node element, const XmlSlot& slot, Instance value, int depth) {
        using enum XmlSlot::Form;
        switch (slot.form) {
            case Attribute:
                element.append_attribute(slot.name.c_str()) = XmlCarriable(Mapping::PrintSimple(value)).c_str();
                break;
            case Text: WriteText(element, value); break;
            case Element: Write(element, slot.choices, value, depth); break;
            case FlatList: WriteItems(element, slot.choices, value, depth); break;
            case WrappedList:
                WriteItems(element.append_child(slot.name.c_str()), slot.choices, value, depth + 1);
                break;
        }
    }

    void WriteItems(Node parent, const XmlChoices& choices, Instance list, int depth) {
        for (size_t i = 0; i < list.Size(); ++i) {
            if (const Instance item = Mapping::Held(list.At(i))) Write(parent, choices, item, depth);
        }
    }

    static void WriteText(Node element, Instance value) {
        const std::string text = XmlCarriable(Mapping::PrintSimple(value));
        if (!text.empty()) element.append_child(pugi::node_pcdata).set_value(text.c_str());
    }

    XmlLayout layout;
};

}  // namespace

std::string XmlConverter::Serialize(Instance source) {
    const Instance root = Mapping::Held(source);
    if (!root) throw ArgumentNullException("source");
    const Type& declared = Mapping::Held(source.GetType());
    pugi::xml_document document;
    XmlWriter().Write(document, {{XmlLayout::RootName(declared), &declared}}, root, 0);

    std::ostringstream stream;
    stream << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    document.save(stream, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    std::string text = std::move(stream).str();
    if (text.ends_with('\n')) text.pop_back();
    // A reader turns a carriage return in text into a line feed; only a reference keeps it. Lines end in line feeds
    // and attributes have their carriage returns escaped already, so any left are in text.
    return Strings::Replace(text, "\r", "&#13;");
}

}  // namespace Praxim
