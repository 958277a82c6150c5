#pragma once

#include <QList>
#include <memory>
#include <optional>

#include "engine/table/table.h"
#include "gui/shell/module_window.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QStatusBar;
class QTabBar;
class QVBoxLayout;

namespace quillux::gui {

class ColumnColourDelegate;
class DataBoundCheckBox;
class DataBoundComboBox;
class DataBoundDecimalEdit;
class DataBoundIntegerEdit;
class DataBoundLineEdit;
class FieldLink;
class FrozenColumnView;
class RecordNavigator;
class TableGrid;

// The fixture database: the shipped, user and merged fixture tables on three tabs, the
// detail fields of the current fixture, a grid of every fixture, the manufacturer filter, the
// record clipboard shared with the manufacturer window, printing and exports. The user's
// fixtures are always editable, the shipped ones only while "Save Default Data" is checked,
// the merged table never. It edits the main window's tables in place, so every calculator
// that offers fixtures sees each change at once; closing it saves every table.
//
// form_fixture_database_layout.cpp builds the controls, this class's main source holds the
// behaviour, TFormFixtureDatabasePrint the report.
class TFormFixtureDatabase : public ModuleWindow {
    Q_OBJECT
public:
    explicit TFormFixtureDatabase(Shell& shell, QWidget* parent = nullptr);
    ~TFormFixtureDatabase() override;

    static constexpr int kClientWidth = 1132;
    static constexpr int kClientHeight = 555;
    static constexpr int kDetailPanelHeight = 237;
    static inline const char* const kGuardMessage = "Use the USER Database to Edit or Add record";

    // 0 "Default Database", 1 "User Database", 2 "Combined Database".
    int CurrentTab() const { return tab_; }
    engine::Table& TableOfTab(int tab) const;
    engine::Table& CurrentTable() const { return TableOfTab(tab_); }
    bool TabEditable(int tab) const;
    // The grid's right-click menu on the current tab (none on the combined table).
    QList<QAction*> GridMenuActions() const;

    void TabControlFixtureChange(int tab);
    void ButtonLockUnlockClick();
    void CopyRecord1Click();
    void PasteRecord1Click();
    void DuplicateRedord1Click();
    void DeleteRecord1Click();
    void M_Add1Click();
    void Save1Click();
    void PrintTable(int tab);
    void ExportTable(int tab);
    void CheckBoxManufacturerFilterClick();
    void ComboBoxManufacturerFilterDropDown();
    void ComboBoxManufacturerFilterSelect(int index);
    void DBLookupComboBoxManufacturerDropDown();

protected:
    void LoadSetup() override;
    void SaveSetup() override;
    void FormActivate() override;
    bool QueryClose(bool mayAsk) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildWindow();
    void BuildDetailPanel(QWidget* panel);
    void BuildMenus();
    void ConnectEvents();
    void MakeGrid(engine::Table& table);
    void BindFields(engine::Table* table);
    void ApplyEditable();
    void ApplyFrozenColumn();
    void CommitFields();
    void FillManufacturerNames(QComboBox* box);
    void ShowGridMenu(const QPoint& at);
    bool Guard();
    // Tells the user, in the status bar, about a record kept in view against the manufacturer
    // filter while it is filled in, and where it went once it was left (hidden by the filter).
    void ShowFilterNotice();
    void SetNotice(const QString& text);

    int tab_ = 2;
    bool frozen_ = false;
    QStatusBar* statusBar_ = nullptr;  // made on the first filter notice

    QTabBar* TabControlFixture = nullptr;
    QVBoxLayout* gridLayout_ = nullptr;
    QWidget* gridHolder_ = nullptr;
    TableGrid* DataDBGridFixture = nullptr;
    FrozenColumnView* frozenView_ = nullptr;
    ColumnColourDelegate* firstColumnColour_ = nullptr;

    QList<DataBoundLineEdit*> textBoxes_;
    QList<DataBoundDecimalEdit*> decimalBoxes_;
    DataBoundIntegerEdit* DBEditDMXChannel = nullptr;
    DataBoundDecimalEdit* DBEditMFMin = nullptr;
    DataBoundDecimalEdit* DBEditMFMax = nullptr;
    QLabel* DBTextWeightLbs = nullptr;
    DataBoundComboBox* DBLookupComboBoxManufacturer = nullptr;
    DataBoundComboBox* DBLampTypeComboBox1 = nullptr;
    DataBoundCheckBox* DBCheckBoxUseDipSwitch = nullptr;
    DataBoundCheckBox* DBCheckBoxDipSwitchOffset = nullptr;
    QPushButton* ButtonLockUnlock = nullptr;
    RecordNavigator* DBNavigatorFull = nullptr;
    RecordNavigator* DBNavigatorShort = nullptr;
    DataBoundComboBox* ComboBoxManufacturerFilter = nullptr;
    QCheckBox* CheckBoxManufacturerFilter = nullptr;
    std::unique_ptr<FieldLink> weightLbsLink_;
    // Follows every change of the tab's table for ShowFilterNotice.
    std::unique_ptr<FieldLink> filterNoticeLink_;
    std::optional<engine::RecordId> noticeHeld_;  // the held record the notice is about
    QString noticeHeldName_;

    QAction* Save1 = nullptr;
    QAction* PrintDefaultDatabase1 = nullptr;
    QAction* PrintUserDatabase1 = nullptr;
    QAction* PrintMergedDatabase1 = nullptr;
    QAction* DefaultDatabase1 = nullptr;
    QAction* UserDatabase1 = nullptr;
    QAction* CombinedDatabase1 = nullptr;
    QAction* Exit1 = nullptr;
    QAction* M_Add1 = nullptr;
    QAction* DeleteRecord1 = nullptr;
    QAction* DuplicateCurrentRecord1 = nullptr;
    QAction* CopyRecord1 = nullptr;
    QAction* PasteRecord1 = nullptr;
    // The grid's right-click menu.
    QAction* CopyRecord2 = nullptr;
    QAction* PasteRecord2 = nullptr;
    QAction* DuplicateRecord2 = nullptr;
    QAction* DeleteRecord2 = nullptr;
};

}  // namespace quillux::gui
