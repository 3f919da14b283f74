#include "app/startup/DeviceFiles.h"

#include "engine/scene/Engine.h"

namespace Praxim::DeviceFiles {

std::filesystem::path Path(std::string_view name) {
    return Engine::Current().Options().dataFolder.string() + std::string(name);
}

void Write(std::string_view name, const std::string& json) {
    try {
        Files::Write(Path(name), Crypto::Encrypt(json));
    } catch (...) {
        Logger::Exception(Error::Current());
    }
}

void Remove(std::string_view name) {
    std::error_code ignored;
    std::filesystem::remove(Path(name), ignored);
}

}  // namespace Praxim::DeviceFiles
