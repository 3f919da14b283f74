/*
 * Holds two small components that change a graphic on their own object. IntAnimator moves its
 * count towards the target as frames pass and writes it into the text. ImageAlpha funnels all its
 * triggers, from creation to every frame, into SetAlpha.
 */
#include "app/shell/widgets/Counters.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Time.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/TextGraphic.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/foundation/log/Log.h"

namespace Praxim {

void IntAnimator::Describe(TypeBuilder<IntAnimator>& type) {
    type.Base<Component>()
        .Field("Speed", &IntAnimator::Speed)
        .Field("TargetValue", &IntAnimator::TargetValue)
        .Field("ActualValue", &IntAnimator::ActualValue)
        .Method("SetTarget", &IntAnimator::SetTarget)
        .Method("Resett", &IntAnimator::Resett);
}

// Looked up on first use and then kept; while there is no text, it is looked for again on each
// call.
TextGraphic* IntAnimator::Target() {
    if (!targetText) targetText = GetComponent<TextGraphic>();
    return targetText.Get();
}

void IntAnimator::Resett() {
    TargetValue = 0;
    if (TextGraphic* text = Target()) text->SetText("0");
}

void IntAnimator::OnUpdate() {
    // The count only climbs. A target at or below it leaves the text alone, so the 0 that Resett
    // writes stays until a higher target is set.
    if (ActualValue >= TargetValue) return;
    ActualValue += static_cast<int>(Time::DeltaTime() * Speed);
    if (TextGraphic* text = Target()) text->SetText(std::to_string(ActualValue));
}

void ImageAlpha::Describe(TypeBuilder<ImageAlpha>& type) {
    type.Base<Component>()
        .Field("TraceLevel", &ImageAlpha::TraceLevel)
        .Field("Alpha", &ImageAlpha::Alpha)
        .Field("SetOnStart", &ImageAlpha::SetOnStart)
        .Field("SetOnAwake", &ImageAlpha::SetOnAwake)
        .Field("SetOnInit", &ImageAlpha::SetOnInit)
        .Field("SetDelayed", &ImageAlpha::SetDelayed)
        .Field("Delay", &ImageAlpha::Delay)
        .Field("Continuous", &ImageAlpha::Continuous)
        .Method("SetAlpha", &ImageAlpha::SetAlpha);
}

Image* ImageAlpha::Target() {
    if (!image) image = GetComponent<Image>();
    return image.Get();
}

void ImageAlpha::SetAlpha() {
    Image* target = Target();
    if (!target) return;
    const Color before = target->GetColor();
    const auto byte = [](float channel) { return static_cast<int>(std::lround(channel * 255)); };
    if (Allow(TraceLevel, DebugLevel::Info)) Log::Write(this, "Changing alpha from " + std::to_string(byte(before.a)));
    // Clamped before scaling to the 0 to 1 range of a color: 51 gives 0.2, and 300 counts as 255
    // and gives 1.
    target->SetColor(before.WithAlpha(static_cast<float>(std::clamp(Alpha, 0, 255)) / 255));
    if (Allow(TraceLevel, DebugLevel::Info)) Log::Write(this, "Changing alpha to " + std::to_string(Alpha));
}

void ImageAlpha::OnCreated() {
    if (SetOnAwake) SetAlpha();
}

void ImageAlpha::Initialize() {
    if (SetOnInit) SetAlpha();
}

void ImageAlpha::OnFirstFrame() {
    if (SetOnStart) SetAlpha();
    // Alpha is read when the delay is over, so a value changed in the meantime is the one applied.
    if (SetDelayed) Execute::Delayed(Delay, {this, &ImageAlpha::SetAlpha});
}

void ImageAlpha::OnUpdate() {
    const Image* target = Target();
    // Compared as whole steps from 0 to 255, since a stored fraction need not match exactly. Alpha
    // is clamped here too, or a value of 300 would differ from 255 in every frame and be set again
    // each time.
    if (Continuous && target && std::lround(target->GetColor().a * 255) != std::clamp(Alpha, 0, 255)) SetAlpha();
}

}  // namespace Praxim
