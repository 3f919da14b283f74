/*
 * Answers selector tests for one object from cached facts, and passes reports of changed branches
 * up to the tree's root component. A generation counter, shared through the engine's state,
 * decides when the caches are stale: Invalidate raises it, and CheckMatchGeneration refreshes an
 * element whose own number differs. The same counter lets a newly enabled element see that the one
 * above it has already reported. Class tests and Apply read the caches as they are, so
 * CheckMatchGeneration has to run before them.
 */
#include "framework/styling/cascade/HierarchyElement.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "framework/styling/cascade/QuorbleElement.h"
#include "framework/styling/cascade/StylingLog.h"
#include "framework/styling/selectors/Selector.h"

namespace Praxim {
namespace {

struct Matching {
    // Starts at 1 because an element's own numbers start at 0, so a new element counts as stale
    // and as not yet reported.
    uint32_t generation = 1;
};

uint32_t& Generation() {
    return Engine::Current().State<Matching>().generation;
}

/// Faster than a search by class, since no class derives from the element's.
HierarchyElement* ElementOn(const SceneObject* object) {
    if (!object) return nullptr;
    const Type& type = TypeOf<HierarchyElement>();
    for (const auto& component : object->ComponentList()) {
        if (component->GetType() == type) return static_cast<HierarchyElement*>(component.get());
    }
    return nullptr;
}

// Climbs through the base classes recursively, so a selector naming a base also matches what
// derives from it, at any depth.
bool IsNamed(const Type& type, std::string_view name) {
    return type.Name() == name ||
           std::ranges::any_of(type.Bases(), [&](const Type::Base& base) { return IsNamed(*base.type, name); });
}

// The object gets its element before its children do, so each child finds one above it.
void EquipBranch(SceneObject& object) {
    HierarchyElement::Equip(object);
    for (int index = 0; index < object.ChildCount(); ++index) EquipBranch(object.Child(index));
}

}  // namespace

bool CssInterfaceExtensions::IsId(const ICssId& element, std::string_view id) {
    return element.Id() == id;
}

// Collects the classes afresh on each call, unlike HierarchyElement::IsClassMember, which searches
// the cached list.
bool CssInterfaceExtensions::IsClassMember(const ICssClass* element, std::string_view className) {
    if (!element) return false;
    std::vector<std::string> classes;
    element->AppendClasses(classes);
    return std::ranges::find(classes, className) != classes.end();
}

std::map<std::string, std::vector<std::string>, std::less<>>& HierarchyElement::TypeNameAliases::Aliases() {
    static std::map<std::string, std::vector<std::string>, std::less<>> aliases{{"Text", {"RichText"}}};
    return aliases;
}

// The span points into the stored vector, so it must not be kept across a RegisterAlias for the
// same name, which may move the strings. A name without aliases gives an empty span.
std::span<const std::string> HierarchyElement::TypeNameAliases::GetAliases(std::string_view typeName) {
    const auto found = Aliases().find(typeName);
    return found == Aliases().end() ? std::span<const std::string>() : found->second;
}

// The alias works one way: after registering "A" with alias "B", a selector for "A" matches a "B",
// but one for "B" does not match an "A". A duplicate is logged and not added.
void HierarchyElement::TypeNameAliases::RegisterAlias(const std::string& typeName, const std::string& alias) {
    std::vector<std::string>& aliases = Aliases()[typeName];
    if (std::ranges::find(aliases, alias) != aliases.end())
        return Logger::Warning(fmt::format("'{0}' already has alias '{1}'", typeName, alias));
    aliases.push_back(alias);
}

void HierarchyElement::Describe(TypeBuilder<HierarchyElement>& type) {
    type.Base<Component>()
        .Field("dontReport", &HierarchyElement::dontReport)
        .Field("dontReportChildren", &HierarchyElement::dontReportChildren);
}

HierarchyElement& HierarchyElement::Equip(SceneObject& object) {
    if (HierarchyElement* existing = ElementOn(&object)) return *existing;
    // Reporting is held off while the component is being added and allowed again straight after,
    // so that later changes to the object do get through.
    const Ref<HierarchyElement> added =
        object.AddComponent<HierarchyElement>([](auto& each) { each.SetDontReport(true); });
    added->SetDontReport(false);
    return *added;
}

void HierarchyElement::Invalidate() {
    ++Generation();
}

void HierarchyElement::OnEnabled() {
    const HierarchyElement* above = ElementOn(Object().ParentOrNull());
    // A report covers the whole branch, so a child need not repeat it. If the generation is 5 and
    // the parent last reported in 5, this element takes over the 5 silently, and its own children
    // can then rely on it in turn.
    if (above && above->reportedGeneration == Generation()) {
        reportedGeneration = Generation();
    } else {
        ReportChanged();
    }
}

void HierarchyElement::OnChildrenChanged() {
    if (!dontReportChildren) ReportChanged();
}

void HierarchyElement::ReportChanged() {
    const Ref<HierarchyRoot> root = dontReport ? nullptr : Object().Root().GetComponent<HierarchyRoot>();
    // Leaves before the generation is recorded: an element that could not report must not make
    // those below it believe that they are covered.
    if (!root) return;
    reportedGeneration = Generation();
    root->ReportHierarchyBranchChanged(*this);
}

void HierarchyElement::CheckMatchGeneration() {
    if (matchingGeneration == Generation()) return;
    matchingGeneration = Generation();
    parent = ElementOn(Object().ParentOrNull());
    // Looking up components is skipped while the object's structure is unchanged. The classes
    // below are gathered again regardless, since a source can change its classes without any
    // component being added or removed.
    if (componentsRevision != Object().StructureRevision()) ReadComponents();

    classMembership.clear();
    for (const Ref<ICssClass>& source : classSources) source->AppendClasses(classMembership);
    // Sorting has to come first, because std::unique drops only neighbouring duplicates: b, a, b
    // becomes a, b, b and then a, b.
    std::ranges::sort(classMembership);
    classMembership.erase(std::unique(classMembership.begin(), classMembership.end()), classMembership.end());
}

void HierarchyElement::ReadComponents() {
    componentsRevision = Object().StructureRevision();
    classSources = GetComponents<ICssClass>();
    target = StyleTarget(Object());
}

Ref<HierarchyElement> HierarchyElement::Parent() {
    CheckMatchGeneration();
    return parent;
}

bool HierarchyElement::IsClassMember(std::string_view className) const {
    return std::ranges::find(classMembership, className) != classMembership.end();
}

// Reads the live component list, so it does not depend on CheckMatchGeneration. With the built-in
// alias, "Text" is tried first and then "RichText" on each component.
bool HierarchyElement::IsTypeMember(std::string_view typeName) const {
    const std::span<const std::string> aliases = TypeNameAliases::GetAliases(typeName);
    return std::ranges::any_of(Object().ComponentList(), [&](const auto& component) {
        const Type& type = component->GetType();
        return IsNamed(type, typeName) ||
               std::ranges::any_of(aliases, [&](const std::string& alias) { return IsNamed(type, alias); });
    });
}

bool HierarchyElement::HasId(std::string_view candidateId) const {
    return std::ranges::any_of(GetComponents<ICssId>(), [&](const Ref<ICssId>& each) {
        return CssInterfaceExtensions::IsId(*each, candidateId);
    });
}

// Writes to the target cached by ReadComponents. Declarations run in the rule's order, so when two
// set the same property the later one stands.
void HierarchyElement::Apply(const CompoundSelector& rule) const {
    for (const CssDeclaration& declaration : rule.StyleProperties) Styler::ApplyStyleProperty(target, declaration);
}

void HierarchyRoot::Describe(TypeBuilder<HierarchyRoot>& type) {
    type.Base<Component>().Field("debug", &HierarchyRoot::debug);
}

Ref<HierarchyRoot> HierarchyRoot::Initialize(SceneObject& object) {
    return object.Root().GetOrAddComponent<HierarchyRoot>();
}

void HierarchyRoot::Initialize() {
    if (debug) Logger::Info(GetType().Name() + " ~ Initialize()", this);
    // Adding elements changes the tree under the root, and the flag keeps reports raised meanwhile
    // from reaching the listeners.
    ignoreEvents = true;
    EquipBranch(Object());
    ignoreEvents = false;
}

void HierarchyRoot::Clear() {
    for (const Ref<HierarchyElement>& element : GetComponentsInChildren<HierarchyElement>(Inactive::Include))
        element->DestroyImmediate();
}

void HierarchyRoot::ReportHierarchyBranchChanged(HierarchyElement& hierarchyElement) {
    if (ignoreEvents) return;
    if (debug || StylingLog::Allows(GetType(), StylingLog::LogLevel::Verbose)) {
        Logger::Info("HierarchyRoot.HierarchyBranchChanged ~ " + hierarchyElement.Object().Name());
    }
    hierarchyBranchChanged.Invoke(hierarchyElement);
}

}  // namespace Praxim
