/*
 * Keeps the settings that come with downloaded content and looks them up by name, language and
 * type. InitializeLocalizedSettings replaces the whole list in the engine's state; until it has
 * run, a lookup finds nothing. TryGetValue finds the setting by name, lets it pick the entry for
 * the language, and returns the stored value if it already has the wanted type. Otherwise it
 * converts between flags, numbers and texts, provided the caller allows that.
 */
#include "framework/services/config/LocalizedSettings.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Strings.h"
#include "engine/core/Unicode.h"
#include "engine/scene/Engine.h"
#include "framework/foundation/serialization/XmlConverter.h"
#include "framework/services/config/App.h"
#include "framework/services/config/Settings.h"

namespace Praxim {
namespace {

// Find returns pointers into this list, so they hold only until InitializeLocalizedSettings next
// replaces it.
struct Downloaded {
    std::vector<LocalizedSettingsCategory> categories;
};

// The first match in document order wins, so a name repeated in a later category is never reached.
const LocalizedSettings* Find(std::string_view name) {
    const std::string key = Unicode::FoldCase(name);
    for (const LocalizedSettingsCategory& category : Engine::Current().State<Downloaded>().categories) {
        for (const LocalizedSettings& setting : category.Settings) {
            if (Unicode::FoldCase(setting.Name) == key) return &setting;
        }
    }
    return nullptr;
}

bool IsConvertible(const Type& type) {
    using enum TypeKind;
    return type.Kind() == Bool || type.Kind() == Integer || type.Kind() == Real || type.Kind() == Text;
}

/// A flag, a float or a text as a number.
std::optional<double> NumberOf(const Value& value) {
    if (const auto* flag = std::get_if<bool>(&value.Held())) return *flag ? 1 : 0;
    if (const auto* text = std::get_if<std::string>(&value.Held())) return Strings::ParseNumber<double>(*text);
    return value.TryAs<double>();
}

// Gives nothing when the value has no counterpart in the type. A text becomes a flag only as
// "true" or "false", trimmed and in any case, so the text "1" gives nothing while the number 1
// gives true. The other conversions go through a double: a flag counts as 1 or 0, and the text "7"
// becomes the number 7.
std::optional<Value> Convert(const Value& value, const Type& type) {
    if (type.Kind() == TypeKind::Text) return value.ToString();
    if (const auto* text = std::get_if<std::string>(&value.Held()); text && type.Kind() == TypeKind::Bool) {
        const std::string word = Strings::ToLowerAscii(Strings::Trim(*text));
        return word == "true" || word == "false" ? std::optional<Value>(word == "true") : std::nullopt;
    }
    const std::optional<double> number = NumberOf(value);
    if (!number) return std::nullopt;
    if (type.Kind() == TypeKind::Bool) return *number != 0;

    // For integers, the negated comparison below also refuses NaN, which is not less than
    // anything, and the bound keeps the result of llrint within 64 bits. Halves follow the
    // rounding mode: 2.5 becomes 2 under the default one.
    const OwnedInstance converted(type);
    if (type.Kind() == TypeKind::Real) {
        converted->SetReal(*number);
    } else if (!(std::abs(*number) < 0x1p62) || !converted->SetInteger(std::llrint(*number))) {
        return std::nullopt;
    }
    return Value::From(*converted);
}

}  // namespace

void LocalizedSetting::Describe(TypeBuilder<LocalizedSetting>& type) {
    type.Field("Language", &LocalizedSetting::Language)
        .Field("OptionalData", &LocalizedSetting::OptionalData, OptionalDataKinds());
}

void LocalizedSettings::Describe(TypeBuilder<LocalizedSettings>& type) {
    type.Field("Name", &LocalizedSettings::Name).Field("Languages", &LocalizedSettings::Languages);
}

const LocalizedSetting* LocalizedSettings::Get(std::string_view language) const {
    const std::string wanted = language.empty() ? App::State::Language() : std::string(language);
    const LocalizedSetting* last = nullptr;
    // There is no early exit, as a later match replaces an earlier one. With "de" followed by
    // "default", a request for "de" gets the default; in the other order it gets "de".
    for (const LocalizedSetting& entry : Languages) {
        if (Strings::EqualsIgnoringAsciiCase(entry.Language, wanted) ||
            Strings::EqualsIgnoringAsciiCase(entry.Language, "default")) {
            last = &entry;
        }
    }
    return last;
}

void LocalizedSettingsCategory::Describe(TypeBuilder<LocalizedSettingsCategory>& type) {
    type.Field("Name", &LocalizedSettingsCategory::Name).Field("Settings", &LocalizedSettingsCategory::Settings);
}

Promise Settings::InitializeLocalizedSettings(const std::string& document) {
    using Categories = std::vector<LocalizedSettingsCategory>;
    // A document that yields no list empties the settings instead of keeping the former ones.
    Engine::Current().State<Downloaded>().categories =
        XmlConverter::Deserialize<Categories>(document).value_or(Categories());
    return Promise::Resolved();
}

std::optional<Value> Settings::Erased::TryGetValue(const Type& type, std::string_view name, std::string_view language,
                                                   bool allowConversion, bool warnOnConversion) {
    const LocalizedSettings* setting = Find(name);
    // An unknown name is not logged, unlike the failures below.
    if (!setting) return std::nullopt;
    const LocalizedSetting* entry = setting->Get(language);
    if (!entry || !entry->OptionalData) {
        Logger::Error(fmt::format("Found setting {} but couldn't match to the current language or 'default'", name));
        for (const LocalizedSetting& other : setting->Languages) Logger::Info("has lang: " + other.Language);
        return std::nullopt;
    }
    const OptionalData& data = *entry->OptionalData;
    // A value that already fits needs no permission; allowConversion and warnOnConversion matter
    // only past this point.
    if (std::optional<Value> value = data.TryGetAs(type)) return value;

    const std::string& storedType = data.ContainedType().Name();
    const bool convertible = IsConvertible(type) && IsConvertible(data.ContainedType());
    if (convertible && !allowConversion) {
        Logger::Error(fmt::format("Trying to retrieve a {} as {}, conversion exists.", storedType, type.Name()));
        return std::nullopt;
    }
    const std::optional<Value> converted = convertible ? Convert(data.GetValue(), type) : std::nullopt;
    if (!converted) {
        Logger::Error(fmt::format("Cannot convert {} to {} ", storedType, type.Name()));
    } else if (warnOnConversion) {
        Logger::Warning(fmt::format("Converting {} ({}) to {} ({})", data.GetValue().ToString(), storedType,
                                    converted->ToString(), type.Name()));
    }
    return converted;
}

}  // namespace Praxim
