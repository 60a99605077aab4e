/*
 * Builds the overview popup, fills it from the mine and turns a tap on a row into a camera move.
 * Show asks the popup manager for it; Start hooks up the buttons and calls Refresh, which hands
 * the mine and its rows to the table. The table then fills its cells through ResetCell, which
 * works out a missing rate before the cell shows the row. Cells are reused for different rows, so
 * their texts, mark and tap are set anew as the visible cells change.
 */
#include "game/mine/scene/MineOverviewPopup.h"

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "game/assets/Art.h"
#include "game/locale/LocaleExtensions.h"
#include "game/mine/camera/CameraScrollController.h"
#include "game/ui/PopupArt.h"
#include "game/ui/PopupManager.h"
#include "game/ui/PopupTemplates.h"
#include "game/ui/UiTemplates.h"

namespace deepvein {
namespace {
using dv::Color;
using dv::SceneObject;
using dv::Vector2;
using LocaleExtensions::Locale;
using UiTemplates::Centered;
using UiTemplates::LabelAt;
using UiTemplates::Picture;

constexpr Vector2 ROW{560, 112};
const Color CREAM = PopupArt::CREAM_INK;
const Color GOLD = PopupArt::GOLD_INK;
const Color PALE = Color::FromBytes(226, 206, 170);
const Color ROW_FACE = Color::FromBytes(70, 50, 36);
const Color LIMIT = Color::FromBytes(255, 120, 90);

// Indexed by the foreman's rank, so the order of the keys matters.
const char* RANKS[] = {"OVERVIEW_RANK_JUNIOR", "OVERVIEW_RANK_SENIOR", "OVERVIEW_RANK_EXECUTIVE"};

std::string NameOf(const MineOverviewRow& inRow) {
    if (inRow.Type == FacilityType::Shaft) return Locale("OVERVIEW_SHAFT", {std::to_string(inRow.Step)});
    return Locale(inRow.Type == FacilityType::Elevator ? "OVERVIEW_ELEVATOR" : "OVERVIEW_WAREHOUSE");
}

// The text starts empty and may shrink down to size 20, so longer names and translations still fit
// their box.
dv::Text* Small(SceneObject* inParent, const char* inName, Vector2 inAt, Vector2 inBox, float inSize,
                Color inColor, dv::ETextAlign inAlign) {
    dv::Text* t = LabelAt(inParent, inName, "", inAt, inBox, inSize, inColor, inAlign);
    t->BestFit = true;
    t->MinFontSize = 20;
    return t;
}

BaseTableViewCell* BuildRow(SceneObject* inContent) {
    auto* o = Centered("Row", inContent, {0, 0}, ROW);
    Picture(o, nullptr, ROW_FACE);
    auto* cell = o->AddComponent<MineOverviewCell>();
    // With the row 560 wide, the centre at -274 and the width of 12 put the mark flush with the
    // left edge, from -280 to -268. The name's box begins at -265, just clear of it.
    auto* mark = Centered("Mark", o, {-ROW.X / 2 + 6, 0}, {12, ROW.Y - 8});
    cell->_imgMark = Picture(mark, nullptr, LIMIT);
    cell->_imgMark->RaycastTarget = false;
    cell->_txtName = Small(o, "Name", {-120, 24}, {290, 46}, 30, CREAM, dv::ETextAlign::Left);
    cell->_txtForeman = Small(o, "Foreman", {-120, -26}, {290, 40}, 24, PALE, dv::ETextAlign::Left);
    cell->_txtGold = Small(o, "Gold", {150, 24}, {230, 46}, 28, GOLD, dv::ETextAlign::Right);
    cell->_txtRate = Small(o, "Rate", {150, -26}, {230, 40}, 24, PALE, dv::ETextAlign::Right);
    cell->_btnRow = o->AddComponent<dv::Button>();
    cell->_btnRow->Transition = dv::ETransition::None;
    return cell;
}

SceneObject* BuildOverview(SceneObject* inParent) {
    SceneObject* window = PopupTemplates::PopupFrame("MineOverviewPopup", inParent, {620, 1080});
    // PopupFrame gives back the inner window, two levels below the popup's root. The component
    // goes on that root, which is also what the template returns, so this line depends on the
    // frame's nesting.
    SceneObject* root = window->Parent()->Parent();
    auto* popup = root->AddComponent<MineOverviewPopup>();
    popup->_txtTitle = Small(window, "Title", {0, 480}, {440, 76}, 44, GOLD, dv::ETextAlign::Center);
    popup->_btnClose = PopupTemplates::CloseButton(window, {250, 480});
    popup->_txtSold = Small(window, "Sold", {0, 400}, {560, 50}, 30, CREAM, dv::ETextAlign::Center);
    popup->_txtLimit = Small(window, "Limit", {0, 350}, {560, 46}, 28, LIMIT, dv::ETextAlign::Center);
    auto* list = Centered("List", window, {0, -90}, {580, 820});
    auto* table = MakeTableView<MineOverviewTableView>(list);
    table->_cellSpace = {0, 10};
    table->_frontBorder = 6;
    table->_backBorder = 6;
    table->SetTemplateCell(BuildRow);
    popup->_table = table;
    return root;
}
}  // namespace

void MineOverviewCell::Show(const MineOverviewRow& inRow) {
    if (auto* t = _txtName.Get())
        t->Content = NameOf(inRow) + "  " + Locale("OVERVIEW_LEVEL", {std::to_string(inRow.Level)});
    if (auto* t = _txtGold.Get()) t->Content = inRow.Gold.ToString();
    if (auto* t = _txtRate.Get())
        t->Content = Locale("OVERVIEW_PER_SECOND", {MineOverview::PerSecondText(inRow.PerMinute)});
    // A rank without a name of its own is clamped to the nearest one, so a rank of 5 reads as the
    // last key. The rank is ignored when there is no foreman, as it is then 0 by default.
    if (auto* t = _txtForeman.Get()) {
        if (!inRow.HasForeman)
            t->Content = Locale("OVERVIEW_NO_FOREMAN");
        else
            t->Content = Locale(RANKS[std::clamp(inRow.ForemanRank, 0, 2)]) + " · " +
                         Locale(inRow.ForemanBoosting ? "OVERVIEW_BOOSTING" : "OVERVIEW_WORKING");
    }
    // Set both ways, because a reused cell may still carry the mark of the row it showed before.
    if (auto* m = _imgMark.Get()) m->Owner()->SetActive(inRow.Limiting);
}

// Left empty because the table fills the cell itself: it holds the rows, which the cell has no
// access to.
void MineOverviewCell::ResetCell(ITableViewParam* /*inParam*/, int /*inIndex*/) {}

void MineOverviewTableView::ResetCell(int inMajorIndex, int /*inMinorIndex*/, BaseTableViewCell*& ioCell) {
    auto* cell = dynamic_cast<MineOverviewCell*>(ioCell);
    if (!cell || inMajorIndex < 0 || inMajorIndex >= static_cast<int>(Rows.size())) return;
    // Taken by reference so that the rate RateOf works out stays in Rows. With a copy, the model
    // would run again each time the row is shown.
    MineOverviewRow& row = Rows[static_cast<std::size_t>(inMajorIndex)];
    MineOverview::RateOf(row, TheMine);
    cell->Show(row);
}

void MineOverviewPopup::RegisterTemplate() {
    dv::Templates::Register(BUNDLE_PATH, BuildOverview);
}

void MineOverviewPopup::Show() {
    if (PopupManager* manager = PopupManager::Instance())
        manager->Show<MineOverviewPopup>(nullptr, nullptr, nullptr, false);
}

void MineOverviewPopup::Start() {
    dv::Handle<MineOverviewPopup> self(this);
    if (dv::Button* b = _btnClose.Get())
        b->OnClick.Add([self] {
            if (self) self->Exit();
        });
    // Each cell's tap selects the row it shows at the time.
    if (MineOverviewTableView* table = _table.Get()) {
        // Hooked up before Refresh below, so that the cells made by the first Initialize get their
        // taps too.
        table->OnEnabledCellsChanged.Add([self] {
            if (!self || !self->_table) return;
            for (auto& [line, cells] : self->_table->GetEnabledTableViewCell())
                for (auto& c : cells) {
                    auto* cell = dynamic_cast<MineOverviewCell*>(c.Get());
                    if (!cell || !cell->_btnRow) continue;
                    // Without the clearing, a cell that went from row 0 to row 7 would call
                    // SelectRow for both on one tap. The index is captured by value, so the tap
                    // keeps the row the cell had when it was hooked up.
                    cell->_btnRow->OnClick.Clear();
                    const int index = cell->CellIndex;
                    cell->_btnRow->OnClick.Add([self, index] {
                        if (self) self->SelectRow(index);
                    });
                }
        });
    }
    Refresh();
}

void MineOverviewPopup::Refresh() {
    MineOverviewTableView* table = _table.Get();
    if (!table) return;
    // The rates come from the saved mine, while levels, gold and foremen come from the facilities
    // in the scene. TheMine and Rows must both be set before Initialize, because ResetCell reads
    // them to fill the cells.
    table->TheMine = OfflineEarningsRate::SavedMine();
    const MineStageRates rates = MineOverview::StageRates(table->TheMine);
    table->Rows = MineOverview::Rows(table->TheMine, rates);
    BigNumber sold(0);
    // Without a meter in the scene the header shows 0.
    if (auto* meter = dv::Engine::Current().FindObjectOfType<MineSalesMeter>()) sold = meter->PerSecond();
    if (auto* t = _txtTitle.Get()) t->Content = Locale("OVERVIEW_TITLE");
    if (auto* t = _txtSold.Get()) t->Content = Locale("OVERVIEW_SOLD", {sold.ToString()});
    if (auto* t = _txtLimit.Get())
        t->Content = Locale("OVERVIEW_LIMIT", {MineOverview::StageName(rates.Limiting)});
    table->Initialize(nullptr, static_cast<int>(table->Rows.size()));
}

// Fails just for a missing table or an index outside the rows. Without a camera controller the
// popup still closes and the result is true. The height used is the one read at the last Refresh.
bool MineOverviewPopup::SelectRow(int inIndex) {
    MineOverviewTableView* table = _table.Get();
    if (!table || inIndex < 0 || inIndex >= static_cast<int>(table->Rows.size())) return false;
    const MineOverviewRow& row = table->Rows[static_cast<std::size_t>(inIndex)];
    if (auto* camera = dv::Engine::Current().FindObjectOfType<CameraScrollController>())
        camera->SetCameraPosition(row.WorldY);
    dv::Trace::Emit("select_row",
                    {{"index", inIndex}, {"type", std::string(ToString(row.Type))}, {"step", row.Step}});
    Exit();
    return true;
}

}  // namespace deepvein
