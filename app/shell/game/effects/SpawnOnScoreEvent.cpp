/*
 * Listens for score messages and places a short-lived copy of the template where the points were
 * scored. `Mode` decides which signs of score produce a burst, and `TraceLevel` decides whether
 * positions are logged on the way. Each burst is scheduled for destruction as soon as it is
 * placed, so no list of them is kept.
 */
#include "app/shell/game/effects/SpawnOnScoreEvent.h"

#include <fmt/format.h>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/events/bus/EventBus.h"
#include "framework/events/relays/EventLocation.h"
#include "framework/foundation/log/Log.h"
#include "framework/services/scoring/ScoreEventMessage.h"

namespace Praxim {

void SpawnOnScoreEvent::Describe(TypeBuilder<SpawnOnScoreEvent>& type) {
    type.Base<Component>()
        .Field("TraceLevel", &SpawnOnScoreEvent::TraceLevel)
        .Field("Mode", &SpawnOnScoreEvent::Mode)
        .Field("Template", &SpawnOnScoreEvent::Template);
}

void SpawnOnScoreEvent::OnCreated() {
    EventBus::Subscribe(this, &SpawnOnScoreEvent::OnScore);
}

void SpawnOnScoreEvent::OnScore(ScoreEventMessage& message) {
    if (Mode == Modes::Off || !Template) return;
    const bool tracing = TraceLevel >= DebugLevel::Info;
    // Read up front because it serves both the trace and, for a message without a location, the
    // position of the burst.
    const Vector3 pointer = EventLocation::ScreenClick().Position();
    if (tracing) {
        Log::Write(this, fmt::format("Mouse Pos -> {} {}", pointer.x, pointer.y));
        if (message.Location()) {
            const Vector3 at = message.Location()->Position();
            Log::Write(this, fmt::format("Score Pos -> {} {}", at.x, at.y));
        }
    }
    const int score = message.Score();
    // A score of 0 passes neither test, whatever the mode. With `PositiveOnly`, +10 bursts and -10
    // does not.
    const bool positive = score > 0 && (Mode == Modes::PositiveOnly || Mode == Modes::Both);
    const bool negative = score < 0 && (Mode == Modes::NegativeOnly || Mode == Modes::Both);
    if (!positive && !negative) return;
    const Ref<SceneObject> burst = Instantiate(Template, &Object());
    // The copy is activated explicitly, so the template itself can stay inactive in the scene.
    burst->SetActive(true);
    burst->GetTransform().SetPosition(message.Location() ? message.Location()->Position() : pointer);
    const Ref<ParticleSystem> particles = burst->GetComponentInChildren<ParticleSystem>();
    // The delay is the particle system's duration, or 1 if the copy has no such system.
    burst->Destroy(particles ? particles->Duration : 1);
    if (tracing) {
        const Vector3 at = burst->GetTransform().Position();
        Log::Write(this, fmt::format("SceneObject Pos -> {} {}", at.x, at.y));
    }
}

}  // namespace Praxim
