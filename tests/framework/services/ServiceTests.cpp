/*
 * Exercises the framework's services through their public calls, from encryption, settings and
 * texts to scoring, preferences, web requests and deep links. Most tests feed in a small JSON or
 * XML document, or a launch argument, and compare the values that come out. Resources and
 * arguments are set before Restart, because the restarted application is what reads them. Expected
 * complaints are counted with log.Take, so a message that is missing or repeated fails the test as
 * well.
 */
#include <fmt/format.h>

#include "engine/core/Culture.h"
#include "engine/net/Network.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "framework/foundation/serialization/XmlConverter.h"
#include "framework/services/config/BackendLink.h"
#include "framework/services/config/Config.h"
#include "framework/services/config/Deployment.h"
#include "framework/services/config/DeveloperSettings.h"
#include "framework/services/config/Settings.h"
#include "framework/services/data/OptionalData.h"
#include "framework/services/launch/AutoInitializer.h"
#include "framework/services/launch/CommandLineUtility.h"
#include "framework/services/launch/Deeplink.h"
#include "framework/services/resources/ResourceException.h"
#include "framework/services/scoring/ScoreEventMessage.h"
#include "framework/services/scoring/ScoreUtility.h"
#include "framework/services/storage/Crypto.h"
#include "framework/services/storage/OfflinePlaythrough.h"
#include "framework/services/storage/PersistentData.h"
#include "framework/services/texts/LocalizedText.h"
#include "framework/services/texts/Localizer.h"
#include "framework/services/texts/Texts.h"
#include "framework/services/web/HttpRequestHelper.h"
#include "framework/services/web/ResourceLoader.h"
#include "framework/services/web/WWWExtensions.h"
#include "tests/support/FrameworkTest.h"

namespace Praxim {
namespace {

using testing::ElementsAre;
using testing::Pair;

class ServiceTest : public FrameworkTest {
protected:
    // The file must be written before the restart that reads it. A second call within one test
    // replaces the first deployment, which is how the encryption test changes its key.
    void Deploy(std::string_view json) {
        WriteResource("Config/Deployment.json", json);
        Restart();
    }
};

// Records its calls instead of displaying anything. The list gains one text per Localize, so the
// order and number of language updates can be checked, and the counter tells whether
// initialization ran.
struct CountingPanel final : Component, ILocalizable, IInitializable {
    static void Describe(TypeBuilder<CountingPanel>& type) {
        // Makes the title settable from scene markup, as the last test does with its title
        // attribute.
        type.Base<Component>().Field("title", &CountingPanel::title);
    }
    void Localize() override { shown.push_back(title.Localized()); }
    void Initialize() override { ++initialized; }

    LocalizedText title;
    std::vector<std::string> shown;
    int initialized = 0;
};

// Supplies nothing but the list; the typed lookups used on it come from IOptionalData.
// OptionalDataKinds tells the converter which element classes the list may contain.
struct Record final : IOptionalData {
    static void Describe(TypeBuilder<Record>& type) { type.Field("OptionalData", &Record::data, OptionalDataKinds()); }
    const OptionalDataList& OptionalDatas() const override { return data; }

    OptionalDataList data;
};

TEST_F(ServiceTest, CryptoAgreesWithOpenssl) {
    // No key has been deployed yet, and encrypting fails instead of falling back on some default.
    EXPECT_THROW(Crypto::Encrypt("a"), DeploymentException);
    // AES-256 needs a key of 32 bytes and CBC an initialization vector of 16, which are the
    // lengths of these two strings.
    Deploy(R"({"cipherKey": "01234567890123456789012345678901", "cipherIv": "9876543210987654"})");

    // printf TEXT | iconv -t utf-16le | openssl enc -aes-256-cbc -K KEY_IN_HEX -iv IV_IN_HEX -base64
    const std::string text = "Hei på deg 😀", encrypted = "SA0Ek4E9CoBDclVZhvC4MNBf7aY+p38tjJGrRSBCu2Q=";
    // The text is 13 UTF-16 units, as the emoji takes two. That makes 26 bytes, padded to 32, or
    // 44 characters of Base64. Encoding the text as UTF-8 would give another result.
    EXPECT_EQ(Crypto::Encrypt(text), encrypted);
    EXPECT_EQ(Crypto::Decrypt(encrypted), text);
    EXPECT_EQ(Crypto::Decrypt(Crypto::Encrypt("a")), "a");
    EXPECT_EQ(Crypto::Encrypt("") + Crypto::Decrypt(""), "");

    // In turn: characters outside the alphabet, a length that is no multiple of four, padding in
    // the middle, and nothing but padding.
    for (const char* notBase64 : {"not Base64!!", "AAAAA", "A=AAAAAAAAAA", "===="}) {
        EXPECT_THROW(Crypto::Decrypt(notBase64), FormatException) << notBase64;
    }
    // Valid Base64, but neither this nor the next gives a whole block of 16 bytes. The 4 bytes
    // here count as a bad argument, the 12 bytes below as a cryptographic failure.
    EXPECT_THROW(Crypto::Decrypt("AAAAAA=="), ArgumentException);
    EXPECT_THROW(Crypto::Decrypt("AAAAAAAAAAAAAAAA"), CryptographicException);
    // The key differs in its first digit only, and the text encrypted before must be refused.
    Deploy(R"({"cipherKey": "11234567890123456789012345678901", "cipherIv": "9876543210987654"})");
    EXPECT_THROW(Crypto::Decrypt(encrypted), CryptographicException);
}

TEST_F(ServiceTest, DeploymentTakesPlainHttpOnlyForLoopback) {
    // Two of these addresses use plain HTTP. The loopback one is kept and makes the deployment
    // local; the login address is reported, and requiring it later throws.
    Deploy(
        R"({"backendUrl": "http://127.0.0.1:1/api", "loginUrl": "http://example.com", "websiteUrl": "https://a.b"})");
    EXPECT_EQ(log.Take("'loginUrl' is not an HTTPS address"), 1);
    EXPECT_THROW(Deployment::Require(&Deployment::LoginUrl), DeploymentException);
    EXPECT_TRUE(Deployment::Current().IsLocal());
    EXPECT_EQ(App::Info::TermsOfServiceUrl(), "https://a.b/tos.html");

    // The document breaks off inside the token. The log has to say that the JSON is invalid
    // without repeating any of its content.
    Deploy(R"({"apiToken": "secret)");
    EXPECT_EQ(log.Take("secret"), 0);
    EXPECT_EQ(log.Take("not valid JSON"), 1);
}

TEST_F(ServiceTest, AConfigurationWithoutARequiredKeyIsRefused) {
    log.Allow("");
    WriteResource("Config/ApplicationConfiguration.json", R"({"ClientCompanyName": "a", "ModuleName": "b"})");
    Restart();
    // ModuleName is present in the file, yet reading it throws: one missing key makes the whole
    // configuration unusable.
    EXPECT_THROW(App::Info::ModuleName(), JsonException);
    EXPECT_GT(log.Take("ApplicationConfiguration is invalid or corrupt."), 0);
}

TEST_F(ServiceTest, ReachabilityIsAskedForOnlyNowAndThen) {
    Network::OverrideReachability(Reachability::Lan);
    StepSeconds(1.4);
    EXPECT_FALSE(App::State::IsOffline());
    // The network goes away at 1.4 seconds. At 2.4 the earlier answer still stands, and at 2.8 the
    // change has been noticed.
    Network::OverrideReachability(Reachability::None);
    StepSeconds(1);
    EXPECT_FALSE(App::State::IsOffline());
    StepSeconds(0.4);
    EXPECT_TRUE(App::State::IsOffline());
}

TEST_F(ServiceTest, SettingsAreOneCopyThatCanBeReset) {
    int resets = 0;
    const ActionOf<DeveloperSettings&> count(this, [&] { ++resets; });
    // The first argument says whether to add or remove the handler. Removal below passes the same
    // handler object, and the reset after it is no longer counted.
    Settings::OnReset<DeveloperSettings>(true, count);
    // Writes to the shared runtime copy, so App::DebugLevel sees the change without being told.
    // Reset brings back the packaged value.
    Settings::Get<DeveloperSettings>().GlobalDebugLevelOverride = DebugLevel::Verbose;
    EXPECT_EQ(App::DebugLevel(), DebugLevel::Verbose);

    EXPECT_TRUE(Settings::Reset<DeveloperSettings>());
    EXPECT_EQ(App::DebugLevel(), DebugLevel::Warning);
    Settings::OnReset<DeveloperSettings>(false, count);
    Settings::Reset<DeveloperSettings>();
    EXPECT_EQ(resets, 1);

    // A class without any packaged settings. Get throws for it, while GetRuntimeCopy returns
    // nothing.
    struct UnpackagedSettings : SettingsAsset {};
    EXPECT_THROW(Settings::Get<UnpackagedSettings>(), SettingNotFoundException);

    const DeveloperSettings& developer = Settings::Get<DeveloperSettings>();
    // Compares addresses: both ways must lead to the same object, not to equal copies.
    EXPECT_EQ(Settings::GetRuntimeCopy(TypeOf<DeveloperSettings>()).get(), &developer);
    EXPECT_FALSE(Settings::GetRuntimeCopy(TypeOf<UnpackagedSettings>()));
    EXPECT_EQ(developer.Category(), "Developer");
    // The category matches in any letter case, with the class suffix whole, doubled, without its
    // last letter or absent. The suffix itself is case-sensitive, which is why "DeveloperSETTINGS"
    // fails.
    for (const char* name : {"DeveloperSettings", "developer", "DeveloperSetting", "DeveloperSettingSettings"}) {
        EXPECT_TRUE(developer.CompareCategory(name)) << name;
    }
    EXPECT_FALSE(developer.CompareCategory("DeveloperSETTINGS"));
    EXPECT_EQ(SettingsAsset::GetCategory(&developer), "Developer");
    EXPECT_EQ(SettingsAsset::GetCategory(nullptr), std::nullopt);
    EXPECT_EQ(SettingsAsset::GetPriority(developer), 999);
    EXPECT_TRUE(SettingsAsset::ReturnCopyAtRuntime(developer));

    int modified = 0;
    const ActionOf<DeveloperSettings&> note(this, [&] { ++modified; });
    SettingsAssetExtensions::OnModified(developer, true, note);
    Settings::NotifyModified(Settings::Get<DeveloperSettings>());
    SettingsAssetExtensions::OnModified(developer, false, note);
    Settings::NotifyModified(Settings::Get<DeveloperSettings>());
    EXPECT_EQ(modified, 1);
}

TEST_F(ServiceTest, ABrokenSettingsFileCostsNoOtherClassItsSettings) {
    // The markup ends in the middle of an attribute. That file is left out with one log entry
    // naming its line, and the other settings still load.
    WriteResource("Config/Broken.xml", "<MouseCursorSettings size=");
    Restart();
    struct UnpackagedSettings : SettingsAsset {};
    EXPECT_FALSE(Settings::TryGet<UnpackagedSettings>());
    EXPECT_EQ(Settings::Get<DeveloperSettings>().GlobalDebugLevelOverride, DebugLevel::Warning);
    EXPECT_EQ(log.Take("settings file is left out: Config/Broken.xml:1"), 1);
}

TEST_F(ServiceTest, NoAccessTokenCanShipInTheSettings) {
    WriteResource("Config/DeveloperSettings.xml", R"(<DeveloperSettings accessToken="abc"/>)");
    log.Allow("accessToken");
    Restart();
    // The restart goes through; the refusal comes when the settings are asked for.
    EXPECT_THROW(Settings::Get<DeveloperSettings>(), MarkupException);
}

TEST_F(ServiceTest, DownloadedSettingsGoByLanguageAndConvertOnlyWhenAllowed) {
    // Builds the value for one language. Each is stored as a string, so asking for another type
    // needs a conversion.
    const auto entry = [](std::string_view language, std::string_view value) {
        return fmt::format(
            "<LocalizedSetting><Language>{}</Language><OptionalDataString><Value>{}</Value>"
            "</OptionalDataString></LocalizedSetting>",
            language, value);
    };
    Settings::InitializeLocalizedSettings(
        "<ArrayOfLocalizedSettingsCategory><LocalizedSettingsCategory><Settings><LocalizedSettings><Name>Loud</Name>"
        "<Languages>" +
        entry("default", "2.5") + entry("english", "true") +
        "</Languages></LocalizedSettings></Settings></LocalizedSettingsCategory></ArrayOfLocalizedSettingsCategory>");

    EXPECT_EQ(Settings::TryGetValue<std::string>("LOUD"), "true");
    EXPECT_EQ(Settings::TryGetValue<bool>("Loud", "English", true), true);
    // There is no Danish entry, so the default "2.5" is used, and as an int it becomes 2.
    EXPECT_EQ(Settings::TryGetValue<int>("Loud", "danish", true), 2);
    EXPECT_EQ(Settings::TryGetValue<bool>("Quiet"), std::nullopt);
    // Conversion was not allowed in this call. The result is empty, and the log mentions that a
    // conversion exists.
    EXPECT_EQ(Settings::TryGetValue<bool>("Loud"), std::nullopt);
    EXPECT_EQ(log.Take("conversion exists."), 1);
    // Allowed this time, but the English value is "true", which cannot become a number.
    EXPECT_EQ(Settings::TryGetValue<float>("Loud", {}, true), std::nullopt);
    EXPECT_EQ(log.Take("Cannot convert"), 1);
}

TEST_F(ServiceTest, TextsAreFoundInAnyCaseWithTheApplicationsOwnBehindThem) {
    // Whatever stands before the first tag is skipped. The element names are the languages, and
    // they match in any letter case, as the ids do.
    Texts::InitializeTexts(R"(junk<T><Text id="Hi"><English>Hello</English><norwegian>Hei</norwegian></Text></T>)");
    EXPECT_EQ(Texts::Get("HI", "English"), "Hello");
    EXPECT_EQ(Texts::Get("hi"), "Hello");
    // Get answers an unknown id with the id itself, so a missing text stays visible. GetEventually
    // reports the same case as a failure.
    EXPECT_EQ(Texts::Get("unknown"), "unknown");
    EXPECT_EQ(Texts::GetEventually("unknown").Failure().Message(), "unknown (language: english)");

    EXPECT_EQ(Texts::TryGet("btn_retry"), "Try again");
    EXPECT_EQ(Texts::Get("btn_retry", "norwegian"), "Prøv igjen");
    // The texts packaged for the module are another course's, should the content server publish another.
    EXPECT_EQ(Texts::Get("lbl_module_name"), "lbl_module_name");
    // The fallbacks differ: the application's own texts turn to English when a language is
    // missing, whereas a downloaded text gives back its id and logs the missing language.
    EXPECT_EQ(Texts::Get("btn_retry", "danish"), "Try again");
    EXPECT_EQ(Texts::Get("hi", "danish"), "hi");
    EXPECT_EQ(log.Take("Language not found: danish"), 1);

    // A document that cannot be parsed throws and leaves the texts loaded before in place.
    EXPECT_THROW(Texts::InitializeTexts("<T><Text>"), XmlException);
    EXPECT_EQ(Texts::Get("hi"), "Hello");
}

TEST_F(ServiceTest, ALanguageChangeReachesTheLivingComponentsAndTheCulture) {
    const Ref<CountingPanel> panel = Add<CountingPanel>(), doomed = Add<CountingPanel>();
    // The blanks around the id are ignored when the text is looked up.
    panel->title = " btn_yes ";
    Localizer::Register(doomed);
    Localizer::Register(panel);
    // Registering localizes at once, so doing it twice gives the first two "Yes". The panel is
    // still listed once, as the single "Ja" below shows.
    Localizer::Register(panel);
    // Destroyed while still registered; the language change must pass over it.
    doomed->DestroyImmediate();

    App::State::SetLanguage("norwegian");
    // Setting the same language again is no change and adds no second "Ja".
    App::State::SetLanguage("norwegian");
    EXPECT_EQ(Culture::Current().Name(), "nb-NO");
    EXPECT_EQ((LocalizedString{{{"english", "a"}, {"Norwegian", "b"}}}.Value()), "b");
    // The current language is Norwegian and neither entry has it. The first entry is taken then,
    // not the English one.
    EXPECT_EQ((LocalizedString{{{"danish", "a"}, {"english", "b"}}}.Value()), "a");
    App::State::SetLanguage("");
    EXPECT_THAT(panel->shown, ElementsAre("Yes", "Yes", "Ja", "Yes"));
}

TEST_F(ServiceTest, ScoringDefinitionsSurviveBadDocuments) {
    EXPECT_THROW(ScoringDefinition::GetByResourceId("r"), InvalidResourceException);
    // The names differ in letter case alone, so the second is a duplicate. The first stays, and
    // the score below is 7, not 8.
    ScoringDefinition::Initialize(R"([{"name": "A.b.c", "category": "Quiz", "value": 7, "resource_id": "r"},
                                      {"name": "a.B.c", "value": 8}])");
    EXPECT_EQ(log.Take("Duplicate: a.B.c"), 1);
    // Blanks around "[]" are ignored, but a blank inside makes the text different, and "[ ]" is
    // rejected. A document that is no array throws at once instead of rejecting the promise.
    EXPECT_TRUE(ScoringDefinition::Initialize(" [] ").IsResolved());
    EXPECT_TRUE(ScoringDefinition::Initialize("[ ]").IsRejected());
    EXPECT_TRUE(ScoringDefinition::Initialize(R"([{"BaseValue": 1}])").IsRejected());
    EXPECT_THROW(ScoringDefinition::Initialize("{}"), JsonException);

    // The definitions of the first document are still there after all the bad ones.
    const ScoringDefinition definition = ScoringDefinition::Get("A.B.C");
    EXPECT_EQ(definition, ScoringDefinition::GetByResourceId("r"));
    EXPECT_EQ(definition.CreateEvent()->Score(), 7);
    EXPECT_EQ(definition.CreateEvent()->Description(), "Quiz");
    // The id "a" matches the leading part of the name "A.b.c". A text found this way takes
    // precedence over the category, and a description given in the call over both.
    Texts::InitializeTexts(R"(<T><Text t="a"><english>Well done</english></Text></T>)");
    EXPECT_EQ(definition.CreateEvent()->Description(), "Well done");
    EXPECT_EQ(definition.CreateEvent("Bonus")->Description(), "Bonus");
}

TEST(ScoreUtilityTest, StarsBeginAtTheirPercentages) {
    for (int stars = 1; stars <= 5; ++stars) {
        const int required = std::array{1, 25, 50, 80, 100}[stars - 1];
        EXPECT_EQ(ScoreUtility::PercentageRequiredForStars(stars), required);
        EXPECT_EQ(ScoreUtility::StarsFromPercentage(required), stars);
        // One percent below a threshold gives one star less: 50 percent earns three stars, 49
        // earns two, and 0 earns none.
        EXPECT_EQ(ScoreUtility::StarsFromPercentage(required - 1), stars - 1);
    }
    EXPECT_EQ(ScoreUtility::PercentageRequiredForStars(6), 0);
    // 4 of 5 is 80 percent, the threshold for four stars. A threshold score of 0 gives no stars
    // and must not lead to a division by zero.
    EXPECT_EQ(ScoreUtility::StarsFromScoreAndMaxStarsThresholdScore(4, 5), 4);
    EXPECT_EQ(ScoreUtility::StarsFromScoreAndMaxStarsThresholdScore(4, 0), 0);
}

TEST_F(ServiceTest, OptionalDataAnswersForWhatItStoresOrRefersTo) {
    // Has to come before the record is queried, because its last three entries refer to
    // definitions by resource id or name.
    ScoringDefinition::Initialize(R"([{"name": "Big", "value": 9, "resource_id": "big-one"}])");
    const Record record = XmlConverter::Deserialize<Record>(R"(<Record><OptionalData>
        <OptionalDataBool><Name>SKIP</Name><Value>true</Value></OptionalDataBool>
        <OptionalDataFloat><Name>twice</Name><Value>2.5</Value></OptionalDataFloat>
        <OptionalDataFloat><Name>Twice</Name><Value>4</Value></OptionalDataFloat>
        <OptionalDataColor><Name>tint</Name><Value>80FF0000</Value></OptionalDataColor>
        <OptionalDataLocalizedString><Name>hint</Name><Value><Elements>
          <Element><Language>english</Language><Value>Look up</Value></Element>
        </Elements></Value></OptionalDataLocalizedString>
        <OptionalDataScoreDefinition><Name>a</Name><Value>big-one</Value></OptionalDataScoreDefinition>
        <OptionalDataScoreDefinition><Name>b</Name><Value>big</Value></OptionalDataScoreDefinition>
        <OptionalDataScoreDefinition><Name>c</Name><Value>none</Value></OptionalDataScoreDefinition>
      </OptionalData></Record>)")
                              .value();

    EXPECT_TRUE(record.GetBool("skip"));
    // The entry exists but holds a colour, so the default is returned. With no default, a missing
    // entry throws instead.
    EXPECT_FALSE(record.GetBool("tint", false));
    EXPECT_THROW(record.GetBool("absent"), ArgumentNullException);
    // Names ignore case, so two floats answer to this one. A single lookup refuses to choose
    // between them, while GetValues returns both in document order.
    EXPECT_THROW(record.TryGet<float>("twice"), InvalidOperationException);
    EXPECT_THAT(OptionalDataHelperExtensions::GetValues<float>(record.data), ElementsAre(2.5f, 4.0f));
    // The digits are read as alpha, red, green and blue: 80 is an alpha of 128, and FF a red of
    // 255.
    EXPECT_EQ(record.Get<Color>("tint"), Color::FromBytes(255, 0, 0, 128));
    EXPECT_EQ(record.Get<ColorReference>("tint").ResourceId(), "80FF0000");
    EXPECT_EQ(record.Get<LocalizedString>("hint").Value(), "Look up");
    EXPECT_EQ(record.Get<ScoringDefinition>("a").Value(), 9);
    // "big-one" is found by id and "big" by name. "none" refers to nothing and is left out.
    EXPECT_EQ(record.GetScoringDefinitions().size(), 2u);
    // The first entry is the bool, and it is not turned into a string on request.
    EXPECT_THROW(record.data.front()->GetAs<std::string>(), InvalidCastException);
    EXPECT_THAT([&] { OptionalDataHelperExtensions::GetString(record.data, "absent"); },
                testing::ThrowsMessage<ArgumentNullException>(testing::HasSubstr("no default-value was supplied")));
    EXPECT_EQ(OptionalDataHelperExtensions::GetFloat(record.data, "absent", 1.5f), 1.5f);

    // A name, a value and an id are given once: the first stays.
    OptionalDataOf<bool> flag("first", true);
    // Later calls are ignored without a word here, whereas the colour reference below throws on
    // its second id and keeps the first.
    flag.SetName("second");
    flag.SetValue(false);
    EXPECT_TRUE(flag.IsKey("FIRST") && flag.Value());
    ColorReference color;
    color.SetResourceId("80FF0000");
    EXPECT_THAT([&] { color.SetResourceId("FF000000"); },
                testing::ThrowsMessage<InvalidOperationException>("This property can only be set once."));
    EXPECT_EQ(ResourceReference::Resolve(color), Color::FromBytes(255, 0, 0, 128));
}

TEST_F(ServiceTest, APreferenceKeepsThePrefixThatItWasMadeWith) {
    // Made before anyone is logged in, so it keeps the general prefix even when it is read after
    // the login below.
    const LocalPrefsWrapper::Int before("Quality", -100);
    BackendLink::Current().IsLoggedIn = [] { return true; };
    BackendLink::Current().UserHash = [] { return std::string("ABC"); };
    // Reading also stores the default, which is why -100 is found in the preferences after the
    // restart.
    EXPECT_EQ(before.Value(), -100);
    LocalPrefsWrapper::Int("Quality", 1).SetValue(3);
    DevicePref::Bool("Muted").SetValue(true);
    // Constructing it is enough: the same full name already has the default 1, and the conflict is
    // logged with both values.
    LocalPrefsWrapper::Int("Quality", 2);
    EXPECT_EQ(log.Take("'ABC-Quality' has differing default values! -> '2' vs '1'"), 1);

    Restart();
    EXPECT_EQ(Preferences::Current().GetInt("sample_safety-Quality"), -100);
    EXPECT_EQ(Preferences::Current().GetInt("ABC-Quality"), 3);
    // Device preferences have a prefix of their own, whoever is logged in, and a bool is stored as
    // 1.
    EXPECT_EQ(Preferences::Current().GetInt("dp-Muted"), 1);
}

TEST_F(ServiceTest, APreferenceIsWrittenOnlyWhenItsValueChanges) {
    struct Counted : DevicePref::String {
        using DevicePref::String::String;
        // The hook is const because reading a value can already trigger it, so the counter has to
        // be mutable.
        void OnValueChangedInternal() const override { ++changes; }
        mutable int changes = 0;
    };
    const Counted name("Name", "a");
    EXPECT_EQ(name.InternalName(), DevicePref::GetPrefix() + "-Name");
    // The hash depends on the value, so computing it reads the preference for the first time.
    const size_t first = name.GetHashCode();
    EXPECT_EQ(name.changes, 1);  // the first reading stored the default
    name.SetValue("a");
    EXPECT_EQ(name.changes, 1);
    name.SetValue("b");
    EXPECT_EQ(name.changes, 2);
    EXPECT_NE(name.GetHashCode(), first);
}

TEST_F(ServiceTest, OlderRecordsAreRead) {
    // Moods in the old form. The two values come back as three, with a 0 between them.
    Preferences::Current().SetString("OfflineMoods", "4;5");
    App::Info::SetClientCompanyName("brindle");
    OfflinePlaythrough::SavePlaythrough(120);
    const OfflineData data = OfflinePlaythrough::GetOfflineData().value();
    EXPECT_EQ(data.Score, 120);
    EXPECT_THAT(data.Moods, ElementsAre(4, 0, 5));
    // Reading the record also consumes it, so a second call finds nothing.
    EXPECT_FALSE(OfflinePlaythrough::GetOfflineData());

    Config::Instance().SetConfigResource("<a><SceneName>Hall</SceneName><SupportsRecovery>True</SupportsRecovery></a>");
    EXPECT_EQ(Config::Instance().SceneName, "Hall");
    EXPECT_FALSE(Config::Instance().SupportsRecovery);
}

TEST(ArgumentTest, ValuesAreKeptWhole) {
    // A value runs to the next "&" and keeps its own "=" signs. "key=" has an empty value, while a
    // bare "test" has none. Asking for token is answered by the accessToken that comes first, but
    // "latest=" inside a value is not mistaken for test.
    const struct {
        const char *text, *name;
        std::optional<std::string> value;
    } cases[] = {
        {"a=1&B=2", "b", "2"},
        {"key=", "key", ""},
        {"k=ab==", "k", "ab=="},
        {"accessToken=x&token=y", "token", "x"},
        {"praxim://open?scenario=7", "scenario", "7"},
        {"token=latest=", "test", std::nullopt},
        {"test", "test", std::nullopt},
    };
    for (const auto& [text, name, value] : cases) {
        EXPECT_EQ(CommandLineUtility::GetArgumentValue(text, name), value) << text;
    }
    // The token's value goes, including its trailing "==", while its name and the other parameters
    // stay.
    EXPECT_EQ(Deeplink::WithoutTokens("a://b?accessToken=x==&c=d"), "a://b?accessToken=&c=d");
}

TEST_F(ServiceTest, RequestsAreBuiltAsTheBackendAndTheContentServerReadThem) {
    // Spaces and line ends around "{}" are ignored; a leading tab or a blank between the braces is
    // not.
    for (const auto& [json, empty] : {std::pair{"", true}, {"  {}\r\n", true}, {"{ }", false}, {"\t{}", false}}) {
        EXPECT_EQ(HttpRequestHelper::IsJsonDataEmpty(json), empty) << json;
    }
    // An empty JSON object is not sent, so the request has no body at all.
    EXPECT_FALSE(HttpRequestHelper::Post("http://a/b", "{}")->Upload());
    const auto form = HttpRequestHelper::Post("http://a/b", std::map<std::string, std::string>{{"a b", "1&2"}});
    EXPECT_EQ(form->Method(), "POST");
    // The blank becomes %20, not a plus sign, and the "&" is escaped so that it cannot split the
    // field in two.
    EXPECT_EQ(form->Upload()->Bytes, "a%20b=1%262");
    EXPECT_EQ(HttpRequestHelper::Head("http://a/b")->Method(), "HEAD");

    // Each helper returns the request it was given, so the calls nest from the inside out. A
    // header set twice keeps the later value, and a null request stays null.
    const auto chained = HttpRequestHelper::WithRequestHeaders(
        HttpRequestHelper::WithAuthToken(HttpRequestHelper::WithApiToken(HttpRequestHelper::Get("http://a"), "k"), "t"),
        {{"X-One", "1"}, {"X-One", "2"}});
    EXPECT_EQ(chained->Header("API-Token"), "k");
    EXPECT_EQ(chained->Header("Authorization"), "Bearer t");
    EXPECT_EQ(chained->Header("X-One"), "2");
    EXPECT_FALSE(HttpRequestHelper::WithApiToken(nullptr, "k"));

    std::optional<std::map<std::string, std::string>> parameters;
    // A value ends at a second "=", so x is "1". A name without "=" gets an empty value, the empty
    // pair is skipped, and %20 is decoded.
    EXPECT_TRUE(HttpRequestHelper::TryGetUrlParams("a?x=1=9&y&&z=%20", parameters));
    EXPECT_THAT(*parameters, ElementsAre(Pair("x", "1"), Pair("y", ""), Pair("z", " ")));
    // False has two forms: a query without parameters leaves an empty map, and an address without
    // a question mark leaves no map.
    EXPECT_FALSE(HttpRequestHelper::TryGetUrlParams("a?&", parameters));
    EXPECT_THAT(*parameters, testing::IsEmpty());
    EXPECT_FALSE(HttpRequestHelper::TryGetUrlParams("a", parameters));
    EXPECT_FALSE(parameters);
    EXPECT_THROW(HttpRequestHelper::TryGetUrlParams("", parameters), ArgumentNullException);
    EXPECT_THROW(HttpRequestHelper::TryGetUrlParams("a?x=1&x=2", parameters), ArgumentException);

    WebForm fields;
    // The two member pointers pick the name and the value from each element, so any list can
    // supply fields. They are encoded in the order they were added.
    WWWExtensions::AddFields(fields, std::vector<std::pair<std::string, int>>{{"n", 3}},
                             &std::pair<std::string, int>::first, &std::pair<std::string, int>::second);
    WWWExtensions::AddFields(fields, {{"t", "x"}});
    EXPECT_EQ(fields.Encode().Bytes, "n=3&t=x");

    for (const auto& [path, address] :
         {std::pair{"http://a/b", "file://a/b"}, {"FILE://a", "FILE://a"}, {"/data/x.png", "file:///data/x.png"}}) {
        EXPECT_EQ(ResourceLoader::EnsureFileProtocol(path), address);
    }
    const Files::TemporaryFolder folder;
    Files::Write(folder.Path() / "lines.txt", "one\r\ntwo\r\n\r\nthree");
    // Line ends become "\n", blank lines survive, and the last line gets an end it did not have in
    // the file.
    EXPECT_EQ(FileHelper::ReadAllText(folder.Path() / "lines.txt"), "one\ntwo\n\nthree\n");
    EXPECT_TRUE(FileHelper::AbsoluteResourceFolderPath().ends_with("/Resources/"));
}

TEST_F(ServiceTest, TheFirstLinkTakesThePlaceOfTheLaunchArguments) {
    arguments = {"test=TRUE", "praxim://open?scenario=a%20b", "praxim://open?scenario=later"};
    Restart();
    EXPECT_TRUE(App::Info::IsTest());

    // The first link replaces the arguments as a whole. Its scenario is decoded to "a b", the
    // later link is not used, and test=TRUE no longer applies.
    CommandLineUtility::Initialize();
    EXPECT_EQ(CommandLineUtility::TryGetArg("scenario"), "a b");
    EXPECT_FALSE(App::Info::IsTest());
    const Promise wait = CommandLineUtility::WaitForDeeplink();
    // A link has already arrived, so the wait ends early. Without one it takes much longer, as the
    // test of the wait shows.
    StepSeconds(0.35);
    EXPECT_TRUE(wait.IsResolved());
}

TEST_F(ServiceTest, OneReceiverOutlivesSceneLoadsAndHandsLinksToWhoeverListens) {
    WriteResource("Empty.xml", "<Scene/>");
    // Loading a scene replaces its objects, so finding the receiver afterwards shows that it does
    // not belong to the scene.
    Scenes::Load("Empty");
    const Ref<DeeplinkReceiver> receiver = DeeplinkReceiver::Current();
    ASSERT_TRUE(receiver);
    EXPECT_EQ(receiver->Object().Name(), "[EngineDeeplinks]");

    std::vector<std::string> links;
    Deeplink::Received().Subscribe({this, [&](const std::string& link) { links.push_back(link); }});
    receiver->OnDeeplink("praxim://open?scenario=a%20b");
    // Listeners get the link already decoded, with a blank in place of %20.
    EXPECT_THAT(links, ElementsAre("praxim://open?scenario=a b"));

    // The newcomer is logged and its object renamed, and the first receiver stays the current one.
    const Ref<DeeplinkReceiver> second = SceneObject::Create("Second")->AddComponent<DeeplinkReceiver>();
    EXPECT_EQ(log.Take("Duplicate instances of DeeplinkReceiver"), 1);
    EXPECT_EQ(second->Object().Name(), "Second (Duplicate)");
    EXPECT_EQ(DeeplinkReceiver::Current(), receiver);

    // With no receiver set, a link that arrives reaches no listener, and the list stays as it was.
    DeeplinkReceiver::Initialize(nullptr);
    receiver->OnDeeplink("dropped");
    EXPECT_THAT(links, ElementsAre("praxim://open?scenario=a b"));
}

TEST_F(ServiceTest, TheWaitForALinkEnds) {
    const Promise wait = CommandLineUtility::WaitForDeeplink();
    // With no link, the wait is still pending after 1.45 seconds and is over by 1.65.
    StepSeconds(1.45);
    EXPECT_TRUE(wait.IsPending());
    StepSeconds(0.2);
    EXPECT_TRUE(wait.IsResolved());
}

TEST_F(ServiceTest, ALoadedScenesEnabledComponentsAreInitialized) {
    // The type must be registered before the load, because the markup creates the panel by its
    // name.
    RegisterTypes<CountingPanel>();
    WriteResource("Two.xml", R"(<Scene>
        <Object active="false"><CountingPanel title="btn_no"/></Object>
        <Object><CountingPanel enabled="false"/></Object></Scene>)");
    Scenes::Load("Two");
    // Includes inactive objects, since the first panel sits on one. It is initialized all the
    // same: the component's own enabled flag decides, and the second panel has that switched off.
    const auto panels = Scenes::FindComponents<CountingPanel>(Inactive::Include);
    EXPECT_EQ(panels.at(0)->initialized, 1);
    EXPECT_EQ(panels.at(0)->title.Localized(), "No");
    EXPECT_EQ(panels.at(1)->initialized, 0);
}

}  // namespace
}  // namespace Praxim
