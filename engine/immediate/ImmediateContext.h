#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/immediate/ImmediateGui.h"
#include "engine/platform/Key.h"

struct ImGuiContext;

namespace Praxim {

/// The library's state for one run, which only this folder's sources see.
struct ImmediateGui::Context {
    Context();
    ~Context();
    void MakeCurrent() const;

    ImGuiContext* library = nullptr;
    std::shared_ptr<Texture> fontAtlas;
    std::string clipboardCopy;
    /// Pressed and released within the last frame: up at the next.
    std::vector<Key> releasedKeys;
    std::vector<int> releasedButtons;
    bool drawing = false;
    bool focusNext = false;
    /// The field that has the keyboard in this frame, on the screen from the top left.
    std::optional<Rect> textEntry;
    /// The scroll position that each scroll view last gave out, by its id.
    std::map<unsigned, Vector2> scrolls;
    /// What each text field held when it was last drawn, by its id.
    std::map<unsigned, std::string> fieldTexts;
};

}  // namespace Praxim
