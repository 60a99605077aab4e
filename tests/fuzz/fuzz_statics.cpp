// The shipped static data document as the start sequence reads it: the four marker
// bytes restored, bzip2, UTF-8 JSON, then the tables. The first byte picks the input's
// form: even, the rest is the file as shipped; odd, the rest is the document's text,
// packed here so the table reader is reached as often as the unpacker.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/assets/Bzip2Extention.h"
#include "game/records/FacilityType.h"
#include "game/statics/GSStatics.h"
#include "game/statics/StaticsHelper.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* inData, std::size_t inSize) {
    using namespace deepvein;
    using namespace deepvein::fuzz;
    if (inSize == 0) return 0;
    TheEngine();
    const std::span<const std::uint8_t> rest(inData + 1, inSize - 1);
    std::vector<std::uint8_t> file;
    if (inData[0] % 2 == 0)
        file.assign(rest.begin(), rest.end());
    else
        file = Bzip2Extention::Compress(rest, 0, rest.size());

    GSStatics* statics = GSStatics::Instance();
    statics->SetCurrentShaftStepSource([] { return 1; });
    bool called = false;
    try {
        const std::string text = StaticsHelper::FromStream(file, true, true);
        if (inData[0] % 2 == 1) Check(text.size() == rest.size(), "the packed document unpacks whole");
        const Json document = GSStatics::ReadDocument(text);
        if (!document.is_object()) return 0;
        const auto data = document.find("data");
        if (data == document.end() || !data->is_object()) return 0;
        statics->Parse(document, true, [&called] { called = true; });
    } catch (const std::exception&) {
        return 0;
    }
    Check(called, "a document that parses calls back");

    // What the mine asks of the tables once they are read.
    for (const FacilityType type : {FacilityType::Shaft, FacilityType::Elevator, FacilityType::Warehouse})
        for (int level = 0; level <= 3; ++level)
            for (int step = 0; step <= 2; ++step) (void)statics->GetUpgradeStatic(type, level, step);
    for (const auto& [step, rows] : statics->ShaftUpgradeList) {
        Check(statics->GetShaftUpgradesForStep(step) != nullptr, "an indexed step has its rows");
        for (const auto& row : rows) Check(row != nullptr, "indexed shaft rows are there");
    }
    (void)statics->GetStepUnlockStatic();
    (void)statics->GetNextStepUnlockStatic();
    (void)statics->GetSystemValue("offline_max_seconds", 0.0f);
    return 0;
}
