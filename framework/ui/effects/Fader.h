#pragma once

#include <optional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Promise.h"
#include "framework/foundation/components/Highlander.h"

namespace Praxim {

class CanvasGroup;
class Image;
class TextGraphic;

/// Darkens the whole screen, with a message if there is one, and clears it again. It takes no input. It builds what
/// it is not given, and begins dark unless its image is switched off.
class Fader : public Highlander<Fader> {
public:
    enum class FadeType { Out, In, OutAndIn };

    static constexpr float DefaultDuration = 1.5f;

    struct FadeSettings {
        /// On the scene's fader.
        void Run() const { Instance().Fade(*this); }

        FadeType Type = FadeType::Out;
        /// Not for `OutAndIn`.
        float Delay = 0.1f;
        float Duration = DefaultDuration;
        float BlackoutDuration = 0.1f;
        std::string Message = {};
        Action OnFadedOutCallback = nullptr;
        Action OnFadedInCallback = nullptr;
        /// `OutAndIn` takes one colour for both ways, and prefers the latter.
        std::optional<Color> OutFadeColorOverride = {};
        std::optional<Color> InFadeColorOverride = {};
    };

    static void Describe(TypeBuilder<Fader>& type);
    static FadeSettings CreateFade(FadeType type) { return {.Type = type}; }

    /// Ends the fades in progress, whose callbacks are then never called.
    virtual void FadeOut(float duration = DefaultDuration, const std::string& message = {}, Action onComplete = nullptr,
                         float delay = 0, std::optional<Color> fadeToColor = {});
    virtual void FadeIn(float duration = DefaultDuration, const std::string& message = {}, Action onComplete = nullptr,
                        float delay = 0, std::optional<Color> fadeFromColor = {});
    virtual void FadeOutAndIn(float duration = DefaultDuration, float waitAtFaded = 0.1f,
                              const std::string& message = {}, Action onDark = nullptr, Action onComplete = nullptr,
                              std::optional<Color> fadeColor = {});
    void Fade(const FadeSettings& settings);

    /// Starts the fade, and resolves after its last callback.
    Promise AsPromise(FadeSettings fade);
    Promise FadeOutAsPromise(float duration = DefaultDuration, const std::string& message = {});
    Promise FadeInAsPromise(float duration = DefaultDuration, const std::string& message = {});

    // A fade in progress goes on.
    void FadeOutImmediate() { Jump(true); }
    void FadeInImmediate() { Jump(false); }

    /// True also during every fade.
    bool IsFadedOut() const;
    /// Either way.
    bool IsFadeInProgress() const { return isFadeInProgress; }
    Ref<Image> FadeImage() const { return fadeImage; }
    /// Keeps the alpha.
    void SetFadeColor(Color color);

protected:
    void OnAwake() override;

private:
    void InitializeFader();
    void Jump(bool dark);
    void Start(bool toDark, float duration, const std::string& message, Action onComplete, float delay,
               std::optional<Color> color);

    Ref<CanvasGroup> canvasGroup;
    Ref<Image> fadeImage;
    Ref<TextGraphic> fadeText;
    bool fadeInOnAwake = false;

    bool isFadeInProgress = false;
};

}  // namespace Praxim
