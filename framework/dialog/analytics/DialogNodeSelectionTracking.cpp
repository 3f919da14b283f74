/*
 * Sends an analytics event for each node the player selects, together with the best-scoring
 * alternative. AutoInit switches tracking on if the settings ask for it, and SetActive adds or
 * removes the two event subscriptions. Between events only the last chosen node is remembered, in
 * engine state, and a dialog's start or switching off clears it.
 */
#include "framework/dialog/analytics/DialogNodeSelectionTracking.h"

#include <numeric>

#include "engine/scene/Engine.h"
#include "framework/events/bus/EventBus.h"
#include "framework/services/config/Settings.h"

namespace Praxim {
namespace {

struct Tracking : Trackable {
    std::shared_ptr<DialogNode> s_lastdialogNode;
    bool active = false;
};

Tracking& State() {
    return Engine::Current().State<Tracking>();
}

int Sum(const DialogNode& node) {
    return std::accumulate(node.Scores.begin(), node.Scores.end(), 0,
                           [](int sum, const DialogScore& score) { return sum + score.Value; });
}

void ForgetOnStart(DialogEvent::Start&) {
    State().s_lastdialogNode = nullptr;
}

}  // namespace

void DialogNodeSelectionTracking::DialogNodeSelectionEventData::Describe(
    TypeBuilder<DialogNodeSelectionEventData>& type) {
    type.Field("NodeId", &DialogNodeSelectionEventData::NodeId)
        .Field("ParentNodeId", &DialogNodeSelectionEventData::ParentNodeId)
        .Field("Color", &DialogNodeSelectionEventData::Color)
        .Field("Scores", &DialogNodeSelectionEventData::Scores)
        .Field("BestSiblingId", &DialogNodeSelectionEventData::BestSiblingId)
        .Field("BestSiblingScores", &DialogNodeSelectionEventData::BestSiblingScores);
}

void DialogNodeSelectionTracking::AutoInit() {
    const std::shared_ptr<DialogAnalyticsSettings> settings = Settings::TryGet<DialogAnalyticsSettings>();
    if (settings && settings->TrackDialogNodeSelection) SetActive(true);
}

void DialogNodeSelectionTracking::SetActive(bool active) {
    Tracking& state = State();
    // Returning when nothing changes keeps a repeated call from subscribing the handlers twice.
    if (active == state.active) return;
    state.active = active;
    EventBus::SetSubscribed<DialogEvent::NodeSelected>(active, {&state, &OnDialogNodeSelected});
    EventBus::SetSubscribed<DialogEvent::Start>(active, {&state, &ForgetOnStart});
    if (!active) state.s_lastdialogNode = nullptr;
}

DialogNodeSelectionTracking::DialogNodeSelectionEventData DialogNodeSelectionTracking::DataFor(
    const DialogNode& chosen) {
    DialogNodeSelectionEventData data;
    data.NodeId = chosen.GetName();
    data.Scores = chosen.Scores;
    data.Color = chosen.Meta.Color;
    // The parent is the player's previous choice, not the node directly before this one; the first
    // choice of a dialog has none.
    if (const std::shared_ptr<DialogNode>& last = State().s_lastdialogNode) data.ParentNodeId = last->GetName();
    const DialogNode* best = &chosen;
    int bestSum = Sum(chosen);
    for (const std::weak_ptr<DialogNode>& each : chosen.Siblings) {
        const std::shared_ptr<DialogNode> sibling = each.lock();
        // Only a strictly higher sum replaces the best: if the chosen node has 3 and its siblings
        // 3, 5 and 5, the first 5 wins. Siblings that no longer exist are skipped.
        if (!sibling || Sum(*sibling) <= bestSum) continue;
        best = sibling.get();
        bestSum = Sum(*sibling);
    }
    data.BestSiblingId = best->GetName();
    data.BestSiblingScores = best->Scores;
    return data;
}

void DialogNodeSelectionTracking::OnDialogNodeSelected(DialogEvent::NodeSelected& message) {
    const std::shared_ptr<DialogNode>& chosen = message.DialogNode();
    if (!chosen || !chosen->IsPlayer) return;
    Analytics::FireScheduleEvent(C_analyticsEventName, DataFor(*chosen));
    // Stored only after DataFor has run, or the node would be reported as its own parent.
    State().s_lastdialogNode = chosen;
}

}  // namespace Praxim
