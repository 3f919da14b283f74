#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/reflection/Type.h"

namespace Praxim {

/// An element name, and the class that it stands for.
struct XmlChoice {
    std::string name;
    const Type* type;
};
using XmlChoices = std::vector<XmlChoice>;

/// Where one member stands in its class's element.
struct XmlSlot {
    enum class Form { Attribute, Text, Element, WrappedList, FlatList };

    const Member* member;
    Form form;
    /// Of the attribute or the wrapper.
    std::string name;
    /// Of the element or the list's items.
    XmlChoices choices;
};

/// What descriptions and annotations make of classes, worked out as a document first needs it. Each read or write
/// has its own, so threads share nothing.
class XmlLayout {
public:
    const std::vector<XmlSlot>& SlotsOf(const Type& record);
    /// The classes that `xsi:type` can name where a base is declared.
    const XmlChoices& SubclassesOf(const Type& base);

    static std::string TypeName(const Type& type);
    static std::string RootName(const Type& type);
    /// For a list that no member annotates.
    static XmlChoices ItemsOf(const Type& list);

    static const XmlChoice* Find(const XmlChoices& choices, std::string_view name);

private:
    std::unordered_map<const Type*, std::vector<XmlSlot>> slots;
    std::unordered_map<const Type*, XmlChoices> subclasses;
};

}  // namespace Praxim
