#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace Praxim {

class CanvasGroup;
class QuizPage;

/// The navigation bar below the pages. It accents the button of the kind of page on screen.
class BottomBar final : public Component {
public:
    static void Describe(TypeBuilder<BottomBar>& type);

    /// Accents by the page's class; a page of a kind without a button leaves the accent where it was.
    void UpdatePage(const QuizPage* page);
    void Accentuate(const Ref<CanvasGroup>& button);

    /// The one accented, if any.
    Ref<CanvasGroup> Accented() const { return accented; }

private:
    void OnCreated() override;

    Ref<CanvasGroup> homeButton, playButton, duelButton, wikiButton, flashCardsButton, leaderBoardButton;
    std::vector<Ref<CanvasGroup>> buttonList;
    Ref<CanvasGroup> accented;
};

}  // namespace Praxim
