#pragma once

// Inside the glTF reader: how it says what is wrong, and what the extras of a node mark it as.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Exceptions.h"
#include "engine/model/ModelData.h"

namespace tinygltf {
class Model;
class Value;
}  // namespace tinygltf

namespace Praxim::GltfReader {

/// What goes wrong, said once with the file's name in front.
class Complaint {
public:
    explicit Complaint(std::string_view file) : file(file) {}

    template <class... Args>
    [[noreturn]] void operator()(fmt::format_string<Args...> format, Args&&... args) const {
        throw FormatException(fmt::format("{}: {}", file, fmt::format(format, std::forward<Args>(args)...)));
    }

private:
    std::string file;
};

/// Refuses a file with more of something than the reader takes.
inline void CheckCount(size_t count, std::string_view what, const Complaint& fail) {
    if (count > MaxCount) fail("it has {} {}, more than can be read.", count, what);
}

/// The entry of a list that the file names by its index, which must be there.
template <class T>
const T& EntryOf(const std::vector<T>& list, int index, std::string_view what, const Complaint& fail) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) fail("{} {} does not exist.", what, index);
    return list[index];
}

/// What the node's extras say it is. Keys that the engine does not know are left to others; known ones must say
/// something it can do, or `fail` says why not.
ModelData::Marks MarksOf(const tinygltf::Model& gltf, const tinygltf::Value& extras, const ModelData::Node& node,
                         const Complaint& fail);

}  // namespace Praxim::GltfReader
