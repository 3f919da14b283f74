#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Promise.h"

namespace Praxim {

class AudioClip;
class Sprite;
class Texture;

/// Loads files of the device, named by path or by "file://" address, off the main thread. A file that cannot be read
/// rejects with `WebRequestException`, and one that cannot be used with `InvalidResourceException`.
namespace ResourceLoader {

PromiseOf<std::shared_ptr<Texture>> LoadTexture(std::string_view localPath);
PromiseOf<std::shared_ptr<Sprite>> LoadSprite(std::string_view localPath);
PromiseOf<std::shared_ptr<AudioClip>> LoadAudioClip(std::string_view localPath);

/// The same for a picture at any address.
PromiseOf<std::shared_ptr<Texture>> DownloadTexture(std::string url);

/// Puts "file://" before a path, or in the place of "http://".
std::string EnsureFileProtocol(std::string_view path);

}  // namespace ResourceLoader

namespace FileHelper {

/// The file's lines, each ended by a line feed. Throws `IoException`.
std::string ReadAllText(const std::filesystem::path& file);

/// The "Resources" folder in the application's data folder, with a separator at its end.
std::string AbsoluteResourceFolderPath();

}  // namespace FileHelper
}  // namespace Praxim
