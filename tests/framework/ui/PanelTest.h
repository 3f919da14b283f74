/*
 * Gives panel tests a scene built from markup, access to its objects by path, and a log of
 * callbacks. Load comes first, since At searches the canvas that it sets. Notes gather in one
 * string, so a test can compare their order.
 */
#pragma once

#include <string>
#include <string_view>

#include <fmt/format.h>

#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/graphics/CanvasSystem.h"
#include "tests/support/FrameworkTest.h"

namespace Praxim {

/// Loads objects under a canvas of 540 by 960 units, each a pixel.
class PanelTest : public FrameworkTest {
protected:
    void Load(std::string_view objects) {
        WriteResource("Panels.xml", fmt::format("<Scene><Object><Canvas/>{}</Object></Scene>", objects));
        canvas = Scenes::Load("Panels")->Roots().at(0);
        Step();
    }

    template <class T = RectTransform>
    T& At(std::string_view path) {
        return *canvas->Find(path)->GetComponent<T>();
    }

    /// A callback that adds a word to `heard`.
    Action Note(std::string word) {
        return {this, [this, word] { heard += (heard.empty() ? "" : " ") + word; }};
    }

    Ref<SceneObject> canvas;
    std::string heard;
};

MATCHER_P4(IsAt, x, y, width, height, "") {
    *result_listener << fmt::format("which is at {} {}, {} by {}", arg.x, arg.y, arg.width, arg.height);
    // The four differences count as one distance: 0.06 off in both x and y passes (0.085), 0.08 in
    // both fails (0.113).
    return glm::length(Vector4(arg.x, arg.y, arg.width, arg.height) - Vector4(x, y, width, height)) < 0.1f;
}

}  // namespace Praxim
