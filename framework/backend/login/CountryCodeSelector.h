#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/events/binding/Observable.h"
#include "framework/events/relays/EngineEvents.h"

namespace Praxim {

class Dropdown;
class Sprite;

/// The country calling-code dropdown of a phone number: the countries of a list, the usual ones first, and the last
/// choice remembered on the device.
class CountryCodeSelector final : public ObservableBehaviour {
public:
    /// One country, as the list's JSON names it.
    struct CountryInfo {
        static void Describe(TypeBuilder<CountryInfo>& type);

        /// The picture "Flags-ISO-A2/" and the code, read on first use; a missing one is looked for again next time.
        std::shared_ptr<Sprite> Flag();

        std::string Name;
        std::string Alpha2;
        /// Without the "+".
        std::string CountryCode;

    private:
        std::shared_ptr<Sprite> flag;
    };

    static constexpr auto LastUsedCountryCodeKey = "LastUsedCountryCode";

    static void Describe(TypeBuilder<CountryCodeSelector>& type);

    /// Sorted: the preferred countries in their order, then those with a short calling code, then the others, each by
    /// name.
    std::vector<CountryInfo>& CountryInfos();
    IEngineEventOf<std::string>& OnCountryCodeChanged() { return onCountryCodeChanged; }

private:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnSelected(int index);

    /// The text resource of the list: a JSON array of countries.
    std::string countryInfoData;
    std::optional<std::vector<CountryInfo>> countryInfos;
    Ref<Dropdown> dropdown;
    EngineStringEvent onCountryCodeChanged;
    bool isDropDownPopulated = false;
    std::vector<std::string> preferredOrdering{"NO", "DK", "SE", "FI", "GB", "DE", "US", "FR"};
};

}  // namespace Praxim
