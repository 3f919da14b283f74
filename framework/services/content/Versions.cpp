/*
 * Turns a version list in XML into entries grouped by name, finds the entry that suits a name,
 * language and platform, and writes the list back. Reading and writing go through the same
 * described types, so a change to a description affects both. Lookups start from `Named`, which
 * gives a view into the stored entries rather than a copy, so the pointers returned point into the
 * list itself.
 */
#include "framework/services/content/Versions.h"

#include <map>

#include <fmt/format.h>

#include "engine/core/Logger.h"
#include "framework/foundation/serialization/XmlConverter.h"
#include "framework/services/content/ContentPaths.h"

namespace Praxim {
namespace {

struct VersionsDocument {
    static void Describe(TypeBuilder<VersionsDocument>& type) {
        type.Annotate(Xml::Root{"Versions"}).Field("Version", &VersionsDocument::entries, Xml::Element{});
    }

    std::vector<OrvaneVersion> entries;
};

// A missing label, a missing part and a part that does not parse all give -1: for "3.12", place 1
// gives 12 and place 2 gives -1.
int NumberAt(const std::optional<std::string>& label, size_t place) {
    if (!label) return -1;
    const std::vector<std::string_view> parts = Strings::Split(*label, '.');
    return place < parts.size() ? Strings::ParseNumber<int>(parts[place]).value_or(-1) : -1;
}

}  // namespace

void OrvaneVersion::Describe(TypeBuilder<OrvaneVersion>& type) {
    type.Annotate(Xml::TypeName{"Version"})
        .Field("Name", &OrvaneVersion::Name, Xml::Attribute{"name"})
        .Field("VersionNumber", &OrvaneVersion::VersionNumber, Xml::Attribute{"versionnumber"})
        .Field("Incremental", &OrvaneVersion::Incremental, Xml::Attribute{"incremental"})
        .Field("VersionName", &OrvaneVersion::VersionName, Xml::Attribute{"versionname"})
        .Field("Time", &OrvaneVersion::Time, Xml::Attribute{"time"})
        .Field("Type", &OrvaneVersion::Type, Xml::Attribute{"type"})
        .Field("Path", &OrvaneVersion::Path, Xml::Attribute{"path"})
        .Field("Language", &OrvaneVersion::Language, Xml::Attribute{"language"})
        .Field("BuildTarget", &OrvaneVersion::BuildTarget, Xml::Attribute{"buildTarget"});
}

int OrvaneVersion::GetMajorVersion() const {
    return NumberAt(VersionName, 0);
}

int OrvaneVersion::GetMinorVersion() const {
    return NumberAt(VersionName, 1);
}

Versions Versions::Parse(std::string_view text) {
    Versions list;
    VersionsDocument document = XmlConverter::Deserialize<VersionsDocument>(text).value_or(VersionsDocument());
    for (OrvaneVersion& entry : document.entries) {
        // The path is tested as given, before it is normalized. A rejected entry drops only
        // itself; the rest of the list still loads.
        if (!ContentPaths::IsSafePath(entry.Path)) {
            Logger::Error(fmt::format("Ignoring '{}': its path is not inside the module's folder.", entry.Name));
            continue;
        }
        entry.Path = ContentPaths::Normalize(entry.Path);
        list.entries[entry.Name].push_back(std::move(entry));
    }
    return list;
}

std::string Versions::Serialize() const {
    VersionsDocument document;
    // The sorted copy orders the output by name. Variants of one name keep their order, which
    // matters because lookups take the first that fits.
    for (const auto& [name, variants] : std::map(entries.begin(), entries.end())) {
        document.entries.insert(document.entries.end(), variants.begin(), variants.end());
    }
    return XmlConverter::Serialize(document);
}

const OrvaneVersion* Versions::GetVersion(std::string_view name) const {
    const std::span<const OrvaneVersion> variants = Named(name);
    return variants.empty() ? nullptr : &variants.front();
}

const OrvaneVersion* Versions::Match(std::string_view name, std::optional<std::string_view> language) const {
    for (const OrvaneVersion& entry : Named(name)) {
        // Skips only when both languages are given and differ. The first fit wins, not the
        // closest: for "de", an entry without a language listed before a "de" one is returned.
        if (language && entry.Language && *language != *entry.Language) continue;
        if (entry.BuildTarget == AssetBundleBuildTarget::None || entry.BuildTarget == BuildTarget) return &entry;
    }
    return nullptr;
}

const OrvaneVersion* Versions::MatchOrFirst(std::string_view name, std::optional<std::string_view> language) const {
    const OrvaneVersion* match = Match(name, language);
    // The fallback ignores language and platform, so a name listed only for `Ios` is still found.
    return match ? match : GetVersion(name);
}

void Versions::Replace(OrvaneVersion entry) {
    // The name must be used as key before the next line moves the entry away.
    std::vector<OrvaneVersion>& variants = entries[entry.Name];
    variants = {std::move(entry)};
}

std::span<const OrvaneVersion> Versions::Named(std::string_view name) const {
    const auto found = entries.find(name);
    return found == entries.end() ? std::span<const OrvaneVersion>() : found->second;
}

}  // namespace Praxim
