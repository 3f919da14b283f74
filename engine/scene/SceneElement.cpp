/*
 * Implements what objects and components share: searching the tree for components and ending an
 * element. Searches hand each candidate to a visitor that can stop them, which lets one walk serve
 * both the first match and all matches. Destruction is recorded in `fate` here and carried out by
 * the World.
 */
#include "engine/scene/SceneElement.h"

#include "engine/scene/World.h"

namespace Praxim {
namespace {

using Visitor = FunctionRef<bool(EngineObject&)>;

bool VisitComponents(const SceneObject& object, Visitor visit) {
    return std::ranges::any_of(object.ComponentList(), [&](const auto& component) { return visit(*component); });
}

bool VisitSubtree(const SceneObject& object, Inactive inactive, Visitor visit) {
    // Just the children's switches are tested, so the object where the search starts counts even
    // when it is inactive.
    return VisitComponents(object, visit) || std::ranges::any_of(object.ChildList(), [&](const auto& child) {
               return (inactive == Inactive::Include || child->ActiveSelf()) && VisitSubtree(*child, inactive, visit);
           });
}

}  // namespace

Transform& SceneElement::GetTransform() const {
    return GetRectTransform();
}

RectTransform& SceneElement::GetRectTransform() const {
    return *Object().transform;
}

bool SceneElement::Search(Reach reach, Inactive inactive, Visitor visit) const {
    const SceneObject& start = Object();
    if (reach == Reach::Descendants) return VisitSubtree(start, inactive, visit);
    if (VisitComponents(start, visit)) return true;
    for (const SceneObject* above = start.parent; above && reach == Reach::Ancestors; above = above->parent) {
        // An inactive ancestor is passed over but the walk goes on above it, whereas a descending
        // search skips everything below an inactive child.
        if ((inactive == Inactive::Include || above->activeSelf) && VisitComponents(*above, visit)) return true;
    }
    return false;
}

void SceneElement::Destroy() {
    // A second call finds the element doomed, so it is not queued twice.
    if (fate != Fate::Alive) return;
    fate = Fate::Doomed;
    Object().world.DestroyAtEndOfFrame(*this);
}

void SceneElement::Destroy(float delaySeconds) {
    if (delaySeconds > 0) {
        Object().world.DestroyLater(*this, delaySeconds);
    } else {
        Destroy();
    }
}

bool SceneElement::IsDoomed() const {
    // An object's `object` is itself, so the walk covers it too; the last line is needed for a
    // component doomed alone.
    for (const SceneObject* above = object; above; above = above->parent) {
        if (above->fate != Fate::Alive) return true;
    }
    return fate != Fate::Alive;
}

std::string SceneElement::LogContext() const {
    if (!object) return {};
    return object == this ? object->Path() : object->Path() + ":" + GetType().Name();
}

}  // namespace Praxim
