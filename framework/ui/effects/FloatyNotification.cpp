/*
 * Builds the messages that ask for a floating text. Both score constructors lead to one that
 * writes the signed, coloured text at once and hands it to the base class, so later changes to
 * Score do not alter the text.
 */
#include "framework/ui/effects/FloatyNotification.h"

#include <utility>

#include <fmt/format.h>

#include "framework/foundation/log/StringFormattingExtensions.h"
#include "framework/services/scoring/ScoreEventMessage.h"
#include "framework/ui/theme/ThemeProvider.h"

namespace Praxim {

namespace {

// Zero is neither gain nor loss and stays white, without asking the theme.
Color DetermineScoreColor(int score) {
    if (score == 0) return Color::White();
    const ThemeDefaultColors& colors = ThemeProvider::DefaultColors();
    return (score > 0 ? colors.PositiveColor : colors.NegativeColor).Value;
}

std::string CreateScoreText(std::string_view text, int value, std::optional<Color> overrideColor) {
    const Color color = overrideColor ? *overrideColor : DetermineScoreColor(value);
    // Only a gain needs an explicit sign, since a negative number brings its own: 5 gives "+5", -3
    // gives "-3" and 0 gives "0".
    return StringFormattingExtensions::F(
        fmt::format("{} {}{}", text, value > 0 ? "+" : "", value),
        [&](std::string_view line) { return StringFormattingExtensions::C(line, color); });
}

}  // namespace

FloatyNotification::FloatyNotification(std::string textContent, std::optional<EventLocation> location,
                                       Ref<SceneObject> prototypeOverride, RectTransformTweenApplier tweenOverride)
    : UserNotification(std::move(textContent)),
      Location(std::move(location)),
      prototypeOverride(std::move(prototypeOverride)),
      tweenOverride(std::move(tweenOverride)) {}

// Null brings back the handler's default template.
FloatyNotification& FloatyNotification::UsingPrototype(Ref<SceneObject> prototype) {
    prototypeOverride = std::move(prototype);
    return *this;
}

// An empty applier brings back the handler's default animation.
FloatyNotification& FloatyNotification::UsingTween(RectTransformTweenApplier tweenApplier) {
    tweenOverride = std::move(tweenApplier);
    return *this;
}

FloatyScoreNotification::FloatyScoreNotification(const ScoreEventMessage& message)
    : FloatyScoreNotification(message.Description(), message.Score(), message.Location()) {}

// Score is kept beside the text because the handler's default animation tests its sign.
FloatyScoreNotification::FloatyScoreNotification(std::string_view text, int value,
                                                 std::optional<EventLocation> location, std::optional<Color> color)
    : FloatyNotification(CreateScoreText(text, value, color), std::move(location)), Score(value) {}

}  // namespace Praxim
