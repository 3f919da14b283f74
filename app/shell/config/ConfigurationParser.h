#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/shell/config/PraximConfiguration.h"

namespace Praxim {

/// The sections of the older configuration's line format, one tag to a line: "<Features>", then a line such as
/// "<Feature>Wiki</Feature>" for each feature that is on. `Tokens` is never entered by the reader.
enum class Categories { None, Essential, Theme, Features, SupportedLanguages, Characters, Tokens };

/// Reads the older configuration: the line format, or its XML form from a module folder.
class ConfigurationParser {
public:
    /// From the packaged resources: MODULE/Texts/PraximConfiguration, else MODULE/Texts/QuizConfig. Nothing, and an
    /// error in the log, when neither is there.
    static std::optional<PraximConfiguration> GetConfiguration();
    /// From a module folder outside the resources: Texts/PraximConfiguration.xml in its XML form, else
    /// Texts/QuizConfig.xml in the line format. A damaged XML file throws `XmlException`.
    static std::optional<PraximConfiguration> EditorGetConfiguration(const std::filesystem::path& folder);

    /// A configuration with every default, then the lines. A line that cannot be read ends the reading, with what was
    /// read so far kept; an empty time bonus limit is then "20".
    static PraximConfiguration ReadLines(std::string_view text);

    static std::string GetCompanyNameFromPath(std::string_view path);
    static std::string GetModuleNameFromPath(std::string_view path);

    static std::string ExtractHtmlTag(std::string_view line);
    static std::string ExtractHtmlContent(std::string_view line);
    static bool HasOpenHtmlTag(std::string_view line);
    static bool HasCloseHtmlTag(std::string_view line);
    static bool HasOpenAndCloseHtmlTags(std::string_view line);

    /// `None` for a tag that names no section, in this exact case.
    static Categories ConvertCategory(std::string_view tag);

private:
    /// Throws `ArgumentException` for a tag or value that its enumeration does not have.
    static void ReadLine(PraximConfiguration& configuration, std::string_view line, Categories& section);
};

/// One API token for each platform that the module is built for, kept in a small file of "name": "token" lines that is
/// made with placeholders where it is missing.
enum class ApiTokenKeys { WINDOWS, MACOS, ANDROID, IOS, WEBGL };

struct ApiTokensContainer {
    ApiTokenKeys Key = ApiTokenKeys::WINDOWS;
    std::string Value;
};

class ApiTokens {
public:
    static constexpr std::string_view Placeholder = "<---INSERT-TOKEN-HERE--->";

    /// Reads the file, made first with placeholders when it is missing. A line that cannot be read ends the reading.
    explicit ApiTokens(const std::filesystem::path& path);

    /// Writes "api_tokens.json", with a placeholder for each platform, into the folder "Config" two levels above the
    /// path: for ".../Config/api_tokens.json", the file itself.
    static void CreateEmpty(const std::filesystem::path& path);

    /// By the name of the key, trimmed, in any case. A missing one warns and hands out a placeholder, not added.
    ApiTokensContainer GetApiTokenContainer(ApiTokenKeys key) const;
    ApiTokensContainer GetApiTokenContainer(std::string_view name) const;
    /// By its exact name; any other throws `ArgumentException`.
    static ApiTokenKeys GetApiTokenKey(std::string_view name);

    /// Every token as a line "\t\"NAME\":\"TOKEN\",", between "{" and "}". The last keeps its comma, as the reader
    /// expects of its own files.
    std::string GetJsonForApiTokens() const;
    void Save(const std::filesystem::path& path) const;

    std::vector<ApiTokensContainer> ApiTokensList;
    bool IsTokensExpanded = true;
    /// The lines that the reader passes over.
    std::vector<std::string> LinesToSkip{"{", "}"};
};

}  // namespace Praxim
