#pragma once

#include <string>
#include <utility>

#include "framework/events/binding/Observable.h"

namespace Praxim {

/// Something that the user can do, and whether it can be done now. A command is a member of its view model.
///
///     ButtonCommand& PlayCommand() { return playCommand; }
///     ButtonCommand playCommand{{this, &Lobby::Play}, {this, &Lobby::CanPlay}};
///
///     void Lobby::OnCreated() { playCommand.RaiseOnChanged(*this); }  // `CanPlay` depends on its properties.
///
///     type.Property("PlayCommand", &Lobby::PlayCommand);
///
///     <Button onClick="{PlayCommand}"/>
class ICommand : public EngineObject {
public:
    static void Describe(TypeBuilder<ICommand>&) {}

    /// Says that the answer of `CanExecute` may have changed.
    virtual IEngineEvent& CanExecuteChanged() = 0;
    virtual bool CanExecute(const Value& parameter = {}) const = 0;
    /// Does nothing when it cannot.
    virtual void Execute(const Value& parameter = {}) = 0;
};

/// What a command has in addition when it stands behind a toggle, which keeps the state from then on.
class IToggleCommand {
public:
    virtual bool InitialState() const = 0;

protected:
    ~IToggleCommand() = default;
};

class CommandBase : public ICommand {
public:
    /// May leave out the parameter.
    using CanExecuteDelegate = Delegate<bool(const Value&)>;

    static void Describe(TypeBuilder<CommandBase>& type);
    const Type& GetType() const override;
    std::string ToString() const override;
    std::string LogContext() const override { return ToString(); }

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);

    IEngineEvent& CanExecuteChanged() final { return canExecuteChanged; }
    bool CanExecute(const Value& parameter = {}) const override;
    void Execute(const Value& parameter = {}) override;

    void RaiseCanExecuteChanged() { canExecuteChanged.Invoke(); }
    /// Raises `CanExecuteChanged` at every change of any property of a view model.
    CommandBase& RaiseOnChanged(INotifyPropertyChanged& observable, bool subscribe = true);
    /// Raises it now, and at every change of one property.
    template <class T>
    CommandBase& RaiseOnChanged(Observable<T>& observable, bool subscribe = true) {
        const typename Observable<T>::Handler raise{this, &CommandBase::RaiseCanExecuteChanged};
        subscribe ? observable.Subscribe(raise) : observable.Unsubscribe(raise);
        return *this;
    }

protected:
    CommandBase(bool hasAction, CanExecuteDelegate canExecute);

    virtual void ExecuteImpl(const Value& parameter) = 0;

private:
    bool enabled = true;
    CanExecuteDelegate canExecuteDelegate;
    InterfacedEngineEvent canExecuteChanged;
};

/// A command that ignores its parameter.
class ButtonCommand : public CommandBase {
public:
    explicit ButtonCommand(Action execute, CanExecuteDelegate canExecute = nullptr)
        : CommandBase(execute.IsSet(), std::move(canExecute)), execute(std::move(execute)) {}

private:
    void ExecuteImpl(const Value&) override { execute(); }

    Action execute;
};

/// A command that throws `InvalidCastException` for a parameter that is no `TParam`.
template <class TParam>
class CommandBaseOf : public CommandBase {
public:
    explicit CommandBaseOf(ActionOf<TParam> execute, CanExecuteDelegate canExecute = nullptr)
        : CommandBase(execute.IsSet(), std::move(canExecute)), execute(std::move(execute)) {}

private:
    void ExecuteImpl(const Value& parameter) override { ExecuteTypedParam(parameter.As<TParam>()); }
    void ExecuteTypedParam(TParam parameter) { execute(std::move(parameter)); }

    ActionOf<TParam> execute;
};

class ToggleCommand : public CommandBaseOf<bool>, public IToggleCommand {
public:
    explicit ToggleCommand(ActionOf<bool> execute, bool initialState = false, CanExecuteDelegate canExecute = nullptr)
        : CommandBaseOf(std::move(execute), std::move(canExecute)), initialState(initialState) {}
    ToggleCommand(ActionOf<bool> execute, CanExecuteDelegate canExecute, bool initialState)
        : ToggleCommand(std::move(execute), initialState, std::move(canExecute)) {}

    bool InitialState() const override { return initialState; }

private:
    bool initialState;
};

}  // namespace Praxim
