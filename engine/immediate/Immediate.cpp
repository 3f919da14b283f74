/*
 * Draws immediate-mode controls through Dear ImGui for the component whose turn it is. Each call
 * first checks that drawing is under way, then moves its rectangle from the coordinates of the
 * current scroll view to the screen. Most controls also report to `ImmediateGui` what text they
 * show and which area they claim, both cut to the visible part. What must last from one frame to
 * the next, such as scroll positions and field texts, lives in the shared `ImmediateGui::Context`.
 */
#include "engine/immediate/Immediate.h"

#include <fmt/format.h>
#include <imgui.h>
#include <imgui_internal.h>

#include "engine/core/Exceptions.h"
#include "engine/immediate/ImmediateContext.h"

namespace Praxim::Immediate {
namespace {

ImmediateGui& Drawing() {
    ImmediateGui& gui = ImmediateGui::Current();
    if (!gui.IsDrawing()) throw InvalidOperationException("Immediate-mode controls are drawn only while drawing");
    return gui;
}

ImU32 Packed(Color colour) {
    const Color32 bytes(colour);
    return IM_COL32(bytes.r, bytes.g, bytes.b, bytes.a);
}

/// Where the coordinates of what is drawn now start on the screen: the top left of the content of a scroll view.
ImVec2 Origin() {
    // In a scroll view whose window starts at y 100 and is scrolled by 40, a control at y 10 lands
    // at 70 on the screen.
    const ImVec2 window = ImGui::GetWindowPos();
    return {window.x - ImGui::GetScrollX(), window.y - ImGui::GetScrollY()};
}

/// On the screen, and cut to what the current scroll view shows.
Rect OnScreen(const Rect& area) {
    const ImVec2 origin = Origin();
    return {area.x + origin.x, area.y + origin.y, area.width, area.height};
}

// Cuts to the clip rectangle of the window being drawn: an area from y 90 to 130 under a clip that
// ends at 100 keeps 10 pixels. What is scrolled out of view becomes empty and is neither recorded
// nor claimed.
Rect Shown(const Rect& screenArea) {
    const ImVec2 low = ImGui::GetWindowDrawList()->GetClipRectMin();
    const ImVec2 high = ImGui::GetWindowDrawList()->GetClipRectMax();
    return screenArea.Intersection(Rect::FromCorners({low.x, low.y}, {high.x, high.y}));
}

void Record(ImmediateGui& gui, std::string_view text, const Rect& screenArea) {
    const Rect shown = Shown(screenArea);
    if (!shown.IsEmpty() && !text.empty()) gui.Record(std::string(text), shown);
}

void Claim(ImmediateGui& gui, const Rect& screenArea) {
    if (const Rect shown = Shown(screenArea); !shown.IsEmpty()) gui.Claim(shown);
}

/// The last control's own rectangle, on the screen.
Rect ItemArea() {
    const ImVec2 low = ImGui::GetItemRectMin();
    const ImVec2 high = ImGui::GetItemRectMax();
    return Rect::FromCorners({low.x, low.y}, {high.x, high.y});
}

ImVec2 Min(const Rect& area) {
    return {area.x, area.y};
}

ImVec2 Max(const Rect& area) {
    return {area.x + area.width, area.y + area.height};
}

/// The library wants texts that end in a zero.
std::string Terminated(std::string_view text) {
    return std::string(text);
}

}  // namespace

void Box(const Rect& area, std::string_view title) {
    ImmediateGui& gui = Drawing();
    const Rect screen = OnScreen(area);
    ImDrawList& draw = *ImGui::GetWindowDrawList();
    draw.AddRectFilled(Min(screen), Max(screen), ImGui::GetColorU32(ImGuiCol_WindowBg), 4);
    draw.AddRect(Min(screen), Max(screen), ImGui::GetColorU32(ImGuiCol_Border), 4);
    if (!title.empty()) {
        const std::string text = Terminated(title);
        draw.AddText({screen.x + 6, screen.y + 4}, ImGui::GetColorU32(ImGuiCol_Text), text.c_str());
        Record(gui, title, screen);
    }
    Claim(gui, screen);
}

void Label(const Rect& area, std::string_view text, const TextLook& look) {
    ImmediateGui& gui = Drawing();
    const Rect screen = OnScreen(area);
    const std::string terminated = Terminated(text);
    // The width serves as the wrap width only; a text taller than its area runs on below it.
    // Unlike a box, a label claims no area.
    ImGui::GetWindowDrawList()->AddText(ImGui::GetFont(), look.Size, Min(screen), Packed(look.Colour),
                                        terminated.c_str(), nullptr, area.width);
    Record(gui, text, screen);
}

void Picture(const Rect& area, const std::shared_ptr<const Texture>& texture, float aspect) {
    ImmediateGui& gui = Drawing();
    if (!texture) return;
    Rect fitted = area;
    if (aspect > 0 && area.width > 0 && area.height > 0) {
        // An area wider than the aspect is limited by its height, otherwise by its width. At 200
        // by 100 with aspect 1 the picture is 100 by 100 and starts 50 pixels in.
        const Vector2 size = area.width / area.height > aspect ? Vector2(area.height * aspect, area.height)
                                                               : Vector2(area.width, area.width / aspect);
        fitted = {area.x + (area.width - size.x) / 2, area.y + (area.height - size.y) / 2, size.x, size.y};
    }
    const Rect screen = OnScreen(fitted);
    ImGui::GetWindowDrawList()->AddImage(gui.TextureId(texture), Min(screen), Max(screen));
}

bool Button(const Rect& area, std::string_view label) {
    ImmediateGui& gui = Drawing();
    const Rect screen = OnScreen(area);
    ImGui::SetCursorScreenPos(Min(screen));
    const std::string terminated = Terminated(label);
    // The label also serves as the control's id within the component being drawn, so labels there
    // need to differ.
    const bool clicked = ImGui::Button(terminated.c_str(), {area.width, area.height});
    Record(gui, label, ItemArea());
    Claim(gui, screen);
    return clicked;
}

bool Toggle(const Rect& area, bool value, std::string_view label) {
    ImmediateGui& gui = Drawing();
    const Rect screen = OnScreen(area);
    ImGui::SetCursorScreenPos(Min(screen));
    // The library makes the box as high as the font plus twice the padding, which comes to the
    // area's height less 4: for 30 pixels and a font of 15, the padding is 5.5 and the box 26.
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {2, std::max(0.0f, (area.height - ImGui::GetFontSize()) / 2 - 2)});
    const std::string terminated = Terminated(label);
    ImGui::Checkbox(terminated.c_str(), &value);
    ImGui::PopStyleVar();
    // What takes the click: the box and its label.
    Record(gui, label, ItemArea());
    Claim(gui, screen);
    return value;
}

TextFieldResult TextField(std::string_view name, const Rect& area, std::string& text, int maxLength, bool masked) {
    ImmediateGui& gui = Drawing();
    ImmediateGui::Context& context = gui.LibraryContext();
    const Rect screen = OnScreen(area);
    ImGui::SetCursorScreenPos(Min(screen));
    ImGui::SetNextItemWidth(area.width);
    // The library shows nothing of a label from "##" on but still makes the id from it.
    const std::string label = "##" + std::string(name);
    const ImGuiID id = ImGui::GetID(label.c_str());
    // A field that has the keyboard edits a copy of its own: text changed from outside takes it back in.
    const auto last = context.fieldTexts.find(id);
    const bool replaced = last != context.fieldTexts.end() && last->second != text && ImGui::GetActiveID() == id;
    if (replaced) ImGui::ClearActiveID();
    // The exchange stands first so that the request is used up even when `replaced` is true. After
    // an outside change the field has just lost the keyboard and asks for it again here.
    if (std::exchange(context.focusNext, false) || replaced) ImGui::SetKeyboardFocusHere();

    // The library counts bytes; the texts typed here are plain letters and digits, a byte each.
    std::vector<char> buffer(static_cast<size_t>(std::max(maxLength, 0)) + 1, '\0');
    // One byte stays free for the closing zero: with a `maxLength` of 3, "abcde" goes in as "abc".
    std::copy_n(text.begin(), std::min(text.size(), buffer.size() - 1), buffer.begin());
    // With this flag the call returns true on Return and not on each edit, so the text is copied
    // back below whatever it returned.
    ImGuiInputTextFlags flags = ImGuiInputTextFlags_EnterReturnsTrue;
    if (masked) flags |= ImGuiInputTextFlags_Password;
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {4, std::max(0.0f, (area.height - ImGui::GetFontSize()) / 2)});
    const bool submitted = ImGui::InputText(label.c_str(), buffer.data(), buffer.size(), flags);
    ImGui::PopStyleVar();
    text = buffer.data();
    // Stored after the edit, so that the user's own typing does not count as an outside change in
    // the next frame.
    context.fieldTexts[id] = text;
    if (ImGui::IsItemActive()) context.textEntry = screen;
    Claim(gui, screen);
    // The text of a masked field stays out of the recorded texts.
    if (!masked) Record(gui, text, screen);
    return {submitted, ImGui::IsItemActive()};
}

void FocusNext() {
    // Stays set until a text field is drawn, in a later frame if need be.
    Drawing().LibraryContext().focusNext = true;
}

Vector2 BeginScrollView(const Rect& area, Vector2 scroll, Vector2 contentSize) {
    ImmediateGui& gui = Drawing();
    ImmediateGui::Context& context = gui.LibraryContext();
    const Rect screen = OnScreen(area);
    // Claimed before the child window begins, while the clip rectangle is still that of the
    // surroundings.
    Claim(gui, screen);
    ImGui::SetCursorScreenPos(Min(screen));
    ImGui::SetNextWindowContentSize({contentSize.x, contentSize.y});
    // The id comes from the position, so a view that moves starts again with a fresh scroll state.
    const ImGuiID id = ImGui::GetID(fmt::format("##scroll{}x{}", area.x, area.y).c_str());
    ImGui::BeginChild(id, {area.width, area.height}, false, ImGuiWindowFlags_AlwaysVerticalScrollbar);
    // A position that differs from the one given out last is the caller's, which takes effect from the next frame.
    Vector2& given = context.scrolls[id];
    if (scroll != given) {
        ImGui::SetScrollX(scroll.x);
        ImGui::SetScrollY(scroll.y);
    }
    // A position set above is not read back until the next frame: a jump from 0 to 100 returns 0
    // now. If the caller passes that 0 in the next call, it equals `given`, and the 100 then in
    // effect is returned.
    given = {ImGui::GetScrollX(), ImGui::GetScrollY()};
    return given;
}

void EndScrollView() {
    // Called for its check alone.
    Drawing();
    ImGui::EndChild();
}

float TextHeight(std::string_view text, float width, const TextLook& look) {
    Drawing();
    // The end of the text is passed along, so no copy with a closing zero is needed here.
    return ImGui::GetFont()->CalcTextSizeA(look.Size, FLT_MAX, width, text.data(), text.data() + text.size()).y;
}

}  // namespace Praxim::Immediate
