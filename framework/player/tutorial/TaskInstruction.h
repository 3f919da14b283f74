#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/scene/EngineEvent.h"
#include "framework/events/bus/EventMessage.h"
#include "framework/services/texts/LocalizedText.h"

namespace Praxim {

class SceneObject;

/// The texts of an instruction to the learner.
class IMessage {
public:
    virtual ~IMessage() = default;
    virtual std::optional<std::string> Title() const = 0;
    virtual void SetTitle(std::optional<std::string> value) = 0;
    virtual std::optional<std::string> Body() const = 0;
    virtual void SetBody(std::optional<std::string> value) = 0;
};

/// The rest of an instruction: how it goes away, and where its arrow points.
class IMessageData {
public:
    virtual ~IMessageData() = default;
    virtual std::shared_ptr<EngineEvent<>> OnHideMessageEvent() const = 0;
    virtual void SetOnHideMessageEvent(std::shared_ptr<EngineEvent<>> value) = 0;
    virtual const Action& OnMessageBecameVisible() const = 0;
    virtual void SetOnMessageBecameVisible(Action value) = 0;
    virtual const Action& OnMessageBecameHidden() const = 0;
    virtual void SetOnMessageBecameHidden(Action value) = 0;
    virtual bool UseTooltipArrow() const = 0;
    virtual void SetUseTooltipArrow(bool value) = 0;
    virtual Vector2 PinLocation2D() const = 0;
    virtual void SetPinLocation2D(Vector2 value) = 0;
    virtual const Ref<SceneObject>& WorldObject() const = 0;
    virtual void SetWorldObject(Ref<SceneObject> value) = 0;
    virtual float DisplayTime() const = 0;
    virtual void SetDisplayTime(float value) = 0;
};

/// A task of a 3D scenario tells the learner what to do. Whatever view shows instructions subscribes to it, calls
/// `OnMessageBecameVisible` once it shows, and hides it when `OnHideMessageEvent` is raised.
struct TaskInstructionEventMessage final : EventBus::EventMessage {
    /// Raised by the publisher when the instruction is to go; a new empty event at first.
    std::shared_ptr<EngineEvent<>> OnHideMessageEvent = std::make_shared<EngineEvent<>>();
    /// Already in the learner's language.
    std::optional<std::string> Title;
    std::optional<std::string> Body;
    Action OnMessageBecameVisible;
    Action OnMessageBecameHidden;
    bool UseTooltipArrow = false;
    Vector2 PinLocation2D{0, 0};
    Ref<SceneObject> WorldObject;
    /// Seconds, for the view; 0 by default.
    float DisplayTime = 0;
};

/// The same values as a record whose title and body are text tokens, read in the current language each time.
class LocalizedMessageData final : public IMessageData, public IMessage {
public:
    LocalizedMessageData(LocalizedText localizedTitle, LocalizedText localizedBody)
        : LocalizedTitle(std::move(localizedTitle)), LocalizedBody(std::move(localizedBody)) {}

    std::shared_ptr<EngineEvent<>> OnHideMessageEvent() const override { return onHide; }
    void SetOnHideMessageEvent(std::shared_ptr<EngineEvent<>> value) override { onHide = std::move(value); }
    const Action& OnMessageBecameVisible() const override { return becameVisible; }
    void SetOnMessageBecameVisible(Action value) override { becameVisible = std::move(value); }
    const Action& OnMessageBecameHidden() const override { return becameHidden; }
    void SetOnMessageBecameHidden(Action value) override { becameHidden = std::move(value); }
    bool UseTooltipArrow() const override { return useTooltipArrow; }
    void SetUseTooltipArrow(bool value) override { useTooltipArrow = value; }
    Vector2 PinLocation2D() const override { return pinLocation; }
    void SetPinLocation2D(Vector2 value) override { pinLocation = value; }
    const Ref<SceneObject>& WorldObject() const override { return worldObject; }
    void SetWorldObject(Ref<SceneObject> value) override { worldObject = std::move(value); }
    float DisplayTime() const override { return displayTime; }
    void SetDisplayTime(float value) override { displayTime = value; }

    /// The text of `LocalizedTitle`; setting it changes nothing.
    std::optional<std::string> Title() const override { return LocalizedTitle.Localized(); }
    void SetTitle(std::optional<std::string> /*value*/) override {}
    std::optional<std::string> Body() const override { return LocalizedBody.Localized(); }
    void SetBody(std::optional<std::string> /*value*/) override {}

    LocalizedText LocalizedTitle;
    LocalizedText LocalizedBody;

private:
    std::shared_ptr<EngineEvent<>> onHide;
    Action becameVisible, becameHidden;
    bool useTooltipArrow = false;
    Vector2 pinLocation{0, 0};
    Ref<SceneObject> worldObject;
    float displayTime = 0;
};

}  // namespace Praxim
