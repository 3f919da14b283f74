#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/dialog/events/DialogEvents.h"
#include "framework/scene/audio/AudioManager.h"

/// A running dialog and its steps. A step is a node frame: a line shown (a text frame) or the player's alternatives
/// (a select frame). Each frame decides when the dialog may go on: after its wait, once its voice has stopped, and
/// once the player has read a reflection or chosen an alternative.
namespace Praxim {

class DialogParser;
class NodeFrame;
class TextNodeFrame;
class SelectNodeFrame;

enum class BracketType { Parentheses = 0, SquareBrackets = 1, CurlyBraces = 2, Chevrons = 3 };

class DialogFrame {
public:
    DialogFrame(DialogParser* parser, std::shared_ptr<Dialog> dialog);

    static std::shared_ptr<DialogFrame> CreateFrameForDialogBranch(DialogParser* parser, std::shared_ptr<Dialog> dialog,
                                                                   AudioManager::FilterSet filterSet);

    /// Advances the dialog when its current frame allows; once a frame, late.
    void Update();
    /// True for no next frame, after ending the dialog.
    bool IsEndOfDialog(const std::shared_ptr<NodeFrame>& next);
    void NewNodeFrameFromText(const std::shared_ptr<NodeFrame>& next);
    void NewNodeFrameFromSelect(const std::shared_ptr<NodeFrame>& next);
    void Pause() { IsPaused = true; }
    /// Unpaused, and the current frames' waits start again now.
    void DoResume();
    void ShowFrame();
    void SetSelectedAlternative(int index);
    void Close();

    const std::shared_ptr<TextNodeFrame>& CurrentTextFrame() const { return textNodeFrame; }
    const std::shared_ptr<SelectNodeFrame>& CurrentSelectFrame() const { return selectNodeFrame; }

    std::shared_ptr<Dialog> Branch;
    bool DoPauseAfterEnd = false;
    bool IsPaused = false;
    std::string ErrorMessage;
    Ref<DialogParser> Parser;
    AudioManager::FilterSet FilterSet = AudioManager::FilterSet::None;

private:
    void MakeCurrent(const std::shared_ptr<NodeFrame>& frame);
    /// Pauses the dialog where it would have gone on, once, when a line asked for it.
    bool PausesInstead();

    std::shared_ptr<TextNodeFrame> textNodeFrame;
    std::shared_ptr<SelectNodeFrame> selectNodeFrame;
};

class NodeFrame : public std::enable_shared_from_this<NodeFrame> {
public:
    virtual ~NodeFrame() = default;

    /// Whether the dialog may go on from it now.
    virtual bool IsNextNodeAvailable() const;
    virtual void ShowFrame() = 0;
    virtual void Close() = 0;
    /// Makes it inactive and builds the frame of the node's children.
    virtual std::shared_ptr<NodeFrame> GetNextNodeFrameOrNull();

    bool IsLastNode() const;
    /// Seconds since it was made, chosen or resumed, while it is active; else 0.
    float GetTime() const;
    void DoResume();
    /// A voice is being fetched or sounds, and fast dialogs are off.
    bool IsDialogAudioPlaying() const;

    /// The frame that comes next for these candidates, or null when none may follow.
    static std::shared_ptr<NodeFrame> Factory(DialogParser* parser,
                                              const std::vector<std::shared_ptr<DialogNode>>& candidates);
    /// The candidates whose requirements hold; an exclusive one that holds stands alone.
    static std::vector<std::shared_ptr<DialogNode>> ConsiderRequirements(
        const std::vector<std::shared_ptr<DialogNode>>& candidates, DialogParser* parser);
    static std::shared_ptr<DialogNode> GetNpcNodeFromCollection(const std::vector<std::shared_ptr<DialogNode>>& nodes);
    /// Takes out each bracketed part (with its brackets), or only the brackets, and trims the result.
    static std::string RemoveBrackets(std::string_view text, BracketType bracketType, bool removeContents);

    const std::shared_ptr<DialogNode>& DialogNode() const { return dialogNode; }

    bool OverrideActive = false;
    float TTL = 0;
    bool TTLOverride = false;
    Ref<DialogParser> Parser;
    bool Show = true;
    bool Active = false;

    static const std::map<BracketType, std::pair<char, char>> s_bracketDictionary;

protected:
    NodeFrame(DialogParser* parser, std::shared_ptr<Praxim::DialogNode> node);

    /// The parser's setting, read from the frame.
    bool FastDialogs() const;

    std::shared_ptr<Praxim::DialogNode> dialogNode;
    double createdAt = 0;
};

/// One line: an NPC's, a player's spoken without a choice, or a reflection for the player to read.
class TextNodeFrame final : public NodeFrame {
public:
    /// What a shown line tells the bus; `NodeFrame` is the frame.
    class NodeFrameEvent : public DialogEvent {
    public:
        explicit NodeFrameEvent(std::shared_ptr<TextNodeFrame> frame);

        TextNodeFrame& NodeFrame() const { return *textNodeFrame; }
        const std::shared_ptr<Praxim::DialogNode>& DialogNode() const { return textNodeFrame->DialogNode(); }
        /// The message's name, ": ", and the dialog and node ids: "DialogTextEvent: 3F7".
        std::string ToString() const override;

    protected:
        std::shared_ptr<TextNodeFrame> textNodeFrame;
    };

    /// Makes the node's role current, processes the node and starts its timeline.
    TextNodeFrame(DialogParser* parser, std::shared_ptr<Praxim::DialogNode> node);

    bool IsNextNodeAvailable() const override;
    void ShowFrame() override;
    void Close() override {}

    bool IsReflection = false;
    bool IsReflectionRead = false;
    /// The line may go on at once, whatever holds it.
    bool ForceContinue = false;
};

/// The player's alternatives, until one is chosen and its line is over.
class SelectNodeFrame final : public NodeFrame {
public:
    SelectNodeFrame(DialogParser* parser, const std::vector<std::shared_ptr<Praxim::DialogNode>>& alternatives);

    bool IsNextNodeAvailable() const override;
    void ShowFrame() override;
    void Close() override {}
    std::shared_ptr<NodeFrame> GetNextNodeFrameOrNull() override;

    /// In the order shown.
    const std::vector<std::shared_ptr<Praxim::DialogNode>>& Selection() const { return selection; }
    /// The index counts in the alternatives of the selection message, which leaves out those without a text.
    void SetSelectedAlternative(int index);
    const std::shared_ptr<Praxim::DialogNode>& SelectedNode() const { return selectedNode; }

private:
    void SetSelection(const std::vector<std::shared_ptr<Praxim::DialogNode>>& alternatives);

    std::shared_ptr<Praxim::DialogNode> selectedNode;
    std::vector<std::shared_ptr<Praxim::DialogNode>> selection;
    /// What the selection message offered, which a choice's index counts in.
    std::vector<std::shared_ptr<Praxim::DialogNode>> offered;
    /// A lone alternative's children in random order; the loaded dialog, whose nodes others share, keeps its own.
    std::vector<std::shared_ptr<Praxim::DialogNode>> shuffledChildren;
};

/// A line shown; `Text` is its phrase without the stage directions in square brackets.
class DialogTextEvent final : public TextNodeFrame::NodeFrameEvent {
public:
    using NodeFrameEvent::NodeFrameEvent;
    std::string Text() const;
};

}  // namespace Praxim
