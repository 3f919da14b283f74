#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Ref.h"

namespace Praxim {

class Engine;

/// Small values that last from one run to the next, in one file. A key that is missing or holds another type reads as
/// the fallback. A damaged file is set aside, and the preferences start empty.
class Preferences : public Trackable {
public:
    /// The run's preferences, in its data folder. They are saved soon after each change, on pausing and at the end.
    static Preferences& Current();

    /// Saved in the background, so that no frame waits for the disk; a pause or the end waits for it.
    explicit Preferences(Engine& engine);
    /// Saved only by `Save`, and at its end, at once.
    explicit Preferences(std::filesystem::path file);
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;
    ~Preferences();

    int GetInt(std::string_view key, int fallback = 0) const { return Get(key, fallback); }
    float GetFloat(std::string_view key, float fallback = 0) const { return Get(key, fallback); }
    std::string GetString(std::string_view key, std::string fallback = {}) const { return Get(key, fallback); }

    void SetInt(std::string_view key, int value) { Set(key, value); }
    /// Throws `ArgumentException` for what is not a finite number.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }

    bool HasKey(std::string_view key) const { return entries.contains(key); }
    void DeleteKey(std::string_view key);

    /// Writes the file if anything has changed; those of the run in the background (`WriteInBackground`). A failure is
    /// logged, and tried again a while later.
    void Save();

private:
    using Entry = std::variant<int, float, std::string>;

    template <class T>
    T Get(std::string_view key, const T& fallback) const {
        const auto found = entries.find(key);
        const T* value = found == entries.end() ? nullptr : std::get_if<T>(&found->second);
        return value ? *value : fallback;
    }

    void Set(std::string_view key, Entry value);
    bool Load(std::string_view text);
    void SaveIfDue();

    std::filesystem::path file;
    std::map<std::string, Entry, std::less<>> entries;
    bool inBackground = false;
    bool changed = false;
    double nextSaveTime = 0;
};

}  // namespace Praxim
