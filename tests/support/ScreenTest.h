#pragma once

#include <string>
#include <string_view>

#include "tests/support/EngineTest.h"
#include "tools/drive/Person.h"

namespace Praxim {

/// An engine test with a user in front of a screen of 540 by 960 pixels.
class ScreenTest : public EngineTest {
protected:
    using EngineTest::EngineTest;

    /// Builds objects under a new canvas, on which a unit is a pixel, and runs a frame. Returns the canvas.
    Ref<SceneObject> Show(std::string_view objects) {
        const auto canvas = Markup::Create("<Object name='Canvas'><Canvas/>" + std::string(objects) + "</Object>");
        Step();
        return canvas;
    }

    /// A component of the first active object of that name.
    template <class T>
    Ref<T> Get(std::string_view objectName) {
        return Scenes::Find(objectName)->GetComponent<T>();
    }

    Person user;
};

}  // namespace Praxim
