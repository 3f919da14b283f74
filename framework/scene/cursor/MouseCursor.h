#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/events/bus/EventMessage.h"
#include "framework/foundation/components/Highlander.h"
#include "framework/scene/cursor/CursorAsset.h"
#include "framework/services/config/SettingsAsset.h"

namespace Praxim {

class Canvas;
class RawImage;

enum class MouseCursorMode {
    /// A picture at the middle of the screen, while the system's cursor is locked for looking around.
    CenterOfScreen = 0,
    OperatingSystem = 1,
};

/// resources/Config/MouseCursorSettings.xml: the cursor shown when nobody asks for another.
class MouseCursorSettings final : public SettingsAsset {
public:
    static void Describe(TypeBuilder<MouseCursorSettings>& type);

    std::shared_ptr<CursorAsset> defaultCursor;
};

struct MouseCursorLockedStateChangedMessage final : EventBus::EventMessage {
    explicit MouseCursorLockedStateChangedMessage(bool locked) : Locked(locked) {}
    bool Locked;
};

struct MouseCursorHiddenMessage final : EventBus::EventMessage {
    explicit MouseCursorHiddenMessage(bool hidden) : Hidden(hidden) {}
    bool Hidden;
};

/// The one stack of cursors that hover effects, triggers, characters, dialogs and the player push and pop. The entry of
/// highest priority shows, the earlier of two equal ones first; with none, the default cursor does. It shows as the
/// system's cursor, or, while that is locked, as a picture at the middle of the screen.
class MouseCursor final : public Lowlander<MouseCursor> {
public:
    using Cursor = std::shared_ptr<CursorAsset>;
    /// As a priority: above whatever is on top now.
    static constexpr int32_t OnTop = std::numeric_limits<int32_t>::min();

    static void Describe(TypeBuilder<MouseCursor>& type);

    static MouseCursorMode Mode();
    static void SetMode(MouseCursorMode value);

    static void Push(Cursor cursor, int32_t priority = OnTop);
    /// Takes out one entry of that very cursor, or with none given the top entry.
    static void Pop(const Cursor& cursor = nullptr);
    static void ResetCursor();
    /// The top entry's cursor, or the default one.
    static Cursor Current();

    /// The manager's own, else that of the settings, whose absence throws.
    static Cursor DefaultCursor();
    static void SetDefaultCursor(Cursor value);

    static bool IsLocked();
    static void Lock(bool locked = true);
    static void Unlock() { Lock(false); }
    static void Hide();
    static void Unhide();

    /// The picture at the middle of the screen, once centre mode made it.
    static Ref<RawImage> CenterImage() { return Self().staticMouseCursor; }

    bool IsTransient() const override { return false; }

private:
    struct CursorAssetContainer {
        Cursor asset;
        int32_t priority;
        uint64_t order;
    };

    void OnAwake() override;
    void OnLateUpdate() override;

    void Show(const Cursor& cursor);
    void ShowTop();
    void CreateSoftwareCursor();
    void SetImageEnabled(bool enabled);

    Cursor defaultCursor;
    MouseCursorMode mode = MouseCursorMode::OperatingSystem;
    Ref<RawImage> staticMouseCursor;
    Ref<Canvas> staticMouseCursorCanvas;
    /// First the highest priority, then the earliest.
    std::vector<CursorAssetContainer> cursorPriorityQueue;
    uint64_t pushes = 0;
};

/// Tries the cursor stack by hand.
class TestMouseCursor final : public Component {
public:
    static void Describe(TypeBuilder<TestMouseCursor>& type);

    void PushCursorOne() { PushAt(0); }
    void PushCursorTwo() { PushAt(1); }
    void PushCurrentIndex() { PushAt(currentIndex); }
    void PopCursor() { MouseCursor::Pop(); }
    void ToggleMode() { MouseCursor::SetMode(MouseCursorMode::CenterOfScreen); }

private:
    void PushAt(int index);

    std::vector<std::shared_ptr<CursorAsset>> cursors;
    int currentIndex = 0;
};

}  // namespace Praxim
