/*
 * Builds the main window's widgets in the order the constructor calls them: shared edit and
 * data-set actions, the toolbar strip of fixed-position buttons, the menu bar with its Program,
 * Modules and ? menus plus the tray pop-up, and the three status panels. Module buttons and menu
 * entries are recorded in moduleCommands_ at index id − 1, where UpdateModuleCommands later
 * enables them and LoadToolbarPictures gives the buttons their pictures. Module commands call
 * modules_->Toggle, and BuildMenus queries modules_ at once, so modules_ must exist before these
 * builders run. The toolbar strip and the menu bar paint the same two gradient colours.
 */
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolButton>

#include "engine/refdata/reference_tables.h"
#include "gui/report/report_preview.h"
#include "gui/shell/form_main.h"
#include "gui/shell/gradient_menu_bar.h"
#include "gui/shell/module_registry.h"
#include "gui/shell/toolbar_button.h"
#include "gui/shell/toolbar_strip.h"
#include "gui/shell/view_about.h"
#include "gui/widgets/button_picture.h"

// The main window's toolbar, menus and status bar.

namespace quillux::gui {

namespace {

// Buttons are 26-pixel squares set 3 pixels down in the 32-pixel strip, which leaves 3 pixels
// below them.
constexpr int kButtonSize = 26;
constexpr int kButtonTop = 3;
// Left edges of the 19 toolbar buttons; the first button is one pixel wider.
constexpr std::array<int, 19> kButtonLeft{-1,  31,  60,  89,  118, 147, 176, 205, 234, 263,
                                          292, 321, 350, 379, 408, 437, 466, 495, 525};

// Top and bottom colours of the gradient, passed to both the toolbar strip and the menu bar so
// both are painted alike.
const QColor kGradientTop(218, 222, 233);
const QColor kGradientBottom(174, 188, 208);

}  // namespace

void TFormMain::BuildToolbar() {
    auto* strip = new ToolbarStrip(kGradientTop, kGradientBottom, this);
    strip->setObjectName(QStringLiteral("ToolbarStrip"));
    strip->setFixedHeight(kToolbarHeight);
    // As central widget the strip fills the space between menu bar and status bar; its fixed
    // height is the kToolbarHeight the constructor's setFixedSize adds in.
    setCentralWidget(strip);

    // Buttons are placed by absolute geometry, not a layout: position indexes kButtonLeft, so the
    // module buttons and the four shell buttons together may take at most 19 positions.
    auto makeButton = [&](int position, const QString& name, const QString& hint) {
        auto* button = new ToolbarButton(strip);
        button->setObjectName(name);
        button->setToolTip(hint);
        button->setIconSize(QSize(22, 22));
        const int width = position == 0 ? kButtonSize + 1 : kButtonSize;
        button->setGeometry(kButtonLeft[position], kButtonTop, width, kButtonSize);
        return button;
    };

    int position = 0;
    // Module buttons come first, in ToolbarOrder; position keeps counting so the four shell
    // buttons follow the last module.
    for (ModuleId id : ToolbarOrder()) {
        const ModuleInfo& info = Module(id);
        QToolButton* button =
            makeButton(position++, QString::fromLatin1(info.buttonName), QString::fromLatin1(info.hint));
        // The window filters these buttons' events: eventFilter restores a module's windows on a
        // mouse press (the photometric one only on a right press), besides the Toggle a click
        // runs.
        button->installEventFilter(this);
        connect(button, &QToolButton::clicked, this, [this, id] { modules_->Toggle(id); });
        // ModuleId values start at 1, so id − 1 indexes moduleCommands_; BuildMenus later puts the
        // menu and pop-up entries in the same slot.
        moduleCommands_[static_cast<int>(id) - 1].button = button;
    }
    SpeedButtonHelp = makeButton(position++, QStringLiteral("SpeedButtonHelp"), QStringLiteral("Help"));
    // Help has no handler and stays disabled.
    SpeedButtonHelp->setEnabled(false);
    SpeedButtonMinimizedAllWindow = makeButton(
        position++, QStringLiteral("SpeedButtonMinimizedAllWindow"), QStringLiteral("Minimize all modules"));
    connect(SpeedButtonMinimizedAllWindow, &QToolButton::clicked, this,
            &TFormMain::SpeedButtonMinimizedAllWindowClick);
    SpeedButtonCloseAllWindows = makeButton(
        position++, QStringLiteral("SpeedButtonCloseAllWindows"), QStringLiteral("Close all modules"));
    connect(SpeedButtonCloseAllWindows, &QToolButton::clicked, this,
            &TFormMain::SpeedButtonCloseAllWindowsClick);
    SpeedButtonSendToTrayIcon = makeButton(
        position++, QStringLiteral("SpeedButtonSendToTrayIcon"), QStringLiteral("Send to Tray Icon"));
    connect(SpeedButtonSendToTrayIcon, &QToolButton::clicked, this,
            &TFormMain::SpeedButtonSendToTrayIconClick);
}

// Needs BuildToolbar to have made every button it touches, one for each row of ModuleTable and the
// four shell buttons.
void TFormMain::LoadToolbarPictures() {
    // A missing or unreadable picture leaves its button blank; the button still works.
    auto load = [this](QToolButton* button, const char* file) {
        button->setIcon(ButtonPicture(state_.ResourcePath(QString::fromLatin1(file))));
    };
    for (const ModuleInfo& row : ModuleTable()) load(moduleCommands_[static_cast<int>(row.id) - 1].button, row.picture);
    load(SpeedButtonHelp, "Help.bmp");
    load(SpeedButtonMinimizedAllWindow, "MinimizedWindow.bmp");
    load(SpeedButtonCloseAllWindows, "CloseWindow.bmp");
    load(SpeedButtonSendToTrayIcon, "DownArrow.bmp");
}

void TFormMain::BuildSharedActions() {
    auto make = [this](const char* name, const QString& text, const QKeySequence& keys) {
        auto* action = new QAction(text, this);
        action->setObjectName(QString::fromLatin1(name));
        if (!keys.isEmpty()) action->setShortcut(keys);
        // Text fields answer these keys themselves in every window; the actions serve the
        // menus, so they must not compete with a module's own shortcuts.
        action->setShortcutContext(Qt::WidgetShortcut);
        return action;
    };
    // RunEditCommand tells these commands apart by comparing the triggered action with the
    // pointers stored in actions_.
    actions_.EditCopy1 = make("EditCopy1", QStringLiteral("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C));
    actions_.EditPaste1 = make("EditPaste1", QStringLiteral("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V));
    actions_.EditCut1 = make("EditCut1", QStringLiteral("Cu&t"), QKeySequence(Qt::CTRL | Qt::Key_X));
    actions_.EditSelectAll1 =
        make("EditSelectAll1", QStringLiteral("Select &All"), QKeySequence(Qt::CTRL | Qt::Key_A));
    actions_.EditUndo1 = make("EditUndo1", QStringLiteral("&Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    actions_.EditDelete1 = make("EditDelete1", QStringLiteral("&Delete"), QKeySequence(Qt::Key_Delete));
    for (QAction* action : {actions_.EditCopy1, actions_.EditPaste1, actions_.EditCut1,
                            actions_.EditSelectAll1, actions_.EditUndo1, actions_.EditDelete1}) {
        // The lambda captures the action pointer, which is how RunEditCommand learns which command
        // ran.
        connect(action, &QAction::triggered, this, [this, action] { RunEditCommand(action); });
    }
    // Data-set commands get an empty key sequence, so make sets no shortcut; they act on the
    // focused grid through RunDataSetCommand.
    actions_.DataSetFirst1 = make("DataSetFirst1", QStringLiteral("&First"), {});
    actions_.DataSetPrior1 = make("DataSetPrior1", QStringLiteral("&Prior"), {});
    actions_.DataSetNext1 = make("DataSetNext1", QStringLiteral("&Next"), {});
    actions_.DataSetLast1 = make("DataSetLast1", QStringLiteral("&Last"), {});
    actions_.DataSetPost1 = make("DataSetPost1", QStringLiteral("P&ost"), {});
    actions_.DataSetRefresh1 = make("DataSetRefresh1", QStringLiteral("&Refresh"), {});
    for (QAction* action : {actions_.DataSetFirst1, actions_.DataSetPrior1, actions_.DataSetNext1,
                            actions_.DataSetLast1, actions_.DataSetPost1, actions_.DataSetRefresh1}) {
        connect(action, &QAction::triggered, this, [this, action] { RunDataSetCommand(action); });
    }
}

void TFormMain::BuildMenus() {
    // setMenuBar replaces the default bar and takes ownership; menuBar() then returns this
    // gradient bar.
    setMenuBar(new GradientMenuBar(kGradientTop, kGradientBottom, this));
    QMenuBar* bar = menuBar();

    auto add = [this](QMenu* menu, const char* name, const QString& text) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };

    // Alt and the underlined letter open a menu, F10 the first one, as in every desktop
    // program; the letters change nothing of the menus' texts.
    QMenu* program = bar->addMenu(QStringLiteral("&Program"));
    program->setObjectName(QStringLiteral("Program1"));
    connect(add(program, "MinimzeAllWindows1", QStringLiteral("Minimze all windows")),
            &QAction::triggered, this, &TFormMain::SpeedButtonMinimizedAllWindowClick);
    connect(add(program, "CloseAllWindows1", QStringLiteral("Close all windows")),
            &QAction::triggered, this, &TFormMain::SpeedButtonCloseAllWindowsClick);
    connect(add(program, "SendToTrayIcon1", QStringLiteral("Send to tray icon")),
            &QAction::triggered, this, &TFormMain::SpeedButtonSendToTrayIconClick);
    connect(add(program, "SaveDatabasesNow1", QStringLiteral("Save Databases Now")),
            &QAction::triggered, this, &TFormMain::SaveDatabasesNow1Click);
    connect(add(program, "Exit1", QStringLiteral("Exit")), &QAction::triggered, this,
            &TFormMain::Exit1Click);
    // Hidden until a double click on the window shows it (mouseDoubleClickEvent); its checked
    // state is what SaveDefaultData() reports, and each toggle is passed on to the reference
    // tables.
    SaveDefaultData1 = add(program, "SaveDefaultData1", QStringLiteral("Save Default Data"));
    SaveDefaultData1->setCheckable(true);
    SaveDefaultData1->setVisible(false);
    connect(SaveDefaultData1, &QAction::toggled, this,
            [this](bool checked) { tables_->SetSaveDefaultData(checked); });
    connect(add(program, "Import1", QStringLiteral("Import")), &QAction::triggered, this,
            &TFormMain::Import1Click);
    connect(add(program, "ImportQlcFolder1", QStringLiteral("Import QLC+ Fixture Folder")),
            &QAction::triggered, this, &TFormMain::ImportQlcFolder1Click);
    QAction* importRig = add(program, "ImportRig1", QStringLiteral("Import Rig (MVR)..."));
    // Enabled from the registry's current answer, then kept in step by ImportRigChanged; the
    // connection's context is the action itself, so the connection ends when the action is
    // destroyed.
    importRig->setEnabled(modules_->CanImportRig());
    connect(importRig, &QAction::triggered, this, [this] { modules_->ImportRig(this); });
    connect(modules_, &ModuleRegistry::ImportRigChanged, importRig,
            [this, importRig] { importRig->setEnabled(modules_->CanImportRig()); });

    QMenu* modules = bar->addMenu(QStringLiteral("&Modules"));
    modules->setObjectName(QStringLiteral("Modules1"));
    // The tray icon's menu: the same module toggles as the Modules menu in the same order, then
    // shell commands after a separator.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    for (ModuleId id : ToolbarOrder()) {
        const ModuleInfo& info = Module(id);
        // Drops the first qstrlen("SpeedButton") characters, e.g. "SpeedButtonX" gives "X", hence
        // the object names "MenuX" and "PopupX".
        const QString key = QString::fromLatin1(info.buttonName).mid(int(qstrlen("SpeedButton")));
        QAction* entry = modules->addAction(QString::fromLatin1(info.menuText));
        entry->setObjectName(QStringLiteral("Menu") + key);
        connect(entry, &QAction::triggered, this, [this, id] { modules_->Toggle(id); });
        QAction* popupEntry = PopupMenu1->addAction(QString::fromLatin1(info.popupText));
        popupEntry->setObjectName(QStringLiteral("Popup") + key);
        connect(popupEntry, &QAction::triggered, this, [this, id] { modules_->Toggle(id); });
        // Both entries join the button in the module's slot, so UpdateModuleCommands enables or
        // disables all three together.
        moduleCommands_[static_cast<int>(id) - 1].menuEntry = entry;
        moduleCommands_[static_cast<int>(id) - 1].popupEntry = popupEntry;
    }
    PopupMenu1->addSeparator();
    connect(add(PopupMenu1, "Showtoolbar1", QStringLiteral("Show toolbar")), &QAction::triggered,
            this, &TFormMain::Showtoolbar1Click);
    connect(add(PopupMenu1, "PopupMinimzeAllWindows1", QStringLiteral("Minimze all windows")),
            &QAction::triggered, this, &TFormMain::SpeedButtonMinimizedAllWindowClick);
    connect(add(PopupMenu1, "PopupCloseAllWindows1", QStringLiteral("Close all windows")),
            &QAction::triggered, this, &TFormMain::SpeedButtonCloseAllWindowsClick);
    connect(add(PopupMenu1, "ExitProgram1", QStringLiteral("Exit program")), &QAction::triggered,
            this, &TFormMain::Exit1Click);

    QMenu* help = bar->addMenu(QStringLiteral("&?"));
    help->setObjectName(QStringLiteral("Help1"));
    // The Help entry has no handler and stays disabled.
    add(help, "HelpEntry1", QStringLiteral("Help"))->setEnabled(false);
    connect(add(help, "About1", QStringLiteral("About")), &QAction::triggered, this,
            &TFormMain::About1Click);
    connect(add(help, "Disclaimer1", QStringLiteral("Disclaimer")), &QAction::triggered, this,
            &TFormMain::Disclaimer1Click);

    // F10 opens the Program menu: the action sits on the main window with window-wide scope, and
    // setActiveAction on the bar pops that menu open.
    auto* openMenuBar = new QAction(this);
    openMenuBar->setObjectName(QStringLiteral("OpenMenuBar1"));
    openMenuBar->setShortcut(QKeySequence(Qt::Key_F10));
    openMenuBar->setShortcutContext(Qt::WindowShortcut);
    addAction(openMenuBar);
    connect(openMenuBar, &QAction::triggered, this,
            [bar, program] { bar->setActiveAction(program->menuAction()); });
}

void TFormMain::BuildStatusBar() {
    QStatusBar* bar = statusBar();
    // No size grip: the constructor fixes the window's size.
    bar->setSizeGripEnabled(false);
    // Panels from left to right are 20, 120 and 50 pixels wide; the middle one (index 1) shows the
    // default-database state written by UpdateStatusBar, so these labels must exist before it
    // runs.
    constexpr std::array<int, 3> kPanelWidths{20, 120, 50};
    for (int panel = 0; panel < 3; ++panel) {
        auto* label = new QLabel(bar);
        label->setObjectName(QStringLiteral("StatusPanel%1").arg(panel + 1));
        label->setFixedWidth(kPanelWidths[panel]);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        bar->addWidget(label);
        statusPanels_[panel] = label;
    }
}

}  // namespace quillux::gui
