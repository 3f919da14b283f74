#pragma once

#include <string>

#include "framework/foundation/components/Highlander.h"

namespace Praxim {

class BezierSpawner;
class PraximScoreEventMessage;
class RichText;
class Text;
enum class ScorePolarity;

/// Flies the points of every answer from where it was given into the score in the top bar, which counts them only
/// when they arrive.
class Effects final : public Highlander<Effects> {
public:
    static void Describe(TypeBuilder<Effects>& type);

    /// "+20" for a gain, "-10" for a loss.
    static std::string GetScoreWithValuePrefix(int score);
    /// Throws `ArgumentOutOfRangeException` for a value that is no polarity.
    static void ApplyColorToText(ScorePolarity polarity, SceneObject& text);
    static void ApplyPreAndPostfix(int score, Text& text, const std::string& prefix, const std::string& postfix);

    /// While set, points count but fly nowhere.
    bool IgnoreScoreMessages() const { return ignoreScoreMessages; }
    void SetIgnoreScoreMessages(bool value) { ignoreScoreMessages = value; }

private:
    void OnAwake() override;
    void OnScore(PraximScoreEventMessage& message);

    bool ignoreScoreMessages = false;
    Ref<Text> CombatTextTemplate;
    Ref<BezierSpawner> CombatTextController;
};

}  // namespace Praxim
