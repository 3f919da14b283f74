/*
 * Steps a running dialog from node to node. DialogFrame::Update polls the current text or select
 * frame; once that frame may go on, it is asked for its successor, which NodeFrame::Factory builds
 * from the child nodes whose requirements hold. Building a text frame already sets the NPC,
 * processes the node and starts its timeline; ShowFrame comes afterwards and publishes the event.
 * A select frame does its processing only when an alternative is chosen. A null successor ends the
 * dialog.
 */
#include "framework/dialog/runtime/NodeFrames.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Exceptions.h"
#include "engine/core/Logger.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "framework/dialog/DialogReflectionEvent.h"
#include "framework/dialog/model/Dialog.h"
#include "framework/dialog/requirements/Requirement.h"
#include "framework/dialog/runtime/DialogParser.h"
#include "framework/dialog/runtime/DialogTimelineDriver.h"
#include "framework/events/bus/EventBus.h"
#include "framework/foundation/log/StringFormattingExtensions.h"
#include "framework/services/config/Settings.h"

namespace Praxim {
namespace {

/// Who speaks a line, in the log.
constexpr Color SpeakerColor(1, 0.85f, 0.35f);

// Takes its list by value, so the caller's nodes keep their order.
std::vector<std::shared_ptr<DialogNode>> Shuffled(std::vector<std::shared_ptr<DialogNode>> nodes) {
    std::ranges::shuffle(nodes, Engine::Current().State<Random>());
    return nodes;
}

void StartTimeline(DialogParser* parser, const std::shared_ptr<DialogNode>& node) {
    // The timeline lives in the node, which the driver keeps while it runs.
    if (parser && parser->TimelineDriver) {
        // This shared pointer owns the node but points at its timeline, so nothing is copied and
        // the timeline cannot outlive its node.
        parser->TimelineDriver->StartTimeline(std::shared_ptr<DialogTimeline>(node, &node->Meta.Timeline), parser);
    }
}

}  // namespace

DialogFrame::DialogFrame(DialogParser* parser, std::shared_ptr<Dialog> dialog)
    : Branch(std::move(dialog)), Parser(parser) {
    // Without roots the frame stays empty and Update does nothing. ErrorMessage is set only in
    // this case, not when the roots exist but none of them passes its requirement.
    if (!Branch || Branch->Roots.empty()) {
        ErrorMessage = "DialogFrame cannot be constructed with 0 dialog nodes";
        return;
    }
    const std::shared_ptr<NodeFrame> first = NodeFrame::Factory(parser, Branch->Roots);
    if (!first) return;
    first->ShowFrame();
    MakeCurrent(first);
}

std::shared_ptr<DialogFrame> DialogFrame::CreateFrameForDialogBranch(DialogParser* parser,
                                                                     std::shared_ptr<Dialog> dialog,
                                                                     AudioManager::FilterSet filterSet) {
    auto frame = std::make_shared<DialogFrame>(parser, std::move(dialog));
    frame->FilterSet = filterSet;
    return frame;
}

void DialogFrame::MakeCurrent(const std::shared_ptr<NodeFrame>& frame) {
    if (auto text = std::dynamic_pointer_cast<TextNodeFrame>(frame)) {
        textNodeFrame = std::move(text);
        selectNodeFrame = nullptr;
    } else {
        // The text frame is left alone here, so callers that advance the dialog clear it
        // beforehand.
        selectNodeFrame = std::dynamic_pointer_cast<SelectNodeFrame>(frame);
    }
}

void DialogFrame::Update() {
    if (IsPaused) return;
    const bool fast = Parser && Parser->IsFastDialogsEnabled;
    // Fast dialogs skip the line's own wait, except on a node without children: the last line must
    // still pass IsNextNodeAvailable before the dialog ends.
    if (textNodeFrame &&
        (textNodeFrame->IsNextNodeAvailable() || (fast && !textNodeFrame->IsLastNode() && !selectNodeFrame))) {
        // Asked before the next frame is built, because building it deactivates this one and
        // processes the next node. After a pause the same frame is still current and goes on once
        // its wait has run again.
        if (PausesInstead()) return;
        const std::shared_ptr<NodeFrame> next = textNodeFrame->GetNextNodeFrameOrNull();
        if (IsEndOfDialog(next)) return;
        NewNodeFrameFromText(next);
    }
    if (selectNodeFrame && selectNodeFrame->IsNextNodeAvailable()) {
        if (PausesInstead()) return;
        const std::shared_ptr<NodeFrame> next = selectNodeFrame->GetNextNodeFrameOrNull();
        if (IsEndOfDialog(next)) return;
        NewNodeFrameFromSelect(next);
    }
}

bool DialogFrame::PausesInstead() {
    if (!DoPauseAfterEnd) return false;
    // Cleared first so that the pause happens once; otherwise the dialog would pause again at this
    // point after each resume.
    DoPauseAfterEnd = false;
    if (Parser) Parser->PauseDialog();
    return true;
}

// Null stands both for a node without children and for children that all failed their
// requirements, so either one ends the dialog.
bool DialogFrame::IsEndOfDialog(const std::shared_ptr<NodeFrame>& next) {
    if (next) return false;
    if (Parser) Parser->EndDialog();
    return true;
}

void DialogFrame::NewNodeFrameFromText(const std::shared_ptr<NodeFrame>& next) {
    // Needed when the next frame is a select frame, since MakeCurrent would then keep the finished
    // line as the current text frame.
    textNodeFrame = nullptr;
    next->ShowFrame();
    MakeCurrent(next);
}

void DialogFrame::NewNodeFrameFromSelect(const std::shared_ptr<NodeFrame>& next) {
    textNodeFrame = nullptr;
    next->ShowFrame();
    // Cleared only after the next frame was shown, so code that runs during ShowFrame still finds
    // the old select frame.
    selectNodeFrame = nullptr;
    MakeCurrent(next);
}

void DialogFrame::DoResume() {
    IsPaused = false;
    if (textNodeFrame) textNodeFrame->DoResume();
    if (selectNodeFrame) selectNodeFrame->DoResume();
}

void DialogFrame::ShowFrame() {
    if (textNodeFrame) textNodeFrame->ShowFrame();
    if (selectNodeFrame) selectNodeFrame->ShowFrame();
}

void DialogFrame::SetSelectedAlternative(int index) {
    if (selectNodeFrame) selectNodeFrame->SetSelectedAlternative(index);
}

void DialogFrame::Close() {
    textNodeFrame = nullptr;
    selectNodeFrame = nullptr;
}

// RemoveBrackets looks its pair up with at(), which throws on a missing key, so a new BracketType
// needs an entry here.
const std::map<BracketType, std::pair<char, char>> NodeFrame::s_bracketDictionary{
    {BracketType::Parentheses, {'(', ')'}},
    {BracketType::SquareBrackets, {'[', ']'}},
    {BracketType::CurlyBraces, {'{', '}'}},
    {BracketType::Chevrons, {'<', '>'}},
};

NodeFrame::NodeFrame(DialogParser* parser, std::shared_ptr<Praxim::DialogNode> node)
    : Parser(parser), dialogNode(std::move(node)), createdAt(Time::Now()) {
    if (!parser) Logger::Warning("Null Parser");
}

bool NodeFrame::FastDialogs() const {
    return Parser && Parser->IsFastDialogsEnabled;
}

bool NodeFrame::IsNextNodeAvailable() const {
    // The comparison is strict, so even a TTL of 0 holds the frame until the clock has moved past
    // its start.
    return GetTime() > TTL && Active && !OverrideActive && !(Parser && Parser->HoldDialog);
}

std::shared_ptr<NodeFrame> NodeFrame::GetNextNodeFrameOrNull() {
    // An inactive frame reports a time of 0 and no longer passes the base check, so it does not
    // offer to go on a second time.
    Active = false;
    return Factory(Parser.Get(),
                   dialogNode ? dialogNode->Children : std::vector<std::shared_ptr<Praxim::DialogNode>>());
}

bool NodeFrame::IsLastNode() const {
    return !dialogNode || dialogNode->Children.empty();
}

float NodeFrame::GetTime() const {
    // Subtracted as doubles and narrowed afterwards, which keeps short waits exact even when the
    // clock value is large.
    return Active ? static_cast<float>(Time::Now() - createdAt) : 0;
}

void NodeFrame::DoResume() {
    // Time already waited is lost: a line with a TTL of 3 that is paused after 2 seconds waits the
    // full 3 again.
    createdAt = Time::Now();
}

bool NodeFrame::IsDialogAudioPlaying() const {
    return AudioManager::Exists() && AudioManager::Instance().IsPlayingDialogPhrase() && !FastDialogs();
}

std::shared_ptr<NodeFrame> NodeFrame::Factory(DialogParser* parser,
                                              const std::vector<std::shared_ptr<Praxim::DialogNode>>& candidates) {
    // Checked before the candidates, so a missing parser throws even where the dialog would simply
    // end.
    if (!parser) throw ArgumentNullException("parser");
    if (candidates.empty()) return nullptr;
    const std::vector<std::shared_ptr<Praxim::DialogNode>> passing = ConsiderRequirements(candidates, parser);
    if (passing.empty()) {
        const std::shared_ptr<Dialog>& dialog = parser->GetCurrentDialog();
        std::string error = "Found no suitable dialog-nodes. Dialog: " + (dialog ? dialog->Name : std::string()) +
                            "\nRequirements were:";
        for (const std::shared_ptr<Praxim::DialogNode>& candidate : candidates) {
            error += fmt::format("\nNode Id: {} Requirement: {}", candidate->Id, candidate->Requirement.Value);
        }
        Logger::Error(error);
        return nullptr;
    }
    // The first passing node decides the kind of frame. Player, NPC, player gives a choice of the
    // two player nodes; NPC, player gives a text frame. A lone player node becomes a plain line
    // only when AutoProgessPlayerDialog is set.
    if (passing.front()->IsPlayer && (passing.size() > 1 || !Settings::Get<DialogSettings>().AutoProgessPlayerDialog)) {
        std::vector<std::shared_ptr<Praxim::DialogNode>> players;
        std::ranges::copy_if(passing, std::back_inserter(players), [](const auto& node) { return node->IsPlayer; });
        auto frame = std::make_shared<SelectNodeFrame>(parser, players);
        if (parser->FireNodeFrameCreated(frame) == NODE_HANDLE::HANDLED_STOP) frame->Show = false;
        return frame;
    }
    // Never null: if the first node is not the player's, the list holds at least one NPC node to
    // find. TextNodeFrame relies on this, as it uses its node unchecked.
    const std::shared_ptr<Praxim::DialogNode> line =
        passing.front()->IsPlayer ? passing.front() : GetNpcNodeFromCollection(passing);
    auto frame = std::make_shared<TextNodeFrame>(parser, line);
    parser->FireNodeFrameCreated(frame);
    return frame;
}

std::vector<std::shared_ptr<DialogNode>> NodeFrame::ConsiderRequirements(
    const std::vector<std::shared_ptr<Praxim::DialogNode>>& candidates, DialogParser* parser) {
    std::vector<std::shared_ptr<Praxim::DialogNode>> passing;
    for (const std::shared_ptr<Praxim::DialogNode>& candidate : candidates) {
        // A node without requirement text passes as an ordinary one, even if it is marked
        // exclusive.
        if (candidate->Requirement.Value.empty()) {
            passing.push_back(candidate);
            continue;
        }
        // Set before evaluating, so that the requirement is tested with the candidate's own NPC as
        // the current one.
        if (parser) parser->SetCurrentNpcTo(candidate->NPC.Name);
        if (!Requirement::Compile(Requirement::Functions::Default(), candidate->Requirement.Value)->Evaluate()) {
            continue;
        }
        // Drops the nodes that passed earlier and leaves later ones untested, so of two exclusive
        // nodes that hold, the first in the list wins.
        if (candidate->Requirement.Exclusive) return {candidate};
        passing.push_back(candidate);
    }
    return passing;
}

std::shared_ptr<DialogNode> NodeFrame::GetNpcNodeFromCollection(
    const std::vector<std::shared_ptr<Praxim::DialogNode>>& nodes) {
    // Taking the first NPC node of a shuffled copy gives each NPC node the same chance.
    for (const std::shared_ptr<Praxim::DialogNode>& node : Shuffled(nodes)) {
        if (!node->IsPlayer) return node;
    }
    return nullptr;
}

std::string NodeFrame::RemoveBrackets(std::string_view text, BracketType bracketType, bool removeContents) {
    const auto [open, close] = s_bracketDictionary.at(bracketType);
    std::string result(text);
    if (!removeContents) {
        // Each bracket becomes a blank rather than vanishing, so words it separated stay apart;
        // inner double blanks remain.
        std::ranges::replace(result, open, ' ');
        std::ranges::replace(result, close, ' ');
        return std::string(Strings::Trim(result));
    }
    for (;;) {
        const size_t first = result.find(open);
        if (first == std::string::npos) break;
        // A closing bracket that comes before any opening one stays as written.
        const size_t last = result.find(close, first);
        // An opening bracket that is never closed ends the loop and stays in the text.
        if (last == std::string::npos) break;
        size_t end = last + 1;
        const bool betweenBlanks = first > 0 && result[first - 1] == ' ' && end < result.size() && result[end] == ' ';
        // Takes one of the two surrounding blanks along. In "Hi [waves] there" the characters 3 to
        // 10 go, which leaves "Hi there" with a single blank.
        if (betweenBlanks) ++end;
        result.erase(first, end - first);
    }
    return std::string(Strings::Trim(result));
}

TextNodeFrame::NodeFrameEvent::NodeFrameEvent(std::shared_ptr<TextNodeFrame> frame)
    : DialogEvent(frame && frame->DialogNode() ? frame->DialogNode()->GetDialog() : nullptr),
      textNodeFrame(std::move(frame)) {}

std::string TextNodeFrame::NodeFrameEvent::ToString() const {
    const std::shared_ptr<Praxim::DialogNode>& node = DialogNode();
    return fmt::format("{}: {}F{}", EventMessage::ToString(), node ? node->DialogId() : 0, node ? node->Id : 0);
}

TextNodeFrame::TextNodeFrame(DialogParser* parser, std::shared_ptr<Praxim::DialogNode> node)
    : NodeFrame(parser, std::move(node)) {
    // Testing requirements may have left another candidate's NPC current, so the chosen node's is
    // set again.
    if (parser) parser->SetCurrentNpcTo(dialogNode->NPC.Name);
    if (dialogNode->Meta.OverrideTime > 0) {
        TTL = dialogNode->Meta.OverrideTime;
        TTLOverride = true;
    } else {
        TTL = Settings::Get<DialogSettings>().MinimumNPCDialogBoxDisplayWaitTime;
    }
    Active = true;
    if (parser) parser->ProcessFor(dialogNode);
    if (dialogNode->HasTag("reflection_node", false)) {
        IsReflection = true;
        // A reflection waits for being read instead of for a time, so this also replaces an
        // OverrideTime set above.
        TTL = 0;
    }
    StartTimeline(parser, dialogNode);
}

bool TextNodeFrame::IsNextNodeAvailable() const {
    // Passes over the voice, the TTL, OverrideActive and the parser's HoldDialog alike.
    if (ForceContinue) return true;
    // A reflection waits until it is read and ignores the voice; other lines wait for the voice.
    // Both must then pass the base check as well.
    if (IsReflection ? !IsReflectionRead : IsDialogAudioPlaying()) return false;
    return NodeFrame::IsNextNodeAvailable();
}

void TextNodeFrame::ShowFrame() {
    // Works only once a shared pointer owns the frame, which is not yet so in the constructor;
    // showing is therefore a separate step after Factory.
    const auto self = std::static_pointer_cast<TextNodeFrame>(shared_from_this());
    if (IsReflection) {
        // Showing a reflection again makes it unread, so it has to be read anew before the dialog
        // goes on.
        IsReflectionRead = false;
        EventBus::Publish<DialogReflectionEvent>(self);
        return;
    }
    EventBus::Publish<DialogTextEvent>(self);
    std::string speaker = "PLAYER: ";
    if (!dialogNode->IsPlayer) {
        speaker = Parser && Parser->CurrentNpc ? "NPC (" + Parser->CurrentNpc->ArchetypeName() + "): " : std::string();
    }
    Logger::Info(StringFormattingExtensions::C(StringFormattingExtensions::B(speaker), SpeakerColor) +
                 fmt::format("{}F{}-{}", dialogNode->DialogId(), dialogNode->Id, dialogNode->GetPhrase()));
}

SelectNodeFrame::SelectNodeFrame(DialogParser* parser,
                                 const std::vector<std::shared_ptr<Praxim::DialogNode>>& alternatives)
    : NodeFrame(parser, nullptr) {
    if (parser && !alternatives.empty()) parser->SetCurrentNpcTo(alternatives.front()->NPC.Name);
    SetSelection(alternatives);
}

void SelectNodeFrame::SetSelection(const std::vector<std::shared_ptr<Praxim::DialogNode>>& alternatives) {
    if (alternatives.size() == 1 && !alternatives.front()->Children.empty()) {
        selection = alternatives;
        // The order affects more than chance: Factory lets the first passing child decide between
        // a line and a choice, and the first exclusive child that holds wins.
        shuffledChildren = Shuffled(alternatives.front()->Children);
        return;
    }
    selection = Shuffled(alternatives);
}

void SelectNodeFrame::ShowFrame() {
    if (Parser && !selection.empty()) Parser->SetCurrentNpcTo(selection.front()->NPC.Name);
    // Rebuilt on each showing. If B of A, B, C has no text, A and C are offered, and index 1 then
    // means C.
    offered.clear();
    for (const std::shared_ptr<Praxim::DialogNode>& alternative : selection) {
        if (alternative->GetLanguageSpecification()) {
            offered.push_back(alternative);
        } else {
            Logger::Error(fmt::format("Node without Phrase object: {}", alternative->Id));
        }
    }
    EventBus::Publish<DialogEvent::NodeSelectionRequired>(offered);
}

void SelectNodeFrame::SetSelectedAlternative(int index) {
    // The first choice is final; later calls and negative indexes are ignored.
    if (index < 0 || selectedNode) return;
    // The index is the one of the list that the player was shown.
    const std::vector<std::shared_ptr<Praxim::DialogNode>>& shown = offered.empty() ? selection : offered;
    if (shown.empty()) return;
    // An index past the end picks the first entry, so 3 with three alternatives shown becomes 0.
    if (index >= std::ssize(shown)) index = 0;
    selectedNode = shown[index];
    // The wait counts from the choice, not from when the alternatives appeared. Without an
    // OverrideTime the TTL is 0, so only the voice or a hold delays the next step.
    createdAt = Time::Now();
    Active = true;
    TTL = std::max(selectedNode->Meta.OverrideTime, 0.0f);
    dialogNode = selectedNode;
    StartTimeline(Parser.Get(), selectedNode);
    if (Parser) {
        Parser->ProcessFor(selectedNode);
        Parser->FireSelectNodeFrameSelection(selectedNode);
    }
}

bool SelectNodeFrame::IsNextNodeAvailable() const {
    return selectedNode && !IsDialogAudioPlaying() && NodeFrame::IsNextNodeAvailable();
}

std::shared_ptr<NodeFrame> SelectNodeFrame::GetNextNodeFrameOrNull() {
    Close();
    Active = false;
    // Without a choice there is no successor, which the dialog frame takes as the end.
    if (!selectedNode) return nullptr;
    // Only a lone alternative had its children shuffled beforehand; with several, the chosen
    // node's children follow in their own order.
    const bool lone = selection.size() == 1 && selection.front() == selectedNode && !shuffledChildren.empty();
    return Factory(Parser.Get(), lone ? shuffledChildren : selectedNode->Children);
}

std::string DialogTextEvent::Text() const {
    const std::shared_ptr<Praxim::DialogNode>& node = DialogNode();
    // "[sighs] Fine." becomes "Fine.", since the blank left at the front is trimmed.
    return node ? NodeFrame::RemoveBrackets(node->GetPhrase(), BracketType::SquareBrackets, true) : std::string();
}

}  // namespace Praxim
