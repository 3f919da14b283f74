/*
 * Builds the quads for two kinds of textured rectangle. `BackgroundImage` picks a quad and a part
 * of the texture by its sizing mode, and reports the area through `Drawn`, except when it refuses
 * to tile. `TiledImage` instead walks a pen over its rectangle from the lower left, row by row,
 * and asks `TileSize` for each tile's length and texture share on both axes. That function may
 * raise the tile count while the loops run, so they must read the count afresh at each step.
 */
#include "framework/styling/graphics/BackgroundImage.h"

#include <cmath>
#include <limits>

#include "engine/core/Exceptions.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace Praxim {
namespace {

constexpr int MaxVertices = 65000;
constexpr Vector2 PlainTextureSize{4, 4};

/// The middle of the texture, a fraction `share` of it on each axis.
Rect CentredUv(Vector2 share) {
    // A share of 0.5 shows 0.25 to 0.75 of the axis. A share above 1 would give a negative margin,
    // so it is limited to the whole texture.
    const Vector2 low = glm::max((1.0f - share) / 2.0f, 0.0f);
    return Rect::FromCorners(low, 1.0f - low);
}

Rect Centred(Vector2 center, Vector2 size) {
    return Rect::FromCorners(center - size / 2.0f, center + size / 2.0f);
}

/// The length of one tile along an axis, and the share of the texture that it shows. A shifted axis starts with a
/// partial tile, and the last tile is cut at the edge; either can add a tile to `count`.
float TileSize(float imageSize, float imageEdge, float defaultSize, float fraction, int& count, float position,
               int index, float& start, float& end) {
    if (std::abs(fraction) > 0.0001f && index == 0) {
        // A shift of 0.25 with tiles of 40 opens with a piece 10 long that shows the last quarter
        // of the texture. A shift of -0.25 counts as 0.75: a piece 30 long, from 0.25 on.
        const float edge = (fraction > 0 ? fraction : fraction + 1) * defaultSize;
        start = 1 - edge / defaultSize;
        end = 1;
        if (edge < imageSize && count <= 1) {
            // With a single tile planned, the loop would end after the partial piece and leave the
            // rest of the axis bare.
            ++count;
        } else if (edge > imageSize && count <= 1) {
            // The piece is longer than the whole axis, so it is cut at its far end too. Axis 100,
            // tile 200 and shift 0.75 show the texture from 0.25 to 0.75.
            end = (((fraction > 0 ? 1.0f : 0.0f) - fraction) * defaultSize + imageSize) / defaultSize;
            return imageSize;
        }
        return edge;
    }
    if (index == count - 1) {
        float size = imageEdge - position;
        if (size > defaultSize) {
            // The shift left more room than one tile fills. Axis 100 with two tiles of 50 and a
            // shift of 0.5 becomes 25, 50 and 25: the second tile is drawn whole and a third
            // closes the axis.
            ++count;
            size = defaultSize;
        }
        start = 0;
        end = size / defaultSize;
        return size;
    }
    start = 0;
    end = 1;
    return defaultSize;
}

}  // namespace

void BackgroundImage::Describe(TypeBuilder<BackgroundImage>& type) {
    type.Base<Graphic>()
        .Field("sizing", &BackgroundImage::sizing, &BackgroundImage::SetSizing)
        .Field("onDrawImage", &BackgroundImage::onDrawImage)
        .Field("overrideSprite", &BackgroundImage::overrideSprite, &BackgroundImage::SetOverrideSprite);
}

void BackgroundImage::SetTexture(std::shared_ptr<const Texture> value) {
    SetAndRefill(texture, std::move(value));
}

// A later `SetTexture` changes what is drawn but leaves this sprite in place.
void BackgroundImage::SetOverrideSprite(std::shared_ptr<Sprite> value) {
    overrideSprite = std::move(value);
    if (overrideSprite) SetTexture(overrideSprite->GetTexture());
}

void BackgroundImage::SetSizing(SizingType value) {
    sizing = value;
    MarkMeshDirty();
}

void BackgroundImage::AddQuad(Mesh& mesh, const Rect& rect, const Rect& uv) const {
    mesh.AddRect(rect, GetColor(), uv);
}

// The area is stored before the event, so that a listener reading `ImageRect` gets the new one.
void BackgroundImage::Drawn(const Rect& area) {
    imageRect = area;
    onDrawImage.Invoke();
}

void BackgroundImage::FillMesh(Mesh& mesh) {
    // Cleared for every mode, so a refusal does not outlast a change of sizing or size.
    tooSmallForTiling = false;
    const Rect rect = GetRectTransform().GetRect();
    const Vector2 picture = texture ? texture->Size() : PlainTextureSize;
    switch (sizing) {
        case SizingType::Center: {
            // A texture larger than the rectangle is cut evenly, not shrunk: 200 wide in a width
            // of 50 shows 0.375 to 0.625. The small lower limit keeps the quad from having no
            // size.
            const Vector2 drawn = glm::clamp(picture, Vector2(0.0002f), glm::max(rect.Size(), Vector2(0.0002f)));
            const Rect at = Centred(rect.Center(), drawn);
            AddQuad(mesh, at, CentredUv(drawn / picture));
            return Drawn(at);
        }
        case SizingType::Stretch: AddQuad(mesh, rect, WholeTexture); return Drawn({0, 0, rect.width, rect.height});
        case SizingType::BestFitNoClipping: {
            // The smaller scale lets both sides fit: a 100 by 50 picture in 200 by 200 is scaled
            // by 2, not 4, and drawn 200 by 100.
            const Vector2 drawn = picture * std::min(rect.width / picture.x, rect.height / picture.y);
            const Rect at = Centred(rect.Center(), drawn);
            AddQuad(mesh, at, WholeTexture);
            // Its left and top edges, as callers have always read it.
            return Drawn({at.x, at.Max().y, drawn.x, drawn.y});
        }
        case SizingType::BestFitClipping: {
            // The larger scale leaves no side bare: a 100 by 50 picture in 200 by 200 would be 400
            // by 200, so the middle half of its width is shown.
            const Vector2 covering = picture * std::max(rect.width / picture.x, rect.height / picture.y);
            AddQuad(mesh, rect, CentredUv(rect.Size() / covering));
            return Drawn({0, 0, rect.width, rect.height});
        }
        case SizingType::Tile: {
            const int columns = static_cast<int>(std::ceil(rect.width / picture.x));
            const int rows = static_cast<int>(std::ceil(rect.height / picture.y));
            // Four vertices for each tile. The product is widened first, since columns times rows
            // could overflow an int.
            if (static_cast<int64_t>(columns) * rows * 4 > MaxVertices) {
                tooSmallForTiling = true;
                // Nothing is added to the mesh, the event is not raised, and `imageRect` keeps its
                // former value.
                return;
            }
            for (int row = 0; row < rows; ++row) {
                const float y = rect.y + static_cast<float>(row) * picture.y;
                // The last row and column take what is left. A width of 100 with a picture of 40
                // gives three columns, the last 20 wide and showing half of the texture.
                const float height = row == rows - 1 ? rect.Max().y - y : picture.y;
                for (int column = 0; column < columns; ++column) {
                    const float x = rect.x + static_cast<float>(column) * picture.x;
                    const float width = column == columns - 1 ? rect.Max().x - x : picture.x;
                    AddQuad(mesh, {x, y, width, height}, {0, 0, width / picture.x, height / picture.y});
                }
            }
            return Drawn({0, 0, rect.width, rect.height});
        }
    }
    throw ArgumentOutOfRangeException("sizing");
}

void TiledImage::Describe(TypeBuilder<TiledImage>& type) {
    type.Base<Image>()
        .Field("tiling", &TiledImage::tiling, &TiledImage::SetTiling)
        .Field("offset", &TiledImage::offset, &TiledImage::SetOffset);
}

void TiledImage::SetTiling(Vector2 value) {
    tiling = value;
    MarkMeshDirty();
}

void TiledImage::SetOffset(Vector2 value) {
    offset = value;
    MarkMeshDirty();
}

void TiledImage::FillMesh(Mesh& mesh) {
    const Rect rect = GetRectTransform().GetRect();
    constexpr float Largest = std::numeric_limits<float>::max();
    // The sign of the tiling is ignored, and the lower limit keeps the tile size below from
    // dividing by zero.
    const Vector2 counts{std::clamp(std::abs(tiling.x), 0.0001f, Largest),
                         std::clamp(std::abs(tiling.y), 0.0001f, Largest)};
    int columns = static_cast<int>(std::ceil(counts.x)), rows = static_cast<int>(std::ceil(counts.y));
    // Whole repeats drop out and the sign stays: 2.25 gives 0.25 and -1.25 gives -0.25.
    const Vector2 fraction{std::fmod(offset.x, 1.0f), std::fmod(offset.y, 1.0f)};
    const Vector2 tile = rect.Size() / counts;
    Rect uv;
    float u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    Vector2 pen = rect.Min();
    for (int row = 0; row < rows; ++row) {
        const float height = TileSize(rect.height, rect.Max().y, tile.y, fraction.y, rows, pen.y, row, v0, v1);
        for (int column = 0; column < columns; ++column) {
            // A column added during the first row stays for the later rows, which then split the
            // width in the same way.
            const float width = TileSize(rect.width, rect.Max().x, tile.x, fraction.x, columns, pen.x, column, u0, u1);
            uv = Rect::FromCorners({u0, v0}, {u1, v1});
            mesh.AddRect({pen.x, pen.y, width, height}, GetColor(), uv);
            // The pen returns to the left edge only after the last column, counting one that was
            // just added, and moves up by the height of the row.
            pen = column == columns - 1 ? Vector2(rect.x, pen.y + height) : Vector2(pen.x + width, pen.y);
        }
    }
}

}  // namespace Praxim
