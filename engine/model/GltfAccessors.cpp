/*
 * Turns the accessors of a parsed glTF file into plain floats or triangle indices, checking each
 * range before its bytes are touched. `Read` is the centre: it checks shape, number type and size,
 * copies the base elements, lays sparse replacements over them and then looks for values that are
 * not finite. `ReadIndices` builds on it, and `ReadElements` does the copying for both base and
 * sparse data. Errors go through `fail`, which must not return, since the code after each check
 * relies on it having passed. `numbersRead` adds up over all calls on one object, so the limit
 * holds for them together.
 */
#include "engine/model/GltfAccessors.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <tiny_gltf.h>

namespace Praxim::GltfReader {
namespace {

// 0 stands for shapes that are not supported here, such as 2x2 and 3x3 matrices.
int ComponentsOf(int type) {
    switch (type) {
        case TINYGLTF_TYPE_SCALAR: return 1;
        case TINYGLTF_TYPE_VEC2: return 2;
        case TINYGLTF_TYPE_VEC3: return 3;
        case TINYGLTF_TYPE_VEC4: return 4;
        case TINYGLTF_TYPE_MAT4: return 16;
        default: return 0;
    }
}

// Bytes in one component. 0 marks a type that is not supported, such as double, and `Read` refuses
// the accessor on it.
int SizeOf(int componentType) {
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_BYTE:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return 1;
        case TINYGLTF_COMPONENT_TYPE_SHORT:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return 2;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        case TINYGLTF_COMPONENT_TYPE_FLOAT: return 4;
        default: return 0;
    }
}

// Gives one stored number as a float. Normalized integers are scaled to 0..1, or to -1..1 when
// signed.
float ComponentAt(const unsigned char* at, int componentType, bool normalized) {
    // The argument only picks the type. `memcpy` is used because `at` need not be aligned for it.
    const auto read = [at]<class T>(T) {
        T value;
        std::memcpy(&value, at, sizeof value);
        return value;
    };
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: return read(float{});
        case TINYGLTF_COMPONENT_TYPE_BYTE: {
            const auto value = read(int8_t{});
            // The signed range has one more value below zero than above: -128 / 127 is about
            // -1.008, which the clamp brings to -1, the same as -127.
            return normalized ? std::max(value / 127.0f, -1.0f) : value;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: {
            const auto value = read(uint8_t{});
            return normalized ? value / 255.0f : value;
        }
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
            const auto value = read(int16_t{});
            return normalized ? std::max(value / 32767.0f, -1.0f) : value;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            const auto value = read(uint16_t{});
            return normalized ? value / 65535.0f : value;
        }
        // Unsigned int is the one supported type left. Above 2^24 a float cannot hold every
        // integer, so large values are rounded.
        default: return static_cast<float>(read(uint32_t{}));
    }
}

}  // namespace

// The span leads into the model's own buffer and copies nothing, so it is valid only as long as
// that buffer.
std::span<const unsigned char> Accessors::ViewBytes(int index) const {
    const tinygltf::BufferView& view = EntryOf(gltf.bufferViews, index, "Buffer view", fail);
    const tinygltf::Buffer& buffer = EntryOf(gltf.buffers, view.buffer, "Buffer", fail);
    // The first test keeps the subtraction from wrapping. In a buffer of 100 bytes, offset 90
    // leaves 10, so a view of 20 fails.
    if (view.byteOffset > buffer.data.size() || view.byteLength > buffer.data.size() - view.byteOffset) {
        fail("buffer view {} reaches beyond its buffer.", index);
    }
    return std::span(buffer.data).subspan(view.byteOffset, view.byteLength);
}

// Gives the distance in bytes from one element to the next, once all of them are known to lie
// inside the view.
size_t Accessors::CheckFits(int viewIndex, size_t offset, size_t count, size_t elementSize, int accessorIndex) const {
    const std::span<const unsigned char> bytes = ViewBytes(viewIndex);
    // A `byteStride` of 0 means that the elements are packed with no gap.
    const size_t stride = gltf.bufferViews[viewIndex].byteStride ? gltf.bufferViews[viewIndex].byteStride : elementSize;
    if (stride < elementSize) fail("accessor {} has elements wider than its view's stride.", accessorIndex);
    // Must come before `count - 1`, which would wrap for 0.
    if (count == 0) return stride;
    // The last element needs its own size and not a whole stride. Offset 4, stride 16, 3 elements
    // of 12 bytes: 4 + 32 + 12 = 48, so a view of 48 bytes is enough.
    const uint64_t end = uint64_t{offset} + uint64_t{stride} * (count - 1) + elementSize;
    if (offset > bytes.size() || end > bytes.size()) fail("accessor {} reaches beyond its buffer view.", accessorIndex);
    return stride;
}

// Writes `count * components` floats to `out`, which the caller must have made large enough.
void Accessors::ReadElements(int viewIndex, size_t offset, size_t count, int componentType, int components,
                             bool normalized, int accessorIndex, float* out) const {
    // Returns before the view is looked up, so a list with no elements needs no valid view.
    if (count == 0) return;
    const size_t elementSize = static_cast<size_t>(SizeOf(componentType)) * components;
    const size_t stride = CheckFits(viewIndex, offset, count, elementSize, accessorIndex);
    const std::span<const unsigned char> bytes = ViewBytes(viewIndex);
    const int componentSize = SizeOf(componentType);
    if (componentType == TINYGLTF_COMPONENT_TYPE_FLOAT) {
        // Packed floats are already in the wanted form and are copied in one go; with gaps between
        // them they go element by element.
        if (stride == elementSize) return void(std::memcpy(out, bytes.data() + offset, count * elementSize));
        for (size_t element = 0; element < count; ++element, out += components) {
            std::memcpy(out, bytes.data() + offset + element * stride, elementSize);
        }
        return;
    }
    for (size_t element = 0; element < count; ++element) {
        const unsigned char* at = bytes.data() + offset + element * stride;
        for (int component = 0; component < components; ++component) {
            *out++ = ComponentAt(at + component * componentSize, componentType, normalized);
        }
    }
}

Attribute Accessors::Read(int index, std::initializer_list<int> types, std::string_view what) const {
    const tinygltf::Accessor& accessor = EntryOf(gltf.accessors, index, "Accessor", fail);
    if (std::ranges::find(types, accessor.type) == types.end())
        fail("accessor {} has the wrong shape for {}.", index, what);
    // Comes before any use of `SizeOf` as a width, because a size of 0 would make the range checks
    // pass for nothing.
    if (SizeOf(accessor.componentType) == 0) fail("accessor {} has an unknown kind of number.", index);
    Attribute attribute{.components = ComponentsOf(accessor.type), .count = accessor.count};
    CheckCount(accessor.count * attribute.components, "numbers in one accessor", fail);
    // Many parts may name one large accessor: what the whole file makes is limited too.
    numbersRead += accessor.count * attribute.components;
    if (numbersRead > MaxCount) fail("it holds too much data to be read.");
    if (accessor.bufferView >= 0) {
        // Checked before the values are allocated, so a small file that claims a huge count fails
        // without taking the memory.
        CheckFits(accessor.bufferView, accessor.byteOffset, accessor.count,
                  static_cast<size_t>(SizeOf(accessor.componentType)) * attribute.components, index);
    }
    // Zeros are what glTF defines for an accessor without a view, and sparse entries may then fill
    // in some of them.
    attribute.values.assign(accessor.count * attribute.components, 0.0f);
    if (accessor.bufferView >= 0) {
        ReadElements(accessor.bufferView, accessor.byteOffset, accessor.count, accessor.componentType,
                     attribute.components, accessor.normalized, index, attribute.values.data());
    }
    if (accessor.sparse.isSparse) ReadSparse(accessor, index, attribute);
    // Runs after the sparse step, so it judges the final values, replacements included.
    for (const float value : attribute.values) {
        if (!std::isfinite(value)) fail("accessor {} holds a number that is not finite.", index);
    }
    return attribute;
}

// Reads two parallel lists, element positions and new values, and overwrites those elements. In a
// VEC3 accessor, position 2 with the values 7, 8, 9 replaces the floats at 6, 7 and 8. If a
// position comes twice, the later entry wins.
void Accessors::ReadSparse(const tinygltf::Accessor& accessor, int index, Attribute& attribute) const {
    const auto& sparse = accessor.sparse;
    // The sign is tested before the cast, which would turn a negative count into a huge one.
    if (sparse.count < 0 || static_cast<size_t>(sparse.count) > accessor.count) {
        fail("accessor {} replaces more elements than it has.", index);
    }
    const size_t count = sparse.count;
    const int indexType = sparse.indices.componentType;
    if (indexType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE && indexType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
        indexType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT) {
        fail("accessor {} has sparse indices of an unknown kind.", index);
    }
    // `ReadElements` takes unsigned offsets, so a negative one has to be caught here.
    if (sparse.indices.byteOffset < 0 || sparse.values.byteOffset < 0)
        fail("accessor {} has a negative offset.", index);
    std::vector<float> positions(count), values(count * attribute.components);
    ReadElements(sparse.indices.bufferView, sparse.indices.byteOffset, count, indexType, 1, false, index,
                 positions.data());
    ReadElements(sparse.values.bufferView, sparse.values.byteOffset, count, accessor.componentType,
                 attribute.components, accessor.normalized, index, values.data());
    for (size_t entry = 0; entry < count; ++entry) {
        const auto element = static_cast<size_t>(positions[entry]);
        // Must precede the copy, which would otherwise write past the end of `values`. Positions
        // run from 0 to `accessor.count - 1`.
        if (element >= accessor.count) fail("accessor {} replaces an element that it does not have.", index);
        std::copy_n(values.begin() + entry * attribute.components, attribute.components,
                    attribute.values.begin() + element * attribute.components);
    }
}

// `vertexCount` is the size of the mesh that the indices point into: with 4 vertices, 0 to 3 are
// accepted and 4 fails.
std::vector<uint32_t> Accessors::ReadIndices(int index, size_t vertexCount) const {
    const tinygltf::Accessor& accessor = EntryOf(gltf.accessors, index, "Accessor", fail);
    const int type = accessor.componentType;
    // Narrower than the check in `Read`, which would also take floats and signed numbers.
    if (accessor.type != TINYGLTF_TYPE_SCALAR ||
        (type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE && type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
         type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)) {
        fail("accessor {} cannot hold triangle indices.", index);
    }
    const Attribute read = Read(index, {TINYGLTF_TYPE_SCALAR}, "indices");
    std::vector<uint32_t> indices;
    indices.reserve(read.count);
    for (const float value : read.values) {
        // Floats hold every 24-bit number exactly, and counts are limited below that.
        if (value >= static_cast<float>(vertexCount)) fail("a triangle names vertex {} of {}.", value, vertexCount);
        indices.push_back(static_cast<uint32_t>(value));
    }
    // Three indices make one triangle, so 7 fail, while an empty accessor passes and gives no
    // triangles.
    if (indices.size() % 3 != 0)
        fail("accessor {} holds {} indices, which is no whole number of triangles.", index, indices.size());
    return indices;
}

}  // namespace Praxim::GltfReader
