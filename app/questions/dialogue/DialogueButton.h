#pragma once

#include <memory>
#include <string_view>

#include "app/questions/panels/PraximScoreEventMessage.h"
#include "app/questions/panels/QuizButton.h"

namespace Praxim {

struct DialogNode;

/// A reply of the learner in a conversation with the characters: its colours follow the reply's polarity, as the
/// author coloured it, or else its verdict.
class DialogueButton final : public QuizButton {
public:
    static void Describe(TypeBuilder<DialogueButton>& type);

    void UpdateInteraction() override;
    void ShowFeedback() override;
    void ShowCorrectHint() override;
    void OnSelect() override;
    void SetFontSize(int size) override { fontSize.Set(size); }

    void SetDialogueNode(std::shared_ptr<Praxim::DialogNode> node) { DialogueNode = std::move(node); }
    /// The reply's colour polarity when it has one; else positive for a right answer, negative for a wrong one.
    ScorePolarity Polarity() const;
    /// The icon that says what a reply of that polarity was, beside its colour.
    static std::string_view VerdictMark(ScorePolarity polarity);
    /// The name of the icon the reply shows now.
    std::string_view Mark() const;

    Color FrameColor() const { return frameColor; }
    Color BackgroundColor() const { return backgroundColor; }
    Color FontColor() const { return fontColor; }
    int FontSize() const { return fontSize; }

    std::shared_ptr<Praxim::DialogNode> DialogueNode;

private:
    void ShowVerdict(ScorePolarity polarity);

    ColorObservable frameColor{this, "FrameColor", Color(0, 0, 0, 0)};
    ColorObservable backgroundColor{this, "BackgroundColor", Color(0, 0, 0, 0)};
    ColorObservable fontColor{this, "FontColor", Color(0.09f, 0.11f, 0.17f)};
    IntObservable fontSize{this, "FontSize", 45};
};

}  // namespace Praxim
