#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/gl/GlObject.h"
#include "engine/render/gl/WorldPrograms.h"
#include "engine/world/WorldView.h"

namespace Praxim::WorldGl {

/// Pieces bent into the world each frame, as a character's are, that go to the driver together into the views of one
/// target: their vertices one block after another, a block for each piece and colour, the runs of indices that the
/// shadow map draws of them, and those that the view draws, a run for each program.
struct MergedPieces {
    GlObject vertexArray = GlObject::NewVertexArray();
    GlObject positions = GlObject::NewBuffer(), normals = GlObject::NewBuffer(), colors = GlObject::NewBuffer();
    GlObject shadowIndices = GlObject::NewBuffer(), viewIndices = GlObject::NewBuffer();
    /// Of the blocks and their colours, and of what each list of indices holds, as last uploaded.
    uint64_t blocksSignature = 0, shadowSignature = 0, viewSignature = 0;
    /// The pieces whose vertices were last uploaded.
    std::vector<std::shared_ptr<const MovedVertices>> uploaded;
    /// The sizes of the pieces' buffers of positions and normals.
    std::ptrdiff_t positionBytes = 0, normalBytes = 0;
    /// Where each block of still surfaces was last placed in the world.
    std::vector<Matrix4> placed;
    int shadowCount = 0;
};

/// The vertices of one piece in one colour, within the merged buffers.
struct PieceBlock {
    const WorldDraw* draw = nullptr;
    Color color;
    uint32_t first = 0, count = 0;
};

/// A draw of pieces that one program draws, at the place of the first of them in the view.
struct PieceBatch {
    ProgramKey key;
    Color emission;
    size_t at = 0;
    /// Of the view's indices.
    uint32_t first = 0, count = 0;
};

}  // namespace Praxim::WorldGl
