/*
 * Composes shared texts and names the fields of the shared variables and references for the type
 * builder.
 */
#include "app/shell/variables/Variables.h"

#include "engine/reflection/TypeBuilder.h"

namespace Praxim {

void StringVariable::Describe(TypeBuilder<StringVariable>& type) {
    type.Field("Prefix", &StringVariable::Prefix)
        .Field("value", &StringVariable::ownValue)
        .Field("Suffix", &StringVariable::Suffix);
}

// Recurses through both parts: a prefix "a" that has its own suffix "/" gives "a/" before this
// text. A variable must not reach itself through its parts, or the recursion would not end.
std::string StringVariable::Value() const {
    std::string value;
    if (Prefix && !Prefix->ownValue.empty()) value += Prefix->Value();
    value += ownValue;
    if (Suffix && !Suffix->ownValue.empty()) value += Suffix->Value();
    return value;
}

void IntVariable::Describe(TypeBuilder<IntVariable>& type) {
    type.Field("Value", &IntVariable::Value);
}

void FloatVariable::Describe(TypeBuilder<FloatVariable>& type) {
    type.Field("Value", &FloatVariable::Value);
}

// UseConstant starts out true, so a variable set in a scene counts only once that is turned off.
void IntReference::Describe(TypeBuilder<IntReference>& type) {
    type.Field("UseConstant", &IntReference::UseConstant)
        .Field("ConstantValue", &IntReference::ConstantValue)
        .Field("Variable", &IntReference::Variable);
}

void FloatReference::Describe(TypeBuilder<FloatReference>& type) {
    type.Field("UseConstant", &FloatReference::UseConstant)
        .Field("ConstantValue", &FloatReference::ConstantValue)
        .Field("Variable", &FloatReference::Variable);
}

}  // namespace Praxim
