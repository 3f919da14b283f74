#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Strings.h"
#include "engine/reflection/TypeBuilder.h"

namespace Praxim {

enum class VersionType { None, Bundle, Image, Sound, XML, Video, Executable, Zip, Binary, AssetBundle };

enum class AssetBundleBuildTarget { None, Windows, Mac, Android, Ios, WebGl };

/// One file of a module's content.
struct OrvaneVersion {
    static void Describe(TypeBuilder<OrvaneVersion>& type);

    /// The two numbers of `VersionName`; -1 for one that is not there.
    int GetMajorVersion() const;
    int GetMinorVersion() const;

    std::string Name;
    int VersionNumber = 0;
    bool Incremental = false;
    std::optional<std::string> VersionName;
    std::optional<std::string> Time;
    VersionType Type = VersionType::None;
    /// Below the module's folder, on the server and on the device.
    std::string Path;
    /// None for a file that serves every language.
    std::optional<std::string> Language;
    AssetBundleBuildTarget BuildTarget = AssetBundleBuildTarget::None;
};

/// A version list. A name can have several entries, for languages and platforms, which keep their order.
class Versions {
public:
    /// The platform whose files this application takes.
    static constexpr auto BuildTarget = AssetBundleBuildTarget::Android;

    /// Any thread. An entry whose path would leave the module's folder is logged and left out. Throws `XmlException`.
    static Versions Parse(std::string_view text);
    std::string Serialize() const;

    bool IsEmpty() const { return entries.empty(); }

    // These give null when there is none. The entry is valid until the list changes.
    const OrvaneVersion* GetVersion(std::string_view name) const;
    /// The first of that name that suits this platform and the language; no language suits all.
    const OrvaneVersion* Match(std::string_view name, std::optional<std::string_view> language) const;
    /// `Match`, or else `GetVersion`.
    const OrvaneVersion* MatchOrFirst(std::string_view name, std::optional<std::string_view> language) const;

    /// Makes it the only entry of its name.
    void Replace(OrvaneVersion entry);
    void Remove(const std::string& name) { entries.erase(name); }

private:
    std::span<const OrvaneVersion> Named(std::string_view name) const;

    Strings::Map<std::vector<OrvaneVersion>> entries;
};

}  // namespace Praxim
