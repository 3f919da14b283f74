#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "framework/foundation/components/Highlander.h"

namespace Praxim {

class SceneObject;

/// A 3D arrow hovering above a point: it bobs, grows with the player's distance so that it stays visible from afar,
/// and steps aside while the player talks. Built from a head and a body template.
class NavigationArrow final : public Component {
public:
    static void Describe(TypeBuilder<NavigationArrow>& type);

    /// Makes copies of the two templates as its children.
    void CreateArrow(const Ref<SceneObject>& head, const Ref<SceneObject>& body);
    /// Shows it above the point.
    void SetPoint(Vector3 position);
    void Hide();
    void SetVisible(bool visible);

    Vector3 Point() const { return point; }
    float YOffset() const { return yOffset; }
    bool IsShown() const;
    const Ref<SceneObject>& Head() const { return arrowHead; }
    const Ref<SceneObject>& Body() const { return arrowBody; }

private:
    void OnFirstFrame() override;
    void OnUpdate() override;

    Ref<SceneObject> arrowHead;
    Ref<SceneObject> arrowBody;
    Vector3 point{};
    bool hiddenForConversation = false;
    float yOffset = 2;
    float tickChangeY = 0;
    float scaleDistance = 15;
};

/// The scene's navigation arrows, and the main one that mission items move and hide. It and the main arrow outlive
/// scene loads.
class ArrowNav final : public Highlander<ArrowNav> {
public:
    static void Describe(TypeBuilder<ArrowNav>& type);

    Ref<NavigationArrow> AddArrow();
    /// The main arrow's; nothing before the manager has started.
    void SetPoint(Vector3 position);
    void Hide();
    void DestroyArrows();

    const Ref<NavigationArrow>& MainArrow() const { return mainArrow; }

    Ref<SceneObject> arrowHead;
    Ref<SceneObject> arrowBody;

private:
    void OnStart() override;
    /// A newer manager, from a scene loaded again, takes over: the older goes with its object and its arrows, so that
    /// what outlived the loads does not pile up.
    bool DestroySceneObjectOnDuplicate() const override { return true; }
    void OnMergeData(ArrowNav& older) override { older.DestroyArrows(); }

    std::vector<Ref<NavigationArrow>> allArrows;
    Ref<NavigationArrow> mainArrow;
};

}  // namespace Praxim
