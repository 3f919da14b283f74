#pragma once

#include <string>

#include "engine/scene/Engine.h"
#include "framework/foundation/components/ObservableBehaviour.h"

namespace Praxim {

/// All of `Lowlander` that does not depend on the manager's class.
class Landerbase : public ObservableBehaviour {
public:
    /// A transient manager goes with its scene and gives way to a newer one. Any other survives the loading of
    /// scenes, and a newer one destroys itself.
    virtual bool IsTransient() const { return true; }
    /// Whether another instance is the registered one.
    bool IsDuplicateInstance() const;

protected:
    using Registration = Ref<Landerbase>;

    /// Fills an empty registration with an instance from the scenes, or else with a new one.
    static void FindOrCreate(Registration& registration, const Type& type);

    void OnCreated() override;
    void OnFirstFrame() override { OnStart(); }
    void OnDestroyed() override;

    /// Once it is registered. A duplicate that is about to go gets this call too.
    virtual void OnAwake() {}
    virtual void OnStart() {}
    /// Only for the registered instance.
    virtual void OnOnDestroy() {}
    /// Whether an older transient instance takes its object with it when this one replaces it.
    virtual bool DestroySceneObjectOnDuplicate() const { return false; }

private:
    virtual Registration& Registered() const = 0;
    virtual void TakeOver(Landerbase& older) = 0;

    void Initialize();
    void Immortalize();
    void HandleDuplicateInstance(Landerbase& older);
};

/// The base of a manager of which a run has one. `T` is the manager's own class, and its description names
/// `ObservableBehaviour` as its base.
template <class T>
class Lowlander : public Landerbase {
public:
    /// Creates nothing.
    static bool Exists() { return static_cast<bool>(Slot::Get()); }

    /// The one instance: found in the scenes, active or not, or else created.
    static T& Self() {
        Registration& registration = Slot::Get();
        if (!registration) FindOrCreate(registration, TypeOf<T>());
        return static_cast<T&>(*registration);
    }

protected:
    /// Lets a transient newcomer take the data of the instance that it replaces.
    virtual void OnMergeData(T& /*older*/) {}

private:
    struct Slot {
        static Registration& Get() { return Engine::Current().State<Slot>().instance; }
        Registration instance;
    };

    Registration& Registered() const final { return Slot::Get(); }
    void TakeOver(Landerbase& older) final { OnMergeData(static_cast<T&>(older)); }
};

/// A manager that the rest of the application reaches as `Manager::Instance()`.
template <class T>
class Highlander : public Lowlander<T> {
public:
    static T& Instance() { return Lowlander<T>::Self(); }
};

}  // namespace Praxim
