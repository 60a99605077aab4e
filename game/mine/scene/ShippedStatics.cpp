// The shipped static data document, read at start until the shell's start sequence takes it over.
#include <exception>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/assets/Bzip2Extention.h"
#include "game/assets/FileManager.h"
#include "game/mine/scene/InGameScene.h"
#include "game/statics/GSStatics.h"

namespace deepvein {

bool LoadShippedStatics() {
    const std::string path = dv::Application::ShippedDataPath() + "/package_statics_converted.json";
    try {
        std::vector<std::uint8_t> bytes = FileManager::FileReadAllBytes(path);
        if (bytes.size() < 4) throw std::runtime_error("the file is too short");
        // The file carries its own marker where the stream's header stands.
        bytes[0] = 'B';
        bytes[1] = 'Z';
        bytes[2] = 'h';
        bytes[3] = '9';
        const std::vector<std::uint8_t> text = Bzip2Extention::Decompress(bytes, 0, bytes.size());
        const Json document = Json::parse(text.begin(), text.end());
        GSStatics::Instance()->Parse(document, false, nullptr);
        return true;
    } catch (const std::exception& e) {
        dv::Log::Error("[InGameScene] the static data document " + path + " could not be read: " + e.what());
        return false;
    }
}

}  // namespace deepvein
