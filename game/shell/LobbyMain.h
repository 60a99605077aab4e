#pragma once
// The lobby a signed-in player reaches: the player's gold, a go-to-title button
// and a list view that is given no cells.
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/ui/TableView.h"

namespace deepvein {

/// One cell of the lobby's list; it keeps the index it was given.
class LobbyTableViewCell final : public VerticalTableViewCell {
public:
    /// Stores the cell's place in the list.
    void ResetCellData(int inIndex) { _index = inIndex; }
    int Index() const { return _index; }
    void ResetCell(ITableViewParam* /*inParam*/, int inIndex) override { ResetCellData(inIndex); }

private:
    int _index = -1;
};

/// The lobby's vertical list, given no cells; its template cell is built hidden.
class LobbyTableView final : public VerticalTableView {
public:
    // --- template fields ------------------------------------------------------
    /// The template cell, hidden when the list is made.
    dv::Handle<LobbyTableViewCell> _cellTemplate;

    /// A cell's index from its place: minor index plus major index times the cells per line.
    int CellIndex(int inMajor, int inMinor) const { return inMinor + inMajor * _cellCountPerLine; }
    /// Cells the list holds.
    int CellCount() const { return TotalCellCount(); }

protected:
    void ResetCell(int inMajorIndex, int inMinorIndex, BaseTableViewCell*& ioCell) override;
};

/// The lobby's interface: the gold at the end of every frame and the go-to-title button, always
/// shown since it is the lobby's only way on.
class LobbyMainUI final : public dv::Component {
public:
    // --- template fields ------------------------------------------------------
    dv::Handle<dv::Button> _btnGoToTitle;
    dv::Handle<dv::Text> _txtTotalGold;

protected:
    void Start() override;
    void OnEndOfFrame() override;
};

/// The component of "LobbyScene".
class LobbyMain final : public dv::Component {
public:
    // --- template fields ------------------------------------------------------
    dv::Handle<LobbyTableView> _tableView;

protected:
    void Start() override;

private:
    static dv::Routine Co_Start();
};

}  // namespace deepvein
