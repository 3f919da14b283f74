/*
 * Gives the engine ICU's number symbols, case mapping and word order as UTF-8 strings. A named
 * culture and its copies share one `Tables`; all nameless ones share the static one in
 * `GetTables`. Symbols and collators wait for their first use behind a `once_flag`, so threads
 * that share the tables load them once, while case mapping builds its locale on each call.
 */
#include "engine/core/Culture.h"

#include <array>
#include <mutex>

#include <unicode/coll.h>
#include <unicode/decimfmt.h>
#include <unicode/locid.h>

#include "engine/core/Exceptions.h"
#include "engine/core/PerThread.h"
#include "engine/core/Strings.h"

namespace Praxim {
namespace {

std::string ToUtf8(const icu::UnicodeString& text) {
    std::string bytes;
    return text.toUTF8String(bytes);
}

// A tag that ICU cannot read gives the root locale, as an empty name does, instead of an error.
icu::Locale LocaleOf(const std::string& name) {
    if (name.empty()) return icu::Locale::getRoot();
    UErrorCode status = U_ZERO_ERROR;
    const auto locale = icu::Locale::forLanguageTag(name, status);
    return U_SUCCESS(status) ? locale : icu::Locale::getRoot();
}

// The percent format serves for all four strings, since it also holds the ordinary decimal and
// group separators. On failure the empty braces give the defaults of `NumberSymbols`.
Culture::NumberSymbols LoadNumberSymbols(const icu::Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createPercentInstance(locale, status));
    const auto* percent = dynamic_cast<const icu::DecimalFormat*>(format.get());
    if (U_FAILURE(status) || !percent) return {};
    const auto& symbols = *percent->getDecimalFormatSymbols();
    icu::UnicodeString prefix, suffix;
    return {ToUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol)),
            ToUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol)),
            ToUtf8(percent->getPositivePrefix(prefix)), ToUtf8(percent->getPositiveSuffix(suffix))};
}

std::unique_ptr<icu::Collator> LoadCollator(const icu::Locale& locale, bool ignoreCase) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(locale, status));
    if (U_FAILURE(status)) throw Exception(std::string("No alphabetical order is available: ") + u_errorName(status));
    collator->setStrength(ignoreCase ? icu::Collator::SECONDARY : icu::Collator::TERTIARY);
    collator->setAttribute(UCOL_NORMALIZATION_MODE, UCOL_ON, status);
    return collator;
}

}  // namespace

struct Culture::Tables {
    std::string name;
    std::once_flag numbersLoaded;
    NumberSymbols numbers;
    // In both arrays, index 0 is the order that heeds case and 1 the one that ignores it.
    std::array<std::once_flag, 2> collatorLoaded;
    std::array<std::unique_ptr<icu::Collator>, 2> collators;
};

Culture::Culture(std::string name) {
    if (name.empty()) return;
    tables = std::make_shared<Tables>();
    tables->name = std::move(name);
}

// Each thread's own. A thread that has ended its own, as it ends, has the invariant culture.
Culture Culture::Current() {
    const Culture* current = PerThread<Culture>::Get();
    return current ? *current : Invariant();
}

void Culture::SetCurrent(Culture culture) {
    if (Culture* current = PerThread<Culture>::Get()) *current = std::move(culture);
}

Culture::Tables& Culture::GetTables() const {
    static Tables invariant;
    return tables ? *tables : invariant;
}

std::string Culture::Name() const {
    return GetTables().name;
}

std::string Culture::EnglishName() const {
    if (IsInvariant()) return "Invariant Language (Invariant Country)";
    icu::UnicodeString name;
    return ToUtf8(LocaleOf(Name()).getDisplayName(icu::Locale::getEnglish(), name));
}

// The reference points into the shared tables, so a named culture or a copy of it must outlive its
// use. The invariant culture skips the loading and keeps the struct's defaults.
const Culture::NumberSymbols& Culture::Numbers() const {
    if (tables) std::call_once(tables->numbersLoaded, [&] { tables->numbers = LoadNumberSymbols(LocaleOf(Name())); });
    return GetTables().numbers;
}

std::optional<double> Culture::ParseNumber(std::string_view text) const {
    const NumberSymbols& symbols = Numbers();
    // Group separators go first: with "." for groups and "," for decimals, "1.234,5" becomes
    // "1234,5" and then "1234.5". In the other order the new decimal point would be removed too.
    std::string plain = Strings::Replace(Strings::Replace(text, symbols.Group, ""), "\u2212", "-");
    // Nobody types a no-break space.
    if (symbols.Group == "\u00A0" || symbols.Group == "\u202F") std::erase(plain, ' ');
    // A point that is still here is neither separator of this culture; without this test "1.5"
    // would pass where decimals take a comma.
    if (symbols.Decimal != "." && plain.find('.') != std::string::npos) return std::nullopt;
    return Strings::ParseNumber<double>(Strings::Replace(plain, symbols.Decimal, "."));
}

// The length may change, as "ß" becomes "SS", and the language matters: Turkish turns "i" into
// "İ".
std::string Culture::ToUpper(std::string_view text) const {
    return ToUtf8(icu::UnicodeString::fromUTF8(text).toUpper(LocaleOf(Name())));
}

std::string Culture::ToLower(std::string_view text) const {
    return ToUtf8(icu::UnicodeString::fromUTF8(text).toLower(LocaleOf(Name())));
}

int Culture::Compare(std::string_view a, std::string_view b, bool ignoreCase) const {
    if (a == b) return 0;
    auto& collator = GetTables().collators[ignoreCase];
    // If loading throws, the flag stays unset and the next call tries again.
    std::call_once(GetTables().collatorLoaded[ignoreCase],
                   [&] { collator = LoadCollator(LocaleOf(Name()), ignoreCase); });
    UErrorCode status = U_ZERO_ERROR;
    return collator->compareUTF8(a, b, status);
}

}  // namespace Praxim
