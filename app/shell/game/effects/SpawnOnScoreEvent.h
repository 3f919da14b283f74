#pragma once

#include "engine/scene/Component.h"
#include "framework/foundation/log/DebugLevel.h"

namespace Praxim {

class ScoreEventMessage;

/// Bursts a particle effect where points were won or lost.
class SpawnOnScoreEvent final : public Component {
public:
    static void Describe(TypeBuilder<SpawnOnScoreEvent>& type);

    enum class Modes { Off, PositiveOnly, NegativeOnly, Both };

private:
    void OnCreated() override;
    void OnScore(ScoreEventMessage& message);

    DebugLevel TraceLevel = DebugLevel::Info;
    Modes Mode = Modes::PositiveOnly;
    Ref<SceneObject> Template;
};

}  // namespace Praxim
