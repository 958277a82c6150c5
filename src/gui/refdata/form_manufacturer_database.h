#pragma once

#include <QList>
#include <memory>

#include "gui/shell/module_window.h"

class QAction;
class QTabBar;
class QVBoxLayout;

namespace quillux::engine {
class Table;
}

namespace quillux::gui {

class DataBoundLineEdit;
class FieldLink;
class LinkLabel;
class RecordNavigator;
class TableGrid;

// The manufacturer database: the shipped, user and merged manufacturer tables on three tabs
// with their contact data, the current manufacturer's e-mail and web links, printing and
// exports. It shows the main window's manufacturer data source, and each tab rebinds that
// source to its table (the binding stays after the window closes). The user's manufacturers
// are always editable, the shipped ones while "Save Default Data" is checked, the merged
// table never; every post or delete rebuilds the merged table, so each change reaches every
// manufacturer list at once.
//
// form_manufacturer_database_layout.cpp builds the controls, this class's main source holds
// the behaviour, TFormManufacturerDatabasePrint the report.
class TFormManufacturerDatabase : public ModuleWindow {
    Q_OBJECT
public:
    explicit TFormManufacturerDatabase(Shell& shell, QWidget* parent = nullptr);
    ~TFormManufacturerDatabase() override;

    static constexpr int kClientWidth = 695;
    static constexpr int kClientHeight = 426;
    static constexpr int kDetailPanelHeight = 151;
    static constexpr int kColumnCount = 6;
    static constexpr int kFirstColumnSlot = 11;

    int CurrentTab() const { return tab_; }
    engine::Table& TableOfTab(int tab) const;
    bool TabEditable(int tab) const;
    // The grid's right-click menu: only while the tab is editable.
    QList<QAction*> GridMenuActions() const;

    void TabControlManufacturerChange(int tab);
    void CopyRecord1Click();
    void PasteRecord1Click();
    void DeleteRecord1Click();
    void DuplicateCurrentRecord1Click();
    void AddRecord1Click();
    void Save1Click();
    void PrintTable(int tab);
    void ExportTable(int tab);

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
    void MakeGrid(engine::Table& table);
    void BindFields(engine::Table* table);
    void ApplyEditable();
    void CommitFields();
    bool Guard();
    void OpenLink(const LinkLabel* label);
    void ShowGridMenu(const QPoint& at);
    int TabOfDataSource() const;

    int tab_ = 2;

    QTabBar* TabControlManufacturer = nullptr;
    QVBoxLayout* gridLayout_ = nullptr;
    QWidget* gridHolder_ = nullptr;
    TableGrid* DataDBGridManufacturer = nullptr;
    QList<DataBoundLineEdit*> fields_;
    LinkLabel* LabelEmailInfo = nullptr;
    LinkLabel* LabelWebsite = nullptr;
    LinkLabel* LabelEmailSupport = nullptr;
    std::unique_ptr<FieldLink> emailInfoLink_;
    std::unique_ptr<FieldLink> websiteLink_;
    std::unique_ptr<FieldLink> emailSupportLink_;
    RecordNavigator* DBNavigatorFull = nullptr;
    RecordNavigator* DBNavigatorShort = nullptr;

    QAction* Save1 = nullptr;
    QAction* PrintDefaultDatabase1 = nullptr;
    QAction* PrintUserDatabase1 = nullptr;
    QAction* PrintMergedDatabase1 = nullptr;
    QAction* DefaultDatabase1 = nullptr;
    QAction* UserDatabase1 = nullptr;
    QAction* CombinedDatabase1 = nullptr;
    QAction* Exit1 = nullptr;
    QAction* AddRecord1 = nullptr;
    QAction* DeleteRecord1 = nullptr;
    QAction* DuplicateCurrentRecord1 = nullptr;
    QAction* CopyRecord1 = nullptr;
    QAction* PasteRecord1 = nullptr;
    QAction* CopyRecord2 = nullptr;
    QAction* PasteRecord2 = nullptr;
    QAction* DeleteRecord2 = nullptr;
};

}  // namespace quillux::gui
