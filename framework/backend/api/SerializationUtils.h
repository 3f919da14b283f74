#pragma once

#include <string>
#include <string_view>

namespace Praxim::SerializationUtils {

/// "user_id" gives "userId", or "UserId" in upper camel case.
std::string FromSnakeCaseToCamelCase(std::string_view text, bool upperCamelCase);

}  // namespace Praxim::SerializationUtils
