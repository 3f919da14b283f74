/*
 * Walks sphere colliders along x through trigger volumes and checks which enter and exit events
 * the relays pass on, and in what order. Listen turns the events of any relay into lines such as
 * "bay enter Picker", all kept in one list, so the order between several relays is tested too.
 * CompoundTrigger, its parts, the pipe and the exposer are each covered, and some tests call
 * TriggerEnter and TriggerExit directly to produce sequences that a walk would not.
 */
#include <string>
#include <vector>

#include "engine/markup/Markup.h"
#include "engine/physics3d/Colliders.h"
#include "engine/scene/Transform.h"
#include "framework/scene/contacts/TriggerRelays.h"
#include "framework/scene/objects/SceneObjectFilter.h"
#include "tests/support/FrameworkTest.h"

namespace Praxim {
namespace {

class TriggerRelayTest : public FrameworkTest {
protected:
    // The name is captured by value, since the listeners are called long after this method has
    // returned.
    void Listen(ITriggerEvents& events, const std::string& who) {
        events.OnTriggerEnter().AddListener(
            {this, [this, who](Collider& other) { heard.push_back(who + " enter " + other.Object().Name()); }});
        events.OnTriggerExit().AddListener(
            {this, [this, who](Collider& other) { heard.push_back(who + " exit " + other.Object().Name()); }});
    }

    /// Walks the collider along x, a tenth of a metre a frame.
    void Walk(const Ref<Collider>& walker, float from, float to) {
        // The first step puts the collider at the start, wherever it was, so a second walk from -6
        // jumps back there. Repeated adding of 0.1f drifts, so the last position is close to the
        // end but need not be exactly on it.
        for (float x = from; x <= to; x += 0.1f) {
            walker->GetTransform().SetPosition({x, 0, 0});
            Step();
        }
    }

    Ref<SphereCollider> Walker(const std::string& name, std::string tag = "Untagged") {
        const auto object = SceneObject::Create(name);
        object->SetTag(tag);
        // Well outside the volumes, which lie around the origin, so that no walker touches one
        // before it walks.
        object->GetTransform().SetPosition({-6, 0, 0});
        const auto collider = object->AddComponent<SphereCollider>();
        collider->SetRadius(0.3f);
        return collider;
    }

    std::vector<std::string> heard;
};

TEST_F(TriggerRelayTest, OverlappingPartsActAsOneVolumeAndThePipeTellsTheWalker) {
    const auto hall = Markup::Create(R"(
        <Object name="Loading bay"><CompoundTrigger/>
          <Object name="West" localPosition="-1 0 0"><BoxCollider size="3 2 2" isTrigger="true"/><CompoundTriggerPart/></Object>
          <Object name="East" localPosition="1 0 0"><BoxCollider size="3 2 2" isTrigger="true"/><CompoundTriggerPart/></Object>
        </Object>)");
    // West reaches from x -2.5 to 0.5 and East from -0.5 to 2.5. A walker at 0 is inside both, and
    // still one enter and one exit are expected for the whole bay.
    Listen(*hall->GetComponent<CompoundTrigger>(), "bay");
    const auto forklift = Walker("Forklift");
    // The pipe sits on the walker and reports the walker's own crossing, hence "forklift enter
    // Forklift". The picker has none and gets no such line.
    Listen(*forklift->Object().AddComponent<TriggerEventPipe>(), "forklift");
    const auto picker = Walker("Picker");

    // Both stand in the bay together before the forklift leaves, so the contacts have to be
    // counted for each collider apart.
    Walk(forklift, -6, 0);
    Walk(picker, -6, 0);
    Walk(forklift, 0, 6);
    Walk(picker, 0, 6);
    EXPECT_EQ(heard, (std::vector<std::string>{"bay enter Forklift", "forklift enter Forklift", "bay enter Picker",
                                               "bay exit Forklift", "forklift exit Forklift", "bay exit Picker"}));
}

TEST_F(TriggerRelayTest, AnExitThatNeverEnteredIsReportedAndTheNextEnterCounts) {
    const auto bay = Add<CompoundTrigger>("Bay");
    Listen(*bay, "bay");
    const auto stray = Walker("Stray");
    log.Allow("never entered");
    // Logged in two lines and told to no listener: the list compared below starts with the enter
    // that follows.
    bay->TriggerExit(*stray);
    EXPECT_EQ(log.Take("A collider (Stray) that never entered this compound collider, is exiting!"), 1);
    EXPECT_EQ(log.Take("Collider that never entered:Stray"), 1);
    bay->TriggerEnter(*stray);
    bay->TriggerExit(*stray);
    EXPECT_EQ(heard, (std::vector<std::string>{"bay enter Stray", "bay exit Stray"}));

    // One exit too many leaves the count below zero; the next enter still counts as going in.
    log.Allow("Unexpected collider exit");
    bay->TriggerExit(*stray);
    bay->TriggerEnter(*stray);
    // From 0 the extra exit goes below zero, and the enter brings the count to 1. Simply adding
    // one would give 0 and the enter would go unreported.
    EXPECT_EQ(bay->Contacts(*stray), 1);
    EXPECT_EQ(heard.back(), "bay enter Stray");
}

TEST_F(TriggerRelayTest, TheExposerAdmitsThePlayerOrWhatItsFilterLetsThrough) {
    const auto gate = Markup::Create(R"(
        <Object name="Gate"><BoxCollider size="2 2 2" isTrigger="true"/>
          <SceneObjectFilter filter.filteringMode="Blacklisting"/>
          <TriggerEventExposer useFilter="true" filter="@"/></Object>)");
    const auto exposer = gate->GetComponent<TriggerEventExposer>();
    Listen(exposer->GetTriggerEvents(), "gate");
    const auto visitor = Walker("Visitor"), player = Walker("Player", "Player");
    // The filter is a blacklist, so the visitor on it is kept out and the player, who is not,
    // passes.
    gate->GetComponent<SceneObjectFilter>()->Filter().Add(visitor->Object());

    Walk(visitor, -6, 6);
    Walk(player, -6, 6);
    EXPECT_EQ(heard, (std::vector<std::string>{"gate enter Player", "gate exit Player"}));

    // The player alone, whatever the filter says.
    heard.clear();
    const auto door = Markup::Create(R"(
        <Object name="Door" localPosition="0 0 0"><BoxCollider size="2 2 2" isTrigger="true"/>
          <SceneObjectFilter filter.filteringMode="Whitelisting"/>
          <TriggerEventExposer onlyTriggeredByPlayer="true" useFilter="true" filter="@"/></Object>)");
    // The gate stands in the same place as the door and would add its own lines to the list.
    gate->SetActive(false);
    Listen(door->GetComponent<TriggerEventExposer>()->GetTriggerEvents(), "door");
    Walk(player, -6, 6);
    Walk(visitor, -6, 6);
    // The door's whitelist is empty, which would admit nobody. The player still gets in, so the
    // player rule decides before the filter is asked.
    EXPECT_EQ(heard, (std::vector<std::string>{"door enter Player", "door exit Player"}));
    door->SetActive(false);
    gate->SetActive(true);

    heard.clear();
    // Only the component is off; the object and its trigger collider stay active.
    exposer->SetEnabled(false);
    Walk(player, -6, 6);
    EXPECT_TRUE(heard.empty());
}

TEST_F(TriggerRelayTest, MisplacedRelaysSaySo) {
    log.Allow("must be childed");
    const auto part =
        Markup::Create("<Object name='Loose'><BoxCollider isTrigger='true'/><CompoundTriggerPart/></Object>");
    // Its object has no parent with a CompoundTrigger, so the part has nowhere to report to.
    EXPECT_FALSE(part->GetComponent<CompoundTriggerPart>()->IsValid());
    // Called on the invalid part, this logs the refusal with the object's and the walker's names.
    part->GetComponent<CompoundTriggerPart>()->TriggerEnter(*Walker("Walker"));
    EXPECT_EQ(
        log.Take("Loose.CompoundTriggerPart.ITriggerEventHandler.TriggerEnter(Walker) CompoundTriggerPart not valid!"),
        1);

    log.Allow("No collider configured as trigger");
    Markup::Create("<Object name='Solid'><BoxCollider/><TriggerEventExposer/></Object>");
    // The collider is solid, not a trigger. The log is read after two frames, as the complaint
    // need not come while the markup is being built.
    Step(2);
    EXPECT_EQ(log.Take("No collider configured as trigger on object"), 1);
}

}  // namespace
}  // namespace Praxim
