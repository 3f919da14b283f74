/*
 * Keeps the reflections of a bench session as texts and as rows made from a prototype.
 * DeferredReflections takes them from the event bus and offers their count and a clearing command
 * as properties, while each DeferredReflectionViewModel offers the two texts of one row.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/events/binding/Observable.h"
#include "framework/events/commands/Command.h"
#include "framework/foundation/components/ObservableBehaviour.h"
#include "framework/ui/pools/ObjectPool.h"

namespace Praxim {

class DialogReflectionEvent;

/// One reflection collected on the bench: the line's name and its text.
class DeferredReflectionViewModel final : public ObservableBehaviour {
public:
    static void Describe(TypeBuilder<DeferredReflectionViewModel>& type);

    const std::string& NodeName() const { return nodeName; }
    void SetNodeName(std::string value) { nodeName.Set(std::move(value)); }
    const std::string& ReflectionText() const { return reflectionText; }
    void SetReflectionText(std::string value) { reflectionText.Set(std::move(value)); }

private:
    // The quoted name is the one that Describe registers the property under, so the two have to
    // change together.
    StringObservable nodeName{this, "NodeName"};
    StringObservable reflectionText{this, "ReflectionText"};
};

/// While enabled, takes every reflection off the dialog's way into a list, so that the dialog plays on.
class DeferredReflections final : public ObservableBehaviour {
public:
    static void Describe(TypeBuilder<DeferredReflections>& type);

    int ReflectionsCount() const { return reflectionsCount; }
    ButtonCommand& ClearReflectionsCommand();
    void Clear();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    // Runs for each message while enabled; adds to the list, the count and the rows.
    void OnReflection(DialogReflectionEvent& message);
    ObjectPool<DeferredReflectionViewModel>& Pool();

    // Has to be set before the first reflection or Clear, as either one creates the pool from it.
    Ref<DeferredReflectionViewModel> prototype;
    std::unique_ptr<ObjectPool<DeferredReflectionViewModel>> pool;
    // In order of arrival, repeats included.
    std::vector<std::string> reflections;
    // Mirrors the size of reflections.
    IntObservable reflectionsCount{this, "ReflectionsCount"};
    std::unique_ptr<ButtonCommand> clearReflectionsCommand;

public:
    const std::vector<std::string>& Reflections() const { return reflections; }
};

}  // namespace Praxim
