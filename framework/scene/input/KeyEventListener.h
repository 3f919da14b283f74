#pragma once

#include <array>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/platform/Key.h"
#include "engine/scene/Component.h"
#include "engine/scene/EngineEvent.h"

namespace Praxim {

/// Raises its event when its key goes down, is held or comes up. A developer key works only in test mode, and once
/// it has found test mode off it stays off.
class KeyEventListener final : public Component {
public:
    enum class EKeyEventType { OnPressed = 0, WhileDown = 1, OnReleased = 2 };
    static constexpr std::array<std::string_view, 3> SKeyStateNames = {"pressed", "held down", "released"};

    static void Describe(TypeBuilder<KeyEventListener>& type);

    Praxim::Key Key() const { return key; }
    void SetKey(Praxim::Key value) { key = value; }
    EKeyEventType KeyEventType() const { return keyEvent; }
    void SetKeyEventType(EKeyEventType value) { keyEvent = value; }
    EngineEvent<>& OnKeyEvent() { return event; }
    /// Raises the event in the next frame as if the key had done what it waits for.
    void FakeKeyPress() { fakeKeyPress = true; }

private:
    void OnCreated() override { DisableOutsideTestMode(); }
    void OnUpdate() override;
    bool DisableOutsideTestMode();

    Praxim::Key key = Praxim::Key::Space;
    EKeyEventType keyEvent = EKeyEventType::OnPressed;
    EngineEvent<> event;
    bool isDeveloperKey = false;
    bool debug = false;
    Color debugColor{0.5f, 0.5f, 0.5f};
    bool fakeKeyPress = false;
};

}  // namespace Praxim
