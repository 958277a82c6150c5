#pragma once

#include <QImage>
#include <QString>

#include "engine/rigging/rigging_point_list.h"
#include "engine/rigging/two_point_bridle.h"
#include "gui/shell/module_window.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWidget;

namespace quillux::engine {
struct RigDrawingPlan;
}

namespace quillux::gui {

class DecimalEdit;

// The proportional drawing of a plan, exactly as planned: background, legs, beam markers,
// truss-and-motors line, floor, stage outline, frame and the three texts.
QImage PaintRigDrawing(const engine::RigDrawingPlan& plan);
class RigSpinButton;
class TableGrid;

// The rigging window: the two-point bridle calculator drawn as a diagram with its boxes and
// results on it, the load diagram, a proportional drawing of the configuration, and the list
// of rigging points ("Rig" files) with its two reports.
//
// form_rigging_layout.cpp builds the controls, form_rigging_drawing.cpp draws the proportional
// view, this class's main source holds the behaviour, form_rigging_print.* the reports.
class TFormRigging : public ModuleWindow {
    Q_OBJECT
public:
    explicit TFormRigging(Shell& shell, QWidget* parent = nullptr);
    ~TFormRigging() override;

    static constexpr int kClientWidth = 790;
    static constexpr int kClientHeight = 545;
    static constexpr int kViewRigSize = 250;
    // Up to this many characters can be typed into a box ("99999.99").
    static constexpr int kBoxMaxLength = 8;

    engine::RiggingPointList& List() { return list_; }
    // The last evaluation, as shown.
    const engine::BridleResult& LastResult() const { return result_; }
    engine::BridleMode Mode() const;
    // The proportional drawing as it stands.
    const QImage& RigDrawingImage() const { return drawing_; }

    // Handlers, by the names the window has always used.
    void Rig_Calculation();
    void RadioPositionClick();
    void Rig_ClearValueClick();
    void ButtonGetValueClick();
    void Rig_AddClick();
    void ButtonSendValueClick();
    void Rig_ClearLineClick();
    void Rig_ClearListClick();
    void Rig_SaveClick();
    void Rig_OpenClick();
    void Export1Click();
    void Rig_PrintClick();
    void Rig_PrintChartClick();
    void DrawRig();

    // The pictures "Get" stores: the main diagram and the load diagram with their boxes and
    // results, and the proportional drawing.
    QImage RigValuePicture();
    QImage RigLoadPicture();

protected:
    void LoadSetup() override;
    void SaveSetup() override;
    void FormActivate() override;
    bool QueryClose(bool mayAsk) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool ListModified() const override;
    QString ListFileExtension() const override { return QStringLiteral("Rig"); }
    std::string ListFileText() const override { return list_.ListFileText(); }
    bool OpenRecoveredList(const QString& path) override;

private:
    struct Box {
        DecimalEdit* edit = nullptr;
        RigSpinButton* spin = nullptr;
    };

    void BuildWindow();
    void BuildMenus();
    void ConnectEvents();
    void LoadButtonPictures();
    void PlaceResult(QLabel* label, const QString& text);
    void ShowResults();
    void ApplyModeStates();
    void SetBoxState(const Box& box, bool editable);
    void ShowGreyWhenEmpty(DecimalEdit* box);
    void Spin(const Box& box, int direction);
    // The user is changing this box (it has the focus and the program is not writing).
    bool Typing(const Box& box) const;
    void ShowCurrentRow();
    void StoreCurrentRowText(const char* field, const QString& text);
    engine::RiggingPointValues ValuesForList();
    QImage GrabWithoutFocus(const QRect& area);
    // Shows the save dialog and writes the list; false when cancelled or failed.
    bool SaveWithDialog();

    void Rig_Edit_AyChange();
    void Rig_Edit_ByChange();
    void Rig_Edit_AxChange();
    void Rig_Edit_Ax1Change();
    void Rig_Edit_LegAChange();
    void Rig_Edit_LegBChange();
    void CheckBoxKeepCenterClick();
    void CheckBoxEqualbeamHeightClick();
    void CheckBoxEqualBridleLengthClick();
    void EditReportNameChange();

    engine::RiggingPointList list_;
    engine::BridleResult result_;
    QImage drawing_;
    // Who is writing into the boxes: the couplings between boxes follow the user's typing
    // only, and nothing is calculated while the remembered values are loaded.
    enum class SettingValues { None, Program, Loading };
    SettingValues settingValues_ = SettingValues::None;
    bool calculating_ = false;
    bool showingRow_ = false;

    QWidget* Client = nullptr;
    QLabel* ImageRigging = nullptr;
    QLabel* ImageLoad = nullptr;
    QLabel* ViewRig = nullptr;
    Box Rig_Edit_Ax, Rig_Edit_Ay, Rig_Edit_By, Rig_Edit_Ax1, Rig_Edit_LegA, Rig_Edit_LegB;
    Box Rig_Edit_TM, Rig_Edit_Height1, Rig_Edit_Stage, Rig_Edit_Weight;
    QLabel* Rig_Result_Bridle = nullptr;
    QLabel* Rig_Result_AngleLegA = nullptr;
    QLabel* Rig_Result_AngleLegB = nullptr;
    QLabel* Rig_Result_AngleLegAB = nullptr;
    QLabel* Rig_Result_Bx1 = nullptr;
    QLabel* Rig_Result_LA = nullptr;
    QLabel* Rig_Result_LAx = nullptr;
    QLabel* Rig_Result_LAy = nullptr;
    QLabel* Rig_Result_LB = nullptr;
    QLabel* Rig_Result_LBx = nullptr;
    QLabel* Rig_Result_LBy = nullptr;
    QLabel* Rig_MemoTotalAngle = nullptr;
    QRadioButton* RadioBridleLength = nullptr;
    QRadioButton* RadioPosition = nullptr;
    QCheckBox* CheckBoxEqualBridleLength = nullptr;
    QCheckBox* CheckBoxEqualbeamHeight = nullptr;
    QCheckBox* CheckBoxKeepCenter = nullptr;
    QCheckBox* CheckBoxIncrement = nullptr;
    QPushButton* Rig_ClearValue = nullptr;
    QLabel* oxLabel1 = nullptr;
    QLineEdit* EditReportName = nullptr;
    QLineEdit* DBEditPoint = nullptr;
    QLineEdit* DBEditDescription = nullptr;
    QToolButton* Rig_Save = nullptr;
    QToolButton* Rig_Open = nullptr;
    QToolButton* Rig_Print = nullptr;
    QToolButton* Rig_PrintChart = nullptr;
    QToolButton* ButtonSendValue = nullptr;
    QToolButton* ButtonGetValue = nullptr;
    QToolButton* Rig_Add = nullptr;
    QToolButton* Rig_ClearList = nullptr;
    QToolButton* Rig_ClearLine = nullptr;
    TableGrid* GridRigPoint = nullptr;

    QAction* Open1 = nullptr;
    QAction* Save1 = nullptr;
    QAction* Export1 = nullptr;
    QAction* PrintList1 = nullptr;
    QAction* PrintReferenceChart1 = nullptr;
    QAction* Exit1 = nullptr;
    QAction* ClearCurrentValue1 = nullptr;
    QAction* DeleteCurrentRow1 = nullptr;
    QAction* ClearList1 = nullptr;
};

}  // namespace quillux::gui
