/*
 * Checks that the shell's main window starts with no module windows and that gui::RegisterModules
 * plugs in each module of gui::ModuleTable(). Before each test, init builds a temporary program
 * folder, scripted dialogs, the shipped data files and a fresh TFormMain. After each test, cleanup
 * shuts the window down and frees these in reverse order. The data-driven test runs once per table
 * row. It registers the modules, then opens that row's window and checks its class and caption. It
 * then closes the window and waits for it to be deleted.
 */
#include "gui/modules/module_catalog.h"

#include <QAction>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "gui/shell/form_main.h"
#include "gui/shell/module_id.h"
#include "gui/shell/module_registry.h"
#include "gui/shell/module_window.h"
#include "gui/shell/shell_test_support.h"
#include "gui/support/program_folder.h"
#include "gui/support/scripted_dialogs.h"

using namespace quillux;
using namespace quillux::testing;
using gui::ModuleId;
using gui::TFormMain;

class ModuleCatalogTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void mainWindowAloneHasNoModule();
    void catalogPlugsInEveryModuleWindow_data();
    void catalogPlugsInEveryModuleWindow();

private:
    // Takes the command suffix by dropping as many leading characters as "SpeedButton" has, so a
    // button named "SpeedButtonAbc" gives "Abc". It then looks up the tool button and the
    // "MenuAbc" and "PopupAbc" actions. The result is true only when all three exist and are
    // enabled, so a missing control counts as disabled.
    bool CommandsEnabled(const gui::ModuleInfo& row) const {
        const QString name =
            QString::fromLatin1(row.buttonName).mid(qsizetype(qstrlen("SpeedButton")));
        auto* button = main_->findChild<QToolButton*>(QString::fromLatin1(row.buttonName));
        auto* menuEntry = main_->findChild<QAction*>(QStringLiteral("Menu") + name);
        auto* popupEntry = main_->findChild<QAction*>(QStringLiteral("Popup") + name);
        return button && menuEntry && popupEntry && button->isEnabled() && menuEntry->isEnabled() &&
               popupEntry->isEnabled();
    }

    std::unique_ptr<TemporaryProgramFolder> folder_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<TFormMain> main_;
};

void ModuleCatalogTest::init() {
    folder_ = std::make_unique<TemporaryProgramFolder>(QStringLiteral(QUILLUX_RESOURCES));
    QVERIFY(folder_->IsValid());
    dialogs_ = std::make_unique<ScriptedDialogs>();
    CreateShippedFiles(folder_->DataPath());
    main_ = std::make_unique<TFormMain>(folder_->Path(), TFormMain::Options{false});
}

void ModuleCatalogTest::cleanup() {
    // main_ is still null when init stopped at a failed QVERIFY, so ShutDown runs only on a built
    // window. The window goes first, before the dialogs and folder it was built on.
    if (main_) main_->ShutDown(false);
    main_.reset();
    dialogs_.reset();
    folder_.reset();
}

// The shell knows no module window: until the catalog plugs them in, every module command
// is disabled and toggling opens nothing.
void ModuleCatalogTest::mainWindowAloneHasNoModule() {
    // Each row is checked in turn: not registered, all three commands disabled, and Toggle on an
    // unregistered id must leave nothing open.
    for (const gui::ModuleInfo& row : gui::ModuleTable()) {
        QVERIFY2(!main_->Modules().IsRegistered(row.id), row.windowClass);
        QVERIFY2(!CommandsEnabled(row), row.windowClass);
        main_->Modules().Toggle(row.id);
        QVERIFY2(!main_->Modules().IsOpen(row.id), row.windowClass);
    }
}

void ModuleCatalogTest::catalogPlugsInEveryModuleWindow_data() {
    QTest::addColumn<int>("module");
    // Each row is named after its window class, and the id is stored as an int so one column type
    // covers every ModuleId.
    for (const gui::ModuleInfo& row : gui::ModuleTable())
        QTest::newRow(row.windowClass) << static_cast<int>(row.id);
}

// Each module of the table opens a window of its own class, captioned from the table.
void ModuleCatalogTest::catalogPlugsInEveryModuleWindow() {
    QFETCH(int, module);
    const auto id = static_cast<ModuleId>(module);
    const gui::ModuleInfo& row = gui::Module(id);
    // Registration happens after the main window is built, so the commands must switch from
    // disabled to enabled.
    gui::RegisterModules(main_->Modules());
    QVERIFY(CommandsEnabled(row));

    QPointer<gui::ModuleWindow> window = main_->Modules().Open(id);
    QVERIFY(window);
    QCOMPARE(QString::fromLatin1(window->metaObject()->className()),
             QStringLiteral("quillux::gui::") + QString::fromLatin1(row.windowClass));
    QCOMPARE(window->windowTitle(), QString::fromLatin1(row.caption));
    QVERIFY(main_->Modules().Close(id, false));
    // Closing deletes the window later, not at once; QPointer turns null when the deletion runs,
    // and QTRY_VERIFY keeps the event loop going until then.
    QTRY_VERIFY(window.isNull());
    // The scripted dialogs recorded no message, so neither opening nor closing asked or warned
    // anything.
    QVERIFY(dialogs_->Messages().isEmpty());
}

QTEST_MAIN(ModuleCatalogTest)
#include "module_catalog_test.moc"
