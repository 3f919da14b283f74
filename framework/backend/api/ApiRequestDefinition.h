#pragma once

#include <string>
#include <vector>

#include "engine/reflection/TypeBuilder.h"
#include "framework/backend/api/ApiAttributes.h"
#include "framework/foundation/OrvaneException.h"
#include "framework/foundation/serialization/JsonAnnotations.h"

namespace Praxim {

template <class TDef, class TResponse>
class ApiRequestExceptionOf;

struct MissingAttributeException : OrvaneException {
    using OrvaneException::OrvaneException;
};

struct UrlParameterException : OrvaneException {
    using OrvaneException::OrvaneException;
};

/// Two members claim one parameter, whose name is the message.
struct DuplicatedUrlParamMember : UrlParameterException {
    using UrlParameterException::UrlParameterException;
};

/// A segment of the path has no value, without which the request would go to another route.
struct MissingRequiredUrlParameterException : UrlParameterException {
    using UrlParameterException::UrlParameterException;
};

/// Segments of a path that no member fills. Nothing raises it yet: a segment without a value is refused as missing.
struct UnmappedUrlSegmentsException : UrlParameterException {
    explicit UnmappedUrlSegmentsException(std::vector<std::string> names);

    std::vector<std::string> UnmappedUrlSegmentNames;
};

/// One call to the backend, with its values. Derive from `ApiRequestDefinitionOf`.
class ApiRequestDefinition {
public:
    virtual ~ApiRequestDefinition() = default;

    /// The name of the request's class.
    const std::string& Name() const { return layout->Class.Name(); }
    const ApiRequestPathAttribute& RequestPath() const { return layout->Path; }

    /// The path with its segments filled, and the query; values are percent-encoded. Throws
    /// `MissingRequiredUrlParameterException`, and `ArgumentException` for a malformed path.
    std::string GetPopulatedRequestUrl() const;
    /// Indented JSON.
    std::string GetRequestBody() const;

protected:
    /// What a class's description declares.
    struct Layout {
        struct Parameter {
            std::string Name;
            const Member* Source;
        };

        /// Throws `MissingAttributeException` and `DuplicatedUrlParamMember`.
        explicit Layout(const Type& type);

        const Type& Class;
        const ApiRequestPathAttribute& Path;
        std::vector<Parameter> Segments, Query;
    };

    explicit ApiRequestDefinition(const Layout& layout) : layout(&layout) {}
    ApiRequestDefinition(const ApiRequestDefinition&) = default;
    ApiRequestDefinition& operator=(const ApiRequestDefinition&) = default;

    /// What is written as the body: the request itself, unless a member is to stand for all of it.
    virtual Instance SerializationRoot() const { return Self(); }

private:
    virtual Instance Self() const = 0;

    std::string SegmentValue(const std::string& name) const;

    const Layout* layout;
};

/// The base of a request whose answer is read into a `TResponse`. Its description says all there is to say:
///
///     struct RenameTeam : ApiRequestDefinitionOf<RenameTeam, Team> {
///         static void Describe(TypeBuilder<RenameTeam>& type) {
///             type.Annotate(ApiRequestPathAttribute("/teams/{id}", HttpMethod::Patch, TokenRequirement::AccessAndApi))
///                 .Field("Id", &RenameTeam::Id, UrlSegmentParameterAttribute{"id"})
///                 .Field("Title", &RenameTeam::Title, Json::Name{"title"});
///         }
///         int Id = 0;
///         std::string Title;
///     };
///
/// Only members with a `Json::Name` go into the body. Send it with `API::Request`.
template <class TRequestSelf, class TResponse>
class ApiRequestDefinitionOf : public ApiRequestDefinition {
public:
    using ResponseType = TResponse;
    /// What a failed transfer of this request is rejected with, for `Catch<RenameTeam::Failure>`.
    using Failure = ApiRequestExceptionOf<TRequestSelf, TResponse>;

protected:
    ApiRequestDefinitionOf() : ApiRequestDefinition(ClassLayout()) {}

private:
    static const Layout& ClassLayout() {
        static const Layout classLayout(TypeOf<TRequestSelf>());
        return classLayout;
    }

    Instance Self() const final { return Instance::Of(static_cast<const TRequestSelf&>(*this)); }
};

}  // namespace Praxim
