/*
 * Moves data between described instances and one variant. Data enters through From, which holds
 * the listed plain types directly, and leaves through TryStore, which converts into a target
 * instance. View joins the two ways: it presents whatever is held as an instance, so the
 * conversions need not know each alternative. Store and Expect rest on the same steps, but turn a
 * mismatch into an exception through ThrowNotA.
 */
#include "engine/reflection/Value.h"

#include <fmt/format.h>

#include "engine/core/Format.h"

namespace Praxim {
namespace {

template <class... Functions>
struct Overloaded : Functions... {
    using Functions::operator()...;
};

/// Copies an instance into the variant when it is one of the types that the variant holds directly.
template <class... Types>
bool TryHold(Value::Variant& held, Instance instance) {
    // The type must match exactly before the cast, which checks nothing by itself. The comma makes
    // a successful assignment count as true, so the fold stops at the first match.
    return ((instance.GetType() == TypeOf<Types>() && (held = *static_cast<Types*>(instance.Address()), true)) || ...);
}

}  // namespace

Value::Value() = default;
Value::Value(const Value&) = default;
Value::Value(Value&&) noexcept = default;
Value& Value::operator=(const Value&) = default;
Value& Value::operator=(Value&&) noexcept = default;
Value::~Value() = default;

Value::Value(const char* text) {
    // A null pointer leaves the value absent, while an empty text is held as a text and is not
    // absent.
    if (text) held = std::string(text);
}

Value::Value(std::string_view text) : held(std::string(text)) {}

Value::Value(OwnedInstance object) : held(std::move(object)) {}

Value Value::FromObject(const EngineObject* object) {
    Value value;
    if (object) value.held = Ref<EngineObject>(const_cast<EngineObject*>(object));
    return value;
}

Value Value::From(Instance instance) {
    Value value;
    if (!instance) return value;
    // This goes before the switch so that an int stays an int and is not taken by the Integer
    // case, which serves the integer types outside this list.
    if (TryHold<bool, int, float, std::string, int64_t, double, Color, Vector2, Vector3, Vector4>(value.held,
                                                                                                  instance)) {
        return value;
    }
    switch (instance.Kind()) {
        case TypeKind::Integer: value.held = instance.Integer(); return value;
        case TypeKind::Enum: value.held = Enumerated{&instance.GetType(), instance.Integer()}; return value;
        // A value inside an instance is returned as it is, so values do not nest.
        case TypeKind::Dynamic: return *instance.As<Value>();
        case TypeKind::Reference: return FromObject(instance.Referent());
        case TypeKind::Optional:
        // Going through From again unwraps nested layers, and an empty instance ends as absent at
        // the check above.
        case TypeKind::Unique: return From(instance.Pointee());
        case TypeKind::Shared:
            // The object is kept together with its owner and not copied, which later lets TryStore
            // share it with another shared pointer.
            return instance.Pointee() ? Value(OwnedInstance(instance.Pointee(), instance.Owner())) : value;
        default:
            // Anything else is copied into a new instance of its type, so the value does not
            // depend on how long the source lives.
            const OwnedInstance copy(instance.GetType());
            copy->CopyFrom(instance);
            return Value(copy);
    }
}

Value Value::Adopt(const Type& type, void* object, void (*destroy)(void*)) {
    // The shared pointer takes over the object and calls destroy once, even if its own
    // construction throws, so the caller must not free it.
    return Value(OwnedInstance({type, object}, std::shared_ptr<void>(object, destroy)));
}

const Type* Value::GetType() const {
    // View shows an enumerator as a bare number, so its enum type has to be read here first.
    if (const auto* enumerated = std::get_if<Enumerated>(&held)) return enumerated->type;
    const Instance view = View();
    return view ? &view.GetType() : nullptr;
}

Instance Value::View() const {
    return std::visit(Overloaded{
                          [](std::monostate) { return Instance(); },
                          [](const Enumerated& enumerated) { return Instance::Of(enumerated.number); },
                          [](const Ref<EngineObject>& object) { return object ? Instance::Of(*object) : Instance(); },
                          [](const OwnedInstance& object) { return *object; },
                          [](const auto& plain) { return Instance::Of(plain); },
                      },
                      held);
}

bool Value::TryStore(Instance target) const {
    const Instance source = View();
    // The kind comes from GetType and not from the view, so an enumerator counts as Enum and
    // converts to neither an integer nor a real. Opaque stands in for absent and matches none of
    // the number cases.
    const TypeKind from = source ? GetType()->Kind() : TypeKind::Opaque;
    switch (target.Kind()) {
        case TypeKind::Dynamic: *target.As<Value>() = *this; return true;
        case TypeKind::Bool:
        // Only the very same type will do. For an absent value GetType is null, so the comparison
        // fails before the empty source is read.
        case TypeKind::Enum: return GetType() == &target.GetType() && target.SetInteger(source.Integer());
        case TypeKind::Integer: return from == TypeKind::Integer && target.SetInteger(source.Integer());
        case TypeKind::Real:
            if (from != TypeKind::Real && from != TypeKind::Integer) return false;
            // Integers widen to reals: a held int 3 is stored as 3.0. The Integer case above has
            // no way back, so a held 3.0 is refused there.
            target.SetReal(from == TypeKind::Real ? source.Real() : static_cast<double>(source.Integer()));
            return true;
        case TypeKind::Text:
        case TypeKind::Optional:
        case TypeKind::Shared:
        case TypeKind::Unique:
        case TypeKind::Reference:
            // An absent value empties these kinds of target; a present one goes on to the
            // conversions below the switch.
            if (source) break;
            target.Clear();
            return true;
        default: break;
    }

    // The payload is stored by the same rules, so an int 3 reaches an optional float through the
    // Real case.
    if (target.Kind() == TypeKind::Optional) return TryStore(target.Emplace());
    if (target.Kind() == TypeKind::Reference) {
        const auto* object = std::get_if<Ref<EngineObject>>(&held);
        return object && target.Refer(object->Get());
    }
    if (target.Kind() == TypeKind::Shared) {
        // Sharing needs an owner, which only this alternative carries; a plain number or text held
        // directly is refused.
        const auto* object = std::get_if<OwnedInstance>(&held);
        return object && target.Share(source, object->Owner());
    }
    const Instance same = source.As(target.GetType());
    if (same) target.CopyFrom(same);
    return static_cast<bool>(same);
}

void Value::Store(Instance target) const {
    if (!TryStore(target)) ThrowNotA(target.GetType());
}

const void* Value::Expect(const Type& type) const {
    // The address belongs to what the value holds, so it must be used before the value changes or
    // goes away.
    const void* address = View().As(type).Address();
    if (!address) ThrowNotA(type);
    return address;
}

void Value::ThrowNotA(const Type& type) const {
    throw InvalidCastException(
        fmt::format("Cannot convert {} to {}.", GetType() ? GetType()->Name() : "an absent value", type.Name()));
}

std::string Value::ToString() const {
    return std::visit(Overloaded{
                          [](std::monostate) { return std::string(); },
                          [](bool flag) { return std::string(flag ? "True" : "False"); },
                          [](float number) { return ToText(number); },
                          [](double number) { return ToText(number); },
                          [](const Enumerated& enumerated) {
                              // An enumerator is held as a type and a number only, so a temporary
                              // of the enum type is filled in to let Print word it.
                              const OwnedInstance typed(*enumerated.type);
                              typed->SetInteger(enumerated.number);
                              return typed->Print();
                          },
                          [](const Ref<EngineObject>& object) { return object ? object->ToString() : std::string(); },
                          [](const OwnedInstance& object) { return object->GetType().FullName(); },
                          [](const auto& plain) { return Instance::Of(plain).Print(); },
                      },
                      held);
}

bool Value::operator==(const Value& other) const {
    // The variants must hold the same alternative before their contents are compared, so an int 3
    // and an int64_t 3 are unequal.
    return held == other.held;
}

}  // namespace Praxim
