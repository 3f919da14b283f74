#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"

namespace Praxim {

/// Decides about things of one kind.
template <class T>
class IFilter {
public:
    virtual bool Allows(T& item) const = 0;

protected:
    ~IFilter() = default;
};

enum class ObjectFilterMode : int32_t { Whitelisting = 0, Blacklisting = 1 };

/// A list of scene objects that either alone pass or alone do not. An empty blacklist lets everything pass, an empty
/// whitelist nothing.
class SerializableSceneObjectFilter {
public:
    static void Describe(TypeBuilder<SerializableSceneObjectFilter>& type);

    bool Allows(SceneObject& object) const;
    void Add(SceneObject& object);
    void Remove(SceneObject& object);

    ObjectFilterMode filteringMode = ObjectFilterMode::Blacklisting;
    std::vector<Ref<SceneObject>> filterList;
};

/// A component that decides which scene objects count, for the relays of contacts.
class SceneObjectFilterBase : public Component, public IFilter<SceneObject> {
public:
    static void Describe(TypeBuilder<SceneObjectFilterBase>& type);
};

class SceneObjectFilter final : public SceneObjectFilterBase {
public:
    static void Describe(TypeBuilder<SceneObjectFilter>& type);

    bool Allows(SceneObject& object) const override { return filter.Allows(object); }
    SerializableSceneObjectFilter& Filter() { return filter; }

private:
    SerializableSceneObjectFilter filter;
};

}  // namespace Praxim
