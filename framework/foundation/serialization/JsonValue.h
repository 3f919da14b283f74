#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Praxim {

template <class T>
class TypeBuilder;

enum class JsonLayout { Compact, Indented };

/// Any JSON value. As the type of a mapped member it holds whatever the document has there.
///
///     JsonValue payload = JsonValue::Object{{"Correct", true}, {"Answers", JsonValue::Array{1, 2}}};
class JsonValue {
public:
    using Array = std::vector<JsonValue>;
    /// Members in document order.
    using Object = std::vector<std::pair<std::string, JsonValue>>;

    static void Describe(TypeBuilder<JsonValue>& type);

    JsonValue() = default;
    JsonValue(std::nullptr_t) {}
    JsonValue(std::same_as<bool> auto flag) : data(flag) {}
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    JsonValue(T number) : data(static_cast<int64_t>(number)) {}
    JsonValue(double number) : data(number) {}
    /// Keeps the shortest digits that give the number: 0.1f is written as 0.1.
    JsonValue(float number);
    JsonValue(std::string text) : data(std::move(text)) {}
    JsonValue(const char* text) : data(std::string(text)) {}
    JsonValue(Array items) : data(std::move(items)) {}
    JsonValue(Object members) : data(std::move(members)) {}

    /// Throws `JsonException` for text that is malformed or nested too deeply.
    static JsonValue Parse(std::string_view text);
    std::string ToString(JsonLayout layout = JsonLayout::Compact) const;

    bool IsNull() const { return data.index() == 0; }

    /// The value if it is a `bool`, `int64_t`, `double`, `std::string`, `Array` or `Object` as asked, else null.
    template <class T>
    const T* As() const {
        return std::get_if<T>(&data);
    }

    /// An object's member; a null value when there is none, or when this is not an object.
    const JsonValue& operator[](std::string_view name) const;

    bool operator==(const JsonValue&) const;

private:
    class Builder;
    void Write(std::string& text, JsonLayout layout, int depth) const;

    std::variant<std::nullptr_t, bool, int64_t, double, std::string, Array, Object> data;
};

}  // namespace Praxim
