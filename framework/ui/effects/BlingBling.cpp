#include "framework/ui/effects/BlingBling.h"

#include <string>

#include "engine/core/Format.h"
#include "engine/markup/Markup.h"
#include "engine/platform/Input.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "engine/ui/graphics/Canvas.h"

namespace Praxim {

void BlingBling::OnAwake() {
    Object().GetOrAddComponent<Canvas>()->SetSortingOrder(99);
    Object().GetOrAddComponent<CanvasScaler>();
}

void BlingBling::SpawnAtPosition(Vector2 screenPosition, std::string_view particleSystemName, float killAfterSeconds) {
    const std::string path = "effects/" + std::string(particleSystemName);
    if (!Resources::FindFile(path)) {
        return Logger::Error(Format("The particle system of name {0} was not found. Are you sure you typed that right?",
                                    particleSystemName));
    }
    const Ref<SceneObject> clone = Instantiate(Markup::LoadTemplate(path), Self().Object());
    clone->GetTransform().SetPosition({screenPosition, 0});
    clone->Destroy(killAfterSeconds);
}

void BlingBling::SpawnAtMouseCursor(std::string_view particleSystemName, float killAfterSeconds) {
    SpawnAtPosition(Input::Current().PointerPosition(), particleSystemName, killAfterSeconds);
}

}  // namespace Praxim
