#pragma once

#include "engine/scene/Component.h"

namespace Praxim {

class Image;

/// What a found area of a picture shows: a mask that fills in, and then its background.
class HotspotCorrectAnswerFeedback final : public Component {
public:
    static void Describe(TypeBuilder<HotspotCorrectAnswerFeedback>& type);

    void Show();

private:
    void Filled();

    Ref<Image> maskImage;
    Ref<Image> backgroundImage;
};

/// What an area that was not found shows once the question is over. The panels scale it in themselves; `Show` is
/// for a template that would rather do it on its own.
class HotspotIncorrectAnswerFeedback final : public Component {
public:
    static void Describe(TypeBuilder<HotspotIncorrectAnswerFeedback>& type);

    void Show();
};

}  // namespace Praxim
