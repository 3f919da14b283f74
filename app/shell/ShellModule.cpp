/*
 * Connects the shell to the sign-in and then makes its classes known to the type registry. The
 * hooks come first and can do so, because they are plain function pointers that look up the page
 * router, the loading window and the controller when they are called, not when they are installed.
 * The registrations follow in groups: controller and router, brochure, chrome and overlays, shared
 * variables, then widgets.
 */
#include "app/shell/ShellModule.h"

#include "app/shell/QuizMaster.h"
#include "app/shell/SignInHooks.h"
#include "app/shell/assets/QuizAssetPool.h"
#include "app/shell/brochure/ChemicalsPage.h"
#include "app/shell/chrome/Banners.h"
#include "app/shell/chrome/BottomBar.h"
#include "app/shell/chrome/ListRows.h"
#include "app/shell/chrome/LoadingCircle.h"
#include "app/shell/chrome/LoadingWindow.h"
#include "app/shell/chrome/MainPanel.h"
#include "app/shell/chrome/TopBarManager.h"
#include "app/shell/overlays/Prompt.h"
#include "app/shell/overlays/PunchGui.h"
#include "app/shell/router/QuizGUI.h"
#include "app/shell/variables/GameEvent.h"
#include "app/shell/variables/Variables.h"
#include "app/shell/widgets/Counters.h"
#include "app/shell/widgets/LenientAspectRatioFitter.h"
#include "app/shell/widgets/Motion.h"
#include "app/shell/widgets/PageWidgets.h"
#include "app/shell/widgets/Platform.h"
#include "app/shell/widgets/QuizImage.h"
#include "app/shell/widgets/Sections.h"
#include "app/shell/widgets/Shakes.h"
#include "app/shell/widgets/Snackbar.h"
#include "app/shell/widgets/StarsPanel.h"
#include "app/shell/widgets/StyleColors.h"
#include "app/shell/widgets/Switch.h"
#include "engine/reflection/TypeBuilder.h"

namespace Praxim {

// The engine parameter has no name because the body does not use it; both the hooks and the
// registration go without it.
void RegisterShell(Engine&) {
    InstallSignInHooks();
    RegisterTypes<PageTemplate, QuizGUI, QuizMaster>();
    // These three work together at run time: the page creates the button rows, and a row finds the
    // brochure reader on its panel.
    RegisterTypes<ChemicalsPage, ChemicalButton, ChemicalsBrochure>();
    RegisterTypes<BannerItem, BannerManager, BottomBar, ButtonFactory, ButtonItem, DefaultButtonController, MainPanel,
                  Quiz::LoadingCircle, LoadingWidget, LoadingWindow, PromptOverlay, PunchGui, Snackbar,
                  TopBarManager>();
    RegisterTypes<ApiRequestHandler, FloatReference, FloatVariable, GameEvent, GameEventListener, IntReference,
                  IntVariable, StringVariable>();
    RegisterTypes<Blinker, ClearTextOnAwake, DestroyOnPlatform, DotsWidget, IntAnimator, LenientAspectRatioFitter,
                  QuizAssetPool, QuizImage, PageCarousel, PinchZoom, QuorbleBackgroundColorApplier, ShowOnDebug,
                  StarsPanel, ThemedButton, TutorialImageLoader, TwoTextButton, UiShake, UiWobble>();
    // Switch is written with its namespace, as LoadingCircle is above, since neither lives
    // directly in Praxim.
    RegisterTypes<Foldable, GestureEvents, GUI::Switch, ImageAlpha, PageNavigator>();
}

}  // namespace Praxim
