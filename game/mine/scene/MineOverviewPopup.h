#pragma once
// The mine overview, a popup from the top bar: a list of every open facility
// (name, level, gold held, what it moves per second, its foreman) under a header
// with the gold made per second over the last minute and the stage that limits
// it; that stage's rows are marked. A tap on a row scrolls the mine to it.
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/mine/scene/MineOverview.h"
#include "game/ui/Popup.h"
#include "game/ui/TableView.h"

namespace deepvein {

/// One row of the overview list.
class MineOverviewCell final : public VerticalTableViewCell {
public:
    dv::Handle<dv::Text> _txtName, _txtGold, _txtRate, _txtForeman;
    dv::Handle<dv::Image> _imgMark;
    dv::Handle<dv::Button> _btnRow;
    /// Shows a row.
    void Show(const MineOverviewRow& inRow);
    void ResetCell(ITableViewParam* inParam, int inIndex) override;
};

/// The overview's list: its rows, and the tap that scrolls the mine.
class MineOverviewTableView final : public VerticalTableView {
public:
    std::vector<MineOverviewRow> Rows;
    /// The mine the rows were read from, for the rates worked out as rows come into view.
    OfflineEarningsRate::Mine TheMine;

protected:
    void ResetCell(int inMajorIndex, int inMinorIndex, BaseTableViewCell*& ioCell) override;
};

/// The overview popup.
class MineOverviewPopup final : public Popup {
public:
    /// Where the popup's template lives.
    static constexpr const char* BUNDLE_PATH = "Popups/MineOverviewPopup";

    dv::Handle<dv::Text> _txtTitle, _txtSold, _txtLimit;
    dv::Handle<MineOverviewTableView> _table;
    dv::Handle<dv::Button> _btnClose;

    /// Shows the overview of the mine as it is now.
    static void Show();
    /// Reads the mine again: rows, rates, the header.
    void Refresh();
    /// The row's tap: scrolls the mine to the facility and closes the overview; false without that row.
    bool SelectRow(int inIndex);
    static void RegisterTemplate();

protected:
    void Start() override;
};

}  // namespace deepvein
