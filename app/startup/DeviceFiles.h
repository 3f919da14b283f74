#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/Exceptions.h"
#include "engine/core/Logger.h"
#include "engine/platform/Files.h"
#include "framework/foundation/serialization/JsonConverter.h"
#include "framework/services/storage/Crypto.h"

/// The records that the sign-in keeps in the persistent data folder between runs, as encrypted JSON.
namespace Praxim::DeviceFiles {

inline constexpr auto CurrentPick = "/current_pick";
inline constexpr auto CurrentUser = "/current_user";
inline constexpr auto CurrentScenarios = "/current_scenarios";

/// The names begin with "/" and are joined to the folder as they stand.
std::filesystem::path Path(std::string_view name);

/// In the background, so that no frame waits for the disk: a read meanwhile gets what was written last, and a pause or
/// the end waits until it is on disk. Logs what fails.
void Write(std::string_view name, const std::string& json);
/// After the writes of the record before it.
void Remove(std::string_view name);

/// Nothing for a missing file; one that cannot be read is logged and set aside, so that it is not read again.
template <class T>
std::optional<T> Read(std::string_view name) {
    const std::optional<std::string> text = Files::TryRead(Path(name));
    if (!text) return std::nullopt;
    try {
        return JsonConverter::Deserialize<T>(Crypto::Decrypt(*text));
    } catch (...) {
        const bool setAside = Files::SetAside(Path(name));
        Logger::Warning(fmt::format("The kept record {} cannot be read{}: {}", name.substr(1),
                                    setAside ? ", and has been set aside" : "", Error::Current().Message()));
        return std::nullopt;
    }
}

template <class T>
void Write(std::string_view name, const T& record) {
    Write(name, JsonConverter::Serialize(record));
}

}  // namespace Praxim::DeviceFiles
