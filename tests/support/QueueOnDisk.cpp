/*
 * Reads the queue file straight from disk, decrypts its text where needed, and flattens the
 * records of its entries into one list.
 */
#include "tests/support/QueueOnDisk.h"

#include "engine/platform/Files.h"
#include "framework/foundation/serialization/XmlConverter.h"
#include "framework/services/storage/Crypto.h"

namespace Praxim {

std::filesystem::path QueueFile(const std::filesystem::path& dataFolder) {
    return dataFolder / "OfflinePlayerData.xml";
}

std::vector<PlaythroughRecord> QueueOnDisk(const std::filesystem::path& dataFolder) {
    const std::optional<std::string> text = Files::TryRead(QueueFile(dataFolder));
    if (!text) return {};
    // Plain XML begins with '<' and is taken as it is; any other text goes through decryption
    // first, so both forms can be read.
    const std::string xml = text->starts_with('<') ? *text : Crypto::Decrypt(*text);
    std::vector<PlaythroughRecord> all;
    for (const CachedPlayerData& entry :
         XmlConverter::Deserialize<std::vector<CachedPlayerData>>(xml).value_or(std::vector<CachedPlayerData>{})) {
        all.insert(all.end(), entry.UnresolvedPlaythroughRecords.begin(), entry.UnresolvedPlaythroughRecords.end());
    }
    return all;
}

}  // namespace Praxim
