// The electrical load list window with many devices: from the user's command to the
// repainted grid, and the printed reports laid out and written to PDF. Run offscreen:
//   QT_QPA_PLATFORM=offscreen build/release/bench/form_electrical_load_list_bench
// Every whole-list case runs at two sizes 4x apart; the ratio of their times is printed at
// the end (4 means the time grows linearly with the list).
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "engine/electrical/load_list.h"
#include "engine/setup/setup_data.h"
#include "gui/electrical/form_electrical_load_list.h"
#include "gui/electrical/form_electrical_load_list_print.h"
#include "gui/modules/module_catalog.h"
#include "gui/report/report_file.h"
#include "gui/shell/form_main.h"
#include "gui/shell/module_registry.h"
#include "gui/widgets/table_grid.h"
#include "gui/widgets/user_dialogs.h"

namespace {

using quillux::engine::LoadListSystem;
using quillux::gui::TFormElectricalLoadList;

// Any message during a measurement is a fault of the benchmark: say it and go on.
class LoudDialogs : public quillux::gui::UserDialogs {
public:
    // Writing to stderr and answering Ok keeps the timed command running, and the stray text shows
    // up in the output.
    quillux::engine::MessageAnswer ShowMessage(quillux::engine::MessageKind, const std::string&,
                                               const std::string& text,
                                               quillux::engine::MessageButtons) override {
        std::fprintf(stderr, "unexpected message: %s\n", text.c_str());
        return quillux::engine::MessageAnswer::Ok;
    }
    // File dialogs return an empty optional, so no path is ever chosen.
    std::optional<QString> OpenFile(const quillux::gui::FileDialogRequest&) override { return {}; }
    std::optional<QString> SaveFile(const quillux::gui::FileDialogRequest&) override { return {}; }
    std::optional<QString> SelectFolder(const QString&, const QString&) override { return {}; }
};

// A program folder with empty shipped tables and the main window over it.
struct Program {
    // Declared first so it is destroyed last, after the main window and dialogs that use its
    // files.
    QTemporaryDir folder;
    LoudDialogs dialogs;
    std::unique_ptr<quillux::gui::TFormMain> main;
    TFormElectricalLoadList* window = nullptr;

    Program() {
        // Installed before the main window exists, so messages during startup also reach
        // LoudDialogs. It is removed again before `dialogs` is destroyed.
        quillux::gui::UserDialogs::Install(&dialogs);
        QDir(folder.path()).mkpath(QStringLiteral("Data"));
        // Each WriteOnly open creates an empty table file, which is closed when `file` leaves
        // scope.
        for (const char* name : {"DataFixture.dbd", "DataManufacturer.dbd"}) {
            QFile file(folder.path() + QStringLiteral("/Data/") + QString::fromLatin1(name));
            file.open(QIODevice::WriteOnly);
        }
        // Relative paths the program opens now land inside the temporary folder.
        QDir::setCurrent(folder.path());
        main = std::make_unique<quillux::gui::TFormMain>(folder.path() + QLatin1Char('/'),
                                                         quillux::gui::TFormMain::Options{false});
        quillux::gui::RegisterModules(main->Modules());
        // qobject_cast yields null for any other module type; later code uses `window` without
        // testing it.
        window = qobject_cast<TFormElectricalLoadList*>(
            main->Modules().Open(quillux::gui::ModuleId::ElectricalLoadList));
        // A fixed size makes every run repaint the same area of grid.
        window->resize(1000, 700);
        window->activateWindow();
        QApplication::processEvents();
    }
    ~Program() {
        // Deferred deletions queued by closing the module run here, before the main window is
        // reset.
        window->CloseModule(false);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        main.reset();
        quillux::gui::UserDialogs::Install(nullptr);
    }

    // `count` devices: two in three at the phase-to-neutral voltage, assorted watts.
    void Fill(bool three, int count) {
        quillux::engine::ElectricalLoadList& list = window->List();
        // The system is set first, so the two voltages read next are those of the chosen system.
        list.RB_ThreePhaseClick(three ? LoadListSystem::ThreePhase : LoadListSystem::SinglePhase);
        static constexpr const char* kPhases[] = {"X-N", "Y-N", "X-Y", "Z-N", "Z-X", "X-Y-Z"};
        const double neutral = list.VoltagePhaseNeutral();
        const double phaseToPhase = list.VoltagePhaseToPhase();
        for (int i = 0; i < count; ++i) {
            // Every third device (i % 3 == 2) takes the phase-to-phase voltage. With three phases
            // its phase is kPhases[i % 6]: i = 2 gives X-Y and i = 5 gives X-Y-Z, both
            // phase-to-phase. With one phase, i % 3 picks among the first three, and i = 2 again
            // gives X-Y.
            const bool onNeutral = i % 3 != 2;
            // Watts cycle through 100 to 1999: i = 60 gives 100 + 2220 % 1900 = 420.
            list.AppendDevice({"Device " + std::to_string(i), 100.0 + (i * 37) % 1900,
                               onNeutral ? neutral : phaseToPhase, 0.9,
                               three ? kPhases[i % 6] : kPhases[i % 3]});
        }
        // Pending updates from the appends are handled before any timing starts.
        QApplication::processEvents();
    }

    // The action is found by object name on every call. Callers that call it inside the timed
    // lambda, such as BM_SelectAllChangePhase, include the lookup in their time.
    QAction* Command(const char* name) {
        return window->findChild<QAction*>(QString::fromLatin1(name));
    }

    // The grid as the user sees it once the command returned.
    void Repaint() {
        // Paints at once, then processes whatever the command queued, so the timed span ends with
        // the grid drawn.
        window->repaint();
        QApplication::processEvents();
    }
};

// Case name, then device count, then mean seconds per iteration, for the growth lines printed by
// main.
std::map<std::string, std::map<int, double>> g_seconds;

void Record(benchmark::State& state, const char* name, double seconds) {
    // The key is state.range(0), so each size of a case fills its own entry.
    g_seconds[name][static_cast<int>(state.range(0))] = seconds;
}

// Times `action` + repaint per iteration; `prepare` runs untimed before each.
template <typename Prepare, typename Action>
void Measure(benchmark::State& state, const char* name, Program& program, Prepare prepare,
             Action action) {
    double total = 0;
    for (auto _ : state) {
        // Pausing only affects the library's own timer. With UseManualTime the reported time is
        // the span below, which starts after `prepare`.
        state.PauseTiming();
        prepare();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        action();
        program.Repaint();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        total += took.count();
    }
    // The mean per iteration is stored, so the ratios in main do not depend on how many iterations
    // each size ran.
    Record(state, name, total / static_cast<double>(state.iterations()));
}

void BM_SelectAllChangePhase(benchmark::State& state) {
    Program program;
    program.Fill(true, static_cast<int>(state.range(0)));
    bool toY = false;
    Measure(
        state, "select all + change phase", program, [] {},
        [&] {
            // Alternating between Y-N and Z-N gives each iteration a real change of phase for
            // every row.
            toY = !toY;
            // Select All is part of the timed command here, as the user would issue it.
            program.Command("SelectAll1")->trigger();
            program.Command(toY ? "ChangePhaseYN1" : "ChangePhaseZN1")->trigger();
        });
}
BENCHMARK(BM_SelectAllChangePhase)
    ->Arg(2500)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_ChangeVoltage(benchmark::State& state) {
    Program program;
    program.Fill(true, static_cast<int>(state.range(0)));
    // Selected once before timing; the selection stays for every iteration.
    program.Command("SelectAll1")->trigger();
    bool toPhase = false;
    Measure(
        state, "change voltage (all selected)", program, [] {},
        [&] {
            // Alternating between the two voltages means every iteration changes every selected
            // row.
            toPhase = !toPhase;
            program.Command(toPhase ? "ChangeVoltagePhasePhase1" : "ChangeVoltagePhaseNeutral1")
                ->trigger();
        });
}
BENCHMARK(BM_ChangeVoltage)->Arg(2500)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BalancePhases(benchmark::State& state) {
    Program program;
    program.Fill(true, static_cast<int>(state.range(0)));
    auto* button =
        program.window->findChild<QToolButton*>(QStringLiteral("Button_BalancePhasesPerPhases"));
    Measure(
        state, "balance phases", program, [] {}, [&] { button->click(); });
}
BENCHMARK(BM_BalancePhases)->Arg(2500)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_EditWattsOfSelection(benchmark::State& state) {
    Program program;
    program.Fill(true, static_cast<int>(state.range(0)));
    program.Command("SelectAll1")->trigger();
    auto* watts = program.window->findChild<QLineEdit*>(QStringLiteral("EditWatt"));
    auto* volts = program.window->findChild<QLineEdit*>(QStringLiteral("EditVolt"));
    // Starts at 500, and each prepare step raises it, so the first timed edit writes 501 and no
    // edit repeats the value before it.
    int value = 500;
    Measure(
        state, "edit watts of all selected rows", program,
        [&] {
            // Typing is untimed. The timed step only moves focus away from EditWatt with its
            // modified flag set, and that move is what the check after the loop expects to have
            // written the watts.
            watts->setFocus(Qt::TabFocusReason);
            watts->setText(QString::number(++value));
            watts->setModified(true);
        },
        [&] { volts->setFocus(Qt::TabFocusReason); });
    // Reads Watts of the table's current row and compares it with the last value typed.
    const auto& table = program.window->List().TableElecL();
    if (table.AsFloat("Watts") != value) std::fprintf(stderr, "the watts were not written\n");
}
BENCHMARK(BM_EditWattsOfSelection)
    ->Arg(2500)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_ReportToPdf(benchmark::State& state) {
    Program program;
    program.Fill(true, static_cast<int>(state.range(0)));
    const QString pdf = program.folder.path() + QStringLiteral("/list.pdf");
    double total = 0;
    // This case times the loop by hand instead of using Measure, because a report has no grid
    // repaint. Building, laying out and saving the report are all inside the span.
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        quillux::gui::TFormElectricalLoadListPrint report(
            program.main->SetupData(), program.window->List(),
            [] { return quillux::gui::TFormElectricalLoadListPrint::Totals{}; });
        const quillux::gui::ReportDocument document = report.QuickRep().Layout();
        QString error;
        // Every iteration writes to the same path, replacing the previous PDF.
        if (!quillux::gui::ReportFile::SavePdf(document, pdf, &error))
            std::fprintf(stderr, "PDF not written: %s\n", qPrintable(error));
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        total += took.count();
        // Set on each iteration; the page count of the last layout is the one reported.
        state.counters["pages"] = static_cast<double>(document.pages.size());
    }
    Record(state, "three-phase report laid out and saved as PDF",
           total / static_cast<double>(state.iterations()));
}
// Of these sizes only 1000 has a partner four times larger (4000), so this case prints a single
// growth line; 10000 is laid out but has no ratio.
BENCHMARK(BM_ReportToPdf)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
    // An existing QT_QPA_PLATFORM is kept, otherwise offscreen. It must be set before QApplication
    // is built.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // QApplication strips the options it knows from argc and argv before the benchmark library
    // parses them.
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nGrowth over 4x more devices (4 = linear):\n");
    for (const auto& [name, bySize] : g_seconds) {
        for (const auto& [size, seconds] : bySize) {
            // A case at 2500 and 10000 prints time(10000) / time(2500); a size without a partner
            // four times larger, or with a zero time, prints nothing.
            const auto bigger = bySize.find(size * 4);
            if (bigger == bySize.end() || seconds <= 0) continue;
            std::printf("  %-46s %5d -> %5d: %.2f\n", name.c_str(), size, size * 4,
                        bigger->second / seconds);
        }
    }
    return 0;
}
