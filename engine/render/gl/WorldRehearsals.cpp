// The small views drawn ahead, so that the driver compiles each program of the world before a frame needs it.
#include <memory>
#include <string_view>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlWorldState.h"

namespace Praxim {

using namespace WorldGl;

std::vector<WorldView> GlWorld::State::Rehearsals() const {
    auto mesh = std::make_shared<Mesh3D>();
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    mesh->SetUv({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    mesh->SetTriangles({0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3});
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    // Pieces bent into the world go to the driver together, their colours in their vertices: code of its own.
    auto skinned = std::make_shared<Mesh3D>(*mesh);
    skinned->SetSkin(std::vector<SkinWeights>(4, {{0, 0, 0, 0}, {1, 0, 0, 0}}), {Matrix4(1)});
    auto bent = std::make_shared<MovedVertices>();
    bent->Positions.assign(mesh->Vertices().begin(), mesh->Vertices().end());
    bent->Normals.assign(mesh->Normals().begin(), mesh->Normals().end());
    bent->Box = mesh->GetBounds();
    // The driver's code for a picture depends on whether its sides are powers of two.
    const auto picture = std::make_shared<Texture>(Bitmap(4, 4, Color::White()), TextureFilter::Mipmapped);
    const auto oddPicture = std::make_shared<Texture>(Bitmap(3, 3, Color::White()), TextureFilter::Mipmapped);
    const std::shared_ptr<Texture> pictures[] = {picture, oddPicture, nullptr};
    const auto canvas = std::make_shared<RenderTexture>(4, 4, 0);
    const auto target = std::make_shared<RenderTexture>(4, 4, 24);
    const auto view = [&](std::string_view shader, std::shared_ptr<Texture> texture, int taps) {
        WorldView rehearsal{.Target = target, .HasLight = true};
        rehearsal.View = glm::lookAt(Vector3(2, 2, 2), Vector3(0), Vector3(0, 1, 0));
        rehearsal.Projection = glm::perspective(1.0f, 1.0f, 0.1f, 10.0f);
        rehearsal.LightViewProjection = glm::ortho(-2.0f, 2.0f, -2.0f, 2.0f, -5.0f, 5.0f) *
                                        glm::lookAt(Vector3(1, 2, 1), Vector3(0), Vector3(0, 0, 1));
        // At the resolution of the map kept, so that rehearsing does not make the next frame draw it anew.
        rehearsal.Shadows = {.Resolution = taps > 0 ? (shadow ? shadow->resolution : 1024) : 0, .Taps = taps};
        auto material = std::make_shared<Material>(shader);
        const bool pieces = shader == Shaders::Lit && !texture;
        material->SetMainTexture(std::move(texture));
        rehearsal.Draws.push_back({.Mesh = mesh, .Material = material, .Box = mesh->GetBounds()});
        if (pieces) {
            auto other = std::make_shared<Material>(*material);
            other->SetMainColor(Color::Black());
            for (auto& each : {material, other}) {
                rehearsal.Draws.push_back({.Mesh = skinned, .Material = each, .Moved = bent, .Box = bent->Box});
            }
        }
        return rehearsal;
    };
    std::vector<WorldView> views;
    for (const int taps : {4, 1, 9, 0}) {
        for (const std::string_view shader : {Shaders::Lit, Shaders::Transparent}) {
            for (const std::shared_ptr<Texture>& texture : pictures) views.push_back(view(shader, texture, taps));
        }
    }
    for (const std::shared_ptr<Texture>& texture : pictures) {
        for (const std::string_view shader : {Shaders::Lit, Shaders::Transparent}) {
            views.emplace_back(view(shader, texture, 0)).SimpleShading = true;
        }
        for (const std::string_view shader :
             {Shaders::UnlitVertexColor, Shaders::Particle, Shaders::Glow, Shaders::Outline}) {
            views.push_back(view(shader, texture, 0));
        }
    }
    // A canvas in the world, and a camera's depth of field.
    WorldView& shown = views.emplace_back(view(Shaders::UnlitVertexColor, canvas, 0));
    shown.Draws.front().Premultiplied = true;
    views.emplace_back(view(Shaders::Lit, picture, 0)).Focus = FocusBlur{.Distance = 2, .Range = 1, .Radius = 2};
    return views;
}

}  // namespace Praxim
