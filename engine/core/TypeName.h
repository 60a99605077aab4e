#pragma once
// The qualified name of a type ("deepvein::GameDataManager"), without RTTI name mangling.
#include <string>
#include <string_view>

namespace dv {

template <class T>
std::string_view TypeName() {
#if defined(__clang__) || defined(__GNUC__)
    std::string_view f = __PRETTY_FUNCTION__;
    // gcc: "... [with T = ns::Name; std::string_view = ...]"; clang: "... [T = ns::Name]"
    auto start = f.find("T = ");
    if (start == std::string_view::npos) return f;
    start += 4;
    auto end = f.find_first_of(";]", start);
    return f.substr(start, end - start);
#else
    return typeid(T).name();
#endif
}

}  // namespace dv
