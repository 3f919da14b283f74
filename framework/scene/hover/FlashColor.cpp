/*
 * Makes material and interface colours pulse by writing a curve's value into the chosen channels.
 * Both classes record the colours they find on the first frame, flash from those records and not
 * from the colour on show, and write them back on Blink(false). For materials the record is a
 * plain list matched by position, so recording, flashing and restoring must visit them in the same
 * order, which ForEachMaterial provides.
 */
#include "framework/scene/hover/FlashColor.h"

#include <memory>

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/world/Renderers.h"

namespace Praxim {

namespace {

constexpr std::string_view ColorProperty = "_Color";

/// The materials in the order in which their colours are kept: the object's own renderer's, then every mesh
/// renderer's on the object and below it.
template <class Visit>
void ForEachMaterial(SceneObject& object, Visit visit) {
    if (const auto own = object.GetComponent<WorldRenderer>()) {
        for (const auto& material : own->Materials()) visit(*material, nullptr);
    }
    for (const auto& renderer : object.GetComponentsInChildren<MeshRenderer>()) {
        const auto materials = renderer->Materials();
        for (const auto& material : materials) visit(*material, materials.front().get());
    }
}

}  // namespace

// The body is visible only here, so a flash class described in another file would need it moved to
// the header.
template <class T>
void FlashBase::DescribeFlash(TypeBuilder<T>& type) {
    type.template Base<Component>()
        .Field("blinkCurve", &T::blinkCurve)
        .Field("flashR", &T::flashR)
        .Field("flashG", &T::flashG)
        .Field("flashB", &T::flashB)
        .Field("blinkFromStart", &T::blinkFromStart)
        .Method("Blink", &T::Blink);
}

float FlashBase::Value() const {
    return blinkCurve.Evaluate(static_cast<float>(Time::Now() - lastReset));
}

void FlashColor::Describe(TypeBuilder<FlashColor>& type) {
    DescribeFlash(type);
}

void FlashColor::OnFirstFrame() {
    shouldBlink = blinkFromStart;
    ForEachMaterial(Object(),
                    [this](Material& material, Material*) { baseColors.push_back(material.GetColor(ColorProperty)); });
}

void FlashColor::OnUpdate() {
    if (!shouldBlink) return;
    const double now = Time::Now();
    // A new cycle starts at the present time: with lastReset at 5, an update at 7.5 sets it to 7.5
    // and the curve is read from 0 again.
    if (now - lastReset > CycleSeconds) lastReset = now;
    const float value = Value();
    size_t index = 0;
    ForEachMaterial(Object(), [&](Material& material, Material* first) {
        if (index >= baseColors.size()) return;
        Color base = baseColors[index++];
        // Alpha is read live from the renderer's first material, so a fade applied there goes on
        // during the flash. Visits that pass no first material use the recorded alpha.
        if (first) base.a = first->GetColor(ColorProperty).a;
        material.SetColor(ColorProperty, Flash(base, value));
    });
}

void FlashColor::Blink(bool value) {
    if (!value) {
        size_t index = 0;
        ForEachMaterial(Object(), [&](Material& material, Material*) {
            if (index < baseColors.size()) material.SetColor(ColorProperty, baseColors[index++]);
        });
    }
    shouldBlink = value;
    lastReset = Time::Now();
}

void FlashColorUi::Describe(TypeBuilder<FlashColorUi>& type) {
    DescribeFlash(type);
    type.Field("loop", &FlashColorUi::loop);
}

void FlashColorUi::OnFirstFrame() {
    shouldBlink = blinkFromStart;
    if (const auto graphic = GetComponent<Graphic>()) baseColor = graphic->GetColor();
}

void FlashColorUi::OnUpdate() {
    if (!shouldBlink) return;
    const double now = Time::Now();
    if (now - lastReset > CycleSeconds) {
        // Without loop the flash ends after one cycle, and Blink(false) leaves the graphic at
        // baseColor instead of the curve's last value.
        if (!loop) return Blink(false);
        lastReset = now;
    }
    if (const auto graphic = GetComponent<Graphic>()) {
        graphic->SetColor(Flash(baseColor, Value()));
    }
}

void FlashColorUi::Blink(bool value) {
    shouldBlink = value;
    if (value) {
        lastReset = Time::Now();
    } else if (const auto graphic = GetComponent<Graphic>()) {
        graphic->SetColor(baseColor);
    }
}

}  // namespace Praxim
