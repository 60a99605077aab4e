/*
 * Holds what one server call needs and recycles such objects through a first-in, first-out queue
 * kept by the running engine. Get hands out a prepared object, AddReqParamDic fills it, and Return
 * wipes it and queues it again. An object must go back once per use and after its last reader is
 * done, because the queue does not look for duplicates and the same object would serve two calls.
 */
#include "game/server/GSRequestData.h"

#include <algorithm>
#include <deque>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/common/GameCommon.h"

namespace deepvein {
namespace {

// The running engine's idle objects, so a new engine starts with none; null without an engine.
struct IdleRequests {
    std::deque<std::shared_ptr<GSRequestData>> Queue;
};

// Null means no engine, so callers test the pointer before use.
std::deque<std::shared_ptr<GSRequestData>>* Idle() {
    dv::Engine* engine = dv::Engine::CurrentOrNull();
    return engine ? &engine->Store<IdleRequests>().Queue : nullptr;
}

}  // namespace

GSRequestData::GSRequestData() {
    _requestParams.emplace_back(EGSRequestParameter::DEVICE_ID, GameCommon::DeviceUniqueIdentifier());
}

// A linear search keeps each type unique while the insertion order stays; a throw leaves the list
// unchanged.
void GSRequestData::AddReqParamDic(EGSRequestParameter inType, std::string inValue) {
    const bool present = std::any_of(_requestParams.begin(), _requestParams.end(),
                                     [&](const Parameter& inP) { return inP.first == inType; });
    if (present)
        throw std::invalid_argument("[GSRequestData] parameter already added: " +
                                    RequestParameterName(inType));
    _requestParams.emplace_back(inType, std::move(inValue));
}

void GSRequestData::Reset(GSCallback inCallback, EServerMethod inApi, bool inIsPost) {
    Callback = std::move(inCallback);
    Api = inApi;
    IsPost = inIsPost;
    _requestParams.clear();
    Form.clear();
    CurrentRequest.reset();
}

void GSRequestData::ShowLog() const {
    dv::Log::Info("API: " + ServerMethodPath(Api));
    if (_requestParams.empty()) return;
    dv::Log::Info("Request Parameters:");
    for (const auto& [type, value] : _requestParams) {
        const bool secret = type == EGSRequestParameter::PASSWORD;
        dv::Log::Info("  " + RequestParameterName(type) + ": " +
                      (secret ? std::string("(not shown)") : value));
    }
}

std::shared_ptr<GSRequestData> GSRequestDataPool::Get(GSCallback inCallback, EServerMethod inApi,
                                                      bool inIsPost) {
    auto* idle = Idle();
    if (!idle || idle->empty()) {
        // The fields are set directly here, because Reset would wipe the DEVICE_ID the constructor
        // has just added.
        auto made = std::make_shared<GSRequestData>();
        made->Callback = std::move(inCallback);
        made->Api = inApi;
        made->IsPost = inIsPost;
        return made;
    }
    auto request = std::move(idle->front());
    idle->pop_front();
    request->Reset(std::move(inCallback), inApi, inIsPost);
    return request;
}

void GSRequestDataPool::Return(std::shared_ptr<GSRequestData> inRequest) {
    if (!inRequest) return;
    // Wiped before it waits, so an idle object does not keep a callback's captures or a finished
    // transfer alive.
    inRequest->Clear();
    if (auto* idle = Idle()) idle->push_back(std::move(inRequest));
}

std::size_t GSRequestDataPool::IdleCount() {
    const auto* idle = Idle();
    return idle ? idle->size() : 0;
}

void GSRequestDataPool::Clear() {
    if (auto* idle = Idle()) idle->clear();
}

}  // namespace deepvein
