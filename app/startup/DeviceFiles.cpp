/*
 * Places the kept records in the data folder and encrypts them before they are written.
 */
#include "app/startup/DeviceFiles.h"

#include "engine/scene/Background.h"
#include "engine/scene/Engine.h"

namespace Praxim::DeviceFiles {

std::filesystem::path Path(std::string_view name) {
    // Joined as text because the path operator would treat a name starting with "/" as absolute
    // and drop the folder.
    return Engine::Current().Options().dataFolder.string() + std::string(name);
}

void Write(std::string_view name, const std::string& json) {
    WriteInBackground(Path(name), Crypto::Encrypt(json));
}

void Remove(std::string_view name) {
    Files::RemoveSoon(Path(name));
}

}  // namespace Praxim::DeviceFiles
