/*
 * Runs two looping tween animations. DotsWidget waits half a second after enabling, then builds
 * one endless sequence of relative hops for its dots, with an optional fade-in of their group;
 * Blinker builds an endless alpha fade on its own image. Both keep the handle of their sequence,
 * so that a rebuild can kill the old one before making a new one.
 */
#include "app/shell/widgets/Motion.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Transform.h"
#include "engine/tween/GraphicTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/graphics/Image.h"
#include "framework/foundation/execution/Execute.h"

namespace Praxim {

void DotsWidget::Describe(TypeBuilder<DotsWidget>& type) {
    type.Base<Component>()
        .Field("distance", &DotsWidget::distance)
        .Field("leftDot", &DotsWidget::leftDot)
        .Field("middleDot", &DotsWidget::middleDot)
        .Field("rightDot", &DotsWidget::rightDot)
        .Field("fadeIn", &DotsWidget::fadeIn)
        .Field("dotsCanvasGroup", &DotsWidget::dotsCanvasGroup)
        .Field("inEase", &DotsWidget::inEase)
        .Field("outEase", &DotsWidget::outEase)
        .Field("firstWaveStart", &DotsWidget::firstWaveStart)
        .Field("secondWaveStart", &DotsWidget::secondWaveStart)
        .Field("timeBetweenWaveSegments", &DotsWidget::timeBetweenWaveSegments)
        .Field("waveDuration", &DotsWidget::waveDuration)
        .Method("PlaySequence", &DotsWidget::PlaySequence)
        .Method("TestRebuildSequence", &DotsWidget::TestRebuildSequence);
}

void DotsWidget::OnEnabled() {
    // The left dot's height stands for all three, and it must be read before the first hop moves
    // the dot.
    if (!originalHeight && leftDot) originalHeight = leftDot->LocalPosition().y;
    if (dotsCanvasGroup) dotsCanvasGroup->SetAlpha(fadeIn ? 0.0f : 1.0f);
    starting = Execute::Delayed(0.5f, {this, &DotsWidget::PlaySequence});
    if (fadeIn && dotsCanvasGroup) {
        fading = Execute::Delayed(1, {this, [this] {
                                          if (Object().ActiveInHierarchy()) {
                                              fadeTween = Tweens::Fade(*dotsCanvasGroup, 1, 0.5f);
                                          }
                                      }});
    }
}

void DotsWidget::OnDisabled() {
    // Pending calls go first, as either could otherwise start a tween on a disabled widget.
    for (const ExecutionHandle& pending : {starting, fading}) {
        if (pending) pending->Cancel();
    }
    fadeTween.Kill();
    if (dotsCanvasGroup) dotsCanvasGroup->SetAlpha(fadeIn ? 0.0f : 1.0f);
}

void DotsWidget::PlaySequence() {
    // An old sequence may be killed in mid-hop. The hops are relative, so without the return to
    // the resting height below, a rebuild could leave the dots hopping from a higher place.
    seq.Kill();
    seq = Tweens::NewSequence(this);
    for (const Ref<Transform>& dot : {leftDot, middleDot, rightDot}) {
        if (!dot) continue;
        Vector3 position = dot->LocalPosition();
        position.y = originalHeight.value_or(position.y);
        dot->SetLocalPosition(position);
    }
    for (const int wave : {firstWaveStart, secondWaveStart}) {
        const Ref<Transform> dots[] = {leftDot, middleDot, rightDot};
        for (int index = 0; index < 3; ++index) {
            // With the defaults the first wave starts its dots at 40, 45 and 50 percent, which is
            // 0.6, 0.675 and 0.75 seconds.
            if (dots[index]) InsertJump(*dots[index], wave + index * timeBetweenWaveSegments);
        }
    }
    seq.SetLoops(-1, LoopType::Restart);
}

// One hop is a rise and a fall of half waveDuration each, the fall starting a whole waveDuration
// after the rise. By default the dot rises for 0.1125 seconds, hangs as long, and falls for
// 0.1125; equal and opposite moves bring it back to rest.
void DotsWidget::InsertJump(Transform& dot, int at) {
    const float length = GetDuration(static_cast<float>(waveDuration) * 0.5f);
    const auto hop = [&](Vector3 by, Ease ease) {
        return Tweens::LocalMove(dot, by, length).SetRelative().SetEase(ease);
    };
    seq.Insert(GetDuration(static_cast<float>(at)), hop(distance, inEase));
    seq.Insert(GetDuration(static_cast<float>(at + waveDuration)), hop(-distance, outEase));
}

void Blinker::Describe(TypeBuilder<Blinker>& type) {
    type.Base<Component>()
        .Field("blinkDuration", &Blinker::blinkDuration)
        .Field("inEase", &Blinker::inEase)
        .Field("outEase", &Blinker::outEase)
        .Method("RestartBlinker", &Blinker::RestartBlinker)
        .Method("PauseBlinker", &Blinker::PauseBlinker)
        .Method("PlayBlinker", &Blinker::PlayBlinker);
}

Sequence Blinker::SetUpBlinker(Image& image, float duration, Ease inEase, Ease outEase) {
    // The sequence begins with the fade-in, so the image must start unseen.
    image.SetColor(image.GetColor().WithAlpha(0));
    const Sequence sequence = Tweens::NewSequence(&image)
                                  .Append(Tweens::Fade(image, 1, duration / 2).SetEase(inEase))
                                  .Append(Tweens::Fade(image, 0, duration / 2).SetEase(outEase));
    sequence.SetLoops(-1).SetAutoKill(false);
    return sequence;
}

void Blinker::OnCreated() {
    image = GetComponent<Image>();
    RestartBlinker();
}

void Blinker::RestartBlinker() {
    blinker.Kill();
    if (image) blinker = SetUpBlinker(*image, blinkDuration, inEase, outEase);
}

void Blinker::PauseBlinker() {
    // Rewinding before the pause makes the next PlayBlinker start with a fade-in instead of
    // resuming halfway.
    blinker.Rewind().Pause();
    if (image) image->SetColor(image->GetColor().WithAlpha(0));
}

void Blinker::PlayBlinker() {
    blinker.Play();
}

}  // namespace Praxim
