#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace Praxim {

class Icon;
class MiniMap;
class RectTransform;
class SceneObject;
class TextGraphic;

/// The card of the running mission: its title, and a row for each objective of its phase with a box that is ticked
/// when it succeeded and crossed when it failed, its count and the time it has left. It shows while a mission is
/// visible and the manager displays objectives, and changes only when what it shows does.
class MissionListView final : public Component {
public:
    static void Describe(TypeBuilder<MissionListView>& type);

    /// What the card shows now, one line for the title and one for each row.
    const std::vector<std::string>& Lines() const { return lines; }

    Ref<SceneObject> card;
    Ref<TextGraphic> titleText;
    /// Copied for each objective: an `Icon` and a `TextGraphic` below it.
    Ref<SceneObject> rowPrototype;

private:
    void OnCreated() override;
    void OnLateUpdate() override;

    std::vector<std::string> lines;
    std::vector<Ref<SceneObject>> rows;
};

/// Draws the minimap: the picture of the area, the player's arrow turned as the player faces, and the icons that
/// missions put on the map. Its rectangle stands for the map's `mapSize`.
class MiniMapView final : public Component {
public:
    static void Describe(TypeBuilder<MiniMapView>& type);

    Ref<RectTransform> picture;
    Ref<RectTransform> playerMarker;
    /// Copied for each icon of the map.
    Ref<SceneObject> iconPrototype;

    /// Where a point of the world lies on the picture, from its centre.
    Vector2 PlaceOf(MiniMap& map, Vector3 world) const;

private:
    void OnCreated() override;
    void OnLateUpdate() override;

    std::map<std::string, Ref<SceneObject>, std::less<>> marks;
};

}  // namespace Praxim
