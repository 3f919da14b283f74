/*
 * Fades a full-screen image, its canvas group and an optional text between clear and dark. Both
 * directions end in Start, which sets the opening alphas, launches the tweens and lets the image's
 * tween report the end. FadeOutAndIn chains the two around a callback and a wait, while Fade and
 * AsPromise turn a settings struct into one of these calls. OnAwake has to run first, since it
 * fills in the parts that the other methods dereference.
 */
#include "framework/ui/effects/Fader.h"

#include <utility>

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/GraphicTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/foundation/color/ColorExtensions.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/foundation/log/Log.h"

namespace Praxim {

// The bound methods offer shorter parameter lists than the C++ ones. FadeOut and FadeIn called
// this way have no message, callback or delay, and keep the image's present colour.
void Fader::Describe(TypeBuilder<Fader>& type) {
    type.Base<ObservableBehaviour>()
        .Field("canvasGroup", &Fader::canvasGroup)
        .Field("fadeImage", &Fader::fadeImage)
        .Field("fadeText", &Fader::fadeText)
        .Field("fadeInOnAwake", &Fader::fadeInOnAwake)
        .Method("FadeOut", [](Fader& fader, float duration) { fader.FadeOut(duration); })
        .Method("FadeIn", [](Fader& fader, float duration) { fader.FadeIn(duration); })
        .Method("FadeOutAndIn", [](Fader& fader, float duration, float waitAtFaded, const std::string& message) {
            fader.FadeOutAndIn(duration, waitAtFaded, message);
        });
}

void Fader::OnAwake() {
    InitializeFader();
    // The image is only built together with a missing canvas group, so a fader that was given a
    // group but no image ends here.
    if (!fadeImage) return Logger::Error("Fader Image is null!", this);
    fadeImage->SetColor(fadeImage->GetColor().WithAlpha(1));
    canvasGroup->SetInteractable(false);
    canvasGroup->SetBlocksRaycasts(false);
    if (fadeInOnAwake) FadeIn();
}

void Fader::InitializeFader() {
    const auto addLayer = [this](std::string name, Insets insets) {
        const auto layer = SceneObject::Create(std::move(name), Object());
        layer->GetRectTransform().SetPlacement(RectPlacement::Stretched(insets));
        return layer;
    };

    // Under an existing canvas, even an inactive one, the fader just stretches over its parent.
    // Otherwise it becomes a canvas itself, with a high sorting order to lie over other canvases.
    if (GetComponentInParent<Canvas>(Inactive::Include)) {
        if (Object().Parent()) GetRectTransform().SetPlacement(RectPlacement::Stretched());
    } else {
        Object().AddComponent<Canvas>()->SetSortingOrder(10000);
        Object().AddComponent<CanvasScaler>();
    }
    if (!canvasGroup) {
        const auto overlay = addLayer("Fader", {});
        canvasGroup = overlay->AddComponent<CanvasGroup>();
        fadeImage = overlay->AddComponent<Image>();
        fadeImage->SetColor(Color::Black());
        Object().SetName("Fader");
    }
    if (!fadeText) {
        fadeText = addLayer("Text", {96, 96, 96, 96})->AddComponent<Text>();
        fadeText->SetAlign(HorizontalAlignment::Center);
        fadeText->SetTakesHits(false);
    }
}

void Fader::FadeOut(float duration, const std::string& message, Action onComplete, float delay,
                    std::optional<Color> fadeToColor) {
    Tweens::Kill(*fadeImage);
    Tweens::Kill(*canvasGroup);
    Tweens::Kill(*fadeText);
    Start(true, duration, message, std::move(onComplete), delay, fadeToColor);
}

void Fader::FadeIn(float duration, const std::string& message, Action onComplete, float delay,
                   std::optional<Color> fadeFromColor) {
    Start(false, duration, message, std::move(onComplete), delay, fadeFromColor);
}

void Fader::Start(bool toDark, float duration, const std::string& message, Action onComplete, float delay,
                  std::optional<Color> color) {
    Logger::Info(Log::Method(this, toDark ? "FadeOut" : "FadeIn"));
    isFadeInProgress = true;
    const float from = toDark ? 0 : 1;
    // The target is the opposite of the start: to dark runs from 0 to 1, to clear from 1 to 0.
    const auto fade = [&](auto& target) { return Tweens::Fade(target, 1 - from, duration).SetDelay(delay); };

    fadeImage->Object().SetActive(true);
    fadeImage->SetColor(color.value_or(fadeImage->GetColor()).WithAlpha(from));
    canvasGroup->SetAlpha(from);
    // An empty message leaves the earlier text in place, so a text shown on the way to dark can
    // still fade on the way back.
    if (!message.empty()) {
        fadeText->SetText(message);
        fadeText->SetColor(ColorExtensions::GetContrastColor(fadeImage->GetColor()).WithAlpha(from));
    }

    // Tests the text itself and not the message, to include one left from before. The built text
    // lies beside the overlay and not under its canvas group, so it needs a tween of its own.
    if (!fadeText->GetText().empty()) {
        const Tween text = fade(*fadeText);
        if (!toDark) text.OnComplete({this, [this] { fadeText->SetText({}); }});
    }
    fade(*canvasGroup);
    // The callback comes last because it may start the next fade, as FadeOutAndIn does without a
    // wait. Clearing the flag or switching off the image after it would undo what that fade has
    // just set.
    const auto finish = [this, toDark, onComplete = std::move(onComplete)] {
        isFadeInProgress = false;
        if (!toDark) fadeImage->Object().SetActive(false);
        onComplete();
    };
    fade(*fadeImage).OnComplete({this, finish});
}

void Fader::FadeOutAndIn(float duration, float waitAtFaded, const std::string& message, Action onDark,
                         Action onComplete, std::optional<Color> fadeColor) {
    // Settled once, so that both directions use the same colour even if the image's colour changes
    // in between.
    const Color color = fadeColor.value_or(fadeImage->GetColor());
    const Action fadeIn{this, [=, this] { FadeIn(duration, message, onComplete, 0, color); }};
    const auto hold = [=] {
        // Whatever happens in the dark, the screen clears again.
        Guarded([&] { onDark(); });
        // IsFadeInProgress is false during this wait. With the default arguments the whole run
        // takes 1.5 + 0.1 + 1.5 = 3.1.
        if (waitAtFaded > 0) {
            Execute::Delayed(waitAtFaded, fadeIn);
        } else {
            fadeIn();
        }
    };
    FadeOut(duration, message, {this, hold}, 0, color);
}

void Fader::Fade(const FadeSettings& settings) {
    switch (settings.Type) {
        case FadeType::Out:
            return FadeOut(settings.Duration, settings.Message, settings.OnFadedOutCallback, settings.Delay,
                           settings.OutFadeColorOverride);
        case FadeType::In:
            return FadeIn(settings.Duration, settings.Message, settings.OnFadedInCallback, settings.Delay,
                          settings.InFadeColorOverride);
        case FadeType::OutAndIn:
            return FadeOutAndIn(
                settings.Duration, settings.BlackoutDuration, settings.Message, settings.OnFadedOutCallback,
                settings.OnFadedInCallback,
                settings.InFadeColorOverride ? settings.InFadeColorOverride : settings.OutFadeColorOverride);
    }
    throw ArgumentOutOfRangeException("settings");
}

Promise Fader::AsPromise(FadeSettings fade) {
    const Promise faded;
    // For OutAndIn the clearing comes last, so it shares the branch with In. The settings were
    // taken by value, so swapping the callback leaves the caller's copy alone.
    Action& last = fade.Type == FadeType::Out ? fade.OnFadedOutCallback : fade.OnFadedInCallback;
    last = Detached([faded, callback = last] {
        Guarded([&] { callback(); });
        faded.Resolve();
    });
    Fade(fade);
    return faded;
}

Promise Fader::FadeOutAsPromise(float duration, const std::string& message) {
    // Delay keeps the struct's default of 0.1 here, whereas a plain FadeOut has none: a duration
    // of 1.5 resolves after about 1.6.
    return AsPromise({.Type = FadeType::Out, .Duration = duration, .Message = message});
}

Promise Fader::FadeInAsPromise(float duration, const std::string& message) {
    return AsPromise({.Type = FadeType::In, .Duration = duration, .Message = message});
}

void Fader::Jump(bool dark) {
    fadeImage->Object().SetActive(dark);
    fadeImage->SetColor(fadeImage->GetColor().WithAlpha(dark ? 1 : 0));
    // The group stays opaque in both cases, and the image's alpha and active flag alone decide
    // what is seen.
    canvasGroup->SetAlpha(1);
    if (!dark) fadeText->SetText({});
}

bool Fader::IsFadedOut() const {
    // Start switches the image on, and only a finished fade to clear or a jump to clear switches
    // it off.
    return fadeImage->Object().ActiveSelf();
}

void Fader::SetFadeColor(Color color) {
    fadeImage->SetColor(color.WithAlpha(fadeImage->GetColor().a));
}

}  // namespace Praxim
