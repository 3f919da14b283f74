#include "framework/events/commands/Command.h"

#include "engine/core/ClassName.h"

namespace Praxim {

CommandBase::CommandBase(bool hasAction, CanExecuteDelegate canExecute) : canExecuteDelegate(std::move(canExecute)) {
    if (!hasAction) throw ArgumentNullException("execute");
}

void CommandBase::Describe(TypeBuilder<CommandBase>& type) {
    type.Base<ICommand>();
}

const Type& CommandBase::GetType() const {
    return TypeOf<CommandBase>();
}

std::string CommandBase::ToString() const {
    return ShortClassName(typeid(*this));
}

void CommandBase::SetEnabled(bool value) {
    if (std::exchange(enabled, value) != value) RaiseCanExecuteChanged();
}

bool CommandBase::CanExecute(const Value& parameter) const {
    return enabled && (!canExecuteDelegate.IsSet() || canExecuteDelegate(parameter));
}

void CommandBase::Execute(const Value& parameter) {
    if (CanExecute(parameter)) ExecuteImpl(parameter);
}

CommandBase& CommandBase::RaiseOnChanged(INotifyPropertyChanged& observable, bool subscribe) {
    const PropertyChangedEventHandler::Listener raise{this, &CommandBase::RaiseCanExecuteChanged};
    subscribe ? observable.PropertyChanged().Subscribe(raise) : observable.PropertyChanged().RemoveListener(raise);
    return *this;
}

}  // namespace Praxim
