#pragma once

#include <string>
#include <string_view>

#include "engine/core/Exceptions.h"

namespace Praxim {

struct CryptographicException : Exception {
    using Exception::Exception;
};

/// Encrypts what is kept on the device: Base64 of AES-256-CBC over the text in UTF-16LE, with the deployment's key and
/// IV. An empty text stays empty. Both throw `DeploymentException` when key or IV is missing or of the wrong length.
namespace Crypto {

std::string Encrypt(std::string_view text);

/// Throws `FormatException` for what is not Base64, `ArgumentException` for what is far too short, and
/// `CryptographicException` for what is damaged or was encrypted with another key.
std::string Decrypt(std::string_view text);

}  // namespace Crypto
}  // namespace Praxim
