/*
 * Pins the digest and the text cipher to fixed expected outputs, so a change in hashing, key
 * derivation, padding or encoding shows up as a different string. Round trips then cover the way
 * back, and the last cases require an exception for input that can't be decrypted.
 */
#include "game/assets/MD5Extention.h"

#include <gtest/gtest.h>

#include "engine/crypto/Crypto.h"

namespace deepvein {
namespace {

TEST(MD5ExtentionTest, EncryptGivesTheRfc1321DigestsInLowerCaseHex) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, digest] : cases) EXPECT_EQ(MD5Extention::Encrypt(text), digest) << text;
}

TEST(MD5ExtentionTest, EncryptionMatchesAnIndependentTripleDesAndIsDeterministic) {
    // Expected texts computed with a separate Triple DES implementation, key MD5("bridge-key").
    const std::pair<std::string, std::string> cases[] = {
        {"", "QoXTGjnY6Z0="},
        {"hello", "O9GbsvHUMd8="},
        {"gold \xea\xb8\x88\xed\x99\x94", "CyN8q4/TiTcNvge6yjQPcg=="},
    };
    // Padding rounds up to whole 8-byte blocks: "hello" fills one block, 12 base64 characters,
    // while the 11 bytes of the gold text need two, 24 characters.
    for (const auto& [plain, cipher] : cases) {
        EXPECT_EQ(MD5Extention::Encryption(plain, "bridge-key"), cipher) << plain;
        EXPECT_EQ(MD5Extention::Encryption(plain, "bridge-key"),
                  MD5Extention::Encryption(plain, "bridge-key"));
    }
    // Even empty text gets a full block of padding, and 8 bytes make 12 characters of base64.
    EXPECT_EQ(MD5Extention::Encryption("", "any key").size(), 12u);
}

TEST(MD5ExtentionTest, DecryptionRoundTripsAnyTextAndFailsLoudlyOnBadInput) {
    // The lengths matter here: "exactly8" fills its block, so the padding needs a second one, and
    // the last text has characters of several bytes.
    for (const std::string text : {"", "x", "exactly8", "a longer text of several blocks: 0123456789",
                                   "\xed\x95\x9c\xea\xb5\xad\xec\x96\xb4 \xf0\x9f\x98\x80"}) {
        EXPECT_EQ(MD5Extention::Decryption(MD5Extention::Encryption(text, "k1"), "k1"), text);
    }
    // Empty cipher text holds no block at all, yet it gives empty text instead of an error.
    EXPECT_EQ(MD5Extention::Decryption("", "k1"), "");
    EXPECT_THROW(MD5Extention::Decryption("not base64!", "k1"), dv::CryptoError);
    EXPECT_THROW(MD5Extention::Decryption("QUJD", "k1"), dv::CryptoError);  // 3 bytes: not a whole block
    // "hello" under another key: fixed data, so the padding check fails every run.
    EXPECT_THROW(MD5Extention::Decryption("O9GbsvHUMd8=", "other key"), dv::CryptoError);
}

}  // namespace
}  // namespace deepvein
