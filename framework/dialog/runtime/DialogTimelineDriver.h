#pragma once

#include <memory>

#include "engine/scene/Component.h"

namespace Praxim {

class DialogParser;
struct DialogTimeline;

/// Runs the timeline of the current line, by the frame's scaled time, until the next line's replaces it.
class DialogTimelineDriver final : public Component {
public:
    static void Describe(TypeBuilder<DialogTimelineDriver>& type);

    /// Stops the running timeline and starts this one; null leaves none running.
    void StartTimeline(std::shared_ptr<DialogTimeline> timeline, DialogParser* parser);
    const std::shared_ptr<DialogTimeline>& CurrentTimeline() const { return currentTimeline; }

protected:
    void OnUpdate() override;

private:
    std::shared_ptr<DialogTimeline> currentTimeline;
};

}  // namespace Praxim
