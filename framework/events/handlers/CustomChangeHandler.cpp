/*
 * Passes bound values on without converting them. CustomChangeEventHandler is the end that a
 * binder's mapper holds, and its SetValue gives the value to Handler, whose own SetValue decides
 * what to raise. EnumCaseHandler is one such receiver and turns an enumerator into a flag. With no
 * Handler set, values are dropped silently and the path reads as empty.
 */
#include "framework/events/handlers/CustomChangeHandler.h"

#include <algorithm>

#include <fmt/format.h>

namespace Praxim {

void CustomChangeHandlerBase::Describe(TypeBuilder<CustomChangeHandlerBase>& type) {
    type.Base<Component>().Field("source", &CustomChangeHandlerBase::source);
}

void EnumCaseHandler::Describe(TypeBuilder<EnumCaseHandler>& type) {
    type.Base<CustomChangeHandlerBase>()
        .Field("case", &EnumCaseHandler::Case)
        .Field("invert", &EnumCaseHandler::Invert)
        .Field("onCaseTrueFalse", &EnumCaseHandler::OnCaseTrueFalse);
}

void EnumCaseHandler::SetValue(const Value& value) {
    // A value that is no enumerator and an enumeration without the case both leave `wanted` null,
    // so both end in the exception.
    const auto* given = std::get_if<Value::Enumerated>(&value.Held());
    const Enumerator* wanted = given ? FindCase(*given->type) : nullptr;
    if (!wanted) {
        throw InvalidCastException(fmt::format("{} has no case {}.", ValueConversion::TypeNameOf(value), Case));
    }
    // Numbers are compared, so two names for one number count as the same case. With Invert on, a
    // match gives true != true, which is false.
    OnCaseTrueFalse.Invoke((given->number == wanted->number) != Invert);
}

const Enumerator* EnumCaseHandler::FindCase(const Type& type) const {
    const auto enumerators = type.Enumerators();
    const auto found = std::ranges::find(enumerators, Case, &Enumerator::name);
    return found == enumerators.end() ? nullptr : &*found;
}

void CustomChangeEventHandler::Describe(TypeBuilder<CustomChangeEventHandler>& type) {
    type.Base<TypedChangeEventHandlerOf>().Field("customHandler", &CustomChangeEventHandler::Handler);
}

std::string CustomChangeEventHandler::EventSourcePropertyPath() const {
    return Handler ? Handler->EventSourcePropertyPath() : std::string();
}

void CustomChangeEventHandler::SetEventSourcePropertyPath(std::string path) {
    if (Handler) Handler->SetEventSourcePropertyPath(std::move(path));
}

void CustomChangeEventHandler::SetValue(Value value) {
    if (Handler) Handler->SetValue(value);
}

}  // namespace Praxim
