#include "game/locale/LocaleModule.h"

#include "engine/core/Report.h"
#include "game/locale/LocaleExtensions.h"

namespace deepvein {

void RegisterLocaleModule() {
    // The language the run showed its texts in.
    dv::RunReport::AddSection("locale", [] {
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        out["language"] = LocaleExtensions::CurrentLanguageCode();
        return out;
    });
}

}  // namespace deepvein
