/*
 * Lets a list of modifiers change a value on its way to the setter. ModifyValue and
 * IsTypeSupported share one search, so a type reported as supported is also modified. A value
 * without a match goes on unchanged, with a warning.
 */
#include "framework/events/handlers/ValueEventPlugin.h"

#include "framework/events/handlers/ValueConversion.h"

namespace Praxim {

void ValueEventPlugin::Describe(TypeBuilder<ValueEventPlugin>& type) {
    type.Base<Component>().Field("eventSourcePropertyPath", &ValueEventPlugin::eventSourcePropertyPath);
}

void PluggablePropertyBinderValueModifier::Describe(TypeBuilder<PluggablePropertyBinderValueModifier>& type) {
    type.Base<ValueEventPlugin>().Field("valueModifiers", &PluggablePropertyBinderValueModifier::valueModifiers);
}

Value PluggablePropertyBinderValueModifier::ModifyValue(const Value& value) const {
    if (const ValueModifierBase* modifier = GetValueModfier(value.GetType())) return modifier->Modify(value);
    Logger::Warning("No modifier defined for type: " + ValueConversion::TypeNameOf(value), this);
    return value;
}

const ValueModifierBase* PluggablePropertyBinderValueModifier::GetValueModfier(const Type* type) const {
    for (const auto& modifier : valueModifiers) {
        // The first match wins, so a modifier for a base type hides later ones for derived types.
        // An absent value has no type and matches none.
        if (modifier && type && ValueConversion::IsAssignable(modifier->ModifiedType(), *type)) return modifier.get();
    }
    return nullptr;
}

}  // namespace Praxim
