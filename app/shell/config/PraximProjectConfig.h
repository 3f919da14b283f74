#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/reflection/TypeBuilder.h"
#include "framework/backend/model/UserInfo.h"
#include "framework/ui/theme/Theme.h"

namespace Praxim {

enum class LoginType { LoginService, Brakmoor, Lumo };
enum class LogoOverride { None, Logo, DarkBackground, LightBackground };
enum class ScoreSystem { Legacy, New };
enum class ComboModes { Fixed, Continuous };
enum class OfflineMode { On, Off, ForcedOn };

/// The switches of the application; one is on when the configuration lists its name exactly.
enum class Feature {
    AutoLogin,
    CategoryBasedRecommendedModules,
    ContinuousBonus,
    Flashcards,
    ForgotPassword,
    ForgotPasswordMail,
    ForgotPasswordPhone,
    HighscoreDepartment,
    HighscoreRegion,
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
    Surveys,
    Certificates,
    NextAndPreviousScenario,
};

struct ProjectThemeElement {
    static void Describe(TypeBuilder<ProjectThemeElement>& type);

    ThemeElementType Type = ThemeElementType::PrimaryColor;
    std::string Color;
};

struct ProjectTheme {
    static void Describe(TypeBuilder<ProjectTheme>& type);

    std::vector<ProjectThemeElement> Elements;
};

/// A module's project configuration, the resource "PraximProjectConfig": which sign-in, scoring and offline play it
/// has, its languages, and which features are on. What the document leaves out is 0, false or empty.
struct PraximProjectConfig {
    static void Describe(TypeBuilder<PraximProjectConfig>& type);

    /// By its exact name, in this case.
    bool HasFeature(Feature feature) const;
    bool HasFeature(std::string_view name) const;

    Praxim::LoginType LoginType = LoginType::LoginService;
    Praxim::LogoOverride LogoOverride = LogoOverride::None;
    Praxim::ScoreSystem ScoreSystem = ScoreSystem::Legacy;
    ComboModes ComboMode = ComboModes::Fixed;
    Praxim::OfflineMode OfflineMode = OfflineMode::On;
    bool HasTimeBonus = false;
    int NextQuestionTime = 0;
    int NumHighscoreEntries = 0;
    bool LoopVideos = false;
    /// A language name such as "english".
    std::string DefaultLanguage;
    std::vector<std::string> Languages;
    std::vector<std::string> Features;
    DisplayFormats NameDisplayFormat = DisplayFormats::FirstLast;
    std::string DefaultDialogBackground;
    ProjectTheme Theme;
    std::string PortalUrl;
    std::string PortalAppUrl;
};

}  // namespace Praxim
