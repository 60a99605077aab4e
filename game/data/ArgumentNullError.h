#pragma once
// A required argument was missing (null pointer, absent text).
#include <stdexcept>
#include <string>

namespace deepvein {

/// Thrown when a required argument is missing; ParamName() names it.
class ArgumentNullError : public std::invalid_argument {
public:
    explicit ArgumentNullError(const std::string& inParamName)
        : std::invalid_argument("Value cannot be null. (Parameter '" + inParamName + "')"),
          _paramName(inParamName) {}
    /// The name of the missing argument, as the signature spells it.
    const std::string& ParamName() const { return _paramName; }

private:
    std::string _paramName;
};

}  // namespace deepvein
