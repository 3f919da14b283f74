#pragma once

#include "framework/scene/reactions/Reaction.h"

namespace Praxim {

/// Lets the learner start a conversation with the character on its object by clicking or tapping it within reach, as
/// long as the character offers a dialog (a talk-to objective offers one) and nobody is talking yet. It listens from
/// the start and keeps listening.
class TalkTrigger final : public Trigger {
public:
    static void Describe(TypeBuilder<TalkTrigger>& type);

    TalkTrigger();

    void OnTriggered(const std::string& keyOverride) override;
};

}  // namespace Praxim
