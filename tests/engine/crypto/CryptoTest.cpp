/*
 * Checks the Crypto functions against published answers, against their own inverses and against
 * malformed input. Hex or text is turned into bytes, passed through a function, and the result is
 * compared as lowercase hex or as bytes. Decryption and decoding are fed what encryption and
 * encoding gave, so the two directions are tested as pairs. Bad keys, lengths, padding and text
 * must end in a CryptoError and not in a wrong result. The tests share no state and can run in any
 * order.
 */
#include "engine/crypto/Crypto.h"

#include <gtest/gtest.h>

#include <set>

namespace dv {
namespace {

// Reads two digits at a time. An odd last digit is dropped, so "0a1" gives the single byte 0x0a,
// and a pair that does not start as a number makes std::stoi throw.
Bytes FromHex(std::string_view inHex) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < inHex.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(inHex.substr(i, 2)), nullptr, 16)));
    return out;
}

// Hex of the first bytes of a result, for vectors that cover only a prefix.
std::string HexPrefix(const Bytes& inData, std::size_t inCount) {
    // The count is cut to the size at hand, because first() on a span has undefined behaviour when
    // asked for more than it holds.
    return Crypto::ToHex(std::span<const std::uint8_t>(inData).first(std::min(inCount, inData.size())));
}

// Copies the viewed bytes, so the result does not depend on how long inText lives.
Bytes Text(std::string_view inText) {
    auto span = Crypto::AsBytes(inText);
    return {span.begin(), span.end()};
}

// Password and Salt are std::string, not char pointers, so that a zero byte inside them counts as
// content. Expected holds two hex digits for each of the Length bytes.
struct Pbkdf2Case {
    std::string Password;
    std::string Salt;
    int Iterations;
    std::size_t Length;
    std::string Expected;
};

TEST(CryptoTest, Pbkdf2Sha1MatchesRfc6070) {
    using namespace std::string_literals;
    // SHA-1 gives 20 bytes a block, so the case of 25 needs a second block and keeps 5 bytes of
    // it. The s suffix in the last case keeps the text past the zero byte: "pass\0word"s has 9
    // characters, while a plain literal would end after 4.
    const Pbkdf2Case cases[] = {
        {"password", "salt", 1, 20, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        {"password", "salt", 2, 20, "ea600e44311f192490414fa62d3027f05da0c066"},
        {"password", "salt", 4096, 20, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {"pass\0word"s, "sa\0lt"s, 4096, 16, "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Crypto::ToHex(Crypto::Pbkdf2Sha1(Crypto::AsBytes(c.Password), Crypto::AsBytes(c.Salt),
                                                   c.Iterations, c.Length)),
                  c.Expected)
            << c.Password << " / " << c.Iterations;
    }
}

TEST(CryptoTest, Pbkdf2Sha256MatchesRfc7914) {
    // 64 bytes are two SHA-256 blocks, so these cases also cover joining one block to the next.
    const Pbkdf2Case cases[] = {
        {"passwd", "salt", 1, 64,
         "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc49ca9cccf179b645991664b39d77ef317c7"
         "1b845b1e30b"
         "d509112041d3a19783"},
        {"Password", "NaCl", 80000, 64,
         "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56a1d425a1225833549adb841b51c9b3176a2"
         "72bdebba1d0"
         "78478f62b397f33c8d"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Crypto::ToHex(Crypto::Pbkdf2Sha256(Crypto::AsBytes(c.Password), Crypto::AsBytes(c.Salt),
                                                     c.Iterations, c.Length)),
                  c.Expected)
            << c.Password;
    }
}

TEST(CryptoTest, Pbkdf2RejectsBadParameters) {
    // Each call has a single bad value, first zero iterations and then zero length, so neither
    // check can hide behind the other.
    EXPECT_THROW(Crypto::Pbkdf2Sha1(Crypto::AsBytes("p"), Crypto::AsBytes("salt1234"), 0, 32), CryptoError);
    EXPECT_THROW(Crypto::Pbkdf2Sha1(Crypto::AsBytes("p"), Crypto::AsBytes("salt1234"), 1, 0), CryptoError);
}

// NIST SP 800-38A F.2.5 / F.2.6 (CBC-AES256). Our mode pads, so the vector is the
// first four blocks of the output and the fifth is one block of padding.
TEST(CryptoTest, AesCbcMatchesNistVectorAndRoundTrips) {
    const Bytes key = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const Bytes iv = FromHex("000102030405060708090a0b0c0d0e0f");
    const Bytes plain = FromHex(
        "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e5130c81c46a35ce411e5fbc1191a0a52eff69f"
        "2445df4f9b1"
        "7ad2b417be66c3710");
    const std::string expected =
        "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d39f23369a9d9bacfa530e26304231461b2eb"
        "05e2c39be9f"
        "cda6c19078c6a9d1b";

    const Bytes cipher = Crypto::AesCbcEncrypt(key, iv, plain);
    // The 64 plain bytes already fill four blocks, so padding adds a whole fifth one and the
    // output is 80 bytes.
    ASSERT_EQ(cipher.size(), plain.size() + 16);
    EXPECT_EQ(HexPrefix(cipher, plain.size()), expected);
    EXPECT_EQ(Crypto::AesCbcDecrypt(key, iv, cipher), plain);

    // Every length pads up to the next whole block, including the empty text.
    for (std::size_t length : {0u, 1u, 15u, 16u, 17u, 31u, 100u}) {
        const Bytes text(length, 0x5a);
        const Bytes c = Crypto::AesCbcEncrypt(key, iv, text);
        // The division rounds down before one block is added: 0 and 15 bytes give 16, 16 gives 32,
        // and 100 gives (6 + 1) * 16 = 112.
        EXPECT_EQ(c.size(), (length / 16 + 1) * 16) << length;
        EXPECT_EQ(Crypto::AesCbcDecrypt(key, iv, c), text) << length;
    }
}

TEST(CryptoTest, AesCbcRejectsBadKeysLengthsAndPadding) {
    const Bytes key(32, 7);
    const Bytes iv(16, 9);
    // The text has 10 bytes, so this is exactly one block of 16; the cut to 15 bytes below
    // therefore leaves no whole block.
    const Bytes cipher = Crypto::AesCbcEncrypt(key, iv, Crypto::AsBytes("{\"Gold\":1}"));

    // 16 bytes would be a proper AES-128 key, but this mode takes 32 and must refuse it rather
    // than switch to another key size.
    EXPECT_THROW(Crypto::AesCbcEncrypt(Bytes(16, 7), iv, cipher), CryptoError);
    EXPECT_THROW(Crypto::AesCbcDecrypt(Bytes(31, 7), iv, cipher), CryptoError);
    EXPECT_THROW(Crypto::AesCbcDecrypt(key, Bytes(8, 9), cipher), CryptoError);
    // Even an empty text encrypts to 16 bytes, so an empty cipher text can't be the result of any
    // encryption.
    EXPECT_THROW(Crypto::AesCbcDecrypt(key, iv, Bytes{}), CryptoError);
    EXPECT_THROW(Crypto::AesCbcDecrypt(key, iv, std::span<const std::uint8_t>(cipher).first(15)),
                 CryptoError);

    // A plain text whose last block does not end in valid PKCS#7 padding.
    for (std::uint8_t last : {std::uint8_t{0}, std::uint8_t{17}, std::uint8_t{0xff}}) {
        // A valid last byte is a padding count from 1 to 16. The values tried are just below that
        // range, just above it and far above it.
        Bytes raw(16, 3);
        raw.back() = last;
        // Encrypting 16 bytes yields 32; the first block is the raw block in CBC.
        const Bytes twoBlocks = Crypto::AesCbcEncrypt(key, iv, raw);
        // Keeping only the first 16 bytes drops the block of real padding, so decryption takes the
        // last byte of raw for the padding count.
        EXPECT_THROW(Crypto::AesCbcDecrypt(key, iv, std::span<const std::uint8_t>(twoBlocks).first(16)),
                     CryptoError)
            << int(last);
    }
    // Padding bytes that disagree with the length byte (…, 0x01, 0x02).
    Bytes uneven(16, 1);
    // A last byte of 2 calls for two bytes of 2, but the one before it is 1. A check of the count
    // alone would accept this block.
    uneven[15] = 2;
    const Bytes c = Crypto::AesCbcEncrypt(key, iv, uneven);
    EXPECT_THROW(Crypto::AesCbcDecrypt(key, iv, std::span<const std::uint8_t>(c).first(16)), CryptoError);

    // The wrong key fails on padding almost always; with this fixed data it does.
    EXPECT_THROW(Crypto::AesCbcDecrypt(Bytes(32, 8), iv, cipher), CryptoError);
}

TEST(CryptoTest, TripleDesMatchesKnownAnswers) {
    // K1 == K2 reduces two-key EDE to single DES: the classic worked DES example.
    EXPECT_EQ(HexPrefix(Crypto::TripleDesEcbEncrypt(FromHex("133457799bbcdff1133457799bbcdff1"),
                                                    FromHex("0123456789abcdef")),
                        8),
              "85e813540f0ab405");

    // Two distinct keys, checked against an independent implementation.
    const Bytes key = FromHex("0123456789abcdeffedcba9876543210");
    const Bytes cipher = Crypto::TripleDesEcbEncrypt(key, Crypto::AsBytes("Now is the time for all "));
    // The 24 bytes of text fill three blocks of 8, and padding adds a fourth. The known answer
    // below covers just the three blocks of text.
    ASSERT_EQ(cipher.size(), 32u);
    EXPECT_EQ(HexPrefix(cipher, 24), "d80a0d8b2bae5e4e6a0094171abcfc2775d2235a706e232c");
    EXPECT_EQ(Crypto::ToHex(Crypto::TripleDesEcbEncrypt(key, Crypto::AsBytes("abc"))), "9a6b3e68c3245c62");
    EXPECT_EQ(Crypto::ToText(Crypto::TripleDesEcbDecrypt(key, cipher)), "Now is the time for all ");

    // ECB: the same block gives the same output, and the empty text is one block of padding.
    const Bytes twice = Crypto::TripleDesEcbEncrypt(key, Crypto::AsBytes("12345678123456780"));
    // The input is "12345678" twice and one more character, which keeps the padding out of the two
    // blocks compared here.
    EXPECT_EQ(Bytes(twice.begin(), twice.begin() + 8), Bytes(twice.begin() + 8, twice.begin() + 16));
    EXPECT_EQ(Crypto::TripleDesEcbEncrypt(key, Bytes{}).size(), 8u);
}

TEST(CryptoTest, TripleDesRejectsBadInput) {
    const Bytes key = FromHex("0123456789abcdeffedcba9876543210");
    // The key must be the 16 bytes of two-key triple DES. Neither 24 bytes, the three-key form,
    // nor the 8 bytes of single DES is taken.
    EXPECT_THROW(Crypto::TripleDesEcbEncrypt(Bytes(24, 1), Crypto::AsBytes("x")), CryptoError);
    // The cipher text is a whole block here, so the key length is the only thing wrong.
    EXPECT_THROW(Crypto::TripleDesEcbDecrypt(Bytes(8, 1), Bytes(8, 0)), CryptoError);
    EXPECT_THROW(Crypto::TripleDesEcbDecrypt(key, Bytes(7, 0)), CryptoError);
    EXPECT_THROW(Crypto::TripleDesEcbDecrypt(key, Bytes{}), CryptoError);
    // ECB output holds nothing that names its key, so a wrong one shows only through padding that
    // does not fit. The data is fixed, which keeps the outcome the same on every run.
    const Bytes cipher = Crypto::TripleDesEcbEncrypt(key, Crypto::AsBytes("secret text"));
    EXPECT_THROW(Crypto::TripleDesEcbDecrypt(FromHex("00112233445566778899aabbccddeeff"), cipher),
                 CryptoError);
}

TEST(CryptoTest, DigestsMatchPublishedVectors) {
    // MD5 works on blocks of 64 bytes and appends at least 9 of its own. The text of 62 characters
    // thus spills into a second block by its padding, and the one of 80 by its content.
    const std::pair<std::string, std::string> md5[] = {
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
    for (const auto& [text, hex] : md5)
        EXPECT_EQ(Crypto::ToHex(Crypto::Md5(Crypto::AsBytes(text))), hex) << text;

    EXPECT_EQ(Crypto::ToHex(Crypto::Sha256(Crypto::AsBytes(""))),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Crypto::ToHex(Crypto::Sha256(Crypto::AsBytes("abc"))),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(CryptoTest, Base64MatchesRfc4648AndRoundTripsBinary) {
    // The prefixes of "foobar" go through each remainder of a length divided by three: one byte
    // left over gives "==", two give "=", none gives no padding.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"user_data", "dXNlcl9kYXRh"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Crypto::Base64Encode(Crypto::AsBytes(plain)), encoded);
        EXPECT_EQ(Crypto::ToText(Crypto::Base64Decode(encoded)), plain);
    }
    Bytes all(256);
    for (int i = 0; i < 256; ++i) all[i] = static_cast<std::uint8_t>(i);
    const std::string text = Crypto::Base64Encode(all);
    // These two characters belong to the standard alphabet; the URL variant has '-' and '_' in
    // their place, so a switch to it would fail here.
    EXPECT_NE(text.find('+'), std::string::npos);
    EXPECT_NE(text.find('/'), std::string::npos);
    EXPECT_EQ(Crypto::Base64Decode(text), all);
}

TEST(CryptoTest, Base64RejectsBadText) {
    // Covers lengths that are no multiple of four, a character outside the alphabet, padding that
    // is too long, misplaced or followed by more data, and white space, which is refused and not
    // skipped.
    for (const char* bad :
         {"Zg=", "Zm9", "Zm9v!A==", "Z===", "Zg=a", "=Zg=", "Zm9vYg==Zm9v", "Zm 9", "Zm9v\n"}) {
        EXPECT_THROW(Crypto::Base64Decode(bad), CryptoError) << bad;
    }
}

TEST(CryptoTest, RandomBytesAreFreshAndSized) {
    EXPECT_TRUE(Crypto::RandomBytes(0).empty());
    // A set drops duplicates, so 64 entries at the end mean that no two results were equal. With
    // 16 random bytes a chance repeat is out of practical reach.
    std::set<Bytes> seen;
    for (int i = 0; i < 64; ++i) {
        const Bytes iv = Crypto::RandomBytes(16);
        ASSERT_EQ(iv.size(), 16u);
        seen.insert(iv);
    }
    EXPECT_EQ(seen.size(), 64u);
    // Larger than one generator request: the output is drawn in chunks and all of it is filled.
    const Bytes big = Crypto::RandomBytes(5000);
    // This must stop the test on failure, since the next line steps back 64 bytes from the end.
    ASSERT_EQ(big.size(), 5000u);
    EXPECT_NE(Bytes(big.end() - 64, big.end()), Bytes(64, 0));
}

TEST(CryptoTest, ConstantTimeEqualsComparesWholeContent) {
    // The others differ in the last character, in the first, and in length alone, so a comparison
    // that stops early or looks only at the shorter text fails. Just the answers are checked here,
    // not the time taken.
    const Bytes a = Text("token-123");
    EXPECT_TRUE(Crypto::ConstantTimeEquals(a, Text("token-123")));
    EXPECT_FALSE(Crypto::ConstantTimeEquals(a, Text("token-124")));
    EXPECT_FALSE(Crypto::ConstantTimeEquals(a, Text("Token-123")));
    EXPECT_FALSE(Crypto::ConstantTimeEquals(a, Text("token-12")));
    EXPECT_TRUE(Crypto::ConstantTimeEquals(Bytes{}, Bytes{}));
}

}  // namespace
}  // namespace dv
