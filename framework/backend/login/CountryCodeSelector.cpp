/*
 * Fills a dropdown from a JSON list of countries and reports the calling code of the chosen one.
 * The sorted list is built once and kept, and the options are made from it in the same order, so
 * an option's index is also an index into the list; sorting or filtering one without the other
 * would pick wrong countries. Creation fills the options, attaches the listener and then restores
 * the stored choice. A selection goes out through the event and into the preferences, which are
 * saved on destruction.
 */
#include "framework/backend/login/CountryCodeSelector.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Logger.h"
#include "engine/platform/Preferences.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Resources.h"
#include "engine/ui/widgets/Dropdown.h"
#include "framework/foundation/serialization/JsonAnnotations.h"
#include "framework/foundation/serialization/JsonConverter.h"

namespace Praxim {

void CountryCodeSelector::CountryInfo::Describe(TypeBuilder<CountryInfo>& type) {
    type.Field("Name", &CountryInfo::Name, Json::Name{"n"})
        .Field("Alpha2", &CountryInfo::Alpha2, Json::Name{"a2"})
        .Field("CountryCode", &CountryInfo::CountryCode, Json::Name{"c"});
}

std::shared_ptr<Sprite> CountryCodeSelector::CountryInfo::Flag() {
    if (!flag) {
        const std::string path = "Flags-ISO-A2/" + Alpha2;
        flag = Resources::TryLoad<Sprite>(path);
        if (!flag) Logger::Info("Flag not found: " + path);
    }
    return flag;
}

void CountryCodeSelector::Describe(TypeBuilder<CountryCodeSelector>& type) {
    type.Base<ObservableBehaviour>()
        .Field("countryInfoData", &CountryCodeSelector::countryInfoData)
        .Field("dropdown", &CountryCodeSelector::dropdown)
        .Field("onCountryCodeChanged", &CountryCodeSelector::onCountryCodeChanged)
        .Field("preferredOrdering", &CountryCodeSelector::preferredOrdering);
}

std::vector<CountryCodeSelector::CountryInfo>& CountryCodeSelector::CountryInfos() {
    if (countryInfos) return *countryInfos;
    const std::optional<std::string> text = Resources::TryReadText(countryInfoData);
    if (!text) Logger::Error("The list of countries " + countryInfoData + " is missing.");
    // A missing or unreadable list becomes an empty one and is kept like any other, so it is not
    // read again on the next call.
    std::vector<CountryInfo> read =
        text ? JsonConverter::Deserialize<std::vector<CountryInfo>>(*text).value_or(std::vector<CountryInfo>{})
             : std::vector<CountryInfo>{};
    // With the eight default preferences, "NO" ranks 0 and "FR" ranks 7. Another country with the
    // code "39" ranks 8, and one with "1-684" ranks 9 because of its hyphen.
    const auto rank = [this](const CountryInfo& country) {
        const auto preferred = std::ranges::find(preferredOrdering, country.Alpha2);
        if (preferred != preferredOrdering.end()) return static_cast<int>(preferred - preferredOrdering.begin());
        const bool unusual = country.CountryCode.find('-') != std::string::npos || country.CountryCode.size() > 3;
        return static_cast<int>(preferredOrdering.size()) + (unusual ? 1 : 0);
    };
    std::ranges::stable_sort(read, [&](const CountryInfo& one, const CountryInfo& other) {
        const int first = rank(one), second = rank(other);
        return first != second ? first < second : one.Name < other.Name;
    });
    return countryInfos.emplace(std::move(read));
}

void CountryCodeSelector::OnCreated() {
    if (!dropdown) dropdown = GetComponent<Dropdown>();
    if (!dropdown || isDropDownPopulated) return;
    // Set before the work starts, so that a second call neither fills the options again nor adds a
    // second listener.
    isDropDownPopulated = true;
    std::vector<DropdownOption> options;
    // Taken by reference, not as a copy, because Flag() keeps the loaded picture in the list's own
    // element.
    for (CountryInfo& country : CountryInfos()) {
        options.push_back({fmt::format("({}) +{}", country.Alpha2, country.CountryCode), country.Flag()});
    }
    dropdown->SetOptions(std::move(options));
    dropdown->OnValueChanged().AddListener({this, &CountryCodeSelector::OnSelected});
    const Preferences& preferences = Preferences::Current();
    if (!preferences.HasKey(LastUsedCountryCodeKey)) return;
    const std::string last = preferences.GetString(LastUsedCountryCodeKey);
    const auto& countries = CountryInfos();
    // Countries can share a code, and the first in sorted order is taken: for "1" that is US by
    // the default preferences, ahead of others listed with "1".
    const auto found = std::ranges::find(countries, last, &CountryInfo::CountryCode);
    // A stored code that the list does not have selects -1, which OnSelected treats as no country.
    dropdown->SetValue(found == countries.end() ? -1 : static_cast<int>(found - countries.begin()));
}

void CountryCodeSelector::OnSelected(int index) {
    const auto& countries = CountryInfos();
    const std::string code =
        index < 0 || index >= static_cast<int>(countries.size()) ? std::string() : countries[index].CountryCode;
    // Listeners run before the preference changes, so one that reads the stored key still finds
    // the previous code.
    onCountryCodeChanged.Invoke(code);
    Preferences::Current().SetString(LastUsedCountryCodeKey, code);
}

void CountryCodeSelector::OnDestroyed() {
    Preferences::Current().Save();
}

}  // namespace Praxim
