/*
 * Collects the controllers that need to run and applies them in batches, parents first.
 * RequestLayout queues a controller once, and Flush runs rounds until nothing waits or the limit
 * is reached. What is asked for during a round waits for the next.
 */
#include "engine/ui/layout/LayoutController.h"

#include <algorithm>
#include <utility>

#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/layout/Layout.h"

namespace Praxim {

namespace {

/// A resize reaches one level further down in each round. Controllers that never agree go on in the next frame.
constexpr int MostRounds = 64;

int DepthOf(const SceneObject& object) {
    int depth = 0;
    for (const SceneObject* above = object.ParentOrNull(); above; above = above->ParentOrNull()) ++depth;
    return depth;
}

}  // namespace

void LayoutController::RequestLayout() {
    if (requested || !IsActiveAndEnabled()) return;
    requested = true;
    Engine::Current().State<LayoutQueue>().Add(*this);
}

void LayoutController::MarkLayoutDirty() {
    Layout::MarkDirty(Object());
}

void LayoutController::OnParentChanged() {
    if (!PlacesChildren()) RequestLayout();
}

void LayoutController::OnRectResized() {
    // Setting its own rectangle must not queue a controller again, but a group whose rectangle
    // changes has to place its children anew.
    if (!applying || PlacesChildren()) RequestLayout();
}

void LayoutQueue::Flush() {
    if (std::exchange(flushing, true)) return;
    for (int round = 0; round < MostRounds && !waiting.empty(); ++round) {
        std::vector<std::pair<int, Ref<LayoutController>>> ordered;
        for (auto& controller : std::exchange(waiting, {})) {
            if (!controller) continue;
            // At depth 3 a fitter ranks 6 and a group 7, and a fitter on a child ranks 8.
            const int rank = 2 * DepthOf(controller->Object()) + controller->PlacesChildren();
            ordered.emplace_back(rank, std::move(controller));
        }
        std::ranges::stable_sort(ordered, {}, [](const auto& entry) { return entry.first; });

        for (const auto& entry : ordered) {
            LayoutController* controller = entry.second.Get();
            // An earlier entry of this round may have destroyed it.
            if (!controller) continue;
            // Cleared before the run, so that a request made during it is queued.
            controller->requested = false;
            if (!controller->IsActiveAndEnabled()) continue;
            controller->applying = true;
            Guarded([controller] { controller->ApplyLayout(); }, controller);
            controller->applying = false;
        }
    }
    flushing = false;
}

}  // namespace Praxim
