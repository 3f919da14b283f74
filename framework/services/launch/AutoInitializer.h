#pragma once

namespace Praxim {

class Scene;

/// A component that sets itself up once its scene has loaded, even on an inactive object. One that is disabled, or is
/// made later, gets no such call.
class IInitializable {
public:
    virtual void Initialize() = 0;

protected:
    ~IInitializable() = default;
};

namespace AutoInitializer {

/// Depth first. An exception ends the pass.
void OnSceneLoadedInitialization(Scene& scene);

}  // namespace AutoInitializer
}  // namespace Praxim
