/*
 * Calls methods by name, through reflection, on one object or on its active subtree: Deliver walks
 * recursively and counts the calls, and SendMessage logs an error when a required receiver leaves
 * that count at zero.
 */
#include "engine/scene/Messages.h"

#include <fmt/format.h>

#include "engine/core/Logger.h"
#include "engine/scene/SceneObject.h"

namespace Praxim {
namespace {

int Deliver(SceneObject& object, std::string_view method, std::span<const Value> arguments, MessageReach reach) {
    // An inactive object ends the walk here, so nothing below it is reached either.
    if (!object.ActiveInHierarchy()) return 0;
    int delivered = 0;
    for (const Ref<Component>& component : object.GetComponents<Component>()) {
        if (!component || !component->Enabled()) continue;
        for (const Method* candidate : component->GetType().FindMethods(method)) {
            // With two arguments, overloads that take none, one or two all run, and one that takes
            // three is skipped.
            if (candidate->Parameters().size() > arguments.size()) continue;
            // Counted before the call, so a method that throws still counts as a receiver.
            ++delivered;
            Guarded([&] { candidate->Invoke(Instance::Of(*component), arguments); }, component.Get());
        }
    }
    if (reach == MessageReach::Descendants) {
        for (const Ref<SceneObject>& child : object.Children()) {
            if (child) delivered += Deliver(*child, method, arguments, reach);
        }
    }
    return delivered;
}

}  // namespace

int SendMessage(SceneObject& object, std::string_view method, std::span<const Value> arguments, MessageReach reach,
                MessageReceiver receiver) {
    const int delivered = Deliver(object, method, arguments, reach);
    if (delivered == 0 && receiver == MessageReceiver::Required) {
        Logger::Error(fmt::format("SendMessage {} has no receiver on {}", method, object.Name()));
    }
    return delivered;
}

}  // namespace Praxim
