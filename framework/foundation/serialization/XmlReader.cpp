#include <fmt/format.h>
#include <pugixml.hpp>

#include "framework/foundation/reflection/TypeUtility.h"
#include "framework/foundation/serialization/Mapping.h"
#include "framework/foundation/serialization/XmlConverter.h"
#include "framework/foundation/serialization/XmlDocument.h"
#include "framework/foundation/serialization/XmlLayout.h"

namespace Praxim {
namespace {

using Node = pugi::xml_node;
using enum XmlSlot::Form;

[[noreturn]] void Fail(Node element, std::string_view reason) {
    throw XmlException(fmt::format("{}: {}", element.path(), reason));
}

/// The value of `xsi:type` or `xsi:nil`, under whatever prefix the document has chosen.
std::string_view SchemaAttribute(Node element, std::string_view suffix) {
    for (pugi::xml_attribute attribute = element.first_attribute(); attribute; attribute = attribute.next_attribute()) {
        const std::string_view name = attribute.name();
        if (name.ends_with(suffix) && !name.starts_with("xmlns:")) return attribute.value();
    }
    return {};
}

bool IsNil(Node element) {
    const std::string_view nil = SchemaAttribute(element, ":nil");
    return nil == "true" || nil == "1";
}

/// What a holder holds, made if it is empty, or any other value itself.
Instance Materialize(Instance value) {
    if (!Mapping::IsHolder(value.GetType())) return value;
    const Instance held = value.Pointee();
    return Materialize(held ? held : value.Emplace());
}

void ReadSimple(Node element, std::string_view text, Instance value, std::string_view what) {
    value = Materialize(value);
    if (XmlCarries(text) ? Mapping::ParseSimple(text, value)
                         : Mapping::ParseSimple(XmlCarriable(std::string(text)), value)) {
        return;
    }
    Fail(element, fmt::format("{} is not a valid {}", what, TypeUtility::GetName(value.GetType())));
}

void ReadText(Node element, Instance value) {
    const Node first = element.first_child();
    if (!first.next_sibling()) return ReadSimple(element, first.value(), value, "the text");

    // Comments and character-data sections split a text into several nodes.
    std::string text;
    for (Node piece = first; piece; piece = piece.next_sibling()) text += piece.value();
    ReadSimple(element, text, value, "the text");
}

class XmlReader {
public:
    /// `type` is the class that the element's name stands for.
    void Read(Node element, const Type& type, Instance target) {
        if (IsNil(element)) {
            if (Mapping::IsHolder(target.GetType())) target.Clear();
            return;
        }
        const Instance value = Create(element, type, target);
        if (Mapping::IsSimple(value.GetType())) {
            ReadText(element, value);
        } else if (value.Kind() == TypeKind::Record) {
            ReadRecord(element, value);
        } else if (value.Kind() == TypeKind::List) {
            ReadItems(element, XmlLayout::ItemsOf(value.GetType()), value);
        } else {
            Fail(element, TypeUtility::GetName(value.GetType()) + " has no XML form");
        }
    }

private:
    Instance Create(Node element, const Type& type, Instance target) {
        if (!Mapping::IsHolder(target.GetType())) return target;
        if (target.Kind() == TypeKind::Optional) return Create(element, type, target.Emplace());

        const Type* kind = &type;
        if (std::string_view name = SchemaAttribute(element, ":type"); !name.empty()) {
            name.remove_prefix(name.find(':') + 1);
            const XmlChoice* subclass = XmlLayout::Find(layout.SubclassesOf(type), name);
            if (!subclass) Fail(element, fmt::format("'{}' is not a kind of {}", name, type.Name()));
            kind = subclass->type;
        }
        if (!kind->CanCreate()) Fail(element, fmt::format("which kind of {} this is, is not said", type.Name()));
        return target.Emplace(kind);
    }

    void ReadRecord(Node element, Instance record) {
        const std::vector<XmlSlot>& slots = layout.SlotsOf(record.GetType());
        for (const XmlSlot& slot : slots) {
            const auto fill = [&](const auto& read) { Mapping::Fill(*slot.member, record, read); };
            if (slot.form == Attribute) {
                const pugi::xml_attribute attribute = element.attribute(slot.name.c_str());
                if (attribute) fill([&](Instance value) { ReadSimple(element, attribute.value(), value, slot.name); });
            } else if (slot.form == Text && element.text()) {
                fill([&](Instance value) { ReadText(element, value); });
            } else if (slot.form == FlatList && HasItems(element, slot.choices)) {
                fill([&](Instance list) { ReadItems(element, slot.choices, list); });
            }
        }
        for (Node child = element.first_child(); child; child = child.next_sibling()) ReadChild(child, slots, record);
    }

    void ReadChild(Node child, const std::vector<XmlSlot>& slots, Instance record) {
        const std::string_view name = child.name();
        for (const XmlSlot& slot : slots) {
            if (slot.form == WrappedList && slot.name == name && !IsNil(child)) {
                return Mapping::Fill(*slot.member, record,
                                     [&](Instance list) { ReadItems(child, slot.choices, list); });
            }
            if (const XmlChoice* choice = slot.form == Element ? XmlLayout::Find(slot.choices, name) : nullptr) {
                return Mapping::Fill(*slot.member, record, [&](Instance value) { Read(child, *choice->type, value); });
            }
        }
    }

    static bool HasItems(Node parent, const XmlChoices& choices) {
        return !parent.find_child([&](Node child) { return XmlLayout::Find(choices, child.name()); }).empty();
    }

    /// An item that is nil is left out, so that no list holds an empty pointer.
    void ReadItems(Node parent, const XmlChoices& choices, Instance target) {
        const Instance list = Materialize(target);
        list.Clear();
        for (Node item = parent.first_child(); item; item = item.next_sibling()) {
            const XmlChoice* choice = XmlLayout::Find(choices, item.name());
            if (choice && !IsNil(item)) Read(item, *choice->type, list.Append());
        }
    }

    XmlLayout layout;
};

}  // namespace

void XmlConverter::Populate(std::string_view text, Instance target) {
    pugi::xml_document document;
    ParseXml(text, document);

    const Node root = document.document_element();
    const Type& type = Mapping::Held(target.GetType());
    if (const std::string expected = XmlLayout::RootName(type); expected != root.name()) {
        Fail(root, fmt::format("the root element should be <{}>", expected));
    }
    XmlReader().Read(root, type, target);
}

}  // namespace Praxim
