#pragma once

#include <string>
#include <vector>

#include "app/shell/overlays/OverlayPanel.h"
#include "app/shell/players/Avatar.h"
#include "framework/events/binding/Observable.h"
#include "framework/events/bus/EventMessage.h"

namespace Praxim {

class Button;
class Image;
class ScrollView;

/// One avatar of the selector. Its frame stands out while it is the one chosen.
class AvatarSelectorButton final : public ObservableBehaviour {
public:
    static void Describe(TypeBuilder<AvatarSelectorButton>& type);

    /// Shows the avatar, and runs the action when it is tapped.
    void Initialize(const Avatar& avatar, Action onClick);

    bool IsSelected() const { return isSelected; }
    void SetIsSelected(bool value);
    const Praxim::Avatar& GetAvatar() const { return avatar; }
    /// The style class of the frame.
    const std::string& Frame() const { return frame; }

private:
    Ref<Button> button;
    Ref<Image> avatarImage;
    Praxim::Avatar avatar;
    BoolObservable isSelected{this, "IsSelected"};
    StringObservable frame{this, "Frame", "outline"};
};

/// The overlay in which the user picks another avatar from the catalogue, and which tells the backend.
class AvatarSelector final : public OverlayPanel {
public:
    static void Describe(TypeBuilder<AvatarSelector>& type);

    /// Said after the backend has taken a new avatar.
    struct UserAvatarUpdated : EventBus::EventMessage {
        explicit UserAvatarUpdated(std::string url) : NewAvatarUrl(std::move(url)) {}
        std::string NewAvatarUrl;
    };

    void ClickSelection();
    const std::vector<Ref<AvatarSelectorButton>>& Buttons() const { return avatarButtons; }
    bool HasSelection() const { return hasSelection; }

private:
    void OnInitialize() override;
    void OnHide() override;
    void Open();
    Routine Fill();
    void Select(const Ref<AvatarSelectorButton>& selected);
    void SendSelection(const Avatar& avatar);
    void ReleasePictures();

    Ref<SceneObject> avatarButtonTemplate;
    Ref<SceneObject> avatarButtonParent;
    Ref<ScrollView> scrollRect;
    std::vector<Ref<AvatarSelectorButton>> avatarButtons;
    Ref<AvatarSelectorButton> currentSelection;
    BoolObservable hasSelection{this, "HasSelection"};
};

}  // namespace Praxim
