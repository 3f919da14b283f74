#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/shell/config/PraximProjectConfig.h"
#include "engine/core/Color.h"

namespace Praxim {

/// The older form of a module's configuration, from before it became the JSON document "PraximProjectConfig": keyed
/// lists of named texts, colours, features, languages and actors. `ConfigurationParser` reads it.
enum class LoginTypes { orvanePortal, brakmoorWebView, lumoWebView };
enum class LogoOverrides { None, Logo, DarkBackground, LightBackground };
enum class Servers { prod, test };

enum class EssentialKeys {
    CompanyName,
    ModuleName,
    ModuleApprovalLimit,
    NextQuestionTime,
    TimeBonusLimit,
    AppName,
    AppBundleIdentifier,
    AppBundleVersion,
    AppBundleVersionCode,
};

enum class ThemeKeys {
    PrimaryColor,
    SecondaryColor,
    AccentColor,
    PrimaryContentColor,
    SecondaryContentColor,
    AccentContentColor,
    BannerColor,
    BottomBarColor,
    HamburgerBarColor,
    HeaderColor,
    StarColor,
};

enum class FeatureKeys {
    AutoLogin,
    CategoryBasedRecommendedModules,
    ContinuousBonus,
    Flashcards,
    ForgotPassword,
    ForgotPasswordMail,
    ForgotPasswordPhone,
    HighscoreDepartment,
    HighscoreGlobal,
    HighscoreStatus,
    RegionHighscore,
    NamedHighscoreConsent,
    PlayOffline,
    PrivacyPolicy,
    RealDialogs,
    NewUser,
    RegisterWithName,
    RegisterWithMail,
    RegisterWithPhone,
    RegisterWithUsername,
    RegisterWithDepartment,
    RegisterWithPosition,
    RegisterWithEULA,
    TermsOfUse,
    Tutorial,
    BrisholtBrochure,
    Wiki,
    Duel,
    AboutPage,
    RecommendedModules,
    Analytics,
    IgnoreScenarioAccess,
};

enum class LanguageKeys {
    norwegian,
    english,
    swedish,
    finnish,
    chinese,
    french,
    german,
    italian,
    japanese,
    spanish,
    portuguese,
    turkish,
    danish,
};

/// The actors of the module's cast.
enum class CharacterKeys { Foreman, NewColleague, Picker, Driver, Visitor, Clerk };

/// A named text. Each container keeps its key as the name of its enumerator.
struct EssentialsContainer {
    static void Describe(TypeBuilder<EssentialsContainer>& type);
    EssentialsContainer() = default;
    EssentialsContainer(EssentialKeys key, std::string value);

    std::string Key;
    std::string Value;
};

/// A named colour.
struct ThemeContainer {
    static void Describe(TypeBuilder<ThemeContainer>& type);
    ThemeContainer() = default;
    ThemeContainer(ThemeKeys key, Color value);

    std::string Key;
    Color Value = Color::Clear();
};

struct FeatureContainer {
    static void Describe(TypeBuilder<FeatureContainer>& type);
    FeatureContainer() = default;
    FeatureContainer(FeatureKeys key, bool value);

    std::string Key;
    bool Value = false;
};

struct LanguageContainer {
    static void Describe(TypeBuilder<LanguageContainer>& type);
    LanguageContainer() = default;
    LanguageContainer(LanguageKeys key, bool value);

    std::string Key;
    bool Value = false;
};

struct CharacterContainer {
    static void Describe(TypeBuilder<CharacterContainer>& type);
    CharacterContainer() = default;
    CharacterContainer(CharacterKeys key, bool value);

    std::string Key;
    bool Value = false;
};

/// A module's settings in the older form. Containers are found by their key, trimmed, in any case; asking for one that
/// is missing warns and hands out an empty one that is not added.
struct PraximConfiguration {
    static void Describe(TypeBuilder<PraximConfiguration>& type);

    bool HasEssentialsContainer(std::string_view name) const;
    EssentialsContainer GetEssentialsContainer(EssentialKeys key) const;
    EssentialsContainer GetEssentialsContainer(std::string_view name) const;
    /// By its exact name; any other throws `ArgumentException`.
    static EssentialKeys GetEssentialsKey(std::string_view name);
    static bool IsInEssentialsKeys(std::string_view name);
    /// The first container of exactly that key.
    void RemoveEssentials(std::string_view key);

    bool HasThemeContainer(std::string_view name) const;
    ThemeContainer GetThemeContainer(ThemeKeys key) const;
    ThemeContainer GetThemeContainer(std::string_view name) const;
    static ThemeKeys GetThemeKey(std::string_view name);
    static bool IsInThemeKeys(std::string_view name);
    void RemoveTheme(std::string_view key);

    bool HasFeatureContainer(std::string_view name) const;
    FeatureContainer GetFeatureContainer(FeatureKeys key) const;
    FeatureContainer GetFeatureContainer(std::string_view name) const;
    static FeatureKeys GetFeatureKey(std::string_view name);
    static bool IsInFeatureKeys(std::string_view name);
    void RemoveFeature(std::string_view key);

    bool HasLanguageContainer(std::string_view name) const;
    LanguageContainer GetLanguageContainer(LanguageKeys key) const;
    LanguageContainer GetLanguageContainer(std::string_view name) const;
    static LanguageKeys GetLanguageKey(std::string_view name);
    static bool IsInLanguageKeys(std::string_view name);
    void RemoveLanguage(std::string_view key);

    bool HasCharacterContainer(std::string_view name) const;
    CharacterContainer GetCharacterContainer(CharacterKeys key) const;
    CharacterContainer GetCharacterContainer(std::string_view name) const;
    static CharacterKeys GetCharacterKey(std::string_view name);
    static bool IsInCharacterKeys(std::string_view name);
    void RemoveCharacter(std::string_view key);

    /// The value of the feature's container; false when it has none.
    bool HasFeature(FeatureKeys key) const;
    bool HasFeature(std::string_view name) const;
    /// How many languages are on.
    int LanguageCount() const;
    /// Adds an empty container for each essential, feature, language and actor that has none yet, in the order of
    /// their enumerations. Colours are not added.
    void InitDefaults();

    /// The same settings in the form the application reads.
    PraximProjectConfig ToProjectConfig() const;

    LoginTypes LoginType = LoginTypes::orvanePortal;
    LogoOverrides LogoOverride = LogoOverrides::None;
    ComboModes ComboMode = ComboModes::Fixed;
    Praxim::ScoreSystem ScoreSystem = ScoreSystem::Legacy;
    Praxim::OfflineMode OfflineMode = OfflineMode::On;
    Servers Server = Servers::prod;
    bool HasTimeBonus = false;
    bool VideoLooping = false;
    LanguageKeys DefaultLanguage = LanguageKeys::norwegian;
    std::string DefaultDialogBackground;
    DisplayFormats DisplayFormat = DisplayFormats::FirstLast;
    std::vector<EssentialsContainer> EssentialsList;
    std::vector<ThemeContainer> ThemeList;
    std::vector<FeatureContainer> FeatureList;
    std::vector<LanguageContainer> LanguageList;
    std::vector<CharacterContainer> CharacterList;
    // How the lists were last shown to whoever edited them; kept so that such a file reads back as it was.
    bool IsEssentialsExpanded = true;
    bool IsThemeExpanded = true;
    bool IsFeaturesExpanded = true;
    bool IsLanguagesExpanded = true;
    bool IsCharactersExpanded = true;
};

}  // namespace Praxim
