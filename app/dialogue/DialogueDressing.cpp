/*
 * Fits a background plane to a camera's view, and keeps sound filters switched on for the shared
 * dialogue voice. The plane starts tiny and grows by a factor per step until rays through the
 * edges of the view strike it. The filters are looked up on the first frame, checked on each
 * update and switched off at destruction.
 */
#include "app/dialogue/DialogueDressing.h"

#include <fmt/format.h>

#include "engine/audio/AudioFilters.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics3d/Physics.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/graphics/Camera.h"
#include "framework/foundation/log/Log.h"
#include "framework/scene/audio/AudioManager.h"

namespace Praxim {

namespace {

/// Thin, so that the plane stays a plane as it grows.
constexpr float Depth = 0.01f;

}  // namespace

void DynamicDialogBackground::Describe(TypeBuilder<DynamicDialogBackground>& type) {
    using Self = DynamicDialogBackground;
    type.Base<Component>()
        .Field("Scaler", &Self::Scaler)
        .Field("Camera", &Self::Camera)
        .Field("Background", &Self::Background)
        .Field("ShowDebugging", &Self::ShowDebugging)
        .Field("Precision", &Self::Precision)
        .Field("Itterations", &Self::Itterations)
        .Method("FindScale", &Self::FindScale);
}

void DynamicDialogBackground::FindScale() {
    if (!Camera) {
        Log::Write(this, "Needs to supply a camera", LogKind::Info);
        return;
    }
    if (!Background) return;
    // Growth restarts from 0.01 on each call, because the search can only enlarge. With a
    // Precision of 1.1 and 100 steps the scale reaches at most about 138.
    Background->SetLocalScale({Depth, Depth, Depth});
    if (Scaler == Scalers::PerAxis) {
        PerAxisScale();
    } else {
        UniformScale();
    }
}

bool DynamicDialogBackground::Hits(Vector3 viewportPoint) const {
    // The plane fills the camera's whole view, of which it may draw only a part.
    const Rect& part = Camera->ViewPart();
    // Turns a point of the whole view into one of the drawn part: with a part from 0.25 to 0.75
    // across, the right edge at 1 becomes (1 - 0.25) / 0.5 = 1.5.
    const Vector2 inPart = (Vector2(viewportPoint) - part.Min()) / part.Size();
    const std::optional<RaycastHit> hit = Physics::Raycast(Camera->ViewportPointToRay(inPart));
    return hit && hit->Object && &hit->Object->GetTransform() == Background.Get();
}

void DynamicDialogBackground::UniformScale() {
    for (int step = 0; step < Itterations; ++step) {
        const Vector3 scale = Background->LocalScale();
        Background->SetLocalScale({scale.x * Precision, scale.y * Precision, Depth});
        // Stops at the first size that meets all four rays; when the steps run out, the plane
        // keeps its last size.
        if (Hits(_left) && Hits(_right) && Hits(_bot) && Hits(_top)) return;
    }
}

void DynamicDialogBackground::PerAxisScale() {
    // The width is fitted while the height is still 0.01, so the side rays must meet a thin strip
    // at half the view's height.
    for (int step = 0; step < Itterations; ++step) {
        const Vector3 scale = Background->LocalScale();
        Background->SetLocalScale({scale.x * Precision, scale.y, Depth});
        Log::Write(this, fmt::format("{} {} {}", scale.x * Precision, scale.y, Depth), LogKind::Info);
        if (Hits(_right) && Hits(_left)) break;
    }
    for (int step = 0; step < Itterations; ++step) {
        const Vector3 scale = Background->LocalScale();
        Background->SetLocalScale({scale.x, scale.y * Precision, Depth});
        Log::Write(this, fmt::format("{} {} {}", scale.x, scale.y * Precision, Depth), LogKind::Info);
        if (Hits(_top) && Hits(_bot)) break;
    }
}

void AddAudioFilter::Describe(TypeBuilder<AddAudioFilter>& type) {
    type.Base<Component>().Method("AnableFilters", &AddAudioFilter::AnableFilters);
}

void AddAudioFilter::OnFirstFrame() {
    dialogSource = &AudioManager::Instance().GetDialogAudioSource();
    Log::Write(this, dialogSource->Object().Name(), LogKind::Info);
    lowPass = dialogSource->GetComponent<AudioLowPassFilter>();
    distortion = dialogSource->GetComponent<AudioDistortionFilter>();
}

void AddAudioFilter::AnableFilters() {
    // The low-pass filter's switch stands for both filters: while it is on, or when there is none,
    // the distortion is left as it is.
    if (!lowPass || lowPass->Enabled()) return;
    lowPass->SetCutoff(CutoffFrequency);
    lowPass->SetEnabled(true);
    if (distortion) distortion->SetEnabled(true);
}

void AddAudioFilter::OnDestroyed() {
    // The dialog voice is shared: what comes after this scene speaks plainly again.
    if (lowPass) lowPass->SetEnabled(false);
    if (distortion) distortion->SetEnabled(false);
}

}  // namespace Praxim
