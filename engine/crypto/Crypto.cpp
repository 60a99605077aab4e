/*
 * Wraps mbedtls ciphers, digests, key derivation and random numbers in functions that take byte
 * spans and return new buffers, with hand-written Base64, hex and byte comparison beside them. A
 * cipher call checks its key and lengths, sets up a context that frees itself, then works in place
 * on a copy of the input; PKCS#7 padding goes on before encryption and comes off after decryption.
 * Status codes from mbedtls pass through one check, so a failure leaves as a CryptoError. The
 * random generator is the only lasting state, made on first use and guarded by a mutex.
 */
#include "engine/crypto/Crypto.h"

#include <mbedtls/aes.h>
#include <mbedtls/ctr_drbg.h>
#include <mbedtls/des.h>
#include <mbedtls/entropy.h>
#include <mbedtls/md.h>
#include <mbedtls/md5.h>
#include <mbedtls/pkcs5.h>
#include <mbedtls/sha256.h>

#include <array>
#include <limits>
#include <memory>
#include <mutex>

namespace dv::Crypto {

namespace {

constexpr std::size_t AES_BLOCK = 16;
constexpr std::size_t DES_BLOCK = 8;

// Zero means success in mbedtls. The code is printed in decimal while the library's headers list
// it in hex: -32 in a message is -0x0020 there.
void Check(int inResult, const char* inWhat) {
    if (inResult != 0)
        throw CryptoError(std::string(inWhat) + " failed (mbedtls error " + std::to_string(inResult) + ")");
}

// Adds 1 to inBlock bytes, each holding the pad length. With a block of 16, 13 bytes gain three
// bytes of value 3, and 16 bytes gain a full block of 16s: without that block, Unpad could not
// tell data from padding.
Bytes Pad(std::span<const std::uint8_t> inPlain, std::size_t inBlock) {
    const std::size_t padLength = inBlock - inPlain.size() % inBlock;
    Bytes padded(inPlain.begin(), inPlain.end());
    padded.insert(padded.end(), padLength, static_cast<std::uint8_t>(padLength));
    return padded;
}

// Strips PKCS#7 padding; every pad byte is checked so damage anywhere in the last block shows.
void Unpad(Bytes& ioPlain, std::size_t inBlock) {
    if (ioPlain.empty()) throw CryptoError("Padding is invalid: no data");
    const std::size_t padLength = ioPlain.back();
    // Keeps the start index below from wrapping under zero, and refuses a pad longer than one
    // block, which Pad never writes.
    if (padLength == 0 || padLength > inBlock || padLength > ioPlain.size())
        throw CryptoError("Padding is invalid and cannot be removed");
    // Differences are gathered over the whole pad and tested once, so the loop does not stop at
    // the first wrong byte. The error text is the same as for a bad length.
    std::uint8_t diff = 0;
    for (std::size_t i = ioPlain.size() - padLength; i < ioPlain.size(); ++i)
        diff |= static_cast<std::uint8_t>(ioPlain[i] ^ padLength);
    if (diff != 0) throw CryptoError("Padding is invalid and cannot be removed");
    ioPlain.resize(ioPlain.size() - padLength);
}

// Empty input is refused as well, since Pad always produces at least one block. With a block of
// 16, 20 bytes leave a remainder of 4 and fail.
void CheckCipherLength(std::size_t inLength, std::size_t inBlock) {
    if (inLength == 0 || inLength % inBlock != 0)
        throw CryptoError("The input data is not a complete block (" + std::to_string(inLength) + " bytes)");
}

// Initialised in the constructor so that the destructor can free it even when key setup throws.
// Freeing also wipes the expanded key.
struct AesContext {
    mbedtls_aes_context Ctx;
    AesContext() { mbedtls_aes_init(&Ctx); }
    ~AesContext() { mbedtls_aes_free(&Ctx); }
    AesContext(const AesContext&) = delete;
    AesContext& operator=(const AesContext&) = delete;
};

struct Des3Context {
    mbedtls_des3_context Ctx;
    Des3Context() { mbedtls_des3_init(&Ctx); }
    ~Des3Context() { mbedtls_des3_free(&Ctx); }
    Des3Context(const Des3Context&) = delete;
    Des3Context& operator=(const Des3Context&) = delete;
};

// Setup allocates memory inside the context, so a plain copy would lead to freeing it twice.
struct MdContext {
    mbedtls_md_context_t Ctx;
    MdContext() { mbedtls_md_init(&Ctx); }
    ~MdContext() { mbedtls_md_free(&Ctx); }
    MdContext(const MdContext&) = delete;
    MdContext& operator=(const MdContext&) = delete;
};

// The library gets bare pointers and cannot see these sizes: key setup reads 32 bytes whatever the
// span holds, and the callers copy the IV into a 16-byte array.
void CheckAesArguments(std::span<const std::uint8_t> inKey, std::span<const std::uint8_t> inIv) {
    if (inKey.size() != 32)
        throw CryptoError("AES-256 needs a 32-byte key, got " + std::to_string(inKey.size()) + " bytes");
    if (inIv.size() != AES_BLOCK)
        throw CryptoError("AES-CBC needs a 16-byte IV, got " + std::to_string(inIv.size()) + " bytes");
}

// mbedtls reads 16 bytes through a bare pointer. The two 8-byte halves serve as first and second
// key, and the first is used again as the third.
void CheckDesKey(std::span<const std::uint8_t> inKey) {
    if (inKey.size() != 16)
        throw CryptoError("Two-key Triple DES needs a 16-byte key, got " + std::to_string(inKey.size()) +
                          " bytes");
}

Bytes Pbkdf2(mbedtls_md_type_t inType, std::span<const std::uint8_t> inPassword,
             std::span<const std::uint8_t> inSalt, int inIterations, std::size_t inLength) {
    // A negative count would become a huge one in the unsigned cast below.
    if (inIterations < 1) throw CryptoError("PBKDF2 needs at least one iteration");
    // The library takes a 32-bit length, so a larger one would be cut short by the cast.
    if (inLength == 0 || inLength > std::numeric_limits<std::uint32_t>::max())
        throw CryptoError("PBKDF2 output length out of range");
    MdContext md;
    // The final 1 asks for HMAC buffers, which PBKDF2 needs. A digest left out of the mbedtls
    // build gives a null info, which setup reports as an error.
    Check(mbedtls_md_setup(&md.Ctx, mbedtls_md_info_from_type(inType), 1), "PBKDF2 setup");
    Bytes out(inLength);
    Check(mbedtls_pkcs5_pbkdf2_hmac(&md.Ctx, inPassword.data(), inPassword.size(), inSalt.data(),
                                    inSalt.size(), static_cast<unsigned int>(inIterations),
                                    static_cast<std::uint32_t>(inLength), out.data()),
          "PBKDF2");
    return out;
}

// One generator for the process, seeded once from the platform entropy source.
class SecureRandom {
public:
    SecureRandom() {
        mbedtls_entropy_init(&_entropy);
        mbedtls_ctr_drbg_init(&_drbg);
        static constexpr char PERSONALISATION[] = "deepvein secure random";
        // The generator keeps the pointer to _entropy for later reseeding, so both must stay in
        // place together. The - 1 leaves out the text's closing zero byte.
        Check(mbedtls_ctr_drbg_seed(&_drbg, mbedtls_entropy_func, &_entropy,
                                    reinterpret_cast<const unsigned char*>(PERSONALISATION),
                                    sizeof PERSONALISATION - 1),
              "Seeding the random generator");
    }
    ~SecureRandom() {
        // Freed before the entropy context it points to.
        mbedtls_ctr_drbg_free(&_drbg);
        mbedtls_entropy_free(&_entropy);
    }
    SecureRandom(const SecureRandom&) = delete;
    SecureRandom& operator=(const SecureRandom&) = delete;

    void Fill(std::uint8_t* outData, std::size_t inCount) {
        // Held for the whole request, because each draw changes the generator's state.
        std::lock_guard lock(_mutex);
        while (inCount > 0) {
            // mbedtls refuses a larger single request. With the limit at 1024, 2500 bytes take
            // draws of 1024, 1024 and 452.
            const std::size_t chunk = std::min<std::size_t>(inCount, MBEDTLS_CTR_DRBG_MAX_REQUEST);
            Check(mbedtls_ctr_drbg_random(&_drbg, outData, chunk), "Drawing random bytes");
            outData += chunk;
            inCount -= chunk;
        }
    }

private:
    std::mutex _mutex;
    mbedtls_entropy_context _entropy;
    mbedtls_ctr_drbg_context _drbg;
};

constexpr char BASE64_ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of BASE64_ALPHABET. '=' gives -1 like any foreign character, so the decoder must
// handle padding before it asks here.
int Base64Value(char inChar) {
    if (inChar >= 'A' && inChar <= 'Z') return inChar - 'A';
    if (inChar >= 'a' && inChar <= 'z') return inChar - 'a' + 26;
    if (inChar >= '0' && inChar <= '9') return inChar - '0' + 52;
    if (inChar == '+') return 62;
    if (inChar == '/') return 63;
    return -1;
}

}  // namespace

// The result holds only the ciphertext, so the caller must keep the IV for decryption. Its length
// is the next multiple of 16 above the input's: 16 bytes become 32.
Bytes AesCbcEncrypt(std::span<const std::uint8_t> inKey, std::span<const std::uint8_t> inIv,
                    std::span<const std::uint8_t> inPlain) {
    CheckAesArguments(inKey, inIv);
    AesContext aes;
    Check(mbedtls_aes_setkey_enc(&aes.Ctx, inKey.data(), 256), "AES key setup");
    Bytes data = Pad(inPlain, AES_BLOCK);
    // mbedtls overwrites the IV as it chains blocks, so it gets a copy and the caller's stays as
    // it was.
    std::array<unsigned char, AES_BLOCK> iv{};
    std::copy(inIv.begin(), inIv.end(), iv.begin());
    Check(mbedtls_aes_crypt_cbc(&aes.Ctx, MBEDTLS_AES_ENCRYPT, data.size(), iv.data(), data.data(),
                                data.data()),
          "AES-CBC encryption");
    return data;
}

Bytes AesCbcDecrypt(std::span<const std::uint8_t> inKey, std::span<const std::uint8_t> inIv,
                    std::span<const std::uint8_t> inCipher) {
    CheckAesArguments(inKey, inIv);
    CheckCipherLength(inCipher.size(), AES_BLOCK);
    AesContext aes;
    // CBC decryption runs the cipher backwards and needs the decryption key schedule, not the one
    // set up for encryption.
    Check(mbedtls_aes_setkey_dec(&aes.Ctx, inKey.data(), 256), "AES key setup");
    Bytes data(inCipher.begin(), inCipher.end());
    std::array<unsigned char, AES_BLOCK> iv{};
    std::copy(inIv.begin(), inIv.end(), iv.begin());
    Check(mbedtls_aes_crypt_cbc(&aes.Ctx, MBEDTLS_AES_DECRYPT, data.size(), iv.data(), data.data(),
                                data.data()),
          "AES-CBC decryption");
    // A wrong key mostly shows up here as bad padding, but roughly one random last block in 256
    // ends in a valid pad, so success does not prove that the key or data was right.
    Unpad(data, AES_BLOCK);
    return data;
}

Bytes Pbkdf2Sha1(std::span<const std::uint8_t> inPassword, std::span<const std::uint8_t> inSalt,
                 int inIterations, std::size_t inLength) {
    return Pbkdf2(MBEDTLS_MD_SHA1, inPassword, inSalt, inIterations, inLength);
}

Bytes Pbkdf2Sha256(std::span<const std::uint8_t> inPassword, std::span<const std::uint8_t> inSalt,
                   int inIterations, std::size_t inLength) {
    return Pbkdf2(MBEDTLS_MD_SHA256, inPassword, inSalt, inIterations, inLength);
}

// If seeding throws, the static stays unbuilt and the next call tries again. Concurrent first
// calls wait for one construction.
Bytes RandomBytes(std::size_t inCount) {
    // Process-wide: seeded from the system once, it holds nothing of any one run.
    static SecureRandom generator;
    Bytes out(inCount);
    if (inCount > 0) generator.Fill(out.data(), inCount);
    return out;
}

Bytes TripleDesEcbEncrypt(std::span<const std::uint8_t> inKey16, std::span<const std::uint8_t> inPlain) {
    CheckDesKey(inKey16);
    Des3Context des;
    Check(mbedtls_des3_set2key_enc(&des.Ctx, inKey16.data()), "Triple DES key setup");
    Bytes data = Pad(inPlain, DES_BLOCK);
    // ECB links nothing between blocks, so there is no IV and each 8 bytes are encrypted alone, in
    // place. An 11-byte input is padded to 16 and takes two passes.
    for (std::size_t i = 0; i < data.size(); i += DES_BLOCK)
        Check(mbedtls_des3_crypt_ecb(&des.Ctx, data.data() + i, data.data() + i), "Triple DES encryption");
    return data;
}

Bytes TripleDesEcbDecrypt(std::span<const std::uint8_t> inKey16, std::span<const std::uint8_t> inCipher) {
    CheckDesKey(inKey16);
    CheckCipherLength(inCipher.size(), DES_BLOCK);
    Des3Context des;
    Check(mbedtls_des3_set2key_dec(&des.Ctx, inKey16.data()), "Triple DES key setup");
    Bytes data(inCipher.begin(), inCipher.end());
    // Relies on the length check above: a partial last block would make the cipher read and write
    // past the buffer.
    for (std::size_t i = 0; i < data.size(); i += DES_BLOCK)
        Check(mbedtls_des3_crypt_ecb(&des.Ctx, data.data() + i, data.data() + i), "Triple DES decryption");
    Unpad(data, DES_BLOCK);
    return data;
}

Bytes Md5(std::span<const std::uint8_t> inData) {
    // The digest size; mbedtls writes 16 bytes without being told how much room there is.
    Bytes out(16);
    Check(mbedtls_md5_ret(inData.data(), inData.size(), out.data()), "MD5");
    return out;
}

Bytes Sha256(std::span<const std::uint8_t> inData) {
    Bytes out(32);
    // The last argument selects the digest: 0 for SHA-256, 1 for SHA-224.
    Check(mbedtls_sha256_ret(inData.data(), inData.size(), out.data(), 0), "SHA-256");
    return out;
}

std::string Base64Encode(std::span<const std::uint8_t> inData) {
    std::string out;
    // Groups of three are rounded up: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((inData.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= inData.size(); i += 3) {
        // Three bytes form 24 bits, read off as four 6-bit indexes: "Man" is 0x4D616E, giving 19,
        // 22, 5 and 46, or "TWFu".
        const std::uint32_t n =
            (std::uint32_t(inData[i]) << 16) | (std::uint32_t(inData[i + 1]) << 8) | inData[i + 2];
        out += BASE64_ALPHABET[(n >> 18) & 63];
        out += BASE64_ALPHABET[(n >> 12) & 63];
        out += BASE64_ALPHABET[(n >> 6) & 63];
        out += BASE64_ALPHABET[n & 63];
    }
    const std::size_t rest = inData.size() - i;
    if (rest > 0) {
        // One or two leftover bytes fill the top of the 24 bits and the rest stays zero: "M"
        // becomes "TQ==" and "Ma" becomes "TWE=".
        std::uint32_t n = std::uint32_t(inData[i]) << 16;
        if (rest == 2) n |= std::uint32_t(inData[i + 1]) << 8;
        out += BASE64_ALPHABET[(n >> 18) & 63];
        out += BASE64_ALPHABET[(n >> 12) & 63];
        out += rest == 2 ? BASE64_ALPHABET[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Strict: line breaks and spaces are refused as bad characters, and missing padding fails the
// length test. Empty text gives no bytes.
Bytes Base64Decode(std::string_view inText) {
    if (inText.size() % 4 != 0)
        throw CryptoError("The input is not valid Base64: its length " + std::to_string(inText.size()) +
                          " is not a multiple of 4");
    Bytes out;
    out.reserve(inText.size() / 4 * 3);
    for (std::size_t i = 0; i < inText.size(); i += 4) {
        const bool last = i + 4 == inText.size();
        int padding = 0;
        std::uint32_t n = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            const char c = inText[i + j];
            int value = 0;
            // Padding counts only in the last two places of the final group. Elsewhere '=' falls
            // through and is refused. Here value stays 0, so the shift below still fills all 24
            // bits.
            if (c == '=' && last && j >= 2) {
                ++padding;
            } else {
                // Padding may only close the text: a letter after "=" is damage.
                if (padding > 0) throw CryptoError("The input is not valid Base64: data after padding");
                value = Base64Value(c);
                if (value < 0) throw CryptoError("The input is not valid Base64: bad character");
            }
            n = (n << 6) | static_cast<std::uint32_t>(value);
        }
        // Each '=' takes one byte off the group: "TQ==" gives n = 0x4D0000 with padding 2, so only
        // 0x4D is stored.
        out.push_back(static_cast<std::uint8_t>(n >> 16));
        if (padding < 2) out.push_back(static_cast<std::uint8_t>(n >> 8));
        if (padding < 1) out.push_back(static_cast<std::uint8_t>(n));
    }
    return out;
}

std::string ToHex(std::span<const std::uint8_t> inData) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string out;
    out.reserve(inData.size() * 2);
    for (std::uint8_t b : inData) {
        // High half first, and always two digits a byte: 10 becomes "0a".
        out += DIGITS[b >> 4];
        out += DIGITS[b & 15];
    }
    return out;
}

// Only a length mismatch returns early. For equal lengths every byte is read, so the loop's work
// does not depend on where the first difference lies. Two empty spans are equal.
bool ConstantTimeEquals(std::span<const std::uint8_t> inA, std::span<const std::uint8_t> inB) {
    if (inA.size() != inB.size()) return false;
    std::uint8_t diff = 0;
    for (std::size_t i = 0; i < inA.size(); ++i) diff |= static_cast<std::uint8_t>(inA[i] ^ inB[i]);
    return diff == 0;
}

}  // namespace dv::Crypto
