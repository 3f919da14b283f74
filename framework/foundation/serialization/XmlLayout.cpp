#include "framework/foundation/serialization/XmlLayout.h"

#include <algorithm>
#include <any>
#include <cctype>
#include <cstdint>
#include <span>

#include "engine/core/Dates.h"
#include "framework/foundation/serialization/Mapping.h"
#include "framework/foundation/serialization/XmlAnnotations.h"

namespace Praxim {
namespace {

void AddAnnotated(XmlChoices& choices, std::span<const std::any> annotations, const Type& declared) {
    for (const std::any& annotation : annotations) {
        const auto* listed = std::any_cast<Xml::Choices>(&annotation);
        if (!listed) continue;
        for (const auto& [name, getType] : listed->choices) {
            const Type& type = getType ? getType() : declared;
            choices.push_back({name.empty() ? XmlLayout::TypeName(type) : name, &type});
        }
    }
}

void AddRegistered(XmlChoices& choices, const Type& base) {
    for (const Type* kind : base.RegisteredKinds()) {
        if (kind->CanCreate()) choices.push_back({XmlLayout::TypeName(*kind), kind});
    }
}

template <class Annotation>
std::string NameFrom(const Member& member) {
    const Annotation* annotation = member.Annotation<Annotation>();
    return annotation && !annotation->name.empty() ? annotation->name : member.Name();
}

XmlSlot SlotOf(const Member& member) {
    using enum XmlSlot::Form;
    if (member.Annotation<Xml::Attribute>()) return {&member, Attribute, NameFrom<Xml::Attribute>(member)};
    if (member.Annotation<Xml::Text>()) return {&member, Text};

    const Type& type = Mapping::Held(member.ValueType());
    const bool isList = type.Kind() == TypeKind::List;
    const Type& declared = isList ? Mapping::Held(type.Element()) : type;
    XmlSlot slot{&member, Element, NameFrom<Xml::Array>(member)};
    if (isList) slot.form = member.Annotation<Xml::Element>() ? FlatList : WrappedList;

    AddAnnotated(slot.choices, member.Annotations(), declared);
    if (member.Annotation<Xml::RegisteredKinds>()) AddRegistered(slot.choices, declared);
    if (slot.choices.empty()) {
        slot.choices.push_back(
            {slot.form == WrappedList ? XmlLayout::TypeName(declared) : NameFrom<Xml::Element>(member), &declared});
    }
    return slot;
}

}  // namespace

const std::vector<XmlSlot>& XmlLayout::SlotsOf(const Type& record) {
    const auto [entry, isNew] = slots.try_emplace(&record);
    if (isNew) {
        for (const Member* member : record.Members()) {
            if (!Mapping::IsStored(*member) || member->Annotation<Xml::Ignore>()) continue;
            entry->second.push_back(SlotOf(*member));
        }
    }
    return entry->second;
}

const XmlChoices& XmlLayout::SubclassesOf(const Type& base) {
    const auto [entry, isNew] = subclasses.try_emplace(&base);
    if (isNew) {
        entry->second.push_back({TypeName(base), &base});
        AddAnnotated(entry->second, base.Annotations(), base);
        AddRegistered(entry->second, base);
    }
    return entry->second;
}

std::string XmlLayout::TypeName(const Type& type) {
    if (const auto* annotation = type.Annotation<Xml::TypeName>()) return annotation->name;
    switch (type.Kind()) {
        case TypeKind::Bool: return "boolean";
        case TypeKind::Integer: return type.Id() == typeid(int64_t) ? "long" : "int";
        case TypeKind::Text: return "string";
        case TypeKind::List: {
            std::string item = TypeName(Mapping::Held(type.Element()));
            item.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(item.front())));
            return "ArrayOf" + item;
        }
        default: return type.Id() == typeid(DateTime) ? "dateTime" : type.Name();
    }
}

std::string XmlLayout::RootName(const Type& type) {
    const auto* root = type.Annotation<Xml::Root>();
    return root ? root->name : TypeName(type);
}

XmlChoices XmlLayout::ItemsOf(const Type& list) {
    const Type& item = Mapping::Held(list.Element());
    return {{TypeName(item), &item}};
}

const XmlChoice* XmlLayout::Find(const XmlChoices& choices, std::string_view name) {
    const auto found = std::ranges::find(choices, name, &XmlChoice::name);
    return found == choices.end() ? nullptr : &*found;
}

}  // namespace Praxim
