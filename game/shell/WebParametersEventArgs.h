#pragma once
// What the page hands the game with its address parameters or cookies.
#include <cstdint>
#include <map>
#include <string>

namespace deepvein {

/// Where a set of page parameters came from.
enum class ParameterSource : std::uint8_t { URL = 0, Cookie = 1 };

/// The parameters of one web parameters event.
class WebParametersEventArgs {
public:
    WebParametersEventArgs(std::map<std::string, std::string> inParameters, ParameterSource inSource)
        : Parameters(std::move(inParameters)), Source(inSource) {}

    std::map<std::string, std::string> Parameters;
    ParameterSource Source = ParameterSource::URL;

    /// The value of the key, or the default when it is missing.
    std::string GetValue(const std::string& inKey, const std::string& inDefaultValue = "") const {
        const auto found = Parameters.find(inKey);
        return found == Parameters.end() ? inDefaultValue : found->second;
    }
    bool HasKey(const std::string& inKey) const { return Parameters.contains(inKey); }
};

}  // namespace deepvein
