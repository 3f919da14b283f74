#pragma once

#include <memory>
#include <string>

namespace Praxim {

template <class T>
class TypeBuilder;

/// A text that scenes share by reference, such as a backend address. It may be composed: the full text of a prefix,
/// its own, and the full text of a suffix, where a part whose own text is empty is left out whole.
class StringVariable {
public:
    static void Describe(TypeBuilder<StringVariable>& type);

    std::string Value() const;
    /// Sets only its own text.
    void SetValue(std::string value) { ownValue = std::move(value); }

    std::shared_ptr<StringVariable> Prefix, Suffix;

private:
    std::string ownValue;
};

/// A number that scenes share by reference.
template <class T>
class NumberVariable {
public:
    void SetValue(T value) { Value = value; }
    void SetValue(const NumberVariable& other) { Value = other.Value; }
    void ApplyChange(T amount) { Value += amount; }
    void ApplyChange(const NumberVariable& other) { Value += other.Value; }

    T Value{};
};

class IntVariable final : public NumberVariable<int> {
public:
    static void Describe(TypeBuilder<IntVariable>& type);
};

class FloatVariable final : public NumberVariable<float> {
public:
    static void Describe(TypeBuilder<FloatVariable>& type);
};

/// A number that is either a constant or a shared variable.
template <class T, class V>
class NumberReference {
public:
    NumberReference() = default;
    NumberReference(T value) : ConstantValue(value) {}

    T Value() const { return UseConstant || !Variable ? ConstantValue : Variable->Value; }
    operator T() const { return Value(); }

    bool UseConstant = true;
    T ConstantValue{};
    std::shared_ptr<V> Variable;
};

struct IntReference final : NumberReference<int, IntVariable> {
    using NumberReference::NumberReference;
    static void Describe(TypeBuilder<IntReference>& type);
};

struct FloatReference final : NumberReference<float, FloatVariable> {
    using NumberReference::NumberReference;
    static void Describe(TypeBuilder<FloatReference>& type);
};

}  // namespace Praxim
