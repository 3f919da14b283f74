// The world's opaque lit surfaces that go to the driver together: pieces bent each frame, and still surfaces placed in
// the world once while they stay in view.
#include "engine/render/gl/MergedPieces.h"

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

#include <GLES3/gl3.h>

#include "engine/render/RenderTexture.h"
#include "engine/render/gl/GlWorldState.h"

namespace Praxim {

using namespace WorldGl;

// The two kinds never overlap: moving pieces need Moved, still surfaces must lack it. A main
// texture rules a draw out, since the merged buffers hold no texture coordinates.
bool GlWorld::State::Mergeable(const WorldDraw& draw, bool moving) {
    if (!draw.Mesh || !draw.Material || draw.Premultiplied || draw.Mesh->SubMeshes().empty()) return false;
    if (KindOf(*draw.Material) != Kind::Lit || draw.Material->MainTexture()) return false;
    if (!moving) return !draw.Moved;
    // The moving path copies Positions and Normals as they are and never applies Model, so Model
    // must be the identity. Both lists must be as long as the mesh's vertices, because blocks are
    // laid out by that count and share one numbering across the buffers.
    const size_t count = draw.Mesh->Vertices().size();
    return draw.Moved && draw.Model == Matrix4(1) && !draw.Mesh->Skin().empty() &&
           draw.Moved->Positions.size() == count && draw.Moved->Normals.size() == count;
}

// Lays the mergeable draws out as blocks and uploads what differs from the last call for the same
// target. It runs before DrawPieceShadows and BatchMerge, which read its result. The blocks keep
// pointers into view.Draws, so the view must outlive their use.
void GlWorld::State::PrepareMerge(const WorldView& view, Merge& merge, bool moving) {
    merge.blocks.clear();
    merge.blockOf.assign(view.Draws.size(), -1);
    merge.batchOf.assign(view.Draws.size(), -1);
    merge.buffers = nullptr;
    const auto mergeable = [&](const WorldDraw& draw) { return Mergeable(draw, moving); };
    // When fewer than two draws qualify, buffers stays null and blockOf stays at -1, which the
    // drawing methods take as nothing merged.
    if (!piecesMayMerge || std::ranges::count_if(view.Draws, mergeable) < 2) return;
    // One mesh in one place and colour is one block: a piece drawn by two materials, or a mesh that two
    // characters share, is two.
    const auto same = [](const WorldDraw& a, const WorldDraw& b) {
        return a.Mesh == b.Mesh && a.Moved == b.Moved && a.Model == b.Model;
    };
    std::vector<PieceBlock>& blocks = merge.blocks;
    RunningHash signer;
    uint32_t vertices = 0;
    for (size_t at = 0; at < view.Draws.size(); ++at) {
        const WorldDraw& draw = view.Draws[at];
        if (!Mergeable(draw, moving)) continue;
        const Color color = draw.Material->MainColor();
        // Draws that agree in colour too share one block, so their vertices are stored once. A
        // mesh of 100 vertices drawn twice in red and once in blue at one place gives two blocks
        // and 200 vertices, not 300.
        const auto found = std::ranges::find_if(
            blocks, [&](const PieceBlock& block) { return same(*block.draw, draw) && block.color == color; });
        if (found != blocks.end()) {
            merge.blockOf[at] = static_cast<int>(found - blocks.begin());
            continue;
        }
        // The index of the first block of the same piece, or the number of blocks so far when
        // there is none. One mesh in two colours at one place signs 0, 0; at two places it signs
        // 0, 1. Model itself stays out of the signature, so a still surface that merely moves goes
        // to PlaceMoved instead of a full rebuild.
        const auto piece =
            std::ranges::find_if(blocks, [&](const PieceBlock& block) { return same(*block.draw, draw); });
        signer.Add(piece - blocks.begin());
        merge.blockOf[at] = static_cast<int>(blocks.size());
        const auto count = static_cast<uint32_t>(draw.Mesh->Vertices().size());
        blocks.push_back({.draw = &draw, .color = color, .first = vertices, .count = count});
        vertices += count;
        signer.Add(draw.Mesh.get());
        signer.Add(draw.Mesh->Revision());
        signer.Add(color);
    }
    merge.buffers = &(moving ? merged : mergedStill)[view.Target];
    MergedPieces& buffers = *merge.buffers;
    glBindVertexArray(buffers.vertexArray);
    const bool changed = signer.Result() != buffers.blocksSignature;
    std::vector<std::shared_ptr<const MovedVertices>> uploaded;
    for (const PieceBlock& block : blocks) {
        if (block.draw->Moved) uploaded.push_back(block.draw->Moved);
    }
    if (moving && uploaded != buffers.uploaded) {
        // Uploaded before a buffer is mapped, since uploading binds others.
        std::vector<const std::vector<uint32_t>*> orders;
        for (const PieceBlock& block : blocks) orders.push_back(&Upload(block.draw->Mesh).order);
        const auto stream = [&](GLuint buffer, std::ptrdiff_t& allocated,
                                std::vector<Vector3> MovedVertices::* values) {
            Stream(buffer, vertices, allocated, [&](Vector3* to) {
                for (size_t at = 0; at < blocks.size(); ++at) {
                    to = WriteOrdered(std::span<const Vector3>(blocks[at].draw->Moved.get()->*values), *orders[at], to);
                }
            });
        };
        stream(buffers.positions, buffers.positionBytes, &MovedVertices::Positions);
        stream(buffers.normals, buffers.normalBytes, &MovedVertices::Normals);
        // Held, so that a piece made anew is never taken for one that stood at its address.
        buffers.uploaded = std::move(uploaded);
    } else if (!moving && changed) {
        // Still surfaces are turned into world space here, so that one draw with an identity model
        // can hold many. Their models go into placed, against which PlaceMoved later compares.
        std::vector<Vector3> positions, normals;
        positions.reserve(vertices);
        normals.reserve(vertices);
        buffers.placed.clear();
        for (const PieceBlock& block : blocks) {
            Place(block, Upload(block.draw->Mesh), positions, normals);
            buffers.placed.push_back(block.draw->Model);
        }
        stillVerticesPlaced += vertices;
        Fill(buffers.positions, positions);
        Fill(buffers.normals, normals);
    } else if (!moving) {
        PlaceMoved(blocks, buffers);
    }
    // Colours and the attribute layout depend on the blocks alone, not on poses or placements, so
    // they wait for a changed signature.
    if (!changed) return;
    buffers.blocksSignature = signer.Result();
    std::vector<Color> colors;
    colors.reserve(vertices);
    for (const PieceBlock& block : blocks) {
        const GpuMesh& gpu = Upload(block.draw->Mesh);
        const std::span<const Color> own = block.draw->Mesh->Colors();
        if (own.size() != block.count) {
            colors.insert(colors.end(), block.count, block.color);
            continue;
        }
        // As the program multiplies a material's colour by its vertices' own.
        for (const Color& color : Ordered(own, gpu.order)) colors.push_back(block.color * color);
    }
    glBindVertexArray(buffers.vertexArray);
    Fill(buffers.colors, colors);
    Attribute(0, buffers.positions, 3, GL_FLOAT);
    Attribute(1, buffers.normals, 3, GL_FLOAT);
    Attribute(3, buffers.colors, 4, GL_FLOAT);
    glDisableVertexAttribArray(2);
    glVertexAttrib4f(2, 0.5f, 0.5f, 0, 0);
}

// Appends one block's vertices in gpu.order, the order that gpu.indexValues must follow. Positions
// take the whole model; normals take its upper 3 by 3 part, which leaves out the translation.
void GlWorld::State::Place(const PieceBlock& block, const GpuMesh& gpu, std::vector<Vector3>& positions,
                           std::vector<Vector3>& normals) {
    const Matrix4& model = block.draw->Model;
    const glm::mat3 turn(model);
    for (const Vector3& position : Ordered(block.draw->Mesh->Vertices(), gpu.order)) {
        positions.emplace_back(model * Vector4(position, 1));
    }
    const std::span<const Vector3> own = block.draw->Mesh->Normals();
    // Lacking a normal for each vertex, the block is given +Z turned by the model, count times, so
    // that the next block still starts at its first.
    if (own.size() != block.count) {
        normals.insert(normals.end(), block.count, turn * Vector3(0, 0, 1));
        return;
    }
    for (const Vector3& normal : Ordered(own, gpu.order)) normals.push_back(turn * normal);
}

// Rewrites in place the blocks whose model differs from the one last recorded. It relies on an
// unchanged signature: blocks and placed then run in the same order, and the blocks keep their
// sizes in the buffers.
void GlWorld::State::PlaceMoved(std::span<const PieceBlock> blocks, MergedPieces& buffers) {
    std::vector<Vector3> positions, normals;
    for (size_t at = 0; at < blocks.size() && at < buffers.placed.size(); ++at) {
        const PieceBlock& block = blocks[at];
        if (buffers.placed[at] == block.draw->Model) continue;
        buffers.placed[at] = block.draw->Model;
        positions.clear();
        normals.clear();
        Place(block, Upload(block.draw->Mesh), positions, normals);
        stillVerticesPlaced += block.count;
        // Both buffers hold tightly packed Vector3 values, so one byte offset serves them: with
        // three 4-byte floats to a vertex, a block that starts at vertex 100 starts at byte 1200.
        const auto offset = static_cast<GLintptr>(size_t{block.first} * sizeof(Vector3));
        const auto size = static_cast<GLsizeiptr>(positions.size() * sizeof(Vector3));
        glBindBuffer(GL_ARRAY_BUFFER, buffers.positions);
        glBufferSubData(GL_ARRAY_BUFFER, offset, size, positions.data());
        glBindBuffer(GL_ARRAY_BUFFER, buffers.normals);
        glBufferSubData(GL_ARRAY_BUFFER, offset, size, normals.data());
    }
}

// Shifts a piece's own indices to its block: with a base of 100, index 7 becomes 107. Runs are
// half-open, so the index at end is left out.
void GlWorld::State::AppendIndices(const GpuMesh& gpu, const Runs& runs, uint32_t base, std::vector<uint32_t>& to) {
    for (const auto& [first, end] : runs) {
        for (uint32_t at = first; at < end && at < gpu.indexValues.size(); ++at) {
            to.push_back(gpu.indexValues[at] + base);
        }
    }
}

// Runs 0 to 6 and 12 to 18 count 12 indices. BatchMerge lays out its ranges by this count, so runs
// must end within indexValues, where AppendIndices stops.
uint32_t GlWorld::State::CountOf(const Runs& runs) {
    uint32_t count = 0;
    for (const auto& [first, end] : runs) count += end - first;
    return count;
}

// Gathers the moving pieces that cast shadows into one depth draw; still surfaces are not handled
// here. Draws that CastTogether accepts become one caster, with their runs joined under the block
// and ShadowDetail of the first of them.
void GlWorld::State::DrawPieceShadows(const WorldView& view) {
    if (!moving.buffers) return;
    const std::vector<int>& blockOf = moving.blockOf;
    std::vector<bool> done(view.Draws.size());
    std::vector<std::pair<size_t, Runs>> casters;
    RunningHash signer;
    for (size_t at = 0; at < view.Draws.size(); ++at) {
        const WorldDraw& draw = view.Draws[at];
        if (done[at] || blockOf[at] < 0 || !CastsShadow(draw)) continue;
        const GpuMesh& gpu = Upload(draw.Mesh);
        Runs runs;
        for (size_t other = at; other < view.Draws.size(); ++other) {
            if (done[other] || blockOf[other] < 0 || !CastsShadow(view.Draws[other]) ||
                !CastTogether(draw, view.Draws[other])) {
                continue;
            }
            done[other] = true;
            AddRuns(view.Draws[other], gpu, draw.ShadowDetail, runs);
        }
        runs = Joined(std::move(runs));
        signer.Add(blockOf[at]);
        for (const auto& run : runs) signer.Add(run);
        casters.emplace_back(at, std::move(runs));
    }
    if (casters.empty()) return;
    MergedPieces& buffers = *moving.buffers;
    // The binding of an element buffer belongs to the vertex array, so the array is bound first.
    // The view's indices use the same binding, hence it is set again here.
    glBindVertexArray(buffers.vertexArray);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.shadowIndices);
    if (signer.Result() != buffers.shadowSignature) {
        buffers.shadowSignature = signer.Result();
        std::vector<uint32_t> indices;
        for (const auto& [at, runs] : casters) {
            AppendIndices(Upload(view.Draws[at].Mesh), runs, moving.blocks[blockOf[at]].first, indices);
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        buffers.shadowCount = static_cast<GLsizei>(indices.size());
    }
    const Program& program = UseProgram({.kind = Kind::Depth});
    const Matrix4 none(1);
    glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, &view.LightViewProjection[0][0]);
    glUniformMatrix4fv(program.model, 1, GL_FALSE, &none[0][0]);
    // A character's pieces wrap a body: only the faces turned to the light can be nearest to it.
    glEnable(GL_CULL_FACE);
    ++driverDraws;
    glDrawElements(GL_TRIANGLES, buffers.shadowCount, GL_UNSIGNED_INT, nullptr);
}

// Groups merged draws that can share one program and emission. Colour needs no match, as it lies
// in the vertices. A draw whose plan has a non-empty within stays out, its batchOf still -1.
std::vector<PieceBatch> GlWorld::State::Batches(const WorldView& view, std::span<const ShadowPlan> plans,
                                                Merge& merge) {
    std::vector<PieceBatch> batches;
    if (!merge.buffers) return batches;
    for (size_t at = 0; at < view.Draws.size(); ++at) {
        if (merge.blockOf[at] < 0 || !plans[at].within.empty()) continue;
        const Material& material = *view.Draws[at].Material;
        const ProgramKey key = KeyOf(view, material, false, plans[at].shadowed);
        const Color emission = EmissionOf(material);
        auto batch = std::ranges::find_if(
            batches, [&](const PieceBatch& each) { return each.key == key && each.emission == emission; });
        if (batch == batches.end()) batch = batches.insert(batches.end(), {.key = key, .emission = emission, .at = at});
        merge.batchOf[at] = static_cast<int>(batch - batches.begin());
    }
    return batches;
}

// Gives each batch one unbroken range of viewIndices: batches of 12 and 30 indices get first 0 and
// 12. PrepareMerge must have filled blockOf and reset batchOf for the same view.
std::vector<PieceBatch> GlWorld::State::BatchMerge(const WorldView& view, std::span<const ShadowPlan> plans,
                                                   Merge& merge) {
    std::vector<PieceBatch> batches = Batches(view, plans, merge);
    if (batches.empty()) return batches;
    RunningHash signer;
    std::vector<std::pair<size_t, Runs>> members;
    uint32_t first = 0;
    for (size_t index = 0; index < batches.size(); ++index) {
        batches[index].first = first;
        for (size_t at = batches[index].at; at < view.Draws.size(); ++at) {
            if (merge.batchOf[at] != static_cast<int>(index)) continue;
            const WorldDraw& draw = view.Draws[at];
            Runs runs;
            AddRuns(draw, Upload(draw.Mesh), draw.Detail, runs);
            signer.Add(index);
            signer.Add(merge.blockOf[at]);
            for (const auto& run : runs) signer.Add(run);
            first += CountOf(runs);
            members.emplace_back(at, std::move(runs));
        }
        batches[index].count = first - batches[index].first;
    }
    MergedPieces& buffers = *merge.buffers;
    // The ranges above are worked out on each call, so the batches are complete even when the
    // indices need no upload.
    if (signer.Result() == buffers.viewSignature) return batches;
    buffers.viewSignature = signer.Result();
    std::vector<uint32_t> indices;
    indices.reserve(first);
    // The members follow the order in which the ranges were counted, so appending them in turn
    // puts each batch at its first.
    for (const auto& [at, runs] : members) {
        AppendIndices(Upload(view.Draws[at].Mesh), runs, merge.blocks[merge.blockOf[at]].first, indices);
    }
    glBindVertexArray(buffers.vertexArray);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.viewIndices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    return batches;
}

void GlWorld::State::DrawBatch(const WorldView& view, const PieceBatch& batch, const Matrix4& viewProjection,
                               const MergedPieces& buffers) {
    const Program& program = UseProgram(batch.key);
    // White and the identity stand in for colour and model, which the merged vertices already
    // carry.
    SetUniforms(program, view, *view.Draws[batch.at].Material, Color::White(), Matrix4(1), viewProjection);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glBindVertexArray(buffers.vertexArray);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.viewIndices);
    ++driverDraws;
    // The last argument is a byte offset into the bound index buffer: a first of 12 gives 48.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(size_t{batch.first} * sizeof(uint32_t)));
}

}  // namespace Praxim
