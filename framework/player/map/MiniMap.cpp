/*
 * Keeps the data behind a minimap: the shop's world rectangle, named icons and characters. OnStart
 * measures the rectangle once, and WorldCoordsToMinimapCoords later relies on it to turn world
 * positions into map positions. Icons that track a transform are refreshed in every update, while
 * the character list is only stored here and GetIconForCharacter picks a picture from a
 * character's tags and mood.
 */
#include "framework/player/map/MiniMap.h"

#include <fmt/format.h>

#include "engine/core/Logger.h"
#include "engine/physics3d/Colliders.h"
#include "engine/platform/Input.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/graphics/Image.h"
#include "framework/characters/model/Character.h"
#include "framework/characters/model/Mindsets.h"

namespace Praxim {

void MiniMap::Describe(TypeBuilder<MiniMap>& type) {
    type.Base<Component>()
        .Field("supportsLargeMap", &MiniMap::supportsLargeMap)
        .Field("flipYPos", &MiniMap::flipYPos)
        .Field("defaultIcon", &MiniMap::defaultIcon)
        .Field("altenativeMapIcon", &MiniMap::altenativeMapIcon)
        .Field("minimapGreyShopper", &MiniMap::minimapGreyShopper)
        .Field("minimapYellowDark", &MiniMap::minimapYellowDark)
        .Field("minimapYellowShopper", &MiniMap::minimapYellowShopper)
        .Field("minimapGreenDark", &MiniMap::minimapGreenDark)
        .Field("minimapGreenShopper", &MiniMap::minimapGreenShopper)
        .Field("minimapRedDark", &MiniMap::minimapRedDark)
        .Field("minimapRedShopper", &MiniMap::minimapRedShopper)
        .Field("mapSize", &MiniMap::mapSize)
        .Field("DrawMap", &MiniMap::drawMap);
}

void MiniMap::OnStart() {
    const Ref<SceneObject> shop = Scenes::Find("ShopSize");
    const Ref<Collider> bounds = shop ? shop->GetComponent<Collider>() : nullptr;
    if (!bounds) {
        Logger::Error(
            "There must be an object called ShopSize that is a bounding box of the minimap, placed under the "
            "shop itself.",
            this);
        return;
    }
    const Vector3 centre = shop->GetTransform().Position();
    const Vector3 size = bounds->Bounds().Size();
    // x and y hold the centre of the shop and not a corner, and y carries the world's z.
    // WorldCoordsToMinimapCoords subtracts half the size to reach the corner.
    shopSize = {centre.x, centre.z, size.x, size.z};
}

void MiniMap::OnUpdate() {
    if (supportsLargeMap && Input::Current().WentDown(Key::Tab)) displayLargeMap = !displayLargeMap;
    for (MapIcon& icon : icons) {
        // An icon without a tracked transform keeps the position it was added with.
        if (icon.TrackTransform) icon.WorldPos = icon.TrackTransform->Position();
    }
}

// Duplicates are not checked: a character added twice needs two removals.
void MiniMap::AddCharacter(Ref<Praxim::Character> character, std::shared_ptr<Texture> icon) {
    characters.push_back({.Character = std::move(character), .Texture = std::move(icon)});
}

void MiniMap::RemoveCharacter(const Praxim::Character& customer) {
    const auto found = std::ranges::find_if(characters, [&](const MapIcon& entry) {
        // Compares the scene objects that own the components, so another reference to the same
        // character matches. Empty entries are passed over.
        return entry.Character && &entry.Character->Object() == &customer.Object();
    });
    if (found != characters.end()) characters.erase(found);
}

std::vector<Ref<Character>> MiniMap::GetAttachedCustomers() const {
    std::vector<Ref<Praxim::Character>> customers;
    for (const MapIcon& entry : characters) customers.push_back(entry.Character);
    return customers;
}

void MiniMap::AddIcon(MapIcon icon) {
    if (std::ranges::any_of(icons, [&](const MapIcon& other) { return other.Name == icon.Name; })) {
        Logger::Warning(fmt::format("Key {} allready exists in Minimap icons!", icon.Name), this);
        return;
    }
    // Overwrites whatever start time the caller filled in.
    icon.StartTime = static_cast<float>(Time::SinceSceneLoad());
    icons.push_back(std::move(icon));
}

// Names are unique in this list, so the first match is the only one; an unknown name changes
// nothing.
void MiniMap::RemoveIcon(std::string_view itemName) {
    const auto found = std::ranges::find(icons, itemName, &MapIcon::Name);
    if (found != icons.end()) icons.erase(found);
}

// With the shop centred on x 10, z 20 and sized 40 by 20, a 400 by 200 map has 0.1 metres per
// pixel. World x 20, z 25 lies 30 and 15 metres from the corner, which gives x 300 - 200 = 100
// and, with flipYPos off, y -150 + 100 = -50. Height is ignored, and points outside the shop are
// not clamped. Both rectangles need sides other than zero, because they end up as divisors.
Vector3 MiniMap::WorldCoordsToMinimapCoords(Vector3 world) {
    metersPerPixelX = shopSize.width / mapSize.width;
    metersPerPixelY = shopSize.height / mapSize.height;
    posInRect = {world.x - (shopSize.x - shopSize.width / 2), world.z - (shopSize.y - shopSize.height / 2)};
    // Both axes measured from the picture's centre: the world's centre is the map's.
    const float x = posInRect.x / metersPerPixelX - mapSize.width / 2;
    const float y = (flipYPos ? mapSize.y : 0) - posInRect.y / metersPerPixelY + mapSize.height / 2;
    return {x, y, 0};
}

// Later tests override earlier ones, so the order is the priority: red for mood 0, then green,
// yellow and grey. A character who is leaving, was looked at and had a talk gets dark green,
// unless the mood turns it red. Grey has no dark variant.
std::shared_ptr<Texture> MiniMap::GetIconForCharacter(const Praxim::Character& customer) const {
    const bool leaving = customer.HasTag("leaving");
    std::shared_ptr<Texture> icon = minimapGreyShopper;
    if (customer.HasTag("LookedAt")) icon = leaving ? minimapYellowDark : minimapYellowShopper;
    if (customer.HasTag("HadTalk")) icon = leaving ? minimapGreenDark : minimapGreenShopper;
    if (const Ref<Mindsets> moods = customer.GetMindsets(); moods && moods->IsMindset("mood", 0)) {
        icon = leaving ? minimapRedDark : minimapRedShopper;
    }
    return icon;
}

}  // namespace Praxim
