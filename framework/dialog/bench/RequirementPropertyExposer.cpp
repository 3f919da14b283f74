/*
 * Finds the numeric properties that a dialog's requirements compare and makes an editable entry
 * for each. GenerateRequirementProperties compiles the requirements against a generator that notes
 * the function names asked for, and PropertyNameOf turns those into property names. Each pooled
 * RequirementPropertyBehavior then attaches its number to the default requirement functions, where
 * it answers until it is disabled. An entry has to go through Init before it is activated.
 */
#include "framework/dialog/bench/RequirementPropertyExposer.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/reflection/TypeBuilder.h"
#include "framework/dialog/events/DialogEvents.h"
#include "framework/dialog/model/Dialog.h"
#include "framework/events/bus/EventBus.h"
#include "framework/services/scoring/ScoreEventMessage.h"

namespace Praxim {

void RequirementPropertyBehavior::Describe(TypeBuilder<RequirementPropertyBehavior>& type) {
    type.Base<ObservableBehaviour>()
        .Property("PropertyName", &RequirementPropertyBehavior::PropertyName)
        .Property("PropertyIntValue", &RequirementPropertyBehavior::PropertyIntValue,
                  &RequirementPropertyBehavior::SetPropertyIntValue)
        .Method("SetAsFloat", &RequirementPropertyBehavior::SetAsFloat);
}

// The name is read once, here, while the delegate reads the number at each call, so later edits
// and scores count without attaching again.
void RequirementPropertyBehavior::Attach() {
    property = std::make_unique<RequirementProperty>(PropertyName(),
                                                     Delegate<int()>(this, [this] { return PropertyIntValue(); }));
    property->AttachTo(Requirement::Functions::Default());
}

// The name has to be set before Attach, which takes it for the new property.
void RequirementPropertyBehavior::Init(const std::string& name, int value) {
    propertyName.Set(name);
    propertyIntValue.Set(value);
    property.reset();
    Attach();
    // Tells the coming OnEnabled that the property is attached already and that it should listen
    // for scores.
    initialised = true;
}

void RequirementPropertyBehavior::OnEnabled() {
    if (initialised) {
        EventBus::Subscribe(this, &RequirementPropertyBehavior::OnScore);
    } else {
        // Enabled without Init, the entry attaches under the name it holds and does not follow
        // scores.
        Attach();
    }
}

void RequirementPropertyBehavior::OnDisabled() {
    // An entry that returns to use needs a new Init to follow scores again.
    initialised = false;
    property.reset();
    EventBus::Unsubscribe(this, &RequirementPropertyBehavior::OnScore);
}

void RequirementPropertyBehavior::OnScore(ScoreEventMessage& message) {
    // A score without a definition is ignored. With the name "safety" at 40, a score of 10 in the
    // category "safety" gives 50.
    if (message.Definition() && message.Definition()->Category() == PropertyName()) {
        propertyIntValue.Set(PropertyIntValue() + message.Score());
    }
}

Requirement::Predicate RequirementPropertyExposer::RequirementFunctionGenerator::GetFunction(std::string_view name) {
    // Noted at the lookup, not when the predicate runs, and once however many lines ask for it.
    if (std::ranges::find(Names, name) == Names.end()) Names.emplace_back(name);
    // The lambda copies the name into a string, since the view may not outlive this call.
    return {this, [name = std::string(name)](std::string_view argument) {
                Logger::Info(fmt::format("Eval: {} => {}", name, argument));
                return true;
            }};
}

void RequirementPropertyExposer::Describe(TypeBuilder<RequirementPropertyExposer>& type) {
    type.Base<Component>().Field("prototype", &RequirementPropertyExposer::prototype);
}

void RequirementPropertyExposer::OnCreated() {
    // Resets the entries when a dialog ends, so that the next one gets its own.
    EventBus::Subscribe<DialogEvent::End>({this, [this] { Pool().Reset([](RequirementPropertyBehavior&) {}); }});
}

ObjectPool<RequirementPropertyBehavior>& RequirementPropertyExposer::Pool() {
    if (!pool) pool = std::make_unique<ObjectPool<RequirementPropertyBehavior>>(prototype);
    return *pool;
}

std::string RequirementPropertyExposer::PropertyNameOf(std::string_view name) {
    // The order does not matter, as no suffix here ends with another. "safetygtoeq" has 11
    // characters, less 5 leaves "safety".
    for (const std::string_view suffix : {"gt", "lt", "gtoeq", "ltoeq"}) {
        if (name.ends_with(suffix)) return std::string(name.substr(0, name.size() - suffix.size()));
    }
    return {};
}

void RequirementPropertyExposer::GenerateRequirementProperties(const Dialog& dialog) {
    std::vector<std::string> values;
    for (const std::shared_ptr<DialogNode>& node : dialog.GetAllNodes()) {
        if (!node->Requirement.Value.empty()) values.push_back(node->Requirement.Value);
    }
    Logger::Info(fmt::format("Found: {} requirements", values.size()));
    // The result is of no interest; compiling and evaluating serve to make the generator hear the
    // names.
    for (const std::string& value : values) Requirement::Compile(generator, value)->Evaluate();
    std::vector<std::string> properties;
    for (const std::string& name : generator.Names) {
        Logger::Info("Required Function: " + name);
        const std::string property = PropertyNameOf(name);
        // "safetygt" and "safetyltoeq" both give "safety", which gets a single entry.
        if (!property.empty() && std::ranges::find(properties, property) == properties.end()) {
            properties.push_back(property);
        }
    }
    for (const std::string& property : properties) {
        Logger::Info("Detected Requirment Property: " + property);
        const Ref<RequirementPropertyBehavior> entry = Pool().GetInstance().Reference();
        // Each number starts at 0. Init comes before SetActive, since OnEnabled subscribes to
        // scores only for an entry that has been through it.
        entry->Init(property, 0);
        entry->Object().SetParent(Pool().OriginalParent());
        entry->GetTransform().SetLocalScale(Vector3(1));
        entry->Object().SetActive(true);
    }
}

}  // namespace Praxim
