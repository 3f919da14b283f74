#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "framework/ui/effects/FloatyNotification.h"

namespace Praxim {

/// Publishes sample floating texts, for a developer's buttons to try a handler with.
class FloatyTextTester final : public Component {
public:
    static void Describe(TypeBuilder<FloatyTextTester>& type);

    void SendTestMessage() const { SendText(std::nullopt); }
    void SendPositiveTestMessage() const { SendScore("Riktig!", 100); }
    void SendNegativeTestMessage() const { SendScore("Feil!", -100); }
    void SendTestMessageCustomLocation() const;
    void SendTestMessageCustomLocationMovable() const { SendText(EventLocation::World(customLocation)); }
    void SendTestMessageCustomScreenLocation() const { SendText(Cursor()); }
    void SendTestMessageWithTweenOverride() const;
    void SendTestMessageWithPrototypeOverride() const;
    void SendTestMessageWithOverrides() const;
    void AnimateCustomLocation() const;

    /// `duplicates` times, at least once. The bus takes a message once, so the repeats are copies.
    void PublishNotification(const std::shared_ptr<FloatyNotification>& tn) const;
    std::string TextContent() const;

private:
    void OnCreated() override;

    EventLocation Cursor() const { return EventLocation::Screen(fakeCursor); }
    void SendText(const std::optional<EventLocation>& location) const;
    void SendScore(std::string_view text, int score) const;

    std::string textMessage = "Test messsage";
    Color color = Color::White();
    Ref<Transform> customLocation;
    Ref<RectTransform> fakeCursor;
    /// How many of each are sent; at least one.
    int duplicates = 0;
    Ref<SceneObject> prototypeOverrideSceneObject;
};

}  // namespace Praxim
