/*
 * Polls one key each frame and raises an event when it does what the listener waits for, or when a
 * press was faked. A developer key first checks test mode and disables the component when that is
 * off.
 */
#include "framework/scene/input/KeyEventListener.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Format.h"
#include "engine/platform/Input.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/reflection/Value.h"
#include "framework/foundation/log/Log.h"
#include "framework/services/config/App.h"

namespace Praxim {

void KeyEventListener::Describe(TypeBuilder<KeyEventListener>& type) {
    type.Base<Component>()
        .Field("key", &KeyEventListener::key)
        .Field("keyEvent", &KeyEventListener::keyEvent)
        .Field("event", &KeyEventListener::event)
        .Field("isDeveloperKey", &KeyEventListener::isDeveloperKey)
        .Field("debug", &KeyEventListener::debug)
        .Field("debugColor", &KeyEventListener::debugColor)
        .Field("fakeKeyPress", &KeyEventListener::fakeKeyPress)
        .Method("FakeKeyPress", &KeyEventListener::FakeKeyPress);
}

// True means the component has just been switched off and the caller must stop. Nothing here
// enables it again when test mode comes on later.
bool KeyEventListener::DisableOutsideTestMode() {
    if (!isDeveloperKey || App::State::IsTestModeEnabled()) return false;
    SetEnabled(false);
    return true;
}

void KeyEventListener::OnUpdate() {
    if (DisableOutsideTestMode()) return;
    const Input& input = Input::Current();
    // A faked press counts for whichever key event is set, in the same frame as a real one.
    bool fires = fakeKeyPress;
    switch (keyEvent) {
        case EKeyEventType::OnPressed: fires |= input.WentDown(key); break;
        case EKeyEventType::WhileDown: fires |= input.IsHeld(key); break;
        case EKeyEventType::OnReleased: fires |= input.WentUp(key); break;
        default: throw ArgumentOutOfRangeException("keyEvent");
    }
    if (!fires) return;
    // Cleared before the event is raised, so a listener that fakes another press gets it in a
    // later update.
    fakeKeyPress = false;
    if (debug) {
        // The enum value is the index into the names: WhileDown is 1 and gives "held down".
        const auto state = SKeyStateNames[static_cast<size_t>(keyEvent)];
        Logger::Info(Log::Method(
            this, "Update", Format("InputKeyEventListener: <b>{0}</b> {1}", Value(key).ToString(), state), debugColor));
    }
    event.Invoke();
}

}  // namespace Praxim
