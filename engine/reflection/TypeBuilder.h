#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/reflection/Value.h"

namespace Praxim {
namespace Detail {

/// The described type behind a parameter or a result: a view of a text is a text, an object is a reference to it.
template <class T, class Plain = std::remove_cvref_t<T>, class Object = std::remove_cv_t<std::remove_pointer_t<Plain>>>
using Stored = std::conditional_t<std::same_as<Plain, std::string_view>, std::string,
                                  std::conditional_t<std::derived_from<Object, EngineObject>, Ref<Object>, Plain>>;

/// Hands a converted argument to a parameter.
template <class Parameter, class Argument>
decltype(auto) Pass(Argument&& argument) {
    if constexpr (std::convertible_to<Argument, Parameter>) {
        return std::forward<Argument>(argument);
    } else if constexpr (std::is_pointer_v<Parameter>) {
        return argument.Get();
    } else {
        return *argument;
    }
}

template <class... Parameters>
struct ParameterList {};

// A member function, or a plain function that takes the object first.
template <class R, class Self, class... Parameters>
ParameterList<Parameters...> ParametersOf(R (Self::*)(Parameters...));
template <class R, class Self, class... Parameters>
ParameterList<Parameters...> ParametersOf(R (Self::*)(Parameters...) const);
template <class R, class Self, class... Parameters>
ParameterList<Parameters...> ParametersOf(R (*)(Self&, Parameters...));

/// Turns a lambda that captures nothing into a plain function.
template <class F>
auto Plain(F function) {
    if constexpr (std::is_class_v<F>) {
        return +function;
    } else {
        return function;
    }
}

template <class F>
concept Function = std::is_member_function_pointer_v<F> || requires(F function) { *+function; };

template <class T, class Pointer>
struct FieldAccess final : Member::Access {
    explicit FieldAccess(Pointer pointer) : pointer(pointer) {}
    void* Address(void* self) const override { return std::addressof(static_cast<T*>(self)->*pointer); }
    bool Assign(void* self, const void* source) const override {
        using V = std::remove_cvref_t<decltype(std::declval<T&>().*std::declval<Pointer>())>;
        // As `Instance::CopyFrom` would, without looking the field and its type up twice.
        if constexpr (OperationsOf<V>().copy != nullptr) {
            static_cast<T*>(self)->*pointer = static_cast<const T*>(source)->*pointer;
            return true;
        } else {
            return false;
        }
    }
    Pointer pointer;
};

template <class T, class F>
struct GetterAccess final : Member::Access {
    explicit GetterAccess(F getter) : getter(getter) {}
    Value Get(void* self) const override { return Value(std::invoke(getter, *static_cast<T*>(self))); }
    F getter;
};

template <class T, class F, class Parameter>
struct SetterAccess final : Member::Access {
    using Argument = Stored<Parameter>;
    explicit SetterAccess(F setter) : setter(setter) {}
    void Set(void* self, const Value& value) const override {
        std::invoke(setter, *static_cast<T*>(self), Pass<Parameter>(value.As<Argument>()));
    }
    F setter;
};

template <class T, class F, class Parameter, class... Rest>
auto* NewSetter(F setter, ParameterList<Parameter, Rest...>) {
    static_assert(sizeof...(Rest) == 0, "A setter takes one value; wrap this one in a lambda.");
    return new SetterAccess<T, F, Parameter>(setter);
}

template <class T, class F, class... Parameters>
struct MethodCall final : Method::Call {
    explicit MethodCall(F function) : function(function) {}
    void Invoke(void* self, const Value* arguments) const override {
        [&]<size_t... Indices>(std::index_sequence<Indices...>) {
            static_cast<void>(std::invoke(function, *static_cast<T*>(self),
                                          Pass<Parameters>(arguments[Indices].template As<Stored<Parameters>>())...));
        }(std::index_sequence_for<Parameters...>());
    }
    F function;
};

template <class T>
struct TextFormOf final : TextForm {
    TextFormOf(T (*parse)(std::string_view), std::string (*print)(const T&)) : parse(parse), print(print) {}
    void Parse(void* value, std::string_view text) const override { Typed<T>(value) = parse(text); }
    bool Print(const void* value, std::string& text) const override {
        if (print) text = print(Typed<T>(value));
        return print != nullptr;
    }
    void Copy(void* to, const void* from) const override { Typed<T>(to) = Typed<T>(from); }
    T (*parse)(std::string_view);
    std::string (*print)(const T&);
};

}  // namespace Detail

/// What a class's `static void Describe(TypeBuilder<T>&)` fills in. A class with nothing to add needs none.
///
///     type.Base<Component>()
///         .Field("seconds", &RoundTimer::seconds)
///         .Field("color", &RoundTimer::color, &RoundTimer::SetColor)
///         .Property("Remaining", &RoundTimer::Remaining)
///         .Method("Begin", &RoundTimer::Begin);
///
/// Wherever a member function goes, so does a lambda that captures nothing and takes the object first. Any further
/// arguments are annotations. An enumeration's names are found by themselves, as long as its numbers are -1 to 64 or
/// powers of two; other enumerations list theirs in a free `Describe`.
template <class T>
class TypeBuilder : private TypeBuilderBase {
public:
    using TypeBuilderBase::TypeBuilderBase;

    /// Every description names its class's direct bases, whose members and methods it inherits.
    template <class... Bases>
    TypeBuilder& Base() {
        (AddBase(TypeOf<Bases>(), &Detail::Upcast<T, Bases>), ...);
        return *this;
    }

    /// A stored value. Loading and cloning write it directly, before the object's first callback.
    template <class V, class Owner, class... Annotations>
        requires(!Detail::Function<Annotations> && ...)
    TypeBuilder& Field(std::string_view name, V Owner::* field, Annotations... annotations) {
        AddMember(name, Member::Role::Field, &TypeOf<V>, new Detail::FieldAccess<T, V Owner::*>(field), nullptr);
        (AnnotateMember(std::move(annotations)), ...);
        return *this;
    }

    /// A stored value that bindings and listeners change through its setter.
    template <class V, class Owner, Detail::Function Setter, class... Annotations>
    TypeBuilder& Field(std::string_view name, V Owner::* field, Setter setter, Annotations... annotations) {
        AddMember(name, Member::Role::Field, &TypeOf<V>, new Detail::FieldAccess<T, V Owner::*>(field),
                  NewSetter(setter));
        (AnnotateMember(std::move(annotations)), ...);
        return *this;
    }

    /// A value that bindings read. Markup does not set it, and clones do not copy it.
    template <Detail::Function Getter, class... Annotations>
        requires(!Detail::Function<Annotations> && ...)
    TypeBuilder& Property(std::string_view name, Getter getter, Annotations... annotations) {
        AddProperty(name, Detail::Plain(getter), nullptr);
        (AnnotateMember(std::move(annotations)), ...);
        return *this;
    }

    template <Detail::Function Getter, Detail::Function Setter, class... Annotations>
    TypeBuilder& Property(std::string_view name, Getter getter, Setter setter, Annotations... annotations) {
        AddProperty(name, Detail::Plain(getter), NewSetter(setter));
        (AnnotateMember(std::move(annotations)), ...);
        return *this;
    }

    /// A shorter way for markup to set fields. The setter runs before the object's first callback.
    template <Detail::Function Setter>
    TypeBuilder& Alias(std::string_view name, Setter setter) {
        auto* writer = NewSetter(setter);
        AddMember(name, Member::Role::Alias, &TypeOf<typename std::remove_pointer_t<decltype(writer)>::Argument>,
                  nullptr, writer);
        return *this;
    }

    /// A function that listeners in markup can call. Its result is dropped.
    template <Detail::Function F, class... Annotations>
    TypeBuilder& Method(std::string_view name, F function, Annotations... annotations) {
        const auto plain = Detail::Plain(function);
        AddMethodOf(name, plain, decltype(Detail::ParametersOf(plain))());
        (AnnotateMethod(std::move(annotations)), ...);
        return *this;
    }

    /// Lets the whole value be written as one text. `parse` throws `FormatException`.
    TypeBuilder& TextForm(std::type_identity_t<T> (*parse)(std::string_view), std::string (*print)(const T&) = nullptr)
        requires(!std::is_abstract_v<T>)
    {
        SetTextForm(new Detail::TextFormOf<T>(parse, print));
        return *this;
    }

    template <std::same_as<T> E>
    TypeBuilder& Enumerator(std::string_view name, E value) {
        AddEnumerator(name, static_cast<int64_t>(value));
        return *this;
    }

    template <class Annotation>
    TypeBuilder& Annotate(Annotation annotation) {
        AnnotateType(std::move(annotation));
        return *this;
    }

private:
    template <class Setter>
    static auto* NewSetter(Setter setter) {
        const auto plain = Detail::Plain(setter);
        return Detail::NewSetter<T>(plain, decltype(Detail::ParametersOf(plain))());
    }

    template <class Getter>
    void AddProperty(std::string_view name, Getter getter, const Member::Access* writer) {
        AddMember(name, Member::Role::Property, &TypeOf<Detail::Stored<std::invoke_result_t<Getter, T&>>>,
                  new Detail::GetterAccess<T, Getter>(getter), writer);
    }

    template <class F, class... Parameters>
    void AddMethodOf(std::string_view name, F function, Detail::ParameterList<Parameters...>) {
        AddMethod(name, {&TypeOf<Detail::Stored<Parameters>>...},
                  new Detail::MethodCall<T, F, Parameters...>(function));
    }
};

}  // namespace Praxim
