#include "game/statics/StaticsModule.h"

#include "engine/core/Engine.h"
#include "engine/core/Report.h"
#include "game/statics/GSStatics.h"

namespace deepvein {

void RegisterStaticsModule() {
    // What the static tables hold at the end of a run, so scripted runs can tell the document loaded.
    dv::RunReport::AddSection("statics", [] {
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        auto* statics = dv::Engine::Current().FindObjectOfType<GSStatics>(true);
        out["parsed"] = statics != nullptr && statics->Versions.has_value();
        out["max_step"] = statics ? statics->MAX_STEP : 0;
        out["shaft_rows"] = statics ? statics->ShaftUpgrades.size() : 0;
        out["elevator_rows"] = statics ? statics->ElevatorUpgrades.size() : 0;
        out["warehouse_rows"] = statics ? statics->WarehouseUpgrades.size() : 0;
        out["step_unlock_rows"] = statics ? statics->StepUnlocks.size() : 0;
        out["locale_rows"] = statics ? statics->Locale.size() : 0;
        return out;
    });
}

}  // namespace deepvein
