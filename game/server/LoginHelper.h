#pragma once
// The access token of the signed-in player: read from and stored in the saved
// user record, and put into the base headers of every later server call.
#include <string>

#include "engine/core/SingletonMono.h"
#include "game/common/WaitForSignal.h"

namespace deepvein {

/// Token login during the start sequence.
class LoginHelper : public dv::SingletonMono<LoginHelper> {
public:
    /// A token is stored (the texts "null" and "none" count as none).
    bool IsAccessToken() const;
    /// The stored token ("" when none).
    std::string GetAccessToken() const;
    /// Stores a token from the server and sends it with the next calls.
    void SetAccessToken(const std::string& inAccessToken);

private:
    WaitForSignal _flag;
};

}  // namespace deepvein
