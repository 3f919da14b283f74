/*
 * Turns keys, typed text, input method compositions and pointer actions into edits of a
 * TextEditor, and shows the result in a label. Edits go through the editor first; Edited then
 * copies its text into `text`, refreshes the label through Show and raises the change event.
 * SetTextSilently goes the other way and resets the editor from outside. Look supplies the label's
 * scroll shift and the marks for selection, composition and caret. Offsets in the text and in the
 * label differ for secrets, so they pass through ToShown and FromShown on the way.
 */
#include "engine/ui/text/InputField.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Unicode.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Input.h"
#include "engine/scene/Time.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/HitArea.h"

namespace Praxim {

namespace {

// Takes three bytes in UTF-8, which is why offsets into dots are scaled by Dot.size() and not by
// one.
constexpr std::string_view Dot = "•";
constexpr double BlinkSeconds = 0.53;
/// In ems.
constexpr float CaretWidth = 0.07f;
constexpr float SelectionAlpha = 0.25f;
constexpr float LinesPerNotch = 2;

size_t CountCharacters(std::string_view text) {
    return Unicode::Decode(text).size();
}

std::string Dots(std::string_view text) {
    std::string dots;
    for (size_t count = CountCharacters(text); count > 0; --count) dots += Dot;
    return dots;
}

/// The least change of a shift that brings the inner range within the outer one, or makes it cover that if it is
/// larger.
float ShiftInto(float shift, float innerMin, float innerMax, float outerMin, float outerMax) {
    // The two differences are the shifts that align the lower and the upper edges. Sorting them
    // covers both cases: an inner range of 120 to 130 in 0 to 100 allows -120 to -30, so a shift
    // of 0 becomes -30; one of 0 to 300 allows -200 to 0. Infinite bounds give no usable limits
    // and lead to 0.
    const auto [least, most] = std::minmax({outerMin - innerMin, outerMax - innerMax});
    return std::isfinite(least + most) ? std::clamp(shift, least, most) : 0;
}

}  // namespace

InputField::InputField() {
    // The caret shows the focus; a tint would make a white field melt into the page.
    SetColors({.Highlighted = Color::White(), .Pressed = Color::White(), .Selected = Color::White()});
}

void InputField::Describe(TypeBuilder<InputField>& type) {
    type.Base<Selectable>()
        .Field("text", &InputField::text, &InputField::SetText)
        .Field("label", &InputField::label)
        .Field("placeholder", &InputField::placeholder)
        .Field("focusMark", &InputField::focusMark)
        .Field("contentType", &InputField::contentType, &InputField::SetContentType)
        .Field("multiLine", &InputField::multiLine)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("caretColor", &InputField::caretColor)
        .Field("onValueChanged", &InputField::onValueChanged)
        .Field("onSubmit", &InputField::onSubmit)
        .Field("onEndEdit", &InputField::onEndEdit);
}

void InputField::OnEnabled() {
    HitArea::Ensure(Object());
    Selectable::OnEnabled();
    label->SetViewer(this);
    // What the user types must appear literally and not be read as tags.
    label->SetTags(false);
    label->SetWrap(multiLine);
    if (multiLine) label->SetVerticalAlign(VerticalAlignment::Top);
    editor.Reset(text = Unicode::Repair(text));
    Show();
}

void InputField::SetText(std::string_view value) {
    const std::string before = text;
    SetTextSilently(value);
    // Compares after the repair, so a value that is repaired to the present text raises nothing.
    if (text != before) onValueChanged.Invoke(text);
}

void InputField::SetTextSilently(std::string_view value) {
    // A binding writes each edit back, which must not disturb the caret or what can be undone.
    if (value == text) return;
    // Must be read before `text` is replaced. A caret at the end stays there: at 2 in "ab", it
    // moves to 4 when the text becomes "abcd".
    const bool caretWasAtEnd = editor.Caret() == text.size();
    editor.Reset(text = Unicode::Repair(value));
    if (caretWasAtEnd) editor.MoveTo(text.size());
    composition = {};
    Show();
}

void InputField::SetContentType(ContentType value) {
    contentType = value;
    Show();
}

void InputField::OnSelected() {
    Selectable::OnSelected();
    // Leaving the field raises onEndEdit even if nothing was edited, unless a submit has done so
    // first.
    endEditIsDue = true;
    editor.SelectAll();
    // In a single line the first typed character replaces the selected text; with several lines
    // the caret goes to the end instead.
    if (multiLine) editor.MoveTo(text.size());
    Show();
}

void InputField::OnDeselected() {
    // What the input method was still putting together is kept, as the user saw it.
    if (!composition.Text.empty()) Type(std::exchange(composition, {}).Text, true);
    Selectable::OnDeselected();
    // A single line shows its beginning again once the caret no longer holds the view.
    if (!multiLine) shift = {};
    Show();
    // The flag is cleared before the handlers run, and the event comes last, when the field is
    // already up to date.
    if (std::exchange(endEditIsDue, false)) onEndEdit.Invoke(text);
}

void InputField::OnSubmit() {
    if (!IsInteractable()) return;
    // Losing the keyboard after this does not raise onEndEdit again, unless another edit sets the
    // flag in between.
    endEditIsDue = false;
    // A handler of onSubmit may clear the field; the copy lets onEndEdit still report what was
    // submitted.
    const std::string submitted = text;
    onSubmit.Invoke(submitted);
    onEndEdit.Invoke(submitted);
}

std::optional<Rect> InputField::TextEntryArea() const {
    return GetRectTransform().WorldRect();
}

bool InputField::OnKey(const KeyStroke& stroke) {
    if (!stroke.IsDown || !IsInteractable()) return false;
    // While a composition is open its keys belong to the input method, so they are taken here
    // without effect.
    if (!composition.Text.empty()) return true;
    if (stroke.Key == Key::Escape) {
        EventSystem::Current().Select(nullptr);
        return true;
    }
    return Navigate(stroke) || RunShortcut(stroke) || Edit(stroke);
}

size_t InputField::StepFromCaret(bool forwards, bool byWord) const {
    // Steps by words would give away where a secret has its spaces.
    if (byWord && IsSecret()) return forwards ? text.size() : 0;
    const auto step = byWord ? TextEditor::Step::Word : TextEditor::Step::Character;
    return forwards ? editor.Next(step) : editor.Previous(step);
}

// The layout knows only what the label shows, so the caret is converted for each question to it
// and the answers are converted back. `target` is an offset in the text.
bool InputField::Navigate(const KeyStroke& stroke) {
    const TextLayout layout = label->LayOut();
    const size_t caret = ToShown(editor.Caret());
    size_t target = 0;
    switch (stroke.Key) {
        case Key::Left:
        case Key::Right: {
            // In right-to-left text the Right key moves backwards. Without Shift, a selection
            // collapses to its edge on that side instead of stepping on from the caret.
            const bool forwards = (stroke.Key == Key::Right) != layout.IsRightToLeftAt(caret);
            const size_t selectionEdge = forwards ? editor.SelectionEnd() : editor.SelectionBegin();
            target = editor.HasSelection() && !stroke.Shift ? selectionEdge : StepFromCaret(forwards, stroke.Control);
            break;
        }
        case Key::Home: target = stroke.Control ? 0 : FromShown(layout.LineAround(caret).first); break;
        case Key::End: target = stroke.Control ? text.size() : FromShown(layout.LineAround(caret).second); break;
        case Key::Up:
        case Key::Down: {
            // Aims one line height above or below the middle of the caret; y grows upwards. Beyond
            // the first line this leads to the start of the text, beyond the last to its end.
            const Vector2 point =
                layout.CaretAt(caret).Center() + Vector2(0, stroke.Key == Key::Up ? 1 : -1) * layout.LineHeight();
            const Rect lines = layout.Bounds();
            target = point.y > lines.Max().y ? 0 : point.y < lines.y ? text.size() : FromShown(layout.OffsetAt(point));
            break;
        }
        default: return false;
    }
    editor.MoveTo(target, stroke.Shift);
    Show();
    return true;
}

bool InputField::RunShortcut(const KeyStroke& stroke) {
    // Some layouts type characters with Control and Alt together.
    if (!stroke.Control || stroke.Alt) return false;
    switch (stroke.Key) {
        case Key::A: editor.SelectAll(); break;
        case Key::C:
        case Key::X: Copy(stroke.Key == Key::X); break;
        case Key::V: Type(Clipboard::Current().Text(), false); break;
        case Key::Z: stroke.Shift ? editor.Redo() : editor.Undo(); break;
        case Key::Y: editor.Redo(); break;
        default: return false;
    }
    // Cut and paste have already called this. The second call finds the text unchanged and raises
    // no second event.
    Edited();
    return true;
}

bool InputField::Edit(const KeyStroke& stroke) {
    if (stroke.Key == Key::Backspace || stroke.Key == Key::Delete) {
        // Selects the step to be erased, so that both keys share EraseSelection. At the edge of
        // the text the selection stays empty and nothing is removed.
        if (!editor.HasSelection()) editor.MoveTo(StepFromCaret(stroke.Key == Key::Delete, stroke.Control), true);
        EraseSelection();
        return true;
    }
    if (multiLine && (stroke.Key == Key::Return || stroke.Key == Key::KeypadEnter)) {
        Type("\n", false);
        return true;
    }
    return false;
}

// Works on a copy from which the selection is already removed: "hello" with "ell" selected becomes
// "ho" with the caret at 1. If the rules refuse the insertion, the copy is dropped and the editor
// keeps its text and selection.
void InputField::Type(std::string_view typed, bool continueTyping) {
    if (!IsInteractable()) return;
    composition = {};
    size_t caret = editor.SelectionBegin();
    std::string edited = std::string(text).erase(caret, editor.Selection().size());
    if (InputRules{contentType, multiLine, characterLimit, validator}.Insert(edited, caret, typed)) {
        editor.Apply(std::move(edited), caret, continueTyping);
    }
    // Needed after a refusal too, since the label may still show the composition that was just
    // cleared.
    Edited();
}

void InputField::EraseSelection() {
    editor.Apply(std::string(text).erase(editor.SelectionBegin(), editor.Selection().size()), editor.SelectionBegin());
    Edited();
}

void InputField::Copy(bool cut) {
    // A secret is neither copied nor cut, so Control+X leaves it unchanged.
    if (IsSecret() || !editor.HasSelection()) return;
    Clipboard::Current().SetText(std::string(editor.Selection()));
    if (cut) EraseSelection();
}

void InputField::OnComposition(const Composition& value) {
    if (!IsInteractable()) return;
    // The composition takes the place of the selection. Later updates find none and remove nothing
    // more, so selection and composition are not marked together in Look.
    if (!value.Text.empty()) EraseSelection();
    composition = {Unicode::Repair(value.Text), std::max(value.Caret, 0)};
    Show();
}

void InputField::Edited() {
    // The exchange yields the old text while `text` takes the new one, so this compares before
    // with after.
    const bool changed = std::exchange(text, editor.Text()) != editor.Text();
    Show();
    if (!changed) return;
    endEditIsDue = true;
    // Comes last, as a handler may set the text again.
    onValueChanged.Invoke(text);
}

void InputField::OnPointerDown(const PointerData& pointer) {
    // Has to come first: the press may select the field, and OnSelected then selects the whole
    // text, which the click below replaces with its own position.
    Selectable::OnPointerDown(pointer);
    if (!IsSelected() || !composition.Text.empty()) return;
    if (pointer.ClickCount <= 1) {
        const Input& input = Input::Current();
        editor.MoveTo(OffsetUnder(pointer), input.IsHeld(Key::LeftShift) || input.IsHeld(Key::RightShift));
    } else if (pointer.ClickCount == 2 && !IsSecret()) {
        editor.SelectWordAt(OffsetUnder(pointer));
    } else {
        editor.SelectAll();
    }
    Show();
}

bool InputField::WantsDrag(const PointerData& pointer) const {
    // Up and down, a drag scrolls the form, unless there are lines to reach that are out of sight.
    return IsSelected() &&
           (pointer.HasMovedSideways() || label->PreferredHeight() > label->GetRectTransform().Size().y + 1);
}

void InputField::OnDrag(const PointerData& pointer) {
    if (!IsSelected() || !composition.Text.empty()) return;
    editor.MoveTo(OffsetUnder(pointer), true);
    Show();
}

bool InputField::OnWheel(const PointerData& pointer) {
    if (!multiLine) return false;
    const TextLayout layout = label->LayOut();
    const float before = shift.y;
    shift.y -= pointer.Wheel.y * LinesPerNotch * layout.LineHeight();
    // Otherwise Scroll would pull the view straight back to the caret. The next Show turns
    // following on again if the field is selected.
    followsCaret = false;
    Scroll(layout, label->GetRectTransform().GetRect(), {});
    label->MarkMeshDirty();
    // False at either end, where Scroll has clamped the shift back to its old value.
    return shift.y != before;
}

size_t InputField::ToShown(size_t offset) const {
    // In the secret "añb" the offset 3, after two characters, becomes 6, and FromShown leads from
    // 6 back to 3.
    return IsSecret() ? CountCharacters(text.substr(0, offset)) * Dot.size() : offset;
}

size_t InputField::FromShown(size_t offset) const {
    return IsSecret() ? Unicode::SizeOfFirst(text, offset / Dot.size()) : offset;
}

size_t InputField::OffsetUnder(const PointerData& pointer) const {
    const Vector2 point = label->GetTransform().InverseTransformPoint({pointer.Position, 0});
    // The label draws its text moved by `shift`, which is taken off to get a point in the layout.
    return FromShown(label->LayOut().OffsetAt(point - shift));
}

void InputField::Show() {
    if (!IsCreated() || !label) return;
    // The composition is shown at the caret but is not part of `text`. It also hides the
    // placeholder.
    const std::string shown = std::string(text).insert(std::min(editor.Caret(), text.size()), composition.Text);
    label->SetText(IsSecret() ? Dots(shown) : shown);
    label->MarkMeshDirty();
    if (placeholder) placeholder->SetEnabled(shown.empty());
    if (focusMark) focusMark->SetEnabled(IsSelected());
    followsCaret = IsSelected();
    caretMovedAt = Time::UnscaledNow();
    // Must follow the new `caretMovedAt`, which restarts the blinking with the caret lit.
    caretIsShown = IsCaretLit();
}

bool InputField::IsCaretLit() const {
    return IsSelected() && !editor.HasSelection() &&
           std::fmod(Time::UnscaledNow() - caretMovedAt, 2 * BlinkSeconds) < BlinkSeconds;
}

void InputField::OnUpdate() {
    // Rebuilds the mesh only when the caret changes between lit and dark, not in every update.
    if (std::exchange(caretIsShown, IsCaretLit()) != IsCaretLit() && label) label->MarkMeshDirty();
}

void InputField::Scroll(const TextLayout& layout, const Rect& window, const Rect& caret) {
    Rect content = layout.Bounds();
    if (followsCaret) {
        // White space at the end of a line is no part of the bounds, but the caret can stand after it.
        content = Rect::FromCorners(glm::min(content.Min(), caret.Min()), glm::max(content.Max(), caret.Max()));
    }
    // Content at least as large as the window keeps short text in place: 0 to 30 in a window of 0
    // to 100 counts as 0 to 100 and allows no shift but 0.
    content = Rect::FromCorners(glm::min(content.Min(), window.Min()), glm::max(content.Max(), window.Max()));

    const int axis = multiLine ? 1 : 0;
    const float low = window.Min()[axis], high = window.Max()[axis];
    if (followsCaret) shift[axis] = ShiftInto(shift[axis], caret.Min()[axis], caret.Max()[axis], low, high);
    // Closes the gap that is left at the end when text is erased. The content includes the
    // followed caret, so a caret that fits the window stays in sight.
    shift[axis] = ShiftInto(shift[axis], content.Min()[axis], content.Max()[axis], low, high);
}

ITextViewer::View InputField::Look(const TextLayout& layout, const Rect& window) {
    const std::string composed = IsSecret() ? Dots(composition.Text) : composition.Text;
    const size_t composedAt = ToShown(editor.Caret());
    // The caret stands within the composition, whose own caret counts characters and is turned
    // into bytes of the shown form.
    Rect caret = layout.CaretAt(composedAt + Unicode::SizeOfFirst(composed, composition.Caret));
    Scroll(layout, window, caret);

    // Built after Scroll, which may have changed `shift`.
    View view{shift};
    if (!IsSelected()) return view;
    const Color color = caretColor.value_or(label->GetColor());
    const float stroke = layout.FontSize() * CaretWidth;
    for (const Rect& area : layout.RangeRects(ToShown(editor.SelectionBegin()), ToShown(editor.SelectionEnd()))) {
        view.marks.push_back({area, color.WithAlpha(color.a * SelectionAlpha)});
    }
    for (const Rect& area : layout.RangeRects(composedAt, composedAt + composed.size())) {
        // A strip along the lower edge underlines the composition.
        view.marks.push_back({{area.x, area.y, area.width, stroke}, color});
    }
    if (caretIsShown) {
        // With several lines nothing scrolls sideways, so a caret after trailing spaces is held at
        // the window's edge.
        if (multiLine) caret.x = std::max(window.x, std::min(caret.x, window.Max().x));
        view.marks.push_back({{caret.x - stroke / 2, caret.y, stroke, caret.height}, color});
    }
    return view;
}

}  // namespace Praxim
