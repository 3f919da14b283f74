#pragma once

#include "engine/scene/Component.h"

namespace Praxim {

class HeadController;

/// How a character in conversation holds the player's eye, on top of its head controller: how much of the time it
/// looks at the player rather than about, how restless its glances are, and how much of a look its head takes rather
/// than its eyes. It stays out of the way until a dialog line asks something of it, and leaves the head to itself again
/// when the dialog ends.
class EyeAndHeadGaze final : public Component {
public:
    static void Describe(TypeBuilder<EyeAndHeadGaze>& type);

    /// Looks at the player's camera for that many seconds, turning in the latency, then about again.
    void LookAtPlayer(float seconds, float headLatency);
    /// Glances about idly, the player among the points glanced at by the ratio.
    void LookAround();
    /// The share of glances at the player, their restlessness and the head's share of a look.
    void SetStyle(float ratio, float restlessness, float weight);

    bool IsLookingAtPlayer() const { return lookingAtPlayerUntil > 0; }
    bool IsActive() const { return active; }
    /// Leaves the head to its own glances, with its own weights.
    void Release();

    /// From 0, never, to 1, always.
    float lookAtPlayerRatio = 0.7f;
    /// 0 is calm; each unit more glances as often again.
    float nervousness = 0.3f;
    /// From 0, the eyes alone, to 1, the head alone.
    float headWeight = 0.4f;

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    Ref<HeadController> Head();
    void Glance(float now);

    Ref<HeadController> head;
    double lookingAtPlayerUntil = 0;
    float latency = 0.25f;
    double nextGlance = 0;
    bool atPlayer = false;
    bool active = false;
};

}  // namespace Praxim
