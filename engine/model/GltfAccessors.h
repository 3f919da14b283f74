#pragma once

// Inside the glTF reader: the numbers that a file's accessors hold.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "engine/model/GltfMarks.h"

namespace tinygltf {
class Model;
struct Accessor;
}  // namespace tinygltf

namespace Praxim::GltfReader {

/// An accessor's elements, each of `components` numbers.
struct Attribute {
    /// Every element's components as floats; whole numbers are held exactly up to the counts allowed.
    std::vector<float> values;
    int components = 0;
    size_t count = 0;
};

/// Reads a file's accessors, each checked against its buffer view and buffer, and counts the numbers that the whole
/// file makes against the reader's limit. It lives no longer than the model and the complaint that it is given.
class Accessors {
public:
    Accessors(const tinygltf::Model& gltf, const Complaint& fail) : gltf(gltf), fail(fail) {}

    /// An accessor of one of the shapes `types` (scalar, vectors, matrix); `what` names its use in an error.
    Attribute Read(int index, std::initializer_list<int> types, std::string_view what) const;
    /// An accessor of whole triangles over `vertexCount` vertices.
    std::vector<uint32_t> ReadIndices(int index, size_t vertexCount) const;

private:
    /// The bytes of a buffer view, checked against its buffer.
    std::span<const unsigned char> ViewBytes(int index) const;
    /// The distance from one element to the next, having checked that `count` of them lie inside the view.
    size_t CheckFits(int viewIndex, size_t offset, size_t count, size_t elementSize, int accessorIndex) const;
    /// Reads `count` elements from a view at an offset, checking that they lie inside it.
    void ReadElements(int viewIndex, size_t offset, size_t count, int componentType, int components, bool normalized,
                      int accessorIndex, float* out) const;
    void ReadSparse(const tinygltf::Accessor& accessor, int index, Attribute& attribute) const;

    const tinygltf::Model& gltf;
    const Complaint& fail;
    mutable size_t numbersRead = 0;
};

}  // namespace Praxim::GltfReader
