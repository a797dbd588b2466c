#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

/// Base64 and AES. Bytes travel in strings.
namespace korvath::cipher {

/// The input is not Base64, was enciphered with another key, or the key has the wrong length.
class CipherError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr std::size_t AesKeyLength = 32;

/// The standard alphabet, padded with "=", on one line.
std::string ToBase64(std::string_view bytes);
std::string FromBase64(std::string_view text);

/// AES-256 in ECB mode with PKCS7 padding. Equal input gives equal output, which lets the result
/// serve as a look-up key; it keeps data from casual editing, not from an attacker.
std::string EncryptAes(std::string_view plain, std::string_view key);
std::string DecryptAes(std::string_view enciphered, std::string_view key);

} // namespace korvath::cipher
