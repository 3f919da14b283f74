#pragma once

#include "engine/scene/Component.h"

namespace Praxim {

/// Removes its object when it is created on the kinds of device that it names; this program counts as a PC.
class DestroyOnPlatform final : public Component {
public:
    static void Describe(TypeBuilder<DestroyOnPlatform>& type);

    bool ShouldDestroy() const { return destroyOnPC; }

private:
    void OnCreated() override {
        if (ShouldDestroy()) Object().Destroy();
    }

    bool destroyInEditor = false;
    bool destroyOnPC = false;
    bool destroyOnMac = false;
    bool destroyOnWebGL = false;
    bool destroyOnIOS = false;
    bool destroyOnAndroid = false;
};

}  // namespace Praxim
