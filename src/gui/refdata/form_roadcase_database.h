#pragma once

#include "engine/refdata/record_clipboard.h"
#include "gui/shell/module_window.h"

class QAction;
class QLabel;
class QRadioButton;

namespace quillux::engine {
class Table;
}

namespace quillux::gui {

class DataBoundDecimalEdit;
class DataBoundLineEdit;
class RecordNavigator;
class TableGrid;

// The roadcase database: the detail fields of the current roadcase, the unit system the
// dimensions and weights are read in (DatabaseRoadCaseI[1], shared with the truck load list
// and both reports), and an editable grid of every case. It edits the main window's roadcase
// table in place, so the truck load list sees every change at once.
//
// form_roadcase_database_layout.cpp builds the controls, this class's main source holds the
// behaviour, TFormRoadcaseDatabasePrint the report.
class TFormRoadcaseDatabase : public ModuleWindow {
    Q_OBJECT
public:
    explicit TFormRoadcaseDatabase(Shell& shell, QWidget* parent = nullptr);
    ~TFormRoadcaseDatabase() override;

    static constexpr int kClientWidth = 632;
    static constexpr int kClientHeight = 426;
    static constexpr int kDetailPanelHeight = 106;
    static constexpr int kColumnCount = 7;
    static constexpr int kUnsetColumnWidth = 50;

    engine::Table& TableRoadCase() const;

    void UnitImperialClick();
    void UnitMetricClick();
    void AddRecord1Click();
    void DeleteRecord1Click();
    void DuplicateRecord1Click();
    void Save1Click();
    void Export1Click();
    void Print2Click();

protected:
    void LoadSetup() override;
    void SaveSetup() override;
    void FormActivate() override;
    bool QueryClose(bool mayAsk) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildWindow();
    void BuildMenus();
    void ConnectEvents();
    void ApplyUnitLabels();
    void CommitFields();

    engine::RecordClipboard copyData_;  // the window's own clipboard of its duplicate command

    DataBoundLineEdit* DBEditNo = nullptr;
    DataBoundLineEdit* DBEditName = nullptr;
    DataBoundLineEdit* DBEditDescription = nullptr;
    DataBoundDecimalEdit* DBEditLength = nullptr;
    DataBoundDecimalEdit* DBEditWidth = nullptr;
    DataBoundDecimalEdit* DBEditHeight = nullptr;
    DataBoundDecimalEdit* DBEditWeight = nullptr;
    QLabel* LabelLength = nullptr;
    QLabel* LabelWidth = nullptr;
    QLabel* LabelHeight = nullptr;
    QLabel* LabelWeight = nullptr;
    QRadioButton* UnitImperial = nullptr;
    QRadioButton* UnitMetric = nullptr;
    RecordNavigator* DBNavigatorRoadCase = nullptr;
    TableGrid* DataDBGridRoadCase = nullptr;

    QAction* Save1 = nullptr;
    QAction* Print2 = nullptr;
    QAction* Export1 = nullptr;
    QAction* Exit1 = nullptr;
    QAction* AddRecord1 = nullptr;
    QAction* DeleteRecord1 = nullptr;
    QAction* DuplicateCurrentRecord1 = nullptr;
    QAction* DuplicateRecord1 = nullptr;
    QAction* DeleteRecord2 = nullptr;
};

}  // namespace quillux::gui
