/*
 * Turns a text into UTF-16LE bytes, runs them through OpenSSL's AES-256-CBC and writes the result
 * as Base64; Decrypt walks the same steps backwards. Both directions share RunCipher, which asks
 * the deployment for key and IV on each call. A change to byte order, cipher or padding would make
 * texts stored earlier unreadable.
 */
#include "framework/services/storage/Crypto.h"

#include <memory>

#include <openssl/evp.h>

#include "engine/core/Strings.h"
#include "engine/core/Unicode.h"
#include "framework/services/config/Deployment.h"

namespace Praxim::Crypto {
namespace {

constexpr size_t BlockSize = 16;
constexpr size_t KeySize = 32;
constexpr size_t ShortestInput = 8;

// The numbers are passed to EVP_CipherInit_ex, where 1 encrypts and 0 decrypts.
enum class Direction { Decrypt = 0, Encrypt = 1 };

const unsigned char* BytesOf(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

unsigned char* BufferOf(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

std::string RunCipher(std::string_view input, Direction direction) {
    const std::string& key = Deployment::Require(&Deployment::CipherKey);
    const std::string& iv = Deployment::Require(&Deployment::CipherIv);
    // OpenSSL is given bare pointers and reads 32 and 16 bytes from them, so a shorter string
    // would be read past its end.
    if (key.size() != KeySize || iv.size() != BlockSize) {
        throw DeploymentException("The deployment's 'cipherKey' must have 32 characters, and its 'cipherIv' 16.");
    }
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  &EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes, so one extra block is room enough; body + tail is the true
    // length.
    std::string output(input.size() + BlockSize, '\0');
    int body = 0, tail = 0;
    if (!context ||
        !EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, BytesOf(key), BytesOf(iv),
                           static_cast<int>(direction)) ||
        !EVP_CipherUpdate(context.get(), BufferOf(output), &body, BytesOf(input), static_cast<int>(input.size())) ||
        !EVP_CipherFinal_ex(context.get(), BufferOf(output) + body, &tail)) {
        throw CryptographicException("The text is damaged, or was encrypted with another key.");
    }
    output.resize(body + tail);
    return output;
}

std::string ToBase64(std::string_view bytes) {
    // 16 bytes need 24 characters, plus one for the NUL that EVP_EncodeBlock writes; its return
    // value leaves the NUL out, so resize drops it.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(EVP_EncodeBlock(BufferOf(text), BytesOf(bytes), static_cast<int>(bytes.size())));
    return text;
}

std::string FromBase64(std::string_view text) {
    text = Strings::Trim(text);
    // EVP_DecodeBlock counts padding as zero bytes: 24 characters ending in == decode to 18, and
    // taking off 2 leaves the true 16.
    const size_t padding = text.size() - std::min(text.find('='), text.size());
    std::string bytes(text.size(), '\0');
    const int size = EVP_DecodeBlock(BufferOf(bytes), BytesOf(text), static_cast<int>(text.size()));
    if (size < 0 || text.size() % 4 != 0 || padding > 2 || static_cast<size_t>(size) < padding) {
        throw FormatException("The text is not Base64.");
    }
    bytes.resize(size - padding);
    return bytes;
}

}  // namespace

std::string Encrypt(std::string_view text) {
    if (text.empty()) return {};
    std::string bytes;
    for (const char16_t unit : Unicode::ToUtf16(text)) {
        // Low byte first, whatever the machine's own byte order; Decrypt joins the pairs in the
        // same order.
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return ToBase64(RunCipher(bytes, Direction::Encrypt));
}

std::string Decrypt(std::string_view text) {
    if (text.empty()) return {};
    const std::string encrypted = FromBase64(text);
    if (encrypted.size() < ShortestInput) throw ArgumentException("Invalid input data");

    const std::string bytes = RunCipher(encrypted, Direction::Decrypt);
    // Each UTF-16 unit takes two bytes, so an odd count would leave half a unit over.
    if (bytes.size() % 2 != 0) throw CryptographicException("What was decrypted is not a text.");
    const unsigned char* pair = BytesOf(bytes);
    std::u16string units(bytes.size() / 2, u'\0');
    for (char16_t& unit : units) {
        unit = static_cast<char16_t>(pair[0] | pair[1] << 8);
        pair += 2;
    }
    return Unicode::FromUtf16(units);
}

}  // namespace Praxim::Crypto
