#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace Praxim {

class Texture;

/// What a component draws from its `IImmediateGui::OnImmediateGui`: controls at rectangles given in screen pixels from
/// the top left corner, which answer the input of the frame in which they are drawn. Outside of that call they throw
/// `InvalidOperationException`.
namespace Immediate {

/// How a text looks. The size is in pixels.
struct TextLook {
    float Size = 15;
    Color Colour = Color::White();
};

/// A framed panel, with its title in its top left corner.
void Box(const Rect& area, std::string_view title = {});
/// Wrapped at the rectangle's width.
void Label(const Rect& area, std::string_view text, const TextLook& look = {});
/// Fills the area; or, given an aspect (width over height), keeps that aspect and fits in the middle of the area.
void Picture(const Rect& area, const std::shared_ptr<const Texture>& texture, float aspect = 0);
/// Returns whether it was clicked in this frame.
bool Button(const Rect& area, std::string_view label);
/// A check box with its label; returns the value after this frame's clicks.
bool Toggle(const Rect& area, bool value, std::string_view label);

struct TextFieldResult {
    /// Return was pressed while it had the keyboard.
    bool Submitted = false;
    bool HasKeyboard = false;
};
/// A one-line field named for `Focus`, which edits the text in place; a masked one shows each character as "*".
TextFieldResult TextField(std::string_view name, const Rect& area, std::string& text, int maxLength, bool masked);
/// Gives the keyboard to the field of that name that is drawn next.
void FocusNext();

/// A scrolled area whose content, `contentSize` pixels large, is drawn between the two calls at coordinates relative
/// to its top left corner. Returns the scroll position after this frame's input, clamped to the content.
Vector2 BeginScrollView(const Rect& area, Vector2 scroll, Vector2 contentSize);
void EndScrollView();

/// The height of a text wrapped at that width.
float TextHeight(std::string_view text, float width, const TextLook& look = {});

}  // namespace Immediate
}  // namespace Praxim
