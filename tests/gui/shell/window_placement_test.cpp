/*
 * Opens module windows of a real, shown main window and measures where their frames end up:
 * centred when no place was stored, back at the same place after closing, and kept on screen when
 * the stored place lies off it. Each test gets a fresh program folder with the shipped files. Open
 * builds and shows the main window on its first call in a test, then opens the module and waits
 * until it is exposed. cleanup shuts the main window down only if a test built it.
 */
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <memory>

#include "gui/modules/module_catalog.h"
#include "gui/shell/form_main.h"
#include "gui/shell/module_id.h"
#include "gui/shell/module_registry.h"
#include "gui/shell/module_window.h"
#include "gui/shell/window_slots.h"
#include "gui/support/program_folder.h"
#include "gui/support/scripted_dialogs.h"
#include "shell_test_support.h"

using quillux::engine::TQxSetupData;
using quillux::gui::ModuleId;
using quillux::gui::ModuleWindow;
using quillux::gui::TFormMain;
using namespace quillux::testing;

// Registers ModuleId with the meta-type system, so it can serve as a QTest data column and be read
// with QFETCH.
Q_DECLARE_METATYPE(ModuleId)

// Where the windows that remember their place open, and where they come back.
class WindowPlacementTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void neverStoredPlaceKeepsTheWindowCentred_data();
    void neverStoredPlaceKeepsTheWindowCentred();
    void windowReopensExactlyWhereItClosed_data();
    void windowReopensExactlyWhereItClosed();
    void maximisedWindowKeepsItsNormalPlace();
    void mainWindowFromALargerScreenKeepsItsFrameOnScreen();
    void unframedWindowIsPlacedWithTheFrameOfTheOthers();

private:
    void AddModuleRows();
    ModuleWindow* Open(ModuleId id);

    std::unique_ptr<TemporaryProgramFolder> folder_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<TFormMain> main_;
};

void WindowPlacementTest::init() {
    folder_ = std::make_unique<TemporaryProgramFolder>(QStringLiteral(QUILLUX_RESOURCES));
    QVERIFY(folder_->IsValid());
    dialogs_ = std::make_unique<ScriptedDialogs>();
    CreateShippedFiles(folder_->DataPath());
}

void WindowPlacementTest::cleanup() {
    if (main_) main_->ShutDown(false);
    main_.reset();
    dialogs_.reset();
    folder_.reset();
}

void WindowPlacementTest::AddModuleRows() {
    QTest::addColumn<ModuleId>("id");
    // The same seven modules feed both row-driven tests.
    QTest::newRow("electrical load list") << ModuleId::ElectricalLoadList;
    QTest::newRow("weight load list") << ModuleId::WeightLoadList;
    QTest::newRow("truck load and volume") << ModuleId::TruckLoadVolume;
    QTest::newRow("DMX address") << ModuleId::DMXAddress;
    QTest::newRow("manufacturer database") << ModuleId::ManufacturerDatabase;
    QTest::newRow("fixture database") << ModuleId::FixtureDatabase;
    QTest::newRow("roadcase database") << ModuleId::RoadCaseDatabase;
}

ModuleWindow* WindowPlacementTest::Open(ModuleId id) {
    if (!main_) {
        // The main window must be shown and exposed before any module opens; a null return lets
        // the caller's QVERIFY fail instead of measuring a hidden window.
        main_ = std::make_unique<TFormMain>(folder_->Path(), TFormMain::Options{false});
        quillux::gui::RegisterModules(main_->Modules());
        main_->ShowAtStart();
        if (!QTest::qWaitForWindowExposed(main_.get())) return nullptr;
    }
    ModuleWindow* window = main_->Modules().Open(id);
    if (window == nullptr || !QTest::qWaitForWindowExposed(window)) return nullptr;
    QTest::qWait(20);  // the platform's answer to the placement
    return window;
}

void WindowPlacementTest::neverStoredPlaceKeepsTheWindowCentred_data() { AddModuleRows(); }

void WindowPlacementTest::neverStoredPlaceKeepsTheWindowCentred() {
    QFETCH(ModuleId, id);
    ModuleWindow* window = Open(id);
    QVERIFY(window != nullptr);
    const QRect area = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    const QString where = QStringLiteral("frame %1,%2 %3x%4")
                              .arg(frame.x())
                              .arg(frame.y())
                              .arg(frame.width())
                              .arg(frame.height());
    // A frame larger than the available area cannot be centred; it must start inside the area and
    // no further right than the centred position allows, plus one pixel. Example: an area 1280
    // wide and a frame 1300 wide give qMax(0, -20) = 0, so the left edge must be area.left() or
    // one more.
    if (frame.width() > area.width() || frame.height() > area.height()) {
        // Larger than the screen even at its smallest: its title bar and left edge in view.
        QVERIFY2(frame.left() >= area.left() && frame.top() >= area.top() &&
                     frame.left() <= area.left() + qMax(0, area.width() - frame.width()) + 1,
                 qPrintable(where));
        return;
    }
    // Whole on the screen with its title bar, and in its middle, not over the tool bar.
    QVERIFY2(area.contains(frame), qPrintable(where));
    // Within a few pixels: the frame the window gets may differ a little from the estimate.
    QVERIFY2(qAbs(frame.center().x() - area.center().x()) <= 4 &&
                 qAbs(frame.center().y() - area.center().y()) <= 4,
             qPrintable(QStringLiteral("centre %1,%2, screen centre %3,%4")
                            .arg(frame.center().x())
                            .arg(frame.center().y())
                            .arg(area.center().x())
                            .arg(area.center().y())));
}

void WindowPlacementTest::windowReopensExactlyWhereItClosed_data() { AddModuleRows(); }

void WindowPlacementTest::windowReopensExactlyWhereItClosed() {
    QFETCH(ModuleId, id);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // In the open, and against the top left edge (where a creeping place would go negative
    // and then be ignored).
    for (const QPoint corner : {QPoint(37, 61), area.topLeft()}) {
        ModuleWindow* window = Open(id);
        QVERIFY(window != nullptr);
        // At least 560 by 420, or the window's minimum size where that is larger in either
        // direction.
        window->resize(window->minimumSize().expandedTo(QSize(560, 420)));
        // A window wider or taller than the screen is only tried against the edge.
        const QSize frame = window->frameGeometry().size();
        // Example: with the area's right edge at 1279, a frame 1300 wide placed at x 37 would
        // reach 1337, so only the top-left corner is tried for that window.
        if (corner != area.topLeft() && (corner.x() + frame.width() > area.right() ||
                                         corner.y() + frame.height() > area.bottom())) {
            QVERIFY(main_->Modules().Close(id));
            continue;
        }
        quillux::gui::MoveFrameTo(*window, corner);
        // QTRY because the window manager applies the move asynchronously.
        QTRY_COMPARE(window->frameGeometry().topLeft(), corner);
        const QRect closedAt = window->geometry();
        // Three close-and-reopen rounds: a place that shifted a little at each reopen would leave
        // closedAt within these rounds.
        for (int round = 0; round < 3; ++round) {
            QVERIFY(main_->Modules().Close(id));
            window = Open(id);
            QVERIFY(window != nullptr);
            QCOMPARE(window->geometry(), closedAt);
            QCOMPARE(window->frameGeometry().topLeft(), corner);
        }
        QVERIFY(main_->Modules().Close(id));
    }
}

void WindowPlacementTest::maximisedWindowKeepsItsNormalPlace() {
    ModuleWindow* window = Open(ModuleId::WeightLoadList);
    QVERIFY(window != nullptr);
    window->resize(window->minimumSize().expandedTo(QSize(650, 450)));
    quillux::gui::MoveFrameTo(*window, QPoint(45, 33));
    QTRY_COMPARE(window->frameGeometry().topLeft(), QPoint(45, 33));
    // The normal geometry is recorded at 45,33, before any maximising.
    const QRect normal = window->geometry();
    // Closed once in the normal state (its size is kept), then maximised.
    QVERIFY(main_->Modules().Close(ModuleId::WeightLoadList));
    window = Open(ModuleId::WeightLoadList);
    QVERIFY(window != nullptr);
    QCOMPARE(window->geometry(), normal);
    window->showMaximized();
    QTRY_VERIFY(window->isMaximized());
    QVERIFY(main_->Modules().Close(ModuleId::WeightLoadList));
    window = Open(ModuleId::WeightLoadList);
    QVERIFY(window != nullptr);
    // The maximised state comes back on reopen, and showNormal must return to the recorded
    // geometry, so maximising did not overwrite the stored normal place.
    QTRY_VERIFY(window->isMaximized());
    window->showNormal();
    QTRY_COMPARE(window->geometry(), normal);
}

void WindowPlacementTest::mainWindowFromALargerScreenKeepsItsFrameOnScreen() {
    // Closed at the bottom right of a screen that is gone.
    WriteSetup(folder_->File(QStringLiteral("Data/QxSetup.Qlx")), [](TQxSetupData& setup) {
        setup.SetupI[6] = 2500;
        setup.SetupI[7] = 1500;
    });
    // Built directly rather than through Open, so the test can wait for the window to become
    // active.
    main_ = std::make_unique<TFormMain>(folder_->Path(), TFormMain::Options{false});
    quillux::gui::RegisterModules(main_->Modules());
    main_->ShowAtStart();
    QVERIFY(QTest::qWaitForWindowActive(main_.get()));
    // Here the whole screen geometry, not the available area, is the bound; the frame must be
    // pulled in until its bottom-right corner is the screen's.
    const QRect screen = main_->screen()->geometry();
    QTRY_VERIFY(screen.contains(main_->frameGeometry()));
    QCOMPARE(main_->frameGeometry().bottom(), screen.bottom());
    QCOMPARE(main_->frameGeometry().right(), screen.right());
}

void WindowPlacementTest::unframedWindowIsPlacedWithTheFrameOfTheOthers() {
    // A window the window manager has not framed yet is kept on the screen with the frame it
    // is about to get (the main window's), so its title bar and its bottom edge stay in view.
    main_ = std::make_unique<TFormMain>(folder_->Path(), TFormMain::Options{false});
    quillux::gui::RegisterModules(main_->Modules());
    main_->ShowAtStart();
    QVERIFY(QTest::qWaitForWindowExposed(main_.get()));
    const QRect mainFrame = main_->frameGeometry();
    const QRect mainInner = main_->geometry();
    // The main window's frame margins on each side; for example, an inner area starting 30 pixels
    // below the frame's top gives a top margin of 30.
    const QMargins frame(mainInner.left() - mainFrame.left(), mainInner.top() - mainFrame.top(),
                         mainFrame.right() - mainInner.right(),
                         mainFrame.bottom() - mainInner.bottom());
    // A plain widget that is never shown has no frame of its own, so FrameRect must add the main
    // window's margins to its geometry.
    QWidget form;
    form.resize(300, 200);
    // Far past the bottom right, FormPosition must pull the widget back until its estimated frame
    // ends at the screen's bottom-right corner; far past the top left, the frame must start at the
    // screen's top-left corner.
    form.move(20000, 20000);
    QCOMPARE(quillux::gui::FrameRect(form), form.geometry().marginsAdded(frame));
    main_->FormPosition(form);
    const QRect screen = main_->screen()->geometry();
    QCOMPARE(quillux::gui::FrameRect(form).bottomRight(), screen.bottomRight());
    form.move(-20000, -20000);
    main_->FormPosition(form);
    QCOMPARE(quillux::gui::FrameRect(form).topLeft(), screen.topLeft());
}

QTEST_MAIN(WindowPlacementTest)
#include "window_placement_test.moc"
