/*
 * Helpers for the rigging-window GUI tests: they write small reference tables into a data folder,
 * drive line edits and grid cells with simulated keys and clicks, and turn a printed report into
 * plain text. The writers build each table in memory through the engine and save it under a fixed
 * file name in `dataFolder`, which is joined by plain concatenation and so must end with a
 * separator. PrintedText runs a print action while a zero-delay timer finds the report preview,
 * saves it as a PDF and closes it, then reads the PDF's text with pdftotext.
 */
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/table/list_kinds.h"
#include "engine/table/table_file.h"
#include "gui/report/report_preview.h"

namespace quillux::testing {

// A shipped fixture file with a few fixtures: name, manufacturer, weight in kilograms.
struct FixtureRow {
    const char* name;
    const char* manufacturer;
    double weight;
};
// Each row is appended, filled and posted in turn; the manufacturer table gets only Acme and Bolt,
// whatever manufacturers the rows name.
inline void WriteFixtures(const QString& dataFolder, std::initializer_list<FixtureRow> rows) {
    auto fixtures = engine::MakeTable(engine::TableKind::Fixture, "TableFixture");
    for (const FixtureRow& row : rows) {
        fixtures->Append();
        fixtures->SetValue("FixtureName", std::string(row.name));
        fixtures->SetValue("Manufacturer", std::string(row.manufacturer));
        fixtures->SetValue("Weight", row.weight);
        fixtures->Post();
    }
    engine::SaveTableToFile(*fixtures, (dataFolder + "DataFixture.dbd").toStdString(),
                            engine::TableFileFormat::Table);
    auto makers = engine::MakeTable(engine::TableKind::Manufacturer, "TableManufacturer");
    for (const char* name : {"Acme", "Bolt"}) {
        makers->Append();
        makers->SetValue("Manufacturer", std::string(name));
        makers->Post();
    }
    engine::SaveTableToFile(*makers, (dataFolder + "DataManufacturer.dbd").toStdString(),
                            engine::TableFileFormat::Table);
}

struct RoadCaseRow {
    const char* no;
    const char* name;
    double length, width, height, weight;
};
// Saved as DataRoadCase.dbu, while the fixture and manufacturer tables are saved as .dbd files.
inline void WriteRoadCases(const QString& dataFolder, std::initializer_list<RoadCaseRow> rows) {
    auto cases = engine::MakeTable(engine::TableKind::RoadCase, "TableRoadCase");
    for (const RoadCaseRow& row : rows) {
        cases->Append();
        cases->SetValue("No", std::string(row.no));
        cases->SetValue("Name", std::string(row.name));
        cases->SetValue("Length", row.length);
        cases->SetValue("Width", row.width);
        cases->SetValue("Height", row.height);
        cases->SetValue("Weight", row.weight);
        cases->Post();
    }
    engine::SaveTableToFile(*cases, (dataFolder + "DataRoadCase.dbu").toStdString(),
                            engine::TableFileFormat::Table);
}

inline void Retype(QLineEdit* box, const QString& text) {
    box->setFocus(Qt::TabFocusReason);
    // Ctrl+A then Backspace empties the box, so `text` replaces the old value instead of being
    // appended.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

// Types `text` into cell (row, column) of `grid` as a user does: the cell made current, the
// text typed (which opens the editor), Return to store it.
inline void TypeIntoCell(QAbstractItemView* grid, int row, int column, const QString& text) {
    grid->setFocus(Qt::TabFocusReason);
    const QModelIndex cell = grid->model()->index(row, column);
    grid->setCurrentIndex(cell);
    QTest::keyClick(grid, Qt::Key_F2);
    auto* line = qobject_cast<QLineEdit*>(grid->indexWidget(cell));
    // The editor may not be the cell's index widget, so the first QLineEdit under the viewport is
    // used instead.
    if (line == nullptr) line = grid->viewport()->findChild<QLineEdit*>();
    // On failure QVERIFY2 returns from this helper only; the calling test goes on unless it checks
    // for the failure.
    QVERIFY2(line != nullptr, "no cell editor opened");
    // Selecting the old value lets the typed text replace it.
    line->selectAll();
    QTest::keyClicks(line, text);
    QTest::keyClick(line, Qt::Key_Return);
    // The delegate stores the text and closes its editor on the next turn of the event loop.
    QCoreApplication::processEvents();
}

inline void ClickCell(QAbstractItemView* grid, int row, int column) {
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

inline QString PrintedText(QWidget* window, const QString& pdfPath,
                           const std::function<void()>& print) {
    bool saved = false;
    // A 0 ms single-shot timer fires only once print() enters an event loop, such as a modal
    // preview's, so the lambda runs while printing is still under way.
    QTimer look;
    look.setSingleShot(true);
    QObject::connect(&look, &QTimer::timeout, window, [&] {
        QPointer<gui::ReportPreview> preview = window->findChild<gui::ReportPreview*>();
        if (preview.isNull()) {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* found = qobject_cast<gui::ReportPreview*>(top)) preview = found;
        }
        // Being single-shot, the timer does not retry when no preview is found, and `saved` stays
        // false.
        if (preview.isNull()) return;
        saved = preview->SaveTo(pdfPath);
        // Closing the preview lets print() return.
        preview->close();
    });
    look.start(0);
    print();
    look.stop();
    // An empty string means no preview was saved.
    if (!saved) return {};
    // For looking at the pages: QUILLUX_KEEP_REPORTS names a folder that keeps a copy.
    const QString keep = qEnvironmentVariable("QUILLUX_KEEP_REPORTS");
    if (!keep.isEmpty()) {
        const QString copy = keep + QStringLiteral("/") + QFileInfo(pdfPath).fileName();
        // QFile::copy does not overwrite an existing file, so any earlier copy is removed first.
        QFile::remove(copy);
        QFile::copy(pdfPath, copy);
    }
    QProcess pdftotext;
    // -layout keeps the page's column layout, and "-" sends the text to standard output.
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")});
    // A process that fails to start or takes longer than 60 seconds gives an empty string.
    if (!pdftotext.waitForFinished(60000)) return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

}  // namespace quillux::testing
