// BigNumber against GMP's mpz_class and plain double, side by side: parsing digit
// text, suffix formatting, +, * and / at four magnitudes. "allocs/op" counts heap
// allocations per operation (operator new and GMP's allocator, in this program only).
#include <benchmark/benchmark.h>
#include <gmpxx.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/CountingNew.h"
#include "game/common/BigNumber.h"

namespace {

// GMP allocates through its own hooks, counted the same way.
void* CountedGmpAlloc(std::size_t inSize) {
    // GMP calls malloc-style hooks rather than operator new, so without this line the mpz rows
    // would miss their limb memory. Relaxed order is enough because only the total is read.
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(inSize);
}
void* CountedGmpRealloc(void* inPtr, std::size_t, std::size_t inSize) {
    // A resize counts as one allocation even when the block grows in place. The old size GMP
    // passes is ignored, since realloc keeps track of it itself.
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::realloc(inPtr, inSize);
}
void CountedGmpFree(void* inPtr, std::size_t) {
    // Frees are not counted. The memory came from malloc or realloc above, so it has to go back
    // through free; the three hooks only work as a set.
    std::free(inPtr);
}
}  // namespace

namespace {

using deepvein::BigInteger;
using deepvein::BigNumber;

// Magnitudes by decimal exponent: 10^6, 10^18, 10^40, 10^300.
const int EXPONENTS[] = {6, 18, 40, 300};

// A value of the magnitude with varied digits (1234567...), so nothing is a round power.
std::string DigitsOf(int inExponent, int inSeed = 1) {
    std::string text;
    // Gives inExponent + 1 digits, each from 1 to 9, so there is no leading zero and a divisor
    // built from the text is never zero. Steps of 7 modulo 9 visit all nine digits before
    // repeating. Exponent 6 gives 2975318 with seed 1 and 5318642 with seed 4.
    for (int i = 0; i <= inExponent; ++i) text.push_back(static_cast<char>('1' + (i * 7 + inSeed) % 9));
    return text;
}

// Call it after the timed loop, with the gAllocations value read just before that loop. The
// counter is never reset, so only the difference belongs to this run.
void CountAllocations(benchmark::State& ioState, long inBefore) {
    // The right side of an assignment is evaluated first, so the load happens before counters[]
    // can allocate its map entry.
    ioState.counters["allocs/op"] = benchmark::Counter(static_cast<double>(gAllocations.load() - inBefore) /
                                                       static_cast<double>(ioState.iterations()));
}

// --- BigNumber -------------------------------------------------------------

void BM_BigNumber_Parse(benchmark::State& ioState) {
    const std::string text = DigitsOf(static_cast<int>(ioState.range(0)));
    // Read once the input text exists, so that building it is not charged to the parse.
    const long before = gAllocations.load();
    for (auto _ : ioState) benchmark::DoNotOptimize(BigNumber(text));
    CountAllocations(ioState, before);
}

// Its text is fixed, so it takes no magnitude and must not read range(0).
void BM_BigNumber_ParseSuffix(benchmark::State& ioState) {
    const std::string text = "12.34ab";
    const long before = gAllocations.load();
    for (auto _ : ioState) benchmark::DoNotOptimize(BigNumber(text));
    CountAllocations(ioState, before);
}

void BM_BigNumber_ToString(benchmark::State& ioState) {
    const BigNumber value(DigitsOf(static_cast<int>(ioState.range(0))));
    const long before = gAllocations.load();
    for (auto _ : ioState) benchmark::DoNotOptimize(value.ToString());
    CountAllocations(ioState, before);
}

void BM_BigNumber_Add(benchmark::State& ioState) {
    const BigNumber a(DigitsOf(static_cast<int>(ioState.range(0)), 1));
    const BigNumber b(DigitsOf(static_cast<int>(ioState.range(0)), 4));
    const long before = gAllocations.load();
    for (auto _ : ioState) {
        // Handing over both the operand and the result keeps the compiler from dropping a sum that
        // nothing else uses.
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(a + b);
    }
    CountAllocations(ioState, before);
}

void BM_BigNumber_Mul(benchmark::State& ioState) {
    const int e = static_cast<int>(ioState.range(0));
    // The second operand has half the exponent: for 300, a 301-digit value times a 151-digit one.
    const BigNumber a(DigitsOf(e, 1)), b(DigitsOf(e / 2, 4));
    const long before = gAllocations.load();
    for (auto _ : ioState) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(a * b);
    }
    CountAllocations(ioState, before);
}

void BM_BigNumber_Div(benchmark::State& ioState) {
    const int e = static_cast<int>(ioState.range(0));
    // With a divisor of half the exponent the quotient stays large; operands of equal length would
    // leave barely a digit or so.
    const BigNumber a(DigitsOf(e, 1)), b(DigitsOf(e / 2, 4));
    const long before = gAllocations.load();
    for (auto _ : ioState) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(a / b);
    }
    CountAllocations(ioState, before);
}

// --- GMP -------------------------------------------------------------------

// The same suffix layout as BigNumber's, over mpz: power by digit count, quotient in double.
std::string GmpSuffixText(const mpz_class& inValue) {
    if (inValue < 1000) return inValue.get_str();
    // mpz_sizeinbase in base 10 is either exact or one too high, so e may be one too large here.
    // For 2975318, seven digits give (7 - 1) / 3 = 2.
    int e = static_cast<int>((mpz_sizeinbase(inValue.get_mpz_t(), 10) - 1) / 3);
    // The suffix power is capped at 82, so larger values get a longer number in front instead. At
    // 10^300 the uncapped power would be 100; with 82 the quotient is about 2.98 * 10^54, whose 55
    // digits still fit in text.
    if (e > 82) e = 82;
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 1000, static_cast<unsigned long>(e));
    // Corrects the possible overestimate; one step is enough. If 999999 is reported as seven
    // digits, e is 2 and power 1000000 exceeds the value, so they drop to 1 and 1000.
    if (power > inValue) {
        --e;
        power /= 1000;
    }
    // Both numbers must fit in a double, whose limit is near 1.8 * 10^308; the largest magnitude
    // used here stays below it.
    const double d = inValue.get_d() / power.get_d();
    char text[64];
    // Decimals shrink as the quotient grows: 2.975318 prints as 2.98. From 100 up the value is
    // floored first, because "%.0f" rounds: 999.999 becomes 999 and not 1000.
    std::snprintf(text, sizeof(text),
                  d >= 100  ? "%.0f"
                  : d >= 10 ? "%.1f"
                            : "%.2f",
                  d >= 100 ? std::floor(d) : d);
    return std::string(text) + BigNumber::GetSuffixForPower(e);
}

void BM_Gmp_Parse(benchmark::State& ioState) {
    const std::string text = DigitsOf(static_cast<int>(ioState.range(0)));
    const long before = gAllocations.load();
    for (auto _ : ioState) benchmark::DoNotOptimize(mpz_class(text, 10));
    CountAllocations(ioState, before);
}

void BM_Gmp_ToString(benchmark::State& ioState) {
    const mpz_class value(DigitsOf(static_cast<int>(ioState.range(0))), 10);
    const long before = gAllocations.load();
    // The temporary power built inside GmpSuffixText is part of each operation, so its GMP memory
    // shows up in allocs/op.
    for (auto _ : ioState) benchmark::DoNotOptimize(GmpSuffixText(value));
    CountAllocations(ioState, before);
}

void BM_Gmp_Add(benchmark::State& ioState) {
    const mpz_class a(DigitsOf(static_cast<int>(ioState.range(0)), 1), 10);
    const mpz_class b(DigitsOf(static_cast<int>(ioState.range(0)), 4), 10);
    const long before = gAllocations.load();
    for (auto _ : ioState) {
        // In gmpxx a + b is only an unevaluated expression; storing it in an mpz_class makes the
        // addition happen. As c is new on each pass, getting and releasing its memory is timed
        // too.
        mpz_class c = a + b;
        benchmark::DoNotOptimize(c);
    }
    CountAllocations(ioState, before);
}

void BM_Gmp_Mul(benchmark::State& ioState) {
    const int e = static_cast<int>(ioState.range(0));
    const mpz_class a(DigitsOf(e, 1), 10), b(DigitsOf(e / 2, 4), 10);
    const long before = gAllocations.load();
    for (auto _ : ioState) {
        mpz_class c = a * b;
        benchmark::DoNotOptimize(c);
    }
    CountAllocations(ioState, before);
}

void BM_Gmp_Div(benchmark::State& ioState) {
    const int e = static_cast<int>(ioState.range(0));
    const mpz_class a(DigitsOf(e, 1), 10), b(DigitsOf(e / 2, 4), 10);
    const long before = gAllocations.load();
    for (auto _ : ioState) {
        // Integer division that truncates: 2975318 / 5318 gives 559.
        mpz_class c = a / b;
        benchmark::DoNotOptimize(c);
    }
    CountAllocations(ioState, before);
}

// --- double ----------------------------------------------------------------

std::string DoubleSuffixText(double inValue) {
    if (inValue < 1000) {
        char text[32];
        std::snprintf(text, sizeof(text), "%.0f", inValue);
        return text;
    }
    // A third of the decimal logarithm, rounded down, is the power of 1000: log10(2975318) is
    // about 6.47, so e is 2 and d is 2.975318. The cap matches GmpSuffixText.
    int e = std::min(82, static_cast<int>(std::floor(std::log10(inValue) / 3)));
    const double d = inValue / std::pow(1000.0, e);
    char text[64];
    // Two decimals at every size, unlike GmpSuffixText. At 10^300 that makes 58 characters, still
    // within the buffer.
    std::snprintf(text, sizeof(text), "%.2f", d);
    return std::string(text) + BigNumber::GetSuffixForPower(e);
}

void BM_Double_Parse(benchmark::State& ioState) {
    const std::string text = DigitsOf(static_cast<int>(ioState.range(0)));
    // No allocation counter is reported for the double rows. From 10^18 up the text has more
    // digits than a double holds, so the parse rounds.
    for (auto _ : ioState) benchmark::DoNotOptimize(std::strtod(text.c_str(), nullptr));
}

void BM_Double_ToString(benchmark::State& ioState) {
    const double value = std::strtod(DigitsOf(static_cast<int>(ioState.range(0))).c_str(), nullptr);
    for (auto _ : ioState) benchmark::DoNotOptimize(DoubleSuffixText(value));
}

void BM_Double_Add(benchmark::State& ioState) {
    double a = std::strtod(DigitsOf(static_cast<int>(ioState.range(0)), 1).c_str(), nullptr);
    double b = std::strtod(DigitsOf(static_cast<int>(ioState.range(0)), 4).c_str(), nullptr);
    for (auto _ : ioState) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(a + b);
    }
}

void BM_Double_Mul(benchmark::State& ioState) {
    const int e = static_cast<int>(ioState.range(0));
    double a = std::strtod(DigitsOf(e, 1).c_str(), nullptr),
           b = std::strtod(DigitsOf(e / 2, 4).c_str(), nullptr);
    for (auto _ : ioState) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(a * b);
    }
}

void BM_Double_Div(benchmark::State& ioState) {
    const int e = static_cast<int>(ioState.range(0));
    double a = std::strtod(DigitsOf(e, 1).c_str(), nullptr),
           b = std::strtod(DigitsOf(e / 2, 4).c_str(), nullptr);
    for (auto _ : ioState) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(a / b);
    }
}

void Magnitudes(benchmark::internal::Benchmark* ioBench) {
    // Each exponent becomes a separate run of the benchmark, which reads it back as range(0).
    for (int e : EXPONENTS) ioBench->Arg(e);
}

}  // namespace

// Registered by operation rather than by type, so that the rows to compare come out next to each
// other.
BENCHMARK(BM_BigNumber_Parse)->Apply(Magnitudes);
BENCHMARK(BM_Gmp_Parse)->Apply(Magnitudes);
BENCHMARK(BM_Double_Parse)->Apply(Magnitudes);
// Without Apply it runs once, with no argument.
BENCHMARK(BM_BigNumber_ParseSuffix);
BENCHMARK(BM_BigNumber_ToString)->Apply(Magnitudes);
BENCHMARK(BM_Gmp_ToString)->Apply(Magnitudes);
BENCHMARK(BM_Double_ToString)->Apply(Magnitudes);
BENCHMARK(BM_BigNumber_Add)->Apply(Magnitudes);
BENCHMARK(BM_Gmp_Add)->Apply(Magnitudes);
BENCHMARK(BM_Double_Add)->Apply(Magnitudes);
BENCHMARK(BM_BigNumber_Mul)->Apply(Magnitudes);
BENCHMARK(BM_Gmp_Mul)->Apply(Magnitudes);
BENCHMARK(BM_Double_Mul)->Apply(Magnitudes);
BENCHMARK(BM_BigNumber_Div)->Apply(Magnitudes);
BENCHMARK(BM_Gmp_Div)->Apply(Magnitudes);
BENCHMARK(BM_Double_Div)->Apply(Magnitudes);

int main(int argc, char** argv) {
    // Has to come before any GMP number is created: a block from GMP's default allocator must not
    // end up in these hooks. For the same reason, keep mpz_class objects out of globals.
    mp_set_memory_functions(CountedGmpAlloc, CountedGmpRealloc, CountedGmpFree);
    benchmark::Initialize(&argc, argv);
    // Initialize has already removed the flags it knows from argv, so anything left over is
    // reported and ends the program with code 1 before a benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
