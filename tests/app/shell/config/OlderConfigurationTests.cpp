/*
 * Checks how a module's older configuration is read, from its line format or its XML form, into a
 * PraximConfiguration, how that is searched and converted to a PraximProjectConfig, and how API
 * tokens are kept in a file. Most cases hand text or a temporary folder straight to
 * ConfigurationParser or ApiTokens. The last one instead restarts a whole application against the
 * test server, so that the older form is reached through PraximConfig. Dropped or missing entries
 * show up in the log, so the counts returned by log.Take are as much part of the checks as the
 * values.
 */
#include <filesystem>

#include "app/Application.h"
#include "app/shell/config/ConfigurationParser.h"
#include "app/shell/config/PraximConfig.h"
#include "engine/platform/Files.h"
#include "framework/foundation/serialization/SerializationException.h"
#include "framework/services/config/App.h"
#include "tests/support/ServerTest.h"

namespace Praxim {
namespace {

using testing::ElementsAre;

/// The older configuration's line format, as a module of that time wrote it.
constexpr auto QuizConfig = R"(<QuizConfig>
<CompanyName>Sample Logistics</CompanyName>
<ModuleName>safety</ModuleName>
<LoginType>brakmoorWebView</LoginType>
<AppLanguage>norwegian</AppLanguage>
<HasTimeBonus>TRUE</HasTimeBonus>
<NextQuestionTime>3</NextQuestionTime>
<Features>
<Feature>Wiki</Feature>
<Feature>Surveys</Feature>
 <Feature> Duel </Feature>
</Features>
<Feature>PlayOffline</Feature>
<SupportedLanguages>
<Language>english</Language>
<Language>norwegian</Language>
<Language>klingon</Language>

<Language>danish</Language>
<Characters>
<Character>Foreman</Character>
</Characters>
<StarColor>#FFCC00</StarColor>
<PrimaryColor>#2447C6</PrimaryColor>
<Unheard>value</Unheard>
</QuizConfig>
)";

class OlderConfigurationTest : public EngineTest {
protected:
    OlderConfigurationTest() : EngineTest(&RegisterApplication) {}
};

// One text covers the rules of the line format together: sections, padded content, unknown names,
// an empty line inside a section, and colours. The second half converts the result, so a change in
// the reader can also show up in the project configuration.
TEST_F(OlderConfigurationTest, TheLineFormatFillsItsSectionsAndDropsWhatItDoesNotHave) {
    const PraximConfiguration read = ConfigurationParser::ReadLines(QuizConfig);
    EXPECT_EQ(read.LoginType, LoginTypes::brakmoorWebView);
    EXPECT_EQ(read.DefaultLanguage, LanguageKeys::norwegian);
    EXPECT_TRUE(read.HasTimeBonus);
    EXPECT_EQ(read.GetEssentialsContainer(EssentialKeys::CompanyName).Value, "Sample Logistics");
    // The setting is asked for by a lower-case string although its line says NextQuestionTime.
    // Essentials hold text, so the value is "3" here and becomes the number 3 in the conversion
    // below.
    EXPECT_EQ(read.GetEssentialsContainer("nextquestiontime").Value, "3");
    // No line names it, so it has its default.
    EXPECT_EQ(read.GetEssentialsContainer(EssentialKeys::TimeBonusLimit).Value, "20");

    // A section ends at the next line without both tags: the closing tag, or an empty line.
    EXPECT_TRUE(read.HasFeature(FeatureKeys::Wiki));
    // The source line is indented and its content has a space on both sides, yet the feature is
    // found by its bare name.
    EXPECT_TRUE(read.HasFeature("Duel"));
    EXPECT_FALSE(read.HasFeature(FeatureKeys::PlayOffline));
    EXPECT_EQ(log.Take("Dropping the Surveys feature."), 1);
    EXPECT_EQ(log.Take("Dropping the klingon language."), 1);
    // Three names stand in the section before the empty line: english, norwegian and klingon. The
    // last is no known language, which leaves two.
    EXPECT_EQ(read.LanguageCount(), 2);
    // The danish line comes after the empty line, when the section is already over, so the
    // language stays off.
    EXPECT_FALSE(read.GetLanguageContainer(LanguageKeys::danish).Value);
    EXPECT_TRUE(read.GetCharacterContainer(CharacterKeys::Foreman).Value);

    // Colours are taken whatever the section; a tag that no setting has is dropped.
    ASSERT_EQ(read.ThemeList.size(), 2u);
    EXPECT_EQ(read.ThemeList[0].Key, "StarColor");
    EXPECT_EQ(read.ThemeList[0].Value, *Color::FromHtml("#FFCC00"));
    EXPECT_EQ(log.Take("Dropping the Unheard essentials."), 1);
    // Outside a section the tag itself is looked up as a setting. The PlayOffline line after the
    // closing tag is therefore reported as Feature, its tag, and the danish line as Language.
    EXPECT_EQ(log.Take("Dropping the Feature essentials."), 1);
    EXPECT_EQ(log.Take("Dropping the Language essentials."), 1);

    const PraximProjectConfig config = read.ToProjectConfig();
    EXPECT_EQ(config.LoginType, LoginType::Brakmoor);
    EXPECT_THAT(config.Features, ElementsAre("Wiki", "Duel"));
    // The text lists english first, but the default language is moved to the front in the
    // conversion.
    EXPECT_THAT(config.Languages, ElementsAre("norwegian", "english"));
    EXPECT_EQ(config.DefaultLanguage, "norwegian");
    EXPECT_EQ(config.NextQuestionTime, 3);
    ASSERT_EQ(config.Theme.Elements.size(), 2u);
    EXPECT_EQ(config.Theme.Elements[0].Type, ThemeElementType::StarColor);
    // The conversion writes colours with their alpha, so the six digits of the source gain an
    // opaque FF.
    EXPECT_EQ(config.Theme.Elements[0].Color, "#FFCC00FF");
}

// The bad line stands between two good ones. AppName before it shows that earlier values are kept,
// and the empty ModuleName shows that nothing after it was read.
TEST_F(OlderConfigurationTest, AValueOutsideItsEnumerationEndsTheReadingAndKeepsWhatCameBefore) {
    // The four lines fail in different ways: a login type, a truth value, a tag and a server that
    // do not exist. An unknown tag with plain text is merely dropped, as Unheard is above, but one
    // with a colour, as Banner here, ends the reading.
    for (const char* bad : {"<LoginType>portal</LoginType>", "<HasTimeBonus>yes</HasTimeBonus>",
                            "<Banner>#FFFFFF</Banner>", "<Server>staging</Server>"}) {
        const auto read = ConfigurationParser::ReadLines(std::string("<AppName>Safety</AppName>\n") + bad +
                                                         "\n<ModuleName>safety</ModuleName>\n");
        EXPECT_EQ(read.GetEssentialsContainer(EssentialKeys::AppName).Value, "Safety") << bad;
        EXPECT_EQ(read.GetEssentialsContainer(EssentialKeys::ModuleName).Value, "") << bad;
        // Defaults are filled in even when the reading ends early.
        EXPECT_EQ(read.GetEssentialsContainer(EssentialKeys::TimeBonusLimit).Value, "20") << bad;
        // The count is one in every round, which also relies on Take removing the entries it
        // counts.
        EXPECT_EQ(log.Take(LogKind::Warning), 1) << bad;
    }
}

TEST_F(OlderConfigurationTest, ContainersAreFoundInAnyCaseAndAMissingOneIsHandedOutButNotAdded) {
    PraximConfiguration configuration;
    configuration.FeatureList.emplace_back(FeatureKeys::Wiki, true);
    // The key is padded by hand after the container is made, to show that lookups ignore both the
    // spaces and the case.
    configuration.FeatureList.back().Key = " Wiki ";
    EXPECT_TRUE(configuration.HasFeatureContainer("WIKI"));
    EXPECT_TRUE(configuration.HasFeature(FeatureKeys::Wiki));

    // Asking for a known key that is not in the list logs a warning and answers with an empty
    // container. The list still has one entry afterwards, so a lookup does not change the
    // configuration.
    EXPECT_FALSE(configuration.HasFeature(FeatureKeys::Duel));
    EXPECT_EQ(log.Take("Can't find the Duel feature in PraximConfiguration. Creating empty container."), 1);
    EXPECT_EQ(configuration.GetThemeContainer(ThemeKeys::StarColor).Value, Color::Clear());
    EXPECT_EQ(log.Take("Can't find the StarColor theme"), 1);
    EXPECT_EQ(configuration.FeatureList.size(), 1u);
    // A name that is no feature key at all throws, instead of yielding an empty container.
    EXPECT_THROW(configuration.GetFeatureContainer("Karaoke"), ArgumentException);
    log.Take("Karaoke");

    EXPECT_TRUE(PraximConfiguration::IsInFeatureKeys("Duel"));
    // Unlike the container lookups, the checks against the key names are case-sensitive: "duel" is
    // not Duel, and "English" is not english.
    EXPECT_FALSE(PraximConfiguration::IsInFeatureKeys("duel"));
    EXPECT_THROW(PraximConfiguration::GetLanguageKey("English"), ArgumentException);
    // Removal compares the key as it is stored, spaces included. "Wiki" leaves the padded entry
    // alone, and " Wiki " takes it out.
    configuration.RemoveFeature("Wiki");
    EXPECT_EQ(configuration.FeatureList.size(), 1u);
    configuration.RemoveFeature(" Wiki ");
    EXPECT_TRUE(configuration.FeatureList.empty());

    configuration.LanguageList.emplace_back(LanguageKeys::english, true);
    // InitDefaults completes the lists and keeps what is already there. Of the 13 languages, the
    // english added before is the one that is on, so LanguageCount is 1. The theme list gets no
    // defaults.
    configuration.InitDefaults();
    EXPECT_EQ(configuration.EssentialsList.size(), 9u);
    EXPECT_EQ(configuration.FeatureList.size(), 32u);
    EXPECT_EQ(configuration.LanguageList.size(), 13u);
    EXPECT_EQ(configuration.LanguageCount(), 1);
    EXPECT_TRUE(configuration.ThemeList.empty());
}

TEST_F(OlderConfigurationTest, TheTagReadersAndPathsFollowTheirPatterns) {
    EXPECT_EQ(ConfigurationParser::ExtractHtmlTag("<Feature>Wiki</Feature>"), "Feature");
    EXPECT_EQ(ConfigurationParser::ExtractHtmlTag("</Features>"), "");
    // The content is what remains when all tags are taken out, inner ones too, so x and y are
    // joined.
    EXPECT_EQ(ConfigurationParser::ExtractHtmlContent("<a>x<b/>y</a>"), "xy");
    EXPECT_TRUE(ConfigurationParser::HasOpenAndCloseHtmlTags("<a>x</a>"));
    EXPECT_FALSE(ConfigurationParser::HasOpenAndCloseHtmlTags("<Features>"));
    EXPECT_TRUE(ConfigurationParser::HasCloseHtmlTag("</Features>"));
    EXPECT_EQ(ConfigurationParser::ConvertCategory("SupportedLanguages"), Categories::SupportedLanguages);
    // The category name must match in case.
    EXPECT_EQ(ConfigurationParser::ConvertCategory("features"), Categories::None);
    EXPECT_EQ(ConfigurationParser::ConvertCategory("Tokens"), Categories::None);
    // In this path of three parts, the middle one is the company and the last one the module.
    EXPECT_EQ(ConfigurationParser::GetCompanyNameFromPath("modules/sample/safety"), "sample");
    EXPECT_EQ(ConfigurationParser::GetModuleNameFromPath("modules/sample/safety"), "safety");
}

// The files are added step by step to the same folder, so the order matters: first no file, then
// the line format alone, then both, and last a broken XML file beside a good line file.
TEST_F(OlderConfigurationTest, AModuleFolderIsReadInItsXmlFormOrItsLineFormat) {
    const Files::TemporaryFolder module;
    EXPECT_FALSE(ConfigurationParser::EditorGetConfiguration(module.Path()));
    EXPECT_EQ(log.Take("Unable to find PraximConfiguration.xml in "), 1);

    Files::Write(module.Path() / "Texts/QuizConfig.xml", QuizConfig);
    const auto lines = ConfigurationParser::EditorGetConfiguration(module.Path());
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->LoginType, LoginTypes::brakmoorWebView);
    log.Take("Dropping");

    Files::Write(module.Path() / "Texts/PraximConfiguration.xml",
                 "<PraximConfiguration><Server>test</Server><FeatureList><FeatureContainer><Key>Wiki</Key>"
                 "<Value>true</Value></FeatureContainer></FeatureList></PraximConfiguration>");
    const auto xml = ConfigurationParser::EditorGetConfiguration(module.Path());
    ASSERT_TRUE(xml);
    // QuizConfig.xml is still in the folder and names no server, so this value shows that
    // PraximConfiguration.xml is preferred when both exist.
    EXPECT_EQ(xml->Server, Servers::test);
    EXPECT_TRUE(xml->HasFeature(FeatureKeys::Wiki));
    // The document lists one feature, and the reader fills the list up to the same 32 that
    // InitDefaults gives.
    EXPECT_EQ(xml->FeatureList.size(), 32u);

    Files::Write(module.Path() / "Texts/PraximConfiguration.xml", "<PraximConfiguration><Server>");
    // A broken XML file is an error for the caller. The reader does not fall back to the line
    // format, although that file is still there.
    EXPECT_THROW(ConfigurationParser::EditorGetConfiguration(module.Path()), XmlException);
    EXPECT_EQ(log.Take(LogKind::Error), 1);
}

TEST_F(OlderConfigurationTest, ApiTokensAreMadeWithPlaceholdersReadAndWrittenBack) {
    const Files::TemporaryFolder module;
    const auto file = module.Path() / "Config/api_tokens.json";
    // Constructing from a path without a file creates one, with a placeholder for each of the five
    // tokens.
    ApiTokens tokens(file);
    EXPECT_EQ(log.Take("Creating empty api_tokens.json at " + file.string()), 1);
    ASSERT_EQ(tokens.ApiTokensList.size(), 5u);
    EXPECT_EQ(tokens.GetApiTokenContainer(" ios ").Value, ApiTokens::Placeholder);

    tokens.ApiTokensList = {{ApiTokenKeys::ANDROID, "a1"}, {ApiTokenKeys::WEBGL, "w2"}};
    // Each entry ends in a comma, the last one too. A strict JSON reader would refuse this text,
    // so it is read back through ApiTokens.
    EXPECT_EQ(tokens.GetJsonForApiTokens(), "{\n\t\"ANDROID\":\"a1\",\n\t\"WEBGL\":\"w2\",\n}\n");
    tokens.Save(file);
    const ApiTokens again(file);
    ASSERT_EQ(again.ApiTokensList.size(), 2u);
    EXPECT_EQ(again.GetApiTokenContainer(ApiTokenKeys::WEBGL).Value, "w2");
    EXPECT_EQ(again.GetApiTokenContainer(ApiTokenKeys::MACOS).Value, ApiTokens::Placeholder);
    EXPECT_EQ(log.Take("Can't find the MACOS token"), 1);

    Files::Write(file, "{\n\"IOS\":\"i3\",\n\"PHONE\":\"p4\",\n\"MACOS\":\"m5\",\n}\n");
    // PHONE is no token key, and the reading ends there with one warning. IOS before it is kept,
    // while MACOS after it is not read, which leaves one entry of three.
    const ApiTokens broken(file);
    ASSERT_EQ(broken.ApiTokensList.size(), 1u);
    EXPECT_EQ(log.Take(LogKind::Warning), 1);
}

/// A module that ships the older configuration among the packaged resources instead of the document.
class OlderModuleTest : public ServerTest {
protected:
    // The content is made editable because the case deletes a document from the server's folder.
    OlderModuleTest() : ServerTest({.Editable = true}, &RegisterApplication) {}
};

TEST_F(OlderModuleTest, TheOlderConfigurationIsReadWhenTheDocumentIsMissing) {
    AwaitMoment(AccessMoment::BeforeLogin);
    // PlayOffline is on in the document and off in the older text, so this check before the change
    // and the one at the end tell which of the two was read.
    ASSERT_TRUE(PraximConfig::HasFeature(Feature::PlayOffline));
    std::filesystem::remove(server.ContentFolder() / "content/Texts/PraximProjectConfig.json");
    // Copies that the first run left in the data folder must go as well, or the restarted
    // application could still find the document there. Comparing the stem matches them whatever
    // their extension.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dataFolder.Path())) {
        if (entry.path().stem() == "PraximProjectConfig") std::filesystem::remove(entry.path());
    }
    WriteResource(App::Info::ModuleName() + "/Texts/QuizConfig.txt", QuizConfig);
    Restart();
    AwaitMoment(AccessMoment::BeforeLogin);
    EXPECT_GE(log.Take("QuizConfig"), 1);
    log.Take("Dropping");
    ASSERT_NE(PraximConfig::Config(), nullptr);
    EXPECT_EQ(PraximConfig::Config()->LoginType, LoginType::Brakmoor);
    EXPECT_TRUE(PraximConfig::HasFeature(Feature::Wiki));
    EXPECT_FALSE(PraximConfig::HasFeature(Feature::PlayOffline));
}

}  // namespace
}  // namespace Praxim
