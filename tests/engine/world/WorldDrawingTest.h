#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlWorld.h"
#include "engine/ui/graphics/Camera.h"
#include "engine/ui/graphics/CanvasSystem.h"
#include "engine/world/Renderers.h"
#include "tests/support/EngineTest.h"

namespace Praxim {
inline constexpr Color Red(1, 0, 0), Green(0, 1, 0), Blue(0, 0, 1), Grey(0.5f, 0.5f, 0.5f);

MATCHER_P(Shows, expected, "") {
    const Color32 want = expected;
    *result_listener << "which is " << arg.ToColor().ToHtml();
    return std::max({std::abs(arg.r - want.r), std::abs(arg.g - want.g), std::abs(arg.b - want.b)}) <= 3;
}

/// A square of a side, centred on its object, facing a camera that looks along +z.
inline std::shared_ptr<Mesh3D> Square(float side) {
    auto mesh = std::make_shared<Mesh3D>();
    const float half = side / 2;
    mesh->SetVertices({{-half, -half, 0}, {half, -half, 0}, {half, half, 0}, {-half, half, 0}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    mesh->RecalculateNormals();
    return mesh;
}

inline std::shared_ptr<Material> Lit(Color color) {
    auto material = std::make_shared<Material>(Shaders::Lit);
    material->SetMainColor(color);
    return material;
}

inline std::shared_ptr<Material> Unlit(Color color) {
    auto material = std::make_shared<Material>(Shaders::UnlitVertexColor);
    material->SetMainColor(color);
    return material;
}

/// Draws the world through the real renderer into an off-screen window of 100 by 100 pixels.
class WorldDrawingTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        CanvasSystem::Current().SetScreenSize(window.PixelSize());
    }

    /// A camera at the origin looking along +z, which sees 4 units from the bottom of the screen to the top.
    Ref<Camera> AddCamera(std::string name, Color background, uint32_t mask = ~0u) {
        const Ref<Camera> camera = Add<Camera>(std::move(name));
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(2);
        camera->SetBackgroundColor(background);
        camera->SetCullingMask(mask);
        return camera;
    }

    Ref<MeshRenderer> AddSquare(std::string name, Vector3 position, std::vector<std::shared_ptr<Material>> materials,
                                std::shared_ptr<Mesh3D> mesh = Square(1)) {
        const auto object = SceneObject::Create(std::move(name));
        object->GetTransform().SetPosition(position);
        object->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
        const Ref<MeshRenderer> renderer = object->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterials(std::move(materials));
        return renderer;
    }

    /// A floor five in front of the camera, facing it, that takes shadows and casts none, in a grey lit material that
    /// is returned for the casters.
    std::shared_ptr<Material> AddShadowedFloor() {
        auto lit = std::make_shared<Material>(Shaders::Lit);
        lit->SetMainColor({0.4f, 0.4f, 0.4f});
        const Ref<MeshRenderer> floor = AddSquare("Floor", {0, 0, 5}, {lit}, Square(3.8f));
        floor->SetCastsShadows(false);
        floor->GetTransform().SetRotation(FromEuler({0, 180, 0}));
        return lit;
    }

    /// Rows from the top.
    Bitmap Screen() {
        Step();
        CanvasSystem::Current().Draw(*renderer);
        return renderer->ReadPixels();
    }

    /// The pixel of the screen under a point of the world.
    static Color32 At(const Bitmap& picture, const Camera& camera, Vector3 world) {
        const Vector3 screen = camera.WorldToScreenPoint(world);
        return picture.Pixel(static_cast<int>(screen.x), picture.Height() - 1 - static_cast<int>(screen.y));
    }

    /// A frame with the bone somewhere else, so that the world is drawn again, and then one with it back in its place,
    /// with surfaces merged or not: the second's picture and the draws it asked the driver for.
    std::pair<Bitmap, uint64_t> DrawnAgain(bool merged, Transform& bone) {
        bone.SetLocalPosition({0.1f, 0, 0});
        Screen();
        bone.SetLocalPosition({});
        GlWorld::LetPiecesMerge(merged);
        const uint64_t before = GlWorld::DriverDraws();
        Bitmap picture = Screen();
        const uint64_t draws = GlWorld::DriverDraws() - before;
        GlWorld::LetPiecesMerge(true);
        return {std::move(picture), draws};
    }

    Window window{{.Size = {100, 100}, .OffScreen = true}};
    std::unique_ptr<Renderer> renderer = Renderer::CreateForOpenGl();
};

}  // namespace Praxim
