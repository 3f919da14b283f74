#pragma once

#include "framework/characters/behaviour/AIState.h"

namespace Praxim {

/// An event whose answer a document may negate.
class AIEventInverseable : public AIEvent {
public:
    void Read(KernelFields& fields) override;
    bool Inverted() const final { return Inverse; }
    bool Inverse = false;
};

/// An event made of others.
class AIEventContainer : public AIEventInverseable {
public:
    void SetAgent(AIAgent& agent) override;
    void Read(KernelFields& fields) override;
    std::vector<std::unique_ptr<AIEvent>> Events;
};

/// Active once after the agent fired its event.
class AIEventCustomEvent : public AIEvent {
public:
    AIEventCustomEvent() = default;
    explicit AIEventCustomEvent(std::string eventName) : EventName(std::move(eventName)) {}
    void Enter() override;
    void Exit() override;
    bool CheckIsActive() override;
    void Read(KernelFields& fields) override;

    std::string EventName;

protected:
    bool TakeFired() { return std::exchange(fired, false); }
    bool fired = false;

private:
    void OnFired(const std::string&) { fired = true; }
};

/// A pointer event of the NPC, heard only while the player stands within the interaction distance, if there is one.
class AIEventMouse : public AIEventCustomEvent {
public:
    using AIEventCustomEvent::AIEventCustomEvent;
    bool CheckIsActive() override;
    void Read(KernelFields& fields) override;
    float InteractionDistance = 0;

protected:
    /// True without a range; false without a player.
    bool PlayerWithin() const;
};

class AIEventMouseEnter final : public AIEventMouse {
public:
    AIEventMouseEnter() : AIEventMouse("MouseEnter") {}
};
class AIEventMouseLeave final : public AIEventMouse {
public:
    AIEventMouseLeave() : AIEventMouse("MouseLeave") {}
};
class AIEventMouseUp final : public AIEventMouse {
public:
    AIEventMouseUp() : AIEventMouse("MouseUp") {}
};
/// Heard only then: a press from afar is forgotten.
class AIEventMouseDown final : public AIEventMouse {
public:
    AIEventMouseDown() : AIEventMouse("MouseDown") {}
    bool CheckIsActive() override;
};
class AIEventTouchTap final : public AIEventCustomEvent {
public:
    AIEventTouchTap() : AIEventCustomEvent("TouchTap") {}
};

class AIEventIsMouseOver final : public AIEventInverseable {
public:
    bool CheckIsActive() override;
    void Read(KernelFields& fields) override;
    float InteractionDistance = 0;
};

class AIEventHasTag final : public AIEventInverseable {
public:
    bool CheckIsActive() override;
    void Read(KernelFields& fields) override;
    std::string Tag;
};

/// Asks the NPC's components, or the bus, by a method's name.
class AIEventCallback final : public AIEventInverseable {
public:
    /// What the receivers of the call answer: each may set `IsTrue`. A receiver on the NPC takes it as a
    /// parameter of the method of that name.
    class CallbackResult final : public EngineObject {
    public:
        static void Describe(TypeBuilder<CallbackResult>& type);
        const Type& GetType() const override;
        std::string ToString() const override { return IsTrue ? "True" : "False"; }
        std::string LogContext() const override { return "CallbackResult"; }
        bool IsTrue = false;
    };
    bool CheckIsActive() override;
    void Read(KernelFields& fields) override;
    std::string Target;
    std::string Method;
};

class AIEventPlayerCanInteract final : public AIEventInverseable {
public:
    bool CheckIsActive() override;
};
class AIEventPlayerInConversation final : public AIEventInverseable {
public:
    bool CheckIsActive() override;
};
/// Has no tag to ask for in the document, and so is never active.
class AIEventPlayerHasTag final : public AIEventInverseable {};
/// Has no property to ask for in the document, and so is always active.
class AIEventProperty final : public AIEventInverseable {
public:
    bool CheckIsActive() override { return true; }
};

/// Active when every member is.
class AIEventAnd final : public AIEventContainer {
public:
    void Enter() override;
    void Exit() override;
    bool CheckIsActive() override;
};

/// Active when any member is; its members listen while it is watched.
class AIEventOr final : public AIEventContainer {
public:
    void Enter() override;
    void Exit() override;
    bool CheckIsActive() override;
};

}  // namespace Praxim
