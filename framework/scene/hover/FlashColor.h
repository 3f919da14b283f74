#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Curve.h"
#include "engine/scene/Component.h"

namespace Praxim {

class Graphic;

/// What the flashes share: which channels follow the curve, which runs two seconds a cycle.
struct FlashSettings {
    Curve blinkCurve = Curve::Parse("0 0, 1 1, 2 0");
    bool flashR = true;
    bool flashG = false;
    bool flashB = true;
    bool blinkFromStart = false;

    Color Flash(Color base, float value) const {
        return {flashR ? value : base.r, flashG ? value : base.g, flashB ? value : base.b, base.a};
    }
};

/// Makes the main colour of its object's materials, and of those below it, pulse: what marks a thing to be used.
class FlashColor : public Component, public FlashSettings {
public:
    static void Describe(TypeBuilder<FlashColor>& type);

    /// Off brings every colour back.
    virtual void Blink(bool value);
    bool IsBlinking() const { return shouldBlink; }

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    bool shouldBlink = false;
    double lastReset = 0;
    std::vector<Color> baseColors;
};

/// The same for the colour of a graphic of the user interface.
class FlashColorUi : public Component, public FlashSettings {
public:
    static void Describe(TypeBuilder<FlashColorUi>& type);

    virtual void Blink(bool value);
    bool IsBlinking() const { return shouldBlink; }

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    bool loop = false;
    bool shouldBlink = false;
    double lastReset = 0;
    Color baseColor;
};

}  // namespace Praxim
