#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Praxim {

/// Marks an object of the scene as what interact-with objectives name. While an objective names it, it is clickable
/// and can show the navigation arrow and a minimap icon; it can hide itself before and after.
class MissionItem : public Component {
public:
    static void Describe(TypeBuilder<MissionItem>& type);

    const std::string& Name() const { return itemName; }
    bool ShowOutline() const { return showOutline; }
    bool ShowGlow() const { return showGlow; }
    Vector3 MissionMarkerOffset() const { return missionMarkerOffset; }
    const std::string& MinimapKey() const { return minimapKey; }

    /// Shows it, makes it clickable (adding a box collider and a trigger when it has none) and marks it.
    virtual void Activate();
    /// Undoes what `Activate` added.
    virtual void Deactivate();

    bool hideOnAwake = false;
    bool hideOnDone = false;
    std::string itemName;
    bool showOutline = false;
    bool showGlow = false;
    bool showArrow = false;
    Vector3 alternateArrowLocation{};
    std::string minimapKey;
    Vector3 missionMarkerOffset{};

protected:
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    bool removeCollision = false;
    bool removeTrigger = false;
    bool removePointer = false;
    /// The main arrow points at it: an item that goes before it is deactivated takes the arrow down with it.
    bool showsArrow = false;
};

}  // namespace Praxim
