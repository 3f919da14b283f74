#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "framework/foundation/components/Highlander.h"

namespace Praxim {

class Character;
class Image;
class Texture;
class Transform;

/// A named mark on the minimap, at a world position or following an object.
struct MapIcon {
    /// Unique among the icons of the map.
    std::string Name;
    Vector3 WorldPos{};
    /// Seconds since the scene was loaded, when it was added.
    float StartTime = 0;
    std::string Requirement;
    Ref<Praxim::Character> Character;
    std::shared_ptr<Praxim::Texture> Texture;
    /// For the view that draws the map.
    Ref<Praxim::Image> Image;
    /// The object whose position the icon follows.
    Ref<Praxim::Transform> TrackTransform;
};

/// What a scenario's minimap shows: the world rectangle it covers (the collider of the object "ShopSize"), named
/// icons that missions put on it, characters with icons by their state, and the large-map toggle. A view draws it.
class MiniMap : public Highlander<MiniMap> {
public:
    static void Describe(TypeBuilder<MiniMap>& type);

    virtual bool DrawMap() const { return drawMap; }
    virtual void SetDrawMap(bool value) { drawMap = value; }
    bool DisplayingLargeMap() const { return displayLargeMap; }

    virtual void AddCharacter(Ref<Praxim::Character> character, std::shared_ptr<Texture> icon);
    virtual void RemoveCharacter(const Praxim::Character& customer);
    /// A second icon of a name already on the map is refused with a warning.
    virtual void AddIcon(MapIcon icon);
    virtual void RemoveIcon(std::string_view itemName);
    virtual void LoadedNewScene(const std::shared_ptr<Texture>& /*texture*/) {}
    /// The point on the map picture, relative to its centre: x grows to the east, y falls to the north.
    virtual Vector3 WorldCoordsToMinimapCoords(Vector3 world);
    virtual std::shared_ptr<Texture> GetIconForCharacter(const Praxim::Character& customer) const;

    const std::vector<MapIcon>& GetIcons() const { return icons; }
    const std::vector<MapIcon>& Characters() const { return characters; }
    std::vector<Ref<Praxim::Character>> GetAttachedCustomers() const;
    const std::shared_ptr<Texture>& AltenativeMapIcon() const { return altenativeMapIcon; }
    const std::shared_ptr<Texture>& DefaultIcon() const { return defaultIcon; }
    Rect ShopSize() const { return shopSize; }
    Rect MapSize() const { return mapSize; }
    bool SupportsLargeMap() const { return supportsLargeMap; }

    bool supportsLargeMap = false;
    bool flipYPos = false;
    std::shared_ptr<Texture> defaultIcon;
    std::shared_ptr<Texture> altenativeMapIcon;
    std::shared_ptr<Texture> minimapGreyShopper;
    std::shared_ptr<Texture> minimapYellowDark;
    std::shared_ptr<Texture> minimapYellowShopper;
    std::shared_ptr<Texture> minimapGreenDark;
    std::shared_ptr<Texture> minimapGreenShopper;
    std::shared_ptr<Texture> minimapRedDark;
    std::shared_ptr<Texture> minimapRedShopper;
    Rect mapSize;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    std::vector<MapIcon> icons;
    std::vector<MapIcon> characters;
    Rect shopSize;
    float metersPerPixelX = 0;
    float metersPerPixelY = 0;
    Vector2 posInRect{};
    bool displayLargeMap = false;

protected:
    bool drawMap = false;
};

}  // namespace Praxim
