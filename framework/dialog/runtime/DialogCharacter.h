#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace Praxim {

class DialogFrame;
class Transform;
struct Dialog;

/// What a dialog asks of a character that takes part in it: its archetype, its tags and moods, its head, and the
/// agent that moves it. The 3D scenes' characters implement it, and register while they exist, so that a dialog
/// finds the character of each of its roles. Its implementation is a `Trackable`, such as a component.
class DialogCharacter {
public:
    virtual ~DialogCharacter() = default;

    /// The role that it plays in dialogs, such as "Foreman".
    virtual std::string ArchetypeName() const = 0;

    virtual bool HasTag(std::string_view tag) const = 0;
    virtual void AddTag(std::string_view tag) = 0;
    virtual void RemoveTag(std::string_view tag) = 0;
    /// A tag of a line that the dialog does not understand itself, such as a change of mood.
    virtual void ProcessTag(std::string_view tag) = 0;
    /// Whether its mind is in that class of the mindset ("mood": 0 negative, 1 neutral, 2 positive).
    virtual bool IsMindset(std::string_view mindset, int mindsetClass) const = 0;
    /// Null for one without a head.
    virtual Transform* Head() const = 0;
    /// A dialog that it plays whatever the others would rank; null for none.
    virtual std::shared_ptr<Dialog> DialogForOverride() const { return nullptr; }

    /// The agent that walks it and runs its behaviour; one without an agent ignores these.
    virtual bool HasAgent() const { return false; }
    virtual void StopMoving() {}
    virtual void PauseBrain() {}
    virtual void ResumeBrain() {}
    /// Changes a number in the agent's property bag by the amount.
    virtual void ModifyProperty(std::string_view /*name*/, int /*amount*/) {}

    /// What lines' timelines stage on it; one without an animator or a face ignores them.
    virtual void SetAnimatorFlag(std::string_view /*name*/, bool /*value*/) {}
    virtual void FireAnimatorTrigger(std::string_view /*name*/) {}
    virtual void PlayFacialAnimation(std::string_view /*name*/, float /*start*/, float /*duration*/,
                                     float /*blendTime*/) {}

    /// The dialog that it takes part in, kept while the dialog is paused.
    std::shared_ptr<DialogFrame> CurrentDialogFrame;

    /// Every registered character, in the order they registered.
    static const std::vector<Ref<DialogCharacter>>& All();
    /// The first registered character of that archetype, or null.
    static Ref<DialogCharacter> TryGet(std::string_view archetype);

protected:
    /// While registered, dialogs find it by its archetype. It leaves by itself when it is destroyed.
    void Register();
    void Unregister();
};

}  // namespace Praxim
