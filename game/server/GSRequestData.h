#pragma once
// One call to the game server: the method, its parameters in insertion order,
// the form body, the callback and the web request under way.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/WebRequest.h"
#include "game/server/EGSRequestParameter.h"
#include "game/server/EServerMethod.h"

namespace deepvein {

/// The one callback shape of all server calls: whether the call succeeded.
using GSCallback = std::function<void(bool inSuccess)>;

/// A server call, reused through GSRequestDataPool.
class GSRequestData {
public:
    /// A parameter and its text.
    using Parameter = std::pair<EGSRequestParameter, std::string>;

    /// A new object, which starts with DEVICE_ID set to the device identifier.
    GSRequestData();

    /// The server method called.
    EServerMethod Api = EServerMethod::NONE;
    /// The POST body fields, built by GSRequestManager::RequestAPI.
    std::vector<dv::WebField> Form;
    /// Called once with the outcome.
    GSCallback Callback;
    /// POST (true) or GET (false).
    bool IsPost = true;
    /// The web request under way, or none.
    std::shared_ptr<dv::WebRequest> CurrentRequest;

    /// The parameters in the order they were added.
    const std::vector<Parameter>& GetReqParamDic() const { return _requestParams; }
    /// Adds a parameter; adding one that is already there throws std::invalid_argument.
    void AddReqParamDic(EGSRequestParameter inType, std::string inValue);
    /// Makes the object a fresh call: clears the parameters, the form and the web request.
    void Reset(GSCallback inCallback, EServerMethod inApi, bool inIsPost);
    /// Reset with no callback, no method, POST.
    void Clear() { Reset(nullptr, EServerMethod::NONE, true); }
    /// Writes the method and the parameters (never the password) to the information log.
    void ShowLog() const;

private:
    std::vector<Parameter> _requestParams;
};

/// Idle request objects, oldest first, so calls reuse them instead of allocating; the pool is
/// the running engine's (without one, Get makes a new object and Return drops it).
class GSRequestDataPool {
public:
    /// The oldest idle object made ready for the call, or a new one when none is idle.
    static std::shared_ptr<GSRequestData> Get(GSCallback inCallback, EServerMethod inApi, bool inIsPost);
    /// Clears the object and puts it at the end of the idle queue.
    static void Return(std::shared_ptr<GSRequestData> inRequest);
    /// Objects waiting in the pool.
    static std::size_t IdleCount();
    /// Drops every idle object, so the next Get makes a new one.
    static void Clear();
};

}  // namespace deepvein
