/*
 * Opens a list of options built from a template and keeps the index of the one picked. `Open()`
 * clones the template, fills in one row per option and puts the result under an overlay that
 * covers the root canvas, where a blocker closes it on a press outside or on Escape. The overlay
 * reference is also the open state, and `Close()` clears it. A pick goes through `Choose()` to
 * `SetValue()`, which updates the caption and raises the event.
 */
#include "engine/ui/widgets/Dropdown.h"

#include <algorithm>

#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/HitArea.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/text/TextGraphic.h"
#include "engine/ui/widgets/ScrollView.h"

namespace Praxim {
namespace {

constexpr int OverlayOrder = 30000;
constexpr float GapToControl = 12;
constexpr float GapToScreenEdge = 48;

/// Lies under an open list, over everything else, and closes it.
class DropdownBlocker final : public Component, public IPressHandler, public IFocusHandler {
public:
    void OnPointerDown(const PointerData& pointer) override {
        // Counts only a press on the blocker itself, not one on the list, which is its child.
        if (owner && pointer.Hovered == &Object()) owner->Close();
    }
    bool OnKey(const KeyStroke& stroke) override {
        if (!owner || !stroke.IsDown || stroke.Key != Key::Escape) return false;
        owner->Close();
        return true;
    }

    Ref<Dropdown> owner;

private:
    /// The list would be left standing where its control no longer is.
    void OnRectResized() override {
        if (owner) owner->Close();
    }
};

}  // namespace

void DropdownOption::Describe(TypeBuilder<DropdownOption>& type) {
    type.Field("Label", &DropdownOption::Label)
        .Field("Picture", &DropdownOption::Picture)
        .TextForm([](std::string_view text) { return DropdownOption{std::string(text), nullptr}; });
}

void DropdownItem::Describe(TypeBuilder<DropdownItem>& type) {
    type.Base<Component>()
        .Field("label", &DropdownItem::label)
        .Field("picture", &DropdownItem::picture)
        .Field("mark", &DropdownItem::mark)
        .Field("placeholder", &DropdownItem::placeholder);
}

void DropdownItem::Show(const DropdownOption* option, bool isChosen) {
    if (label) label->SetText(option ? option->Label : "");
    if (picture) {
        picture->SetSprite(option ? option->Picture : nullptr);
        // Set both ways, since the caption shows one option after another and may get its picture
        // back.
        picture->Object().SetActive(picture->GetSprite() != nullptr);
    }
    if (mark) mark->SetActive(isChosen);
    if (placeholder) placeholder->SetActive(!option);
}

void Dropdown::Describe(TypeBuilder<Dropdown>& type) {
    type.Base<Selectable>()
        .Field("options", &Dropdown::options, &Dropdown::SetOptions)
        .Field("value", &Dropdown::value, &Dropdown::SetValue)
        .Field("caption", &Dropdown::caption)
        .Field("list", &Dropdown::list)
        .Field("tallestList", &Dropdown::tallestList)
        .Field("onValueChanged", &Dropdown::onValueChanged)
        .Method("Open", &Dropdown::Open)
        .Method("Close", &Dropdown::Close);
}

void Dropdown::SetOptions(std::vector<DropdownOption> replacement) {
    // Comes first, because the rows of an open list hold indices into the old options.
    Close();
    options = std::move(replacement);
    value = None;
    ShowCaption();
}

void Dropdown::SetValue(int index) {
    // With three options and 1 chosen, setting 7 stores `None` and raises the event with -1;
    // setting 7 again does nothing.
    if (!OptionAt(index)) index = None;
    if (std::exchange(value, index) == index) return;
    ShowCaption();
    onValueChanged.Invoke(index);
}

void Dropdown::Open() {
    if (IsOpen() || options.empty() || !IsInteractable()) return;
    const Ref<SceneObject> popup = list->CloneDormant();
    const Ref<DropdownItem> model = popup->GetComponentInChildren<DropdownItem>(Inactive::Include);
    const Ref<SceneObject> rows = model->Object().Parent();
    for (int index = 0; index < std::ssize(options); ++index) {
        const Ref<DropdownItem> row = Instantiate(model, rows);
        row->Show(OptionAt(index), index == value);
        // The index is captured by value, so that each row keeps its own.
        row->GetComponent<Button>()->OnClick().AddListener({this, [this, index] { Choose(index); }});
    }
    // The model has to be gone at once, not later: below, `Child(value)` takes a row's place among
    // its siblings for the option's index, and the height of the rows is measured.
    model->Object().DestroyImmediate();

    CreateOverlay();
    popup->SetActive(true);
    popup->Place(overlay);
    // The list needs its final size before a row can be scrolled into view.
    Place(popup->GetRectTransform(), *rows);
    if (OptionAt(value)) rows->GetComponentInParent<ScrollView>()->Reveal(rows->Child(value).GetRectTransform());
    // Gives the overlay the focus, so that its blocker hears Escape.
    EventSystem::Current().Select(overlay);
}

void Dropdown::Close() {
    // Cleared before anything is switched off, so that a call that comes back here on the way
    // finds nothing left to close.
    const Ref<SceneObject> closing = std::exchange(overlay, nullptr);
    if (!closing || closing->IsDoomed()) return;
    closing->SetActive(false);
    closing->Destroy();
}

void Dropdown::OnGroupChanged() {
    Selectable::OnGroupChanged();
    if (!IsInteractable()) Close();
}

void Dropdown::OnEnabled() {
    Selectable::OnEnabled();
    ShowCaption();
}

void Dropdown::OnDisabled() {
    // The overlay hangs under the root canvas, not under this object, and would not disappear
    // along with it.
    Close();
    Selectable::OnDisabled();
}

const DropdownOption* Dropdown::OptionAt(int index) const {
    return index >= 0 && index < std::ssize(options) ? &options[index] : nullptr;
}

void Dropdown::Choose(int index) {
    // Closed first, so that listeners to the change find the list shut and can replace the
    // options.
    Close();
    SetValue(index);
}

void Dropdown::ShowCaption() {
    if (caption) caption->Show(OptionAt(value), false);
}

void Dropdown::CreateOverlay() {
    overlay = SceneObject::Create("DropdownOverlay", GetComponentInParent<Canvas>()->RootCanvas()->Object());
    overlay->GetRectTransform().SetPlacement(RectPlacement::Stretched());
    const auto canvas = overlay->AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(OverlayOrder);
    // Keeps a layout group on the root canvas from arranging the overlay like one of its children.
    overlay->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    overlay->AddComponent<HitArea>();
    overlay->AddComponent<DropdownBlocker>()->owner = this;
}

void Dropdown::Place(RectTransform& popup, const SceneObject& rows) const {
    const RectTransform& screen = overlay->GetRectTransform();
    const auto corners = GetRectTransform().WorldCorners();
    // Brought into the overlay's own space, in which the popup is placed, as the control may sit
    // under other scales.
    const Rect control =
        Rect::FromCorners(screen.InverseTransformPoint(corners[0]), screen.InverseTransformPoint(corners[2]));

    const float wanted = std::min(Layout::HeightOf(rows, control.width).preferred, tallestList);
    const float below = control.y - screen.GetRect().y - GapToControl - GapToScreenEdge;
    const float above = screen.GetRect().Max().y - control.Max().y - GapToControl - GapToScreenEdge;
    // Down is preferred if the list fits or has no less room there than above. On a screen from
    // -500 to 500, a control from -300 to -240 has 140 below and 680 above; a list of 400 opens
    // upward at its full height, with its bottom at -228.
    const bool opensDown = below >= wanted || below >= above;
    const float height = std::min(wanted, opensDown ? below : above);
    const float bottom = opensDown ? control.y - GapToControl - height : control.Max().y + GapToControl;
    // With the pivot at zero, the position is that of the popup's lower left corner.
    popup.SetPlacement({.pivot = {}, .anchoredPosition = {control.x, bottom}, .sizeDelta = {control.width, height}});
}

}  // namespace Praxim
