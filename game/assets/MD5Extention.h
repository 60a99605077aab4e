#pragma once
// Stateless text helpers: an MD5 digest in hex, and a reversible text cipher
// (two-key Triple DES keyed by the MD5 of a private key text, Base64 output).
#include <string>
#include <string_view>

namespace deepvein::MD5Extention {

/// 32 lower-case hex digits of the MD5 digest of the text's UTF-8 bytes.
std::string Encrypt(std::string_view inSource);

/// Base64 of the text under Triple DES (ECB, PKCS#7) keyed by MD5(inPrivatekey).
/// The same text and key always give the same output.
std::string Encryption(std::string_view inV, std::string_view inPrivatekey);

/// The plain text of an Encryption result; empty input gives empty text. Bad Base64,
/// a wrong length or bad padding (most wrong keys) throw dv::CryptoError.
std::string Decryption(std::string_view inS, std::string_view inPrivatekey);

}  // namespace deepvein::MD5Extention
