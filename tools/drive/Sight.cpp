/*
 * Works out what a tap would reach by asking the event system what it hits. Find goes through the
 * active objects that match a target, Look tries several points on each, and LookAt grades one
 * point. The best grade wins by comparing values of Reach, so the order of that enum is part of
 * the logic. Dump prints the tree with the help of the same Look. Nothing here runs a frame, so a
 * sighting describes only the moment at which it was taken.
 */
#include "tools/drive/Sight.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/Strings.h"
#include "engine/immediate/ImmediateGui.h"
#include "engine/physics3d/Colliders.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/events/Dispatch.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/graphics/Camera.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/ui/graphics/CanvasSystem.h"
#include "engine/ui/text/TextGraphic.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Toggle.h"

namespace Praxim::Sight {
namespace {

/// Where in an object's visible part a finger is tried.
constexpr std::array<Vector2, 5> Spots{{{0.5f, 0.5f}, {0.5f, 0.8f}, {0.5f, 0.2f}, {0.2f, 0.5f}, {0.8f, 0.5f}}};

/// Sorts as the objects are drawn: by their canvas's order, then by their place in the tree.
std::pair<int, std::vector<int>> Depth(const SceneObject& object) {
    // The first canvas upwards that sorts for itself, or is a root, decides the layer; canvases
    // nested below it without sorting of their own do not count.
    const auto canvases = object.GetComponentsInParent<Canvas>();
    const auto layer =
        std::ranges::find_if(canvases, [](auto& one) { return one->OverrideSorting() || one->IsRoot(); });
    std::vector<int> path;
    for (const SceneObject* step = &object; step; step = step->ParentOrNull()) path.push_back(step->SiblingIndex());
    std::ranges::reverse(path);
    // Pairs compare by sorting order first and then by sibling indices from the root down. The
    // path 0, 2 comes before 0, 2, 1 and before 0, 3, so children and later siblings count as in
    // front.
    return {layer == canvases.end() ? 0 : (*layer)->SortingOrder(), path};
}

/// What a tap on an object is for: the nearest widget, or other object that handles clicks.
Ref<SceneObject> ControlOf(const Ref<SceneObject>& object) {
    const Ref<SceneObject> clickable = NearestHandler<IClickHandler>(object);
    const Ref<SceneObject> widget = NearestHandler<Selectable>(object);
    // With both found, the widget wins if it lies within the clickable object; a click handler
    // nested inside a widget wins over that widget.
    return widget && (!clickable || widget->IsWithin(*clickable)) ? widget : clickable;
}

Sighting LookAt(SceneObject& object, Vector2 position) {
    const Ref<SceneObject> hit = EventSystem::ObjectAt(position);
    const Ref<SceneObject> clicked = ControlOf(hit);
    // A hit on a descendant counts as a hit on the object, as with the label inside a button.
    const bool hitsItself = hit && hit->IsWithin(object);
    const Ref<SceneObject> control = hitsItself ? clicked : ControlOf(object);

    // A label is reachable even when the button around it takes the hit, because both lead to the
    // same control.
    const bool hitsItsControl = control && control == clicked;
    // Only what is drawn in front can cover. A hit on something behind means that the object
    // itself takes no hits here, and is judged below.
    if (hit && !hitsItself && !hitsItsControl && Depth(*hit) > Depth(object)) {
        return {Reach::Covered, object, position, hit};
    }

    // A control that handles clicks without being a Selectable has no switched-off state, so it
    // answers as soon as the tap reaches it.
    const auto selectable = control ? control->GetComponent<Selectable>() : nullptr;
    // Something that is no control of its own answers once taps reach it and its panel has come in.
    const bool answers = control
                             ? hitsItsControl && (!selectable || selectable->IsInteractable())
                             : CanvasGroup::EffectOn(object).BlocksRaycasts && CanvasGroup::AllowsInteraction(object);
    // The last field is filled in even for Ready, with the object itself where there is no
    // control. Complaint relies on this for Unresponsive, as it uses the obstacle without a check.
    return {answers ? Reach::Ready : Reach::Unresponsive, object, position, control ? control : Ref(object)};
}

/// Where the main camera shows an object of the 3D world: the middle of its collider, or else its place, as for a
/// spot on the floor; nothing for an object of a canvas.
std::optional<Vector3> WorldSpot(SceneObject& object) {
    const Ref<Camera> camera = Camera::Main();
    // Inactive canvases are included, so that an object below one is not taken for part of the 3D
    // world.
    if (!camera || object.GetComponentInParent<Canvas>(Inactive::Include)) return std::nullopt;
    const Ref<Collider> collider = object.GetComponent<Collider>();
    const bool solid = collider && collider->IsActiveAndEnabled();
    return camera->WorldToScreenPoint(solid ? collider->Bounds().Center : object.GetTransform().Position());
}

void Collect(SceneObject& object, std::vector<Ref<SceneObject>>& objects) {
    if (!object.ActiveSelf()) return;
    // Parents are added before their children. Find keeps the first of equally good matches, so
    // this order decides ties.
    objects.emplace_back(object);
    for (const auto& child : object.ChildList()) Collect(*child, objects);
}

std::string Describe(SceneObject& object, const Rect& area) {
    std::string line = object.Name();
    if (const auto text = TextOf(object)) line += fmt::format(" \"{}\"", *text);
    if (const auto control = object.GetComponent<Selectable>()) {
        line += " <" + control->GetType().Name();
        if (const auto toggle = control.As<Toggle>()) line += toggle->IsOn() ? " on" : " off";
        if (const auto slider = control.As<Slider>()) line += fmt::format(" {:g}", slider->GetValue());
        line += control->IsInteractable() ? ">" : ", disabled>";
    }
    // The screen's y runs up and a screenshot's down: on a screen 600 high, an area that reaches
    // up to 550 has its top at 50.
    const float top = CanvasSystem::Current().ScreenSize().y - area.Max().y;
    // Without the absolute value, a coordinate a hair below zero would be printed as -0.
    line += fmt::format("  {:.0f},{:.0f} {:.0f}x{:.0f}", std::abs(area.x), std::abs(top), area.width, area.height);
    return Look(object).State == Reach::Covered ? line + " covered" : line;
}

std::string Dump(SceneObject& object, size_t depth) {
    if (!object.ActiveSelf()) return {};
    std::string below;
    // The children come first, because an object with no visible area of its own is kept, by name
    // alone, only when something below it is visible.
    for (const auto& child : object.ChildList()) below += Dump(*child, depth + 1);
    const Rect area = CanvasSystem::Current().VisibleArea(object);
    if (area.IsEmpty() && below.empty()) return {};
    return std::string(2 * depth, ' ') + (area.IsEmpty() ? object.Name() : Describe(object, area)) + '\n' + below;
}

}  // namespace

std::string Sighting::Complaint() const {
    switch (State) {
        case Reach::Missing: return "is not there";
        case Reach::OutOfView: return "is out of view";
        case Reach::Covered: return "is covered by " + Obstacle->Path();
        case Reach::Unresponsive: return "cannot be tapped: " + Obstacle->Path() + " is switched off or takes no hits";
        case Reach::Ready: break;
    }
    return "is there";
}

Sighting Look(SceneObject& object) {
    if (const std::optional<Vector3> spot = WorldSpot(object)) {
        const Vector2 position(*spot);
        // A point behind the camera can also project into the screen's rectangle, hence the test
        // for a positive depth.
        const bool inView =
            spot->z > 0 && Rect::FromCorners({}, CanvasSystem::Current().ScreenSize()).Contains(position);
        return inView ? LookAt(object, position) : Sighting{Reach::OutOfView, object};
    }
    const Rect area = CanvasSystem::Current().VisibleArea(object);
    if (area.width < 1 || area.height < 1) return {Reach::OutOfView, object};
    Sighting best;
    for (const Vector2& spot : Spots) {
        // Spots are fractions of the visible part: in an area of 50 by 20 at 100, 200, the spot
        // 0.5, 0.8 is the point 125, 216.
        const Sighting seen = LookAt(object, area.Min() + area.Size() * spot);
        // Only a better grade replaces the best, so among equal spots the earlier one stays, and
        // the middle is tried first.
        if (seen.State > best.State) best = seen;
        if (best.State == Reach::Ready) break;
    }
    return best;
}

Sighting Find(const Target& target) {
    if (const auto position = target.FixedPosition()) {
        const bool isOnScreen = Rect::FromCorners({}, CanvasSystem::Current().ScreenSize()).Contains(*position);
        // A pixel on the screen is ready whatever lies there. It has no object, so callers must
        // expect a null one.
        return {isOnScreen ? Reach::Ready : Reach::OutOfView, nullptr, *position};
    }
    Sighting best;
    for (const Ref<SceneObject>& object : ActiveObjects()) {
        if (best.State == Reach::Ready) break;
        if (!target.Matches(*object)) continue;
        if (const Sighting seen = Look(*object); seen.State > best.State) best = seen;
    }
    // What the immediate-mode interface draws lies over every canvas.
    if (best.State == Reach::Ready) return best;
    const float height = CanvasSystem::Current().ScreenSize().y;
    // These texts are consulted only when no object in the scene is ready. Their areas count y
    // from the top, so with a height of 600 a centre at 40 becomes 560.
    for (const ImmediateGui::Shown& shown : ImmediateGui::Current().ShownTexts()) {
        if (!target.MatchesDrawnText(shown.Text)) continue;
        const Vector2 centre = shown.Area.Center();
        return {Reach::Ready, nullptr, {centre.x, height - centre.y}};
    }
    return best;
}

std::vector<Ref<SceneObject>> ActiveObjects() {
    std::vector<Ref<SceneObject>> objects;
    for (const Ref<SceneObject>& root : Scenes::Roots()) Collect(*root, objects);
    return objects;
}

std::string OnOneLine(std::string_view text) {
    // Both kinds of no-break space become plain ones first, so that the split into words does not
    // depend on how it treats them.
    const std::string spaced = Strings::Replace(Strings::Replace(text, "\u00A0", " "), "\u202F", " ");
    return fmt::to_string(fmt::join(Strings::Words(spaced), " "));
}

std::optional<std::string> TextOf(const SceneObject& object) {
    const auto text = object.GetComponent<TextGraphic>();
    // Text that is fully transparent, by its own colour or by its tint, counts as no text, so a
    // target cannot match it.
    if (!text || !text->Enabled() || text->GetColor().a * text->Tint().a <= 0) return std::nullopt;
    return OnOneLine(text->ShownText());
}

std::string Dump() {
    std::string dump;
    for (const Ref<SceneObject>& root : Scenes::Roots()) dump += Dump(*root, 0);
    return dump;
}

}  // namespace Praxim::Sight
