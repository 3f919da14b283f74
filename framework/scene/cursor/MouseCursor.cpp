/*
 * Keeps the requested cursors sorted by priority and shows the first, or the default, as the
 * system's cursor or as an image in the middle of the screen. Push, Pop, ResetCursor and SetMode
 * change the list or the mode, then go through ShowTop to Show, which alone sets the system
 * cursor's image, visibility and lock. Canvas and image are made when centre mode first needs them
 * and are kept from then on. Lock, Hide and Unhide also publish a message.
 */
#include "framework/scene/cursor/MouseCursor.h"

#include <algorithm>

#include "engine/platform/Cursor.h"
#include "engine/platform/Input.h"
#include "engine/render/Texture.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/ui/graphics/RawImage.h"
#include "framework/events/bus/EventBus.h"
#include "framework/services/config/Settings.h"

namespace Praxim {

void MouseCursorSettings::Describe(TypeBuilder<MouseCursorSettings>& type) {
    type.Base<SettingsAsset>().Field("defaultCursor", &MouseCursorSettings::defaultCursor);
}

void MouseCursor::Describe(TypeBuilder<MouseCursor>& type) {
    type.Base<ObservableBehaviour>().Field("defaultCursor", &MouseCursor::defaultCursor);
}

void MouseCursor::OnAwake() {
    CreateSoftwareCursor();
}

MouseCursorMode MouseCursor::Mode() {
    return Self().mode;
}

void MouseCursor::SetMode(MouseCursorMode value) {
    MouseCursor& self = Self();
    if (self.mode == value) return;
    self.mode = value;
    self.ShowTop();
}

void MouseCursor::Push(Cursor cursor, int32_t priority) {
    MouseCursor& self = Self();
    auto& queue = self.cursorPriorityQueue;
    // Worked out from the present top: an empty queue gives 10, a top of 20 gives 30, and a top of
    // -50 gives 10, the least this can yield.
    if (priority == OnTop) priority = queue.empty() ? 10 : std::max(queue.front().priority + 10, 10);
    // The comparison is strict, so a new entry goes behind those of equal priority. If none is
    // lower, find_if returns the end and the entry goes last.
    const auto place = std::ranges::find_if(queue, [&](const auto& entry) { return entry.priority < priority; });
    queue.insert(place, {std::move(cursor), priority, self.pushes++});
    self.ShowTop();
    // Pop and ResetCursor can switch the image off when the queue runs empty, so a new entry has
    // to switch it on again.
    if (self.mode == MouseCursorMode::CenterOfScreen) self.SetImageEnabled(true);
}

void MouseCursor::Pop(const Cursor& cursor) {
    MouseCursor& self = Self();
    auto& queue = self.cursorPriorityQueue;
    if (cursor) {
        // Compares pointers from the front, so of several entries with one asset the highest goes
        // first and the others stay for pops of their own. An asset that isn't queued changes
        // nothing.
        const auto entry = std::ranges::find(queue, cursor, &CursorAssetContainer::asset);
        if (entry == queue.end()) return;
        queue.erase(entry);
        self.ShowTop();
        if (queue.empty() && self.mode == MouseCursorMode::CenterOfScreen) self.SetImageEnabled(false);
        return;
    }
    if (!queue.empty()) queue.erase(queue.begin());
    self.ShowTop();
}

void MouseCursor::ResetCursor() {
    MouseCursor& self = Self();
    self.cursorPriorityQueue.clear();
    self.ShowTop();
    if (self.mode == MouseCursorMode::CenterOfScreen) self.SetImageEnabled(false);
}

MouseCursor::Cursor MouseCursor::Current() {
    const auto& queue = Self().cursorPriorityQueue;
    return queue.empty() ? DefaultCursor() : queue.front().asset;
}

MouseCursor::Cursor MouseCursor::DefaultCursor() {
    // Exists is asked first so that Self isn't called when there is no manager; the settings
    // answer then.
    if (Exists() && Self().defaultCursor) return Self().defaultCursor;
    return Settings::Get<MouseCursorSettings>().defaultCursor;
}

void MouseCursor::SetDefaultCursor(Cursor value) {
    Self().defaultCursor = std::move(value);
}

bool MouseCursor::IsLocked() {
    return SystemCursor::Current().IsLocked();
}

void MouseCursor::Lock(bool locked) {
    // The mode changes before the message goes out, so listeners already find the new one. The
    // message is published even if the mode was the same before.
    SetMode(locked ? MouseCursorMode::CenterOfScreen : MouseCursorMode::OperatingSystem);
    EventBus::Publish<MouseCursorLockedStateChangedMessage>(locked);
}

void MouseCursor::Hide() {
    MouseCursor& self = Self();
    self.CreateSoftwareCursor();
    // This switches the object, whereas Show switches only the canvas component, so a change of
    // cursor doesn't undo the hiding.
    if (self.staticMouseCursorCanvas) self.staticMouseCursorCanvas->Object().SetActive(false);
    EventBus::Publish<MouseCursorHiddenMessage>(true);
}

void MouseCursor::Unhide() {
    MouseCursor& self = Self();
    if (self.staticMouseCursorCanvas) self.staticMouseCursorCanvas->Object().SetActive(true);
    EventBus::Publish<MouseCursorHiddenMessage>(false);
}

void MouseCursor::OnLateUpdate() {
    if (Input::Current().WentUp(Key::Escape) && IsLocked()) Unlock();
}

void MouseCursor::ShowTop() {
    Show(cursorPriorityQueue.empty() ? DefaultCursor() : cursorPriorityQueue.front().asset);
}

void MouseCursor::Show(const Cursor& cursor) {
    SystemCursor& system = SystemCursor::Current();
    if (mode == MouseCursorMode::OperatingSystem) {
        system.SetVisible(true);
        system.SetLocked(false);
        if (staticMouseCursorCanvas) staticMouseCursorCanvas->SetEnabled(false);
        if (cursor && cursor->Texture())
            return system.SetImage(cursor->Texture(), glm::ivec2(cursor->TextureHotspot()));
        return system.SetImage(nullptr);
    }
    // The mode is CenterOfScreen here, so canvas and image exist after this call and are used
    // without a check.
    CreateSoftwareCursor();
    staticMouseCursorCanvas->SetEnabled(true);
    const auto texture = cursor ? cursor->SpriteTexture() : nullptr;
    staticMouseCursor->SetTexture(texture);
    system.SetVisible(false);
    system.SetLocked(true);
    // The size is read from the texture, so a cursor without one has to stop here, with the system
    // cursor already hidden and locked.
    if (!texture) return;
    RectTransform& rect = staticMouseCursor->GetRectTransform();
    rect.SetAnchorMin({0.5f, 0.5f});
    rect.SetAnchorMax({0.5f, 0.5f});
    rect.SetSizeDelta(texture->Size());
}

void MouseCursor::CreateSoftwareCursor() {
    if (mode != MouseCursorMode::CenterOfScreen || staticMouseCursorCanvas) return;
    staticMouseCursorCanvas = Object().AddComponent<Canvas>();
    staticMouseCursorCanvas->SetSortingOrder(9999);
    staticMouseCursor = SceneObject::Create("Cursor", Object())->AddComponent<RawImage>();
    // It shows where the pointer is and is never what the pointer meets.
    staticMouseCursor->SetTakesHits(false);
}

void MouseCursor::SetImageEnabled(bool enabled) {
    if (staticMouseCursor) staticMouseCursor->SetEnabled(enabled);
}

void TestMouseCursor::Describe(TypeBuilder<TestMouseCursor>& type) {
    type.Base<Component>()
        .Field("cursors", &TestMouseCursor::cursors)
        .Field("currentIndex", &TestMouseCursor::currentIndex)
        .Method("PushCursorOne", &TestMouseCursor::PushCursorOne)
        .Method("PushCursorTwo", &TestMouseCursor::PushCursorTwo)
        .Method("PushCurrentIndex", &TestMouseCursor::PushCurrentIndex)
        .Method("PopCursor", &TestMouseCursor::PopCursor)
        .Method("ToggleMode", &TestMouseCursor::ToggleMode);
}

void TestMouseCursor::PushAt(int index) {
    // An index outside the list does nothing: with a single cursor, PushCursorTwo has no effect.
    if (index >= 0 && index < static_cast<int>(cursors.size())) MouseCursor::Push(cursors[static_cast<size_t>(index)]);
}

}  // namespace Praxim
