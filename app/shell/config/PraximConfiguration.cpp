/*
 * Implements the older configuration's five keyed lists and their conversion into a
 * PraximProjectConfig. The lists differ in their key enumeration and value type but share the
 * member names Key and Value, so a few templates do the searching, adding and removing, and the
 * public methods only choose the list and the enumeration. Keys are stored as text and turned back
 * into enumerators where one is needed. ToProjectConfig comes last in the path: it reads the
 * filled lists and leaves them as they are.
 */
#include "app/shell/config/PraximConfiguration.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Exceptions.h"
#include "engine/core/Logger.h"
#include "engine/core/Strings.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/reflection/TypeOf.h"
#include "framework/foundation/reflection/EnumExtensions.h"

namespace Praxim {
namespace {

using EnumExtensions::GetName;

// Gives nothing for an unknown name, where KeyOf throws. The IsIn methods and the theme conversion
// build on this one because an unknown name is an ordinary answer there.
template <class E>
std::optional<E> FindKey(std::string_view name) {
    return EnumExtensions::TryParseToEnum<E>(name);
}

template <class E>
E KeyOf(std::string_view name) {
    if (const auto key = FindKey<E>(name)) return *key;
    throw ArgumentException(std::string(name) + " is not one of " + TypeOf<E>().Name());
}

// Only the stored key is trimmed. A key " wiki " matches the name "Wiki", but a name with spaces
// around it matches nothing, since no trimmed key has them.
bool Matches(std::string_view key, std::string_view name) {
    return Strings::ToLowerAscii(Strings::Trim(key)) == Strings::ToLowerAscii(name);
}

template <class Container>
bool Has(const std::vector<Container>& list, std::string_view name) {
    return std::ranges::any_of(list, [name](const Container& container) { return Matches(container.Key, name); });
}

// Hands out a copy of the first match, so changing the result does not change the list. `Key` is
// named by the caller because it cannot be deduced from the arguments.
template <class Key, class Container>
Container Get(const std::vector<Container>& list, std::string_view name, std::string_view kind) {
    const auto found =
        std::ranges::find_if(list, [name](const Container& container) { return Matches(container.Key, name); });
    if (found != list.end()) return *found;
    Logger::Warning("Can't find the " + std::string(name) + " " + std::string(kind) +
                    " in PraximConfiguration. Creating empty container.");
    // The name must belong to the enumeration here, or KeyOf throws ArgumentException after the
    // warning has been logged. The empty value is "" for a text and false for a switch.
    return Container(KeyOf<Key>(name), {});
}

// Compares the key as it is stored, without the trimming and case folding of Matches: a container
// with the key "wiki" is found under "Wiki" but not removed under it. Of duplicates the first
// goes, and an absent key changes nothing.
template <class Container>
void Remove(std::vector<Container>& list, std::string_view key) {
    const auto found = std::ranges::find(list, key, &Container::Key);
    if (found != list.end()) list.erase(found);
}

// Existing containers keep their place and value, and new ones go to the end. Has ignores case and
// outer spaces, so a stored "wiki" already counts as Wiki, and a second run adds nothing.
template <class Key, class Container>
void AddMissing(std::vector<Container>& list) {
    for (const Enumerator& enumerator : TypeOf<Key>().Enumerators()) {
        if (!Has(list, enumerator.name)) list.push_back(Container(static_cast<Key>(enumerator.number), {}));
    }
}

// Keeps the order of the list and copies each key exactly as stored. Wiki on, Duel off and
// Tutorial on give "Wiki", "Tutorial".
template <class Container>
std::vector<std::string> KeysThatAreOn(const std::vector<Container>& list) {
    std::vector<std::string> keys;
    for (const Container& container : list) {
        if (container.Value) keys.push_back(container.Key);
    }
    return keys;
}

template <class T>
void DescribeContainer(TypeBuilder<T>& type) {
    type.Field("Key", &T::Key).Field("Value", &T::Value);
}

}  // namespace

// Here and in the four constructors below, the enumerator is stored by name, the same text that
// the lookups compare and the project configuration lists.
EssentialsContainer::EssentialsContainer(EssentialKeys key, std::string value)
    : Key(GetName(key)), Value(std::move(value)) {}
ThemeContainer::ThemeContainer(ThemeKeys key, Color value) : Key(GetName(key)), Value(value) {}
FeatureContainer::FeatureContainer(FeatureKeys key, bool value) : Key(GetName(key)), Value(value) {}
LanguageContainer::LanguageContainer(LanguageKeys key, bool value) : Key(GetName(key)), Value(value) {}
CharacterContainer::CharacterContainer(CharacterKeys key, bool value) : Key(GetName(key)), Value(value) {}

void EssentialsContainer::Describe(TypeBuilder<EssentialsContainer>& type) {
    DescribeContainer(type);
}
void ThemeContainer::Describe(TypeBuilder<ThemeContainer>& type) {
    DescribeContainer(type);
}
void FeatureContainer::Describe(TypeBuilder<FeatureContainer>& type) {
    DescribeContainer(type);
}
void LanguageContainer::Describe(TypeBuilder<LanguageContainer>& type) {
    DescribeContainer(type);
}
void CharacterContainer::Describe(TypeBuilder<CharacterContainer>& type) {
    DescribeContainer(type);
}

// Unlike PraximProjectConfig, this type has no naming annotation, so its fields are described
// under these names alone.
void PraximConfiguration::Describe(TypeBuilder<PraximConfiguration>& type) {
    type.Field("LoginType", &PraximConfiguration::LoginType)
        .Field("LogoOverride", &PraximConfiguration::LogoOverride)
        .Field("ComboMode", &PraximConfiguration::ComboMode)
        .Field("ScoreSystem", &PraximConfiguration::ScoreSystem)
        .Field("OfflineMode", &PraximConfiguration::OfflineMode)
        .Field("Server", &PraximConfiguration::Server)
        .Field("HasTimeBonus", &PraximConfiguration::HasTimeBonus)
        .Field("VideoLooping", &PraximConfiguration::VideoLooping)
        .Field("DefaultLanguage", &PraximConfiguration::DefaultLanguage)
        .Field("DefaultDialogBackground", &PraximConfiguration::DefaultDialogBackground)
        .Field("DisplayFormat", &PraximConfiguration::DisplayFormat)
        .Field("EssentialsList", &PraximConfiguration::EssentialsList)
        .Field("ThemeList", &PraximConfiguration::ThemeList)
        .Field("FeatureList", &PraximConfiguration::FeatureList)
        .Field("LanguageList", &PraximConfiguration::LanguageList)
        .Field("CharacterList", &PraximConfiguration::CharacterList)
        .Field("IsEssentialsExpanded", &PraximConfiguration::IsEssentialsExpanded)
        .Field("IsThemeExpanded", &PraximConfiguration::IsThemeExpanded)
        .Field("IsFeaturesExpanded", &PraximConfiguration::IsFeaturesExpanded)
        .Field("IsLanguagesExpanded", &PraximConfiguration::IsLanguagesExpanded)
        .Field("IsCharactersExpanded", &PraximConfiguration::IsCharactersExpanded);
}

bool PraximConfiguration::HasEssentialsContainer(std::string_view name) const {
    return Has(EssentialsList, name);
}
// The overload for an enumerator goes through its name, here and for the other lists, so both
// forms search alike and warn alike.
EssentialsContainer PraximConfiguration::GetEssentialsContainer(EssentialKeys key) const {
    return GetEssentialsContainer(GetName(key));
}
EssentialsContainer PraximConfiguration::GetEssentialsContainer(std::string_view name) const {
    return Get<EssentialKeys>(EssentialsList, name, "essential");
}
EssentialKeys PraximConfiguration::GetEssentialsKey(std::string_view name) {
    return KeyOf<EssentialKeys>(name);
}
// Asks about the enumeration, not the list: "AppName" is a key even while EssentialsList is empty.
// HasEssentialsContainer answers for the list.
bool PraximConfiguration::IsInEssentialsKeys(std::string_view name) {
    return FindKey<EssentialKeys>(name).has_value();
}
void PraximConfiguration::RemoveEssentials(std::string_view key) {
    Remove(EssentialsList, key);
}

bool PraximConfiguration::HasThemeContainer(std::string_view name) const {
    return Has(ThemeList, name);
}
ThemeContainer PraximConfiguration::GetThemeContainer(ThemeKeys key) const {
    return GetThemeContainer(GetName(key));
}
ThemeContainer PraximConfiguration::GetThemeContainer(std::string_view name) const {
    return Get<ThemeKeys>(ThemeList, name, "theme");
}
ThemeKeys PraximConfiguration::GetThemeKey(std::string_view name) {
    return KeyOf<ThemeKeys>(name);
}
// A key in ThemeKeys still reaches the project configuration only if ThemeElementType has that
// name too, as ToProjectConfig checks against the latter.
bool PraximConfiguration::IsInThemeKeys(std::string_view name) {
    return FindKey<ThemeKeys>(name).has_value();
}
void PraximConfiguration::RemoveTheme(std::string_view key) {
    Remove(ThemeList, key);
}

bool PraximConfiguration::HasFeatureContainer(std::string_view name) const {
    return Has(FeatureList, name);
}
FeatureContainer PraximConfiguration::GetFeatureContainer(FeatureKeys key) const {
    return GetFeatureContainer(GetName(key));
}
FeatureContainer PraximConfiguration::GetFeatureContainer(std::string_view name) const {
    return Get<FeatureKeys>(FeatureList, name, "feature");
}
FeatureKeys PraximConfiguration::GetFeatureKey(std::string_view name) {
    return KeyOf<FeatureKeys>(name);
}
bool PraximConfiguration::IsInFeatureKeys(std::string_view name) {
    return FindKey<FeatureKeys>(name).has_value();
}
void PraximConfiguration::RemoveFeature(std::string_view key) {
    Remove(FeatureList, key);
}

bool PraximConfiguration::HasLanguageContainer(std::string_view name) const {
    return Has(LanguageList, name);
}
LanguageContainer PraximConfiguration::GetLanguageContainer(LanguageKeys key) const {
    return GetLanguageContainer(GetName(key));
}
LanguageContainer PraximConfiguration::GetLanguageContainer(std::string_view name) const {
    return Get<LanguageKeys>(LanguageList, name, "language");
}
LanguageKeys PraximConfiguration::GetLanguageKey(std::string_view name) {
    return KeyOf<LanguageKeys>(name);
}
bool PraximConfiguration::IsInLanguageKeys(std::string_view name) {
    return FindKey<LanguageKeys>(name).has_value();
}
void PraximConfiguration::RemoveLanguage(std::string_view key) {
    Remove(LanguageList, key);
}

bool PraximConfiguration::HasCharacterContainer(std::string_view name) const {
    return Has(CharacterList, name);
}
CharacterContainer PraximConfiguration::GetCharacterContainer(CharacterKeys key) const {
    return GetCharacterContainer(GetName(key));
}
CharacterContainer PraximConfiguration::GetCharacterContainer(std::string_view name) const {
    return Get<CharacterKeys>(CharacterList, name, "character");
}
CharacterKeys PraximConfiguration::GetCharacterKey(std::string_view name) {
    return KeyOf<CharacterKeys>(name);
}
bool PraximConfiguration::IsInCharacterKeys(std::string_view name) {
    return FindKey<CharacterKeys>(name).has_value();
}
void PraximConfiguration::RemoveCharacter(std::string_view key) {
    Remove(CharacterList, key);
}

// Goes through the container lookup, so asking for a feature that is not listed logs a warning
// each time before it gives false.
bool PraximConfiguration::HasFeature(FeatureKeys key) const {
    return GetFeatureContainer(key).Value;
}

// A name that is neither listed nor in FeatureKeys throws instead of giving false. "Surveys" is
// such a name when the list lacks it: Feature has it, FeatureKeys does not.
bool PraximConfiguration::HasFeature(std::string_view name) const {
    return GetFeatureContainer(name).Value;
}

// Counts containers, not distinct languages, so two entries for "english" that are both on count
// as two.
int PraximConfiguration::LanguageCount() const {
    return static_cast<int>(std::ranges::count(LanguageList, true, &LanguageContainer::Value));
}

// ThemeList stays out because ToProjectConfig passes on the colours it finds there: an added empty
// one would reach the theme as a real colour, while a missing one is simply absent.
void PraximConfiguration::InitDefaults() {
    AddMissing<EssentialKeys>(EssentialsList);
    AddMissing<FeatureKeys>(FeatureList);
    AddMissing<LanguageKeys>(LanguageList);
    AddMissing<CharacterKeys>(CharacterList);
}

// Server, the actors, the expanded flags and the essentials other than NextQuestionTime have no
// place in the result and are dropped.
PraximProjectConfig PraximConfiguration::ToProjectConfig() const {
    PraximProjectConfig config;
    // The sign-in routes and the enumerations shared with the document have the same numbers.
    config.LoginType = static_cast<Praxim::LoginType>(LoginType);
    // The cast relies on both enumerations keeping the same order, with DarkBackground as 2 in
    // each; an enumerator added to one needs the same position in the other.
    config.LogoOverride = static_cast<Praxim::LogoOverride>(LogoOverride);
    config.ScoreSystem = ScoreSystem;
    config.ComboMode = ComboMode;
    config.OfflineMode = OfflineMode;
    config.HasTimeBonus = HasTimeBonus;
    config.LoopVideos = VideoLooping;
    // Taken over whether or not this language is switched on in LanguageList.
    config.DefaultLanguage = GetName(DefaultLanguage);
    config.Languages = KeysThatAreOn(LanguageList);
    config.Features = KeysThatAreOn(FeatureList);
    config.NameDisplayFormat = DisplayFormat;
    config.DefaultDialogBackground = DefaultDialogBackground;
    // Searches the list directly instead of calling GetEssentialsContainer, so a missing entry
    // raises no warning and the time stays 0.
    const auto next = std::ranges::find_if(EssentialsList, [](const EssentialsContainer& essential) {
        return Matches(essential.Key, "NextQuestionTime");
    });
    if (next != EssentialsList.end()) {
        // Trimmed first because from_chars does not skip leading spaces.
        const std::string_view seconds = Strings::Trim(next->Value);
        // The result is not checked, since from_chars leaves the number alone when it fails: " 30
        // " gives 30 and "30s" also gives 30, while "", "soon" or a number too large for an int
        // leaves 0.
        std::from_chars(seconds.data(), seconds.data() + seconds.size(), config.NextQuestionTime);
    }
    for (const ThemeContainer& colour : ThemeList) {
        // Only the outer spaces are removed before the name is parsed. A colour whose key names no
        // theme element is skipped without a warning, and the others keep their order.
        if (const auto element = FindKey<ThemeElementType>(Strings::Trim(colour.Key))) {
            config.Theme.Elements.push_back({*element, colour.Value.ToHtml()});
        }
    }
    return config;
}

}  // namespace Praxim
