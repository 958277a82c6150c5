#pragma once

#include <QString>
#include <memory>

#include "engine/rig/mvr_rig.h"
#include "engine/rigging/weight_load_list.h"
#include "gui/shell/module_window.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QSplitter;
class QTimer;
class QToolButton;
class QWidget;

namespace quillux::gui {

class TableGrid;
class DropDownComboBox;

// The weight load list: the merged fixture table above, the user's list below, with each row's
// total weight and the list's footer (number of devices, totals in kilograms and pounds). The
// list is saved to "QXW" files, exported, and printed as the "Weight Load Report".
//
// form_weight_load_list_layout.cpp builds the controls, this class's main source holds the
// behaviour, TFormWeightLoadListPrint the report.
class TFormWeightLoadList : public ModuleWindow {
    Q_OBJECT
public:
    explicit TFormWeightLoadList(Shell& shell, QWidget* parent = nullptr);
    ~TFormWeightLoadList() override;

    static constexpr int kClientWidth = 633;
    static constexpr int kClientHeight = 417;
    // The footer refresh waits this long after a change, so a burst of changes is summed once.
    static constexpr int kFooterDelayMilliseconds = 100;

    engine::WeightLoadList& List() { return list_; }

    // Handlers, by the names the list has always used.
    void WeightL_AddClick();
    void CopyRecord1Click();
    void DeleteRecord1Click();
    void WeightL_ClearLineClick();
    void WeightL_ClearListClick();
    void WeightL_SaveClick();
    void WeightL_OpenClick();
    void Export1Click();
    // "Import Rig (MVR)...": the program's rig import.
    void ImportRig1Click();
    // Fills the list from the fixtures of `rig` on the ticked `layers`, as "Open" fills it
    // from a file: a list with rows is cleared first when the user says so, otherwise the rig
    // is appended. The list is left modified.
    void ImportRig(const engine::MvrRig& rig, const engine::RigLayerSelection& layers);
    void WeightL_PrintClick();
    void WeightL_PrintPreviewClick() { WeightL_PrintClick(); }

    // The three footer texts as the list grid shows them.
    QString FooterQuantityText() const;
    QString FooterKilogramsText() const;
    QString FooterPoundsText() const;

protected:
    void LoadSetup() override;
    void SaveSetup() override;
    void FormActivate() override;
    bool QueryClose(bool mayAsk) override;
    bool ListModified() const override;
    QString ListFileExtension() const override { return QStringLiteral("QXW"); }
    std::string ListFileText() const override { return list_.ListFileText(); }
    bool OpenRecoveredList(const QString& path) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildWindow();
    void BuildMenus();
    void ConnectEvents();
    void LoadButtonPictures();
    void PlaceFooter();

    void FooterTimerTimer();
    void ShowFooters(const engine::WeightFooters& footers);
    void EditReportNameChange();
    void CheckBoxManufacturerFilterClick();
    void ComboBoxManufacturerFilterDropDown();
    void ComboBoxManufacturerFilterSelect();
    void SplitterMoved();
    // Shows the save dialog and writes the list; false when cancelled or failed.
    bool SaveWithDialog();

    engine::WeightLoadList list_;

    QSplitter* Splitter = nullptr;
    TableGrid* WeightL_Grid_Source = nullptr;
    TableGrid* WeightL_Grid_List = nullptr;
    QWidget* WeightL_Footer = nullptr;
    QLabel* FooterQuantity = nullptr;
    QLabel* FooterKilograms = nullptr;
    QLabel* FooterPounds = nullptr;
    QToolButton* WeightL_Save = nullptr;
    QToolButton* WeightL_Open = nullptr;
    QToolButton* WeightL_Print = nullptr;
    QToolButton* WeightL_PrintPreview = nullptr;
    QToolButton* WeightL_ClearLine = nullptr;
    QToolButton* WeightL_ClearList = nullptr;
    QToolButton* WeightL_Add = nullptr;
    DropDownComboBox* ComboBoxManufacturerFilter = nullptr;
    QCheckBox* CheckBoxManufacturerFilter = nullptr;
    QLineEdit* EditReportName = nullptr;
    QTimer* FooterTimer = nullptr;

    QAction* Open1 = nullptr;
    QAction* ImportRig1 = nullptr;
    QAction* Save1 = nullptr;
    QAction* Export1 = nullptr;
    QAction* PrintPreview1 = nullptr;
    QAction* Print1 = nullptr;
    QAction* Exit1 = nullptr;
    QAction* DuplicateCurrentRecord1 = nullptr;
    QAction* Add1 = nullptr;
    QAction* DeleteRow1 = nullptr;
    QAction* ClearList1 = nullptr;
    QAction* CopyRecord1 = nullptr;
    QAction* DeleteRecord1 = nullptr;

    bool settingFilter_ = false;
};

}  // namespace quillux::gui
