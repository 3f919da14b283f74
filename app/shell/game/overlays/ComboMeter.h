#pragma once

#include <vector>

#include "engine/scene/SceneObject.h"
#include "framework/foundation/execution/IDeferredExecution.h"

namespace Praxim {

class Image;
struct ComboMessage;

/// A row of lamps in the game's top bar for the run of right answers, under the new score system: each right answer
/// lights the next one, a wrong one lights its place in the colour of failure, and a full row or a failure shows for a
/// moment before the row goes dark again.
class ComboMeter final : public Component {
public:
    static void Describe(TypeBuilder<ComboMeter>& type);

    /// How long a full row or a failure stays lit, unless the next answer comes first.
    static constexpr float ResetDelay = 1.5f;
    /// The lamps that a row holds.
    static constexpr int Lamps = 3;

    void Reset();

private:
    void OnCreated() override;
    void OnSignedIn();
    void OnCombo(const ComboMessage& message);
    void Light(const std::vector<Ref<Image>>& lamps, int position);
    void ScheduleReset();

    std::vector<Ref<Image>> comboCorrectImages;
    std::vector<Ref<Image>> comboIncorrectImages;
    Ref<SceneObject> comboParent;
    bool shouldReset = false;
    ExecutionHandle deferredReset;
};

}  // namespace Praxim
