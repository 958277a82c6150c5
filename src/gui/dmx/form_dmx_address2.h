#pragma once

#include <QString>
#include <vector>

#include "engine/dmx/dmx_address_list.h"
#include "engine/rig/rig_lists.h"
#include "gui/dmx/form_dmx_auto_address.h"
#include "gui/shell/module_window.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QScrollArea;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTimer;
class QToolButton;

namespace quillux::gui {

class DropDownComboBox;
class DmxNumberBox;
class DmxUniverseMapView;
class TableGrid;
class TDipSwitch;

// The current entry of the DMX address calculator; it outlives every DMX window.
engine::DmxCurrentEntry& DMXCurrentEntry();

// The DMX address calculator: the merged fixture table to pick fixtures from, the edit area
// showing the current entry with the DIP-switch picture, and the DMX list with its bulk
// commands, files and printed list.
//
// form_dmx_address2_layout.cpp builds the controls, form_dmx_address2.cpp holds the
// behaviour, form_dmx_address2_files.cpp the files and the report.
class TFormDMXAddress2 : public ModuleWindow {
    Q_OBJECT
public:
    explicit TFormDMXAddress2(Shell& shell, QWidget* parent = nullptr);
    ~TFormDMXAddress2() override;

    static constexpr int kClientWidth = 752;
    static constexpr int kClientHeight = 502;
    static constexpr int kEditAreaHeight = 119;
    static constexpr int kEnableIntervalMilliseconds = 100;

    engine::DmxAddressList& List() { return list_; }
    TableGrid* ListGrid() const { return DMXGridList; }
    DmxUniverseMapView* UniverseMapView() const { return UniverseMap; }
    // Draws the list as universes again (every change of the list asks for it).
    void RefreshUniverseMap();

    // Handlers, by the names the window has always used.
    void SpeedButtonAddClick();
    void SpeedButtonApplyLineClick();
    void SpeedButtonAddMultipleClick();
    void ButtonAutoAddressClick();
    void ButtonAutoChannelClick();
    void AutoID1Click();
    void SpeedButtonDeleteLineClick();
    void DeleteSelectedRecords1Click();
    void DuplicateCurrentRecord1Click();
    void SpeedButtonClearListClick();
    void SelectAll1Click();
    void DeSelectAll1Click();
    void SpeedButtonSaveClick();
    void SpeedButtonOpenClick();
    void ExporttoCSV1Click();
    void SpeedButtonPrintClick();
    // "Import Rig (MVR)..." (the program's rig import) and "Export Rig (MVR)...".
    void ImportRig1Click();
    void ExportRig1Click();
    // Fills the list from the fixtures of `rig` on the ticked `layers`, as "Open" fills it
    // from a file: a list with rows is cleared first when the user says so, otherwise the rig
    // is appended. The list is left modified. The rows stay linked to their fixtures in
    // `path`, so "Export Rig (MVR)..." writes their patch back into that rig.
    void ImportRig(const engine::MvrRig& rig, const engine::RigLayerSelection& layers,
                   const QString& path);
    // Shows the current entry again.
    void UpdateEditFields();
    // Enables and disables the commands after the selection (the 100 ms timer runs it).
    void TimerEnableTimer();

protected:
    void LoadSetup() override;
    void SaveSetup() override;
    void FormActivate() override;
    bool QueryClose(bool mayAsk) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool ListModified() const override;
    QString ListFileExtension() const override { return QStringLiteral("QXX"); }
    std::string ListFileText() const override { return list_.ListFileText(); }
    bool OpenRecoveredList(const QString& path) override;

private:
    void BuildWindow();
    void BuildEditArea(QWidget* area);
    void BuildMenus();
    void ConnectEvents();
    void LoadButtonPictures();

    engine::DmxEntryFields EntryFields() const;
    std::vector<engine::RecordId> Selected() const;
    engine::DmxProgress Progress();
    void EndProgress();
    void ShowDipSwitchOfCurrentRow();

    void EditFixtureAddressChange();
    void EditVirtualAddressChange();
    void EditPortChange();
    void EditChannelPerFixtureChange();
    void EditChannelChange();
    void EditFixtureNameChange();
    void EditManufacturerChange();
    void CheckBoxDipSwitchOffsetClick();
    void DMXGridFixtureCellClick(int row);
    void DMXGridListCellClick();
    void EditReportNameChange();
    void CheckBoxManufacturerFilterClick();
    void ComboBoxManufacturerFilterSelect();
    void SplitterMoved();
    // Runs the automation dialog for `page`; false when cancelled.
    bool AskAutomation(TFormDMXAutoAddress::Page page);
    void UniverseMapClick(quint64 record);

    engine::DmxCurrentEntry& entry_;
    engine::DmxAddressList list_;

    QSplitter* Splitter = nullptr;
    TableGrid* DMXGridFixture = nullptr;
    TableGrid* DMXGridList = nullptr;
    QToolButton* SpeedButtonSave = nullptr;
    QToolButton* SpeedButtonOpen = nullptr;
    QToolButton* SpeedButtonPrint = nullptr;
    QToolButton* SpeedButtonPrintPreview = nullptr;
    QToolButton* SpeedButtonDeleteLine = nullptr;
    QToolButton* SpeedButtonClearList = nullptr;
    QToolButton* SpeedButtonAdd = nullptr;
    QToolButton* SpeedButtonAddMultiple = nullptr;
    QToolButton* SpeedButtonApplyLine = nullptr;
    QPushButton* ButtonAutoAddress = nullptr;
    QPushButton* ButtonAutoChannel = nullptr;
    QLineEdit* EditFixtureID = nullptr;
    DmxNumberBox* EditChannel = nullptr;
    DropDownComboBox* ComboBoxManufacturer = nullptr;
    QLineEdit* EditFixtureName = nullptr;
    DmxNumberBox* EditChannelPerFixture = nullptr;
    DmxNumberBox* EditVirtualAddress = nullptr;
    DmxNumberBox* EditPort = nullptr;
    DmxNumberBox* EditFixtureAddress = nullptr;
    QLineEdit* EditAddressRange = nullptr;
    TDipSwitch* DipSwitch = nullptr;
    QCheckBox* CheckBoxDipSwitchOffset = nullptr;
    QLabel* LabelDipSwitch = nullptr;
    DropDownComboBox* ComboBoxManufacturerFilter = nullptr;
    QCheckBox* CheckBoxManufacturerFilter = nullptr;
    QLineEdit* EditReportName = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QTimer* TimerEnable = nullptr;
    QTabWidget* TabListMap = nullptr;
    DmxUniverseMapView* UniverseMap = nullptr;
    QScrollArea* ScrollUniverseMap = nullptr;
    QLabel* LabelConflicts = nullptr;
    QTimer* MapTimer = nullptr;

    QAction* NewList1 = nullptr;
    QAction* Open1 = nullptr;
    QAction* Save1 = nullptr;
    QAction* Print1 = nullptr;
    QAction* PrintPreview1 = nullptr;
    QAction* ExporttoCSV1 = nullptr;
    QAction* Exit1 = nullptr;
    QAction* DeleteRow1 = nullptr;
    QAction* ClearList1 = nullptr;
    QAction* SelectAll1 = nullptr;
    QAction* DeSelectAll1 = nullptr;
    QAction* AutoAddress1 = nullptr;
    QAction* AddMultipleFixture1 = nullptr;
    QAction* ApplyChange1 = nullptr;
    QAction* AddToList1 = nullptr;
    // The list's pop-up menu.
    QAction* DuplicateCurrentRecord1 = nullptr;
    QAction* DeleteSelectedRecords1 = nullptr;
    QAction* AutoID1 = nullptr;
    QAction* AutoChannel1 = nullptr;
    QAction* AutoAddressPopup1 = nullptr;
    QAction* SelectAllPopup1 = nullptr;
    QAction* DeSelectAllPopup1 = nullptr;

    QAction* ImportRig1 = nullptr;
    QAction* ExportRig1 = nullptr;

    // The rig the list's rows came from in this window, and which row is which fixture.
    QString rigPath_;
    std::vector<engine::DmxRigLink> rigLinks_;

    int progressShown_ = -1;
    engine::Table::ListenerId listListener_ = 0;
};

}  // namespace quillux::gui
