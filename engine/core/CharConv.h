#pragma once
// std::from_chars and std::to_chars for every number type. The web toolchain's library has
// them for whole numbers only; there the floating-point ones are made of the C library's
// conversions, giving the same texts (shortest round trip, fixed or scientific as std does).
#include <charconv>
#include <type_traits>

#if defined(__cpp_lib_to_chars) || !defined(_LIBCPP_VERSION)
#define DV_STD_FLOAT_CHARCONV 1
#else
#define DV_STD_FLOAT_CHARCONV 0
#endif

namespace dv {

namespace detail {
std::from_chars_result FromCharsFloating(const char* inFirst, const char* inLast, double& outValue);
std::from_chars_result FromCharsFloating(const char* inFirst, const char* inLast, float& outValue);
/// inScientific false: fixed or scientific, whichever is shorter (fixed on a tie).
std::to_chars_result ToCharsFloating(char* inFirst, char* inLast, double inValue, bool inFloat,
                                     bool inScientific);
}  // namespace detail

/// std::from_chars(inFirst, inLast, outValue) for any number type.
template <class T>
std::from_chars_result FromChars(const char* inFirst, const char* inLast, T& outValue) {
    if constexpr (std::is_floating_point_v<T> && !DV_STD_FLOAT_CHARCONV)
        return detail::FromCharsFloating(inFirst, inLast, outValue);
    else
        return std::from_chars(inFirst, inLast, outValue);
}

/// std::to_chars(inFirst, inLast, inValue) for any number type: the shortest text that reads back.
template <class T>
std::to_chars_result ToChars(char* inFirst, char* inLast, T inValue) {
    if constexpr (std::is_floating_point_v<T> && !DV_STD_FLOAT_CHARCONV)
        return detail::ToCharsFloating(inFirst, inLast, static_cast<double>(inValue),
                                       std::is_same_v<T, float>, false);
    else
        return std::to_chars(inFirst, inLast, inValue);
}

/// std::to_chars(inFirst, inLast, inValue, std::chars_format::scientific), shortest.
template <class T>
std::to_chars_result ToCharsScientific(char* inFirst, char* inLast, T inValue) {
    static_assert(std::is_floating_point_v<T>);
#if DV_STD_FLOAT_CHARCONV
    return std::to_chars(inFirst, inLast, inValue, std::chars_format::scientific);
#else
    return detail::ToCharsFloating(inFirst, inLast, static_cast<double>(inValue), std::is_same_v<T, float>,
                                   true);
#endif
}

}  // namespace dv
