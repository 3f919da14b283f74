#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/reflection/Instance.h"
#include "engine/reflection/TypeOf.h"

namespace Praxim {

/// A value whose type is known only while the program runs: absent, a flag, a number, a text, a colour, a vector, an
/// enumerator, an engine object (held weakly) or any other object (shared). An empty optional, pointer or reference
/// is absent.
class Value {
public:
    struct Enumerated {
        const Type* type;
        int64_t number;
        bool operator==(const Enumerated&) const = default;
    };
    using Variant = std::variant<std::monostate, bool, int, int64_t, float, double, std::string, Color, Vector2,
                                 Vector3, Vector4, Enumerated, Ref<EngineObject>, OwnedInstance>;

    Value();
    Value(const Value&);
    Value(Value&&) noexcept;
    Value& operator=(const Value&);
    Value& operator=(Value&&) noexcept;
    ~Value();

    Value(std::nullptr_t) : Value() {}
    Value(const char* text);
    Value(std::string_view text);
    explicit Value(OwnedInstance object);

    /// Flags, numbers, texts, colours, vectors and enumerators convert by themselves; the rest must be asked to.
    template <class T>
        requires(!std::convertible_to<const T&, std::string_view> || std::same_as<T, std::string>)
    explicit(!std::is_arithmetic_v<T> && !std::is_enum_v<T> && !std::same_as<T, std::string> &&
             !std::same_as<T, Color> && !std::same_as<T, Vector2> && !std::same_as<T, Vector3> &&
             !std::same_as<T, Vector4>) Value(const T& value)
        : Value(Make(value)) {}

    /// A copy of what the instance holds.
    static Value From(Instance instance);
    static Value FromObject(const EngineObject* object);

    bool IsAbsent() const { return held.index() == 0; }
    /// The type of what it holds; null when absent.
    const Type* GetType() const;
    /// For `std::visit` and `std::get_if`.
    const Variant& Held() const { return held; }
    /// What it holds, to read, valid while this value is; empty when absent.
    Instance View() const;

    /// The value as a `T`. Numbers widen, objects convert to their bases, and absent is the empty text, optional,
    /// pointer or reference; nothing else converts.
    template <class T>
    std::optional<T> TryAs() const {
        if constexpr (IsBoxed<T>) {
            const T* object = View().As<T>();
            return object ? std::optional<T>(*object) : std::nullopt;
        } else {
            std::optional<T> result(std::in_place);
            if (!TryStore(Instance(TypeOf<T>(), &*result))) result.reset();
            return result;
        }
    }

    /// Throws `InvalidCastException` where `TryAs` gives nothing.
    template <class T>
    T As() const {
        if constexpr (IsBoxed<T>) {
            return *static_cast<const T*>(Expect(TypeOf<T>()));
        } else {
            T result{};
            Store(Instance(TypeOf<T>(), &result));
            return result;
        }
    }

    /// Converts as `TryAs` does, into a described value.
    bool TryStore(Instance target) const;
    void Store(Instance target) const;

    /// For people: flags are "True" and "False", floats have seven significant digits, and absent is empty.
    std::string ToString() const;

    /// Objects are equal when they are the same one.
    bool operator==(const Value& other) const;

private:
    template <class T, TypeKind Kind = Detail::KindOf<T>()>
    static constexpr bool IsBoxed =
        Kind == TypeKind::Record || Kind == TypeKind::List || Kind == TypeKind::Map || Kind == TypeKind::Opaque;

    template <class T>
    static Value Make(const T& value) {
        if constexpr (std::derived_from<T, EngineObject>) {
            return FromObject(&value);
        } else if constexpr (std::convertible_to<T, const EngineObject*>) {
            return FromObject(value);
        } else if constexpr (Detail::IsInstanceOf<T, std::optional>) {
            return value ? Value(*value) : Value();
        } else if constexpr (IsBoxed<T> && !Detail::PlainData<T> && std::copy_constructible<T>) {
            // Unlike a copy by description, this one keeps what is not described.
            return Adopt(TypeOf<T>(), new T(value),
                         [](void* copy) { std::default_delete<T>{}(static_cast<T*>(copy)); });
        } else {
            return From(Instance::Of(value));
        }
    }

    static Value Adopt(const Type& type, void* object, void (*destroy)(void*));
    const void* Expect(const Type& type) const;
    [[noreturn]] void ThrowNotA(const Type& type) const;

    Variant held;
};

}  // namespace Praxim

// Making a value asks for its type's description, and making that takes a builder.
#include "engine/reflection/TypeBuilder.h"
