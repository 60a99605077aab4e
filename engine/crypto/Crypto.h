#pragma once
// Cryptography for the game, over Mbed TLS (which builds for the desktop,
// Android and the web alike). Byte strings are std::vector<std::uint8_t>.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace dv {

using Bytes = std::vector<std::uint8_t>;

/// A cipher operation failed (bad key size, bad padding, damaged input).
class CryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace Crypto {

/// AES-256-CBC with PKCS#7 padding. Key 32 bytes, IV 16 bytes.
Bytes AesCbcEncrypt(std::span<const std::uint8_t> inKey, std::span<const std::uint8_t> inIv,
                    std::span<const std::uint8_t> inPlain);
/// Throws CryptoError on a wrong key size, a length that is not whole blocks, or bad padding.
Bytes AesCbcDecrypt(std::span<const std::uint8_t> inKey, std::span<const std::uint8_t> inIv,
                    std::span<const std::uint8_t> inCipher);

/// PBKDF2 with HMAC-SHA1 (the save key) or HMAC-SHA256 (the server's password hashes).
Bytes Pbkdf2Sha1(std::span<const std::uint8_t> inPassword, std::span<const std::uint8_t> inSalt, int inIterations,
                 std::size_t inLength);
Bytes Pbkdf2Sha256(std::span<const std::uint8_t> inPassword, std::span<const std::uint8_t> inSalt, int inIterations,
                   std::size_t inLength);

/// Bytes from a cryptographically secure generator.
Bytes RandomBytes(std::size_t inCount);

/// Two-key Triple DES (16-byte key) in ECB mode with PKCS#7 padding.
Bytes TripleDesEcbEncrypt(std::span<const std::uint8_t> inKey16, std::span<const std::uint8_t> inPlain);
Bytes TripleDesEcbDecrypt(std::span<const std::uint8_t> inKey16, std::span<const std::uint8_t> inCipher);

/// MD5 digest (16 bytes) and SHA-256 digest (32 bytes).
Bytes Md5(std::span<const std::uint8_t> inData);
Bytes Sha256(std::span<const std::uint8_t> inData);

/// Standard Base64 with padding; decoding throws CryptoError on bad input.
std::string Base64Encode(std::span<const std::uint8_t> inData);
Bytes Base64Decode(std::string_view inText);

/// Lower-case hexadecimal.
std::string ToHex(std::span<const std::uint8_t> inData);

/// Views of text as bytes and back.
inline std::span<const std::uint8_t> AsBytes(std::string_view inText) {
    return {reinterpret_cast<const std::uint8_t*>(inText.data()), inText.size()};
}
inline std::string ToText(std::span<const std::uint8_t> inBytes) {
    return {reinterpret_cast<const char*>(inBytes.data()), inBytes.size()};
}

/// Compares in time independent of where the inputs differ (for password hashes and tokens).
bool ConstantTimeEquals(std::span<const std::uint8_t> inA, std::span<const std::uint8_t> inB);

}  // namespace Crypto
}  // namespace dv
