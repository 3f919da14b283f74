#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Logger.h"
#include "framework/foundation/components/Highlander.h"

namespace Praxim {

class Character;

/// What a frame hears when a dialog ends.
struct StoryboardDialogEnd {
    std::string DialogName;
    Ref<Praxim::Character> Character;
};

/// What a frame hears when the player gets a tag.
struct StoryboardPlayerTag {
    std::string Tag;
};

/// A state of a storyboard, on a child of it: shown while it is current. Scenario code derives the concrete frames,
/// which say what entering and leaving them does.
class StoryboardFrame : public Component {
public:
    static void Describe(TypeBuilder<StoryboardFrame>& type);

    virtual const std::optional<std::string>& NextSubState() const { return nextSubState; }
    virtual void SetNextSubState(std::optional<std::string> value) { nextSubState = std::move(value); }
    virtual const std::optional<std::string>& SubState() const { return subState; }
    /// Stores it and calls `OnSubState` with it.
    virtual void SetSubState(std::optional<std::string> value);
    virtual void OnSubState(const std::optional<std::string>& /*value*/) {}
    /// Moves on to `NextSubState`, which must be set.
    virtual void PlayNextSubState();
    /// Every concrete frame says what entering and leaving it does; this base throws.
    virtual void Enter();
    virtual void Exit();
    virtual void DialogEndHandler(const StoryboardDialogEnd& /*ended*/) {}
    virtual void PlayerTagHandler(const StoryboardPlayerTag& /*tag*/) {}

    void Show();
    void Hide();

private:
    std::optional<std::string> nextSubState;
    std::optional<std::string> subState;
};

/// A simple state machine of a scene, whose states are the frames on its direct children; exactly one is current and
/// shown. It enters the start frame a tenth of a second of real time after it starts.
class Storyboard final : public Lowlander<Storyboard> {
public:
    static void Describe(TypeBuilder<Storyboard>& type);

    /// Leaves the current frame and enters every frame that is a `T`, the last of which stays current. With no such
    /// frame, the current one stays as it is, which is logged.
    template <std::derived_from<StoryboardFrame> T>
    static void ChangeFrame() {
        Self().ChangeFrameTo(TypeOf<T>());
    }

    /// The first frame that is a `T`, or null.
    template <std::derived_from<StoryboardFrame> T>
    static Ref<T> GetFrame() {
        return Self().FindFrame(TypeOf<T>()).template As<T>();
    }

    void Kickstart();
    const Ref<StoryboardFrame>& CurrentStoryboardFrame() const { return currentStoryboardFrame; }
    void ChangeFrameTo(const Type& frameClass);
    Ref<StoryboardFrame> FindFrame(const Type& frameClass) const;

private:
    void OnStart() override;

    Ref<StoryboardFrame> startStoryboardFrame;
    Ref<StoryboardFrame> currentStoryboardFrame;
    std::vector<Ref<StoryboardFrame>> storyboardFrames;
};

}  // namespace Praxim
