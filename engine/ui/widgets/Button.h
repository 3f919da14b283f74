/*
 * A selectable control whose pointer click and submit both go through `Click()`, so that one check
 * of interactability covers them and calls from code alike.
 */
#pragma once

#include "engine/scene/EngineEvent.h"
#include "engine/ui/events/Selectable.h"

namespace Praxim {

class Button : public Selectable, public IClickHandler, public ISubmitHandler {
public:
    static void Describe(TypeBuilder<Button>& type);

    EngineEvent<>& OnClick() { return onClick; }
    /// Raises `OnClick` if the button is interactable.
    void Click();

    void OnPointerClick(const PointerData&) override { Click(); }
    void OnSubmit() override { Click(); }

private:
    EngineEvent<> onClick;
};

}  // namespace Praxim
