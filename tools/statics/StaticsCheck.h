#pragma once
// Checks a static data document the way the game loads it, then for the rules a
// playable balance needs: every problem is named by table, row and field.
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/JsonDecoderExtensions.h"

namespace deepvein::tools {

/// One thing wrong with the document.
struct StaticsProblem {
    std::string Table;  ///< table name, or "(file)" / "(document)" for the whole
    std::string Row;    ///< "row 3 (id shaft_1_3)", "step 4", "level 12"; empty for the table
    std::string Field;  ///< member name; empty for the row
    std::string Message;

    /// "shaft_upgrade, row 3 (id shaft_1_3), upgrade_cost: does not parse: ..."
    std::string ToString() const;
};

/// Problems of shipped file bytes: the file form, the text, the JSON, then the document.
std::vector<StaticsProblem> CheckPackage(const std::vector<std::uint8_t>& inFileBytes);
/// Problems of a parsed document: its shape, every row's fields, the game's own parse,
/// and the balance rules (steps, levels, rising costs, miner counts, texts in every language).
std::vector<StaticsProblem> CheckDocument(const Json& inDocument);

/// Locale keys the game reads itself; each needs a row.
const std::vector<std::string>& RequiredLocaleKeys();

}  // namespace deepvein::tools
