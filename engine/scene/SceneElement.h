#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/reflection/EngineObject.h"
#include "engine/reflection/KnownCast.h"

namespace Praxim {

class Component;
class RectTransform;
class SceneObject;
class Transform;

/// Whether a search also looks at objects that are switched off.
enum class Inactive { Skip, Include };

/// What scene objects and their components have in common: a place in the tree to search from, and an end.
///
/// The scene owns both; everyone else holds a `Ref`. Memory is freed only between frames, so `this` stays valid for
/// the call in progress. Searches go by class, base or interface; they begin with the element's own object, whether
/// or not that is active, and descend depth first.
class SceneElement : public EngineObject {
public:
    /// The object itself, or the one that the component is on.
    SceneObject& Object() const { return Require(object); }
    Transform& GetTransform() const;
    RectTransform& GetRectTransform() const;

    /// Never used twice in a run.
    int64_t InstanceId() const { return instanceId; }

    template <class T>
    Ref<T> GetComponent() const {
        return First<T>(Reach::Self, Inactive::Include);
    }
    template <class T>
    Ref<T> GetComponentInParent(Inactive inactive = Inactive::Skip) const {
        return First<T>(Reach::Ancestors, inactive);
    }
    template <class T>
    Ref<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
        return First<T>(Reach::Descendants, inactive);
    }
    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        return All<T>(Reach::Self, Inactive::Include);
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInParent(Inactive inactive = Inactive::Skip) const {
        return All<T>(Reach::Ancestors, inactive);
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
        return All<T>(Reach::Descendants, inactive);
    }

    /// Destroys the element at the end of the frame: an object with its components and descendants, a component alone.
    void Destroy();
    /// Destroys it after some scaled time.
    void Destroy(float delaySeconds);
    virtual void DestroyImmediate() = 0;
    /// Whether it, or an object above it, is destroyed, being destroyed, or to be destroyed at the end of the frame.
    bool IsDoomed() const;

    std::string LogContext() const override;

protected:
    SceneElement() = default;

private:
    friend class Component;
    friend class SceneObject;
    friend class World;

    enum class Reach { Self, Ancestors, Descendants };
    enum class Fate : uint8_t { Alive, Doomed, Dying, Dead };

    /// Visits components until the visitor returns true, and returns whether it did.
    bool Search(Reach reach, Inactive inactive, FunctionRef<bool(EngineObject&)> visit) const;

    template <class T>
    Ref<T> First(Reach reach, Inactive inactive) const {
        Ref<T> found;
        Search(reach, inactive, [&](EngineObject& candidate) {
            T* match = KnownCast<T*>(&candidate);
            if (match) found = Ref<T>(match, candidate.GetLifetime());
            return match != nullptr;
        });
        return found;
    }

    template <class T>
    std::vector<Ref<T>> All(Reach reach, Inactive inactive) const {
        std::vector<Ref<T>> found;
        Search(reach, inactive, [&](EngineObject& candidate) {
            if (T* match = KnownCast<T*>(&candidate)) found.emplace_back(match, candidate.GetLifetime());
            return false;
        });
        return found;
    }

    SceneObject* object = nullptr;
    int64_t instanceId = 0;
    Fate fate = Fate::Alive;
};

}  // namespace Praxim
