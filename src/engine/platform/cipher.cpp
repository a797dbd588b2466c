#include "engine/platform/cipher.h"

#include <memory>

#include <fmt/format.h>
#include <openssl/evp.h>

namespace korvath::cipher {
namespace {

constexpr std::size_t BlockLength = 16;

enum class Direction { Decrypt = 0, Encrypt = 1 };

const unsigned char* BytesOf(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

unsigned char* WritableBytesOf(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

std::string RunAes(std::string_view input, std::string_view key, Direction direction) {
    if (key.size() != AesKeyLength) {
        throw CipherError(fmt::format("The cipher key must have {} characters", AesKeyLength));
    }
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                            EVP_CIPHER_CTX_free);
    std::string output(input.size() + BlockLength, '\0');
    int bodyLength = 0;
    int tailLength = 0;
    const bool succeeded =
        context &&
        EVP_CipherInit_ex(context.get(), EVP_aes_256_ecb(), nullptr, BytesOf(key), nullptr,
                          static_cast<int>(direction)) == 1 &&
        EVP_CipherUpdate(context.get(), WritableBytesOf(output), &bodyLength, BytesOf(input),
                         static_cast<int>(input.size())) == 1 &&
        EVP_CipherFinal_ex(context.get(), WritableBytesOf(output) + bodyLength, &tailLength) == 1;
    if (!succeeded) {
        throw CipherError(direction == Direction::Encrypt
                              ? "The data could not be encrypted"
                              : "The data is damaged or was encrypted with another key");
    }
    output.resize(bodyLength + tailLength);
    return output;
}

} // namespace

std::string ToBase64(std::string_view bytes) {
    // The encoder also writes a terminating zero.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(
        EVP_EncodeBlock(WritableBytesOf(text), BytesOf(bytes), static_cast<int>(bytes.size())));
    return text;
}

std::string FromBase64(std::string_view text) {
    const std::size_t firstPad = text.find('=');
    const std::size_t padding = firstPad == text.npos ? 0 : text.size() - firstPad;
    const bool wellShaped =
        text.size() % 4 == 0 && padding <= 2 && (padding == 0 || text.back() == '=');

    std::string bytes(text.size() / 4 * 3, '\0');
    if (!wellShaped ||
        EVP_DecodeBlock(WritableBytesOf(bytes), BytesOf(text), static_cast<int>(text.size())) !=
            static_cast<int>(bytes.size())) {
        throw CipherError("The text is not Base64");
    }
    bytes.resize(bytes.size() - padding);
    return bytes;
}

std::string EncryptAes(std::string_view plain, std::string_view key) {
    return RunAes(plain, key, Direction::Encrypt);
}

std::string DecryptAes(std::string_view enciphered, std::string_view key) {
    return RunAes(enciphered, key, Direction::Decrypt);
}

} // namespace korvath::cipher
