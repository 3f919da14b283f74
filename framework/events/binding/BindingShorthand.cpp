/*
 * Turns one braced markup attribute into components that keep it up to date.
 * ExpandBindingShorthand parses the text and hands it to an Expansion, which looks for the view
 * model and then splits: an event member gets a CommandBinding, any other a PropertyBinder. The
 * binder's value runs through the typed handler that its mapper selects, then through a Converter
 * where there is a format or a choice, and ends at the member as a persistent listener. A binding
 * that fails one of the checks throws here, while the markup is being expanded.
 */
#include "framework/events/binding/BindingShorthand.h"

#include <fmt/format.h>

#include "engine/core/Strings.h"
#include "engine/markup/Markup.h"
#include "engine/scene/Resources.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Toggle.h"
#include "framework/events/binding/BindingExpression.h"
#include "framework/events/binding/PropertyBinder.h"
#include "framework/events/commands/CommandBinding.h"
#include "framework/events/handlers/Converter.h"
#include "framework/foundation/reflection/TypeUtility.h"

namespace Praxim {
namespace {

using ValueConversion::Held;
using ValueConversion::IsNumber;

// Succeeds when the handler modifies values of the type T, and otherwise leaves it untouched;
// AddPlugin tries the types in turn.
template <class T>
bool TurnOnPlugin(TypedChangeEventHandler& handler) {
    auto* modifying = dynamic_cast<ModifyingChangeEventHandler<T>*>(&handler);
    if (modifying) modifying->ValueModification = ValueTransformationMode::OnWithPlugin;
    return modifying != nullptr;
}

/// One attribute on its way to becoming components.
class Expansion {
public:
    Expansion(const BracedAttribute& attribute, const BindingExpression& expression)
        : attribute(attribute), expression(expression), object(attribute.target.Object()) {}

    void Run() {
        // The listener made in BindProperty names a target and a member of it, with no path to a
        // nested value, so a member inside a field of the component is refused.
        if (attribute.owner.Address() != Instance::Of(attribute.target).Address()) {
            Fail("Only a field of an object or a component itself can be bound.");
        }
        if (attribute.member.ValueType().IsA(TypeOf<EngineEventBase>())) return BindCommand();
        if (!attribute.member.CanWrite()) Fail(fmt::format("{} cannot be set.", attribute.member.Name()));
        BindProperty();
    }

private:
    [[noreturn]] void Fail(std::string_view why) const {
        throw ArgumentException(fmt::format("{{{}}}: {}", attribute.text, why));
    }

    [[noreturn]] void FailToSuit(std::string_view wanted) const {
        Fail(fmt::format("{} is of the type {}, which does not suit {}.", expression.Property,
                         TypeUtility::GetName(PropertyType()), wanted));
    }

    const Type& PropertyType() const { return property->ValueType(); }

    /// The nearest component that has the property. Only a command can do without one that announces its changes.
    void FindViewModel(bool mustAnnounce) {
        // A named source is searched on that object alone; without a name the search climbs from
        // the attribute's own object through its parents, and the first match wins.
        const bool isNamed = !expression.SourceId.empty();
        std::string searched;
        for (SceneObject* holder = isNamed ? &attribute.findObject(expression.SourceId) : &object; holder;
             holder = isNamed ? nullptr : holder->ParentOrNull()) {
            for (const auto& component : holder->ComponentList()) {
                const bool announces = dynamic_cast<INotifyPropertyChanged*>(component.get()) != nullptr;
                if (announces) searched += " " + component->GetType().Name();
                property = component->GetType().FindMember(expression.Property);
                // With text="{text}" the target itself has a member of that name; skipping it lets
                // the search go on to the view model instead of binding the field to itself.
                const bool isItself = component.get() == &attribute.target && property == &attribute.member;
                if (!property || !property->CanRead() || isItself || (mustAnnounce && !announces)) continue;
                viewModel = component.get();
                return;
            }
        }
        Fail(fmt::format("No view model has a property '{}'. Looked in:{}.", expression.Property,
                         searched.empty() ? " none" : searched));
    }

    void BindCommand() {
        FindViewModel(false);
        if (!Held(PropertyType()).IsA(TypeOf<ICommand>())) FailToSuit("an event: that takes a command");
        const Type& control = attribute.target.GetType();
        if (!(control.IsA(TypeOf<Button>()) && attribute.member.Name() == "onClick") &&
            !(control.IsA(TypeOf<Toggle>()) && attribute.member.Name() == "onValueChanged")) {
            Fail("A command is bound to a button's onClick or to a toggle's onValueChanged.");
        }
        const bool hides = expression.Option == "hide";
        if (expression.IsCondition() || (expression.HasModifiers() && !hides)) Fail("A command takes only '| hide'.");
        using enum CommandBindingBase::CanExecuteBehaviour;
        object.AddComponent<CommandBinding>()->Bind(*viewModel, property->Name(), hides ? Visbility : Interactability);
    }

    void BindProperty() {
        FindViewModel(true);
        binder = Host().AddComponent<PropertyBinder>().Get();
        binder->Bind(*viewModel, property->Name());
        binder->ChangeEventMapper().SetIncomingType(PropertyType());

        // The chain is built from its end. The sink starts as the member itself; a choice or a
        // format puts a Converter before it, makes that converter's input the new sink, and
        // changes the target to what the converter takes in. For a choice on a colour, the binder
        // sends a flag to the converter, and the converter sends the colour on to the member.
        PersistentListener sink{.target = attribute.target, .name = attribute.member.Name()};
        ConversionTarget target = ConversionTargetFor(attribute.member.ValueType());
        // Asked before the general condition, since a choice is a condition too and would fail
        // there on a colour.
        if (expression.IsChoice()) {
            sink = AddChoice(target, std::move(sink));
            target = ConversionTarget::Boolean;
        } else if (!expression.Option.empty()) {
            sink = AddFormat(target, std::move(sink));
            // A number is handed on as a number, so that the format can shape it; other types go
            // through as objects.
            target = IsNumber(PropertyType()) ? ConversionTargetFor(PropertyType()) : ConversionTarget::Object;
        } else if (expression.IsCondition() && target != ConversionTarget::Boolean) {
            Fail(fmt::format("This is a flag, which {} is not.", attribute.member.Name()));
        } else if (target == ConversionTarget::Object && !CanBeAssigned()) {
            FailToSuit(attribute.member.Name());
        }

        (target == ConversionTarget::Boolean ? AddCondition() : AddConversion(target)).AddPersistentListener(sink);
        if (!expression.PluginId.empty()) AddPlugin();
        // Negation is not a modifier, so "{!Muted}" on isOn can still get its way back; the
        // binder's ConvertBack undoes the inversion.
        if (!expression.HasModifiers()) AddWayBack();
    }

    /// An object is switched from its parent, so that nothing on it wakes up before it is known to be wanted. One that
    /// holds its own view model keeps the binder too, and so takes it along into its copies.
    SceneObject& Host() const {
        const bool isSwitch = &attribute.target == &object && attribute.member.Name() == "active";
        if (!isSwitch) return object;
        if (object.ParentOrNull() && !viewModel->Object().IsWithin(object)) return *object.ParentOrNull();
        // Bind does not refresh a binder on an inactive object, so the object starts active and
        // the first value decides whether it stays so.
        object.SetActive(true);
        return object;
    }

    bool CanBeAssigned() const {
        // Whole numbers fit a numeric member, and a real member takes any number; a float property
        // meant for an int member needs IsAssignable to allow it. A dynamic type passes, since
        // what it holds is known only at run time.
        const Type& member = attribute.member.ValueType();
        return ValueConversion::IsAssignable(member, PropertyType()) || PropertyType().Kind() == TypeKind::Dynamic ||
               (IsNumber(member) && Held(PropertyType()).Kind() == TypeKind::Integer) ||
               (Held(member).Kind() == TypeKind::Real && IsNumber(PropertyType()));
    }

    template <class Handler = TypedChangeEventHandler>
    Handler& UseHandler(ConversionTarget target) {
        // The target is set first because the mapper's current handler depends on it. The cast
        // throws if that handler is not of the wanted kind.
        binder->ChangeEventMapper().SetConversionTarget(target);
        return dynamic_cast<Handler&>(Require(binder->ChangeEventMapper().CurrentTypedChangeEventHandler()));
    }

    EngineEventBase& AddConversion(ConversionTarget target) {
        TypedChangeEventHandler& handler = UseHandler(target);
        // A flag gives a picture or a colour only when it has been told which.
        const bool isBareFlag = Held(PropertyType()) == TypeOf<bool>() && target != ConversionTarget::Object &&
                                !ValueConversion::IsConvertible(handler.ConversionTargetType());
        if (isBareFlag || (!handler.SupportsType(PropertyType()) && PropertyType().Kind() != TypeKind::Dynamic)) {
            FailToSuit(attribute.member.Name());
        }
        return handler.Output();
    }

    EngineEventBase& AddCondition() {
        // Two negations cancel: "{!Done != 3}" is true when Done is 3. ComparisonMode gives Equals
        // for "!=", and this inversion does the rest: with "{Done != 3}" a 3 compares equal and
        // comes out as false.
        const bool inverted = expression.Negated != (expression.Comparison == "!=");
        if (PropertyType().Kind() == TypeKind::Enum) return AddEnumCase(inverted);
        if (!BoolChangeEventHandler::CanConvert(PropertyType())) FailToSuit("a condition");

        auto& handler = UseHandler<BoolChangeEventHandler>(ConversionTarget::Boolean);
        handler.InvertValue = inverted;
        // A text counts as true when it is not empty, so active="{Title}" hides an object that has
        // no title.
        handler.StringConversion = BoolChangeEventHandler::StringToBoolConversionMode::NonEmptyTrue;
        if (!expression.Comparison.empty()) {
            // An operand such as "ten" gives no number and fails below. Without a comparison the
            // handler keeps its own way of reading a number as a flag.
            const std::optional<int> pivot = Strings::ParseNumber<int>(expression.Operand);
            if (!pivot || !IsNumber(PropertyType())) Fail("Only a number and a whole number can be compared.");
            handler.NumberToBoolPivot = *pivot;
            handler.NumberConversion = ComparisonMode();
        }
        return handler.Output();
    }

    BoolChangeEventHandler::NumberToBoolConversionMode ComparisonMode() const {
        using enum BoolChangeEventHandler::NumberToBoolConversionMode;
        if (expression.Comparison == ">") return GreaterThan;
        if (expression.Comparison == ">=") return GreaterThanOrEqual;
        if (expression.Comparison == "<") return LessThan;
        // Both "==" and "!=" end up as Equals; AddCondition has already set the inversion for the
        // latter.
        return expression.Comparison == "<=" ? LessThanOrEqual : Equals;
    }

    EngineEventBase& AddEnumCase(bool inverted) {
        // A bare "{State}" or "{!State}" fails here too, since its comparison is empty: an
        // enumeration has to be compared with one of its cases.
        if (expression.Comparison != "==" && expression.Comparison != "!=") Fail("An enumeration takes == or !=.");
        EnumCaseHandler& test = *binder->Object().AddComponent<EnumCaseHandler>();
        test.Case = expression.Operand;
        test.Invert = inverted;
        if (!test.SupportsType(PropertyType())) {
            Fail(fmt::format("{} has no case '{}'.", PropertyType().Name(), expression.Operand));
        }
        // The test takes the place of a built-in handler; BindProperty attaches the sink to its
        // flag event, returned below.
        UseHandler<CustomChangeEventHandler>(ConversionTarget::Custom).Handler = test;
        return test.OnCaseTrueFalse;
    }

    Converter& AddConverter(Converter::BindingTypeName to) const {
        Converter& converter = *binder->Object().AddComponent<Converter>();
        converter.ConvertToType = to;
        return converter;
    }

    static PersistentListener InputOf(Converter& converter) {
        return {.target = converter, .name = "ConvertPropertyChanged"};
    }

    PersistentListener AddFormat(ConversionTarget target, PersistentListener sink) const {
        if (target != ConversionTarget::String) Fail("Only a text takes a format.");
        // Leaving out the closing brace lets the search also accept "{0:F1}".
        if (expression.Option.find("{0") == std::string_view::npos) Fail("The format has no {0}.");
        // A malformed one throws now, and not when the screen opens.
        static_cast<void>(Format(expression.Option, ""));
        Converter& converter = AddConverter(Converter::BindingTypeName::String);
        converter.UseFormatting = true;
        converter.FormatString = expression.Option;
        converter.OnStringPropertyChanged.AddPersistentListener(std::move(sink));
        return InputOf(converter);
    }

    PersistentListener AddChoice(ConversionTarget target, PersistentListener sink) const {
        // Both results are parsed or loaded during the expansion; later the converter just picks
        // one of them by the flag.
        if (target == ConversionTarget::Color) {
            Converter& converter = AddConverter(Converter::BindingTypeName::Color);
            Instance::Of(converter.TrueColor).Parse(expression.WhenTrue);
            Instance::Of(converter.FalseColor).Parse(expression.WhenFalse);
            converter.OnColorPropertyChanged.AddPersistentListener(std::move(sink));
            return InputOf(converter);
        }
        if (target != ConversionTarget::Sprite) Fail("Only a colour or a sprite can be chosen with ? and :.");
        Converter& converter = AddConverter(Converter::BindingTypeName::Sprite);
        converter.TrueSprite = Resources::Load<Sprite>(expression.WhenTrue);
        converter.FalseSprite = Resources::Load<Sprite>(expression.WhenFalse);
        converter.OnSpritePropertyChanged.AddPersistentListener(std::move(sink));
        return InputOf(converter);
    }

    void AddPlugin() const {
        const auto plugin = attribute.findObject(expression.PluginId).GetComponent<ValueEventPlugin>();
        if (!plugin) Fail(fmt::format("'{}' has no ValueEventPlugin.", expression.PluginId));
        TypedChangeEventHandler& handler = Require(binder->ChangeEventMapper().CurrentTypedChangeEventHandler());
        if (!TurnOnPlugin<int>(handler) && !TurnOnPlugin<float>(handler) && !TurnOnPlugin<std::string>(handler)) {
            Fail("Only numbers and texts pass through a plug-in.");
        }
        handler.SetValueEventPlugin(plugin);
        plugin->SetEventSourcePropertyPath(property->Name());
    }

    /// Lets the user's changes to a control's value reach a property that can be set to them.
    void AddWayBack() const {
        const std::string& name = attribute.member.Name();
        const Member* changed = attribute.owner.GetType().FindMember("onValueChanged");
        // The control needs an onValueChanged to report through, and the property a setter;
        // otherwise the binding stays one-way, without an error.
        if (!changed || !property->CanWrite() || (name != "isOn" && name != "value" && name != "text")) return;

        const Type& shown = attribute.member.ValueType();
        const Type& stored = Held(PropertyType());
        // Equal types pass, and so does a number shown for another number or an enumeration: a
        // slider's float may feed an int, and a dropdown's index an enumeration. A flag does not
        // feed a number.
        if (shown != stored && !(IsNumber(shown) && (IsNumber(stored) || stored.Kind() == TypeKind::Enum))) return;
        Require(changed->In(attribute.owner).As<EngineEventBase>())
            .AddPersistentListener({.target = binder, .name = "HandleControlChanged"});
    }

    const BracedAttribute& attribute;
    const BindingExpression& expression;
    SceneObject& object;
    Component* viewModel = nullptr;
    const Member* property = nullptr;
    PropertyBinder* binder = nullptr;
};

}  // namespace

bool ExpandBindingShorthand(const BracedAttribute& attribute) {
    const std::optional<BindingExpression> expression = BindingExpression::Parse(attribute.text);
    // An empty result tells the caller that the text is no binding. The Expansion keeps references
    // to both arguments, which outlive this one call to Run.
    if (expression) Expansion(attribute, *expression).Run();
    return expression.has_value();
}

}  // namespace Praxim
