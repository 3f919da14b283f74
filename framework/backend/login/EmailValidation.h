#pragma once

#include <string_view>

namespace Praxim::EmailValidation {

/// Whether the text has the form of an e-mail address: a local part, one at sign, and a domain with a dot and a
/// top level that is not only digits.
bool IsValid(std::string_view address);

}  // namespace Praxim::EmailValidation
