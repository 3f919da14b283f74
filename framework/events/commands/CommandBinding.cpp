#include "framework/events/commands/CommandBinding.h"

#include <fmt/format.h>

#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Toggle.h"

namespace Praxim {

void CommandBindingBase::Describe(TypeBuilder<CommandBindingBase>& type) {
    type.Base<Component>()
        .Field("source", &CommandBindingBase::source)
        .Field("bindingComponentName", &CommandBindingBase::bindingComponentName)
        .Field("bindingPropertyName", &CommandBindingBase::bindingPropertyName)
        .Field("canExecuteBehaviour", &CommandBindingBase::canExecuteBehaviour);
}

void CommandBindingBase::Bind(const Component& viewModel, std::string propertyName, CanExecuteBehaviour behaviour) {
    source = viewModel.Object();
    bindingComponentName = viewModel.GetType().Name();
    bindingPropertyName = std::move(propertyName);
    canExecuteBehaviour = behaviour;
}

Ref<ICommand> CommandBindingBase::GetCommand() const {
    for (const auto& component : source->ComponentList()) {
        if (component->GetType().Name() != bindingComponentName) continue;
        if (const Member* property = component->GetType().FindMember(bindingPropertyName)) {
            return property->Get(Instance::Of(*component)).As<Ref<ICommand>>();
        }
        Logger::Error(fmt::format("Couldn't find property {} on target {}", bindingPropertyName, component->ToString()),
                      this);
        return nullptr;
    }
    Logger::Warning(fmt::format("Nothing found. {}(0 bindable components found on Source = {} .)", bindingComponentName,
                                source->ToString()),
                    this);
    return nullptr;
}

void CommandBinding::OnCreated() {
    if (!Source()) return Logger::Error(fmt::format("CommandBinding: Source missing! ({})", Object().Name()), this);
    command = GetCommand();
    if (!command) return Logger::Error(fmt::format("ICommand '{}' null!", BindingPropertyName()), this);

    command->CanExecuteChanged().Subscribe({this, &CommandBinding::Refresh});
    Attach();
    if (CanExecuteMode() == CanExecuteBehaviour::Visbility) Object().GetOrAddComponent<CanvasGroup>();
    Refresh();
}

void CommandBinding::Attach() {
    const auto execute = [this](const Value& parameter = {}) {
        if (command) command->Execute(parameter);
    };
    if (const Ref<Toggle> toggle = GetComponent<Toggle>()) {
        const auto toggled = command.As<IToggleCommand>();
        if (toggled && toggle->IsOn() != toggled->InitialState()) toggle->SetIsOn(toggled->InitialState());
        toggle->OnValueChanged().AddListener({this, execute});
        control = toggle;
    } else if (const Ref<Button> button = GetComponent<Button>()) {
        button->OnClick().AddListener({this, execute});
        control = button;
    } else {
        Logger::Warning("No Toggle or Button found, command binding will not function.", this);
    }
}

void CommandBinding::OnDestroyed() {
    // The control goes with its object; what listened to it must not run on into the view model.
    if (const Ref<Toggle> toggle = control.As<Toggle>()) {
        toggle->OnValueChanged().RemoveAllListeners();
    } else if (const Ref<Button> button = control.As<Button>()) {
        button->OnClick().RemoveAllListeners();
    }
}

void CommandBinding::Refresh() {
    const bool canExecute = command && command->CanExecute();
    const Ref<CanvasGroup> group = GetComponent<CanvasGroup>();
    if (group && CanExecuteMode() == CanExecuteBehaviour::Visbility) {
        group->SetAlpha(canExecute ? 1 : 0);
    } else if (control) {
        control->SetInteractable(canExecute);
    }
}

void SubmitToCommand::OnSubmit() {
    if (command) command->Execute(Value::FromObject(this));
}

}  // namespace Praxim
