/*
 * Makes the binding components known to the type registry and hands markup the function that
 * expands braces. The PropertyBinder, Converter, EnumCaseHandler and CommandBinding components
 * which that expansion creates are among the types registered here.
 */
#include "framework/events/EventsModule.h"

#include "engine/markup/Markup.h"
#include "framework/events/binding/BindingShorthand.h"
#include "framework/events/binding/PropertyBinder.h"
#include "framework/events/commands/CommandBinding.h"
#include "framework/events/handlers/Converter.h"
#include "framework/events/relays/EventRelay.h"
#include "framework/events/relays/InitializationEventExposer.h"

namespace Praxim {

void RegisterEventsAndBinding(Engine&) {
    RegisterTypes<PropertyBinder, Converter, EnumCaseHandler, PluggablePropertyBinderValueModifier, CommandBinding,
                  SubmitToCommand, DelayedEvent, EventProxy, BoolEventSplitter, InitializationEventExposer>();
    Markup::AddBraceShorthand(&ExpandBindingShorthand);
}

}  // namespace Praxim
