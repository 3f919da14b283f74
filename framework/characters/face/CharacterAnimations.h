#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace Praxim {

class Expressions;

/// The face that a dialog's lines play on: a relaxed idle look, small twitches that come and go, and the expressions
/// that lines ask for. An expression without a duration lingers until the next line's expression, or ten seconds.
/// Once none plays, the idle look returns.
class CharacterAnimations final : public Component {
public:
    static void Describe(TypeBuilder<CharacterAnimations>& type);

    /// The start time only goes into the log line.
    void PlayFacialAnimation(std::string_view expressionName, float startTime, float duration, float blendTime);

    const std::vector<std::string>& ActiveExpressions() const { return activeExpressions; }
    const std::vector<std::string>& LingeringExpressions() const { return lingeringExpressions; }

    bool enableTwitching = true;
    /// Seconds that an expression without a duration lingers when no line follows.
    int timelessExpressionsTimeout = 10;

protected:
    void OnFirstFrame() override;

private:
    void Twitch(const std::string& name);
    void End(const std::string& name, bool timeless);

    Ref<Praxim::Expressions> expressions;
    std::vector<std::string> lingeringExpressions;
    std::vector<std::string> activeExpressions;
    bool readyToClearLingeringExpressions = false;
};

/// Plays one expression at a time on a face, each for its duration (ten seconds when it has none).
class CharacterFacialAnimation final : public Component {
public:
    static void Describe(TypeBuilder<CharacterFacialAnimation>& type);

    void PlayFacialAnimation(std::string_view expressionName, float duration, float blendTime);

protected:
    void OnFirstFrame() override;

private:
    Ref<Praxim::Expressions> expressions;
    std::string previousExpression;
};

}  // namespace Praxim
