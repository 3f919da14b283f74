/*
 * Sets up the hidden container of a pool, moves the prototype into it and destroys it along with
 * the pool.
 */
#include "framework/ui/pools/ObjectPool.h"

#include <string>

#include <fmt/format.h>

#include "engine/reflection/Type.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "framework/services/launch/AutoInitializer.h"

namespace Praxim {

// The parent and scale are read in the initializers, before the body moves the prototype away from
// them.
ObjectPoolBase::ObjectPoolBase(Component& prototype)
    : container(
          SceneObject::Create(fmt::format("ObjectPool-{}-{}", prototype.GetType().Name(), prototype.InstanceId()))),
      originalParent(prototype.Object().Parent()),
      originalLocalScale(prototype.GetTransform().LocalScale()) {
    container->SetActive(false);
    // Its owner may outlive the scene.
    container->KeepAcrossLoads();

    SceneObject& object = prototype.Object();
    if (!object.GetScene()) return;
    // The postfix is added once: "Row" becomes "Row-[Proto]", and a later pool on the same
    // prototype keeps that name.
    if (!object.Name().ends_with(PrototypePostFix)) object.SetName(object.Name() + std::string(PrototypePostFix));
    object.SetParent(container);
}

ObjectPoolBase::~ObjectPoolBase() {
    if (container && !Engine::Current().IsQuitting()) container->Destroy();
}

void ObjectPoolBase::Initialize(Component& instance, bool warn) {
    if (auto* initializable = dynamic_cast<IInitializable*>(&instance)) {
        // GetInstance asks for the warning below; Reset does not.
        initializable->Initialize();
    } else if (warn) {
        Logger::Warning("Instance was not initializable", &instance.Object());
    }
}

}  // namespace Praxim
