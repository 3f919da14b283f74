/*
 * Lets kernel states change what the learner sees: the mouse cursor, minimap, character icons,
 * scores, floating texts and notices. Tasks read their settings from the kernel document in Read
 * and act in a single Tick that reports success, except the icon task, which acts in Enter. Cursor
 * pushes and pops go through AIMousePointer, whose list records which state put up which cursor,
 * next to the cursor stack itself. Scores and texts leave as events on the EventBus, placed at the
 * NPC's head.
 */
#include "framework/characters/behaviour/AIDisplayTasks.h"

#include <algorithm>

#include "engine/core/Color.h"
#include "engine/core/Logger.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/characters/appearance/CharacterIcons.h"
#include "framework/characters/behaviour/AIAgent.h"
#include "framework/characters/behaviour/KernelFields.h"
#include "framework/characters/model/Character.h"
#include "framework/dialog/feedback/FeedbackEventMessage.h"
#include "framework/events/bus/EventBus.h"
#include "framework/events/relays/EventLocation.h"
#include "framework/foundation/log/StringFormattingExtensions.h"
#include "framework/player/map/MiniMap.h"
#include "framework/scene/cursor/CursorAsset.h"
#include "framework/scene/cursor/MouseCursor.h"
#include "framework/services/scoring/ScoreEventMessage.h"
#include "framework/services/scoring/ScoringDefinition.h"
#include "framework/services/texts/Texts.h"
#include "framework/ui/effects/FloatyNotification.h"

namespace Praxim {
namespace AIMousePointer {
namespace {

// Held in the current Engine's state, so the list belongs to that engine and not to the process.
// The function below has the same name and hides the type, which is why the type is written
// "struct Entries" there.
struct Entries {
    std::vector<StateMousePointer> stack;
};

std::vector<StateMousePointer>& Entries() {
    return Engine::Current().State<struct Entries>().stack;
}

}  // namespace

void PushMousePointer(AIState& state, std::shared_ptr<CursorAsset> cursor) {
    // The entry takes a copy of the pointer before the next line moves it away; in the other order
    // the entry would hold null and no pop could match it.
    Entries().push_back({&state, cursor});
    MouseCursor::Push(std::move(cursor), MouseCursor::OnTop);
}

void PopMousePointer(AIState& state, const std::shared_ptr<CursorAsset>& cursor) {
    std::vector<StateMousePointer>& entries = Entries();
    // State and cursor must both match. If two states pushed the same cursor, each pop removes an
    // entry of the calling state only, and a state that pushed it twice has to pop it twice.
    const auto found = std::ranges::find_if(
        entries, [&](const StateMousePointer& entry) { return entry.State == &state && entry.Cursor == cursor; });
    // A pop without a matching push ends here, before it can touch a cursor that someone else put
    // on the stack.
    if (found == entries.end()) return;
    entries.erase(found);
    // Only the entry this state pushed leaves the cursor stack, so that the hover cursors and the other states'
    // cursors stay; what shows next is the stack's to say.
    MouseCursor::Pop(cursor);
}

std::shared_ptr<CursorAsset> GetMousePointer(std::string_view name) {
    return Cursors::Get(name);
}

void ClearStack() {
    Entries().clear();
}

const std::vector<StateMousePointer>& Stack() {
    return Entries();
}

}  // namespace AIMousePointer

namespace {

/// Where a text or a score of the NPC appears: its head, or its feet when the model has no head.
Ref<Transform> HeadOf(const AIAgent& agent) {
    const Ref<Character> character = agent.GetCharacter();
    if (character && character->Head()) return character->Head();
    return &agent.GetTransform();
}

// Names must match exactly, in lower case: "Red" gives black.
Color NamedColor(std::string_view name) {
    if (name == "grey") return {0.5f, 0.5f, 0.5f};
    if (name == "blue") return {0, 0, 1};
    if (name == "red") return {1, 0, 0};
    if (name == "green") return {0, 1, 0};
    if (name == "white") return Color::White();
    return Color::Black();
}

}  // namespace

void AIMousePointerTask::Read(KernelFields& fields) {
    AITask::Read(fields);
    fields.Text("MousePointer", MousePointer);
}

Status AITaskChangeMousePointer::Tick() {
    if (const std::shared_ptr<CursorAsset> cursor = AIMousePointer::GetMousePointer(MousePointer)) {
        // Goes straight to the cursor stack without an entry in AIMousePointer, so a later
        // AITaskPopMousePointer finds nothing of this task's to take down.
        MouseCursor::Push(cursor, MouseCursor::OnTop);
    } else {
        Logger::Warning("Couldn't find cursor sprite " + MousePointer);
        MouseCursor::ResetCursor();
        MouseCursor::Pop();
    }
    return Status::Success;
}

Status AITaskPushMousePointer::Tick() {
    if (const std::shared_ptr<CursorAsset> cursor = AIMousePointer::GetMousePointer(MousePointer))
        AIMousePointer::PushMousePointer(*OwnerState, cursor);
    return Status::Success;
}

Status AITaskPopMousePointer::Tick() {
    if (const std::shared_ptr<CursorAsset> cursor = AIMousePointer::GetMousePointer(MousePointer))
        AIMousePointer::PopMousePointer(*OwnerState, cursor);
    return Status::Success;
}

Status AITaskAddToMinimap::Tick() {
    // Asked before Instance is used, so a scenario without a minimap lets the task succeed without
    // doing anything.
    if (MiniMap::Exists()) {
        if (const Ref<Character> character = Agent->GetCharacter())
            MiniMap::Instance().AddCharacter(character, nullptr);
    }
    return Status::Success;
}

Status AITaskRemoveFromMinimap::Tick() {
    if (MiniMap::Exists()) {
        if (const Ref<Character> character = Agent->GetCharacter()) MiniMap::Instance().RemoveCharacter(*character);
    }
    return Status::Success;
}

void AITaskSetCharacterIcon::Enter() {
    // Inactive children are searched too, so icons that are switched off at the moment can still
    // be found and shown.
    if (const Ref<CharacterIcons> icons = Agent->GetComponentInChildren<CharacterIcons>(Inactive::Include)) {
        icons->ShowIcon(Icon, Show);
    } else {
        Logger::Error("Cannot set icon because it does not have a CharacterIcons component attached", Agent.Get());
    }
}
void AITaskSetCharacterIcon::Read(KernelFields& fields) {
    AITask::Read(fields);
    fields.Text("Icon", Icon);
    fields.Bool("Show", Show);
}

Status AITaskModifyScore::Tick() {
    const ScoringDefinition definition =
        ScoringDefinition::TryGet(ScoreName).value_or(ScoringDefinition(ScoreName, ScoreName, Value));
    const std::shared_ptr<ScoreEventMessage> score =
        definition.CreateEvent(EventLocation::World(HeadOf(*Agent)->Position()));
    EventBus::Publish(score);
    // The floating text is built from the event just published, so both show the same score.
    if (ShowCombatText) EventBus::Publish<FloatyScoreNotification>(*score);
    return Status::Success;
}
void AITaskModifyScore::Read(KernelFields& fields) {
    AITask::Read(fields);
    fields.Int("Value", Value);
    fields.Text("ScoreName", ScoreName);
    fields.Bool("ShowCombatText", ShowCombatText);
}

Status AITaskShowCombatText::Tick() {
    // Inside this class Color is the text field from the document, not the colour type; NamedColor
    // turns it into a colour. Text is a key that Texts resolves.
    const std::string text = StringFormattingExtensions::C(Texts::Get(Text), NamedColor(Color));
    EventBus::Publish<FloatyNotification>(text, EventLocation::World(HeadOf(*Agent), {0, 0.2f, 0}));
    return Status::Success;
}
void AITaskShowCombatText::Read(KernelFields& fields) {
    AITask::Read(fields);
    fields.Text("Text", Text);
    fields.Text("Color", Color);
}

Status AITaskShowInfo::Tick() {
    // Starts from the default message and replaces only its body, so its other settings stay at
    // their defaults.
    FeedbackEventMessage message = FeedbackEventMessage::Default();
    message.Body = Texts::Get(Text);
    EventBus::Publish(std::move(message));
    return Status::Success;
}
void AITaskShowInfo::Read(KernelFields& fields) {
    AITask::Read(fields);
    fields.Float("Time", Time);
    fields.Text("Text", Text);
}

}  // namespace Praxim
