/*
 * Collects each published reflection as a text and as a pooled row on screen. OnReflection keeps
 * the text list, the observable count and the rows in step, and Clear empties all three together.
 * The subscription lasts from OnEnabled to OnDisabled, while what was collected stays through a
 * disable.
 */
#include "framework/dialog/bench/DeferredReflections.h"

#include "engine/reflection/TypeBuilder.h"
#include "framework/dialog/DialogReflectionEvent.h"
#include "framework/dialog/runtime/DialogManager.h"
#include "framework/events/bus/EventBus.h"

namespace Praxim {

void DeferredReflectionViewModel::Describe(TypeBuilder<DeferredReflectionViewModel>& type) {
    type.Base<ObservableBehaviour>()
        .Property("NodeName", &DeferredReflectionViewModel::NodeName)
        .Property("ReflectionText", &DeferredReflectionViewModel::ReflectionText);
}

void DeferredReflections::Describe(TypeBuilder<DeferredReflections>& type) {
    type.Base<ObservableBehaviour>()
        .Field("prototype", &DeferredReflections::prototype)
        .Property("ReflectionsCount", &DeferredReflections::ReflectionsCount)
        .Property("ClearReflectionsCommand",
                  [](DeferredReflections& self) -> CommandBase* { return &self.ClearReflectionsCommand(); });
}

// Made at the first request and kept, so that every caller gets the same command object.
ButtonCommand& DeferredReflections::ClearReflectionsCommand() {
    if (!clearReflectionsCommand) {
        clearReflectionsCommand = std::make_unique<ButtonCommand>(Action(this, &DeferredReflections::Clear));
    }
    return *clearReflectionsCommand;
}

// Built on first use, since prototype is an empty reference until it is set through the field that
// Describe registers.
ObjectPool<DeferredReflectionViewModel>& DeferredReflections::Pool() {
    if (!pool) pool = std::make_unique<ObjectPool<DeferredReflectionViewModel>>(prototype);
    return *pool;
}

void DeferredReflections::OnEnabled() {
    EventBus::Subscribe(this, &DeferredReflections::OnReflection);
}

void DeferredReflections::OnDisabled() {
    EventBus::Unsubscribe(this, &DeferredReflections::OnReflection);
}

void DeferredReflections::OnReflection(DialogReflectionEvent& message) {
    reflections.push_back(message.Text());
    // The vector tells nobody of its changes, so the count has to be set after each one.
    reflectionsCount.Set(static_cast<int>(reflections.size()));
    // Whoever waits for IsRead, as the dialog tester does before it starts a dialog, can go on
    // from here.
    message.MarkRead();
    const Ref<DeferredReflectionViewModel> entry = Pool().GetInstance().Reference();
    entry->SetReflectionText(message.Text());
    // The conditional yields a temporary pointer, which the const reference keeps alive to the end
    // of the method. Without a manager or a current line, the row's name is empty.
    const std::shared_ptr<DialogNode>& current =
        DialogManager::Exists() ? DialogManager::Instance().Parser().GetCurrentDialogNode() : nullptr;
    entry->SetNodeName(current ? current->GetName() : std::string());
    entry->Object().SetParent(Pool().OriginalParent());
    // Set after the change of parent, so that the row ends at scale one whatever that did to it.
    // The row is activated last, with its texts in place.
    entry->GetTransform().SetLocalScale(Vector3(1));
    entry->Object().SetActive(true);
}

void DeferredReflections::Clear() {
    reflections.clear();
    reflectionsCount.Set(static_cast<int>(reflections.size()));
    // The rows need no cleaning here, because OnReflection sets both texts whenever it takes one
    // from the pool.
    Pool().Reset([](DeferredReflectionViewModel&) {});
}

}  // namespace Praxim
