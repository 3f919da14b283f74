#pragma once

#include "engine/core/Exceptions.h"

namespace Praxim {

/// A document that is malformed or does not fit its class. The message says where.
struct SerializationException : FormatException {
    using FormatException::FormatException;
};

struct XmlException : SerializationException {
    using SerializationException::SerializationException;
};

struct JsonException : SerializationException {
    using SerializationException::SerializationException;
};

/// How many levels a document may nest, so that neither reading nor freeing it can exhaust the stack.
inline constexpr int MaxDocumentDepth = 512;

}  // namespace Praxim
