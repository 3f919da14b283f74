/*
 * Publishes sample floating texts on the event bus, so that each way of placing, scoring and
 * overriding one can be tried by hand. The methods registered in Describe take no arguments and
 * read what they need from the component's fields. Plain and scored samples pass through
 * PublishNotification, which adds the repeats. The samples with a tween or prototype override go
 * straight to the bus, so they are sent once whatever `duplicates` says.
 */
#include "framework/ui/effects/FloatyTextTester.h"

#include <algorithm>

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "framework/events/bus/EventBus.h"
#include "framework/foundation/log/StringFormattingExtensions.h"

namespace Praxim {

namespace {

// Handed to the notifications by address as their tween override, so its signature must stay one
// that FloatyNotification accepts.
Tween Bounce(RectTransform& rect) {
    return Tweens::PunchPosition(rect, {0, 200, 0}, 2);
}

}  // namespace

void FloatyTextTester::Describe(TypeBuilder<FloatyTextTester>& type) {
    using Self = FloatyTextTester;
    type.Base<Component>()
        .Field("textMessage", &Self::textMessage)
        .Field("color", &Self::color)
        .Field("customLocation", &Self::customLocation)
        .Field("fakeCursor", &Self::fakeCursor)
        .Field("duplicates", &Self::duplicates)
        .Field("prototypeOverrideSceneObject", &Self::prototypeOverrideSceneObject)
        .Method("SendTestMessage", &Self::SendTestMessage)
        .Method("SendPositiveTestMessage", &Self::SendPositiveTestMessage)
        .Method("SendNegativeTestMessage", &Self::SendNegativeTestMessage)
        .Method("SendTestMessageCustomLocation", &Self::SendTestMessageCustomLocation)
        .Method("SendTestMessageCustomLocationMovable", &Self::SendTestMessageCustomLocationMovable)
        .Method("SendTestMessageCustomScreenLocation", &Self::SendTestMessageCustomScreenLocation)
        .Method("SendTestMessageWithTweenOverride", &Self::SendTestMessageWithTweenOverride)
        .Method("SendTestMessageWithPrototypeOverride", &Self::SendTestMessageWithPrototypeOverride)
        .Method("SendTestMessageWithOverrides", &Self::SendTestMessageWithOverrides)
        .Method("AnimateCustomLocation", &Self::AnimateCustomLocation);
}

// Only the direct children present at creation are switched off; one added later keeps its own
// state.
void FloatyTextTester::OnCreated() {
    for (const Ref<SceneObject>& child : Object().Children()) child->SetActive(false);
}

std::string FloatyTextTester::TextContent() const {
    return StringFormattingExtensions::C(textMessage, color);
}

// The given message goes out first and counts as one, which is why the loop starts at 1: with
// `duplicates` at 3 it is followed by two copies, and with 1, 0 or less by none.
void FloatyTextTester::PublishNotification(const std::shared_ptr<FloatyNotification>& tn) const {
    EventBus::Publish(tn);
    for (int i = 1; i < duplicates; ++i) {
        // The score type has to be looked for first, because a copy made as a plain
        // FloatyNotification would lose the score.
        if (const auto* score = dynamic_cast<const FloatyScoreNotification*>(tn.get())) {
            auto copy = std::make_shared<FloatyScoreNotification>("", score->Score, score->Location);
            // The finished text is copied over after construction, so that the repeat shows
            // exactly what the first message holds.
            copy->TextContent = score->TextContent;
            EventBus::Publish(copy);
        } else {
            EventBus::Publish<FloatyNotification>(tn->TextContent, tn->Location, tn->PrototypeOverride(),
                                                  tn->TweenOverride());
        }
    }
}

void FloatyTextTester::SendText(const std::optional<EventLocation>& location) const {
    PublishNotification(std::make_shared<FloatyNotification>(TextContent(), location));
}

void FloatyTextTester::SendScore(std::string_view text, int score) const {
    PublishNotification(std::make_shared<FloatyScoreNotification>(text, score, Cursor()));
}

void FloatyTextTester::SendTestMessageCustomLocation() const {
    // The position is read at the moment of sending, so later moves of the object do not change
    // it; SendTestMessageCustomLocationMovable hands over the transform itself. `customLocation`
    // must be set.
    SendText(EventLocation::World(customLocation->Position()));
}

void FloatyTextTester::SendTestMessageWithTweenOverride() const {
    EventBus::Publish<FloatyNotification>("Tween Override", Cursor(), nullptr, &Bounce);
}

void FloatyTextTester::SendTestMessageWithPrototypeOverride() const {
    // An object without a text, which the handler passes over.
    EventBus::Publish<FloatyNotification>("Prototype Override", Cursor(), SceneObject::Create("Empty", Object()));
}

void FloatyTextTester::SendTestMessageWithOverrides() const {
    EventBus::Publish<FloatyNotification>("Tween & Prototype Override", Cursor(), prototypeOverrideSceneObject,
                                          &Bounce);
}

void FloatyTextTester::AnimateCustomLocation() const {
    // Six yoyo legs are three out and three back, so the object ends where it began. An odd number
    // would leave it at the far end.
    Tweens::LocalMove(*customLocation, Axis::Horizontal, 3, 1).SetLoops(6, LoopType::Yoyo);
}

}  // namespace Praxim
