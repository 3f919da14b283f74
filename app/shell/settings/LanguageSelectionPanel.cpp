/*
 * Shows one button for each offered language, applies the choice and tells whoever asked when the
 * panel is done. A request arrives over the event bus, is kept in languageSelectionEvent and makes
 * the panel build its buttons anew. A click goes from the button's SelectLanguage event to
 * OnSelectLanguage, which changes the language but leaves the panel open. The request is resolved
 * by Answer, which closing, hiding, destruction and a newer request all reach.
 */
#include "app/shell/settings/LanguageSelectionPanel.h"

#include <algorithm>

#include "app/shell/config/PraximConfig.h"
#include "app/shell/router/QuizGUI.h"
#include "engine/core/Strings.h"
#include "engine/platform/Preferences.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "framework/events/bus/EventBus.h"
#include "framework/services/config/App.h"
#include "framework/services/config/Settings.h"
#include "framework/services/texts/Languages.h"
#include "framework/services/texts/Texts.h"

namespace Praxim {

std::vector<std::string> OfferedLanguages() {
    const std::shared_ptr<const PraximProjectConfig> config = PraximConfig::Config();
    // A copy, so that filtering leaves the shared configuration untouched; without a configuration
    // the list is empty.
    std::vector<std::string> offered = config ? config->Languages : std::vector<std::string>();
    std::erase_if(offered, [](const std::string& language) {
        // A language without such a setting stays on offer.
        return Settings::TryGetValue<bool>("DisableLanguage", language).value_or(false);
    });
    return offered;
}

void LanguageSelectionButton::Describe(TypeBuilder<LanguageSelectionButton>& type) {
    type.Base<ObservableBehaviour>()
        .Property("Language", &LanguageSelectionButton::Language, &LanguageSelectionButton::SetLanguage)
        .Property("LocalizedName", &LanguageSelectionButton::LocalizedName)
        .Property("IsSelected", &LanguageSelectionButton::IsSelected)
        .Property("Flag", &LanguageSelectionButton::Flag)
        .Property("HasFlag", &LanguageSelectionButton::HasFlag)
        .Field("SelectLanguage", &LanguageSelectionButton::SelectLanguage)
        .Method("OnClick", &LanguageSelectionButton::OnClick);
}

void LanguageSelectionPanel::Describe(TypeBuilder<LanguageSelectionPanel>& type) {
    type.Base<OverlayPanel>()
        .Field("buttonsOwner", &LanguageSelectionPanel::buttonsOwner)
        .Field("buttonTemplate", &LanguageSelectionPanel::buttonTemplate)
        .Method("Close", &LanguageSelectionPanel::Close);
}

void LanguageSelectionPanel::OnInitialize() {
    EventBus::Subscribe(this, &LanguageSelectionPanel::SelectLanguage);
}

void LanguageSelectionPanel::SelectLanguage(UINavigation::ShowLanguageSelection& message) {
    // Only one question is open at a time: the one that it replaces is over.
    Answer();
    // The request is held beyond this call because it is answered only later, in Answer.
    languageSelectionEvent = EventBus::Share(message);
    Rebuild();
    Show();
}

// Runs for each request, so that a change in the offered languages or in the current one shows the
// next time the panel opens.
void LanguageSelectionPanel::Rebuild() {
    for (const Ref<SceneObject>& child : buttonsOwner->Children()) {
        if (child) child->DestroyImmediate();
    }
    buttons.clear();
    for (const std::string& language : OfferedLanguages()) AddButton(language);
}

void LanguageSelectionPanel::AddButton(const std::string& language) {
    const Ref<LanguageSelectionButton> button =
        Instantiate(buttonTemplate, buttonsOwner)->GetComponent<LanguageSelectionButton>();
    button->SetLanguage(language);
    std::string name = language;
    // The fallback label: "german" becomes "German". The cast matters because toupper is undefined
    // for negative char values.
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    // An empty list that outlives the statement, so that the reference can bind to either list
    // without a copy.
    static const std::vector<LanguageData> none;
    const std::vector<LanguageData>& entries = QuizGUI::Exists() ? QuizGUI::Instance().Languages() : none;
    const auto entry = std::ranges::find_if(entries, [&](const LanguageData& data) {
        return Strings::EqualsIgnoringAsciiCase(data.languageToken, language);
    });
    if (entry != entries.end()) {
        button->SetFlag(entry->flag);
        // An entry whose name has no text keeps its flag and falls back to the capitalised token.
        name = Texts::TryGet(entry->localizedLanguageName).value_or(name);
    }
    button->SetLocalizedName(std::move(name));
    const bool selected = App::State::Language() == language;
    button->SetIsSelected(selected);
    // Building the button for the current language already stores that language, even if the
    // learner then closes the panel without choosing.
    if (selected) Preferences::Current().SetString(SelectedLanguageToken, Strings::ToLowerAscii(language));
    button->SelectLanguage.AddListener({this, &LanguageSelectionPanel::OnSelectLanguage});
    buttons.push_back(button);
}

void LanguageSelectionPanel::OnSelectLanguage(const std::string& language) {
    for (const Ref<LanguageSelectionButton>& button : buttons) {
        // Compares with the spelling that the button itself passed on, before it is lowered for
        // storage.
        if (button) button->SetIsSelected(button->Language() == language);
    }
    const std::string lowerCase = Strings::ToLowerAscii(language);
    App::State::SetLanguage(lowerCase);
    Preferences& preferences = Preferences::Current();
    preferences.SetString(SelectedLanguageToken, lowerCase);
    // The login service's pages speak the locale kept for them: the next sign-in on this device, after a sign-out,
    // greets in the language chosen here rather than in the one of the sign-in before.
    if (const std::optional<std::string> locale = Languages::GetLocaleFromName(lowerCase)) {
        // A language without a known locale leaves the stored one as it was.
        preferences.SetString(LocaleName, *locale);
    }
}

void LanguageSelectionPanel::Close() {
    // Empties languageSelectionEvent first, so the Answer in OnHide finds nothing left to resolve.
    Answer();
    Hide();
}

void LanguageSelectionPanel::Answer() {
    // The exchange clears the field before resolving, so a request is answered at most once, even
    // if resolving leads back here. A request that is no longer pending is just dropped.
    if (const auto answered = std::exchange(languageSelectionEvent, nullptr); answered && answered->IsPending()) {
        answered->Resolve();
    }
}

}  // namespace Praxim
