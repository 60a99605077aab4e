#pragma once
// Turns the designer's source of the static data document into the document
// itself: tables may name a file of rows ("include") or a set of balance
// parameters ("generate") instead of listing their rows.
#include <functional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace deepvein::tools {

/// The source is not usable; the message names the table and the member.
class SourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Reads a file named by an "include" member, relative to the source.
using IncludeReader = std::function<std::string(const std::string& inName)>;

/// The document for the source: every "include" replaced by the file's rows and every
/// "generate" by the rows its parameters describe. Tables with plain "data" pass unchanged.
nlohmann::ordered_json ExpandSource(const nlohmann::ordered_json& inSource,
                                    const IncludeReader& inReadInclude);

/// An amount as plain digits, rounded to three significant digits (whole numbers below 1000
/// are rounded to the nearest whole). Negative or non-finite values are a SourceError.
std::string AmountText(long double inValue);

}  // namespace deepvein::tools
