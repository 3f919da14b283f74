#pragma once

#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "framework/foundation/components/InterfacedEngineEvent.h"

namespace Praxim {

using EngineBoolEvent = InterfacedEngineEventOf<bool>;
using EngineIntEvent = InterfacedEngineEventOf<int>;
using EngineFloatEvent = InterfacedEngineEventOf<float>;
using EngineStringEvent = InterfacedEngineEventOf<std::string>;
using EngineVector2Event = InterfacedEngineEventOf<Vector2>;
using EngineVector3Event = InterfacedEngineEventOf<Vector3>;
using EngineColorEvent = InterfacedEngineEventOf<Color>;
using EngineSpriteEvent = InterfacedEngineEventOf<std::shared_ptr<Sprite>>;
using EngineTextureEvent = InterfacedEngineEventOf<std::shared_ptr<Texture>>;
using EngineObjectEvent = InterfacedEngineEventOf<Value>;

}  // namespace Praxim
