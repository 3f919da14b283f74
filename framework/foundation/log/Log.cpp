#include "framework/foundation/log/Log.h"

#include "engine/core/ClassName.h"
#include "engine/scene/SceneObject.h"
#include "framework/foundation/log/LogColorTheme.h"
#include "framework/foundation/log/StringFormattingExtensions.h"
#include "framework/foundation/reflection/TypeUtility.h"

namespace Praxim {

std::string LogSource::GetTypeName() const {
    return type ? ShortClassName(*type) : name;
}

namespace Log {
namespace {

namespace Theme = LogColorTheme;
using StringFormattingExtensions::B;
using StringFormattingExtensions::C;
using StringFormattingExtensions::I;

std::string Dot() {
    return C(".", Theme::DotSeparator);
}

std::string Separator() {
    return C(B(" ~ "), Theme::Separator);
}

std::string ObjectPrefix(LogSource source) {
    const Component* component = source.AsComponent();
    // A component has no object, and no id, while it is being constructed.
    const bool placed = component && component->InstanceId() != 0 && component->GetLifetime().IsAlive();
    return placed ? component->Object().Name() + Dot() : "";
}

std::string TypeName(LogSource source) {
    return C(source.GetTypeName(), Theme::Component);
}

std::string Member(LogSource source, std::string_view name, std::string_view rest = {}) {
    return B((TypeName(source) + Dot() + C(name, Theme::MethodName)).append(rest));
}

std::string Call(LogSource source, std::string_view method, std::string_view arguments, std::string_view message,
                 std::optional<Color> color) {
    std::string line = Member(
        source, method, C("(", Theme::MethodName) + C(arguments, Theme::MethodArguments) + C(")", Theme::MethodName));
    if (!message.empty()) line += Separator() + C(message, color.value_or(Theme::Message));
    return line;
}

Color GetLogTypeColor(LogKind kind) {
    switch (kind) {
        case LogKind::Info: return Theme::Message;
        case LogKind::Warning: return Theme::Warning;
        case LogKind::Assertion: return Theme::Assertion;
        default: return Theme::Error;
    }
}

}  // namespace

std::string Message(LogSource source, std::string_view message, LogKind kind) {
    return ObjectPrefix(source) + B(TypeName(source)) + Separator() + C(message, GetLogTypeColor(kind));
}

void Write(LogSource source, std::string_view message, LogKind kind) {
    Logger::Write(kind, Message(source, message, kind), source.AsComponent());
}

std::string Method(LogSource source, std::string_view method, std::string_view message, std::optional<Color> color) {
    if (method.ends_with("()")) method.remove_suffix(2);
    return ObjectPrefix(source) + Call(source, method, {}, message, color);
}

std::string MethodWarning(LogSource source, std::string_view method, std::string_view message) {
    return Method(source, method, message, Theme::Warning);
}

std::string MethodError(LogSource source, std::string_view method, std::string_view message) {
    return Method(source, method, message, Theme::Error);
}

std::string MethodWithArguments(LogSource source, std::string_view method, std::initializer_list<Value> arguments,
                                std::string_view message, std::optional<Color> color) {
    std::string text;
    for (const Value& argument : arguments) {
        if (!text.empty()) text += ' ';
        text += argument.IsAbsent() ? "null" : TypeUtility::GetName(*argument.GetType()) + " = " + argument.ToString();
    }
    return Call(source, method, text, message, color);
}

std::string Property(LogSource source, std::string_view property, std::optional<std::string_view> value,
                     std::string_view message) {
    std::string line = Member(source, property);
    if (value) line += " = " + C(*value, Theme::Message);
    if (!message.empty()) line += Separator() + C(I(message), Theme::Message);
    return line;
}

std::string Class(LogSource source, std::string_view additionalText) {
    return (B(TypeName(source)) + Separator()).append(additionalText);
}

}  // namespace Log
}  // namespace Praxim
