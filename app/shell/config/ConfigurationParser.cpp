/*
 * Reads the application's configuration and its list of platform tokens from text. The
 * configuration comes either from an XML document, deserialized as a whole, or from a simpler
 * tagged text read line by line, where a section carried from one line to the next decides what a
 * value means. Names are turned into enum keys by one helper that throws on an unknown name. The
 * line readers catch that, log it and keep what they had read up to then. Tokens are written one
 * to a line, the form in which the constructor reads them back.
 */
#include "app/shell/config/ConfigurationParser.h"

#include <fmt/format.h>

#include "engine/core/Exceptions.h"
#include "engine/core/Logger.h"
#include "engine/core/Regex.h"
#include "engine/core/Strings.h"
#include "engine/platform/Files.h"
#include "engine/reflection/TypeOf.h"
#include "engine/scene/Resources.h"
#include "framework/foundation/reflection/EnumExtensions.h"
#include "framework/foundation/serialization/XmlConverter.h"
#include "framework/services/config/App.h"

namespace Praxim {
namespace {

template <class E>
E KeyNamed(std::string_view name) {
    // Callers outside the `try` blocks of `ReadLines` and the `ApiTokens` constructor, such as
    // `GetApiTokenKey`, pass this exception on.
    if (const auto key = EnumExtensions::TryParseToEnum<E>(name)) return *key;
    throw ArgumentException(fmt::format("{} is not one of {}", name, TypeOf<E>().Name()));
}

using EnumExtensions::GetName;

std::string Group1(const Regex& pattern, std::string_view text) {
    const auto match = pattern.Find(text);
    // No match gives an empty string, so callers can't tell it from a group that matched nothing.
    return match && (*match)[1].Success ? (*match)[1].Value : std::string();
}

/// Sets the container of that name, if there is one, and says so otherwise.
template <class Container>
void SwitchOn(std::vector<Container>& list, bool has, std::string_view name, std::string_view kind) {
    if (!has) {
        Logger::Info(fmt::format("Dropping the {} {}.", name, kind));
        return;
    }
    for (Container& container : list) {
        // Case and surrounding blanks are ignored. Only an entry already in the list can be
        // switched on; none is added, and the others keep their values.
        if (Strings::ToLowerAscii(Strings::Trim(container.Key)) == Strings::ToLowerAscii(name)) {
            container.Value = true;
            return;
        }
    }
}

bool ParseBool(std::string_view text) {
    if (Strings::EqualsIgnoringAsciiCase(text, "true")) return true;
    if (Strings::EqualsIgnoringAsciiCase(text, "false")) return false;
    throw FormatException(fmt::format("\"{}\" is neither True nor False", text));
}

}  // namespace

std::optional<PraximConfiguration> ConfigurationParser::GetConfiguration() {
    const std::string module = App::Info::ModuleName();
    // The order is the priority: the first text found is used and the second name is not tried.
    // Both are read by the line reader here, unlike in `EditorGetConfiguration`.
    for (const char* name : {"PraximConfiguration", "QuizConfig"}) {
        if (const auto text = Resources::TryReadText(module + "/Texts/" + name)) {
            Logger::Info(name);
            return ReadLines(*text);
        }
    }
    Logger::Error("No project is loaded into resources");
    return std::nullopt;
}

std::optional<PraximConfiguration> ConfigurationParser::EditorGetConfiguration(const std::filesystem::path& folder) {
    const auto xml = folder / "Texts" / "PraximConfiguration.xml";
    if (const auto text = Files::TryRead(xml)) {
        try {
            // A document that yields no value counts as an empty configuration. `InitDefaults`
            // runs after the reading here, but before it in `ReadLines`, so it has to cope with
            // lists that are already filled.
            auto configuration = XmlConverter::Deserialize<PraximConfiguration>(*text).value_or(PraximConfiguration{});
            configuration.InitDefaults();
            return configuration;
        } catch (const Exception& failure) {
            Logger::Error(failure.what());
            // A broken document is reported to the caller and does not fall back to
            // QuizConfig.xml, which is tried only when this one can't be read.
            throw;
        }
    }
    if (const auto text = Files::TryRead(folder / "Texts" / "QuizConfig.xml")) return ReadLines(*text);
    Logger::Error("Unable to find PraximConfiguration.xml in " + xml.string());
    return std::nullopt;
}

PraximConfiguration ConfigurationParser::ReadLines(std::string_view text) {
    PraximConfiguration configuration;
    // Has to come before the lines, because they change only those characters, languages, features
    // and essentials that are in the lists already.
    configuration.InitDefaults();
    Categories section = Categories::Essential;
    try {
        // The `try` surrounds the whole loop, so the first line that throws ends the reading:
        // earlier lines stay in effect and later ones are not looked at.
        for (const std::string_view line : Strings::Split(text, '\n')) ReadLine(configuration, line, section);
    } catch (const Exception& failure) {
        Logger::Warning(std::string(failure.what()) + "\n");
    }
    for (EssentialsContainer& essential : configuration.EssentialsList) {
        // Done after the loop, so it covers both a limit that no line set and one that a line set
        // to nothing.
        if (essential.Key == "TimeBonusLimit" && essential.Value.empty()) essential.Value = "20";
    }
    return configuration;
}

// Handles one line and may change `section` for those that follow. For example, a line with only
// the opening tag Features selects that section, the lines after it with both tags each switch on
// one feature, and the closing tag sets the section back to `None`.
void ConfigurationParser::ReadLine(PraximConfiguration& configuration, std::string_view line, Categories& section) {
    const std::string tag(Strings::Trim(ExtractHtmlTag(line)));
    const std::string content(Strings::Trim(ExtractHtmlContent(line)));
    if (tag == "QuizConfig") {
        section = Categories::None;
        return;
    }
    // Any line without both tags moves the section, even a blank one. An opening tag picks the
    // category of that name, and everything else ends the current one.
    if (!HasOpenAndCloseHtmlTags(line)) {
        section = HasOpenHtmlTag(line) ? ConvertCategory(tag) : Categories::None;
        return;
    }
    // Tested before the section, so a value that reads as a colour goes to the theme wherever it
    // stands. Its tag must then be one of the `ThemeKeys`, or the exception ends the reading.
    if (const auto color = Color::FromHtml(content)) {
        configuration.ThemeList.emplace_back(KeyNamed<ThemeKeys>(tag), *color);
        return;
    }
    switch (section) {
        case Categories::Characters:
            return SwitchOn(configuration.CharacterList, configuration.HasCharacterContainer(content), content,
                            "character");
        case Categories::SupportedLanguages:
            return SwitchOn(configuration.LanguageList, configuration.HasLanguageContainer(content), content,
                            "language");
        case Categories::Features:
            return SwitchOn(configuration.FeatureList, configuration.HasFeatureContainer(content), content, "feature");
        // The essential and theme sections and lines outside any section go on to the tags below,
        // where the tag alone decides.
        default: break;
    }
    if (tag == "LoginType") {
        configuration.LoginType = KeyNamed<LoginTypes>(content);
    } else if (tag == "Server") {
        configuration.Server = KeyNamed<Servers>(content);
    } else if (tag == "AppLanguage") {
        configuration.DefaultLanguage = KeyNamed<LanguageKeys>(content);
    } else if (tag == "HasTimeBonus") {
        configuration.HasTimeBonus = ParseBool(content);
    } else if (configuration.HasEssentialsContainer(tag)) {
        for (EssentialsContainer& essential : configuration.EssentialsList) {
            if (Strings::ToLowerAscii(Strings::Trim(essential.Key)) == Strings::ToLowerAscii(tag)) {
                // Only the first entry with this key is set. A tag that occurs twice in the text
                // keeps its later value.
                essential.Value = content;
                break;
            }
        }
    } else {
        Logger::Info(fmt::format("Dropping the {} essentials.", tag));
    }
}

std::string ConfigurationParser::GetCompanyNameFromPath(std::string_view path) {
    // The last but one part of the path: "root/alpha/beta" gives "alpha". A path without a slash
    // gives an empty string.
    static const Regex pattern(R"((\w*)/\w*$)");
    return Group1(pattern, path);
}

std::string ConfigurationParser::GetModuleNameFromPath(std::string_view path) {
    // The part after the last slash: "root/alpha/beta" gives "beta", and a path that ends in a
    // slash gives an empty string.
    static const Regex pattern(R"(\w*/(\w*)$)");
    return Group1(pattern, path);
}

std::string ConfigurationParser::ExtractHtmlTag(std::string_view line) {
    // Takes the first opening tag. A closing tag doesn't match because of its slash, nor does a
    // tag with attributes; both give an empty name.
    static const Regex pattern(R"(<(\w*)>)");
    return Group1(pattern, line);
}

std::string ConfigurationParser::ExtractHtmlContent(std::string_view line) {
    // The match is the shortest possible, so each tag is removed by itself. A greedy one would run
    // from the first bracket to the last and take the content with it.
    static const Regex pattern("<.*?>");
    return pattern.Replace(line, "");
}

bool ConfigurationParser::HasOpenHtmlTag(std::string_view line) {
    static const Regex pattern(R"(<\w*>)");
    return pattern.IsMatch(line);
}

bool ConfigurationParser::HasCloseHtmlTag(std::string_view line) {
    static const Regex pattern(R"(</\w*>)");
    return pattern.IsMatch(line);
}

bool ConfigurationParser::HasOpenAndCloseHtmlTags(std::string_view line) {
    return HasOpenHtmlTag(line) && HasCloseHtmlTag(line);
}

Categories ConfigurationParser::ConvertCategory(std::string_view tag) {
    for (const Categories section : {Categories::Essential, Categories::Theme, Categories::Features,
                                     Categories::SupportedLanguages, Categories::Characters}) {
        // Unlike the keys in the lists, section names must match in case as well.
        if (tag == GetName(section)) return section;
    }
    return Categories::None;
}

ApiTokens::ApiTokens(const std::filesystem::path& path) {
    // The new file lands in a Config folder two levels up from `path`, so it is the one read below
    // when `path` itself has the form "x/Config/api_tokens.json".
    if (!std::filesystem::exists(path)) CreateEmpty(path);
    try {
        const std::string text = Files::Read(path);
        for (const std::string_view line : Strings::Split(text, '\n')) {
            // The line feed that ends the file leaves an empty piece.
            if (line.empty() || std::ranges::find(LinesToSkip, line) != LinesToSkip.end()) continue;
            std::string kept;
            for (const char character : line) {
                // Dropping quotes and commas turns a line such as "ANDROID":"abc", into
                // ANDROID:abc, which the split at the colon makes into a key and a value.
                if (character != '"' && character != ',') kept += character;
            }
            const auto pieces = Strings::Split(kept, ':');
            if (pieces.size() < 2) throw FormatException(fmt::format("\"{}\" is not a platform and a token", line));
            ApiTokensList.push_back({GetApiTokenKey(Strings::Trim(pieces[0])), std::string(Strings::Trim(pieces[1]))});
        }
    } catch (const Exception& failure) {
        Logger::Warning(std::string(failure.what()) + "\n");
    }
}

void ApiTokens::CreateEmpty(const std::filesystem::path& path) {
    std::filesystem::path folder = path.parent_path().parent_path() / "Config";
    const auto file = folder / "api_tokens.json";
    std::string text = "{\n";
    for (const ApiTokenKeys platform :
         {ApiTokenKeys::WINDOWS, ApiTokenKeys::MACOS, ApiTokenKeys::ANDROID, ApiTokenKeys::IOS, ApiTokenKeys::WEBGL}) {
        text += fmt::format("\t\"{}\":\"{}\",\n", GetName(platform), Placeholder);
    }
    text += "}\n";
    Files::Write(file, text);
    Logger::Info("Creating empty api_tokens.json at " + file.string());
}

ApiTokensContainer ApiTokens::GetApiTokenContainer(ApiTokenKeys key) const {
    return GetApiTokenContainer(GetName(key));
}

ApiTokensContainer ApiTokens::GetApiTokenContainer(std::string_view name) const {
    for (const ApiTokensContainer& token : ApiTokensList) {
        if (Strings::EqualsIgnoringAsciiCase(Strings::Trim(GetName(token.Key)), Strings::Trim(name))) return token;
    }
    Logger::Warning(fmt::format("Can't find the {} token in PraximConfiguration. Creating empty container.", name));
    // The substitute is returned but not added to the list, so `Save` won't write it. A name that
    // is no platform at all throws here.
    return {GetApiTokenKey(name), std::string(Placeholder)};
}

ApiTokenKeys ApiTokens::GetApiTokenKey(std::string_view name) {
    return KeyNamed<ApiTokenKeys>(name);
}

std::string ApiTokens::GetJsonForApiTokens() const {
    std::string text = "{\n";
    for (const ApiTokensContainer& token : ApiTokensList) {
        text += fmt::format("\t\"{}\":\"{}\",\n", GetName(token.Key), token.Value);
    }
    return text + "}\n";
}

void ApiTokens::Save(const std::filesystem::path& path) const {
    Files::Write(path, GetJsonForApiTokens());
}

}  // namespace Praxim
