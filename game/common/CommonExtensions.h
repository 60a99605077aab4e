#pragma once
// Helpers many parts of the game share: the game's own rule for "empty" text,
// lenient number reading, an MD5 hex digest and a few scene-object shortcuts.
#include <concepts>
#include <cstdint>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>

// g++ 12 at -O3 reports a false -Wrestrict inside the decimal type's text code
// (std::string::insert inlined into Boost) wherever it is instantiated.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
#include <boost/multiprecision/cpp_dec_float.hpp>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

namespace deepvein {

/// A decimal number of 28 significant digits and more, for texts read as decimals.
using Decimal = boost::multiprecision::cpp_dec_float_50;

namespace CommonExtensions {

/// True for an empty text and for the words "null" and "none" in any letter case:
/// texts from data or the network use them for "missing".
bool IsNullOrEmpty(std::string_view inText);
bool IsNullOrEmpty(const std::string& inText);
/// An absent text (null pointer or empty optional) is empty too.
bool IsNullOrEmpty(const char* inText);
bool IsNullOrEmpty(const std::string* inText);
bool IsNullOrEmpty(const std::optional<std::string>& inText);

/// A collection is empty when it holds no element.
template <std::ranges::sized_range C>
requires(!std::is_convertible_v<const C&, std::string_view>) bool IsNullOrEmpty(const C& inCollection) {
    return std::ranges::empty(inCollection);
}
/// An absent collection is empty too.
template <std::ranges::sized_range C>
requires(!std::is_convertible_v<const C&, std::string_view>) bool IsNullOrEmpty(const C* inCollection) {
    return inCollection == nullptr || std::ranges::empty(*inCollection);
}

/// The text without the blanks (space, tab, line breaks) around it; numbers from data are read this way.
std::string_view TrimBlanks(std::string_view inText);

/// The whole number, or 0 when the text is empty by the rule above or does not parse.
int ToInt(std::string_view inText);
std::int64_t ToLong(std::string_view inText);
/// The number (a point before decimals), or 0 when empty or not a number.
float ToFloat(std::string_view inText);
Decimal ToDecimal(std::string_view inText);

/// MD5 of the text's UTF-8 bytes as 32 lower-case hex digits.
std::string MD5(std::string_view inText);

/// Moves the component's object under the parent's object (a null parent: the root).
/// Nothing happens without a component.
void SetParent(dv::Component* inComponent, dv::Component* inParent);
void SetParent(dv::Component* inComponent, dv::SceneObject* inParent);
/// Sets the local position of the component's object; nothing without a component.
void SetLocalPosition(dv::Component* inComponent, float inX, float inY, float inZ);
/// Shows or hides the component's object; nothing without a component.
void SetActive(dv::Component* inComponent, bool inValue);

/// The component of kind T on the same object, added when there is none.
template <class T>
T* GetOrAddComponent(dv::Component* inComponent) {
    if (inComponent == nullptr || inComponent->Owner() == nullptr) return nullptr;
    if (T* found = inComponent->Owner()->GetComponent<T>()) return found;
    return inComponent->Owner()->AddComponent<T>();
}

}  // namespace CommonExtensions
}  // namespace deepvein
