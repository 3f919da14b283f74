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
struct LogColorTheme;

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
    /// The class of the source; none for a plain name.
    const std::type_info* Type() const { return type; }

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

/// The colours that the lines are built with.
namespace CoreDebug {

extern const Color CoreClass;
/// For editor classes, which this application has none of.
extern const Color CoreEditorClass;
extern const Color Assertion;
extern const Color Warning;
extern const Color Error;
extern const Color Exception;

LogColorTheme& CurrentTheme();
Color ClassName();
Color DotSeparator();
Color Method();
Color Property();
Color MethodArguments();
Color Message();
/// " ~ ", bold and coloured.
std::string Separator();

/// The framework's own classes in `CoreClass`, any other in `ClassName`.
Color GetNameSpaceColor(LogSource source);
/// Errors and exceptions red, assertions pink, warnings orange, plain lines in the theme's colour.
Color GetLogTypeColor(LogKind kind);

}  // namespace CoreDebug

/// A palette for callers' own lines; the lines built here do not use it.
namespace DebugColors {

extern const Color SceneObject;
extern const Color Component;
extern const Color MethodName;
extern const Color PropertyName;
extern const Color MethodArgument;
extern const Color Message;

namespace MessageColors {
extern const Color Assertion;
extern const Color Warning;
extern const Color Error;
}  // namespace MessageColors

}  // namespace DebugColors

}  // namespace Log
}  // namespace Praxim
