/*
 * Rescales textures in place on several threads, loads cursor assets by name and keeps a second
 * texture of a cursor's picture for drawing. Point and Bilinear both go through Scale, which fills
 * one shared record, splits the target rows into bands and hands the finished bitmap to the
 * texture. That record serves the whole program, so a second scaling must not start before the
 * first has returned.
 */
#include "framework/scene/cursor/CursorAsset.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/scene/Resources.h"

namespace Praxim {

void CursorAsset::Describe(TypeBuilder<CursorAsset>& type) {
    type.Field("cursorTexture", &CursorAsset::cursorTexture).Field("cursorHotspot", &CursorAsset::cursorHotspot);
}

const std::shared_ptr<Texture>& CursorAsset::SpriteTexture() {
    // Without a picture nothing is kept and null comes back, so a later call can still make the
    // copy once a picture is set.
    if (!spriteTextureCopy && cursorTexture) {
        spriteTextureCopy = std::make_shared<Praxim::Texture>(cursorTexture->Pixels(), TextureFilter::Linear);
        spriteTextureCopy->SetName(cursorTexture->Name());
    }
    return spriteTextureCopy;
}

size_t CursorAsset::Hash() const {
    // Two assets with one picture share a hash although they are unequal, which a hash table
    // allows. Setting another picture changes the hash.
    return cursorTexture ? std::hash<const Praxim::Texture*>{}(cursorTexture.get()) : 0;
}

namespace {

/// One scaling at a time: the workers read the source and write rows of their own.
struct Scaling {
    const Bitmap* source = nullptr;
    Bitmap* target = nullptr;
    int sourceWidth = 0;
    int targetWidth = 0;
    float ratioX = 0;
    float ratioY = 0;
    int finishCount = 0;
};

Scaling scaling;
std::unique_ptr<std::mutex> finishMutex;

Color Source(int x, int y) {
    const int height = scaling.source->Height();
    // Only the upper end needs a clamp: BilinearRows asks for the neighbour one further on, but
    // for nothing below 0.
    return scaling.source->Pixel(std::min(x, scaling.sourceWidth - 1), std::min(y, height - 1)).ToColor();
}

void PointRows(int start, int end) {
    for (int y = start; y < end; ++y) {
        // The row is cut to a whole number before the multiplication, so that the index splits
        // back into column and row. From 4 by 4 to 2 by 2, target (1, 1) gives row 8 and index 10,
        // which is source pixel (2, 2).
        const int row = scaling.sourceWidth * static_cast<int>(scaling.ratioY * static_cast<float>(y));
        for (int x = 0; x < scaling.targetWidth; ++x) {
            const int index = static_cast<int>(scaling.ratioX * static_cast<float>(x)) + row;
            scaling.target->SetPixel(x, y,
                                     scaling.source->Pixel(index % scaling.sourceWidth, index / scaling.sourceWidth));
        }
    }
}

void BilinearRows(int start, int end) {
    for (int y = start; y < end; ++y) {
        const int yFloor = static_cast<int>(std::floor(static_cast<float>(y) * scaling.ratioY));
        const float yLerp = static_cast<float>(y) * scaling.ratioY - static_cast<float>(yFloor);
        for (int x = 0; x < scaling.targetWidth; ++x) {
            const int xFloor = static_cast<int>(std::floor(static_cast<float>(x) * scaling.ratioX));
            const float xLerp = static_cast<float>(x) * scaling.ratioX - static_cast<float>(xFloor);
            const Color top = LerpUnclamped(Source(xFloor, yFloor), Source(xFloor + 1, yFloor), xLerp);
            const Color bottom = LerpUnclamped(Source(xFloor, yFloor + 1), Source(xFloor + 1, yFloor + 1), xLerp);
            scaling.target->SetPixel(x, y, LerpUnclamped(top, bottom, yLerp));
        }
    }
}

void Scale(Texture& texture, int newWidth, int newHeight, bool bilinear) {
    const Bitmap source = texture.Pixels();
    Bitmap target(newWidth, newHeight);
    const int width = source.Width();
    const int height = source.Height();
    scaling = {&source, &target, width, newWidth, 0, 0, 0};
    if (bilinear) {
        // One less than the size leaves the last target pixel a neighbour to blend with: from 5 to
        // 8 columns the ratio is 0.5, and column 7 lands on 3.5, between columns 3 and 4.
        scaling.ratioX = static_cast<float>(width - 1) / static_cast<float>(newWidth);
        scaling.ratioY = static_cast<float>(height - 1) / static_cast<float>(newHeight);
    } else {
        scaling.ratioX = static_cast<float>(width) / static_cast<float>(newWidth);
        scaling.ratioY = static_cast<float>(height) / static_cast<float>(newHeight);
    }
    const auto rows = bilinear ? &BilinearRows : &PointRows;
    // hardware_concurrency may return 0, hence the minimum of one. The cap by rows keeps a band
    // from being empty.
    const int slices = std::min(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())), newHeight);
    if (!finishMutex) finishMutex = std::make_unique<std::mutex>();
    auto work = [rows](int start, int end) {
        rows(start, end);
        const std::scoped_lock lock(*finishMutex);
        ++scaling.finishCount;
    };
    if (slices >= 2) {
        const int slice = newHeight / slices;
        std::vector<std::jthread> workers;
        for (int i = 0; i < slices - 1; ++i) workers.emplace_back(work, i * slice, (i + 1) * slice);
        // The calling thread takes the last band with the rows the division leaves over: 10 rows
        // in 4 slices give three workers 2 rows each and this thread rows 6 to 9.
        work((slices - 1) * slice, newHeight);
        for (;;) {
            {
                const std::scoped_lock lock(*finishMutex);
                if (scaling.finishCount >= slices) break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    } else {
        rows(0, newHeight);
    }
    // Cleared only after the workers were joined at the end of their block, since they read it and
    // it points at locals of this call.
    scaling = {};
    texture.SetPixels(std::move(target));
}

}  // namespace

void CursorAsset::TextureScaler::Point(Praxim::Texture& texture, int newWidth, int newHeight) {
    Scale(texture, newWidth, newHeight, false);
}

void CursorAsset::TextureScaler::Bilinear(Praxim::Texture& texture, int newWidth, int newHeight) {
    Scale(texture, newWidth, newHeight, true);
}

std::shared_ptr<CursorAsset> Cursors::Get(std::string_view name) {
    return Resources::TryLoad<CursorAsset>("Cursors/" + std::string(name));
}

}  // namespace Praxim
