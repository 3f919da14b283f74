/*
 * Runs the avatar overlay, which a ShowAvatarSelection message opens. Open clears what an earlier
 * opening left and starts Fill, which adds the buttons one by one and then selects the player's
 * present avatar. Each button takes one use of its picture from AvatarSpriteCache, and
 * ReleasePictures gives it back when the overlay hides or opens again. ClickSelection sends a
 * changed choice to the backend, and UserAvatarUpdated is published once that has succeeded.
 */
#include "app/shell/players/AvatarSelector.h"

#include "app/shell/QuizMaster.h"
#include "app/shell/chrome/LoadingWindow.h"
#include "app/shell/overlays/Prompt.h"
#include "app/shell/overlays/UINavigation.h"
#include "app/shell/players/AvatarDataLoader.h"
#include "app/shell/players/AvatarSpriteCache.h"
#include "app/shell/players/QuizPlayer.h"
#include "app/shell/router/QuizGUI.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/ScrollView.h"
#include "framework/backend/api/API.h"
#include "framework/events/bus/EventBus.h"
#include "framework/foundation/log/Log.h"

namespace Praxim {

void AvatarSelectorButton::Describe(TypeBuilder<AvatarSelectorButton>& type) {
    type.Base<ObservableBehaviour>()
        .Field("button", &AvatarSelectorButton::button)
        .Field("avatarImage", &AvatarSelectorButton::avatarImage)
        .Property("IsSelected", &AvatarSelectorButton::IsSelected, &AvatarSelectorButton::SetIsSelected)
        .Property("Frame", &AvatarSelectorButton::Frame);
}

void AvatarSelectorButton::Initialize(const Praxim::Avatar& shown, Action onClick) {
    avatar = shown;
    // Takes one use of the picture under this avatar's id. The button keeps its own copy of the
    // avatar so that ReleasePictures can free the same id later.
    AvatarSpriteCache::Instance().ApplyAvatarToImage(avatar, avatarImage);
    if (button) {
        // Initializing a button again must replace its action; otherwise one tap would run the old
        // one as well.
        button->OnClick().RemoveAllListeners();
        button->OnClick().AddListener(std::move(onClick));
    }
    SetIsSelected(false);
}

void AvatarSelectorButton::SetIsSelected(bool value) {
    isSelected.Set(value);
    frame.Set(value ? "primary-outline" : "outline");
}

void AvatarSelector::Describe(TypeBuilder<AvatarSelector>& type) {
    type.Base<OverlayPanel>()
        .Field("avatarButtonTemplate", &AvatarSelector::avatarButtonTemplate)
        .Field("avatarButtonParent", &AvatarSelector::avatarButtonParent)
        .Field("scrollRect", &AvatarSelector::scrollRect)
        .Property("HasSelection", &AvatarSelector::HasSelection)
        .Method("ClickSelection", &AvatarSelector::ClickSelection);
}

void AvatarSelector::OnInitialize() {
    EventBus::Subscribe<UINavigation::ShowAvatarSelection>({this, &AvatarSelector::Open});
}

void AvatarSelector::Open() {
    Show();
    currentSelection = nullptr;
    hasSelection.Set(false);
    // Pictures still counted by the buttons of an earlier opening are handed back before they go.
    ReleasePictures();
    // Everything under the parent is destroyed, so the template itself must not be placed there.
    for (const Ref<SceneObject>& child : avatarButtonParent->Children()) child->Destroy();
    avatarButtons.clear();
    // A Fill that is still waiting from an earlier opening would go on adding its buttons among
    // the new ones.
    StopAllRoutines();
    StartRoutine(Fill());
}

// Spreads the work over many frames by waiting after each button. Since it can be stopped at any
// of these waits, each button is recorded before the next one, and the pictures taken so far can
// be released.
Routine AvatarSelector::Fill() {
    co_await WaitForSeconds(0.5f);
    for (const AvatarSets& set : AvatarDataLoader::Instance().Sets()) {
        for (const Avatar& avatar : set.avatars) {
            const Ref<SceneObject> copy = Instantiate(avatarButtonTemplate, avatarButtonParent);
            copy->SetActive(true);
            const Ref<AvatarSelectorButton> button = copy->GetComponent<AvatarSelectorButton>();
            button->Initialize(avatar, {this, [this, button] { Select(button); }});
            avatarButtons.push_back(button);
            co_await WaitForSeconds(0.05f);
        }
    }
    co_await WaitForSeconds(0.5f);
    for (const Ref<AvatarSelectorButton>& button : avatarButtons) button->SetIsSelected(false);
    const auto& player = QuizMaster::Instance().Player();
    // Without a signed-in player this is empty, and the search normally ends at the first button.
    const std::string current = player ? player->AvatarUrl : std::string();
    auto found = std::ranges::find_if(avatarButtons, [&](const Ref<AvatarSelectorButton>& button) {
        // The player's address is compared as it stands, so it matches only in the ".png" form,
        // which is also what SendSelection stores.
        return AvatarDataLoader::FixExtensions(button->GetAvatar().Url()) == current;
    });
    // An avatar that is not in the catalogue falls back to the first button. If there is still
    // nothing, the catalogue was empty and no selection is made.
    if (found == avatarButtons.end()) found = avatarButtons.begin();
    if (found == avatarButtons.end()) co_return;
    Select(*found);
    if (scrollRect) {
        const auto index = static_cast<float>(found - avatarButtons.begin());
        // Turns the button's index into a position that falls from 1: among 20 buttons, index 0
        // gives 1, index 5 gives 0.75 and index 19 gives 0.05. The division is safe from zero
        // because an empty list has returned above.
        scrollRect->SetVerticalPosition(1 - index / static_cast<float>(avatarButtons.size()));
    }
}

void AvatarSelector::Select(const Ref<AvatarSelectorButton>& selected) {
    // The old button is reset before the new one is set, so that tapping the chosen button again
    // leaves it selected.
    if (currentSelection) currentSelection->SetIsSelected(false);
    currentSelection = selected;
    currentSelection->SetIsSelected(true);
    hasSelection.Set(true);
}

void AvatarSelector::ClickSelection() {
    // With an empty catalogue there is nothing to choose; confirming just closes.
    const auto& player = QuizMaster::Instance().Player();
    // Choosing the avatar that the player already has sends no request. That case and a missing
    // player simply close the overlay.
    if (currentSelection && player &&
        AvatarDataLoader::FixExtensions(currentSelection->GetAvatar().Url()) != player->AvatarUrl) {
        SendSelection(currentSelection->GetAvatar());
        return;
    }
    Hide();
}

void AvatarSelector::OnHide() {
    // However it closes, the buttons hand back their pictures, which would otherwise stay counted for the run.
    StopAllRoutines();
    ReleasePictures();
}

void AvatarSelector::SendSelection(const Avatar& avatar) {
    LoadingWindow::Instance().Show();
    // Both outcomes hide the loading window shown above. The success handler copies the avatar,
    // because the parameter refers into a button that may be gone when the answer arrives.
    API::Request(SetAvatar(avatar.id), 15)
        .Then(this,
              [this, avatar] {
                  const auto& player = QuizMaster::Instance().Player();
                  const std::string url = AvatarDataLoader::FixExtensions(avatar.Url());
                  // The player is updated before the message goes out, so listeners that read the
                  // player find the new address.
                  if (player) player->AvatarUrl = url;
                  LoadingWindow::Instance().Hide();
                  Hide();
                  Log::Write(this, "Avatar updated to " + avatar.title);
                  EventBus::Publish<UserAvatarUpdated>(url);
              })
        .Catch(this,
               [this](const Error& error) {
                   // The overlay and the loading window close without waiting for the prompt, and
                   // the settings page follows once it is answered. The player's address has not
                   // been touched, so the old avatar stays.
                   Prompt::ShowMessage("info_connecting_to_orvane_failed", std::nullopt, "btn_ok")
                       .Then(Detached([] { QuizGUI::Instance().ShowPage("SettingsPage"); }))
                       .Done();
                   Hide();
                   LoadingWindow::Instance().Hide();
                   Log::Write(this, "Could not change the avatar: " + error.Message(), LogKind::Warning);
               })
        .Done();
}

void AvatarSelector::ReleasePictures() {
    // The cache may already be gone when the overlay hides, and then there is no count left to
    // correct.
    if (!AvatarSpriteCache::Exists()) return;
    for (const Ref<AvatarSelectorButton>& button : avatarButtons) {
        if (button) AvatarSpriteCache::Instance().FreeUpSprite(button->GetAvatar().id);
    }
    // Emptying the list makes a second call do nothing. Open calls this again after OnHide, and
    // freeing an id twice would take away a use that belongs to someone else.
    avatarButtons.clear();
}

}  // namespace Praxim
