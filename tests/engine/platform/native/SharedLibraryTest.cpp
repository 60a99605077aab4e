/*
 * Binds functions by name from a shared library and checks what is reported when the file or a
 * function is absent. A library counts as open only while every requested function was found, so
 * IsOpen is asked after Bind. The error text names what was missing.
 */
#include "engine/platform/native/SharedLibrary.h"

#include <gtest/gtest.h>

#include <cmath>

namespace dv {
namespace {

// libm is loaded by every test program, so opening it again finds the same functions.
constexpr const char* PRESENT = "libm.so.6";

TEST(SharedLibraryTest, BindsTheFunctionsOfALibraryThatLoads) {
    SharedLibrary library(PRESENT);
    double (*cosine)(double) = nullptr;
    library.Bind(cosine, "cos");
    ASSERT_TRUE(library.IsOpen()) << library.Error();
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.5), std::cos(0.5));
    EXPECT_TRUE(library.Error().empty());
}

TEST(SharedLibraryTest, AMissingLibraryOrFunctionIsNamedInTheError) {
    struct Case {
        const char* File;
        const char* Function;
        const char* Named;
    };
    for (const Case& c : {Case{"libdeepvein-absent.so.0", "cos", "libdeepvein-absent.so.0"},
                          Case{PRESENT, "deepvein_no_such_function", "deepvein_no_such_function"}}) {
        SCOPED_TRACE(c.File);
        SharedLibrary library(c.File);
        // Starts as a non-null value that is never called, so the null check below proves that
        // Bind cleared it.
        void (*function)() = reinterpret_cast<void (*)()>(1);
        library.Bind(function, c.Function);
        EXPECT_FALSE(library.IsOpen());
        EXPECT_EQ(function, nullptr);
        EXPECT_NE(library.Error().find(c.Named), std::string::npos) << library.Error();
    }
}

TEST(SharedLibraryTest, TheFirstMissingFunctionStaysTheReason) {
    SharedLibrary library(PRESENT);
    double (*function)(double) = nullptr;
    library.Bind(function, "deepvein_first_missing");
    // This later success fills the pointer but neither reopens the library nor replaces the first
    // error.
    library.Bind(function, "cos");
    EXPECT_NE(function, nullptr);
    EXPECT_FALSE(library.IsOpen());
    EXPECT_NE(library.Error().find("deepvein_first_missing"), std::string::npos) << library.Error();
}

}  // namespace
}  // namespace dv
