#include "app/shell/media/MediaModule.h"

#include "app/shell/media/MediaPanel.h"
#include "app/shell/media/VideoController.h"
#include "app/shell/media/VideoGuiControls.h"
#include "app/shell/media/VideoManager.h"
#include "app/shell/settings/LanguageSelectionPanel.h"
#include "app/shell/settings/SettingsPage.h"
#include "app/shell/settings/StartPage.h"
#include "app/shell/settings/TutorialPage.h"
#include "engine/reflection/TypeBuilder.h"

namespace Praxim {

void RegisterMediaAndSettings(Engine&) {
    RegisterTypes<FullscreenVideoDisplay, MediaPanel, VideoController, VideoGuiControls, VideoManager>();
    RegisterTypes<LanguageSelectionButton, LanguageSelectionPanel, SettingsPage, StartPage, StartPageProfile,
                  TutorialPage>();
}

}  // namespace Praxim
