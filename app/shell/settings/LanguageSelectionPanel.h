#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/shell/overlays/OverlayPanel.h"
#include "app/shell/overlays/UINavigation.h"
#include "engine/render/Sprite.h"
#include "framework/events/binding/Observable.h"

namespace Praxim {

class GridLayout;
class SceneObject;

/// One language to choose.
class LanguageSelectionButton final : public ObservableBehaviour {
public:
    static void Describe(TypeBuilder<LanguageSelectionButton>& type);

    /// Bound to the button: raises `SelectLanguage` with its language.
    void OnClick() { SelectLanguage.Invoke(language); }

    const std::string& Language() const { return language; }
    void SetLanguage(std::string value) { language = std::move(value); }
    const std::string& LocalizedName() const { return localizedName; }
    void SetLocalizedName(std::string value) { localizedName.Set(std::move(value)); }
    bool IsSelected() const { return isSelected; }
    void SetIsSelected(bool value) { isSelected.Set(value); }
    const std::shared_ptr<Sprite>& Flag() const { return flag; }
    bool HasFlag() const { return flag.Value() != nullptr; }
    void SetFlag(std::shared_ptr<Sprite> value) { flag.Set(std::move(value)); }

    EngineEvent<const std::string&> SelectLanguage;

private:
    std::string language;
    StringObservable localizedName{this, "LocalizedName"};
    BoolObservable isSelected{this, "IsSelected"};
    SpriteObservable flag{this, "Flag", nullptr, {"HasFlag"}};
};

/// The languages that the project offers, one button each; the choice takes effect at once and is kept for the next
/// start. Whoever asked hears back when the overlay closes, however it closes, or when another asks in its place.
class LanguageSelectionPanel final : public OverlayPanel {
public:
    static constexpr const char* SelectedLanguageToken = "Language";
    static constexpr const char* LocaleName = "locale";

    static void Describe(TypeBuilder<LanguageSelectionPanel>& type);

    void SelectLanguage(UINavigation::ShowLanguageSelection& message);
    /// Bound to the close button.
    void Close();
    void OnSelectLanguage(const std::string& language);

    const std::vector<Ref<LanguageSelectionButton>>& Buttons() const { return buttons; }

private:
    void OnInitialize() override;
    void OnHide() override { Answer(); }
    void OnDestroyed() override { Answer(); }
    void Rebuild();
    void AddButton(const std::string& language);
    void Answer();

    Ref<SceneObject> buttonsOwner;
    Ref<SceneObject> buttonTemplate;
    std::vector<Ref<LanguageSelectionButton>> buttons;
    std::shared_ptr<UINavigation::ShowLanguageSelection> languageSelectionEvent;
};

/// The languages of the project that are not switched off by the content's "DisableLanguage".
std::vector<std::string> OfferedLanguages();

}  // namespace Praxim
