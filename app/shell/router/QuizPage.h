#pragma once

#include "engine/tween/Tween.h"
#include "framework/foundation/components/ObservableBehaviour.h"
#include "framework/foundation/execution/IDeferredExecution.h"
#include "framework/ui/panels/ISupervisedPanel.h"

namespace Praxim {

class CanvasGroup;

/// What the top bar shows above a page: nothing, the menu face or the face of a running quiz.
enum class TopBarState { None, Menu, Game };

/// A full-screen page of the application. Every page is in the one scene; `QuizGUI` switches them on and off and
/// knows each by its class name, so a scene has one page of each class.
class QuizPage : public ObservableBehaviour {
public:
    static void Describe(TypeBuilder<QuizPage>& type);

    /// Switches the page on, sliding in from that side over the time given, or where it stands for `None`.
    virtual void Activate(OffscreenPosition position, float moveTime);
    /// At once for a blend time of zero or less, else once that time has passed.
    void Deactivate(float blendTime);
    /// Called when the page that is shown is asked for again.
    virtual void Refresh() {}
    /// Closes what the page itself holds open over its content, such as a sheet pulled up, as the back key does first;
    /// false when nothing is open.
    virtual bool CloseOwnSheet() { return false; }
    /// What the back key does on a page whose way back is its own rather than the history's, once nothing is open
    /// over it: a step back within the page, or the page's own way out. False leaves the key to the router.
    virtual bool GoBackItself() { return false; }

    /// What the router knows it by: its class's name, or for a plain `PageTemplate` its object's.
    std::string PageName() const;

    TopBarState GetTopBarState() const { return topBarState; }
    bool IsTopBarVisible() const { return topBarState != TopBarState::None; }
    bool ShowBottomBar() const { return showBottomBar; }
    bool ShowBackButton() const { return showBackButton; }
    bool StartActive() const { return startActive; }
    bool IsNavigateable() const { return isNavigateable; }
    CanvasGroup& GetCanvasGroup();

protected:
    QuizPage() = default;

    virtual void OnActivated() {}
    virtual void OnDeactivated() {}

private:
    TopBarState topBarState = TopBarState::Menu;
    bool startActive = false;
    bool showBackButton = false;
    bool showBottomBar = true;
    bool isNavigateable = true;
    Ref<CanvasGroup> canvasGroup;

    Tween sliding;
    ExecutionHandle pendingDeactivation;
};

/// A page with no behaviour of its own, for screens that are markup only.
class PageTemplate final : public QuizPage {
public:
    static void Describe(TypeBuilder<PageTemplate>& type);
};

}  // namespace Praxim
