/*
 * Mirrors game state into two pieces of interface by polling in the late update. The mission list
 * turns the current objectives into lines of text and touches its rows only when those lines
 * differ from the last ones. The mini map places the player and its icons anew in each update
 * while it is drawn. Both hide a prototype on creation and copy it when a row or mark is needed,
 * so copies must be activated.
 */
#include "framework/player/views/MissionViews.h"

#include <fmt/format.h>

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/text/Icon.h"
#include "engine/ui/text/TextGraphic.h"
#include "framework/player/Player.h"
#include "framework/player/map/MiniMap.h"
#include "framework/player/missions/MissionManager.h"

namespace Praxim {
namespace {

// A status other than success or failure gets the empty circle.
const char* StatusIcon(MissionObjective::ObjectiveStatus status) {
    switch (status) {
        case MissionObjective::ObjectiveStatus::Success: return "check_circle";
        case MissionObjective::ObjectiveStatus::Failed: return "cancel";
        default: return "radio_button_unchecked";
    }
}

/// The objective's own words, without the box that its text begins with: the row draws an icon instead. A
/// description ends in the space that its counter follows, so before the timer's own space it would leave two.
std::string RowText(const MissionObjective& objective) {
    const std::string text = objective.GetObjectiveText();
    // Cuts through the first space and then folds runs of spaces: "# Pick up  2/3" becomes "Pick
    // up 2/3". A text without a space is kept whole.
    const size_t space = text.find(' ');
    std::string row;
    for (const char letter : space == std::string::npos ? text : text.substr(space + 1)) {
        if (letter != ' ' || row.empty() || row.back() != ' ') row += letter;
    }
    return row;
}

}  // namespace

void MissionListView::Describe(TypeBuilder<MissionListView>& type) {
    type.Base<Component>()
        .Field("card", &MissionListView::card)
        .Field("titleText", &MissionListView::titleText)
        .Field("rowPrototype", &MissionListView::rowPrototype);
}

void MissionListView::OnCreated() {
    if (card) card->SetActive(false);
    if (rowPrototype) rowPrototype->SetActive(false);
}

void MissionListView::OnLateUpdate() {
    // The first entry is the mission's title and the rest are its objectives, so now[i + 1]
    // belongs to shown[i]. The plain pointers in shown are used within this call and not stored.
    std::vector<std::string> now;
    std::vector<const MissionObjective*> shown;
    // Without a manager or an agent the list stays empty, which hides the card below.
    const Ref<MissionAgent> agent = MissionManager::Exists() ? MissionManager::Instance().MissionAgent() : nullptr;
    if (agent && MissionManager::Instance().DisplayObjectives()) {
        for (const auto& mission : agent->Missions()) {
            if (!mission->IsVisible() || !mission->CurrentPhase()) continue;
            now.push_back(mission->Description());
            for (const auto& objective : mission->CurrentPhase()->Objectives()) {
                if (!objective || objective->DescriptionFromData() == Mission::C_hideMissionObjective) continue;
                // The status number is there for the comparison alone: an objective that succeeds
                // with unchanged words still makes a different line, so its icon is updated.
                now.push_back(fmt::format("{} {}", static_cast<int>(objective->Status()), RowText(*objective)));
                shown.push_back(objective.get());
            }
            // One mission is listed: the first that is visible and has a current phase.
            break;
        }
    }
    if (now == lines) return;
    lines = std::move(now);
    if (card) card->SetActive(!lines.empty());
    if (lines.empty() || !rowPrototype) return;
    if (titleText) titleText->SetText(lines.front());
    // Rows are reused and not destroyed. After five objectives, a list of three leaves five rows
    // with the last two inactive.
    while (rows.size() < shown.size()) {
        const Ref<SceneObject> row = Instantiate(rowPrototype, rowPrototype->Parent());
        row->SetName("Objective");
        rows.push_back(row);
    }
    for (size_t index = 0; index < rows.size(); ++index) {
        const bool used = index < shown.size();
        // Done before the lookups below, which do not ask for inactive objects.
        rows[index]->SetActive(used);
        if (!used) continue;
        if (const Ref<Icon> icon = rows[index]->GetComponentInChildren<Icon>())
            icon->SetName(StatusIcon(shown[index]->Status()));
        if (const Ref<TextGraphic> text = rows[index]->GetComponentInChildren<TextGraphic>()) {
            text->SetText(RowText(*shown[index]));
        }
    }
}

void MiniMapView::Describe(TypeBuilder<MiniMapView>& type) {
    type.Base<Component>()
        .Field("picture", &MiniMapView::picture)
        .Field("playerMarker", &MiniMapView::playerMarker)
        .Field("iconPrototype", &MiniMapView::iconPrototype);
}

void MiniMapView::OnCreated() {
    if (iconPrototype) iconPrototype->SetActive(false);
}

// Scales map units to the size of the picture. On a map of 200 by 100 and a picture of 400 by 200,
// the map point (50, 25) lands at (100, -50).
Vector2 MiniMapView::PlaceOf(MiniMap& map, Vector3 world) const {
    const Vector3 onMap = map.WorldCoordsToMinimapCoords(world);
    const Vector2 size = picture ? picture->Size() : Vector2();
    const Rect mapSize = map.MapSize();
    // A map without an extent would mean dividing by zero; its points go to the origin instead.
    if (mapSize.width <= 0 || mapSize.height <= 0) return {};
    // The map's y falls as the world's z grows; the picture shows the hall from above, with z upwards (x to the
    // right, as a learner facing +z has it), so that it is not the hall's mirror image.
    return {onMap.x * size.x / mapSize.width, -onMap.y * size.y / mapSize.height};
}

void MiniMapView::OnLateUpdate() {
    if (!MiniMap::Exists() || !picture) return;
    MiniMap& map = MiniMap::Instance();
    if (map.ShopSize().IsEmpty()) return;
    picture->Object().SetActive(map.DrawMap());
    // A hidden map skips the work below; marks are brought up to date in the first update after it
    // is drawn again.
    if (!map.DrawMap()) return;
    if (const Ref<Player> player = Player::Instance(); player && playerMarker) {
        playerMarker->SetAnchoredPosition(PlaceOf(map, player->GetTransform().Position()));
        // A player facing +z points up; turning right turns the arrow clockwise.
        playerMarker->SetLocalEulerAngles({0, 0, -player->GetTransform().EulerAngles().y});
    }
    if (!iconPrototype) return;
    // Icons are matched to marks by name, so the name acts as the key: two icons with the same
    // name share one mark, which ends up at the place of the later one. The object is destroyed
    // before its entry goes, since the entry is how this view finds it.
    std::erase_if(marks, [&](auto& entry) {
        const bool gone =
            std::ranges::none_of(map.GetIcons(), [&](const MapIcon& icon) { return icon.Name == entry.first; });
        if (gone && entry.second) entry.second->Destroy();
        return gone;
    });
    for (const MapIcon& icon : map.GetIcons()) {
        // The index operator inserts an empty reference for a new name, and that is what triggers
        // the copy below.
        Ref<SceneObject>& mark = marks[icon.Name];
        if (!mark) {
            mark = Instantiate(iconPrototype, iconPrototype->Parent());
            mark->SetName(icon.Name);
            mark->SetActive(true);
        }
        // Set for old marks as well as new ones, so a mark follows an icon whose world position
        // changes.
        mark->GetRectTransform().SetAnchoredPosition(PlaceOf(map, icon.WorldPos));
    }
}

}  // namespace Praxim
