#pragma once

#include <optional>

#include "framework/characters/behaviour/AIState.h"
#include "framework/characters/behaviour/PropertyBag.h"

namespace Praxim {

/// The first exit whose name, a number, is further than the player stands; else the last.
class AIConditionDistance final : public AICondition {
public:
    void CheckCondition() override;
};

/// An exit by the weights its names give, such as "25%".
class AIConditionRandom final : public AICondition {
public:
    void CheckCondition() override;
};

/// Stays without taking an exit.
class AIConditionAnd final : public AICondition {
public:
    void CheckCondition() override {}
};

class AIConditionOr final : public AICondition {};

/// The first exit named after a tag the character has; else the last.
class AIConditionTag final : public AICondition {
public:
    void CheckCondition() override;
};

/// The first exit whose name is a property term that holds; else the last.
class AIConditionProperty final : public AICondition {
public:
    void CheckCondition() override;
    void Read(KernelFields& fields) override;
    /// Whether the term holds of the bag, as stored kernels read it: the literal is the left operand.
    static bool Holds(std::string_view term, const PropertyBag& bag);

    GamePropertyType PropertyType = GamePropertyType::Character;
};

class AIConditionPlayerInConversation final : public AICondition {
public:
    void CheckCondition() override;
};

class AIConditionPlayerCanInteract final : public AICondition {
public:
    void CheckCondition() override;
};

/// A number of an exit name, in the document's invariant notation.
std::optional<float> ReadInvariantFloat(std::string_view text);

}  // namespace Praxim
