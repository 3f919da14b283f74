#pragma once

#include <concepts>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/Color.h"
#include "engine/core/Logger.h"
#include "engine/core/Ref.h"
#include "framework/foundation/log/DebugLevel.h"

namespace Praxim {

class Component;
class Value;

/// On whose behalf a line is written: an object (`this`), a class (`typeid(Door)`) or a plain name ("Texts").
/// For the call in progress only.
class LogSource {
public:
    LogSource(std::nullptr_t) {}
    LogSource(const char* name) : name(name) {}
    LogSource(const std::type_info& type) : type(&type) {}

    template <class T>
    LogSource(const T* object) : type(object ? &typeid(*object) : nullptr) {
        if constexpr (std::derived_from<T, Component>) component = object;
    }
    template <class T>
    LogSource(const Ref<T>& object) : LogSource(object.Get()) {}

    /// The short name of the class; empty for no source.
    std::string GetTypeName() const;
    const Component* AsComponent() const { return component; }

private:
    const char* name = "";
    const std::type_info* type = nullptr;
    const Component* component = nullptr;
};

/// Builds log lines of one shape. Only `Write` writes; the rest return text to hand to `Logger`.
/// The line of a component begins with its object's name, shown below as "Player.". Main thread only.
namespace Log {

/// "Player.Door ~ message"
std::string Message(LogSource source, std::string_view message, LogKind kind = LogKind::Info);

/// Logs `Message`, with the source as the entry's context if it is a component.
void Write(LogSource source, std::string_view message, LogKind kind = LogKind::Info);

/// "Player.Door.Open()" and, if there is one, " ~ message".
std::string Method(LogSource source, std::string_view method, std::string_view message = {},
                   std::optional<Color> color = {});
std::string MethodWarning(LogSource source, std::string_view method, std::string_view message);
std::string MethodError(LogSource source, std::string_view method, std::string_view message);

/// "Door.Open(Int32 = 5 String = a)" and, if there is one, " ~ message".
std::string MethodWithArguments(LogSource source, std::string_view method, std::initializer_list<Value> arguments,
                                std::string_view message = {}, std::optional<Color> color = {});

/// "Door.Name" and, if there are any, " = value" and " ~ message".
std::string Property(LogSource source, std::string_view property, std::optional<std::string_view> value = {},
                     std::string_view message = {});

/// "Door ~ text"
std::string Class(LogSource source, std::string_view additionalText);

}  // namespace Log
}  // namespace Praxim
