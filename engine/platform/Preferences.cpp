/*
 * Keeps small named values in a map in memory, reads them from a JSON file once, at construction,
 * and writes that file whole afterwards. The setters and `DeleteKey` touch only the map and raise
 * `changed`; `Save` lowers the flag and writes, and a failed write raises it again, so that a
 * later save repeats it. The engine's instance saves at the end of a frame through `SaveIfDue`,
 * which `nextSaveTime` paces, while pausing and quitting call `Save` directly and skip that wait.
 */
#include "engine/platform/Preferences.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Logger.h"
#include "engine/platform/Files.h"
#include "engine/scene/Background.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"

namespace Praxim {
namespace {

// A dragged slider changes a value in every frame, and each save keeps the disk busy.
constexpr double SecondsBetweenSaves = 1;
constexpr double SecondsAfterFailure = 30;

}  // namespace

Preferences& Preferences::Current() {
    return Engine::Current().State<Preferences>();
}

Preferences::Preferences(Engine& engine) : Preferences(engine.Options().dataFolder / "preferences.json") {
    inBackground = true;
    engine.On(FramePhase::EndOfFrame, {this, &Preferences::SaveIfDue});
    engine.OnPause({this, &Preferences::Save});
    engine.OnQuit({this, &Preferences::Save});
}

Preferences::Preferences(std::filesystem::path path) : file(std::move(path)) {
    // A file still being written in the background reads as what it was given.
    const std::optional<std::string> text = Files::TryRead(file);
    std::error_code ignored;
    // A missing file is an ordinary first run and leaves the map empty. One that exists but cannot
    // be read counts as empty text, which does not parse, so it is treated as damaged.
    if ((!text && !std::filesystem::exists(file, ignored)) || Load(text.value_or(""))) return;
    // `Load` may have stored some entries before it met the value that it refused.
    entries.clear();
    Files::SetAside(file);
    Logger::Warning("The preferences in " + file.string() + " are damaged and have been set aside");
}

Preferences::~Preferences() {
    Save();
}

bool Preferences::Load(std::string_view text) {
    const auto document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object()) return false;
    for (const auto& [key, value] : document.items()) {
        if (value.is_string()) {
            entries[key] = value.get<std::string>();
        } else if (value.is_number_integer() && value == value.get<int>()) {
            // The comparison catches what an int cannot hold: 3000000000 would turn into
            // -1294967296, which differs, so the whole document is refused.
            entries[key] = value.get<int>();
        } else if (value.is_number_float() && std::abs(value.get<double>()) <= std::numeric_limits<float>::max()) {
            entries[key] = value.get<float>();
        } else {
            return false;
        }
    }
    return true;
}

void Preferences::SetFloat(std::string_view key, float value) {
    // JSON has no such numbers: they would be written as null, which `Load` refuses, and one bad
    // value would cost the whole file.
    if (!std::isfinite(value)) throw ArgumentException("The preference " + std::string(key) + " takes a finite number");
    Set(key, value);
}

void Preferences::Set(std::string_view key, Entry value) {
    const auto [entry, added] = entries.try_emplace(std::string(key));
    // A new key starts as the int 0, so without `added` a first `SetInt` of 0 would look like no
    // change and not be saved.
    changed |= added || entry->second != value;
    entry->second = std::move(value);
}

void Preferences::DeleteKey(std::string_view key) {
    changed |= entries.erase(std::string(key)) > 0;
}

void Preferences::Save() {
    if (!std::exchange(changed, false)) return;
    auto document = nlohmann::json::object();
    for (const auto& [key, entry] : entries) std::visit([&](const auto& value) { document[key] = value; }, entry);
    // Text that is not valid UTF-8 gets replacement characters; by default `dump` would throw.
    std::string text = document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!inBackground) {
        if (!Guarded([&] { Files::Write(file, text); })) changed = true;
        return;
    }
    // The writer has logged the failure.
    WriteInBackground(file, std::move(text), {this, [this](const Error& failure) {
                                                  if (!failure) return;
                                                  changed = true;
                                                  nextSaveTime = Time::UnscaledNow() + SecondsAfterFailure;
                                              }});
}

void Preferences::SaveIfDue() {
    if (!changed || Time::UnscaledNow() < nextSaveTime) return;
    // The time moves on before saving, so a value that changes in every frame costs about one
    // write a second.
    nextSaveTime = Time::UnscaledNow() + SecondsBetweenSaves;
    Save();
}

}  // namespace Praxim
