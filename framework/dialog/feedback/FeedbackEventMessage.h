#pragma once

#include <optional>
#include <string>

#include "engine/core/Color.h"
#include "framework/events/bus/EventMessage.h"

namespace Praxim {

/// The colours that a feedback message asks for; each may be left to the panel.
struct MessageDecoration {
    std::optional<Color> TitleTextColor;
    std::optional<Color> BodyTextColor;
    std::optional<Color> BackgroundColor;
};

/// A short timed text for the learner: a line's feedback, or any other component's notice.
class FeedbackEventMessage final : public EventBus::EventMessage {
public:
    /// Shown for 3 seconds, with an empty decoration.
    static FeedbackEventMessage Default() {
        FeedbackEventMessage message;
        message.DisplaySeconds = 3;
        message.Decoration = MessageDecoration();
        return message;
    }

    /// None: no title.
    std::optional<std::string> Title;
    std::string Body;
    /// Below 0.01, the panel estimates the reading time.
    float DisplaySeconds = 0;
    std::optional<MessageDecoration> Decoration;
};

}  // namespace Praxim
