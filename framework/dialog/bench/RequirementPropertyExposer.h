#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/dialog/requirements/Requirement.h"
#include "framework/events/binding/Observable.h"
#include "framework/foundation/components/ObservableBehaviour.h"
#include "framework/ui/pools/ObjectPool.h"

namespace Praxim {

class ScoreEventMessage;
struct Dialog;

/// A number that a dialog's lines test, such as "safety" in "safety>=50", as an integer to edit. Score messages of
/// its category add to it.
class RequirementPropertyBehavior final : public ObservableBehaviour {
public:
    static void Describe(TypeBuilder<RequirementPropertyBehavior>& type);

    void Init(const std::string& name, int value);
    /// For a slider: the number without its fraction.
    void SetAsFloat(float value) { propertyIntValue.Set(static_cast<int>(value)); }

    const std::string& PropertyName() const { return propertyName; }
    int PropertyIntValue() const { return propertyIntValue; }
    void SetPropertyIntValue(int value) { propertyIntValue.Set(value); }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Attach();
    void OnScore(ScoreEventMessage& message);

    std::unique_ptr<RequirementProperty> property;
    StringObservable propertyName{this, "PropertyName"};
    IntObservable propertyIntValue{this, "PropertyIntValue"};
    bool initialised = false;
};

/// Offers every numeric property that the lines of a dialog compare, found by evaluating their requirements with
/// functions that only take note of their names.
class RequirementPropertyExposer final : public Component {
public:
    /// Answers every name with a function that notes it and holds.
    class RequirementFunctionGenerator final : public Requirement::IRequirementFunctionProvider {
    public:
        Requirement::Predicate GetFunction(std::string_view name) override;
        /// In the order first asked for.
        std::vector<std::string> Names;
    };

    static void Describe(TypeBuilder<RequirementPropertyExposer>& type);

    void GenerateRequirementProperties(const Dialog& dialog);
    /// The property name that a function name compares: "scoregt" gives "score"; "scoreeq" and tags give none.
    static std::string PropertyNameOf(std::string_view functionName);

    ObjectPool<RequirementPropertyBehavior>& Pool();

protected:
    void OnCreated() override;

private:
    Ref<RequirementPropertyBehavior> prototype;
    std::unique_ptr<ObjectPool<RequirementPropertyBehavior>> pool;
    RequirementFunctionGenerator generator;
};

}  // namespace Praxim
