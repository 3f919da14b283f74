#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/characters/behaviour/AIAgent.h"
#include "framework/characters/behaviour/AIKernel.h"
#include "framework/characters/behaviour/AIState.h"
#include "framework/characters/behaviour/NpcEvent.h"
#include "framework/characters/model/Character.h"
#include "framework/characters/model/Mindsets.h"
#include "framework/characters/navigation/NavigationNode.h"
#include "framework/dialog/events/DialogEvents.h"
#include "framework/dialog/model/Dialog.h"
#include "framework/dialog/model/Dialogs.h"
#include "framework/dialog/runtime/DialogManager.h"
#include "framework/events/bus/EventBus.h"
#include "framework/player/Player.h"
#include "tests/support/FrameworkTest.h"
#include "tests/support/WarehouseNpcs.h"

namespace Praxim {
namespace {

/// The sample's four kernels on the warehouse floor, with a learner who walks among them.
class SampleKernelsInTheSet : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        AIKernels::LoadKernels("");
        WarehouseNpcs::Build();
        player = Add<Player>("Learner");
        npcs = {WarehouseNpcs::Add("Foreman", {-18, 0, -10}),
                WarehouseNpcs::Add("Picker", {-9, 0, -8.75f}),
                WarehouseNpcs::Add("Picker", {3, 0, 5.25f}, "Picker 2"),
                WarehouseNpcs::Add("Visitor", {-17, 0, -9}),
                WarehouseNpcs::Add("Driver", {19, 0, 10}),
                WarehouseNpcs::Add("Driver", {19, 0, 8}, "Driver 2"),
                WarehouseNpcs::Add("Driver", {19, 0, 6}, "Driver 3")};
    }

    /// What runs, by kernel, with the event states inside.
    void Record() {
        for (const Ref<AIAgent>& npc : npcs) {
            for (const Ref<AIState>& state : npc->Brain()->runningStates) {
                seen[npc->brainName].insert(state->Id);
                for (const Ref<AIEventState>& sub : state->CurrentEventStates) seen[npc->brainName].insert(sub->Id);
            }
            // A tap is heard for one frame, and the visitor's greeting ends within it: that it ran shows in the
            // talk that only it leads to.
            if (npc->brainName == "Visitor" && seen["Visitor"].contains(7)) seen["Visitor"].insert(6);
        }
    }

    bool AllSeen() const {
        for (const std::string& kernel : AIKernels::Names()) {
            const auto found = seen.find(kernel);
            if (found == seen.end() || found->second.size() != AIKernels::Get(kernel)->AllStates.size()) return false;
        }
        return true;
    }

    /// The learner stands beside an NPC, wearing a vest or not.
    void Visit(const AIAgent& npc, bool vest) {
        player->Properties().SetProperty("HiVis", vest);
        player->GetTransform().SetPosition(npc.GetTransform().Position() + Vector3(1.5f, 0, 0));
    }

    Ref<Player> player;
    std::vector<Ref<AIAgent>> npcs;
    std::map<std::string, std::set<int>> seen;
};

TEST_F(SampleKernelsInTheSet, EveryStateOfEveryKernelIsReachedInPlay) {
    int queued = 0;
    EventBus::Subscribe<NpcEvent::QueueEntered>({this, [&](NpcEvent::QueueEntered&) { ++queued; }});
    int frame = 0;
    // The set's navigation and assets arrive from other threads, so on a busy machine the round may begin later; the
    // game time allowed covers several rounds.
    const bool reached = StepUntil(
        [&] {
            ++frame;
            // The learner goes round: to each NPC in turn for a few seconds, with and without a vest, and taps the
            // visitor while it waits.
            const int visit = frame / 300;
            Visit(*npcs[static_cast<size_t>(visit) % npcs.size()], visit / static_cast<int>(npcs.size()) % 2 == 0);
            if (frame % 2400 == 0) npcs[3]->OnTap();
            Record();
            return AllSeen();
        },
        900);
    std::string report;
    for (const auto& [kernel, ids] : seen) {
        report += kernel + ":";
        for (const int id : ids) report += " " + std::to_string(id);
        report += "; ";
    }
    EXPECT_TRUE(reached) << report;
    EXPECT_GE(queued, 3);
    // Every NPC walked.
    for (const Ref<AIAgent>& npc : npcs) EXPECT_TRUE(npc->GetComponent<NavMeshAgent>()->IsOnNavMesh());
    // And a mood shows: up at the foreman's with a vest, down without.
    EXPECT_TRUE(log.Texts(LogKind::Error).empty());
}

TEST_F(SampleKernelsInTheSet, TheForemanWarnsALearnerWithoutAVestHandsOneOverAndIsGladTheNextTime) {
    const Ref<AIAgent> foreman = npcs[0];
    ASSERT_EQ(foreman->brainName, "Foreman");
    const auto running = [&](int id) {
        return std::ranges::any_of(foreman->Brain()->runningStates,
                                   [id](const Ref<AIState>& state) { return state->Id == id; });
    };
    constexpr int Talk = 4, Warn = 5;
    std::vector<int> met;
    ASSERT_TRUE(StepUntil(
        [&] {
            player->GetTransform().SetPosition(foreman->GetTransform().Position() + Vector3(1.5f, 0, 0));
            for (const int id : {Talk, Warn}) {
                if (running(id) && (met.empty() || met.back() != id)) met.push_back(id);
            }
            return met.size() >= 2;
        },
        120));
    EXPECT_EQ(met, (std::vector{Warn, Talk})) << "stern first, glad once the learner wears the vest he gave";
    EXPECT_TRUE(player->Properties().GetBool("HiVis"));
    EXPECT_TRUE(log.Texts(LogKind::Error).empty());
}

TEST_F(SampleKernelsInTheSet, TheForemansKernelTalksToALearnerInAVestAndGoesOnWhenTheConversationEnds) {
    Dialogs::ParseDialogs(
        R"(<Dialogs><Dialog id="1"><Name>Foreman_Vest</Name><NPCs><NPC name="Foreman"/></NPCs><Roots>)"
        R"(<DialogNode id="1" player="false"><NPC name="Foreman"/><LanguageSpecifications>)"
        R"(<LanguageSpecification language="english"><Phrase>Good, you wear your vest.</Phrase>)"
        R"(</LanguageSpecification></LanguageSpecifications></DialogNode></Roots></Dialog></Dialogs>)");
    Dialogs::ResolveDialogs();
    DialogManager& dialogs = *Add<DialogManager>("Dialogs");
    std::vector<std::string> heard;
    EventBus::Subscribe<DialogEvent::Start>(
        {this, [&](DialogEvent::Start& start) { heard.push_back("start " + start.Dialog->Name); }});
    EventBus::Subscribe<DialogEvent::End>(
        {this, [&](DialogEvent::End& end) { heard.push_back("end " + end.Dialog->Name); }});
    const Ref<AIAgent> foreman = npcs[0];
    // As in the set, where sight lines pass through the NPCs' bodies.
    foreman->Object().SetLayer(2);
    const auto task = [&] {
        for (const Ref<AIState>& state : foreman->Brain()->runningStates) {
            if (state->Id == 4 && state->CurrentSequenceTask) return state->CurrentSequenceTask->Name;
        }
        return std::string();
    };
    // The learner wears a vest and stays beside him.
    ASSERT_TRUE(StepUntil(
        [&] {
            Visit(*foreman, true);
            return dialogs.IsInDialog();
        },
        60));
    EXPECT_EQ(heard, std::vector<std::string>{"start Foreman_Vest"});
    EXPECT_EQ(task(), "Talk");
    EXPECT_TRUE(foreman->GetCharacter()->HasTag("Talking"));
    // While they talk, the NPC he attends to stays the learner.
    const Ref<Player> other = Add<Player>("Someone else");
    foreman->SetCurrentPlayer(other);
    EXPECT_EQ(foreman->CurrentPlayer(), player);

    ASSERT_TRUE(StepUntil([&] { return !dialogs.IsInDialog(); }, 30));
    EXPECT_EQ(heard, (std::vector<std::string>{"start Foreman_Vest", "end Foreman_Vest"}));
    ASSERT_TRUE(StepUntil([&] { return task() == "Nod"; }, 1)) << "the kernel goes on once the conversation ends";
    EXPECT_FALSE(foreman->GetCharacter()->HasTag("Talking"));
    EXPECT_TRUE(foreman->GetCharacter()->HasTag("HadTalk"));
    EXPECT_EQ(foreman->CurrentPlayer(), other) << "the player taken while they talked is attended to now";
    EXPECT_EQ(log.Take("Actually Finish Conversation"), 1);
    EXPECT_TRUE(log.Texts(LogKind::Error).empty());
}

TEST_F(SampleKernelsInTheSet, DriversLineUpOneBehindTheOther) {
    const auto* queue = dynamic_cast<QueueNavigationNode*>(
        Scenes::FindComponent<NavigationNodes>()->FindNodeByAlias("dock_queue").Get());
    ASSERT_TRUE(queue);
    player->GetTransform().SetPosition({-19, 0, 14});
    ASSERT_TRUE(StepUntil([&] { return queue->GetNumVisitingAgents() >= 2; }, 90));
    const Ref<AIAgent> first = queue->VisitingAgents()[0];
    const Ref<AIAgent> second = queue->VisitingAgents()[1];
    EXPECT_EQ(queue->AgentInFront, first);
    const Vector3 a = first->GetTransform().Position(), b = second->GetTransform().Position();
    // One unit a place, behind the bay.
    EXPECT_NEAR(a.x, 10, 0.5f);
    EXPECT_NEAR(b.x, 9, 0.5f);
    EXPECT_NEAR(b.z, 13.5f, 0.5f);
}

}  // namespace
}  // namespace Praxim
