// Any bytes as an enciphered value of the saved game, the Base64 text that follows its marker.
#include "engine/platform/cipher.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace cipher = korvath::cipher;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string bytes;
    try {
        bytes = cipher::FromBase64(text);
    } catch (const cipher::CipherError&) {
        return 0;
    }
    if (cipher::FromBase64(cipher::ToBase64(bytes)) != bytes) {
        std::abort();
    }
    const std::string key(cipher::AesKeyLength, 'k');
    try {
        const std::string plain = cipher::DecryptAes(bytes, key);
        if (cipher::DecryptAes(cipher::EncryptAes(plain, key), key) != plain) {
            std::abort();
        }
    } catch (const cipher::CipherError&) {
        // The game logs it and reads the value as absent.
    }
    return 0;
}
