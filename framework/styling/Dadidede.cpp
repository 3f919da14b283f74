#include "framework/styling/Dadidede.h"

#include <fmt/format.h>

#include "engine/scene/SceneObject.h"
#include "framework/styling/cascade/HierarchyElement.h"
#include "framework/styling/css/CssSources.h"
#include "framework/styling/selectors/SelectorTree.h"

namespace Praxim {

Dadidede::Dadidede() = default;
Dadidede::~Dadidede() = default;

void Dadidede::Describe(TypeBuilder<Dadidede>& type) {
    type.Base<Component>()
        .Field("debug", &Dadidede::debug)
        .Field("debugVerbose", &Dadidede::debugVerbose)
        .Field("cssApplicationContext", &Dadidede::cssApplicationContext)
        .Field("baseSource", &Dadidede::baseSource)
        .Method("SetCssSource", &Dadidede::SetCssSource);
}

void Dadidede::StyleNow(const SceneObject& object) {
    if (const Ref<Dadidede> styler = object.GetComponentInParent<Dadidede>()) styler->StyleRequestedBranches();
}

void Dadidede::OnEnabled() {
    Trace("Dadidede ~ OnEnabled");
    hierarchyRoot = HierarchyRoot::Initialize(Object());
    hierarchyRoot->HierarchyBranchChanged().Subscribe({this, &Dadidede::OnBranchChanged});
    if (const Ref<ICssSource> own = GetComponent<ICssSource>()) {
        SetCssSource(own);
    } else {
        Logger::Warning("CSS-Source missing", this);
    }
}

void Dadidede::OnDisabled() {
    if (hierarchyRoot) hierarchyRoot->HierarchyBranchChanged().RemoveListener({this, &Dadidede::OnBranchChanged});
    if (cssSource) cssSource->RemoveCssChanged({this, &Dadidede::OnCssChanged});
}

void Dadidede::SetCssSource(Ref<ICssSource> source) {
    if (cssSource) cssSource->RemoveCssChanged({this, &Dadidede::OnCssChanged});
    Trace("Setting Css Source");
    cssSource = std::move(source);
    if (!cssSource) return Logger::Warning("No css source!", this);
    cssSource->AddCssChanged({this, &Dadidede::OnCssChanged});
}

void Dadidede::OnCssChanged(ICssSource& source, const std::string& text) {
    Trace("OnCssChanged: " + text.substr(0, 50));
    styleSheet = Praxim::StyleSheet::Parse(text);
    if (baseSource && baseSource.Get() != &source) {
        styleSheet = styleSheet->Over(Praxim::StyleSheet::Parse(baseSource->CssString()));
    }
    selectorTree = std::make_unique<SelectorTree>(*styleSheet);
    Request(Object());
    cssChanged.Invoke();
}

void Dadidede::OnBranchChanged(HierarchyElement& element) {
    if (element.Object().IsWithin(Object())) {
        Request(element.Object());
    } else if (Object().IsWithin(element.Object())) {
        // The elements below the one that reported count on its report.
        Request(Object());
    } else {
        Trace("Skip not child of this");
    }
}

void Dadidede::Request(SceneObject& object) {
    if (requested.insert(object).second) requestedInOrder.emplace_back(object);
}

std::vector<Ref<SceneObject>> Dadidede::TakeRequestedBranches() {
    const auto isCovered = [this](const SceneObject& object) {
        for (Ref<SceneObject> above = object.Parent(); above; above = above->Parent()) {
            if (requested.contains(above)) return true;
        }
        return false;
    };
    // An inactive branch is dropped: it reports again when it is next enabled.
    std::vector<Ref<SceneObject>> branches;
    for (const Ref<SceneObject>& object : requestedInOrder) {
        if (object && object->ActiveInHierarchy() && !isCovered(*object)) branches.push_back(object);
    }
    requested.clear();
    requestedInOrder.clear();
    return branches;
}

void Dadidede::StyleRequestedBranches() {
    if (requested.empty()) return;
    const std::vector<Ref<SceneObject>> branches = TakeRequestedBranches();
    HierarchyElement::Invalidate();
    if (cssApplicationContext == CssApplicationContext::EditMode) return;
    if (!selectorTree) return Logger::Error("No Selector tree", this);

    for (const Ref<SceneObject>& branch : branches) Guarded([&] { StyleBranch(*branch); }, this);
    if (debugVerbose) Logger::Info(fmt::format("Branches styled {0} ({0})", branches.size()), this);
}

void Dadidede::StyleBranch(SceneObject& object) {
    // An inactive object gets its element too, so that it can report when it is switched on.
    HierarchyElement& element = HierarchyElement::Equip(object);
    if (!object.ActiveSelf()) return;

    matches.clear();
    selectorTree->GetMatches(element, matches);
    for (const CompoundSelector* rule : matches) {
        if (debugVerbose) Logger::Info(fmt::format("Applying {} to {}", rule->SelectorString, object.Name()), this);
        element.Apply(*rule);
    }
    for (int index = 0; index < object.ChildCount(); ++index) StyleBranch(object.Child(index));
}

void Dadidede::Trace(std::string_view message) const {
    if (debug) Logger::Info(message, this);
}

}  // namespace Praxim
