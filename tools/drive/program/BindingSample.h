#pragma once

#include <memory>
#include <string>
#include <utility>

#include "framework/events/commands/Command.h"

namespace Praxim {

/// The view model of the scene `Binding` among the tests' resources: a form that is sent once its rules are accepted.
/// It knows none of the controls that show it.
class BindingSample final : public ObservableBehaviour {
public:
    static void Describe(TypeBuilder<BindingSample>& type);

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name.Set(std::move(value)); }
    bool Accepted() const { return accepted; }
    void SetAccepted(bool value) { accepted.Set(value); }
    int Sent() const { return sent; }
    const std::shared_ptr<Sprite>& Stamp() const { return stamp; }
    bool HasStamp() const { return Stamp() != nullptr; }
    ButtonCommand& SendCommand() { return sendCommand; }

private:
    void OnCreated() override { sendCommand.RaiseOnChanged(accepted); }
    void Send();

    StringObservable name{this, "Name"};
    BoolObservable accepted{this, "Accepted"};
    IntObservable sent{this, "Sent"};
    SpriteObservable stamp{this, "Stamp", nullptr, {"HasStamp"}};
    ButtonCommand sendCommand{{this, &BindingSample::Send}, {this, &BindingSample::Accepted}};
};

}  // namespace Praxim
