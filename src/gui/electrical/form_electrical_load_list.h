#pragma once

#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "engine/common/messenger.h"
#include "engine/electrical/load_list.h"
#include "engine/rig/mvr_rig.h"
#include "gui/shell/module_window.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QRadioButton;
class QSplitter;
class QToolButton;

namespace quillux::gui {

class DecimalEdit;
class IntegerSpinBox;
class LoadListTotalRow;
class TableGrid;

// The electrical load list: a browser of the merged fixture table, the tool row with the
// system and the edit fields of the current device, the list grid `ElecL_Grid_List` with its
// total row, the report description and the conductor totals. The list itself (the table
// `TableElecL`, its derivation, totals and commands) is engine::ElectricalLoadList; this
// window routes the user's actions to it and shows the result.
//
// form_electrical_load_list_layout.cpp builds the controls and menus,
// form_electrical_load_list_files.cpp holds the files, the close question and the remembered
// slots, TFormElectricalLoadListPrint the two reports.
class TFormElectricalLoadList : public ModuleWindow {
    Q_OBJECT
public:
    explicit TFormElectricalLoadList(Shell& shell, QWidget* parent = nullptr);
    ~TFormElectricalLoadList() override;

    // Client area at design; the window is resizable.
    static constexpr int kClientWidth = 721;
    static constexpr int kClientHeight = 441;
    static constexpr int kBrowserMinimumHeight = 39;
    static constexpr int kBrowserDefaultHeight = 76;
    static constexpr int kDefaultWindowHeight = 495;
    static constexpr int kDefaultWindowWidth = 729;
    static constexpr int kThreePhaseColumnWidth = 46;

    // The list columns in grid order, and the fixture browser's.
    static const QStringList& ListColumns();
    static const QStringList& BrowserColumns();

    engine::ElectricalLoadList& List() { return list_; }
    TableGrid* ListGrid() const { return ElecL_Grid_List; }

    // Selected rows of the list grid as record ids, in list order; empty when none is.
    std::vector<engine::RecordId> SelectedIds() const;

    // --- commands (menus, buttons, pop-up menu) --------------------------------------
    void ElecL_AddClick();
    void ButtonAddMultipleClick();
    void ElecL_DeleteLineClick();
    void ElecL_ClearListClick();
    void DuplicateCurrentRecord1Click();
    void Button_BalancePhasesPerPhasesClick();
    void Button_BalancePhasesPerFixtureClick();
    void ChangePhaseClick(const QString& connection);
    void ChangeVoltageClick(bool phaseToPhase);
    void SelectAll1Click();
    void DeSelectAll1Click();
    void ElecL_PrintClick();

    // --- files ------------------------------------------------------------------------
    void ElecL_OpenClick();
    // True when the list was written.
    bool ElecL_SaveClick();
    void Export1Click();
    // "Import Rig (MVR)...": the program's rig import.
    void ImportRig1Click();
    // Fills the list from the fixtures of `rig` on the ticked `layers`, as "Open" fills it
    // from a file: a list with rows is cleared first when the user says so, otherwise the rig
    // is appended. The list is left modified.
    void ImportRig(const engine::MvrRig& rig, const engine::RigLayerSelection& layers);

    void ElectricalLoadListLoadSetup();
    void ElectricalLoadListSaveSetup();

protected:
    void LoadSetup() override;
    void SaveSetup() override;
    void FormActivate() override;
    bool QueryClose(bool mayAsk) override;
    bool ListModified() const override;
    QString ListFileExtension() const override;
    std::string ListFileText() const override;
    bool OpenRecoveredList(const QString& path) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class CurrentDialogs : public engine::Messenger {
    public:
        engine::MessageAnswer ShowMessage(engine::MessageKind kind, const std::string& caption,
                                          const std::string& text,
                                          engine::MessageButtons buttons) override;
    };

    void BuildWindow();
    void BuildToolRow(QWidget* panel);
    void BuildMenus();
    void BuildPopupMenu();
    void ConnectEvents();
    void LoadButtonPictures();

    // Shows the list's system: column titles and visibility, phase choices, the Z commands,
    // the voltage text and the voltage choices.
    void ShowSystem();
    void ShowVoltages();
    void ShowTotals();
    // Reads a list file into the list and shows it; false when it did not load whole.
    bool ShowOpenedList(const QString& path);
    void FillEditFields();
    void ShowUsedPhaseOfCurrentRow();
    bool EditFieldHasFocus() const;

    // Runs a command on the selected rows and keeps the selection and the current row.
    template <typename Command>
    void RunOnSelection(Command command);
    void RestoreSelection(const std::vector<engine::RecordId>& ids);

    void RB_ThreePhaseClick();
    void EditVoltagePhasePhaseChange(const QString& text);
    void WriteEditField(QObject* field);
    void ComboBoxVoltSelect(int index);
    void ComboBoxUsedPhaseSelect(int index);
    void EditReportDescriptionChange(const QString& text);
    void ComboBoxManufacturerSelect(int index);
    void CheckBoxManufacturerFilteringClick();
    void SplitterMoved();
    void ProgressStart(int maximum);
    void ProgressStep(int position);
    void ProgressFinish();

    std::optional<engine::LoadListFixture> CurrentFixture() const;
    QString WorkingVoltageText() const;
    bool ThreePhase() const;

    CurrentDialogs dialogs_;
    engine::ElectricalLoadList list_;

    QSplitter* Splitter1 = nullptr;
    TableGrid* ElecL_Grid_Fixture = nullptr;
    QToolButton* ElecL_Save = nullptr;
    QToolButton* ElecL_Open = nullptr;
    QToolButton* ElecL_Print = nullptr;
    QToolButton* ElecL_PrintPreview = nullptr;
    QToolButton* ElecL_DeleteLine = nullptr;
    QToolButton* ElecL_ClearList = nullptr;
    QToolButton* ElecL_Add = nullptr;
    QToolButton* ButtonAddMultiple = nullptr;
    IntegerSpinBox* EditDeviceCount = nullptr;
    QRadioButton* RB_SinglePhase = nullptr;
    QRadioButton* RB_ThreePhase = nullptr;
    QComboBox* EditVoltagePhasePhase = nullptr;
    QComboBox* ComboBoxWorkingVoltage = nullptr;
    QComboBox* ComboBoxManufacturer = nullptr;
    QCheckBox* CheckBoxManufacturerFiltering = nullptr;
    QLineEdit* EditDeviceName = nullptr;
    DecimalEdit* EditWatt = nullptr;
    DecimalEdit* EditVolt = nullptr;
    QComboBox* ComboBoxVolt = nullptr;
    DecimalEdit* EditPowerFactor = nullptr;
    QComboBox* ComboBoxUsedPhase = nullptr;
    QToolButton* Button_BalancePhasesPerPhases = nullptr;
    QToolButton* Button_BalancePhasesPerFixture = nullptr;
    TableGrid* ElecL_Grid_List = nullptr;
    LoadListTotalRow* TotalRow = nullptr;
    QLineEdit* EditReportDescription = nullptr;
    QLabel* LabelTotalX = nullptr;
    QLabel* LabelTotalY = nullptr;
    QLabel* LabelTotalZ = nullptr;
    // How evenly the lines are loaded, the apparent power and the heat the list gives off.
    QLabel* LabelPhaseImbalance = nullptr;
    QLabel* LabelTotalKVA = nullptr;
    QLabel* LabelHeatLoad = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

    QAction* Open1 = nullptr;
    QAction* ImportRig1 = nullptr;
    QAction* Save1 = nullptr;
    QAction* Export1 = nullptr;
    QAction* PrintPreview1 = nullptr;
    QAction* Print1 = nullptr;
    QAction* Exit1 = nullptr;
    QAction* SelectAll1 = nullptr;
    QAction* DeSelectAll1 = nullptr;
    QAction* Add1 = nullptr;
    QAction* AddMultiple1 = nullptr;
    QAction* DeleteRow1 = nullptr;
    QAction* ClearList1 = nullptr;
    QAction* DuplicateCurrentRecord1 = nullptr;
    QAction* BalancePerPhases1 = nullptr;
    QAction* BalancePerDevice1 = nullptr;

    QMenu* PopupMenuList = nullptr;
    QMenu* ChangeVoltageFor1 = nullptr;
    QMenu* ChangeLoadPhaseFor1 = nullptr;
    QAction* ChangeVoltagePhasePhase1 = nullptr;
    QAction* ChangeVoltagePhaseNeutral1 = nullptr;
    std::vector<QAction*> changePhase_;  // X-N, Y-N, Z-N, X-Y, Y-Z, Z-X, X-Y-Z
    QAction* DuplicateRecord1 = nullptr;
    QAction* DeleteRecord1 = nullptr;
    QAction* PopupSelectAll1 = nullptr;
    QAction* PopupDeSelectAll1 = nullptr;

    // Set while the window writes the voltage text itself: the list already knows it.
    bool showingVoltage_ = false;
    // Set while a command runs: the edit fields are filled once at its end.
    bool running_ = false;
};

}  // namespace quillux::gui
