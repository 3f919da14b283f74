#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/scene/EngineEvent.h"
#include "framework/dialog/model/Dialog.h"
#include "framework/dialog/runtime/DialogCharacter.h"
#include "framework/dialog/runtime/NodeFrames.h"
#include "framework/scene/audio/AudioManager.h"

namespace Praxim {

class DialogTimelineDriver;
struct DialogScore;

/// What a handler of a new node frame did with it: a select frame answered `HANDLED_STOP` is not shown.
enum class NODE_HANDLE { NO_OPERATION = 0, HANDLED_PROCEED = 1, HANDLED_STOP = 2 };

/// Runs one dialog at a time: keeps its frame, its participants and the NPC of the current line, processes every
/// line that becomes current (its voice, scores, tags and feedback), and tells the bus what happens. Main thread only.
class DialogParser : public Trackable {
public:
    using NodeFrameCreated = Delegate<NODE_HANDLE(const std::shared_ptr<NodeFrame>&)>;

    DialogParser() = default;
    DialogParser(const DialogParser&) = delete;
    DialogParser& operator=(const DialogParser&) = delete;
    virtual ~DialogParser() = default;

    /// Resumes the frame that the first participant holds, whatever dialog is asked for; else starts the dialog with
    /// the participants, or with the registered characters of its roles.
    bool Start(std::shared_ptr<Dialog> dialog, const std::vector<Ref<DialogCharacter>>* participants,
               AudioManager::FilterSet filter);
    /// Leaves the running dialog, with an end message for it, and starts this one.
    bool JumpTo(std::shared_ptr<Dialog> dialog, const std::vector<Ref<DialogCharacter>>* participants,
                AudioManager::FilterSet filter);
    void EndDialog();
    void PauseDialog();
    /// Once a frame, late.
    void Update();

    /// Makes the participant of that archetype the current NPC; with one participant, that one.
    void SetCurrentNpcTo(std::string_view archetypeName);
    void SetCharacter(Ref<DialogCharacter> character) { CurrentNpc = std::move(character); }
    void ForceTagForNPC(std::string_view tagName);

    const std::shared_ptr<DialogNode>& GetCurrentDialogNode() const { return currentDialogNode; }
    const std::shared_ptr<Dialog>& GetCurrentDialog() const { return currentDialog; }

    /// The answer of the last handler, `NO_OPERATION` when there is none.
    NODE_HANDLE FireNodeFrameCreated(const std::shared_ptr<NodeFrame>& frame);
    void AddNodeFrameCreated(NodeFrameCreated handler) { nodeFrameCreated.push_back(std::move(handler)); }
    void RemoveNodeFrameCreated(const NodeFrameCreated& handler) { std::erase(nodeFrameCreated, handler); }
    void FireSelectNodeFrameSelection(const std::shared_ptr<DialogNode>& node);
    EngineEvent<const std::shared_ptr<DialogNode>&>& SelectNodeFrameSelection() { return selectNodeFrameSelection; }

    /// The registered character of each role of the dialog; a role without one is left out, with an error.
    /// Instantiating a missing character waits for the scenes that stage characters.
    static std::vector<Ref<DialogCharacter>> FindCharactersForDialog(const Dialog& dialog, bool instantiateIfNotFound);
    /// Whether the characters play the dialog's roles, one each.
    static bool ValidateParticipantArchetypes(const Dialog& dialog,
                                              const std::vector<Ref<DialogCharacter>>& characters);

    bool IsInDialog() const { return static_cast<bool>(DialogFrame); }

    /// Announces the node, plays its voice, publishes its scores, follows its tags and sends its feedback. False
    /// for a reflection or interaction node.
    virtual bool ProcessFor(const std::shared_ptr<DialogNode>& node);
    void PlayDialogPhrase(float startTime);
    void PublishScoresFor(const DialogNode& node);
    void PublishLegacyScore(const DialogScore& score);
    bool ProcessTagsFor(const std::shared_ptr<DialogNode>& node);
    void HandleFeedbackFor(const DialogNode& node);
    /// The text after a tag's last ":", or the whole tag.
    static std::string GetSubTag(std::string_view tagName);

    Ref<DialogCharacter> CurrentNpc;
    bool IsFastDialogsEnabled = false;
    bool HandlePause = true;
    std::shared_ptr<Praxim::DialogFrame> DialogFrame;
    bool HoldDialog = false;
    Ref<DialogTimelineDriver> TimelineDriver;
    /// The participants, the main NPC first. Messages carry this list itself.
    DialogParticipants Npcs = std::make_shared<std::vector<Ref<DialogCharacter>>>();

private:
    /// Lets go of every participant's frame and wakes its agent.
    void ReleaseParticipants(bool tagAsTalkedTo);

    AudioManager::FilterSet currentFilterSet = AudioManager::FilterSet::None;
    std::shared_ptr<Dialog> currentDialog;
    bool doPauseOnNext = false;
    std::shared_ptr<DialogNode> currentDialogNode;
    std::vector<NodeFrameCreated> nodeFrameCreated;
    EngineEvent<const std::shared_ptr<DialogNode>&> selectNodeFrameSelection;
    bool everStarted = false;
};

}  // namespace Praxim
