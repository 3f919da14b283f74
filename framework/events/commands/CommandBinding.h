#pragma once

#include <string>

#include "engine/ui/events/Handlers.h"
#include "framework/events/commands/Command.h"

namespace Praxim {

class Selectable;

/// Finds a command by the names of its view model and of the property that gives it.
class CommandBindingBase : public Component {
public:
    /// What shows that the command cannot run: a greyed control, or an invisible one.
    enum class CanExecuteBehaviour { Interactability, Visbility };

    static void Describe(TypeBuilder<CommandBindingBase>& type);

    /// Takes effect when the binding is created.
    void Bind(const Component& viewModel, std::string propertyName, CanExecuteBehaviour behaviour = {});

    Ref<SceneObject> Source() const { return source; }
    void SetSource(Ref<SceneObject> value) { source = std::move(value); }
    const std::string& BindingPropertyName() const { return bindingPropertyName; }
    CanExecuteBehaviour CanExecuteMode() const { return canExecuteBehaviour; }

protected:
    /// Logs what is missing. Throws `InvalidCastException` when the property gives something else.
    Ref<ICommand> GetCommand() const;

private:
    Ref<SceneObject> source;
    std::string bindingComponentName;
    std::string bindingPropertyName;
    CanExecuteBehaviour canExecuteBehaviour = CanExecuteBehaviour::Interactability;
};

/// Runs a command from the toggle or the button on its object. Markup makes one for `onClick="{Command}"`.
class CommandBinding final : public CommandBindingBase {
private:
    void OnCreated() override;
    void OnDestroyed() override;
    void Attach();
    void Refresh();

    Ref<Selectable> control;
    Ref<ICommand> command;
};

/// Runs a command, with itself as the parameter, when Return is pressed while its object is selected.
class SubmitToCommand final : public CommandBindingBase, public ISubmitHandler {
public:
    void OnSubmit() override;

private:
    void OnCreated() override { command = GetCommand(); }

    Ref<ICommand> command;
};

}  // namespace Praxim
