#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Praxim {

/// How a language and region write numbers, change case and order words. A cheap handle; its tables are loaded when
/// first needed. A default one is the invariant culture, which files and the wire always use.
class Culture {
public:
    struct NumberSymbols {
        std::string Decimal = ".";
        std::string Group = ",";
        std::string PercentPrefix;
        std::string PercentSuffix = " %";
    };

    Culture() = default;
    /// By language tag: "nb-NO". An unknown one behaves much like the invariant culture.
    explicit Culture(std::string name);

    static Culture Invariant() { return {}; }

    /// The culture of the calling thread. It is invariant until the language is set, and again when the engine ends.
    static Culture Current();
    static void SetCurrent(Culture culture);

    bool IsInvariant() const { return !tables; }
    /// Empty for the invariant culture.
    std::string Name() const;
    /// "English (United States)".
    std::string EnglishName() const;

    const NumberSymbols& Numbers() const;
    /// The number that the text spells here: a sign, digits with group separators, decimals and an exponent.
    std::optional<double> ParseNumber(std::string_view text) const;

    std::string ToUpper(std::string_view text) const;
    std::string ToLower(std::string_view text) const;

    /// Alphabetical order: negative, zero or positive. Different spellings of one accented letter are equal.
    int Compare(std::string_view a, std::string_view b, bool ignoreCase = false) const;

    bool operator==(const Culture& other) const { return Name() == other.Name(); }

private:
    struct Tables;

    Tables& GetTables() const;

    std::shared_ptr<Tables> tables;
};

}  // namespace Praxim
