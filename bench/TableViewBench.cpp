// A list of 100 facility rows, each a panel and five labels, driven headless: opening it
// (building the visible rows) and a fling from top to bottom, one frame at a time; and the
// overview's sums of a mine of 30 and 100 shafts.
// "cells" is the number of cell objects the list made: the visible rows plus a few.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/GameProcess.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "game/mine/scene/MineOverview.h"
#include "game/ui/TableView.h"

namespace {

class RowCell : public deepvein::VerticalTableViewCell {
public:
    std::vector<dv::Handle<dv::Text>> Labels;
    void ResetCell(deepvein::ITableViewParam* /*inParam*/, int inIndex) override {
        const std::string n = std::to_string(inIndex + 1);
        const char* parts[] = {"Shaft ", "Lv ", "Held ", "Moves ", "Foreman "};
        for (std::size_t i = 0; i < Labels.size(); ++i)
            if (dv::Text* t = Labels[i].Get()) t->Content = parts[i] + n;
    }
};

class RowView : public deepvein::VerticalTableView {
protected:
    void ResetCell(int inMajor, int /*inMinor*/, deepvein::BaseTableViewCell*& ioCell) override {
        ioCell->ResetCell(nullptr, inMajor);
    }
};

struct ListScene {
    std::unique_ptr<dv::Engine> TheEngine =
        std::make_unique<dv::Engine>(std::make_unique<dv::SimulatedClock>());
    dv::NullRenderer Null;
    RowView* View = nullptr;

    ListScene() {
        dv::Screen::SetSize(540, 960);
        TheEngine->SystemAs<dv::RenderSystem>(dv::ESystem::Draw).SetRenderer(&Null);
        dv::SceneObject::Create("EventSystem")->AddComponent<dv::EventSystem>();
    }
    ~ListScene() { TheEngine.reset(); }
    void Open(int inRows) {
        auto* root = dv::SceneObject::Create("Canvas");
        root->AddComponent<dv::RectTransform>();
        root->AddComponent<dv::Canvas>();
        auto* list = dv::SceneObject::Create("Overview", root);
        list->AddComponent<dv::RectTransform>()->Place({0, 0}, {20, 80}, {500, 760}, {0, 0});
        View = deepvein::MakeTableView<RowView>(list);
        View->SetTemplateCell([](dv::SceneObject* inContent) -> deepvein::BaseTableViewCell* {
            auto* o = dv::SceneObject::Create("Row", inContent);
            o->AddComponent<dv::RectTransform>()->SizeDelta = {480, 96};
            o->AddComponent<dv::Image>();
            auto* cell = o->AddComponent<RowCell>();
            for (int i = 0; i < 5; ++i) {
                auto* label = dv::SceneObject::Create("Label", o);
                label->AddComponent<dv::RectTransform>()->Place({0, 0}, {8.f + 94.f * i, 30}, {90, 36},
                                                                {0, 0});
                auto* text = label->AddComponent<dv::Text>();
                text->FontSize = 14;
                cell->Labels.emplace_back(text);
            }
            return cell;
        });
        View->Initialize(nullptr, inRows);
        TheEngine->RunFrames(1);
    }
};

// Opening: the list built and its first frame.
void BM_OverviewOpen(benchmark::State& ioState) {
    int cells = 0;
    for (auto _ : ioState) {
        ioState.PauseTiming();
        auto scene = std::make_unique<ListScene>();
        ioState.ResumeTiming();
        scene->Open(static_cast<int>(ioState.range(0)));
        cells = scene->View->CreatedCellCount();
        ioState.PauseTiming();
        scene.reset();
        ioState.ResumeTiming();
    }
    ioState.counters["cells"] = cells;
}
BENCHMARK(BM_OverviewOpen)->Arg(100)->Unit(benchmark::kMillisecond);

// One frame of a fling from top to bottom and back: the content moves 240 units a frame.
void BM_OverviewFlingFrame(benchmark::State& ioState) {
    ListScene scene;
    scene.Open(static_cast<int>(ioState.range(0)));
    const float end = scene.View->ContentSize() - scene.View->ViewSize();
    float at = 0, step = 240;
    for (auto _ : ioState) {
        at += step;
        if (at > end || at < 0) {
            step = -step;
            at = std::clamp(at, 0.f, end);
        }
        scene.View->ContentRect()->AnchoredPosition.Y = at;
        scene.TheEngine->RunFrames(1);
    }
    ioState.counters["cells"] = scene.View->CreatedCellCount();
    ioState.counters["shown"] = static_cast<double>(scene.View->GetEnabledTableViewCell().size());
}
BENCHMARK(BM_OverviewFlingFrame)->Arg(100)->Unit(benchmark::kMicrosecond);

// The overview's sums for a mine of N shafts as it opens: the three stage rates and the own rates
// of the eight shafts whose rows show; and one more shaft's, what a row scrolling in costs.
void BM_OverviewSums(benchmark::State& ioState) {
    using Crew = deepvein::OfflineEarningsRate::Crew;
    deepvein::OfflineEarningsRate::Mine mine;
    for (int i = 0; i < ioState.range(0); ++i)
        mine.Shafts.push_back(Crew{3, deepvein::BigNumber(100 + i), deepvein::BigNumber(10 + i), 50, true});
    mine.Elevator = Crew{1, deepvein::BigNumber(500), deepvein::BigNumber(100), 60, true};
    mine.Warehouse = Crew{3, deepvein::BigNumber(300), deepvein::BigNumber(50), 60, true};
    for (auto _ : ioState) {
        benchmark::DoNotOptimize(deepvein::MineOverview::StageRates(mine));
        for (std::size_t i = 0; i < 8; ++i)
            benchmark::DoNotOptimize(deepvein::MineOverview::ShaftPerMinute(mine, i));
    }
}
BENCHMARK(BM_OverviewSums)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_OverviewRowRate(benchmark::State& ioState) {
    using Crew = deepvein::OfflineEarningsRate::Crew;
    deepvein::OfflineEarningsRate::Mine mine;
    for (int i = 0; i < ioState.range(0); ++i)
        mine.Shafts.push_back(Crew{3, deepvein::BigNumber(100 + i), deepvein::BigNumber(10 + i), 50, true});
    for (auto _ : ioState)
        benchmark::DoNotOptimize(deepvein::MineOverview::ShaftPerMinute(mine, mine.Shafts.size() - 1));
}
BENCHMARK(BM_OverviewRowRate)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

DEEPVEIN_BENCHMARK_MAIN();
