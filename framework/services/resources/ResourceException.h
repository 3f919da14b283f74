#pragma once

#include "framework/foundation/OrvaneException.h"

namespace Praxim {

/// The base of the two failures of content.
struct ResourceException : OrvaneException {
    using OrvaneException::OrvaneException;
};

/// A resource is absent or empty where it is needed. The message is its name.
struct MissingResourceException : ResourceException {
    using ResourceException::ResourceException;
};

/// A resource is there, but cannot be used.
struct InvalidResourceException : ResourceException {
    using ResourceException::ResourceException;
};

/// Two resource consumers have one identifier.
struct DuplicateGuidException : OrvaneException {
    using OrvaneException::OrvaneException;
};

}  // namespace Praxim
