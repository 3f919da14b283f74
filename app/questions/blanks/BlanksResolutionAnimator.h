#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/questions/blanks/BlanksPlaceholder.h"
#include "engine/core/Curve.h"
#include "engine/core/Math.h"
#include "engine/core/Promise.h"

namespace Praxim {

class BlanksTextButton;
class BlanksTextButtonOverlay;
class Component;

/// Shows the solution of a fill-in-the-blanks question word by word once it is committed, and scores each slot when
/// the word that belongs there is handled: the words fly, recoloured by their verdict, to the slot where they belong
/// or back to their pool button, pushing a wrong word out of the way first. The work belongs to the component passed
/// in, and ends quietly with it.
class BlanksResolutionAnimator {
public:
    static constexpr float AnimationDuration = 0.8f;
    /// The pace of a flight, in curve time per second.
    static Curve SpeedCurve();
    static Curve ScaleCurve();
    /// Degrees about the screen's axis.
    static Curve RotationCurve();

    /// Where a pool word sits and where it belongs: a slot's position, or -1 for the pool.
    struct ButtonTracker {
        Ref<BlanksTextButton> Button;
        int CurrentPosition = -1;
        int TargetPosition = -1;
        bool Handled = false;
        bool BumpedDown = false;
        Ref<BlanksPlaceholder> TargetPlaceholder;
        Ref<BlanksPlaceholder> CurrentPlaceholder;

        bool IsInPlaceholder() const { return CurrentPosition >= 0; }
        bool BelongsInPlaceholder() const { return TargetPosition >= 0; }
        bool CorrectlyPlaced() const { return IsInPlaceholder() && CurrentPosition == TargetPosition; }
        void SetHandled();
        void SetBumpedDown();
        std::string ToString() const;
    };
    using Placeholders = std::map<int, Ref<BlanksPlaceholder>>;

    BlanksResolutionAnimator() = delete;

    /// Resolves when the whole resolution is over.
    static Promise ResolvePlaceholdersPromise(Ref<Component> owner, std::string gameResourceId,
                                              const std::vector<Ref<BlanksTextButton>>& buttons,
                                              const Placeholders& placeholders, float placeholderResolveInterval,
                                              float gameStartTime);
    /// What every slot's score is told of the sentence as it stands: perfect or not, and the words in it.
    static BlanksPlaceholder::ScoreInformation SentenceScore(std::string gameResourceId,
                                                             const Placeholders& placeholders, float gameStartTime);
    /// One tracker for each pool word, words in slots first, in slot order.
    static std::vector<ButtonTracker> CreateTrackers(const std::vector<Ref<BlanksTextButton>>& buttons,
                                                     const Placeholders& placeholders);

private:
    struct Resolution;

    static Promise AnimateInOrder(const std::shared_ptr<Resolution>& resolution, size_t current,
                                  const BlanksPlaceholder::ScoreInformation& score);
    static Promise Animate(const std::shared_ptr<Resolution>& resolution, size_t tracker,
                           const BlanksPlaceholder::ScoreInformation& score);
    static Promise BumpDown(const std::shared_ptr<Resolution>& resolution, size_t target,
                            const Ref<BlanksPlaceholder>& placeholder);
    static Promise ColorOverlayAndBezierToEnd(const std::shared_ptr<Resolution>& resolution, size_t tracker);
    static std::pair<Vector3, Vector3> ConfigureBezierHandles(Vector3 start, Vector3 end);
};

}  // namespace Praxim
