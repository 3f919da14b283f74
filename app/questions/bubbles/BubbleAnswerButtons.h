#pragma once

#include <memory>

#include "app/questions/bubbles/QuizBubblesButton.h"

namespace Praxim {

class BubblesDynamicTextController;
class BubblesImageMinigameElementControl;
class BubblesImageSolutionMarker;
class BubblesTextMinigameElementControl;
class Sprite;
class TextGraphic;

/// A bubble with the answer's text. A right one celebrates with its text; a wrong one bursts into its letters.
class BubbleTextAnswerButton final : public QuizBubblesButton {
public:
    static void Describe(TypeBuilder<BubbleTextAnswerButton>& type);

    /// Which way the letter at that index flies: (a, 1) with a = -2, -1, 0, 1, 2, -2, ...
    static Vector2 LetterDirection(int index);

    /// None when the bubble belongs to another kind of panel.
    BubblesTextMinigameElementControl* Control() const;
    /// Lays out its text inside it.
    const Ref<BubblesDynamicTextController>& TextController() const { return textController; }
    void SpawnPositiveText();
    void SpawnLetters();

private:
    void ShowPick() override;

    float letterVelocity = 900;
    Ref<SceneObject> letterTemplate;
    /// Its lines are hidden once the letters fly.
    Ref<BubblesDynamicTextController> textController;
};

/// A bubble with the answer's picture. A right one has a marker on the panel, which shows the picture once popped.
class BubbleImageAnswerButton final : public QuizBubblesButton {
public:
    static void Describe(TypeBuilder<BubbleImageAnswerButton>& type);

    /// None when the bubble belongs to another kind of panel.
    BubblesImageMinigameElementControl* Control() const;
    /// Fetches the answer's picture; a right answer then puts its marker under `markerParent`.
    void RequestPicture(Ref<SceneObject> markerParent);
    void Init(const std::shared_ptr<Sprite>& sprite);
    void CreateMarker(const Ref<SceneObject>& parent);
    void SetCorrect();
    void SetWrong();

private:
    void ShowPick() override;
    void OnPicture(const std::shared_ptr<Sprite>& sprite);

    Ref<BubblesImageSolutionMarker> _bubblesImageSolutionMarker;
    Ref<SceneObject> bubblesSolutionMarkerTemplate;
    Ref<SceneObject> awnser;
    Ref<Image> awnserImage;
    Ref<SceneObject> markerParent;
    std::shared_ptr<Sprite> picture;
};

}  // namespace Praxim
