/*
 * Makes random codes, SHA-256 digests and salted password hashes from the system's entropy and
 * OpenSSL. A password hash carries its own rounds and salt, so MatchesPassword can run Derive
 * again with them and compare the whole strings. A failure of the system or the library throws
 * instead of giving a weaker result.
 */
#include "server/Secrets.h"

#include <array>
#include <cstdint>
#include <stdexcept>

#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <unistd.h>

#include "server/Text.h"

namespace Praxim::Server::Secrets {
namespace {

// Applies to new hashes only; a stored hash is checked with the rounds written in it, so this can
// change without locking out existing accounts.
constexpr int PasswordRounds = 600'000;

using Hash = std::array<unsigned char, 32>;

std::string Hex(const Hash& hash) {
    return fmt::format("{:02x}", fmt::join(hash, ""));
}

// The salt is written as it is between colons, so it must not contain one: MatchesPassword splits
// there. The default alphabet of Random has none.
std::string Derive(std::string_view password, int rounds, std::string_view salt) {
    Hash hash{};
    if (!PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                           reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()), rounds,
                           EVP_sha256(), hash.size(), hash.data())) {
        throw std::runtime_error("Cannot hash a password");
    }
    return fmt::format("pbkdf2-sha256:{}:{}:{}", rounds, salt, Hex(hash));
}

}  // namespace

// Draws 64 new bits for each character. The alphabet must not be empty, since its size is the
// divisor.
std::string Random(std::size_t length, std::string_view alphabet) {
    std::string text;
    while (text.size() < length) {
        std::uint64_t bits = 0;
        if (getentropy(&bits, sizeof bits) != 0) throw std::runtime_error("The system gives no random numbers");
        text += alphabet[bits % alphabet.size()];
    }
    return text;
}

std::string Digest(std::string_view text) {
    Hash hash{};
    if (!EVP_Digest(text.data(), text.size(), hash.data(), nullptr, EVP_sha256(), nullptr)) {
        throw std::runtime_error("Cannot compute a digest");
    }
    return Hex(hash);
}

bool Equal(std::string_view one, std::string_view other) {
    // The sizes come first because CRYPTO_memcmp reads the same number of bytes from both.
    return one.size() == other.size() && CRYPTO_memcmp(one.data(), other.data(), one.size()) == 0;
}

std::string HashPassword(std::string_view password) {
    return Derive(password, PasswordRounds, Random(16));
}

bool MatchesPassword(std::string_view hash, std::string_view password) {
    const auto fields = Split(hash, ':');
    // Any other number of fields, or rounds that are no number, become 0, and the check below then
    // stops before Derive. The algorithm's name needs no test of its own: Derive writes it anew
    // and Equal compares it along with the rest.
    const int rounds = fields.size() == 4 ? ParseNumber(fields[1]).value_or(0) : 0;
    return rounds > 0 && Equal(hash, Derive(password, rounds, fields[2]));
}

}  // namespace Praxim::Server::Secrets
