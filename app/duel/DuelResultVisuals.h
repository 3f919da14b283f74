#pragma once

#include <memory>

#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "framework/foundation/components/Highlander.h"

namespace Praxim {

class Button;
class DualEmblem;
class DuelRecord;
class Image;
class QuizPlayer;
class RectTransform;
class TextGraphic;
class VerticalLayout;

/// What the result visualiser hands its caller once the bars have settled, for the outcome and the way on.
struct ResultVisualizerReturnComponents {
    std::shared_ptr<DuelRecord> duelRecord;
    Ref<TextGraphic> SubtitleText;
    Ref<SceneObject> continueLabel;
    Ref<Button> Btn;
};

/// Both players of a record with their scores as bars that fill, and the record's label below. In Page mode it is part
/// of the result page, which alone hides it; in Overlay mode it lies over other content, and a tap on its background
/// first settles the bars, then hides it.
class ResultVisualizer final : public Highlander<ResultVisualizer> {
public:
    static void Describe(TypeBuilder<ResultVisualizer>& type);

    enum class Modes { Page = 0, Overlay = 1 };

    using Completion = ActionOf<const ResultVisualizerReturnComponents&>;
    /// Starts again from the beginning whatever it was doing; the bars fill once its panel is shown.
    void Show(std::shared_ptr<QuizPlayer> player, std::shared_ptr<DuelRecord> record, Modes mode,
              Completion completion);
    void Hide();
    /// Bound to the background.
    void OnClick();
    /// The record held, again, over whatever is on the screen, with nothing to run when the bars have settled.
    void Reanimate();
    void UpdateAvtars();

    Modes Mode() const { return mode; }
    bool IsAnimating() const { return _isAnimating; }
    float PlayerTargetFill = 0, OpponentTargetFill = 0;

    Ref<TextGraphic> TitleText, SubtitleText, PlayerNameText, PlayerScoreText, OpponentNameText, OpponentScoreText;
    Ref<Image> TitleBannerImage;
    Ref<Button> RematchButton, BackgroundButton;
    Ref<SceneObject> continueLabel;
    /// Moved by the physics of the page while the bars fill.
    Ref<RectTransform> PlayerAvatar, OpponentAvatar;
    Ref<DualEmblem> PlayerDualEmblem, OpponentDualEmblem;
    /// The score bars: filled images, a bar's value over its maximum.
    Ref<Image> PlayerSlider, OpponentSlider;
    Ref<VerticalLayout> botVerticalLayoutGroup;
    float MinimumTargetValue = 0.25f;
    float SliderFillSpeed = 10;
    float Threshold = 0.01f;

private:
    void OnAwake() override;
    void OnUpdate() override;
    void SetUpMode();
    void StageAnimation();
    void StartAnimation();
    void Settle();
    int PlayerScore() const;
    int OpponentScore() const;
    float TargetFill(int score, int reference) const;
    void ShowFills();

    /// Where the avatars were anchored when the visualiser was made.
    Vector2 PlayerAvatarStartPos, OpponentAvatarStartPos;
    float playerFill = 1, opponentFill = 1;
    float playerMaximum = 100, opponentMaximum = 100;
    bool _isAnimating = false;
    Modes mode = Modes::Overlay;
    Completion onAnimationComplete;
    std::shared_ptr<DuelRecord> duelRecord;
    std::shared_ptr<QuizPlayer> player;
};

}  // namespace Praxim
