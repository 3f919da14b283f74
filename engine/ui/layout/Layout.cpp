/*
 * Works out what an object asks for along an axis, and passes news of changes up the tree. WidthOf
 * and HeightOf question the enabled elements and let three votes, for min, preferred and flexible,
 * settle the answer. MarkDirty queues controllers and makes groups forget what they measured; when
 * the queue runs them, they measure afresh.
 */
#include "engine/ui/layout/Layout.h"

#include <cmath>
#include <limits>

#include "engine/reflection/KnownCast.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/layout/LayoutGroup.h"

namespace Praxim::Layout {

namespace {

/// The winning wish for one measure.
struct Vote {
    void Hear(std::optional<float> wish, int wishPriority) {
        if (!wish || !std::isfinite(*wish) || *wish < 0 || wishPriority < priority) return;
        // A higher priority replaces the value and an equal one keeps the larger: 40 and 60 at
        // priority 0 give 60, and a 20 at priority 1 then gives 20.
        value = wishPriority > priority ? *wish : std::max(*wish, value.value_or(0));
        priority = wishPriority;
    }

    std::optional<float> value;
    int priority = std::numeric_limits<int>::min();
};

LayoutSize Combine(const SceneObject& object, FunctionRef<LayoutWish(ILayoutElement&)> ask) {
    Vote min, preferred, flexible;
    for (const auto& component : object.ComponentList() | std::views::drop(1)) {
        auto* element = component->Enabled() ? KnownCast<ILayoutElement*>(component.get()) : nullptr;
        if (!element) continue;
        const LayoutWish wish = ask(*element);
        const int priority = element->LayoutPriority();
        min.Hear(wish.min, priority);
        preferred.Hear(wish.preferred, priority);
        flexible.Hear(wish.flexible, priority);
    }
    // An unset flexible differs from 0, so an object that says nothing can be stretched and one
    // that says 0 can't.
    LayoutSize size{min.value.value_or(0), preferred.value.value_or(0), flexible.value.value_or(0),
                    flexible.value != 0.0f};
    // A preferred size of higher priority pulls the minimum down with it: 30 over a minimum of 50
    // gives 30 for both. Raising the preferred size first would give 50.
    if (preferred.priority > min.priority) size.min = std::min(size.min, size.preferred);
    size.preferred = std::max(size.min, size.preferred);
    return size;
}

LayoutGroup* GroupOn(const SceneObject* object) {
    if (!object) return nullptr;
    for (const auto& component : object->ComponentList() | std::views::drop(1)) {
        auto* group = component->IsActiveAndEnabled() ? KnownCast<LayoutGroup*>(component.get()) : nullptr;
        if (group) return group;
    }
    return nullptr;
}

}  // namespace

void MarkDirty(const SceneObject& object) {
    for (const SceneObject* changed = &object;; changed = changed->ParentOrNull()) {
        for (const auto& component : changed->ComponentList() | std::views::drop(1)) {
            if (auto* controller = KnownCast<LayoutController*>(component.get())) controller->RequestLayout();
        }
        // The parent's group forgets before the next turn queues it, because Forget takes a stale
        // group that is already queued as a sign that the news has gone up before.
        LayoutGroup* group = GroupOn(changed->ParentOrNull());
        if (!group || !group->Forget(*changed)) return;
    }
}

void RebuildNow() {
    Engine::Current().State<LayoutQueue>().Flush();
}

LayoutSize WidthOf(const SceneObject& object) {
    return Combine(object, [](ILayoutElement& element) { return element.WishedWidth(); });
}

LayoutSize HeightOf(const SceneObject& object, float width) {
    return Combine(object, [width](ILayoutElement& element) { return element.WishedHeight(width); });
}

bool IsIgnored(const SceneObject& object) {
    return std::ranges::any_of(object.ComponentList() | std::views::drop(1), [](const auto& component) {
        const auto* ignorer = KnownCast<const ILayoutIgnorer*>(component.get());
        return ignorer && component->Enabled() && ignorer->IgnoresLayout();
    });
}

bool IsPlacedByParent(const SceneObject& object) {
    return GroupOn(object.ParentOrNull()) && !IsIgnored(object);
}

}  // namespace Praxim::Layout
