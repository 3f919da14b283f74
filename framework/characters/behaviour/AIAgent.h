#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "framework/characters/behaviour/PropertyBag.h"
#include "framework/foundation/log/DebugLevel.h"
#include "framework/scene/input/TouchInput.h"

namespace Praxim {

class AIKernel;
class AIState;
class Character;
class CharacterSetup;
class MotionAnimator;
class NavigationNode;
class NavigationNodes;
class Player;
class Transform;
struct DialogEvent;

/// An NPC that behaves on its own: it runs its own copy of a behaviour kernel every frame, and keeps what the
/// kernel's tasks, events and conditions act on: a game clock, named events and timers, where it is heading, the
/// player it attends to, and its properties. A tap on it comes from the touch input.
class AIAgent final : public Component, public ITouchInputHandler {
public:
    using Listener = Delegate<void(const std::string&)>;

    /// What the whole game shares.
    struct Global {
        /// Stops the game clock and the timers of every agent; kernels still tick.
        static bool& Paused();
    };

    struct EventNames {
        static constexpr std::string_view MOUSE_DOWN = "MouseDown";
        static constexpr std::string_view MOUSE_UP = "MouseUp";
        static constexpr std::string_view MOUSE_ENTER = "MouseEnter";
        static constexpr std::string_view MOUSE_LEAVE = "MouseLeave";
        static constexpr std::string_view TOUCH_TAP = "TouchTap";
    };

    static void Describe(TypeBuilder<AIAgent>& type);
    AIAgent();
    ~AIAgent() override;

    /// Every live agent, in creation order.
    static const std::vector<Ref<AIAgent>>& AllAgents();
    /// The properties of the scope `Game`.
    static PropertyBag& GameProperties();

    void FireEvent(const std::string& name);
    void FireGlobalEvent(const std::string& name) { FireGlobalEventStatic(name); }
    static void FireGlobalEventStatic(const std::string& name);
    void AddEventListener(Listener listener, const std::string& name);
    void RemoveEventListener(const Listener& listener, const std::string& name);
    void StartEventTimer(const std::string& name, float seconds);
    void StopEventTimer(const std::string& name);
    /// A frame's work: the clock, the kernel, then the timers that fell due.
    void Advance(float deltaTime);
    /// Seconds on the agent's own clock, which stands still while the game is paused.
    float GameTime() const { return gameTime; }

    /// A node of that alias (or the player, for "player" in any case): false, and the target unchanged, when none.
    bool SetNavigationTarget(std::string_view name, bool align);
    void SetTargetNavigationNode(NavigationNode& node);
    void SetNavigationTarget(Vector3 position);
    void SetNavigationTargetAndDir(Vector3 position, Vector3 direction);
    void MoveToNavigationTarget();
    void StopMoving();
    /// The same as `StopMoving`: the rig stands idle.
    void StartIdle() { StopMoving(); }
    void StartLookAt(std::string_view name);
    void StopLookAt();

    void EnableDialog(const std::string& dialogName);
    void DisableDialog();
    void PauseBrain();
    void ResumeBrain();
    void StopOtherStates(AIState& state);
    void PerformBrainTransplant(std::unique_ptr<AIKernel> kernel);
    void LockToCurrentPlayer(bool locked);
    Ref<Player> CurrentPlayer() const { return currentPlayer; }
    void SetCurrentPlayer(Ref<Player> player);
    /// A tap on the NPC: it attends to the player, and fires "TouchTap".
    void OnTap() override;
    void OnTouchStart() override {}
    void OnTouchEnd() override;
    /// An NPC is not dragged about.
    bool OnStartDrag() override { return false; }
    void OnEndDrag() override {}

    PropertyBag& Properties() { return *properties; }
    /// The bag of a scope, or null (logged) for a scope outside the three.
    PropertyBag* Bag(GamePropertyType scope);
    void SetProperty(GamePropertyType scope, std::string_view name, std::string value);
    void SetProperty(GamePropertyType scope, std::string_view name, float value);
    void SetProperty(GamePropertyType scope, std::string_view name, bool value);
    float GetFloatProperty(GamePropertyType scope, std::string_view name);
    int GetIntProperty(GamePropertyType scope, std::string_view name);
    bool GetBoolProperty(GamePropertyType scope, std::string_view name);
    std::string GetStringProperty(GamePropertyType scope, std::string_view name);

    Ref<Character> GetCharacter() const;
    Ref<CharacterSetup> Setup() const { return characterSetup; }
    AIKernel* Brain() const { return brain.get(); }
    /// Where the player stands, if there is one.
    std::optional<Vector3> PlayerPosition() const;

    std::string brainName = "Default";
    bool ShouldDebug() const { return debug; }
    void SetShouldDebug(bool value) { debug = value; }
    /// What the kernel ran in the last frame, while `debug` is set.
    const std::string& DebugInfo() const { return debugInfo; }

    DebugLevel debugLevel = DebugLevel::Warning;
    bool debug = false;
    std::string debugInfo;
    bool IsMouseOver = false;

    Ref<NavigationNode> CurrentNavigationNode;
    Ref<Transform> CurrentNavigationTransform;
    Vector3 CurrentNavigationVector{};
    std::optional<Vector3> CurrentNavigationDirection;
    bool alignWithTarget = false;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    void OnPropertyModified(PropertyBag& bag, const PropertyModifiedEventArgs& args);
    bool TakesPart(const DialogEvent& message) const;
    void OnDialogStarted(DialogEvent& message);
    void OnDialogEnded(DialogEvent& message);
    void LeaveNode();
    /// The text and the name, when `debugLevel` allows every line.
    void LogVerbose(std::string_view text, const std::string& name) const;

    std::unique_ptr<PropertyBag> properties;
    std::map<std::string, std::vector<Listener>, std::less<>> eventListeners;
    std::map<std::string, float, std::less<>> timedEvents;
    float gameTime = 0;
    std::unique_ptr<AIKernel> brain;
    Ref<Player> currentPlayer;
    Ref<Player> pendingPlayer;
    bool lockedToPlayer = false;
    Ref<CharacterSetup> characterSetup;
    Ref<MotionAnimator> animator;
    Ref<NavigationNodes> navNodesManager;
    std::vector<std::string> dueTimers;
    /// The brain name at creation, as a scene file may set it after.
    std::string requestedBrain;
};

}  // namespace Praxim
