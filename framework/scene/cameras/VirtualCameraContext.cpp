/*
 * Decides which group of virtual cameras may be enabled, by keeping named contexts in a registry
 * and some of them on a stack ordered by priority. The static methods change the stack and then
 * settle the cameras: the context that loses the top is deactivated before the new top is
 * activated. Both lists live in one VirtualCameraContextStack, fetched from the engine's state,
 * and a context can be registered without being on the stack. Each context keeps a record of the
 * enabled state wanted for each camera, which Activate applies and Deactivate leaves unchanged.
 * Scene events feed the default context with cameras and destroy the contexts made for a scene
 * that unloads.
 */
#include "framework/scene/cameras/VirtualCameraContext.h"

#include <algorithm>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/Exceptions.h"
#include "engine/core/Logger.h"
#include "engine/core/Strings.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Engine.h"
#include "engine/ui/graphics/Camera.h"
#include "framework/foundation/color/NamedColors.h"

namespace Praxim {
namespace {

// Marked noreturn, so callers can go on after the check as if the condition held. The message ends
// in the parameter, as in "... (parameter 'name')".
[[noreturn]] void OutOfRange(std::string_view parameter, std::string_view text) {
    throw ArgumentOutOfRangeException(fmt::format("{} (parameter '{}')", text, parameter));
}

void RequireNotNull(const void* value, std::string_view parameter) {
    if (!value) throw ArgumentNullException(fmt::format("Value cannot be null (parameter '{}')", parameter));
}

// An empty text counts as blank too, since all_of holds for an empty range.
bool IsBlank(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

std::string Tinted(std::string_view text, Color color) {
    // Clamps to 0..1 and rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128, written as 80,
    // and 1.2 gives 255, written as FF.
    const auto channel = [](float value) { return static_cast<int>(std::clamp(value, 0.0f, 1.0f) * 255 + 0.5f); };
    return fmt::format("<color=#{:02X}{:02X}{:02X}>{}</color>", channel(color.r), channel(color.g), channel(color.b),
                       text);
}

/// The scene that a context belongs to: the content scene loaded last over those that stay.
const Scene* NewestScene() {
    const std::vector<Ref<Scene>> scenes = Scenes::Loaded();
    return scenes.empty() ? nullptr : scenes.back().Get();
}

}  // namespace

/// The registry and the stack, one for each run.
struct VirtualCameraContextStack : Trackable {
    using Pointer = VirtualCameraContext::Pointer;

    // A place on the stack. The push number settles the order between contexts of equal priority.
    struct Entry {
        Pointer context;
        uint64_t pushed;
    };

    // Registers and stacks the default context before any other can be made, then subscribes to
    // the scene events. Its priority of -1 places it below every context whose priority is 0 or
    // more.
    explicit VirtualCameraContextStack(Engine& engine) {
        defaultContext = std::make_shared<VirtualCameraContext>(std::string(VirtualCameraContext::c_defaultContextName),
                                                                VirtualCameraContext::c_defaultContextPriorty);
        all.push_back(defaultContext);
        // Pushed and so active; it has no cameras yet.
        Insert(defaultContext);
        // Set directly, because Activate asks Get() for the stack, and the stack is still being
        // constructed here.
        defaultContext->isActive = true;
        engine.OnSceneLoaded({this, [this](Scene& scene) { defaultContext->OnSceneLoaded(scene); }});
        engine.OnSceneUnloaded({this, [this](Scene& scene) {
                                    // A copy: contexts destroy themselves on the way.
                                    for (const Pointer& context : std::vector(all)) context->OnSceneUnloaded(scene);
                                }});
    }

    static VirtualCameraContextStack& Get() { return Engine::Current().State<VirtualCameraContextStack>(); }

    // Searches the whole registry, including contexts that are not on the stack. ASCII case is
    // ignored, so "Intro" and "INTRO" are the same context.
    Pointer Find(std::string_view name) const {
        const auto place = std::ranges::find_if(
            all, [&](const Pointer& context) { return Strings::EqualsIgnoringAsciiCase(context->Name(), name); });
        return place == all.end() ? nullptr : *place;
    }

    Pointer Top() const { return stack.empty() ? nullptr : stack.front().context; }

    // Compares identity, not names.
    bool Contains(const VirtualCameraContext& context) const {
        return std::ranges::any_of(stack, [&](const Entry& entry) { return entry.context.get() == &context; });
    }

    /// The larger priority nearer the top; among equals, the one pushed earlier.
    void Insert(const Pointer& context, std::optional<uint64_t> order = {}) {
        // The counter moves on even when an order is given, because the argument of value_or is
        // evaluated either way. Gaps do no harm, as the numbers are only compared.
        const Entry entry{context, order.value_or(++pushes)};
        // Finds the first entry that has to lie below the new one. With 90 (push 2) and -1 (push
        // 1) on the stack, a context of priority 90 pushed third passes the first entry, since 2 >
        // 3 is false, and stops at -1. It lands between them, and the earlier 90 stays on top. If
        // nothing lies below, it goes to the end.
        const auto place = std::ranges::find_if(stack, [&](const Entry& other) {
            return other.context->Priority() < context->Priority() ||
                   (other.context->Priority() == context->Priority() && other.pushed > entry.pushed);
        });
        stack.insert(place, entry);
    }

    /// The order in which it was pushed, when it was on the stack.
    std::optional<uint64_t> Erase(const VirtualCameraContext& context) {
        const auto place =
            std::ranges::find_if(stack, [&](const Entry& entry) { return entry.context.get() == &context; });
        if (place == stack.end()) return std::nullopt;
        // Read before the erase, which destroys the entry.
        const uint64_t pushed = place->pushed;
        stack.erase(place);
        return pushed;
    }

    // Takes the context out of the registry alone; a stack entry for it still stands and keeps it
    // alive until Erase.
    void Unregister(const VirtualCameraContext& context) {
        std::erase_if(all, [&](const Pointer& other) { return other.get() == &context; });
    }

    Pointer defaultContext;
    // Every registered context, in the order of registration, whether on the stack or not.
    std::vector<Pointer> all;
    // The top is at index 0, and Insert is what keeps the order.
    std::vector<Entry> stack;
    uint64_t pushes = 0;
};

// Neither checks the name nor registers the context; Create and Clone do both. The starting
// priority is kept apart so that ResetPriority can return to it.
VirtualCameraContext::VirtualCameraContext(std::string name, int priority)
    : name(std::move(name)), priority(priority), constructionTimePriority(priority) {}

VirtualCameraContext::Pointer VirtualCameraContext::Create(const std::string& name, int priority,
                                                           const std::vector<Ref<VirtualCamera>>& virtualCameras) {
    if (IsBlank(name)) OutOfRange("name", "name cannot be empty empty or whitespace");
    // An exact comparison; another spelling such as "default" is caught by the registry search
    // below, since the default context is registered too, and throws ArgumentException instead.
    if (name == c_defaultContextName) {
        OutOfRange("name", "The context name 'Default' is reserved because it is automatically created.");
    }
    VirtualCameraContextStack& contexts = VirtualCameraContextStack::Get();
    if (contexts.Find(name)) {
        throw ArgumentException("Context " + name + " already exists, context names are case-insensitive.");
    }
    auto context = std::make_shared<VirtualCameraContext>(name, priority);
    // Ties the context to a scene, whose unloading destroys it in OnSceneUnloaded.
    context->creationScene = NewestScene();
    for (const Ref<VirtualCamera>& camera : virtualCameras) {
        // Null references are skipped. A camera that is disabled now is still recorded as enabled,
        // so the first Activate turns it on; until then no camera is touched.
        if (camera) context->virtualCameraContextStates.push_back({camera, true});
    }
    contexts.all.push_back(context);
    return context;
}

VirtualCameraContext::Pointer VirtualCameraContext::Default() {
    return VirtualCameraContextStack::Get().defaultContext;
}

VirtualCameraContext::Pointer VirtualCameraContext::Current() {
    return VirtualCameraContextStack::Get().Top();
}

std::vector<VirtualCameraContext::Pointer> VirtualCameraContext::All() {
    // Sorts a copy, so the registry keeps its own order. The sort is stable: contexts of equal
    // priority stay in the order of registration.
    std::vector<Pointer> all = VirtualCameraContextStack::Get().all;
    std::ranges::stable_sort(all, std::greater{}, &VirtualCameraContext::Priority);
    return all;
}

VirtualCameraContext::Pointer VirtualCameraContext::Get(std::string_view name) {
    Pointer found = TryGet(name);
    if (!found) OutOfRange("contextName", fmt::format("Context does not exist: {}", name));
    return found;
}

VirtualCameraContext::Pointer VirtualCameraContext::TryGet(std::string_view name) {
    return VirtualCameraContextStack::Get().Find(name);
}

bool VirtualCameraContext::Exists(std::string_view name) {
    return TryGet(name) != nullptr;
}

void VirtualCameraContext::Push(const Pointer& context) {
    // TryPush throws on null, so the name is read from a real context here.
    if (!TryPush(context)) Logger::Warning("Context already present on the stack: " + context->Name());
}

// Puts the context at the place its priority gives it, which need not be the top, and then settles
// the cameras. Returns false and changes nothing if it is already on the stack; null and destroyed
// contexts throw.
bool VirtualCameraContext::TryPush(const Pointer& context) {
    RequireNotNull(context.get(), "context");
    if (context->isDestroyed) OutOfRange("context", "Destroyed contexts cannot be pushed");
    VirtualCameraContextStack& contexts = VirtualCameraContextStack::Get();
    if (contexts.Contains(*context)) return false;
    const Pointer previous = contexts.Top();
    contexts.Insert(context);
    const Pointer top = contexts.Top();
    if (previous && previous == top) {
        // Only the top's cameras may show, also those of a context that goes in below it.
        context->Deactivate();
        previous->Activate();
    } else {
        // The old top goes first, so a camera that belongs to both ends up as the new top records
        // it.
        if (previous) previous->Deactivate();
        top->Activate();
    }
    return true;
}

void VirtualCameraContext::Push(std::string_view name) {
    Push(Get(name));
}

// False means that no context has this name. One that is already on the stack still gives true,
// with the warning from Push.
bool VirtualCameraContext::TryPush(std::string_view name) {
    const Pointer context = TryGet(name);
    if (!context) return false;
    Push(context);
    return true;
}

VirtualCameraContext::Pointer VirtualCameraContext::Pop() {
    VirtualCameraContextStack& contexts = VirtualCameraContextStack::Get();
    // The last entry stays on the stack, so there is still a current context afterwards; the
    // caller gets the default context back.
    if (contexts.stack.size() <= 1) return contexts.defaultContext;
    const Pointer taken = contexts.Top();
    contexts.stack.erase(contexts.stack.begin());
    taken->Deactivate();
    if (const Pointer top = contexts.Top()) top->Activate();
    return taken;
}

// Takes the context from any place on the stack but leaves it registered, so it can be pushed
// again. Returns false if it was not on the stack; null and the default context throw.
bool VirtualCameraContext::Remove(const Pointer& context) {
    RequireNotNull(context.get(), "context");
    if (context->IsDefaultContext()) {
        OutOfRange("context", "The default context cannot be removed from the context-stack");
    }
    VirtualCameraContextStack& contexts = VirtualCameraContextStack::Get();
    // Has to be read before Erase, after which the top is already another context.
    const bool wasTop = contexts.Top() == context;
    if (!contexts.Erase(*context)) return false;
    if (context->isActive) context->Deactivate();
    if (wasTop) {
        if (const Pointer top = contexts.Top()) top->Activate();
    }
    return true;
}

bool VirtualCameraContext::Remove(std::string_view name) {
    // Tested ahead of the lookup and without regard to case, just as the lookup would find it.
    if (Strings::EqualsIgnoringAsciiCase(name, c_defaultContextName)) {
        OutOfRange("contextName", "The default context cannot be removed from the context-stack");
    }
    const Pointer context = TryGet(name);
    if (!context) {
        Logger::Warning(fmt::format("Context does not exist:  {}", name));
        return false;
    }
    return Remove(context);
}

void VirtualCameraContext::ClearStack() {
    VirtualCameraContextStack& contexts = VirtualCameraContextStack::Get();
    // The top alone is deactivated, because TryPush already turned off what it placed beneath
    // another context.
    if (const Pointer top = contexts.Top()) top->Deactivate();
    contexts.stack.clear();
    // Must come before Activate, which logs a warning for a context that is not on the stack. The
    // cleared contexts stay registered.
    contexts.Insert(contexts.defaultContext);
    contexts.defaultContext->Activate();
}

std::vector<VirtualCameraContext::Pointer> VirtualCameraContext::PopAllAbove(const Pointer& context) {
    RequireNotNull(context.get(), "context");
    if (context->isDestroyed) OutOfRange("context", "using destroyed context");
    VirtualCameraContextStack& contexts = VirtualCameraContextStack::Get();
    if (!contexts.Contains(*context)) OutOfRange("context", "The supplied context is not the stack.");
    std::vector<Pointer> taken;
    // With priorities 90, 50, 10 and -1 on the stack and the 10 given, this takes 90 and then 50
    // and returns them in that order.
    while (contexts.Top() != context) {
        // An empty stack has a null top, which also differs from the context; without this check
        // the erase below would run on an empty vector.
        if (contexts.stack.empty()) {
            throw InvalidOperationException("Ran out of contexts while trying to unpop contexts above context: " +
                                            context->Name());
        }
        Pointer top = contexts.Top();
        contexts.stack.erase(contexts.stack.begin());
        top->Deactivate();
        taken.push_back(std::move(top));
    }
    // If the context was already on top, nothing was taken and its cameras keep their present
    // state.
    if (!taken.empty()) context->Activate();
    return taken;
}

void VirtualCameraContext::Destroy(std::string_view name) {
    // An exact comparison; a spelling such as "default" passes, finds the default context and is
    // turned away by the member Destroy, which logs an error instead of throwing.
    if (name == c_defaultContextName) OutOfRange("contextName", "The default context cannot be destroyed");
    const Pointer context = TryGet(name);
    if (!context) {
        Logger::Warning(fmt::format("Context does not exist: {}", name));
        return;
    }
    context->Destroy(true);
}

bool VirtualCameraContext::TryPushToTop(std::string_view name) {
    const Pointer context = TryGet(name);
    if (!context) return false;
    context->PushToTop();
    return true;
}

void VirtualCameraContext::PushToTop(std::string_view name) {
    const Pointer context = TryGet(name);
    if (!context) OutOfRange("contextName", fmt::format("Context does not exist {}", name));
    context->PushToTop();
}

void VirtualCameraContext::LogStackState() {
    std::string text = "VirtualCameraContext.StackState:\n";
    // One line for each context on the stack, starting from the top.
    for (const auto& entry : VirtualCameraContextStack::Get().stack) text += entry.context->ToString() + "\n";
    Logger::Info(text);
}

// Changes the priority and, for a context on the stack, moves it to its new place. Equal values,
// negative values and the default context leave everything as it was.
void VirtualCameraContext::SetPriority(int value) {
    if (value == priority) return;
    if (value < 0) {
        Logger::Warning(
            fmt::format("A context's priority cannot be set lower or equal to the default context's "
                        "priority, which is {}",
                        c_defaultContextPriorty));
        return;
    }
    if (IsDefaultContext()) {
        Logger::Warning("The default context's priority cannot be changed.");
        return;
    }
    VirtualCameraContextStack& contexts = VirtualCameraContextStack::Get();
    const Pointer before = contexts.Top();
    // Insert reads the priority from the context, so it has to be set before the context goes back
    // in.
    priority = value;
    const std::optional<uint64_t> pushed = contexts.Erase(*this);
    // Off the stack there is nothing to reorder; the new priority counts from the next push.
    if (!pushed) return;
    // Goes back with its old push number, so it does not lose its turn among equals. If A (push 2)
    // rises from 10 to the 20 of B (push 3), A lands above B and becomes the top.
    contexts.Insert(shared_from_this(), pushed);
    const Pointer after = contexts.Top();
    if (after != before) {
        // The same order as in TryPush, for cameras that both contexts hold. The new top may be
        // this context, after a rise, or the one it sank beneath.
        if (before) before->Deactivate();
        after->Activate();
    }
}

bool VirtualCameraContext::IsOnStack() const {
    return VirtualCameraContextStack::Get().Contains(*this);
}

bool VirtualCameraContext::IsDefaultContext() const {
    return VirtualCameraContextStack::Get().defaultContext.get() == this;
}

// Looks at the live state of the cameras, not at the recorded one.
bool VirtualCameraContext::HasActiveCameras() const {
    return std::ranges::any_of(virtualCameraContextStates, [](const Record& record) {
        return record.camera && record.camera->IsActiveAndEnabled();
    });
}

// Not const, because it first clears out the records of cameras that are gone.
std::vector<Ref<VirtualCamera>> VirtualCameraContext::VirtualCameras() {
    DropDestroyed();
    std::vector<Ref<VirtualCamera>> cameras;
    for (const Record& record : virtualCameraContextStates) cameras.push_back(record.camera);
    return cameras;
}

// Applies the recorded states, which undoes what ActivateCamera or ActivateCameras set in the
// meantime. Off the stack it warns but still goes ahead.
void VirtualCameraContext::Activate() {
    if (!IsOnStack()) Logger::Warning("Context activated off-stack: " + name);
    DropDestroyed();
    for (const Record& record : virtualCameraContextStates) record.camera->SetEnabled(record.enabled);
    isActive = true;
}

// Turns every camera off without touching the records, so that the next Activate can restore them.
void VirtualCameraContext::Deactivate() {
    DropDestroyed();
    for (const Record& record : virtualCameraContextStates) {
        record.camera->SetEnabled(record.enabled);
        record.camera->SetEnabled(false);
    }
    isActive = false;
}

void VirtualCameraContext::PushSelf() {
    Push(shared_from_this());
}

void VirtualCameraContext::PopSelf() {
    Remove(shared_from_this());
}

void VirtualCameraContext::PushToTop() {
    if (IsDefaultContext()) {
        Logger::Warning("The default context 'Default' cannot be moved around in the context-stack.");
        return;
    }
    const Pointer current = Current();
    // With the current context at 90 and this one at 10, it gets 190. If it is on the stack,
    // SetPriority also moves it and switches the cameras; if not, the new value takes effect
    // through the push below.
    if (current && current.get() != this && current->Priority() != priority) SetPriority(current->Priority() + 100);
    if (!IsOnStack()) Push(shared_from_this());
}

// The pointer leads into the vector, so it holds only until records are added or removed.
VirtualCameraContext::Record* VirtualCameraContext::Find(const VirtualCamera& camera) {
    const auto place = std::ranges::find_if(virtualCameraContextStates,
                                            [&](const Record& record) { return record.camera == &camera; });
    return place == virtualCameraContextStates.end() ? nullptr : &*place;
}

// Has to run before a loop that uses record.camera unchecked, as in Activate, Deactivate and
// ActivateCameras.
void VirtualCameraContext::DropDestroyed() {
    std::erase_if(virtualCameraContextStates, [](const Record& record) { return !record.camera; });
}

void VirtualCameraContext::AddCamera(const Ref<VirtualCamera>& camera, std::optional<bool> enabledOverride) {
    RequireNotNull(camera.Get(), "virtualCamera");
    // A camera that is already recorded keeps its record, even if an override is given.
    if (Find(*camera)) return;
    virtualCameraContextStates.push_back({camera, enabledOverride.value_or(camera->Enabled())});
    // Without an override the record equals the camera's present state, so there is nothing to
    // apply. In an inactive context the override waits for Activate.
    if (isActive && enabledOverride) camera->SetEnabled(*enabledOverride);
}

void VirtualCameraContext::AddCameras(const std::vector<Ref<VirtualCamera>>& cameras,
                                      std::optional<bool> enabledOverride) {
    for (const Ref<VirtualCamera>& camera : cameras) AddCamera(camera, enabledOverride);
}

void VirtualCameraContext::RemoveCamera(const Ref<VirtualCamera>& camera, std::optional<bool> enabledOverride) {
    const auto removed =
        std::erase_if(virtualCameraContextStates, [&](const Record& record) { return record.camera == camera; });
    // The camera is changed only if it belonged to this context, so an override cannot reach
    // cameras held elsewhere alone.
    if (removed > 0 && enabledOverride && camera) camera->SetEnabled(*enabledOverride);
}

void VirtualCameraContext::RemoveCameras(const std::vector<Ref<VirtualCamera>>& cameras,
                                         std::optional<bool> enabledOverride) {
    for (const Ref<VirtualCamera>& camera : cameras) {
        if (!camera) {
            // A null reference cannot be asked for its enabled state, so it goes on without an
            // override.
            RemoveCamera(camera);
        } else {
            RemoveCamera(camera, enabledOverride.value_or(camera->Enabled()));
        }
    }
}

void VirtualCameraContext::ActivateCamera(const Ref<VirtualCamera>& camera) {
    RequireNotNull(camera.Get(), "virtualCamera");
    ActivateCameras(std::vector{camera});
}

// Cameras in the list that do not belong to this context are ignored, and an empty list turns off
// all of its own.
void VirtualCameraContext::ActivateCameras(const std::vector<Ref<VirtualCamera>>& cameras) {
    DropDestroyed();
    for (const Record& record : virtualCameraContextStates) {
        record.camera->SetEnabled(std::ranges::find(cameras, record.camera) != cameras.end());
    }
}

void VirtualCameraContext::ActivateCamera(std::string_view cameraName) {
    DropDestroyed();
    // Takes the first camera of that name; others of the same name are turned off with the rest.
    // The overload for several names enables each camera that matches.
    const auto place = std::ranges::find_if(
        virtualCameraContextStates, [&](const Record& record) { return record.camera->Object().Name() == cameraName; });
    if (place == virtualCameraContextStates.end()) {
        throw InvalidOperationException(
            fmt::format("VirtualCamera with name {} not found in context {}", cameraName, name));
    }
    ActivateCamera(place->camera);
}

void VirtualCameraContext::ActivateCameras(const std::vector<std::string>& names) {
    DropDestroyed();
    for (const Record& record : virtualCameraContextStates) {
        record.camera->SetEnabled(std::ranges::find(names, record.camera->Object().Name()) != names.end());
    }
}

void VirtualCameraContext::ClearCameras() {
    virtualCameraContextStates.clear();
}

void VirtualCameraContext::Destroy(bool deactivate) {
    if (IsDefaultContext()) {
        Logger::Error("The default context cannot be destroyed.");
        return;
    }
    if (isDestroyed) return;
    // Set before the rest, so a second call returns at once and TryPush refuses the context from
    // here on.
    isDestroyed = true;
    // Has to come before ClearCameras, which empties the records that Deactivate goes through.
    // Without it the cameras stay in their present state.
    if (deactivate) Deactivate();
    ClearCameras();
    // Keeps this alive until the end of the call, which the registry may have been the last to hold.
    const Pointer self = shared_from_this();
    VirtualCameraContextStack& contexts = VirtualCameraContextStack::Get();
    contexts.Unregister(*this);
    Logger::Info("Context destroyed: " + name);
    const bool wasTop = contexts.Top() == self;
    if (!contexts.Erase(*this)) {
        Logger::Warning("Context '" + name + "' already destroyed.");
    } else if (wasTop) {
        // Unlike a plain removal from the stack, destruction once left nothing active here.
        if (const Pointer top = contexts.Top()) top->Activate();
    }
}

// Copies the recorded states, not the live ones. The current priority becomes the starting one of
// the clone, so ResetPriority on the clone returns to that value and not to the starting priority
// of the source.
VirtualCameraContext::Pointer VirtualCameraContext::Clone(const std::string& cloneName) const {
    if (isDestroyed) throw InvalidOperationException("Cannot clone destroyed context");
    if (IsBlank(cloneName)) OutOfRange("cloneName", "name cannot be null/empty or whitespace");
    if (cloneName == c_defaultContextName) {
        OutOfRange("contextName", fmt::format("Cannot use reserved name {}", c_defaultContextName));
    }
    VirtualCameraContextStack& contexts = VirtualCameraContextStack::Get();
    if (contexts.Find(cloneName)) OutOfRange("cloneName", "name already in use " + cloneName);
    auto clone = std::make_shared<VirtualCameraContext>(cloneName, priority);
    // The clone belongs to the newest scene, which may differ from that of its source.
    clone->creationScene = NewestScene();
    for (const Record& record : virtualCameraContextStates) {
        if (record.camera) clone->virtualCameraContextStates.push_back(record);
    }
    contexts.all.push_back(clone);
    return clone;
}

// Writes, for example, "Default (-1) [CamA ~ (●), CamB ~ ( )]", with the dot for an enabled
// camera. The name of an active context is tinted green if one of its cameras is active and
// enabled, else red.
std::string VirtualCameraContext::ToString() const {
    const std::string shown = isActive ? Tinted(name, HasActiveCameras() ? C::Green : C::Red) : name;
    std::vector<std::string> cameras;
    for (const Record& record : virtualCameraContextStates) {
        // Skipped rather than dropped, since a const method cannot clear out the records.
        if (!record.camera) continue;
        cameras.push_back(record.camera->Object().Name() + " ~ (" + (record.camera->Enabled() ? "●" : " ") + ")");
    }
    return fmt::format("{} ({}) [{}]", shown, priority, fmt::join(cameras, ", "));
}

void VirtualCameraContext::OnSceneUnloaded(Scene& scene) {
    // The scene is compared by address alone. Contexts of other scenes, and the default one,
    // survive and just shed the cameras that are gone.
    if (!IsDefaultContext() && creationScene == &scene) {
        Destroy(true);
        return;
    }
    DropDestroyed();
}

// Called for the default context. Cameras on inactive objects are recorded too, each with its
// present state, and AddCamera skips those already known.
void VirtualCameraContext::OnSceneLoaded(Scene& scene) {
    for (const Ref<SceneObject>& root : scene.Roots()) {
        for (const Ref<VirtualCamera>& camera : root->GetComponentsInChildren<VirtualCamera>(Inactive::Include)) {
            AddCamera(camera);
        }
    }
}

}  // namespace Praxim
