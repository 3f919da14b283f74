/*
 * Runs a question in which areas of a picture are found by tapping. Setup stores the element and
 * asks for the picture, whose arrival lays one invisible button over it per answer with a shape. A
 * tap on an area or on the background spends one attempt, and both paths meet in a shared end
 * check. When the attempts run out, the result is published and the derived panel decides how to
 * finish. The list of areas shrinks with each find, so what is left at the end is what was missed.
 */
#include "app/questions/hotspot/HotspotMinigameElementControl.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/questions/hotspot/HotspotAnswerFeedback.h"
#include "app/shell/assets/QuizAssetPool.h"
#include "app/shell/game/PraximScoreHandler.h"
#include "engine/platform/Input.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/foundation/log/Log.h"
#include "framework/foundation/rectangles/RectTransformExtensions.h"
#include "framework/minigames/model/MinigameElements.h"
#include "framework/scene/audio/AudioManager.h"
#include "framework/styling/graphics/CircleGraphic.h"
#include "framework/ui/effects/UIParticleEffectController.h"

namespace Praxim {

namespace {

/// Invisible, but it still takes taps.
constexpr Color AreaColor(1, 1, 1, 0.003f);

/// The box of the picture, in fractions from its bottom left, that an answer's area covers; none without a shape.
std::optional<std::pair<Vector2, Vector2>> AnchorsOf(const HotspotShape* shape) {
    // A circle centred at 0.5, 0.25 with radius 0.1 covers the box from 0.4, 0.65 to 0.6, 0.85.
    if (const auto* circle = dynamic_cast<const HotspotCircle*>(shape)) {
        // The centre is measured from the top edge.
        return std::pair{Vector2(circle->CenterX - circle->Radius, 1 - (circle->CenterY + circle->Radius)),
                         Vector2(circle->CenterX + circle->Radius, 1 - (circle->CenterY - circle->Radius))};
    }
    // The four values are insets from their own edges, so right and top are subtracted from 1.
    // Left 0.1, right 0.6, top 0.2 and bottom 0.5 give the box from 0.1, 0.5 to 0.4, 0.8.
    if (const auto* rectangle = dynamic_cast<const HotspotRectangle*>(shape)) {
        return std::pair{Vector2(rectangle->Left, rectangle->Bottom),
                         Vector2(1 - rectangle->Right, 1 - rectangle->Top)};
    }
    return std::nullopt;
}

}  // namespace

void HotspotPanel::Describe(TypeBuilder<HotspotPanel>& type) {
    type.Base<QuestionPanel>()
        .Field("image", &HotspotPanel::image)
        .Field("correctFeedbackTemplate", &HotspotPanel::correctFeedbackTemplate)
        .Field("incorrectFeedbackTemplate", &HotspotPanel::incorrectFeedbackTemplate)
        .Property("ImageAspectRatio", &HotspotPanel::ImageAspectRatio)
        .Property("QuestionText", &HotspotPanel::QuestionText)
        .Method("OnClickBackground", &HotspotPanel::OnClickBackground);
}

void HotspotPanel::OnMinigameSet() {
    hotspot = std::dynamic_pointer_cast<const HotspotMinigameElement>(Minigame());
    if (!hotspot) {
        Log::Write(this, "HotspotMinigameElement created without the correct data", LogKind::Error);
        return;
    }
    ShowQuestionText(questionText, hotspot->Question.Text);
    // Without a positive count in the content, the number of answers is required: three answers
    // and a count of 0 make 3.
    numRequired =
        hotspot->NumCorrectRequired > 0 ? hotspot->NumCorrectRequired : static_cast<int>(hotspot->Answers.size());
    // There is no spare tap, so a single miss already rules out a correct result.
    attempts = numRequired;
    QuizAssetPool::Instance().GetSprite(hotspot->Question.Image, {this, &HotspotPanel::SetImageCallback});
}

void HotspotPanel::SetImageCallback(const std::shared_ptr<Sprite>& sprite) {
    if (!image || !hotspot) return;
    picture = sprite;
    image->SetSprite(sprite);
    // The height check keeps the division from running on zero; the ratio then stays as it was. A
    // picture of 800 by 400 gives 2.
    if (sprite && sprite->GetTexture() && sprite->GetTexture()->Height() > 0) {
        const Vector2 size = sprite->GetTexture()->Size();
        imageAspectRatio.Set(size.x / size.y);
    }

    for (const std::shared_ptr<HotspotAnswer>& answer : hotspot->Answers) {
        const auto anchors = answer ? AnchorsOf(answer->Hotspot.get()) : std::nullopt;
        if (!anchors) continue;
        const Ref<SceneObject> area = SceneObject::Create("Correct", image->Object());
        RectTransform& rect = area->GetRectTransform();
        rect.SetLocalScale(Vector3(1));
        // Fractional anchors with zero offsets tie the area to the picture's box, so it keeps
        // covering the same part at any size.
        rect.SetAnchorMin(anchors->first);
        rect.SetAnchorMax(anchors->second);
        rect.SetOffsets({}, {});
        Ref<Praxim::Graphic> graphic;
        if (dynamic_cast<const HotspotCircle*>(answer->Hotspot.get())) {
            graphic = area->AddComponent<CircleGraphic>();
        } else {
            graphic = area->AddComponent<Image>();
        }
        graphic->SetColor(AreaColor);
        // The captured graphic is the key by which the click handler finds this area in the list
        // again.
        area->AddComponent<Button>()->OnClick().AddListener({this, [this, graphic] { OnClickCorrect(graphic); }});
        correctHotspots.push_back({graphic, answer});
    }
    // Set only after the loop, so that an empty list means there is nothing to find and not that
    // the picture is still to come.
    hasPicture = true;
    PassOverWithoutAreas();
}

void HotspotPanel::BeginShowMinigame() {
    QuestionPanel::BeginShowMinigame();
    if (!hotspot) {
        CompleteUnplayable("A hotspot question without its element is passed over");
        return;
    }
    if (numRequired > 0) ShowPrompt();
    PassOverWithoutAreas();
}

void HotspotPanel::PassOverWithoutAreas() {
    // The picture may arrive before or after the panel is shown.
    if (!HasStarted() || !hasPicture || !correctHotspots.empty() || isDone) return;
    // Both the picture's arrival and the start of the panel lead here, and the flag lets the
    // question be passed over only once.
    isDone = true;
    CompleteUnplayable("A hotspot question without areas to find is passed over");
}

void HotspotPanel::OnClickCorrect(const Ref<Praxim::Graphic>& graphic) {
    if (isDone) return;
    // A found area leaves the list, so a second tap on it ends here and costs no attempt.
    const auto found = std::ranges::find(correctHotspots, graphic, &CorrectHotspot::Graphic);
    if (found == correctHotspots.end()) return;

    if (correctFeedbackTemplate) {
        const Ref<SceneObject> feedback = Instantiate(correctFeedbackTemplate, graphic->Object());
        RectTransformExtensions::FillParent(feedback->GetRectTransform());
        if (const auto show = feedback->GetComponent<HotspotCorrectAnswerFeedback>()) show->Show();
    }
    // Copied before the erase, which invalidates the iterator; the scoring below still needs the
    // answer.
    const std::shared_ptr<const HotspotAnswer> answer = found->Answer;
    answeredAnswers.push_back(answer);
    correctHotspots.erase(found);
    ++correctFound;
    --attempts;

    const Rect rect = RectTransformExtensions::GetScreenRect(graphic->GetRectTransform());
    if (UIParticleEffectController::Exists()) {
        UIParticleEffectController::Instance().SpawnPredefinedAt("StarBurst", Input::Current().PointerPosition());
    }
    AudioManager::Instance().PlayClipByName("Correct");
    PublishPick(PraximScoreHandler::Instance().GetScoringDefinition(true, answer.get()),
                EventLocation::Screen(rect.Center().x, rect.Max().y + 20), true, false, std::nullopt);
    CheckForEnd();
}

void HotspotPanel::OnClickBackground() {
    if (isDone || !hotspot) return;
    // A miss spends an attempt without raising the number found, which is what makes the final
    // comparison fail.
    --attempts;
    AudioManager::Instance().PlayClipByName("Incorrect");
    PublishPick(PraximScoreHandler::Instance().GetScoringDefinition(false), EventLocation::ScreenClick(), false, false,
                std::nullopt);
    CheckForEnd();
}

void HotspotPanel::CheckForEnd() {
    // The prompt is refreshed before the end is checked, so the last tap is counted in it too.
    ShowPrompt();
    // With 3 required, two finds and one miss use up the attempts with 2 found, and the result is
    // wrong.
    if (attempts <= 0) EndGame(correctFound == numRequired);
}

void HotspotPanel::EndGame(bool correct) {
    // Set first, so that taps on the picture are ignored while the panel finishes.
    isDone = true;
    std::vector<std::string> ids;
    for (const auto& answer : answeredAnswers) ids.push_back(answer->ResourceId);
    // This closing pick carries no score or place of its own, as each tap has already published
    // those; it adds the overall result and the ids of the found answers.
    PublishPick(std::nullopt, std::nullopt, correct, true, std::move(ids));
    Finish(correct);
}

void HotspotPanel::ShowMissedAreas() {
    if (!incorrectFeedbackTemplate) return;
    // Finds were erased from the list as they happened, so only areas not found are marked.
    for (const CorrectHotspot& area : correctHotspots) {
        if (!area.Graphic) continue;
        const Ref<SceneObject> feedback = Instantiate(incorrectFeedbackTemplate, area.Graphic->Object());
        RectTransform& rect = feedback->GetRectTransform();
        RectTransformExtensions::FillParent(rect);
        rect.SetLocalScale(Vector3(5));
        Tweens::Scale(rect, 1.0f, 0.8f).SetEase(Ease::OutBounce);
    }
}

void HotspotPanel::OnUnload() {
    // The pool's pictures are shared with the content cache and the placeholder; letting go is all it takes.
    if (image) image->SetSprite(nullptr);
    picture.reset();
}

void HotspotMinigameElementControl::Describe(TypeBuilder<HotspotMinigameElementControl>& type) {
    type.Base<HotspotPanel>().Field("footerText", &HotspotMinigameElementControl::footerText);
}

void HotspotMinigameElementControl::ShowPrompt() {
    // Required minus remaining attempts is the number of taps used, misses included: one find and
    // one miss out of 4 give 2.
    const LabelWording text = RemainingAnswersWording(NumRequired() - Attempts(), NumRequired(), false);
    ShowFooter(footerText, text);
    UpdateContinueButton(false, text);
}

void HotspotMinigameElementControl::Finish(bool correct) {
    // Completion is announced at once, and the missed areas are marked only after a wrong result.
    QuestionComplete.Invoke();
    if (!correct) ShowMissedAreas();
}

void ProcessStepMinigameElementControl::Describe(TypeBuilder<ProcessStepMinigameElementControl>& type) {
    type.Base<HotspotPanel>();
}

void ProcessStepMinigameElementControl::OnMinigameSet() {
    SetShouldAutoContinue(true);
    HotspotPanel::OnMinigameSet();
}

void ProcessStepMinigameElementControl::ShowPrompt() {
    UpdateContinueButton(false, Unworded(fmt::format("{}/{}", NumRequired() - Attempts(), NumRequired())));
}

void ProcessStepMinigameElementControl::Finish(bool correct) {
    // Marked after a right result too: if 2 of 5 areas were required, the other three are still
    // shown.
    ShowMissedAreas();
    // The handle is kept so that unloading can call off the pending completion.
    completing = Execute::Delayed(correct ? SecondsAfterRightStep : SecondsAfterWrongStep,
                                  {this, &ProcessStepMinigameElementControl::Complete});
}

void ProcessStepMinigameElementControl::OnUnload() {
    // Without this, the delayed call could still announce completion after the panel was unloaded.
    // The handle is empty if the last tap never came.
    if (completing) completing->Cancel();
    HotspotPanel::OnUnload();
}

}  // namespace Praxim
