#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace Praxim {

/// Knows the name of the property whose changes feed it.
class IEventSourcePropertyPath {
public:
    virtual std::string EventSourcePropertyPath() const = 0;
    virtual void SetEventSourcePropertyPath(std::string path) = 0;

protected:
    ~IEventSourcePropertyPath() = default;
};

/// Stands between a binder and what it sets, and decides what gets there and when. A disabled one is passed by.
class ValueEventPlugin : public Component, public IEventSourcePropertyPath {
public:
    using Setter = ActionOf<const Value&>;

    static void Describe(TypeBuilder<ValueEventPlugin>& type);

    virtual bool IsTypeSupported(const Type& type) const = 0;
    template <class T>
    bool IsTypeSupported() const {
        return IsTypeSupported(TypeOf<T>());
    }
    /// The setter takes values of the same type as this one. It may be kept, and called in later frames.
    virtual void Receive(const Value& value, Setter setter) = 0;

    std::string EventSourcePropertyPath() const final { return eventSourcePropertyPath; }
    void SetEventSourcePropertyPath(std::string path) final { eventSourcePropertyPath = std::move(path); }

private:
    std::string eventSourcePropertyPath;
};

/// An asset that changes values of one type. Derive from `ValueModifier`.
class ValueModifierBase {
public:
    static void Describe(TypeBuilder<ValueModifierBase>&) {}
    virtual ~ValueModifierBase() = default;

    virtual const Type& ModifiedType() const = 0;
    virtual Value Modify(const Value& value) const = 0;
};

template <class T>
class ValueModifier : public ValueModifierBase {
public:
    virtual T ModifyValue(T value) const = 0;

    const Type& ModifiedType() const final { return TypeOf<T>(); }
    Value Modify(const Value& value) const final { return Value(ModifyValue(value.As<T>())); }
};

/// Passes each value through the first of its modifiers that is made for the value's type.
class PluggablePropertyBinderValueModifier final : public ValueEventPlugin {
public:
    static void Describe(TypeBuilder<PluggablePropertyBinderValueModifier>& type);

    bool IsTypeSupported(const Type& type) const override { return GetValueModfier(&type) != nullptr; }
    void Receive(const Value& value, Setter setter) override { setter(ModifyValue(value)); }
    Value ModifyValue(const Value& value) const;

private:
    const ValueModifierBase* GetValueModfier(const Type* type) const;

    std::vector<std::shared_ptr<ValueModifierBase>> valueModifiers;
};

}  // namespace Praxim
