#pragma once

#include <array>
#include <string_view>

namespace Praxim {

/// How much the world's drawing may cost, from 0 (Low) to 3 (Ultra); a higher level draws as Ultra does.
///
/// | Level | Shadows | Filtering of their edges | Lit materials |
/// |---|---|---|---|
/// | 0 Low | none | | as Lit Simple |
/// | 1 Medium | 1024 pixels | 4 texels | lit |
/// | 2 High | 1024 pixels | 16 texels | lit |
/// | 3 Ultra | 2048 pixels | 36 texels | lit |
///
/// Where the driver lets the four pixels of a 2x2 square share their samples, each takes a quarter of them, and Ultra
/// eight in all instead of nine: the soft edges step by two pixels.
namespace QualitySettings {

inline constexpr std::array<std::string_view, 4> Names{"Low", "Medium", "High", "Ultra"};

/// At first 2.
int GetQualityLevel();
/// Negative levels count as 0. Changes show in the next frame drawn; the expensive ones, a shadow map of another
/// size, are made then too, whatever `applyExpensiveChanges` says, since nothing here is cheaper later.
void SetQualityLevel(int level, bool applyExpensiveChanges = true);

/// For the level now: the side of the shadow map, 0 for no shadows.
int ShadowResolution();
/// Samples of the shadow map for each pixel, each filtered over four texels.
int ShadowTaps();
/// Whether lit materials draw as their simple twin.
bool SimpleShading();

}  // namespace QualitySettings
}  // namespace Praxim
