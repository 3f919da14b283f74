#pragma once

#include "framework/events/bus/EventMessage.h"

namespace Praxim {

/// How the application was opened: by the learner, or from the company's portal with a token.
enum class AppSource { Native, Portal };

/// Published by the application controller when the way it was opened becomes known.
class AppSourceChanged final : public EventBus::EventMessage {
public:
    explicit AppSourceChanged(AppSource source) : Source(source) {}

    AppSource Source;
};

}  // namespace Praxim
