#pragma once

#include <memory>
#include <optional>

#include "engine/core/Color.h"
#include "engine/scene/SceneObject.h"

namespace Praxim {

class Graphic;
class Image;
class Sprite;

/// One of the picks that a text bubbles question asks for: plain until it is made, then in the colour of its verdict.
class BubblesTextSolutionMarker final : public Component {
public:
    static void Describe(TypeBuilder<BubblesTextSolutionMarker>& type);

    void Set(bool correct);
    bool IsResolved() const { return isResolved; }

private:
    void OnCreated() override;

    Ref<Image> answerImage;
    /// The verdict's icons.
    Ref<SceneObject> positiveIcon;
    Ref<SceneObject> negativeIcon;
    /// The style sheet's where not set.
    std::optional<Color> defaultColor;
    bool isResolved = false;
};

/// A right picture of a picture bubbles question: a question mark until the learner has popped that picture.
class BubblesImageSolutionMarker final : public Component {
public:
    static void Describe(TypeBuilder<BubblesImageSolutionMarker>& type);

    void SetSprite(const std::shared_ptr<Sprite>& sprite);
    void SetCorrect();
    void SetWrong();
    void ShowAnswer();
    void ShowQuestionmark();

private:
    void OnCreated() override { ShowQuestionmark(); }
    void SetBorder(std::optional<Color> color);

    Ref<Image> answerImage;
    Ref<Image> borderImage;
    /// The style sheet's where not set.
    std::optional<Color> defaultBorderColor;
    Ref<Graphic> questionmarkImage;
};

}  // namespace Praxim
