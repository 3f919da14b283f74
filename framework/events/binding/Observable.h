#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "framework/foundation/components/ObservableBehaviour.h"

namespace Praxim {

/// Marks, in a `Describe`, the property that `PropertyBinder::SubscribeToFirstValidAncestor` picks when it is given
/// none. Binding by name needs no mark.
struct ObservablePropertyAttribute {};

/// The part of `Observable` that does not depend on the type of its value.
class ObservableBase {
public:
    ObservableBase(const ObservableBase&) = delete;
    ObservableBase& operator=(const ObservableBase&) = delete;

    /// Has a computed property of the owner announced after each change. An empty or repeated name is ignored.
    void AddDependentProperty(std::string_view name);

protected:
    using Names = std::initializer_list<std::string_view>;

    ObservableBase(EngineObject& owner, INotifyPropertyChanged& notifier, std::string_view name, Names dependents);
    ~ObservableBase();

    void Announce(const Praxim::Value& value);
    static bool IsEnumerator(const Type& type, int64_t number);

private:
    void CheckNames() const;

    EngineObject& propertyOwner;
    INotifyPropertyChanged& notifier;
    std::string propertyName;
    std::vector<std::string> dependentPropertyNames;
    bool namesChecked = false;
};

/// The value of one bindable property. It is a member of its view model, on which it announces every change.
///
///     class DownloadView final : public ObservableBehaviour {
///     public:
///         static void Describe(TypeBuilder<DownloadView>& type);
///
///         const std::string& Title() const { return title; }
///         void SetTitle(std::string value) { title.Set(std::move(value)); }
///         int Done() const { return done; }
///         float Progress() const { return done / 10.0f; }
///
///     private:
///         StringObservable title{this, "Title"};
///         IntObservable done{this, "Done", 0, {"Progress"}};  // The initial value, and what is computed from it.
///     };
///
///     type.Base<ObservableBehaviour>()
///         .Property("Title", &DownloadView::Title, &DownloadView::SetTitle)
///         .Property("Done", &DownloadView::Done)
///         .Property("Progress", &DownloadView::Progress);
///
///     <Text text="{Title}"/>
///
/// A name that the owner does not describe is logged as an error at the first change. To store the value with the
/// scene, describe the member as a field too; markup then says `title.value="Hello"`.
template <class T>
class Observable final : public ObservableBase {
public:
    using Handler = ActionOf<const T&>;

    static void Describe(TypeBuilder<Observable>& type) { type.Field("value", &Observable::value); }

    template <std::derived_from<INotifyPropertyChanged> Owner>
    Observable(Owner* owner, std::string_view name, T initial = {}, Names dependentProperties = {})
        : ObservableBase(*owner, *owner, name, dependentProperties), value(std::move(initial)) {}

    const T& Value() const { return value; }
    operator const T&() const { return value; }

    /// Returns whether the value changed. If so it tells the subscribers, then announces the property and then those
    /// that depend on it. A number that is none of an enumeration's is ignored.
    bool Set(T newValue) {
        if (value == newValue) return false;
        if constexpr (std::floating_point<T>) {
            if (std::isnan(value) && std::isnan(newValue)) return false;
        } else if constexpr (std::is_enum_v<T>) {
            if (!IsEnumerator(TypeOf<T>(), static_cast<int64_t>(newValue))) return false;
        }
        value = newValue;
        onChangedInternal.Invoke(newValue);
        Announce(ConvertValueForEvent(value));
        return true;
    }

    /// Adds computed properties of the owner to announce after each change, for chaining onto the creation.
    template <std::convertible_to<std::string_view>... Names>
    Observable& DependentProperties(const Names&... names) {
        (AddDependentProperty(names), ...);
        return *this;
    }

    /// Also calls the handler at once, with the current value.
    void Subscribe(const Handler& handler) {
        onChangedInternal.Subscribe(handler);
        handler(value);
    }
    void Unsubscribe(const Handler& handler) { onChangedInternal.RemoveListener(handler); }
    IEngineEventOf<const T&>& OnChangedInternal() { return onChangedInternal; }

private:
    /// The value as the notice carries it, with its own type, so that an enumeration reads as its member's name.
    static Praxim::Value ConvertValueForEvent(const T& held) { return Praxim::Value(held); }

    T value;
    InterfacedEngineEventOf<const T&> onChangedInternal;
};

using BoolObservable = Observable<bool>;
using IntObservable = Observable<int>;
using FloatObservable = Observable<float>;
using StringObservable = Observable<std::string>;
using ColorObservable = Observable<Color>;
using SpriteObservable = Observable<std::shared_ptr<Sprite>>;
using TextureObservable = Observable<std::shared_ptr<Texture>>;
using Texture2DObservable = TextureObservable;
template <class E>
    requires std::is_enum_v<E>
using EnumObservable = Observable<E>;

}  // namespace Praxim
