#include "framework/services/texts/Localizer.h"

#include <cstdint>
#include <map>
#include <unordered_map>

#include "engine/core/Culture.h"
#include "engine/core/Logger.h"
#include "engine/scene/Engine.h"

namespace Praxim::Localizer {
namespace {

/// A table and not a list, since a long list's rows come and go by the thousand.
struct Registered {
    std::unordered_map<Ref<ILocalizable>, int64_t> order;
    int64_t next = 0;
};

Registered& TheRegistered() {
    return Engine::Current().State<Registered>();
}

}  // namespace

void Register(const Ref<ILocalizable>& localizable) {
    Registered& registered = TheRegistered();
    registered.order.try_emplace(localizable, registered.next++);
    localizable->Localize();
}

void Unregister(const Ref<ILocalizable>& localizable) {
    TheRegistered().order.erase(localizable);
}

void RefreshLocalizedElements() {
    auto& order = TheRegistered().order;
    std::erase_if(order, [](const auto& entry) { return !entry.first; });
    std::map<int64_t, Ref<ILocalizable>> snapshot;
    for (const auto& [localizable, place] : order) snapshot.emplace(place, localizable);
    for (const auto& [place, localizable] : snapshot) {
        if (localizable && order.contains(localizable)) Guarded([&] { localizable->Localize(); });
    }
}

void OnLanguageChanged(const std::string& language) {
    const Culture culture(language == "norwegian" ? "nb-NO" : "en-US");
    if (language != "norwegian" && language != "english") {
        Logger::Warning("No culture-bridge for " + language +
                        " setting default thread culture: " + culture.EnglishName());
    }
    Culture::SetCurrent(culture);
    RefreshLocalizedElements();
}

}  // namespace Praxim::Localizer
