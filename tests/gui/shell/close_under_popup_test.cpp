#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <functional>
#include <memory>

#include "engine/table/list_kinds.h"
#include "engine/table/table_file.h"
#include "gui/dmx/form_dmx_auto_address.h"
#include "gui/modules/module_catalog.h"
#include "gui/shell/form_main.h"
#include "gui/shell/module_registry.h"
#include "gui/support/program_folder.h"
#include "gui/support/scripted_dialogs.h"
#include "shell_test_support.h"

using namespace quillux;
using namespace quillux::testing;
using engine::MessageAnswer;
using gui::ModuleId;
using gui::ModuleWindow;
using gui::TFormMain;

namespace {

// How long the user leaves a pop-up open before someone else closes it, in the watcher below.
constexpr int kWatchMs = 5;
// A pop-up still open this long after its window was closed is closed by the watcher, so a
// broken build fails its checks instead of hanging in the pop-up.
constexpr int kRescueMs = 3000;

void WriteReferenceFiles(const QString& dataFolder) {
    auto fixtures = engine::MakeTable(engine::TableKind::Fixture, "TableFixture");
    for (const char* name : {"Par 64", "Profile 750"}) {
        fixtures->Append();
        fixtures->SetValue("FixtureName", std::string(name));
        fixtures->SetValue("Manufacturer", std::string("Acme"));
        fixtures->SetValue("Watts", 750.0);
        fixtures->SetValue("Weight", 9.0);
        fixtures->Post();
    }
    engine::SaveTableToFile(*fixtures, (dataFolder + "DataFixture.dbd").toStdString(),
                            engine::TableFileFormat::Table);
    auto makers = engine::MakeTable(engine::TableKind::Manufacturer, "TableManufacturer");
    for (const char* name : {"Acme", "Brightco"}) {
        makers->Append();
        makers->SetValue("Manufacturer", std::string(name));
        makers->Post();
    }
    // Shipped and user tables alike: the user tab is the one whose grid has a menu.
    for (const char* file : {"DataManufacturer.dbd", "DataManufacturerUser.dbu"})
        engine::SaveTableToFile(*makers, (dataFolder + file).toStdString(),
                                engine::TableFileFormat::Table);
    auto cases = engine::MakeTable(engine::TableKind::RoadCase, "TableRoadCase");
    cases->Append();
    cases->SetValue("No", std::string("1"));
    cases->SetValue("Name", std::string("Dimmer rack"));
    cases->SetValue("Length", 120.0);
    cases->SetValue("Width", 60.0);
    cases->SetValue("Height", 80.0);
    cases->SetValue("Weight", 140.0);
    cases->Post();
    engine::SaveTableToFile(*cases, (dataFolder + "DataRoadCase.dbu").toStdString(),
                            engine::TableFileFormat::Table);
}

// A window with a right-click menu on its list grid. A list window gets a row first (its
// `add` button), so closing it asks `question`.
struct GridWindow {
    const char* name;
    ModuleId id;
    const char* grid;
    const char* add;
    const char* question;
    std::function<void(ModuleWindow*)> prepare;
};

const std::vector<GridWindow>& GridWindows() {
    static const std::vector<GridWindow> windows{
        {"load list",
         ModuleId::ElectricalLoadList,
         "ElecL_Grid_List",
         "ElecL_Add",
         "Do you want to save the Electrical Load list?",
         {}},
        {"weight list",
         ModuleId::WeightLoadList,
         "WeightL_Grid_List",
         "WeightL_Add",
         "Do you want to save the Weight Load list?",
         {}},
        {"truck list",
         ModuleId::TruckLoadVolume,
         "RC_Grid_List",
         "RC_Add",
         "Do you want to save the Truck Load && Volume list?",
         {}},
        {"DMX list",
         ModuleId::DMXAddress,
         "DMXGridList",
         "SpeedButtonAdd",
         "Do you want to save the DMX address list?",
         {}},
        {"fixture database", ModuleId::FixtureDatabase, "DataDBGridFixture", nullptr, nullptr,
         [](ModuleWindow* window) {
             window->findChild<QTabBar*>("TabControlFixture")->setCurrentIndex(0);
         }},
        {"manufacturer database", ModuleId::ManufacturerDatabase, "DataDBGridManufacturer", nullptr,
         nullptr,
         [](ModuleWindow* window) {
             window->findChild<QTabBar*>("TabControlManufacturer")->setCurrentIndex(1);
         }},
        {"roadcase database",
         ModuleId::RoadCaseDatabase,
         "DataDBGridRoadCase",
         nullptr,
         nullptr,
         {}},
    };
    return windows;
}

// Waits for a pop-up to open, then closes `window` the way a window manager does (its close
// request reaches the window while the pop-up is still open). Remembers the pop-up and
// whether it was gone as soon as the close request had been handled.
class CloseWhenPopupOpens {
public:
    explicit CloseWhenPopupOpens(QWidget* window) : window_(window) {
        QObject::connect(&watch_, &QTimer::timeout, &watch_, [this] { Watch(); });
        watch_.start(kWatchMs);
    }
    ~CloseWhenPopupOpens() { CloseLeftOver(); }

    bool seen = false;
    QPointer<QWidget> popup;
    bool popupGoneWithTheRequest = false;

private:
    void Watch() {
        QWidget* open = QApplication::activePopupWidget();
        if (open == nullptr || !open->isVisible()) return;
        watch_.stop();
        seen = true;
        popup = open;
        if (!window_.isNull()) window_->windowHandle()->close();
        popupGoneWithTheRequest = popup.isNull() || !popup->isVisible();
        QTimer::singleShot(kRescueMs, &watch_, [this] { CloseLeftOver(); });
    }
    void CloseLeftOver() {
        if (!popup.isNull() && popup->isVisible()) popup->close();
    }

    QPointer<QWidget> window_;
    QTimer watch_;
};

void RightClick(QAbstractItemView* grid) {
    const QPoint at = grid->viewport()->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid->viewport(), &event);
}

}  // namespace

// Windows closed by the window manager while one of their pop-ups (a right-click menu, a
// drop-down list) is open, or by the program while a dialog of theirs runs its event loop.
class CloseUnderPopupTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void gridMenuOpenWhenTheWindowManagerCloses_data();
    void gridMenuOpenWhenTheWindowManagerCloses();
    void dropDownOpenWhenTheWindowManagerCloses_data();
    void dropDownOpenWhenTheWindowManagerCloses();
    void closedWhileItsDialogRunsGoesWhenTheDialogReturns();

private:
    ModuleWindow* Open(ModuleId id);

    std::unique_ptr<TemporaryProgramFolder> folder_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<TFormMain> main_;
};

void CloseUnderPopupTest::init() {
    folder_ = std::make_unique<TemporaryProgramFolder>(QStringLiteral(QUILLUX_RESOURCES));
    QVERIFY(folder_->IsValid());
    dialogs_ = std::make_unique<ScriptedDialogs>();
    WriteReferenceFiles(folder_->DataPath());
    main_ = std::make_unique<TFormMain>(folder_->Path(), TFormMain::Options{false});
    quillux::gui::RegisterModules(main_->Modules());
    // "Confirm save list when closing a module".
    main_->SetupData().SetupI[9] = 1;
}

void CloseUnderPopupTest::cleanup() {
    for (const gui::ModuleInfo& row : gui::ModuleTable()) main_->Modules().Close(row.id, false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main_.reset();
    dialogs_.reset();
    folder_.reset();
}

ModuleWindow* CloseUnderPopupTest::Open(ModuleId id) {
    ModuleWindow* window = main_->Modules().Open(id);
    if (window == nullptr) return nullptr;
    window->activateWindow();
    return QTest::qWaitForWindowActive(window) ? window : nullptr;
}

void CloseUnderPopupTest::gridMenuOpenWhenTheWindowManagerCloses_data() {
    QTest::addColumn<int>("row");
    for (int row = 0; row < int(GridWindows().size()); ++row)
        QTest::newRow(GridWindows()[std::size_t(row)].name) << row;
}

void CloseUnderPopupTest::gridMenuOpenWhenTheWindowManagerCloses() {
    QFETCH(int, row);
    const GridWindow& under = GridWindows()[std::size_t(row)];
    QPointer<ModuleWindow> window = Open(under.id);
    QVERIFY(window);
    if (under.prepare) under.prepare(window);
    auto* grid = window->findChild<QAbstractItemView*>(QString::fromLatin1(under.grid));
    QVERIFY(grid);

    if (under.add != nullptr) {
        QTest::mouseClick(window->findChild<QToolButton*>(QString::fromLatin1(under.add)),
                          Qt::LeftButton);
        const int rows = grid->model()->rowCount();
        QVERIFY(rows > 0);

        // The user cancels the save question: the window stays with its list, and the menu
        // did not wait for the question.
        dialogs_->AnswerMessage(MessageAnswer::Cancel);
        {
            CloseWhenPopupOpens closer(window);
            RightClick(grid);
            QTRY_VERIFY(closer.seen);
            QVERIFY(closer.popupGoneWithTheRequest);
        }
        QCOMPARE(dialogs_->MessageTexts().last(), QString::fromLatin1(under.question));
        QTest::qWait(50);
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QVERIFY(main_->Modules().IsOpen(under.id));
        QCOMPARE(grid->model()->rowCount(), rows);
        dialogs_->AnswerMessage(MessageAnswer::No);
    }

    // Closed for good: destroyed once, after the menu, with nothing left open.
    CloseWhenPopupOpens closer(window);
    RightClick(grid);
    QTRY_VERIFY(closer.seen);
    QVERIFY(closer.popupGoneWithTheRequest);
    QTRY_VERIFY(window.isNull());
    QVERIFY(!main_->Modules().IsOpen(under.id));
    QTRY_VERIFY(closer.popup.isNull());
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    QCOMPARE(dialogs_->UnusedAnswers(), 0);
    // The program goes on: the module opens again.
    QVERIFY(Open(under.id));
}

void CloseUnderPopupTest::dropDownOpenWhenTheWindowManagerCloses_data() {
    QTest::addColumn<int>("module");
    for (const gui::ModuleInfo& row : gui::ModuleTable())
        QTest::newRow(row.windowClass) << static_cast<int>(row.id);
}

void CloseUnderPopupTest::dropDownOpenWhenTheWindowManagerCloses() {
    QFETCH(int, module);
    const auto id = static_cast<ModuleId>(module);
    QPointer<ModuleWindow> window = Open(id);
    if (window.isNull()) QSKIP("module not in this build");
    QComboBox* dropDown = nullptr;
    for (QComboBox* box : window->findChildren<QComboBox*>()) {
        if (box->isVisible() && box->isEnabled() && box->count() > 0) {
            dropDown = box;
            break;
        }
    }
    if (dropDown == nullptr) QSKIP("no drop-down list in this window");

    CloseWhenPopupOpens closer(window);
    // On its arrow: a box the user can also type into opens its list only there.
    QTest::mouseClick(dropDown, Qt::LeftButton, {},
                      QPoint(dropDown->width() - 4, dropDown->height() / 2));
    QTRY_VERIFY(closer.seen);
    // The list closes with the window at once; it is not left on screen for a closed window.
    QVERIFY(closer.popupGoneWithTheRequest);
    QTRY_VERIFY(window.isNull());
    QVERIFY(!main_->Modules().IsOpen(id));
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
}

void CloseUnderPopupTest::closedWhileItsDialogRunsGoesWhenTheDialogReturns() {
    QPointer<ModuleWindow> window = Open(ModuleId::DMXAddress);
    QVERIFY(window);
    QTest::mouseClick(window->findChild<QToolButton*>("SpeedButtonAdd"), Qt::LeftButton);
    auto* autoAddress = window->findChild<QPushButton*>("ButtonAutoAddress");
    QVERIFY(autoAddress);
    QTRY_VERIFY(autoAddress->isEnabled());

    // The module's toolbar button (or the tray menu) closes the window while its "Auto
    // Address" dialog waits for the user: the question is asked, the window closes, but it
    // outlives the dialog, whose handler still works on it.
    bool closedUnderTheDialog = false;
    bool aliveUnderTheDialog = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &watch, [&] {
        auto* dialog = qobject_cast<gui::TFormDMXAutoAddress*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        watch.stop();
        dialogs_->AnswerMessage(MessageAnswer::No);
        main_->Modules().Toggle(ModuleId::DMXAddress);
        closedUnderTheDialog = !main_->Modules().IsOpen(ModuleId::DMXAddress);
        QTest::qWait(50);
        aliveUnderTheDialog = !window.isNull() && !window->isVisible();
        dialog->reject();
    });
    watch.start(kWatchMs);
    QTest::mouseClick(autoAddress, Qt::LeftButton);
    QVERIFY(closedUnderTheDialog);
    QVERIFY(aliveUnderTheDialog);
    QCOMPARE(dialogs_->MessageTexts().last(),
             QStringLiteral("Do you want to save the DMX address list?"));
    QTRY_VERIFY(window.isNull());
    QVERIFY(Open(ModuleId::DMXAddress));
}

QTEST_MAIN(CloseUnderPopupTest)
#include "close_under_popup_test.moc"
