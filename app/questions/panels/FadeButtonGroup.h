#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "framework/foundation/execution/IDeferredExecution.h"

namespace Praxim {

class CanvasGroup;
class QuizButton;

/// Fades answer buttons out together and destroys them: a second's pause and half a second's fade, or 0.3 s at once
/// after `ForceFade`. Its completion runs exactly once.
class FadeButtonGroup final : public std::enable_shared_from_this<FadeButtonGroup> {
public:
    /// Already fading. Set `OnComplete` after the call.
    static std::shared_ptr<FadeButtonGroup> Fade(const std::vector<Ref<QuizButton>>& buttons);

    /// Cuts the pause short.
    void ForceFade();

    bool IsComplete() const { return isComplete; }

    Action OnComplete;
    std::vector<std::pair<Ref<CanvasGroup>, Sequence>> Buttons;

private:
    void CompleteAfter(float seconds);
    void Complete();

    ExecutionHandle completeExecution;
    bool isComplete = false;
};

}  // namespace Praxim
