/*
 * Schedules facial expressions for dialog on top of the Expressions component. CharacterAnimations
 * fades the idle look out when a line's expression starts, keeps a list of what is playing, and
 * brings the idle look back when that list runs empty. Expressions without a duration are also
 * listed as lingering, and a dialog event marks them to be cleared by the next expression. Delayed
 * calls drive both the ends of expressions and the endless cycle of twitches.
 * CharacterFacialAnimation is a simpler player that remembers just its previous expression.
 */
#include "framework/characters/face/CharacterAnimations.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Logger.h"
#include "engine/core/Random.h"
#include "engine/scene/Engine.h"
#include "framework/characters/face/Expressions.h"
#include "framework/dialog/events/DialogEvents.h"
#include "framework/events/bus/EventBus.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/foundation/log/LogColorTheme.h"
#include "framework/foundation/log/StringFormattingExtensions.h"
#include "framework/services/config/App.h"

namespace Praxim {
namespace {

constexpr std::string_view IdleExpression = "Idle";
constexpr std::string_view Twitches[] = {"FaceTwitch", "EyebrowTwitch", "MouthTwitch", "NoseTwitch"};

float Uniform(float min, float max) {
    return Engine::Current().State<Random>().Range(min, max);
}

// Removes a single entry, because a name stands in the list once for each time it was played.
void EraseOne(std::vector<std::string>& names, std::string_view name) {
    if (const auto found = std::ranges::find(names, name); found != names.end()) names.erase(found);
}

}  // namespace

void CharacterAnimations::Describe(TypeBuilder<CharacterAnimations>& type) {
    type.Base<Component>()
        .Field("enableTwitching", &CharacterAnimations::enableTwitching)
        .Field("timelessExpressionsTimeout", &CharacterAnimations::timelessExpressionsTimeout);
}

void CharacterAnimations::OnFirstFrame() {
    if (!expressions) expressions = GetComponent<Praxim::Expressions>();
    if (!expressions) {
        Logger::Error("A character's facial animations need an Expressions component beside them", this);
        // Leaving here also keeps the twitches from starting, which use the expressions without a
        // check.
        return;
    }
    expressions->Run(IdleExpression, 1, 0);
    if (enableTwitching) {
        // Only the twitches that this face has, so that a face without them is not told so forever.
        for (const std::string_view twitch : Twitches) {
            if (expressions->GetExpression(twitch)) Twitch(std::string(twitch));
        }
    }
    // The event only raises a flag. The lingering look stays on the face until another expression
    // is played, so a node that asks for none does not blank it.
    EventBus::Subscribe<DialogEvent::NodeProcessing>({this, [this] { readyToClearLingeringExpressions = true; }});
}

// One round of an endless cycle: blend in at a strength of 0.5 to 1, fade out after 0.05 to 3
// seconds, and start again 0.5 to 4 seconds later. Each twitch runs its own chain with fresh
// random times, so they drift apart. The name is captured by value because the delayed calls
// outlive the argument.
void CharacterAnimations::Twitch(const std::string& name) {
    expressions->Run(name, Uniform(0.5f, 1), Uniform(0.4f, 0.8f));
    Execute::Delayed(Uniform(0.05f, 3), {this, [this, name] {
                                             expressions->SetPermanentBlendTarget(name, 0);
                                             Execute::Delayed(Uniform(0.5f, 4), {this, [this, name] { Twitch(name); }});
                                         }});
}

void CharacterAnimations::PlayFacialAnimation(std::string_view expressionName, float startTime, float duration,
                                              float blendTime) {
    // Looked up here as well, since a line may play before the first frame has run.
    if (!expressions) expressions = GetComponent<Praxim::Expressions>();
    if (!expressions) return;
    if (DebugLevel() == Praxim::DebugLevel::Verbose) {
        using StringFormattingExtensions::C;
        const auto number = [](float value) { return C(fmt::format("{}", value), LogColorTheme::MethodArguments); };
        Logger::Info(fmt::format("Played NPC Facial Animation: {} - StartTime: {} Duration: {} BlendTime: {}",
                                 C(expressionName, LogColorTheme::MethodName), number(startTime), number(duration),
                                 number(blendTime)));
    }
    if (readyToClearLingeringExpressions) {
        // A lingering expression ends here for good, so it no longer counts as playing: else the idle look would wait
        // for it for ever.
        for (const std::string& lingering : lingeringExpressions) {
            expressions->SetPermanentBlendTarget(lingering, 0);
            EraseOne(activeExpressions, lingering);
        }
        lingeringExpressions.clear();
        readyToClearLingeringExpressions = false;
    }
    expressions->SetPermanentBlendTarget(IdleExpression, 0);
    // A blend time of 0 becomes 1 here, before Run hands it to the expression as its duration.
    expressions->Run(expressionName, 1, blendTime == 0 ? 1 : blendTime);
    std::string name(expressionName);
    // One entry per play, matched by one removal in End or in the clearing above. Two expressions
    // of 2 and 3 seconds started together leave one entry after 2 seconds, so the idle look
    // returns after 3.
    activeExpressions.push_back(name);
    // Without a duration it lasts until the next line, and at most the time-out.
    const bool timeless = duration <= 0;
    if (timeless) lingeringExpressions.push_back(name);
    // The time-out is scheduled for a timeless expression even though a later line may end it
    // first; End then finds the name gone from the lingering list and leaves the face alone.
    Execute::Delayed(timeless ? static_cast<float>(timelessExpressionsTimeout) : duration,
                     {this, [this, name, timeless] { End(name, timeless); }});
}

void CharacterAnimations::End(const std::string& name, bool timeless) {
    if (timeless) {
        const auto found = std::ranges::find(lingeringExpressions, name);
        // Ended already, by the line after it.
        if (found == lingeringExpressions.end()) return;
        lingeringExpressions.erase(found);
    }
    // A target of 0 lets the expression fade out over the following frames instead of cutting it
    // off.
    expressions->SetPermanentBlendTarget(name, 0);
    EraseOne(activeExpressions, name);
    // Waits for the last entry, so the idle look does not blend in under an expression that still
    // plays.
    if (activeExpressions.empty()) expressions->Run(IdleExpression, 1, 0);
}

void CharacterFacialAnimation::Describe(TypeBuilder<CharacterFacialAnimation>& type) {
    type.Base<Component>();
}

void CharacterFacialAnimation::OnFirstFrame() {
    if (!expressions) expressions = GetComponent<Praxim::Expressions>();
}

void CharacterFacialAnimation::PlayFacialAnimation(std::string_view expressionName, float duration, float blendTime) {
    if (!expressions) expressions = GetComponent<Praxim::Expressions>();
    if (!expressions) return;
    // Ends the earlier expression before the new one starts, so that the two do not add up on the
    // face.
    if (!previousExpression.empty()) expressions->StopPermanentBlend(previousExpression);
    expressions->Run(expressionName, 1, blendTime);
    previousExpression = expressionName;
    // The name is copied into the call, because previousExpression may name a later expression by
    // the time it runs.
    Execute::Delayed(duration == 0 ? 10 : duration,
                     {this, [this, name = previousExpression] { expressions->StopPermanentBlend(name); }});
}

}  // namespace Praxim
