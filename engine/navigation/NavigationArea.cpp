/*
 * Marks the current navigation mesh as changed whenever an area or the settings component is
 * enabled or disabled, or an enabled area changes its kind. Nothing is baked here.
 */
#include "engine/navigation/NavigationArea.h"

#include "engine/navigation/NavMesh.h"
#include "engine/reflection/TypeBuilder.h"

namespace Praxim {

void NavigationArea::Describe(TypeBuilder<NavigationArea>& type) {
    type.Base<Component>().Field("kind", &NavigationArea::kind, &NavigationArea::SetKind);
}

void NavigationArea::SetKind(NavigationAreaKind value) {
    if (value == kind) return;
    kind = value;
    // A disabled area adds nothing to the mesh, so its new kind can wait: `OnEnabled` marks the
    // change later.
    if (IsActiveAndEnabled()) NavMesh::Current().MarkChanged();
}

void NavigationArea::OnEnabled() {
    NavMesh::Current().MarkChanged();
}

void NavigationArea::OnDisabled() {
    NavMesh::Current().MarkChanged();
}

void NavigationSettings::Describe(TypeBuilder<NavigationSettings>& type) {
    type.Base<Component>()
        .Field("agentRadius", &NavigationSettings::AgentRadius)
        .Field("agentHeight", &NavigationSettings::AgentHeight)
        .Field("agentClimb", &NavigationSettings::AgentClimb)
        .Field("maxSlope", &NavigationSettings::MaxSlope);
}

void NavigationSettings::OnEnabled() {
    NavMesh::Current().MarkChanged();
}

void NavigationSettings::OnDisabled() {
    NavMesh::Current().MarkChanged();
}

}  // namespace Praxim
