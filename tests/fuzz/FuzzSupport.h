#pragma once
// What the fuzzers share: a property check that stops the run with a message, the
// input as text, and one engine for the readers that live on scene objects.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"

namespace deepvein::fuzz {

/// Stops the run (libFuzzer keeps the input) when a property of the reader does not hold.
inline void Check(bool inHolds, std::string_view inWhat, std::string_view inDetail = {}) {
    if (inHolds) return;
    std::fprintf(stderr, "property broken: %.*s\n%.*s\n", static_cast<int>(inWhat.size()), inWhat.data(),
                 static_cast<int>(inDetail.size()), inDetail.data());
    std::abort();
}

/// The fuzzer's bytes as text.
inline std::string_view AsText(const std::uint8_t* inData, std::size_t inSize) {
    return {reinterpret_cast<const char*>(inData), inSize};
}

/// One engine on a simulated clock for the whole run; singletons live on its objects.
inline dv::Engine& TheEngine() {
    static const std::unique_ptr<dv::Engine> engine = std::make_unique<dv::Engine>();
    return *engine;
}

}  // namespace deepvein::fuzz
