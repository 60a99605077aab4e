#pragma once
// The locale rows the game ships, read from the designer's source so tests see the real texts.
#include <fstream>
#include <stdexcept>

#include "game/common/GameCommon.h"

namespace deepvein::test {

/// The shipped locale rows as the static document's "locale" table.
inline Json ShippedLocaleTable() {
    std::ifstream in(DEEPVEIN_TEST_LOCALE_FILE);
    if (!in) throw std::runtime_error("cannot read " DEEPVEIN_TEST_LOCALE_FILE);
    return Json{{"version", 1}, {"data", Json::parse(in)}};
}

}  // namespace deepvein::test
