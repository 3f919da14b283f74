/*
 * Starts, resumes, pauses and ends a dialog, and carries out what its lines ask for. Start settles
 * the participants, then either takes up the frame that the first of them still holds or creates
 * one that they all share; Update drives that frame. For a line, ProcessFor makes it the current
 * node and then handles voice, scores, tags and feedback in that order. DialogFrame decides
 * whether a dialog counts as running: pausing clears it but leaves the participants' references,
 * from which Start can resume, while ending clears both.
 */
#include "framework/dialog/runtime/DialogParser.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Exceptions.h"
#include "engine/core/Logger.h"
#include "engine/core/Strings.h"
#include "engine/platform/Input.h"
#include "engine/scene/Transform.h"
#include "framework/characters/model/Character.h"
#include "framework/characters/model/CharacterInDialog.h"
#include "framework/dialog/feedback/FeedbackEventMessage.h"
#include "framework/dialog/model/Dialog.h"
#include "framework/dialog/runtime/DialogTimelineDriver.h"
#include "framework/events/bus/EventBus.h"
#include "framework/events/relays/EventLocation.h"
#include "framework/foundation/log/StringFormattingExtensions.h"
#include "framework/player/Player.h"
#include "framework/services/config/App.h"
#include "framework/services/config/Settings.h"
#include "framework/services/resources/ResourceException.h"
#include "framework/services/scoring/ScoreEventMessage.h"
#include "framework/services/scoring/ScoringDefinition.h"

namespace Praxim {
namespace {

namespace Rich = StringFormattingExtensions;

constexpr Color LogColor(0.35f, 0.8f, 1);

std::string Highlighted(std::string_view prefix) {
    return Rich::C(Rich::B(prefix), LogColor);
}

// Gives "7:Intro" for a dialog with Id 7 and Name "Intro", and ":" for null, so that log lines can
// be built without a check.
std::string DialogLabel(const Dialog* dialog) {
    return dialog ? fmt::format("{}:{}", dialog->Id, dialog->Name) : std::string(":");
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

bool IsTag(const DialogNode& node, std::string_view tag) {
    return node.HasTag(tag, false);
}

/// Half a metre in front of the player's head, where the player says something; none without a player or a head.
std::optional<EventLocation> BeforeThePlayersHead() {
    const Ref<Player> player = Player::Instance();
    const Ref<Transform> head = player ? player->Head() : nullptr;
    if (!head) return std::nullopt;
    // Forward is the head's local +Z. An unrotated head at (0, 1.7, 0) gives (0, 1.7, 0.5).
    return EventLocation::World(head->Position() + 0.5f * (head->Rotation() * Vector3(0, 0, 1)));
}

}  // namespace

bool DialogParser::Start(std::shared_ptr<Dialog> dialog, const std::vector<Ref<DialogCharacter>>* participants,
                         AudioManager::FilterSet filter) {
    if (!dialog) {
        Logger::Error("Error: couldn't start dialog (branch is null)!");
        return false;
    }
    // A dialog left running would keep its participants held and their agents paused for good.
    if (DialogFrame) EndDialog();
    // The root's children take its place in the dialog itself, not in a copy, so later starts see
    // the new roots as well. The children are copied into a separate vector first, because the
    // assignment drops the root that owns them from Roots.
    if (!dialog->Roots.empty() && IsTag(*dialog->Roots.front(), "skip_node")) {
        dialog->Roots = std::vector(dialog->Roots.front()->Children);
    }
    currentDialog = dialog;
    // The list is the parser's own, which earlier messages also hold.
    *Npcs = participants && !participants->empty() ? *participants : FindCharactersForDialog(*dialog, false);
    currentFilterSet = filter;
    const Ref<DialogCharacter> first = Npcs->empty() ? nullptr : Npcs->front();

    // Only the first participant is asked for a held frame, so the order of the list decides
    // whether a dialog resumes. The EndDialog above has already cleared the frames of a dialog
    // that was still running, so what is found here normally comes from a pause.
    if (first && first->CurrentDialogFrame) {
        const std::shared_ptr<Praxim::DialogFrame> held = first->CurrentDialogFrame;
        // The held dialog goes on, and the messages name it rather than the one asked for.
        if (held->Branch) currentDialog = held->Branch;
        // PauseDialog cleared CurrentNpc, so it is set again before the frame resumes and the
        // message is built.
        CurrentNpc = first;
        held->DoResume();
        Logger::Info(Highlighted("RESUME DIALOG: ") + DialogLabel(held->Branch.get()));
        EventBus::Publish<DialogEvent::Resume>(currentDialog, CurrentNpc, Npcs);
        if (CurrentNpc && CurrentNpc->HasAgent()) {
            Logger::Info("DialogParser prevents movement while in dialog");
            CurrentNpc->StopMoving();
            CurrentNpc->PauseBrain();
        }
        DialogFrame = held;
        return true;
    }

    // A resumed dialog has returned by now, so TimesStartedCount grows only with fresh starts.
    // Starting, pausing and resuming a dialog once counts as 1.
    everStarted = true;
    Logger::Info(Highlighted("START DIALOG: ") + DialogLabel(dialog.get()));
    ++dialog->TimesStartedCount;
    CurrentNpc = first;
    EventBus::Publish<DialogEvent::Start>(currentDialog, first, Npcs);
    std::shared_ptr<Praxim::DialogFrame> frame = DialogFrame::CreateFrameForDialogBranch(this, dialog, filter);
    for (const Ref<DialogCharacter>& npc : *Npcs) {
        if (npc) npc->CurrentDialogFrame = frame;
    }
    // IsInDialog stays false until this assignment, so it is also false while the frame is being
    // created. Code that runs during the creation cannot rely on the DialogFrame member.
    DialogFrame = std::move(frame);
    return true;
}

bool DialogParser::JumpTo(std::shared_ptr<Dialog> dialog, const std::vector<Ref<DialogCharacter>>* participants,
                          AudioManager::FilterSet filter) {
    if (!dialog) {
        Logger::Error("Error: couldn't start dialog (branch is null)!");
        return false;
    }
    if (!everStarted) {
        Logger::Warning(
            "Can't jump because there is no Dialog to jump from, starting the dialog you wanted to jump to");
        Start(std::move(dialog), participants, filter);
        return true;
    }
    // The dialog left ends like any other, so that its NPCs are let go of.
    EndDialog();
    return Start(std::move(dialog), nullptr, AudioManager::FilterSet::None);
}

void DialogParser::ReleaseParticipants(bool tagAsTalkedTo) {
    for (const Ref<DialogCharacter>& npc : *Npcs) {
        if (!npc) continue;
        if (tagAsTalkedTo) {
            npc->AddTag("HadTalk");
            npc->RemoveTag("Talking");
        }
        // Participants share one frame, so Close can run on it once for each of them and again in
        // EndDialog: three times with two NPCs. Close must therefore stand repeated calls.
        if (npc->CurrentDialogFrame) npc->CurrentDialogFrame->Close();
        npc->CurrentDialogFrame = nullptr;
        if (npc->HasAgent()) npc->ResumeBrain();
    }
}

void DialogParser::EndDialog() {
    Logger::Info("END DIALOG IN PARSER: " + (CurrentNpc ? CurrentNpc->ArchetypeName() : std::string()));
    ReleaseParticipants(true);
    if (DialogFrame) DialogFrame->Close();
    DialogFrame = nullptr;
    if (AudioManager::Exists()) AudioManager::Instance().StopDialogPhrase();
    // The message needs CurrentNpc, so that is cleared only afterwards. The dialog, its last node
    // and the participant list are kept, so GetCurrentDialog and GetCurrentDialogNode still answer
    // after the end; use IsInDialog to learn whether one is running.
    EventBus::Publish<DialogEvent::End>(currentDialog, CurrentNpc, Npcs);
    CurrentNpc = nullptr;
}

// Lets go of the frame without closing it. The participants keep their CurrentDialogFrame, which
// is what Start later finds and resumes, while IsInDialog turns false and Update no longer
// advances the frame.
void DialogParser::PauseDialog() {
    if (everStarted) Logger::Info(Highlighted("PAUSE DIALOG: ") + DialogLabel(currentDialog.get()));
    EventBus::Publish<DialogEvent::Pause>(currentDialog, CurrentNpc, Npcs);
    if (AudioManager::Exists()) AudioManager::Instance().StopDialogPhrase();
    CurrentNpc = nullptr;
    if (DialogFrame) {
        DialogFrame->IsPaused = true;
        DialogFrame = nullptr;
    }
}

void DialogParser::Update() {
    if (DialogFrame) {
        // A "pause" tag sets only the flag, and the frame gets the request here, before its own
        // update. Without a frame the flag stays set until an Update that has one.
        if (doPauseOnNext) {
            DialogFrame->DoPauseAfterEnd = true;
            doPauseOnNext = false;
        }
        // The update may end the dialog, which lets go of the frame.
        const std::shared_ptr<Praxim::DialogFrame> frame = DialogFrame;
        // The local copy keeps the frame alive until its Update returns, even if EndDialog or
        // PauseDialog resets the member meanwhile.
        frame->Update();
    }
    if (Input::Current().WentDown(Key::Home)) {
        IsFastDialogsEnabled = !IsFastDialogsEnabled;
        Logger::Info(fmt::format("DialogParser.FastDialogs = {}", IsFastDialogsEnabled ? "True" : "False"));
    }
}

void DialogParser::SetCurrentNpcTo(std::string_view archetypeName) {
    // A sole participant speaks whatever name the line gives, so a mismatch gives no warning here.
    if (Npcs->size() == 1) {
        CurrentNpc = Npcs->front();
        return;
    }
    for (const Ref<DialogCharacter>& npc : *Npcs) {
        if (npc && npc->ArchetypeName() == archetypeName) {
            CurrentNpc = npc;
            return;
        }
    }
    Logger::Warning(fmt::format("NPC Archetype: {} not found in current dialog", archetypeName));
    std::string candidates = "NPC Archetype candidates: \n";
    for (const Ref<DialogCharacter>& npc : *Npcs) {
        if (npc) candidates += "'" + npc->ArchetypeName() + "'\n\n";
    }
    Logger::Warning(candidates);
    // Without a current NPC, ForceTagForNPC does nothing, and "addtag" or "removetag" tags are
    // announced as custom tags instead.
    CurrentNpc = nullptr;
}

void DialogParser::ForceTagForNPC(std::string_view tagName) {
    if (CurrentNpc) CurrentNpc->ProcessTag(tagName);
}

NODE_HANDLE DialogParser::FireNodeFrameCreated(const std::shared_ptr<NodeFrame>& frame) {
    NODE_HANDLE answer = NODE_HANDLE::NO_OPERATION;
    // A handler may remove itself.
    const std::vector<NodeFrameCreated> handlers = nodeFrameCreated;
    // Each handler overwrites the answer before it: HANDLED_STOP followed by NO_OPERATION yields
    // NO_OPERATION, so the order of adding matters. A handler removed during the round is still
    // called, since the round runs on the copy.
    for (const NodeFrameCreated& handler : handlers) answer = handler(frame);
    return answer;
}

void DialogParser::FireSelectNodeFrameSelection(const std::shared_ptr<DialogNode>& node) {
    selectNodeFrameSelection.Invoke(node);
}

std::vector<Ref<DialogCharacter>> DialogParser::FindCharactersForDialog(const Dialog& dialog,
                                                                        bool instantiateIfNotFound) {
    std::vector<Ref<DialogCharacter>> found;
    // The result follows the order of the dialog's roles, and Start takes its first entry as the
    // main NPC. If the first role has no character, the next one found moves to the front.
    for (const DialogNPC& role : dialog.NPCs) {
        Ref<DialogCharacter> character = DialogCharacter::TryGet(role.Name);
        if (!character && instantiateIfNotFound) {
            character = Character::Create(role.Name)->Object().GetComponent<CharacterInDialog>();
        }
        if (character) {
            found.push_back(character);
        } else {
            Logger::Error("Character with archetype not found: " + role.Name);
        }
    }
    return found;
}

bool DialogParser::ValidateParticipantArchetypes(const Dialog& dialog,
                                                 const std::vector<Ref<DialogCharacter>>& characters) {
    if (dialog.NPCs.size() != characters.size()) return false;
    std::vector<std::string> roles, archetypes;
    for (const DialogNPC& role : dialog.NPCs) roles.push_back(role.Name);
    for (const Ref<DialogCharacter>& character : characters) {
        // A null character counts as an empty archetype, so it fails as a missing role instead of
        // being dereferenced.
        archetypes.push_back(character ? character->ArchetypeName() : std::string());
    }
    // Sorting makes the order of the participants irrelevant: Foreman and Worker match Worker and
    // Foreman. The searches for neighbours and the binary searches below depend on it as well.
    std::ranges::sort(roles);
    std::ranges::sort(archetypes);
    if (roles == archetypes) return true;
    if (std::ranges::adjacent_find(archetypes) != archetypes.end()) {
        Logger::Error("Characters participating in a dialog must have a distinct archetype from each other.");
        return false;
    }
    // The loop does not stop at the first gap, so one call logs every role that is missing. With
    // roles Foreman and Worker but characters Foreman and Guard, the error names Worker.
    bool missing = false;
    for (const std::string& role : roles) {
        if (std::ranges::binary_search(archetypes, role)) continue;
        Logger::Error(fmt::format("Missing a character with archetype {} for dialog '{}'", role, dialog.Name));
        missing = true;
    }
    if (missing) return false;
    bool extra = false;
    for (const std::string& archetype : archetypes) {
        if (std::ranges::binary_search(roles, archetype)) continue;
        Logger::Warning(
            fmt::format("Supplied a character with archetype {} not needed for dialog '{}'", archetype, dialog.Name));
        extra = true;
    }
    if (extra) return true;
    Logger::Error("Unknown error occured. Dialog-data probably invalid: " + dialog.Name);
    return false;
}

bool DialogParser::ProcessFor(const std::shared_ptr<DialogNode>& node) {
    // Must come first, because PlayDialogPhrase takes its node from this member and not from a
    // parameter.
    currentDialogNode = node;
    EventBus::Publish<DialogEvent::NodeProcessing>(node);
    PlayDialogPhrase(0);
    if (Settings::Get<DialogSettings>().HandleScores) PublishScoresFor(*node);
    // Scores are already published by now, so a reflection or interaction node still scores; what
    // it skips is the feedback.
    if (!ProcessTagsFor(node)) return false;
    HandleFeedbackFor(*node);
    return true;
}

void DialogParser::PlayDialogPhrase(float startTime) {
    if (!currentDialogNode) return;
    // The callback reads the members when the phrase starts, not when it is requested, so the node
    // current at that moment decides whether the player or the NPC is announced as talking.
    const auto started = [this] {
        if (currentDialogNode && currentDialogNode->IsPlayer) {
            EventBus::Publish<DialogEvent::PlayerBeganTalking>(currentDialog, CurrentNpc, Npcs);
        } else {
            EventBus::Publish<DialogEvent::NpcBeganTalking>(currentDialog, CurrentNpc, Npcs);
        }
    };
    AudioManager::Instance().PlayDialogPhrase(currentDialogNode->GetAudioFilename(), currentFilterSet, startTime,
                                              {this, started});
}

void DialogParser::PublishScoresFor(const DialogNode& node) {
    // The two kinds of score exclude each other: with legacy scores on, ScoreDefinitions is not
    // read, and otherwise Scores is not.
    if (Settings::Get<DialogSettings>().UseLegacyScores) {
        for (const DialogScore& score : node.Scores) PublishLegacyScore(score);
        return;
    }
    for (const std::string& resourceId : node.ScoreDefinitions) {
        const std::optional<ScoringDefinition> definition = ScoringDefinition::TryGetByResourceId(resourceId);
        if (!definition) {
            // A content error costs the score, not the rest of the dialog.
            Logger::Error(fmt::format("ScoringDefinition with resourceId {} not found (dialog '{}', node {})",
                                      resourceId, node.GetDialog() ? node.GetDialog()->Name : std::string(), node.Id));
            continue;
        }
        // The screen click is the fallback place, used when the speaker, player or NPC, has no
        // head to put the score at.
        EventLocation location = EventLocation::ScreenClick();
        if (node.IsPlayer) {
            location = BeforeThePlayersHead().value_or(location);
        } else if (CurrentNpc && CurrentNpc->Head()) {
            location = EventLocation::World(CurrentNpc->Head()->Position());
        }
        if (App::DebugLevel() > DebugLevel::Info) Logger::Info("Dialog Parser Publishing: " + definition->Id());
        EventBus::Publish(definition->CreateEvent(location));
    }
}

// The name chooses the target. "npc:Trust" with value 5 adds 5 to the property "Trust" of the
// current NPC's agent, and "player:Trust" does the same for the player; neither publishes a score
// event, and both are dropped when the target does not exist. Any other name is looked up as a
// scoring definition.
void DialogParser::PublishLegacyScore(const DialogScore& score) {
    if (Contains(score.Name, "npc:")) {
        if (CurrentNpc && CurrentNpc->HasAgent()) {
            CurrentNpc->ModifyProperty(Strings::Replace(score.Name, "npc:", ""), score.Value);
        }
        return;
    }
    if (Contains(score.Name, "player:")) {
        if (const Ref<Player> player = Player::Instance()) {
            player->Properties().ModifyProperty(Strings::Replace(score.Name, "player:", ""), score.Value);
        }
        return;
    }
    EventLocation location = BeforeThePlayersHead().value_or(EventLocation::ScreenClick());
    // The NPC's head takes precedence here whoever speaks the line, unlike in PublishScoresFor.
    // The player's head serves only when there is no NPC with a head.
    if (CurrentNpc && CurrentNpc->Head()) location = EventLocation::World(CurrentNpc->Head()->Position());
    std::optional<ScoringDefinition> definition = ScoringDefinition::TryGet(score.Name);
    if (!definition) {
        // Must directly precede the construction, because it silences the warning for the next
        // definition created. The score's value is used only for a definition made here; one that
        // was found creates its event without it.
        ScoringDefinition::SuppressNextDefinitionCreationWarning();
        definition = ScoringDefinition(score.Name, score.Name, score.Value);
        Logger::Warning(fmt::format("ScoringDefinition created by DialogParser :: {}", definition->Id()));
    }
    Logger::Info("Dialog Parser Publishing: " + definition->Id());
    EventBus::Publish(definition->CreateEvent(location));
}

bool DialogParser::ProcessTagsFor(const std::shared_ptr<DialogNode>& node) {
    // A tag that clears this does not end the loop, so the tags after it still take effect. For
    // "reflection_node" followed by "addtag:Angry", the NPC gets "Angry" and the result is false.
    bool goesOn = true;
    for (const DialogTag& each : node->Tags) {
        const std::string& tag = each.Name;
        Logger::Info("Process Tag: " + tag);
        if (tag == "reflection_node") {
            goesOn = false;
        } else if (tag == "tracked_node") {
            EventBus::Publish<DialogEvent::NodeTracked>(node);
        } else if (tag == "pause") {
            if (HandlePause) doPauseOnNext = true;
        } else if (Contains(tag, "addplayertag")) {
            const std::string subTag = GetSubTag(tag);
            if (const Ref<Player> player = Player::Instance()) player->AddTag(subTag);
            EventBus::Publish<DialogTagEvent::TagAddedToPlayer>(node, subTag);
        } else if (Contains(tag, "removeplayertag")) {
            const std::string subTag = GetSubTag(tag);
            if (const Ref<Player> player = Player::Instance()) player->RemoveTag(subTag);
            EventBus::Publish<DialogTagEvent::TagRemovedFromPlayer>(node, subTag);
        } else if (Contains(tag, "addtag") && CurrentNpc) {
            CurrentNpc->AddTag(GetSubTag(tag));
            EventBus::Publish<DialogTagEvent::TagAddedToNpc>(node, GetSubTag(tag));
        } else if (Contains(tag, "removetag") && CurrentNpc) {
            CurrentNpc->RemoveTag(GetSubTag(tag));
            EventBus::Publish<DialogTagEvent::TagRemovedFromNpc>(node, GetSubTag(tag));
        } else if (Contains(tag, "interaction_node")) {
            EventBus::Publish<DialogTagEvent::Interaction>(node, tag);
            goesOn = false;
        } else if (!tag.empty()) {
            EventBus::Publish<DialogTagEvent::CustomTag>(node, tag);
            // The NPC gets the whole tag, not the part after the colon, and interprets it in its
            // own ProcessTag.
            ForceTagForNPC(tag);
        }
    }
    return goesOn;
}

void DialogParser::HandleFeedbackFor(const DialogNode& node) {
    const LanguageSpecification* entry = node.GetLanguageSpecification();
    // A node without a text entry, or with feedback of nothing but whitespace, sends no message.
    // The trimming serves this test only; the body keeps its spaces.
    if (!entry || Strings::Trim(entry->Feedback).empty()) return;
    auto message = std::make_shared<FeedbackEventMessage>();
    message->Body = entry->Feedback;
    message->DisplaySeconds = 0;
    EventBus::Publish(std::move(message));
}

std::string DialogParser::GetSubTag(std::string_view tagName) {
    // The last colon counts: "addtag:mood:happy" gives "happy". A tag that ends in a colon gives
    // an empty string.
    const size_t colon = tagName.rfind(':');
    return std::string(colon == std::string_view::npos ? tagName : tagName.substr(colon + 1));
}

}  // namespace Praxim
