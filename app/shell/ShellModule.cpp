#include "app/shell/ShellModule.h"

#include "app/shell/QuizMaster.h"
#include "app/shell/assets/QuizAssetPool.h"
#include "app/shell/chrome/BottomBar.h"
#include "app/shell/chrome/LoadingWindow.h"
#include "app/shell/chrome/TopBarManager.h"
#include "app/shell/overlays/Prompt.h"
#include "app/shell/router/QuizGUI.h"
#include "app/shell/widgets/QuizImage.h"
#include "app/shell/widgets/StarsPanel.h"
#include "engine/reflection/TypeBuilder.h"

namespace Praxim {

void RegisterShell(Engine&) {
    RegisterTypes<BottomBar, LoadingWindow, PageTemplate, PromptOverlay, QuizAssetPool, QuizGUI, QuizImage, QuizMaster,
                  StarsPanel, TopBarManager>();
}

}  // namespace Praxim
