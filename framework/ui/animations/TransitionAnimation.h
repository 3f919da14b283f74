#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "framework/foundation/components/InterfacedEngineEvent.h"

namespace Praxim {

class IAnimation {
public:
    virtual void Animate() = 0;
    virtual void StopAnimating() = 0;

protected:
    ~IAnimation() = default;
};

class ITransitionAnimation : public virtual IAnimation {
public:
    virtual void AnimateIn() = 0;
    virtual void AnimateOut() = 0;

protected:
    ~ITransitionAnimation() = default;
};

/// An animation that others on its object can find by name.
class AnimationBase : public Component, public virtual IAnimation {
public:
    static void Describe(TypeBuilder<AnimationBase>& type);

    const std::string& Name() const { return name; }
    virtual bool IsAnimating() const = 0;

private:
    std::string name = "Unnamed Animation";
};

/// The base of animations with a way in and a way out.
class TransitionAnimation : public AnimationBase, public ITransitionAnimation {
public:
    enum class TransitionElementState { IdlePrimary, TransitionIn, IdleSecondary, TransitionOut };

    static void Describe(TypeBuilder<TransitionAnimation>& type);

    TransitionElementState TransitionState() const { return transitionState; }
    virtual bool IsAnimatingIn() const = 0;
    virtual bool IsAnimatingOut() const = 0;
    virtual IEngineEvent& OnAnimateIn() = 0;
    virtual IEngineEvent& OnAnimateInCompleted() = 0;
    virtual IEngineEvent& OnAnimateOut() = 0;
    virtual IEngineEvent& OnAnimateOutCompleted() = 0;
    virtual bool IsDebugEnabled() const = 0;

    // These play the transition of that name on the same object; there being none is logged as an error.
    void AnimateOtherIn(std::string_view transitionName);
    void AnimateOtherOut(std::string_view transitionName);

protected:
    void SetTransitionState(TransitionElementState state);

private:
    Ref<TransitionAnimation> FindOther(std::string_view transitionName) const;

    TransitionElementState transitionState = TransitionElementState::IdlePrimary;
};

}  // namespace Praxim
