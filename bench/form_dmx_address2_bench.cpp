// The DMX address window with a large rig: Add Multiple of one-channel fixtures from its
// dialog, then Auto Address of every row, each timed from the command to the repainted grid.
// Run offscreen:
//   QT_QPA_PLATFORM=offscreen build/release/bench/form_dmx_address2_bench
// Each case runs at two sizes 4x apart; the ratio of their times is printed at the end
// (4 means the time grows linearly with the list).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "engine/setup/setup_data.h"
#include "gui/dmx/dmx_universe_map_view.h"
#include "gui/dmx/form_dmx_address2.h"
#include "gui/dmx/form_dmx_auto_address.h"
#include "gui/modules/module_catalog.h"
#include "gui/shell/form_main.h"
#include "gui/shell/module_registry.h"
#include "gui/widgets/table_grid.h"
#include "gui/widgets/user_dialogs.h"

namespace {

using quillux::gui::TFormDMXAddress2;
using quillux::gui::TFormDMXAutoAddress;

// Any message during a measurement is a fault of the benchmark: say it and go on.
class LoudDialogs : public quillux::gui::UserDialogs {
public:
    // Writing to stderr and answering Ok keeps the measured command running, so the unexpected
    // text shows up in the benchmark output instead of stopping the run.
    quillux::engine::MessageAnswer ShowMessage(quillux::engine::MessageKind, const std::string&,
                                               const std::string& text,
                                               quillux::engine::MessageButtons) override {
        std::fprintf(stderr, "unexpected message: %s\n", text.c_str());
        return quillux::engine::MessageAnswer::Ok;
    }
    // No file dialog opens: each one returns an empty optional, so nothing is chosen.
    std::optional<QString> OpenFile(const quillux::gui::FileDialogRequest&) override { return {}; }
    std::optional<QString> SaveFile(const quillux::gui::FileDialogRequest&) override { return {}; }
    std::optional<QString> SelectFolder(const QString&, const QString&) override { return {}; }
};

// Each Program is a fresh temporary program folder with the main window and the DMX address module
// open over it. BM_AddMultipleThenAutoAddress builds one per iteration; BM_UniverseMapRedraw
// builds one for all of its iterations.
struct Program {
    // Members are destroyed in reverse order, so the temporary folder outlives the dialogs object
    // and the main window that use it.
    QTemporaryDir folder;
    LoudDialogs dialogs;
    std::unique_ptr<quillux::gui::TFormMain> main;
    TFormDMXAddress2* window = nullptr;

    Program() {
        // Installed before the main window is built, so messages during startup also reach
        // LoudDialogs. The destructor uninstalls it before `dialogs` is destroyed.
        quillux::gui::UserDialogs::Install(&dialogs);
        QDir(folder.path()).mkpath(QStringLiteral("Data"));
        // Opening each QFile WriteOnly creates the table file empty; the file closes when `file`
        // goes out of scope at the end of each pass.
        for (const char* name : {"DataFixture.dbd", "DataManufacturer.dbd"}) {
            QFile file(folder.path() + QStringLiteral("/Data/") + QString::fromLatin1(name));
            file.open(QIODevice::WriteOnly);
        }
        // Relative paths opened by the program now resolve inside the temporary folder.
        QDir::setCurrent(folder.path());
        main = std::make_unique<quillux::gui::TFormMain>(folder.path() + QLatin1Char('/'),
                                                         quillux::gui::TFormMain::Options{false});
        quillux::gui::RegisterModules(main->Modules());
        // qobject_cast gives null if the opened module is not a TFormDMXAddress2; every later use
        // of `window` relies on the cast succeeding.
        window = qobject_cast<TFormDMXAddress2*>(
            main->Modules().Open(quillux::gui::ModuleId::DMXAddress));
        window->activateWindow();
        QApplication::processEvents();
    }
    ~Program() {
        // Objects that closing the module scheduled with deleteLater are deleted here, while the
        // main window they may refer to still exists.
        window->CloseModule(false);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        main.reset();
        quillux::gui::UserDialogs::Install(nullptr);
    }

    // Presses the dialog's "Apply" (or the "All" choice first) as soon as it shows.
    void AnswerDialog(bool all) {
        // The timer is armed before the command, because the dialog appears during the click. A
        // zero interval fires on each pass of the running event loop until a TFormDMXAutoAddress
        // is the active modal widget.
        auto* poll = new QTimer;
        poll->setInterval(0);
        // The timer is the context object, so the lambda lives as long as the timer; stop and
        // deleteLater end the polling after the one answer.
        QObject::connect(poll, &QTimer::timeout, poll, [poll, all] {
            auto* dialog = qobject_cast<TFormDMXAutoAddress*>(QApplication::activeModalWidget());
            if (dialog == nullptr) return;
            poll->stop();
            poll->deleteLater();
            // Setting the `checked` property works through QObject, so the radio button's type is
            // not needed here.
            if (all)
                dialog->findChild<QWidget*>(QStringLiteral("RadioButtonAll"))
                    ->setProperty("checked", true);
            dialog->ButtonApplyClick();
        });
        poll->start();
    }

    // repaint() paints at once, and processEvents then handles anything the command queued. The
    // timed span ends with the grid drawn.
    void Repaint() {
        window->repaint();
        QApplication::processEvents();
    }
};

// Benchmark name, then fixture count, then mean seconds per iteration. main reads it after all
// runs to print the growth ratios.
std::map<std::string, std::map<int, double>> g_seconds;

void BM_AddMultipleThenAutoAddress(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    // Manual time: only the two commands are timed, not building the program around them.
    double addTotal = 0;
    double autoTotal = 0;
    for (auto _ : state) {
        Program program;
        // The dialog starts from these remembered setup entries. Entry 46 holds `count`, and the
        // check after the timed steps expects exactly `count` rows.
        auto& remembered = program.main->SetupData().DMXI;
        remembered[46] = count;
        remembered[47] = 1;
        remembered[48] = 1;
        remembered[49] = 1;
        remembered[50] = 1;
        remembered[51] = 1;
        auto* add =
            program.window->findChild<QToolButton*>(QStringLiteral("SpeedButtonAddMultiple"));
        auto* autoAddress =
            program.window->findChild<QPushButton*>(QStringLiteral("ButtonAutoAddress"));

        // The buttons are found before the clock starts, so the findChild searches are not timed.
        auto start = std::chrono::steady_clock::now();
        program.AnswerDialog(false);
        add->click();
        program.Repaint();
        const std::chrono::duration<double> added = std::chrono::steady_clock::now() - start;

        // Selecting the first row and enabling the window's timer happen between the two timed
        // spans, so neither is counted.
        program.window->ListGrid()->selectRow(0);
        program.window->TimerEnableTimer();
        start = std::chrono::steady_clock::now();
        // `true` picks the All choice, so Auto Address covers every row, not only the selected
        // one.
        program.AnswerDialog(true);
        autoAddress->click();
        program.Repaint();
        const std::chrono::duration<double> addressed = std::chrono::steady_clock::now() - start;
        // With UseManualTime this sum is the reported time. The two parts are also kept apart for
        // the per-command counters.
        state.SetIterationTime(added.count() + addressed.count());
        addTotal += added.count();
        autoTotal += addressed.count();
        // The row-count check runs after the time is recorded, so it adds nothing to the
        // measurement.
        if (program.window->List().TableDMX().RecordCount() != count)
            std::fprintf(stderr, "Add Multiple wrote %d rows\n",
                         program.window->List().TableDMX().RecordCount());
    }
    const auto iterations = static_cast<double>(state.iterations());
    // Totals become mean milliseconds per iteration: 0.6 s of Add Multiple over 2 iterations gives
    // 300.
    state.counters["add multiple ms"] = 1000 * addTotal / iterations;
    state.counters["auto address ms"] = 1000 * autoTotal / iterations;
    g_seconds["add multiple"][count] = addTotal / iterations;
    g_seconds["auto address (all)"][count] = autoTotal / iterations;
}
// The universe map of the whole list drawn again, as after a change of the list: the
// conflicts of every row found, and the ports in view painted.
void BM_UniverseMapRedraw(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    // One program serves every iteration; only the refresh and the repaint below are timed.
    Program program;
    auto& remembered = program.main->SetupData().DMXI;
    remembered[46] = count;
    remembered[47] = 1;
    remembered[48] = 1;
    remembered[49] = 1;
    program.AnswerDialog(false);
    // The list is filled once, before timing, through the same dialog path.
    program.window->findChild<QToolButton*>(QStringLiteral("SpeedButtonAddMultiple"))->click();
    auto* tabs = program.window->findChild<QTabWidget*>(QStringLiteral("TabListMap"));
    // Shows the second page of TabListMap, so the view repainted in the loop is the current page.
    tabs->setCurrentIndex(1);
    program.Repaint();
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        program.window->RefreshUniverseMap();
        program.window->UniverseMapView()->repaint();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        total += took.count();
    }
    g_seconds["universe map redraw"][count] = total / static_cast<double>(state.iterations());
}
// Two sizes 4x apart give main one ratio per case. A fixed iteration count keeps the run short,
// since each redraw covers the whole list.
BENCHMARK(BM_UniverseMapRedraw)
    ->Arg(16384)
    ->Arg(65536)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// Only two iterations, because each one builds a whole Program and adds up to 65536 rows.
BENCHMARK(BM_AddMultipleThenAutoAddress)
    ->Arg(16384)
    ->Arg(65536)
    ->UseManualTime()
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // An existing QT_QPA_PLATFORM is kept; otherwise offscreen is set. This must happen before
    // QApplication is constructed, since the platform is chosen then.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // QApplication removes the Qt options it recognizes from argc and argv before
    // benchmark::Initialize parses the rest.
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nGrowth over 4x more fixtures (4 = linear):\n");
    for (const auto& [name, bySize] : g_seconds) {
        for (const auto& [size, seconds] : bySize) {
            // Each size is compared only with exactly four times that size. 16384 taking 0.2 s and
            // 65536 taking 0.9 s print 4.50; 65536 has no partner and is skipped. The `seconds <=
            // 0` test avoids dividing by zero.
            const auto bigger = bySize.find(size * 4);
            if (bigger == bySize.end() || seconds <= 0) continue;
            std::printf("  %-24s %6d -> %6d: %.2f\n", name.c_str(), size, size * 4,
                        bigger->second / seconds);
        }
    }
    return 0;
}
