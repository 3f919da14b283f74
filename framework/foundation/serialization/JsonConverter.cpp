#include "framework/foundation/serialization/JsonConverter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Strings.h"
#include "framework/foundation/reflection/TypeUtility.h"
#include "framework/foundation/serialization/Mapping.h"

namespace Praxim {
namespace {

/// "LogoURLPath" gives "logo_url_path".
std::string ToSnakeCase(std::string_view name) {
    const auto isUpper = [&](size_t i) { return std::isupper(static_cast<unsigned char>(name[i])) != 0; };
    std::string snake;
    for (size_t i = 0; i < name.size(); ++i) {
        const bool startsWord = i > 0 && isUpper(i) && (!isUpper(i - 1) || (i + 1 < name.size() && !isUpper(i + 1)));
        if (startsWord && name[i - 1] != '_') snake += '_';
        snake += name[i];
    }
    return Strings::ToLowerAscii(snake);
}

struct JsonSlot {
    const Member* member;
    std::string name;
};

/// The members of classes with their names in documents, worked out as a document first needs them.
class JsonLayouts {
public:
    const std::vector<JsonSlot>& SlotsOf(const Type& record) {
        const auto [entry, isNew] = slots.try_emplace(&record);
        if (!isNew) return entry->second;
        for (const Member* member : record.Members()) {
            if (member->Annotation<Json::Ignore>()) continue;
            if (const auto* named = member->Annotation<Json::Name>()) {
                entry->second.push_back({member, named->name});
            } else if (Mapping::IsStored(*member)) {
                const bool snake = TypeUtility::GetCustomAttribute<Json::SnakeCase>(member->DeclaringType());
                entry->second.push_back({member, snake ? ToSnakeCase(member->Name()) : member->Name()});
            }
        }
        return entry->second;
    }

private:
    std::unordered_map<const Type*, std::vector<JsonSlot>> slots;
};

/// The way from the root to the value being read, for messages.
struct Path {
    std::string ToString() const {
        if (!parent) return "$";
        return parent->ToString() + (name.empty() ? fmt::format("[{}]", index) : fmt::format(".{}", name));
    }

    const Path* parent = nullptr;
    std::string_view name;
    size_t index = 0;
};

/// A flag, number or text as text. A number with a zero fraction is written without it.
std::optional<std::string> ScalarText(const JsonValue& json) {
    if (const auto* text = json.As<std::string>()) return *text;
    if (const auto* flag = json.As<bool>()) return fmt::to_string(*flag);
    if (const auto* integer = json.As<int64_t>()) return fmt::to_string(*integer);
    if (const auto* real = json.As<double>()) return fmt::to_string(*real);
    return std::nullopt;
}

bool ReadEnumerator(std::string_view text, Instance value) {
    if (const auto number = Strings::ParseNumber<int64_t>(text)) return value.SetInteger(*number);
    for (const auto& [name, number] : value.GetType().Enumerators()) {
        if (Strings::EqualsIgnoringAsciiCase(text, name) || text == ToSnakeCase(name)) return value.SetInteger(number);
    }
    return false;
}

bool ReadScalar(std::string_view text, Instance value) {
    if (value.Kind() == TypeKind::Enum) return ReadEnumerator(text, value);
    if (value.Kind() == TypeKind::Bool) return Mapping::ParseSimple(Strings::ToLowerAscii(text), value);
    return Mapping::ParseSimple(text, value);
}

class JsonReader {
public:
    void Read(const JsonValue& json, Instance target, const Path& path) {
        const Type& type = target.GetType();
        if (type == TypeOf<JsonValue>()) {
            *target.As<JsonValue>() = json;
        } else if (json.IsNull()) {
            ReadNull(target);
        } else if (Mapping::IsHolder(type)) {
            Read(json, target.Emplace(), path);
        } else if (!TryRead(json, target, path)) {
            throw JsonException(fmt::format("{} is not a valid {}", path.ToString(), TypeUtility::GetName(type)));
        }
    }

private:
    static void ReadNull(Instance target) {
        const TypeKind kind = target.Kind();
        if (kind == TypeKind::Text) {
            target.As<std::string>()->clear();
        } else if (kind == TypeKind::List || kind == TypeKind::Map || Mapping::IsHolder(target.GetType())) {
            target.Clear();
        }
    }

    bool TryRead(const JsonValue& json, Instance target, const Path& path) {
        const auto* items = json.As<JsonValue::Array>();
        const auto* members = json.As<JsonValue::Object>();
        if (items && target.Kind() == TypeKind::List) {
            ReadList(*items, target, path);
        } else if (members && target.Kind() == TypeKind::Map) {
            ReadMap(*members, target, path);
        } else if (members && target.Kind() == TypeKind::Record) {
            ReadRecord(*members, target, path);
        } else if (items && items->empty() && target.Kind() == TypeKind::Map) {
            // Some servers write an empty map as an empty list.
            target.Clear();
        } else {
            const std::optional<std::string> text = ScalarText(json);
            return text && ReadScalar(*text, target);
        }
        return true;
    }

    void ReadList(const JsonValue::Array& items, Instance list, const Path& path) {
        list.Clear();
        list.Resize(items.size());
        for (size_t i = 0; i < items.size(); ++i) Read(items[i], list.At(i), {&path, {}, i});
    }

    void ReadMap(const JsonValue::Object& members, Instance map, const Path& path) {
        map.Clear();
        const OwnedInstance key(map.GetType().Key());
        for (const auto& [name, json] : members) {
            Read(name, *key, {&path, name});
            Read(json, map.Entry(*key), {&path, name});
        }
    }

    void ReadRecord(const JsonValue::Object& members, Instance record, const Path& path) {
        for (const auto& [member, name] : layouts.SlotsOf(record.GetType())) {
            const Path here{&path, name};
            const JsonValue* json = Find(members, name);
            if ((!json || json->IsNull()) && member->Annotation<Json::Required>()) {
                throw JsonException(here.ToString() + " is required");
            }
            if (json && member->CanWrite()) {
                Mapping::Fill(*member, record, [&](Instance value) { Read(*json, value, here); });
            }
        }
    }

    static const JsonValue* Find(const JsonValue::Object& members, std::string_view name) {
        const JsonValue* inOtherCase = nullptr;
        for (const auto& [key, json] : members) {
            if (key == name) return &json;
            if (Strings::EqualsIgnoringAsciiCase(key, name)) inOtherCase = &json;
        }
        return inOtherCase;
    }

    JsonLayouts layouts;
};

class JsonWriter {
public:
    /// `member` is the one that the value is, or is a part of.
    JsonValue Write(Instance source, const Member* member, int depth) {
        if (depth >= MaxDocumentDepth) throw JsonException("The object is nested too deeply, or contains itself");
        const Instance value = Mapping::Held(source);
        if (!value) return nullptr;
        if (value.GetType() == TypeOf<JsonValue>()) return *value.As<JsonValue>();

        switch (value.Kind()) {
            case TypeKind::Bool: return value.Integer() != 0;
            case TypeKind::Integer: return value.Integer();
            case TypeKind::Real: return value.As<float>() ? JsonValue(*value.As<float>()) : JsonValue(value.Real());
            case TypeKind::Enum:
                if (member && member->Annotation<Json::AsText>()) return ToSnakeCase(Mapping::PrintSimple(value));
                return value.Integer();
            case TypeKind::List: return WriteList(value, member, depth + 1);
            case TypeKind::Map: return WriteMap(value, member, depth + 1);
            case TypeKind::Dynamic: return Write(value.As<Value>()->View(), member, depth + 1);
            default: break;
        }
        if (Mapping::IsSimple(value.GetType())) return Mapping::PrintSimple(value);
        if (value.Kind() == TypeKind::Record) return WriteRecord(value, depth + 1);
        throw JsonException(TypeUtility::GetName(value.GetType()) + " has no JSON form");
    }

private:
    JsonValue::Array WriteList(Instance list, const Member* member, int depth) {
        JsonValue::Array items;
        for (size_t i = 0; i < list.Size(); ++i) items.push_back(Write(list.At(i), member, depth));
        return items;
    }

    JsonValue::Object WriteMap(Instance map, const Member* member, int depth) {
        JsonValue::Object members;
        map.ForEachEntry([&](Instance key, Instance value) {
            members.emplace_back(Mapping::PrintSimple(key), Write(value, member, depth));
        });
        return members;
    }

    JsonValue::Object WriteRecord(Instance record, int depth) {
        JsonValue::Object members;
        for (const JsonSlot& slot : layouts.SlotsOf(record.GetType())) {
            Mapping::Inspect(*slot.member, record, [&](Instance value) {
                JsonValue json = Write(value, slot.member, depth);
                if (json.IsNull() && slot.member->Annotation<Json::OmitNull>()) return;
                members.emplace_back(slot.name, std::move(json));
            });
        }
        return members;
    }

    JsonLayouts layouts;
};

}  // namespace

void JsonConverter::Populate(const JsonValue& json, Instance target) {
    JsonReader().Read(json, target, {});
}

JsonValue JsonConverter::ToJson(Instance source) {
    return JsonWriter().Write(source, nullptr, 0);
}

JsonValue JsonConverter::ParseDocument(std::string_view text) {
    return Strings::Trim(text).empty() ? JsonValue() : JsonValue::Parse(text);
}

}  // namespace Praxim
