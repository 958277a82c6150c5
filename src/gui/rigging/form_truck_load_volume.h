#pragma once

#include <QString>

#include "engine/rigging/truck_load_volume.h"
#include "gui/shell/module_window.h"

class QAction;
class QLabel;
class QLineEdit;
class QProgressBar;
class QSplitter;
class QTimer;
class QToolButton;
class QWidget;

namespace quillux::gui {

class PercentGauge;

class DecimalEdit;
class TableGrid;

// The truck load and volume list: the roadcase table above, the user's load list below, each
// row's volume and weight, the list's totals, and the share of the truck's cargo volume the
// list takes, shown on a gauge that changes colour as the truck fills. Units follow the
// roadcase unit system (DatabaseRoadCaseI[1]). Lists are saved to "TLL" files and printed as
// the "Truck Load and Volume Report".
//
// form_truck_load_volume_layout.cpp builds the controls, this class's main source holds the
// behaviour, TFormTruckLoadVolumePrint the report.
class TFormTruckLoadVolume : public ModuleWindow {
    Q_OBJECT
public:
    explicit TFormTruckLoadVolume(Shell& shell, QWidget* parent = nullptr);
    ~TFormTruckLoadVolume() override;

    static constexpr int kClientWidth = 632;
    static constexpr int kClientHeight = 426;
    static constexpr int kRoadCasePanelHeight = 129;
    // The totals wait this long after a change, so a burst of changes is summed once.
    static constexpr int kTotalsDelayMilliseconds = 20;

    engine::TruckLoadVolume& List() { return list_; }
    engine::TruckUnits Units() const;

    // Handlers, by the names the list has always used.
    void RC_AddClick();
    void CopyRecord1Click();
    void DeleteRecord1Click();
    void RC_ClearLineClick();
    void RC_ClearListClick();
    void RC_SaveClick();
    void RC_OpenClick();
    void RC_PrintClick();
    // The clickable text and "Change &Mesurement": the roadcase database window, opened
    // through the main window's module list.
    void LabelRoadcaseDatabaseClick();
    void TableTruckLoadCalculate();

protected:
    void LoadSetup() override;
    void SaveSetup() override;
    void FormActivate() override;
    bool QueryClose(bool mayAsk) override;
    bool ListModified() const override;
    QString ListFileExtension() const override { return QStringLiteral("TLL"); }
    std::string ListFileText() const override { return list_.ListFileText(); }
    bool OpenRecoveredList(const QString& path) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildWindow();
    void BuildMenus();
    void ConnectEvents();
    void LoadButtonPictures();

    void ApplyUnitCaptions();
    void TruckLengthEditChange();
    double ReadTruckVolume() const;
    void TotalsTimerTimer();
    void ClearTotals();
    void ShowGauge(int percent);
    void EditReportNameChange();
    void SplitterMoved();
    bool SaveWithDialog();
    std::optional<QString> AskListFile(bool save);

    engine::TruckLoadVolume list_;

    QSplitter* Splitter = nullptr;
    TableGrid* RC_Grid_Source = nullptr;
    TableGrid* RC_Grid_List = nullptr;
    QLabel* LabelDatabaseUnit = nullptr;
    QLabel* LabelRoadcaseDatabase = nullptr;
    QToolButton* RC_Save = nullptr;
    QToolButton* RC_Open = nullptr;
    QToolButton* RC_Print = nullptr;
    QToolButton* RC_PrintPreview = nullptr;
    QToolButton* RC_ClearLine = nullptr;
    QToolButton* RC_ClearList = nullptr;
    QToolButton* RC_Add = nullptr;
    QLabel* LabelTruckLength = nullptr;
    QLabel* LabelTruckWidth = nullptr;
    QLabel* LabelTruckHeight = nullptr;
    DecimalEdit* TruckLengthEdit = nullptr;
    DecimalEdit* TruckWidthEdit = nullptr;
    DecimalEdit* TruckHeightEdit = nullptr;
    QLineEdit* TruckVolumeEdit = nullptr;
    QLabel* LabelTruckVolumeUnit = nullptr;
    PercentGauge* TruckGauge = nullptr;
    QLineEdit* EditReportName = nullptr;
    QLineEdit* EditTotalRoadCase = nullptr;
    QLineEdit* EditTotalWeight = nullptr;
    QLineEdit* EditTotalVolume = nullptr;
    QLabel* LabelTotalWeightUnit = nullptr;
    QLabel* LabelTotalVolumeUnit = nullptr;
    QTimer* TotalsTimer = nullptr;

    QAction* Open1 = nullptr;
    QAction* Save1 = nullptr;
    QAction* PrintPreview1 = nullptr;
    QAction* Print1 = nullptr;
    QAction* Exit1 = nullptr;
    QAction* Add1 = nullptr;
    QAction* DeleteRow1 = nullptr;
    QAction* ClearList1 = nullptr;
    QAction* DuplicateCurrentRecord1 = nullptr;
    QAction* ChangeMesurement1 = nullptr;
    QAction* CopyRecord1 = nullptr;
    QAction* DeleteRecord1 = nullptr;
};

}  // namespace quillux::gui
