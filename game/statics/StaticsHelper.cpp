#include "game/statics/StaticsHelper.h"

#include <algorithm>
#include <span>
#include <system_error>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/WebRequest.h"
#include "game/assets/Bzip2Extention.h"
#include "game/common/CommonExtensions.h"
#include "game/common/GameCommon.h"
#include "game/common/PlayerAlerts.h"
#include "game/statics/GSStatics.h"
#include "game/statics/StaticLimits.h"

namespace deepvein {
namespace {
std::string FileNamePart(const std::string& inPath) {
    const auto slash = inPath.find_last_of("/\\");
    return slash == std::string::npos ? inPath : inPath.substr(slash + 1);
}
}  // namespace

std::string StaticsHelper::GetPackagePath() {
    if (_packagePath.empty()) _packagePath = GameCommon::streamingAssetPath();
    return _packagePath;
}

std::string StaticsHelper::GetFilePath() {
    if (_filePath.empty()) _filePath = GetPackagePath() + "/" + _fileName;
    return _filePath;
}

std::string StaticsHelper::FromStream(std::vector<std::uint8_t>& ioBytes, bool inIsPackage,
                                      bool isCompressed) {
    if (!inIsPackage || isCompressed) {
        if (ioBytes.size() < 4) throw StaticsLoadError("the shipped document has fewer than four bytes");
        std::copy(std::begin(BZIP2_HEADER), std::end(BZIP2_HEADER), ioBytes.begin());
        const auto text = Bzip2Extention::Decompress(std::span<const std::uint8_t>(ioBytes), 0,
                                                     ioBytes.size(), MAX_DOCUMENT_BYTES);
        return {text.begin(), text.end()};
    }
    return {ioBytes.begin(), ioBytes.end()};
}

StaticsHelper::Decoded StaticsHelper::Decode(std::vector<std::uint8_t> inBytes) {
    Decoded out;
    out.Read = inBytes;
    out.WasRead = true;
    try {
        const std::string text = FromStream(inBytes, true, true);
        out.EmptyText = CommonExtensions::IsNullOrEmpty(text);
        Json document = GSStatics::ReadDocument(text);
        if (!document.is_object()) throw StaticsLoadError("the shipped document is not a JSON object");
        // The tables would return without calling back, and the start would wait for ever.
        const auto data = document.find("data");
        if (data == document.end() || !data->is_object())
            throw StaticsLoadError("the shipped document holds no \"data\" object");
        // A value beyond what the mine can lay out or simulate would take the run down later.
        if (const auto beyond = StaticLimits::OutOfRange(document); !beyond.empty())
            throw StaticsLoadError(beyond.front().ToString() +
                                   (beyond.size() > 1 ? " (and " + std::to_string(beyond.size() - 1) +
                                                            " more values beyond their range)"
                                                      : ""));
        out.Document = std::move(document);
    } catch (...) {
        out.Error = std::current_exception();
    }
    return out;
}

void StaticsHelper::ReadAhead() {
    // One core gains nothing, and a build without threads (the web player's) reports one: there
    // the worker would never run and the load would wait for ever.
    if (_ahead.valid() || std::thread::hardware_concurrency() < 2 || !dv::FileSystem::IsSet()) return;
    // A shipped folder behind an address (a page's, a package's) is only read by the web request.
    const std::string folder = dv::Application::ShippedDataPath();
    if (folder.empty() || folder.find("://") != std::string::npos) return;
    const dv::IFileSystem* files = &dv::FileSystem::Get();  // the engine's, which outlives its objects
    try {
        _ahead = std::async(std::launch::async, [files, folder] {
            std::optional<std::vector<std::uint8_t>> bytes;
            try {
                bytes = files->ReadAtMost(folder, PACKAGE_STATICS, MAX_DOCUMENT_BYTES);
            } catch (const std::exception&) {
                bytes.reset();  // the load's own read reports it
            }
            return bytes ? Decode(std::move(*bytes)) : Decoded{};
        });
    } catch (const std::system_error&) {
        // A platform without threads decodes when the load reads the document.
    }
}

StaticsHelper::Decoded StaticsHelper::TakeDecoded(const std::vector<std::uint8_t>& inBytes) {
    if (_ahead.valid()) {
        Decoded ahead = _ahead.get();
        // The file may have changed between the two reads: only what the load read counts.
        if (ahead.WasRead && ahead.Read == inBytes) return ahead;
    }
    return Decode(inBytes);
}

dv::Routine StaticsHelper::Co_GetStreamingAssets(std::string inTarget, BytesCallback inCallback) {
    auto request = dv::WebRequest::Get(GetPackagePath() + "/" + FileNamePart(inTarget));
    request->SetRequestHeader("Content-Type", "text/plain");
    request->SetTimeout(REQUEST_TIMEOUT);
    dv::WebRequests::Send(request);
    dv::WaitUntil done([request] { return request->IsDone(); });
    co_await done;
    if (request->Result() == dv::EWebRequestResult::Success) {
        if (inCallback) inCallback(request->Body());
    } else {
        dv::Log::Error("패키지에 스태틱 파일이 존재하지 않습니다: " + GetFilePath());
        if (inCallback) inCallback(std::nullopt);
    }
}

dv::Routine StaticsHelper::Co_Load() {
    _loadedStream.reset();
    _isStuckWithoutDocument = false;
    _flag = WaitForSignal{};
    _fileUrl = PACKAGE_STATICS;
    _fileName = FileNamePart(_fileUrl);
    _filePath.clear();

    dv::Log::Info("[StaticsHelper.Co_Load] Co_GetStreamingAssets");
    _flag.Reset();
    const dv::Handle<StaticsHelper> self(this);
    BytesCallback received = [self](std::optional<std::vector<std::uint8_t>> inBytes) {
        if (StaticsHelper* helper = self.Get()) {
            helper->_loadedStream = std::move(inBytes);
            helper->_flag.Signal();
        }
    };
    co_await Co_GetStreamingAssets(_fileUrl, received);
    co_await _flag.Wait(0);

    _flag.Reset();
    if (!_loadedStream) {
        dv::Log::Error("[StaticsHelper.Co_Load] _loadedStream == null");
        PlayerAlerts::Alert("ERROR", SH1_TEXT, "OK", nullptr);
        _isStuckWithoutDocument = true;
        // Nothing signals: the start goes no further, and the loading screen stays.
        co_await _flag.Wait(0);
        co_return;
    }

    dv::Log::Info("[StaticsHelper.Co_Load] Loaded");
    std::string error;
    try {
        Decoded decoded = TakeDecoded(*_loadedStream);
        // The raw bytes kept for LoadedStream carry the restored header, as the unpacking saw them.
        if (_loadedStream->size() >= 4)
            std::copy(std::begin(BZIP2_HEADER), std::end(BZIP2_HEADER), _loadedStream->begin());
        if (decoded.EmptyText) dv::Log::Error("데이터가 유효하지 않습니다: " + GetFilePath());
        if (decoded.Error) std::rethrow_exception(decoded.Error);
        const Json& document = decoded.Document;
        GSStatics::Instance()->Parse(document, true, [self] {
            if (StaticsHelper* helper = self.Get()) helper->_flag.Signal();
        });
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (!error.empty()) {
        PlayerAlerts::Alert("ERROR", SH2_TEXT, "OK", [] { dv::Application::Quit(); });
        dv::Log::Error("[StaticsHelper.Co_Load] Error: " + error);
        throw StaticsLoadError("[StaticsHelper.Co_Load] Error: " + error);
    }
    co_await _flag.Wait(0);
    PlayerAlerts::HideSimpleLoading(false);
}

}  // namespace deepvein
