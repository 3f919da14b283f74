#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/reflection/TypeBuilder.h"

/// What a description can say about its XML form; see `XmlConverter`. An empty name means the member's own.
///
///     type.Base<ResourceData>()
///         .Annotate(Xml::TypeName{"Node"})
///         .Field("Id", &DialogNode::Id, Xml::Attribute{"id"})               // id="7"
///         .Field("Children", &DialogNode::Children)                         // <Children><Node/><Node/></Children>
///         .Field("Links", &DialogNode::Links, Xml::Element{})               // <Links/><Links/>
///         .Field("Steps", &DialogNode::Steps, Xml::Kinds<Say, Wait>());     // <Steps><Say/><Wait/></Steps>
namespace Praxim::Xml {

/// On a class: the name of a document's root element. The default is the type name.
struct Root {
    std::string name;
};

/// On a class: its name as a list's item and in `xsi:type`. The default is the class's own.
struct TypeName {
    std::string name;
};

/// The member is neither read nor written.
struct Ignore {};

/// The member, a simple value, is an attribute.
struct Attribute {
    std::string name;
};

/// The member, a simple value, is the text of its class's element.
struct Text {};

/// The member's element has this name. A list is flat: its items stand in the parent, each under this name.
struct Element {
    std::string name;
};

/// A list's wrapper has this name.
struct Array {
    std::string name;
};

/// Element names and the classes that they stand for; made by the functions below. A member may have several.
/// On a list they are the only items that are read. On a single pointer they take the place of the member's name.
/// On a base class they are the subclasses that `xsi:type` can name, besides the registered ones.
struct Choices {
    struct Choice {
        /// Empty for the class's type name.
        std::string name;
        /// Null for the class that the member is declared to hold.
        TypeGetter type = nullptr;
    };
    std::vector<Choice> choices;
};

inline Choices Item(std::string name) {
    return {{{std::move(name)}}};
}

template <class T>
Choices Item(std::string name) {
    return {{{std::move(name), &TypeOf<T>}}};
}

/// Each class under its type name.
template <class... Classes>
Choices Kinds() {
    return {{{"", &TypeOf<Classes>}...}};
}

/// Like `Kinds` of every registered class that the member can hold.
struct RegisteredKinds {};

}  // namespace Praxim::Xml
