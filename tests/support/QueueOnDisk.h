#pragma once

#include <filesystem>
#include <vector>

#include "app/startup/PlaythroughRecord.h"

namespace Praxim {

/// The queue's file in a data folder.
std::filesystem::path QueueFile(const std::filesystem::path& dataFolder);

/// The unreported results that a new run on the data folder reads from its file, of every player and module: none when
/// there is no file. Needs a deployment's key, as a run does.
std::vector<PlaythroughRecord> QueueOnDisk(const std::filesystem::path& dataFolder);

}  // namespace Praxim
