/*
 * Chains the engine's crypto calls into text-to-text helpers; both cipher directions derive their
 * key from the key text in the same way, so a change to one must be made in the other.
 */
#include "game/assets/MD5Extention.h"

#include "engine/crypto/Crypto.h"

namespace deepvein::MD5Extention {

std::string Encrypt(std::string_view inSource) {
    return dv::Crypto::ToHex(dv::Crypto::Md5(dv::Crypto::AsBytes(inSource)));
}

std::string Encryption(std::string_view inV, std::string_view inPrivatekey) {
    const dv::Bytes key = dv::Crypto::Md5(dv::Crypto::AsBytes(inPrivatekey));
    return dv::Crypto::Base64Encode(dv::Crypto::TripleDesEcbEncrypt(key, dv::Crypto::AsBytes(inV)));
}

std::string Decryption(std::string_view inS, std::string_view inPrivatekey) {
    // PKCS#7 pads even an empty text to a full block, so empty input is no cipher output and skips
    // decoding.
    if (inS.empty()) return {};
    const dv::Bytes key = dv::Crypto::Md5(dv::Crypto::AsBytes(inPrivatekey));
    return dv::Crypto::ToText(dv::Crypto::TripleDesEcbDecrypt(key, dv::Crypto::Base64Decode(inS)));
}

}  // namespace deepvein::MD5Extention
