#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/animation/MotionClip.h"
#include "engine/scene/SceneObject.h"

namespace Praxim {

/// The clips of a model, by name, on its root: an imported model brings its own, and markup can list clip assets.
/// Animators below find the clips that their controllers name here.
class MotionLibrary final : public Component {
public:
    static void Describe(TypeBuilder<MotionLibrary>& type);

    /// Null when it has none of that name.
    std::shared_ptr<MotionClip> Find(std::string_view name) const;
    /// Takes the place of a clip of the same name.
    void Add(std::shared_ptr<MotionClip> clip);
    const std::vector<std::shared_ptr<MotionClip>>& Clips() const { return clips; }

private:
    std::vector<std::shared_ptr<MotionClip>> clips;
};

}  // namespace Praxim
