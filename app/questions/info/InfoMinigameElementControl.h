#pragma once

#include <memory>
#include <string>

#include "app/questions/panels/MediaQuestionPanel.h"
#include "framework/foundation/execution/IDeferredExecution.h"

namespace Praxim {

class Sprite;
struct InfoMinigameElement;

/// A page to read between the questions: a text with its picture or video and its spoken version. It asks nothing,
/// and lets the learner go on half a second after it is shown.
class InfoMinigameElementControl final : public MediaQuestionPanel {
public:
    static void Describe(TypeBuilder<InfoMinigameElementControl>& type);

    /// Seconds after which the page may be left.
    static constexpr float ReadingSeconds = 0.5f;

    void BeginShowMinigame() override;
    void StopMinigame() override;
    std::string GetWikiWords() const override { return QuestionText(); }

    /// None when the panel was given another kind of element.
    const std::shared_ptr<const InfoMinigameElement>& Info() const { return info; }
    /// Width over height of the page's picture, once it has arrived; 0 without one.
    float ImageAspectRatio() const { return imageAspectRatio; }

private:
    void OnMinigameSet() override;
    void OnUnload() override;
    void Complete() { QuestionComplete.Invoke(); }
    void SetAspectRatio(const std::shared_ptr<Sprite>& sprite);

    std::shared_ptr<const InfoMinigameElement> info;
    ExecutionHandle completing;
    FloatObservable imageAspectRatio{this, "ImageAspectRatio"};
};

}  // namespace Praxim
