#include "framework/foundation/serialization/JsonValue.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <ranges>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Strings.h"
#include "engine/reflection/TypeBuilder.h"
#include "framework/foundation/serialization/SerializationException.h"

namespace Praxim {

/// Takes the parser's events, so that no second tree is built and nothing recurses.
class JsonValue::Builder final : public nlohmann::json_sax<nlohmann::json> {
public:
    bool null() override { return Add(nullptr); }
    bool boolean(bool flag) override { return Add(flag); }
    bool number_integer(int64_t number) override { return Add(number); }
    bool number_unsigned(uint64_t number) override {
        return std::in_range<int64_t>(number) ? Add(number) : Add(static_cast<double>(number));
    }
    bool number_float(double number, const std::string&) override { return Add(number); }
    bool string(std::string& text) override { return Add(std::move(text)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(size_t) override { return Open(Object{}); }
    bool start_array(size_t) override { return Open(Array{}); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(std::string& name) override {
        std::get<Object>(open.back().data).emplace_back(std::move(name), nullptr);
        return true;
    }

    // The parser's own message quotes the text, which may hold a token or a password.
    bool parse_error(size_t position, const std::string&, const nlohmann::json::exception&) override {
        throw JsonException(fmt::format("Malformed JSON at position {}", position));
    }

    JsonValue Result;

private:
    bool Add(JsonValue value) {
        if (open.empty()) {
            Result = std::move(value);
        } else if (auto* items = std::get_if<Array>(&open.back().data)) {
            items->push_back(std::move(value));
        } else {
            std::get<Object>(open.back().data).back().second = std::move(value);
        }
        return true;
    }

    bool Open(JsonValue container) {
        if (open.size() >= MaxDocumentDepth) throw JsonException("The JSON is nested too deeply");
        open.push_back(std::move(container));
        return true;
    }

    bool Close() {
        JsonValue container = std::move(open.back());
        open.pop_back();
        return Add(std::move(container));
    }

    std::vector<JsonValue> open;
};

namespace {

/// Bytes that are not UTF-8 become the replacement character.
std::string Literal(const nlohmann::json& scalar) {
    return scalar.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

void JsonValue::Describe(TypeBuilder<JsonValue>& type) {
    type.TextForm(&Parse, [](const JsonValue& json) { return json.ToString(); });
}

JsonValue::JsonValue(float number) : data(Strings::ParseNumber<double>(fmt::to_string(number)).value_or(number)) {}

JsonValue JsonValue::Parse(std::string_view text) {
    constexpr bool wholeText = true, skipComments = true;
    Builder builder;
    nlohmann::json::sax_parse(text, &builder, nlohmann::json::input_format_t::json, wholeText, skipComments);
    return std::move(builder.Result);
}

std::string JsonValue::ToString(JsonLayout layout) const {
    std::string text;
    Write(text, layout, 0);
    return text;
}

void JsonValue::Write(std::string& text, JsonLayout layout, int depth) const {
    const bool indented = layout == JsonLayout::Indented;
    const auto writeAll = [&](char opening, const auto& entries, char closing, const auto& writeEntry) {
        text += opening;
        for (const auto& entry : entries) {
            if (&entry != entries.data()) text += ',';
            if (indented) text.append("\n").append(2 * (depth + 1), ' ');
            writeEntry(entry);
        }
        if (indented && !entries.empty()) text.append("\n").append(2 * depth, ' ');
        text += closing;
    };

    std::visit(
        [&]<class T>(const T& value) {
            if constexpr (std::same_as<T, Array>) {
                writeAll('[', value, ']', [&](const JsonValue& item) { item.Write(text, layout, depth + 1); });
            } else if constexpr (std::same_as<T, Object>) {
                writeAll('{', value, '}', [&](const auto& member) {
                    text += Literal(member.first) + (indented ? ": " : ":");
                    member.second.Write(text, layout, depth + 1);
                });
            } else {
                text += Literal(value);
            }
        },
        data);
}

const JsonValue& JsonValue::operator[](std::string_view name) const {
    static const JsonValue none;
    if (const Object* members = As<Object>()) {
        for (const auto& [key, value] : *members | std::views::reverse) {
            if (key == name) return value;
        }
    }
    return none;
}

bool JsonValue::operator==(const JsonValue&) const = default;

}  // namespace Praxim
