#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Praxim::Server::Secrets {

inline constexpr std::string_view Digits = "0123456789";
inline constexpr std::string_view LettersAndDigits = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

std::string Random(std::size_t length, std::string_view alphabet = LettersAndDigits);

/// SHA-256, in hexadecimal.
std::string Digest(std::string_view text);

/// Takes the same time wherever the two differ.
bool Equal(std::string_view one, std::string_view other);

/// "pbkdf2-sha256:ROUNDS:SALT:HEX", with a fresh salt.
std::string HashPassword(std::string_view password);

/// False also for a hash that is empty or of another form.
bool MatchesPassword(std::string_view hash, std::string_view password);

}  // namespace Praxim::Server::Secrets
