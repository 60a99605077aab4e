/*
 * Turns loose text into numbers, giving zero for unreadable text and for the words null and none.
 * ToInt(), ToLong() and ToFloat() share one template, while ToDecimal() scans the digits itself.
 * IsNullOrEmpty() decides what counts as missing, and its overloads settle null pointers and empty
 * optionals before reaching the string_view one. The scene helpers act on a component's owner and
 * do nothing when the component or its owner is null.
 */
#include "game/common/CommonExtensions.h"

#include <charconv>
#include <cmath>

#include "engine/core/CharConv.h"
#include "engine/crypto/Crypto.h"

namespace deepvein::CommonExtensions {
namespace {

// Blanks around and one leading sign are allowed; "+" is dropped for from_chars.
template <class T>
T ParseOrZero(std::string_view inText) {
    if (IsNullOrEmpty(inText)) return T{};
    std::string_view text = TrimBlanks(inText);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Dropping the plus from "+-5" would leave a readable "-5", so the pair is rejected here.
        if (!text.empty() && text.front() == '-') return T{};
    }
    if (text.empty()) return T{};
    T value{};
    auto [end, ec] = dv::FromChars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "12abc" stops at the a and gives 0, not 12. A value out of
    // range for T also gives 0.
    if (ec != std::errc() || end != text.data() + text.size()) return T{};
    if constexpr (std::is_floating_point_v<T>) {
        // Infinity and NaN become zero too, so callers can calculate with the result unchecked.
        if (!std::isfinite(value)) return T{};
    }
    return value;
}

}  // namespace

std::string_view TrimBlanks(std::string_view inText) {
    auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!inText.empty() && blank(inText.front())) inText.remove_prefix(1);
    while (!inText.empty() && blank(inText.back())) inText.remove_suffix(1);
    return inText;
}

bool IsNullOrEmpty(std::string_view inText) {
    if (inText.empty()) return true;
    // Both words have four letters, so other lengths are settled without a copy. Blanks are not
    // trimmed: " null " does not count as empty.
    if (inText.size() != 4) return false;
    std::string lower(inText);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower == "null" || lower == "none";
}

// Without this overload a std::string argument would be ambiguous, as it converts equally well to
// string_view and to optional.
bool IsNullOrEmpty(const std::string& inText) {
    return IsNullOrEmpty(std::string_view(inText));
}

bool IsNullOrEmpty(const char* inText) {
    return inText == nullptr || IsNullOrEmpty(std::string_view(inText));
}

bool IsNullOrEmpty(const std::string* inText) {
    return inText == nullptr || IsNullOrEmpty(std::string_view(*inText));
}

bool IsNullOrEmpty(const std::optional<std::string>& inText) {
    return !inText.has_value() || IsNullOrEmpty(std::string_view(*inText));
}

// "3000000000" does not fit a 32-bit int and gives 0 here, while ToLong() reads it.
int ToInt(std::string_view inText) {
    return ParseOrZero<int>(inText);
}

std::int64_t ToLong(std::string_view inText) {
    return ParseOrZero<std::int64_t>(inText);
}

float ToFloat(std::string_view inText) {
    return ParseOrZero<float>(inText);
}

Decimal ToDecimal(std::string_view inText) {
    if (IsNullOrEmpty(inText)) return {0};
    std::string_view text = TrimBlanks(inText);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    // Digits with at most one point and an optional minus: no exponent, names or blanks.
    std::size_t pos = !text.empty() && text.front() == '-' ? 1 : 0;
    bool digit = false, point = false;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return {0};
        }
    }
    // Stops "-" and ".", which pass the scan above; ".5" and "5." hold a digit and are accepted.
    if (!digit) return {0};
    // Digit by digit: exact in a decimal type, and no trip through its text reader.
    Decimal value(0);
    int fractionDigits = 0;
    bool inFraction = false;
    for (char c : text) {
        if (c == '.') {
            inFraction = true;
        } else if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
            if (inFraction) ++fractionDigits;
        }
    }
    // Scaling happens once, at the end: "-12.50" gathers 1250 with two fraction digits, becomes
    // 12.5 here and gets its minus below.
    if (fractionDigits > 0) value /= boost::multiprecision::pow(Decimal(10), fractionDigits);
    return text.front() == '-' ? Decimal(-value) : value;
}

// Hashes the bytes as given, so empty text and "null" are not treated as missing.
std::string MD5(std::string_view inText) {
    return dv::Crypto::ToHex(dv::Crypto::Md5(dv::Crypto::AsBytes(inText)));
}

void SetParent(dv::Component* inComponent, dv::Component* inParent) {
    // A null parent is passed on as a null scene object, not ignored like a null child.
    SetParent(inComponent, inParent ? inParent->Owner() : nullptr);
}

void SetParent(dv::Component* inComponent, dv::SceneObject* inParent) {
    if (inComponent == nullptr || inComponent->Owner() == nullptr) return;
    inComponent->Owner()->SetParent(inParent);
}

void SetLocalPosition(dv::Component* inComponent, float inX, float inY, float inZ) {
    if (inComponent == nullptr || inComponent->Owner() == nullptr) return;
    inComponent->Owner()->SetLocalPosition(dv::Vector3(inX, inY, inZ));
}

void SetActive(dv::Component* inComponent, bool inValue) {
    if (inComponent == nullptr || inComponent->Owner() == nullptr) return;
    inComponent->Owner()->SetActive(inValue);
}

}  // namespace deepvein::CommonExtensions
