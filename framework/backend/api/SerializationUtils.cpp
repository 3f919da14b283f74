/*
 * Drops underscores and raises the letter after each, so "_id" gives "Id" even in lower camel
 * case.
 */
#include "framework/backend/api/SerializationUtils.h"

#include <cctype>

namespace Praxim {

std::string SerializationUtils::FromSnakeCaseToCamelCase(std::string_view text, bool upperCamelCase) {
    std::string result;
    bool raise = upperCamelCase;
    // The unsigned type matters: std::toupper is undefined for negative values.
    for (const unsigned char character : text) {
        if (character != '_') result += static_cast<char>(raise ? std::toupper(character) : character);
        raise = character == '_';
    }
    return result;
}

}  // namespace Praxim
