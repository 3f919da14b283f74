/*
 * Declares the pointer events a component can offer, in two interfaces, so that a listener can
 * depend on either without knowing the class behind it. The protected destructors keep outside
 * code from deleting a component through them.
 */
#pragma once

#include "engine/ui/events/PointerData.h"
#include "framework/foundation/components/InterfacedEngineEvent.h"

namespace Praxim {

using PointerEvent = InterfacedEngineEventOf<const PointerData&>;
using IPointerEvent = IEngineEventOf<const PointerData&>;

class IPointerClickEventProvider {
public:
    virtual IPointerEvent& OnPointerDown() = 0;
    virtual IPointerEvent& OnPointerUp() = 0;
    virtual IPointerEvent& OnPointerClick() = 0;

protected:
    ~IPointerClickEventProvider() = default;
};

class IPointerEnterExitEventProvider {
public:
    virtual IPointerEvent& OnPointerEnter() = 0;
    virtual IPointerEvent& OnPointerExit() = 0;

protected:
    ~IPointerEnterExitEventProvider() = default;
};

}  // namespace Praxim
