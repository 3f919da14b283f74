/*
 * Builds coloured log lines from a source, a member name and a message. Small private helpers make
 * the parts, the public functions join them, and of these only Write sends a line to the logger;
 * the others return the text. Colours come partly from the theme and partly from the fixed
 * constants below.
 */
#include "framework/foundation/log/Log.h"

#include <string_view>

#include "engine/core/ClassName.h"
#include "engine/scene/SceneObject.h"
#include "framework/foundation/log/LogColorTheme.h"
#include "framework/foundation/log/StringFormattingExtensions.h"
#include "framework/foundation/reflection/TypeUtility.h"

namespace Praxim {

// A source with a type goes by its short class name, and any other by the name it was given.
std::string LogSource::GetTypeName() const {
    return type ? ShortClassName(*type) : name;
}

namespace Log {
namespace {

using Theme = LogColorTheme;
using StringFormattingExtensions::B;
using StringFormattingExtensions::C;
using StringFormattingExtensions::I;

std::string Dot() {
    return C(".", Theme::DotSeparator);
}

using CoreDebug::Separator;

// Empty for a source that is no component. The tests run from left to right, so the object is
// asked for its name only after all of them have passed. The result ends in a dot, ready for the
// type name.
std::string ObjectPrefix(LogSource source) {
    const Component* component = source.AsComponent();
    // A component has no object, and no id, while it is being constructed.
    const bool placed = component && component->InstanceId() != 0 && component->GetLifetime().IsAlive();
    return placed ? component->Object().Name() + Dot() : "";
}

std::string TypeName(LogSource source) {
    return C(source.GetTypeName(), CoreDebug::GetNameSpaceColor(source));
}

// The rest goes inside the bold part, so a method's argument list is bold along with its name.
std::string Member(LogSource source, std::string_view name, std::string_view rest = {}) {
    return B((TypeName(source) + Dot() + C(name, Theme::MethodName)).append(rest));
}

// Leaves out the object's name, which a caller has to put in front if it wants it. Without a
// message the separator goes too, and the line ends at the closing bracket.
std::string Call(LogSource source, std::string_view method, std::string_view arguments, std::string_view message,
                 std::optional<Color> color) {
    std::string line = Member(
        source, method, C("(", Theme::MethodName) + C(arguments, Theme::MethodArguments) + C(")", Theme::MethodName));
    if (!message.empty()) line += Separator() + C(message, color.value_or(Theme::Message));
    return line;
}

}  // namespace

const Color CoreDebug::CoreClass = Praxim::C::DarkTurquoise;
const Color CoreDebug::CoreEditorClass = Praxim::C::DarkOrange;
const Color CoreDebug::Assertion = Praxim::C::HotPink;
const Color CoreDebug::Warning = Praxim::C::Orange;
const Color CoreDebug::Error = Praxim::C::Red;
const Color CoreDebug::Exception = Praxim::C::Red;

const Color DebugColors::SceneObject = Praxim::C::LightSteelBlue;
const Color DebugColors::Component = Praxim::C::LightBlue;
const Color DebugColors::MethodName = Praxim::C::LightGreen;
const Color DebugColors::PropertyName = Praxim::C::Pink;
const Color DebugColors::MethodArgument = Praxim::C::HotPink;
const Color DebugColors::Message = Praxim::C::Beige;
const Color DebugColors::MessageColors::Assertion = Praxim::C::HotPink;
const Color DebugColors::MessageColors::Warning = Praxim::C::Orange;
const Color DebugColors::MessageColors::Error = Praxim::C::Red;

Color CoreDebug::ClassName() {
    return Theme::Component;
}

Color CoreDebug::DotSeparator() {
    return Theme::DotSeparator;
}

Color CoreDebug::Method() {
    return Theme::MethodName;
}

// Shares the method colour, as Member does when it writes a property's name.
Color CoreDebug::Property() {
    return Theme::MethodName;
}

Color CoreDebug::MethodArguments() {
    return Theme::MethodArguments;
}

Color CoreDebug::Message() {
    return Theme::Message;
}

// The theme is built on the first call and stays the same object, so a change made through the
// reference is seen by later callers.
LogColorTheme& CoreDebug::CurrentTheme() {
    static LogColorTheme theme;
    return theme;
}

std::string CoreDebug::Separator() {
    return C(B(" ~ "), Theme::Separator);
}

// In the Itanium scheme used by GCC and Clang, N opens a nested name and 6 is the length of
// Praxim, so Praxim::Scheduler is N6Praxim9SchedulerE and matches. A source known only by name has
// no type and gets the ordinary class colour.
Color CoreDebug::GetNameSpaceColor(LogSource source) {
    // The mangled name of a class of this application's namespace, nested or not.
    const bool own = source.Type() && std::string_view(source.Type()->name()).starts_with("N6Praxim");
    return own ? CoreClass : ClassName();
}

Color CoreDebug::GetLogTypeColor(LogKind kind) {
    // Has no default, so a compiler can warn when a new kind lacks a case. The white below serves
    // values outside the enumeration.
    switch (kind) {
        case LogKind::Info: return Message();
        case LogKind::Warning: return Warning;
        case LogKind::Assertion: return Assertion;
        case LogKind::Error: return Error;
        case LogKind::Exception: return Exception;
    }
    return Color::White();
}

// Without its markup, a line from a component Lock on an object Door reads "Door.Lock ~ Jammed".
// The kind only colours the message here.
std::string Message(LogSource source, std::string_view message, LogKind kind) {
    return ObjectPrefix(source) + B(TypeName(source)) + Separator() + C(message, CoreDebug::GetLogTypeColor(kind));
}

void Write(LogSource source, std::string_view message, LogKind kind) {
    // The kind is used twice, for the colour and for the logger. The component goes along as the
    // line's context.
    Logger::Write(kind, Message(source, message, kind), source.AsComponent());
}

std::string Method(LogSource source, std::string_view method, std::string_view message, std::optional<Color> color) {
    // Call adds brackets of its own, so "Open" and "Open()" come out alike.
    if (method.ends_with("()")) method.remove_suffix(2);
    return ObjectPrefix(source) + Call(source, method, {}, message, color);
}

std::string MethodWarning(LogSource source, std::string_view method, std::string_view message) {
    return Method(source, method, message, CoreDebug::Warning);
}

std::string MethodError(LogSource source, std::string_view method, std::string_view message) {
    return Method(source, method, message, CoreDebug::Error);
}

// Lists each argument as its type and value, parted by spaces, such as "int = 3 int = 4". Unlike
// Method, it puts no object name in front.
std::string MethodWithArguments(LogSource source, std::string_view method, std::initializer_list<Value> arguments,
                                std::string_view message, std::optional<Color> color) {
    std::string text;
    for (const Value& argument : arguments) {
        if (!text.empty()) text += ' ';
        // An absent value is tested for first, because its type is dereferenced in the other
        // branch.
        text += argument.IsAbsent() ? "null" : TypeUtility::GetName(*argument.GetType()) + " = " + argument.ToString();
    }
    return Call(source, method, text, message, color);
}

// No value and an empty value differ: the first leaves out the equals sign, the second keeps it
// with nothing after it.
std::string Property(LogSource source, std::string_view property, std::optional<std::string_view> value,
                     std::string_view message) {
    std::string line = Member(source, property);
    if (value) line += " = " + C(*value, Theme::Message);
    if (!message.empty()) line += Separator() + C(I(message), Theme::Message);
    return line;
}

// The separator is written even when the text is empty, and the text is added without colour, so a
// caller can pass markup of its own.
std::string Class(LogSource source, std::string_view additionalText) {
    return (B(TypeName(source)) + Separator()).append(additionalText);
}

}  // namespace Log
}  // namespace Praxim
