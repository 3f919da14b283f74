/*
 * Turns a request object into the address and JSON body to send, by reflection over the
 * description of its class. The layout kept for each class sorts the annotated members into path
 * segments and query entries, and each request reads its own values through it. Mistakes in a
 * description surface when the layout is built, and missing segment values when the address is.
 */
#include "framework/backend/api/ApiRequestDefinition.h"

#include <algorithm>
#include <optional>
#include <set>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Format.h"
#include "engine/net/Url.h"
#include "framework/backend/api/UrlUtils.h"
#include "framework/foundation/reflection/TypeUtility.h"
#include "framework/foundation/serialization/JsonConverter.h"
#include "framework/foundation/serialization/Mapping.h"

namespace Praxim {
namespace {

// The result refers to the attribute held by the type. The layout keeps that reference, so the
// type's description has to outlive it.
const ApiRequestPathAttribute& PathOf(const Type& type) {
    if (const auto* path = TypeUtility::GetCustomAttribute<ApiRequestPathAttribute>(type)) return *path;
    throw MissingAttributeException(fmt::format(
        "Type '{}' is missing required attribute decoration of type 'ApiRequestPathAttribute'", type.Name()));
}

// Nothing is returned for a member that holds no value. A query entry is then left out, whereas a
// segment makes the request fail.
std::optional<std::string> EscapedValue(const Member& member, Instance request) {
    std::optional<std::string> text;
    Mapping::Inspect(member, request, [&](Instance stored) {
        const Instance value = Mapping::Held(stored);
        if (!value) return;
        text = Url::Escape(value.Kind() == TypeKind::Bool ? ToText(value.Integer() != 0) : Mapping::PrintSimple(value));
    });
    return text;
}

bool IsInBody(const Type& request, std::string_view jsonName) {
    return std::ranges::any_of(request.Members(), [&](const Member* member) {
        const auto* named = member->Annotation<Json::Name>();
        return named && named->name == jsonName;
    });
}

}  // namespace

// The base is initialised before the member, so the names are counted before they are moved away.
UnmappedUrlSegmentsException::UnmappedUrlSegmentsException(std::vector<std::string> names)
    : UrlParameterException(fmt::format("Unmapped url-segments: {}", names.size())),
      UnmappedUrlSegmentNames(std::move(names)) {}

ApiRequestDefinition::Layout::Layout(const Type& type) : Class(type), Path(PathOf(type)) {
    // Shared by both lists, so a name used once for a segment and once for the query is a
    // duplicate too.
    std::set<std::string> taken;
    const auto add = [&](std::vector<Parameter>& parameters, const std::string& name, const Member* member) {
        if (!taken.insert(name).second) throw DuplicatedUrlParamMember(name);
        parameters.push_back({name, member});
    };
    for (const Member* member : type.Members()) {
        // A member with both annotations counts as a query entry only.
        if (const auto* entry = member->Annotation<UrlParameterAttribute>()) {
            add(Query, entry->ParameterName, member);
        } else if (const auto* segment = member->Annotation<UrlSegmentParameterAttribute>()) {
            add(Segments, segment->ParameterName, member);
        }
    }
}

std::string ApiRequestDefinition::GetPopulatedRequestUrl() const {
    std::string url;
    for (UrlSegmentInfo& segment : UrlUtils::UrlSegmentParamSplit(RequestPath().RelativePath)) {
        // `Segment` holds the parameter's name up to here and its value afterwards.
        if (segment.HasParam) segment.Segment = SegmentValue(segment.Segment);
        url += "/" + segment.ToString();
    }
    // The separator changes only when an entry is written, so absent ones do not use up the '?'.
    // With `page` absent and `size` 20, the query is "?size=20"; with both present, the second
    // entry gets '&'.
    for (char separator = '?'; const auto& [name, source] : layout->Query) {
        if (const auto value = EscapedValue(*source, Self())) {
            url += fmt::format("{}{}={}", std::exchange(separator, '&'), Url::Escape(name), *value);
        }
    }
    return url;
}

// A name that no member claims and a member without a value both end as an empty string here, and
// are refused alike.
std::string ApiRequestDefinition::SegmentValue(const std::string& name) const {
    const auto parameter = std::ranges::find(layout->Segments, name, &Layout::Parameter::Name);
    const std::string value =
        parameter == layout->Segments.end() ? "" : EscapedValue(*parameter->Source, Self()).value_or("");
    // Dots survive the encoding, and would step out of the route.
    if (value.empty() || value == "." || value == "..") {
        throw MissingRequiredUrlParameterException(fmt::format("{} has no value for the segment '{}'", Name(), name));
    }
    return value;
}

std::string ApiRequestDefinition::GetRequestBody() const {
    const Instance root = SerializationRoot();
    JsonValue body = JsonConverter::ToJson(root);
    // Only a request that is its own body is filtered. An object of another class, supplied by
    // overriding `SerializationRoot`, is written with all its members. For the `RenameTeam` of the
    // header, `Id` goes into the path and is dropped here, which leaves "title".
    if (root.GetType() == layout->Class) {
        JsonValue::Object members = Require(body.As<JsonValue::Object>());
        std::erase_if(members, [&](const auto& member) { return !IsInBody(layout->Class, member.first); });
        body = std::move(members);
    }
    return body.ToString(JsonLayout::Indented);
}

}  // namespace Praxim
