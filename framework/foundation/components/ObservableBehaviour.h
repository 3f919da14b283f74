#pragma once

#include "engine/scene/SceneObject.h"
#include "framework/foundation/components/PropertyChanged.h"
#include "framework/foundation/log/DebugLevel.h"

namespace Praxim {

/// Something that shows a piece of data.
template <class T>
class IViewModel {
public:
    virtual void Populate(const T& data) = 0;

protected:
    ~IViewModel() = default;
};

/// The base of view models and managers: a component that announces changes of its properties.
class ObservableBehaviour : public Component, public INotifyPropertyChanged {
public:
    static void Describe(TypeBuilder<ObservableBehaviour>& type);

    PropertyChangedEventHandler& PropertyChanged() final { return propertyChanged; }
    DebugLevel DebugFilter() const { return debugFilter; }

    /// Hands the data to every view model of it below this object, active or not.
    template <class T>
    void UpdateChildViews(const T& data) {
        for (const Ref<SceneObject>& child : Object().Children()) {
            if (!child) continue;
            for (const auto& view : child->GetComponentsInChildren<IViewModel<T>>(Inactive::Include)) {
                if (view) view->Populate(data);
            }
        }
    }

protected:
    ObservableBehaviour() = default;

private:
    DebugLevel debugFilter = DebugLevel::Info;
    PropertyChangedEventHandler propertyChanged;
};

}  // namespace Praxim
