/*
 * Connects the sign-in's language choice to the language overlay and registers the media and
 * settings types with the reflection system.
 */
#include "app/shell/media/MediaModule.h"

#include "app/shell/media/MediaPanel.h"
#include "app/shell/media/VideoController.h"
#include "app/shell/media/VideoGuiControls.h"
#include "app/shell/media/VideoManager.h"
#include "app/shell/overlays/UINavigation.h"
#include "app/shell/settings/LanguageSelectionPanel.h"
#include "app/shell/settings/SettingsPage.h"
#include "app/shell/settings/StartPage.h"
#include "app/shell/settings/TutorialPage.h"
#include "app/startup/SignInShell.h"
#include "engine/reflection/TypeBuilder.h"
#include "framework/events/bus/EventBus.h"

namespace Praxim {

namespace {

/// The sign-in asks the learner for a language through the language overlay.
Promise AskForLanguage() {
    // The promise of the published request is handed straight back, so the sign-in can wait for
    // the overlay's answer.
    return EventBus::Promise::Publish(UINavigation::ShowLanguageSelection());
}

}  // namespace

void RegisterMediaAndSettings(Engine&) {
    // The sign-in only calls this hook and needs to know nothing of the overlay or the bus.
    SignInShell::Current().SelectLanguage = &AskForLanguage;
    RegisterTypes<FullscreenVideoDisplay, MediaPanel, VideoController, VideoGuiControls, VideoManager,
                  WebGlFullscreenDialog>();
    RegisterTypes<LanguageSelectionButton, LanguageSelectionPanel, SettingsPage, StartPage, StartPageProfile,
                  TutorialPage>();
}

}  // namespace Praxim
