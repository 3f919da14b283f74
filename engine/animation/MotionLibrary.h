#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/animation/MotionClip.h"
#include "engine/scene/SceneObject.h"

namespace Praxim {

/// Where an animator finds the clips that its controller names: a component on its object or above it, such as the
/// clips that came with a model.
class IMotionClipSource {
public:
    /// Null when it has none of that name; names are matched exactly.
    virtual std::shared_ptr<MotionClip> Find(std::string_view name) const = 0;

protected:
    ~IMotionClipSource() = default;
};

/// Clips by name, listed in markup as assets or added by code, for a model that brought none of its own.
class MotionLibrary final : public Component, public IMotionClipSource {
public:
    static void Describe(TypeBuilder<MotionLibrary>& type);

    std::shared_ptr<MotionClip> Find(std::string_view name) const override;
    /// Takes the place of a clip of the same name.
    void Add(std::shared_ptr<MotionClip> clip);
    const std::vector<std::shared_ptr<MotionClip>>& Clips() const { return clips; }

private:
    std::vector<std::shared_ptr<MotionClip>> clips;
};

}  // namespace Praxim
