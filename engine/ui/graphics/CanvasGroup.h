#pragma once

#include "engine/scene/SceneObject.h"

namespace Praxim {

/// A component that wants to know when `CanvasGroup::AllowsInteraction` may have changed for its object.
class IGroupObserver {
public:
    virtual void OnGroupChanged() = 0;

protected:
    ~IGroupObserver() = default;
};

/// Fades everything on and below its object, and can shut it off from pointers.
class CanvasGroup final : public Component {
public:
    /// What the groups on and above an object add up to.
    struct Effect {
        float Alpha = 1;
        bool Interactable = true;
        bool BlocksRaycasts = true;
    };

    static void Describe(TypeBuilder<CanvasGroup>& type);

    static Effect EffectOn(const SceneObject& object);
    static bool AllowsInteraction(const SceneObject& object) { return EffectOn(object).Interactable; }
    /// The effect below this group, given that above it.
    Effect AppliedTo(Effect above) const;

    float Alpha() const { return alpha; }
    void SetAlpha(float value);
    /// When false, the widgets within still stop pointers but do not answer them.
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    /// When false, pointers pass through everything within.
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }
    bool IgnoreParentGroups() const { return ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value);

private:
    void OnEnabled() override { Toggled(); }
    void OnDisabled() override { Toggled(); }
    void Toggled();
    void Announce();

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace Praxim
