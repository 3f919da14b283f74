#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/EngineEvent.h"

namespace Praxim {

/// The events of a flag that flips.
struct BoolFlipEvents {
    static void Describe(TypeBuilder<BoolFlipEvents>& type);

    EngineEvent<bool> onFlipped;
    EngineEvent<> onBecameTrue, onBecameFalse;
};

/// A named flag for scenes to flip from events, telling of each flip.
class BoolPropertyToggler final : public Component {
public:
    static void Describe(TypeBuilder<BoolPropertyToggler>& type);

    bool Value() const { return value; }
    void SetValue(bool newValue);
    void Toggle() { SetValue(!value); }
    void FireEvents();
    BoolFlipEvents& Events() { return events; }

private:
    void OnCreated() override;

    std::string internalName = "Unnamed";
    bool value = false;
    bool fireEventsOnInit = false;
    BoolFlipEvents events;
    bool isDebugEnabled = false;
};

/// Keeps its object only on the platforms it lists; a desktop that is none of them counts as Windows.
class PlatformDependent final : public Component {
public:
    enum class SupportedPlatform : int32_t { Windows = 1, Mac = 2, Android = 4, Ios = 8, WebGL = 16 };

    static void Describe(TypeBuilder<PlatformDependent>& type);

    /// The flag of the platform that this runs on.
    static SupportedPlatform Current();
    bool HasFlag(SupportedPlatform flag) const { return (supportedPlatforms & static_cast<int32_t>(flag)) != 0; }
    void CheckPlatform();

private:
    void OnCreated() override { CheckPlatform(); }
    void OnFirstFrame() override { CheckPlatform(); }

    /// Flags of `SupportedPlatform`.
    int32_t supportedPlatforms = 0;
};

/// Takes the place, turn and size of the box round another object's renderers, as a box mesh of side 1 would.
class Enveloper final : public Component {
public:
    static void Describe(TypeBuilder<Enveloper>& type);

    Ref<Transform> Target() const { return target; }
    void Envelop();
    void Envelop(Transform& other);

private:
    Ref<Transform> target;
};

}  // namespace Praxim
