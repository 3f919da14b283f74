#pragma once

#include "app/shell/overlays/OverlayPanel.h"
#include "app/shell/router/QuizPage.h"

namespace Praxim {

class HighscoreView;

/// The overlay of a scenario's highscores, opened by `UINavigation::ShowHighscore`.
class HighscorePanel final : public OverlayPanel {
public:
    static void Describe(TypeBuilder<HighscorePanel>& type);

private:
    void OnInitialize() override;

    Ref<HighscoreView> globalView, regionView, departmentView;
};

/// The page of the highscores over every scenario, with one list for each scope that the project has.
class HighscorePage final : public QuizPage {
public:
    static void Describe(TypeBuilder<HighscorePage>& type);

    /// Forgets the lists, so that the next showing asks again.
    void ClearList();

private:
    void OnActivated() override;

    Ref<HighscoreView> globalView, regionView, departmentView;
};

}  // namespace Praxim
