/*
 * Keeps one quality level in the current engine's state and turns it into shadow sizes, sample
 * counts and a shading choice.
 */
#include "engine/world/QualitySettings.h"

#include <algorithm>

#include "engine/scene/Engine.h"

namespace Praxim::QualitySettings {
namespace {

struct Level {
    int value = 2;
};

// A stored level of 7 stays 7, but reads the tables at 3.
int Clamped() {
    return std::clamp(GetQualityLevel(), 0, 3);
}

}  // namespace

int GetQualityLevel() {
    return Engine::Current().State<Level>().value;
}

void SetQualityLevel(int level, bool /*applyExpensiveChanges*/) {
    Engine::Current().State<Level>().value = std::max(level, 0);
}

int ShadowResolution() {
    constexpr int resolutions[] = {0, 1024, 1024, 2048};
    return resolutions[Clamped()];
}

int ShadowTaps() {
    constexpr int taps[] = {0, 1, 4, 9};
    return taps[Clamped()];
}

bool SimpleShading() {
    return Clamped() == 0;
}

}  // namespace Praxim::QualitySettings
