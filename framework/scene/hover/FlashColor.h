#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Curve.h"
#include "engine/scene/Component.h"

namespace Praxim {

class Graphic;

/// What the flashes share: which channels follow the curve, which runs two seconds a cycle, and whether it runs.
class FlashBase : public Component {
public:
    Curve blinkCurve = Curve::Parse("0 0, 1 1, 2 0");
    bool flashR = true;
    bool flashG = false;
    bool flashB = true;
    bool blinkFromStart = false;

    /// Off brings every colour back.
    virtual void Blink(bool value) = 0;
    bool IsBlinking() const { return shouldBlink; }

protected:
    static constexpr double CycleSeconds = 2;

    template <class T>
    static void DescribeFlash(TypeBuilder<T>& type);

    Color Flash(Color base, float value) const {
        return {flashR ? value : base.r, flashG ? value : base.g, flashB ? value : base.b, base.a};
    }
    /// The curve's value now.
    float Value() const;

    bool shouldBlink = false;
    double lastReset = 0;
};

/// Makes the main colour of its object's materials, and of those below it, pulse: what marks a thing to be used.
class FlashColor : public FlashBase {
public:
    static void Describe(TypeBuilder<FlashColor>& type);

    void Blink(bool value) override;

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    std::vector<Color> baseColors;
};

/// The same for the colour of a graphic of the user interface.
class FlashColorUi : public FlashBase {
public:
    static void Describe(TypeBuilder<FlashColorUi>& type);

    void Blink(bool value) override;

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    bool loop = false;
    Color baseColor;
};

}  // namespace Praxim
