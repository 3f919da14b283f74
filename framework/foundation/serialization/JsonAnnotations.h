#pragma once

#include <string>

/// What a description can say about its JSON form; see `JsonConverter`.
///
///     type.Annotate(Json::SnakeCase{})
///         .Field("FirstName", &UserInfo::FirstName)                             // "first_name"
///         .Field("IsAnonymous", &UserInfo::IsAnonymous, Json::Name{"anonymous"});
namespace Praxim::Json {

/// On a class: the members that it and its subclasses describe go by their names in snake_case.
struct SnakeCase {};

/// The member's name in documents. With one, a property without a setter is written too.
struct Name {
    std::string name;
};

/// The member is neither read nor written.
struct Ignore {};

/// A document in which the member is missing or null is invalid.
struct Required {};

/// The member is left out where it would be written as null.
struct OmitNull {};

/// An enumeration is written as its enumerator's name in snake_case, instead of its number. Reading takes either.
struct AsText {};

}  // namespace Praxim::Json
