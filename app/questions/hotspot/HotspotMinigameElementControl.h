#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/questions/panels/QuestionPanel.h"
#include "framework/events/binding/Observable.h"
#include "framework/foundation/execution/IDeferredExecution.h"

namespace Praxim {

class Graphic;
class Image;
class RichText;
class Sprite;
struct HotspotAnswer;
struct HotspotMinigameElement;

/// A picture with invisible areas to find in as many taps as there are areas to find. Every find earns its
/// answer's points and every miss costs some, but only the end counts as an answer: right when every area was found.
/// The kinds differ in what they say and in how they end; see `HotspotMinigameElementControl` and
/// `ProcessStepMinigameElementControl`.
class HotspotPanel : public QuestionPanel {
public:
    static void Describe(TypeBuilder<HotspotPanel>& type);

    /// An area not found yet, and the answer it stands for.
    struct CorrectHotspot {
        Ref<Praxim::Graphic> Graphic;
        std::shared_ptr<const HotspotAnswer> Answer;
    };

    /// The prompt; content with nothing to find is passed over.
    void BeginShowMinigame() final;
    /// Makes the tap areas over the picture.
    void SetImageCallback(const std::shared_ptr<Sprite>& sprite);
    /// Bound to the picture: a tap outside every area.
    void OnClickBackground();

    /// None when the panel was given another kind of element.
    const std::shared_ptr<const HotspotMinigameElement>& Hotspot() const { return hotspot; }
    const std::vector<CorrectHotspot>& CorrectHotspots() const { return correctHotspots; }
    int Attempts() const { return attempts; }
    int NumRequired() const { return numRequired; }
    bool IsDone() const { return isDone; }
    float ImageAspectRatio() const { return imageAspectRatio; }
    const std::string& QuestionText() const { return questionText; }

protected:
    HotspotPanel() = default;

    void OnMinigameSet() override;
    void OnUnload() override;
    /// Tells the learner how far they are.
    virtual void ShowPrompt() = 0;
    /// After the last tap.
    virtual void Finish(bool correct) = 0;
    void ShowMissedAreas();

private:
    void OnClickCorrect(const Ref<Praxim::Graphic>& graphic);
    void CheckForEnd();
    void EndGame(bool correct);
    void PassOverWithoutAreas();

    Ref<Image> image;
    Ref<SceneObject> correctFeedbackTemplate;
    Ref<SceneObject> incorrectFeedbackTemplate;
    FloatObservable imageAspectRatio{this, "ImageAspectRatio", 1};
    StringObservable questionText{this, "QuestionText"};
    int correctFound = 0;
    int attempts = 0;
    int numRequired = 0;
    bool isDone = false;
    bool hasPicture = false;
    std::vector<CorrectHotspot> correctHotspots;
    std::vector<std::shared_ptr<const HotspotAnswer>> answeredAnswers;
    std::shared_ptr<const HotspotMinigameElement> hotspot;
    std::shared_ptr<Sprite> picture;
};

/// Asks which places of a picture answer the question, and says how many taps are left.
class HotspotMinigameElementControl final : public HotspotPanel {
public:
    static void Describe(TypeBuilder<HotspotMinigameElementControl>& type);

    std::string GetWikiWords() const override { return QuestionText(); }

private:
    void ShowPrompt() override;
    void Finish(bool correct) override;

    Ref<RichText> footerText;
};

/// One step of a procedure: where on the picture is it done. It counts the finds, and moves on by itself a moment
/// after the last tap, longer after a wrong step, so that the learner sees where it was.
class ProcessStepMinigameElementControl final : public HotspotPanel {
public:
    static void Describe(TypeBuilder<ProcessStepMinigameElementControl>& type);

    static constexpr float SecondsAfterRightStep = 1;
    static constexpr float SecondsAfterWrongStep = 3;

private:
    void OnMinigameSet() override;
    void OnUnload() override;
    void ShowPrompt() override;
    void Finish(bool correct) override;
    void Complete() { QuestionComplete.Invoke(); }

    ExecutionHandle completing;
};

}  // namespace Praxim
