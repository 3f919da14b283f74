#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "framework/backend/api/ApiRequestUtility.h"
#include "framework/foundation/serialization/SerializationException.h"
#include "tests/fuzz/FuzzEngine.h"

namespace Praxim {

/// The backend's answer, read into the type that the request promises.
template <class TDef>
typename TDef::ResponseType ReadAnswerOf(std::string_view body) {
    typename TDef::ResponseType response{};
    ApiRequestUtility::Erased::ReadAnswer(body, Instance::Of(response));
    return response;
}

using AnswerReader = void (*)(std::string_view body);

/// Hands the input to the reader that its first byte chooses. An answer that does not fit may only be refused with
/// `JsonException`.
template <size_t N>
void ReadWithOneOf(const AnswerReader (&readers)[N], const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    const AnswerReader read = readers[input.Byte() % N];
    try {
        read(input.Rest());
    } catch (const JsonException&) {
    }
}

}  // namespace Praxim
