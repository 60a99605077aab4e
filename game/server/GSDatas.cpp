#include "game/server/GSDatas.h"

#include "engine/core/SceneObject.h"
#include "game/server/LoginHelper.h"

namespace deepvein {
namespace {

dv::Handle<GSDatas>& Current() {
    static dv::Handle<GSDatas> current;
    return current;
}

}  // namespace

GSDatas* GSDatas::Instance() {
    if (GSDatas* live = Current().Get()) return live;
    dv::SceneObject* object = dv::SceneObject::Create(INSTANCE_NAME);
    object->DontDestroyOnLoad();
    auto* made = object->AddComponent<GSDatas>();
    Current() = made;
    return made;
}

void GSDatas::Parse(EServerMethod /*inApi*/, const nlohmann::json& inNode) {
    for (const auto& [name, value] : inNode.items()) {
        if (name != "access_token") continue;
        if (LoginHelper* login = LoginHelper::Instance())
            login->SetAccessToken(value.is_string() ? value.get<std::string>() : value.dump());
    }
}

}  // namespace deepvein
