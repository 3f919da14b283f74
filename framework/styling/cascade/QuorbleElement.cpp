/*
 * Holds an object's classes, id and state, and hands them to the style engine through the
 * ICssClass and ICssId interfaces. Changes reach the screen by way of Restyle, which asks the
 * object's HierarchyElement to report its branch.
 */
#include "framework/styling/cascade/QuorbleElement.h"

#include "engine/core/Strings.h"
#include "engine/scene/SceneObject.h"
#include "framework/styling/cascade/HierarchyElement.h"

namespace Praxim {

void QuorbleElement::Describe(TypeBuilder<QuorbleElement>& type) {
    type.Base<Component>()
        .Field("id", &QuorbleElement::id)
        .Field("class", &QuorbleElement::classes)
        .Field("state", &QuorbleElement::state, &QuorbleElement::SetState);
}

Ref<QuorbleElement> QuorbleElement::AddComponentInitializedWith(SceneObject& object, std::vector<std::string> classes,
                                                                std::string id, bool forceUpdate) {
    const Ref<QuorbleElement> element = object.GetOrAddComponent<QuorbleElement>();
    element->id = std::move(id);
    element->classes = std::move(classes);
    if (forceUpdate) element->Restyle();
    return element;
}

// Appends without looking for duplicates, which HierarchyElement removes when it gathers the
// classes. It does not restyle.
void QuorbleElement::AddClasses(std::string_view names) {
    for (const std::string_view name : Strings::Words(names)) classes.emplace_back(name);
}

void QuorbleElement::SetState(std::string value) {
    // The exchange stores the new value and yields the old one, so setting the same state again,
    // as a binding may do repeatedly, costs no restyle.
    if (std::exchange(state, value) != value) Restyle();
}

void QuorbleElement::AppendClasses(std::vector<std::string>& all) const {
    all.insert(all.end(), classes.begin(), classes.end());
    for (const std::string_view name : Strings::Words(state)) all.emplace_back(name);
}

void QuorbleElement::Restyle() const {
    // Without a HierarchyElement there is nothing to report through, and the call does nothing.
    if (const Ref<HierarchyElement> element = GetComponent<HierarchyElement>()) element->ReportChanged();
}

void QuorbleTextClass::Describe(TypeBuilder<QuorbleTextClass>& type) {
    type.Base<Component>().Field("textClass", &QuorbleTextClass::textClass);
}

void QuorbleTextClass::AppendClasses(std::vector<std::string>& classes) const {
    classes.push_back(Instance::Of(textClass).Print());
}

}  // namespace Praxim
