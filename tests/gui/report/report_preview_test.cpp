/*
 * Drives the ReportPreview window over a 60-record table report. It checks the caption, status
 * labels and zoom modes, page moves by actions, keys and a page prompt, text search with its
 * results tab and marked word, saving as PDF or report file, loading back and rejecting damaged
 * files, page-range printing, the printer setup and print dialogs, and the modal ShowReport call.
 * init builds a fresh fixture, lays it out and shows a preview before every test, and cleanup
 * destroys them after. ScriptedDialogs answers file and message prompts and records each request.
 * Controls are found by tooltip or object name, and PDFs are read back with pdftotext.
 */
#include "gui/report/report_preview.h"

#include <QAction>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "gui/report/report_file.h"
#include "gui/report/report_text_metrics.h"
#include "gui/support/scripted_dialogs.h"
#include "gui/support/whole_text_check.h"
#include "report_fixtures.h"

using namespace quillux;
using namespace quillux::gui;
using namespace quillux::gui::testing;

class ReportPreviewTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensZoomedToFitWithCaptionAndStatus();
    void pageButtonsAndKeysMoveThroughPages();
    void searchFindsTextOnPageTwo();
    void savedPdfHoldsTheReportTexts();
    void savedReportFileLoadsBack();
    void chosenFileTypeDecidesFormatAndExtension();
    void printingAPageRangePrintsOnlyThosePages();
    void damagedReportFileShowsMessageAndChangesNothing_data();
    void damagedReportFileShowsMessageAndChangesNothing();
    void showReportWaitsForThePreviewAndBlocksOnlyItsCaller();
    void printerSetupChoosesAPrinterAndSaysOK();
    void printDialogOffersPrintingToAPdfFile();
    void saveReportOpensInTheFolderLastUsed();
    void searchMarksTheMatchingWordsWithItsTitleWhole();

private:
    QAction* Action(const QString& tooltip) const;
    QString StatusText(const char* name) const;

    std::unique_ptr<TableReportFixture> fixture_;
    std::unique_ptr<ReportPreview> preview_;
    std::unique_ptr<quillux::testing::ScriptedDialogs> dialogs_;
    std::unique_ptr<QTemporaryDir> folder_;
};

// Test mode redirects QStandardPaths to test locations so remembered folders and settings stay
// apart from the user's own.
void ReportPreviewTest::initTestCase() { QStandardPaths::setTestModeEnabled(true); }

// Runs before each test; the user name is set before Layout so the footer carries it, and the wait
// for exposure makes sizes, visibility and key events real.
void ReportPreviewTest::init() {
    dialogs_ = std::make_unique<quillux::testing::ScriptedDialogs>();
    folder_ = std::make_unique<QTemporaryDir>();
    fixture_ = std::make_unique<TableReportFixture>(60);
    fixture_->setup->SetupS[2].Set("Jane Doe");
    preview_ = std::make_unique<ReportPreview>(fixture_->report.Layout());
    preview_->show();
    QVERIFY(QTest::qWaitForWindowExposed(preview_.get()));
}

void ReportPreviewTest::cleanup() {
    // Reset order is preview, fixture, scripted dialogs, then the temporary folder, which removes
    // its files when destroyed.
    preview_.reset();
    fixture_.reset();
    dialogs_.reset();
    folder_.reset();
}

// Returns the first QAction in the preview whose tooltip matches exactly; an unknown tooltip ends
// the run through qFatal, so a renamed action fails at once.
QAction* ReportPreviewTest::Action(const QString& tooltip) const {
    for (QAction* action : preview_->findChildren<QAction*>()) {
        if (action->toolTip() == tooltip) return action;
    }
    qFatal("no action with tooltip %s", qPrintable(tooltip));
}

// Reads the text of the QLabel child with the given object name, such as StatusPage or StatusZoom.
QString ReportPreviewTest::StatusText(const char* name) const {
    return preview_->findChild<QLabel*>(QString::fromLatin1(name))->text();
}

void ReportPreviewTest::opensZoomedToFitWithCaptionAndStatus() {
    QCOMPARE(preview_->windowTitle(), QStringLiteral("Report Preview : Rigging Point Report"));
    // The preview opens at 500 by 500 pixels with Zoom to fit checked and Zoom to width unchecked.
    QCOMPARE(preview_->size(), QSize(500, 500));
    QVERIFY(Action(QStringLiteral("Zoom to fit"))->isChecked());
    QVERIFY(!Action(QStringLiteral("Zoom to width"))->isChecked());
    const int pages = preview_->Document().PageCount();
    QCOMPARE(StatusText("StatusPage"), QStringLiteral("Page 1 of %1").arg(pages));
    QCOMPARE(StatusText("StatusTitle"), kListTitle);
    // The zoom label shows ZoomPercent rounded to a whole number followed by a percent sign.
    QCOMPARE(StatusText("StatusZoom"), QStringLiteral("%1%").arg(qRound(preview_->ZoomPercent())));

    // The whole page is inside the scroll area's viewport.
    QWidget* view = preview_->findChild<QWidget*>(QStringLiteral("ReportPageView"));
    // The page view's parent is the scroll area's viewport; in fit mode the view's minimum size
    // must not exceed it, so the whole page shows without scrolling.
    QWidget* viewport = view->parentWidget();
    QVERIFY2(
        view->minimumWidth() <= viewport->width() && view->minimumHeight() <= viewport->height(),
        qPrintable(QStringLiteral("%1x%2 in %3x%4")
                       .arg(view->minimumWidth())
                       .arg(view->minimumHeight())
                       .arg(viewport->width())
                       .arg(viewport->height())));

    // The zoom modes are exclusive; 100% is the page's real size.
    Action(QStringLiteral("100% Size"))->trigger();
    QVERIFY(!Action(QStringLiteral("Zoom to fit"))->isChecked());
    QCOMPARE(qRound(preview_->ZoomPercent()), 100);
    QCOMPARE(StatusText("StatusZoom"), QStringLiteral("100%"));

    QVERIFY(preview_->findChild<QTabWidget*>()->tabText(0) == QStringLiteral("ThumbNails"));
    // The first tab lists one thumbnail per page.
    QCOMPARE(preview_->findChild<QListWidget*>(QStringLiteral("ThumbNails"))->count(), pages);
    // The close action's text carries an & mnemonic, making C its accelerator letter.
    QCOMPARE(Action(QStringLiteral("Close Preview"))->text(), QStringLiteral("&Close"));
}

void ReportPreviewTest::pageButtonsAndKeysMoveThroughPages() {
    const int last = preview_->Document().PageCount() - 1;
    Action(QStringLiteral("Next page"))->trigger();
    QCOMPARE(preview_->CurrentPage(), 1);
    Action(QStringLiteral("Last page"))->trigger();
    QCOMPARE(preview_->CurrentPage(), last);
    // Next on the last page and Previous on the first leave the page unchanged instead of wrapping
    // around.
    Action(QStringLiteral("Next page"))->trigger();
    QCOMPARE(preview_->CurrentPage(), last);  // stays on the last page
    Action(QStringLiteral("First page"))->trigger();
    QCOMPARE(preview_->CurrentPage(), 0);
    Action(QStringLiteral("Previous page"))->trigger();
    QCOMPARE(preview_->CurrentPage(), 0);

    // The window is activated so key clicks reach it; PageDown moves one page and Ctrl+End jumps
    // to the last.
    preview_->activateWindow();
    QTest::keyClick(preview_.get(), Qt::Key_PageDown);
    QCOMPARE(preview_->CurrentPage(), 1);
    QTest::keyClick(preview_.get(), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(preview_->CurrentPage(), last);
    // Both placeholders take last + 1, the page count, so the last page reads "Page n of n".
    QCOMPARE(StatusText("StatusPage"), QStringLiteral("Page %1 of %1").arg(last + 1));

    // "Select a Page" asks without blocking; the answer shows that page.
    Action(QStringLiteral("Select a Page"))->trigger();
    auto* ask = preview_->findChild<QInputDialog*>(QStringLiteral("SelectPageDialog"));
    QVERIFY(ask != nullptr);
    // The prompt is one-based: entering 2 shows page index 1.
    ask->setIntValue(2);
    ask->accept();
    QCOMPARE(preview_->CurrentPage(), 1);

    // Escape hides the preview.
    QTest::keyClick(preview_.get(), Qt::Key_Escape);
    QVERIFY(!preview_->isVisible());
}

void ReportPreviewTest::searchFindsTextOnPageTwo() {
    // The fixture's page breaks put Point 45 on the second page only; the lowercase query must
    // still find it, so matching ignores case.
    const QStringList secondPage = preview_->Document().PageTexts(1);
    QVERIFY(secondPage.contains(QStringLiteral("Point 45")));
    QVERIFY(!preview_->Document().PageTexts(0).contains(QStringLiteral("Point 45")));

    Action(QStringLiteral("Search for Text"))->trigger();
    auto* ask = preview_->findChild<QInputDialog*>(QStringLiteral("SearchDialog"));
    QVERIFY(ask != nullptr);
    ask->setTextValue(QStringLiteral("point 45"));
    ask->accept();

    // One hit on page index 1; the preview moves there and switches to the Search Results tab,
    // whose entry shows the one-based page and the matched text.
    QCOMPARE(preview_->SearchHits().size(), std::size_t(1));
    QCOMPARE(preview_->SearchHits()[0].page, 1);
    QCOMPARE(preview_->CurrentPage(), 1);
    auto* tabs = preview_->findChild<QTabWidget*>();
    QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("Search Results"));
    auto* results = preview_->findChild<QListWidget*>(QStringLiteral("Search Results"));
    QCOMPARE(results->count(), 1);
    QCOMPARE(results->item(0)->text(), QStringLiteral("Page 2: Point 45"));

    // Clicking a result after moving away shows its page again.
    Action(QStringLiteral("First page"))->trigger();
    QCOMPARE(preview_->CurrentPage(), 0);
    QTest::mouseClick(results->viewport(), Qt::LeftButton, {},
                      results->visualItemRect(results->item(0)).center());
    QCOMPARE(preview_->CurrentPage(), 1);
}

void ReportPreviewTest::savedPdfHoldsTheReportTexts() {
    const QString path = folder_->filePath(QStringLiteral("points.pdf"));
    // The scripted file prompt is answered with a .pdf path; exactly one file request and no
    // message must follow.
    dialogs_->AnswerFile(path);
    Action(QStringLiteral("Save report"))->trigger();
    QCOMPARE(dialogs_->FileRequests().size(), 1);
    QVERIFY(dialogs_->Messages().isEmpty());
    QVERIFY(QFile::exists(path));

    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), path, QStringLiteral("-")});
    QVERIFY2(pdftotext.waitForFinished(60000), "pdftotext (poppler-utils) did not run");
    QCOMPARE(pdftotext.exitCode(), 0);
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    const int pages = preview_->Document().PageCount();
    QCOMPARE(text.count(QLatin1Char('\f')), pages);
    // Title, caption, first and last record, the footer with the user name and the last page
    // number must all appear in the extracted text.
    for (const QString& expected :
         {kListTitle, kColumnCaption, QStringLiteral("Point 1"), QStringLiteral("Point 60"),
          kProducedByLite + QStringLiteral("Jane Doe"), QStringLiteral("Page %1").arg(pages)}) {
        QVERIFY2(text.contains(expected), qPrintable(expected));
    }
}

void ReportPreviewTest::savedReportFileLoadsBack() {
    const QString path = folder_->filePath(QStringLiteral("points.qrp"));
    QVERIFY(preview_->SaveTo(path));

    // A one-page report is shown in a second preview, so a successful load visibly replaces its
    // caption and pages.
    Report other(QStringLiteral("Other"), ReportOrientation::Portrait);
    other.SetBand(ReportBandKind::Detail, 20).AddText(QRectF(0, 0, 100, 20), QStringLiteral("x"));
    ReportPreview second(other.Layout());
    dialogs_->AnswerFile(path);
    QAction* load = nullptr;
    // The second preview is not preview_, so the Action helper cannot reach it and the action is
    // searched for directly.
    for (QAction* action : second.findChildren<QAction*>()) {
        if (action->toolTip() == QStringLiteral("Load report")) load = action;
    }
    load->trigger();
    QVERIFY(dialogs_->Messages().isEmpty());
    QCOMPARE(second.windowTitle(), QStringLiteral("Report Preview : Rigging Point Report"));
    const ReportDocument& original = preview_->Document();
    // The loaded document must match the original in page count, page size and, page by page,
    // texts and item count.
    QCOMPARE(second.Document().PageCount(), original.PageCount());
    QCOMPARE(second.Document().pageSize, original.pageSize);
    for (int page = 0; page < original.PageCount(); ++page) {
        QCOMPARE(second.Document().PageTexts(page), original.PageTexts(page));
        QCOMPARE(second.Document().pages[page].items.size(), original.pages[page].items.size());
    }
}

void ReportPreviewTest::chosenFileTypeDecidesFormatAndExtension() {
    // A name typed without extension, "Quillux Report" chosen: the report file, not a PDF.
    dialogs_->AnswerFile(folder_->filePath(QStringLiteral("points")),
                         QStringLiteral("Quillux Report (*.qrp)"));
    Action(QStringLiteral("Save report"))->trigger();
    QVERIFY(dialogs_->Messages().isEmpty());
    const QString report = folder_->filePath(QStringLiteral("points.qrp"));
    QVERIFY(QFile::exists(report));
    QVERIFY(!QFile::exists(folder_->filePath(QStringLiteral("points"))));
    QString error;
    // Load returning a value shows the file is a readable report file; error holds the reason when
    // it is not.
    QVERIFY2(ReportFile::Load(report, &error).has_value(), qPrintable(error));

    dialogs_->AnswerFile(folder_->filePath(QStringLiteral("points")),
                         QStringLiteral("PDF Document (*.pdf)"));
    Action(QStringLiteral("Save report"))->trigger();
    QFile pdf(folder_->filePath(QStringLiteral("points.pdf")));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    // A PDF file begins with the %PDF- signature.
    QVERIFY(pdf.read(5) == "%PDF-");
}

void ReportPreviewTest::printingAPageRangePrintsOnlyThosePages() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString path = folder_->filePath(QStringLiteral("printed.pdf"));
    printer.setOutputFileName(path);
    preview_->PrintPages(printer, 2, 2);

    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    QVERIFY(pdftotext.waitForFinished(60000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    QCOMPARE(text.count(QLatin1Char('\f')), 1);
    QVERIFY(text.contains(QStringLiteral("Point 45")));
    QVERIFY(text.contains(QStringLiteral("Page 2")));
    QVERIFY(!text.contains(QStringLiteral("Point 10")));
    QVERIFY(!text.contains(QStringLiteral("Page 1")));
}

void ReportPreviewTest::damagedReportFileShowsMessageAndChangesNothing_data() {
    // Each row names one way to damage a freshly saved report file before loading it.
    QTest::addColumn<QString>("damage");
    QTest::newRow("truncated") << "truncated";
    QTest::newRow("byte flipped in the pages") << "flipped";
    QTest::newRow("foreign file") << "foreign";
    QTest::newRow("empty file") << "empty";
    QTest::newRow("newer format") << "version";
    QTest::newRow("checksum right, contents garbage") << "garbage";
}

void ReportPreviewTest::damagedReportFileShowsMessageAndChangesNothing() {
    QFETCH(QString, damage);
    const QString path = folder_->filePath(QStringLiteral("damaged.qrp"));
    QVERIFY(ReportFile::Save(preview_->Document(), path, nullptr));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    // truncated drops the last third of the bytes, flipped changes one byte 200 from the end,
    // foreign replaces everything with a short PDF header and empty leaves no bytes.
    if (damage == "truncated") bytes.chop(bytes.size() / 3);
    if (damage == "flipped") bytes[bytes.size() - 200] = char(bytes[bytes.size() - 200] ^ 0x5a);
    if (damage == "foreign") bytes = "%PDF-1.4\nnot a report at all";
    if (damage == "empty") bytes.clear();
    if (damage == "version") bytes[12] = char(99);  // last byte of the big-endian version
    // Writes the magic text, kFormatVersion, the payload size and the payload's SHA-256, then 4000
    // filler bytes, so the checksum agrees with the contents while the contents are no report.
    if (damage == "garbage") {
        QByteArray payload(4000, '\x7f');
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.writeRawData("QLXREPORT", 9);
        out << ReportFile::kFormatVersion << quint64(payload.size());
        const QByteArray hash = QCryptographicHash::hash(payload, QCryptographicHash::Sha256);
        out.writeRawData(hash.constData(), hash.size());
        out.writeRawData(payload.constData(), payload.size());
    }
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();

    const int pages = preview_->Document().PageCount();
    const int last = pages - 1;
    // The preview is moved to the last page and that page's texts recorded first, so the test can
    // show that a failed load leaves document, page and caption as they were.
    preview_->ShowPage(last);
    const QStringList before = preview_->Document().PageTexts(last);
    dialogs_->AnswerFile(path);
    // The error box is answered OK in advance; exactly one message must appear, an error naming
    // the file.
    dialogs_->AnswerMessage(engine::MessageAnswer::Ok);
    Action(QStringLiteral("Load report"))->trigger();

    QCOMPARE(dialogs_->Messages().size(), 1);
    QCOMPARE(dialogs_->Messages()[0].kind, engine::MessageKind::Error);
    QVERIFY2(dialogs_->Messages()[0].text.contains(QStringLiteral("damaged.qrp")),
             qPrintable(dialogs_->Messages()[0].text));
    QCOMPARE(preview_->Document().PageCount(), pages);
    QCOMPARE(preview_->Document().PageTexts(last), before);
    QCOMPARE(preview_->CurrentPage(), last);
    QCOMPARE(preview_->windowTitle(), QStringLiteral("Report Preview : Rigging Point Report"));
}

void ReportPreviewTest::showReportWaitsForThePreviewAndBlocksOnlyItsCaller() {
    // The member preview is dropped first, so only the preview that ShowReport creates is on
    // screen.
    preview_.reset();
    QWidget caller;
    caller.setWindowTitle(QStringLiteral("QLX Caller"));
    QWidget other;
    caller.show();
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&caller));

    bool sawPreview = false;
    bool otherUsable = false;
    QPointer<ReportPreview> shown;
    // ShowReport blocks until its preview closes, so the checks run from a zero-delay timer fired
    // inside its event loop: the preview must be a visible window-modal child of caller, other
    // must stay enabled, and closing it lets ShowReport return.
    QTimer::singleShot(0, this, [&] {
        shown = caller.findChild<ReportPreview*>();
        sawPreview =
            shown != nullptr && shown->isVisible() && shown->windowModality() == Qt::WindowModal;
        otherUsable = other.isEnabled() && QApplication::activeModalWidget() == shown.data();
        if (shown) shown->close();
    });
    ReportPreview::ShowReport(fixture_->report, &caller);
    QVERIFY(sawPreview);
    QVERIFY(otherUsable);
    QVERIFY(shown.isNull());  // destroyed when closed
}

void ReportPreviewTest::printerSetupChoosesAPrinterAndSaysOK() {
    // The printer setup button must open a dialog named PrinterSetupDialog whose visible buttons
    // include OK and no Print, so choosing a printer never starts printing.
    auto* button = preview_->findChild<QToolButton*>(QStringLiteral("Printer setup"));
    QVERIFY(button != nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    auto* dialog = preview_->findChild<QDialog*>(QStringLiteral("PrinterSetupDialog"));
    QVERIFY(dialog != nullptr);
    QTRY_VERIFY(dialog->isVisible());
    QStringList texts;
    QPushButton* ok = nullptr;
    for (QPushButton* shown : dialog->findChildren<QPushButton*>()) {
        if (!shown->isVisible()) continue;
        // The & mnemonic is stripped from each listed text so the failure message shows plain
        // button names.
        texts << shown->text().remove(QLatin1Char('&'));
        if (shown->text() == QStringLiteral("OK")) ok = shown;
    }
    QVERIFY2(ok != nullptr, qPrintable(texts.join(QStringLiteral(", "))));
    QVERIFY2(!texts.contains(QStringLiteral("Print")),
             qPrintable(texts.join(QStringLiteral(", "))));
    // A QPointer tracks the dialog because clicking OK may delete it; the wait accepts a deleted
    // or a hidden dialog.
    QPointer<QDialog> guard(dialog);
    QTest::mouseClick(ok, Qt::LeftButton);
    QTRY_VERIFY(guard.isNull() || !guard->isVisible());
    QVERIFY(dialogs_->Messages().isEmpty());
}

void ReportPreviewTest::printDialogOffersPrintingToAPdfFile() {
    for (const char* tooltip : {"Print"}) {
        Action(QString::fromLatin1(tooltip))->trigger();
        QPrintDialog* dialog = nullptr;
        for (QPrintDialog* shown : preview_->findChildren<QPrintDialog*>())
            if (shown->isVisible()) dialog = shown;
        QVERIFY2(dialog != nullptr, tooltip);
        // The print dialog must allow printing to a file and list a choice containing PDF in one
        // of its combo boxes; it is then rejected, and the wait accepts it hidden or deleted.
        QVERIFY(dialog->testOption(QAbstractPrintDialog::PrintToFile));
        QStringList choices;
        for (const QComboBox* box : dialog->findChildren<QComboBox*>())
            for (int item = 0; item < box->count(); ++item) choices << box->itemText(item);
        QVERIFY2(choices.filter(QStringLiteral("PDF")).size() > 0, qPrintable(choices.join(", ")));
        QPointer<QPrintDialog> guard(dialog);
        dialog->reject();
        QTRY_VERIFY(guard.isNull() || !guard->isVisible());
    }
    QVERIFY(dialogs_->Messages().isEmpty());
}

void ReportPreviewTest::saveReportOpensInTheFolderLastUsed() {
    // After a save into a nested folder, the next save prompt must start in that folder; the
    // second prompt is answered with no file.
    QDir(folder_->path()).mkpath(QStringLiteral("Reports/Tour"));
    const QString chosen = folder_->filePath(QStringLiteral("Reports/Tour/points.pdf"));
    dialogs_->AnswerFile(chosen);
    Action(QStringLiteral("Save report"))->trigger();
    QVERIFY(QFile::exists(chosen));
    dialogs_->AnswerFile(std::nullopt);
    Action(QStringLiteral("Save report"))->trigger();
    QCOMPARE(dialogs_->FileRequests().size(), 2);
    // Both paths are canonicalized so different spellings of the same folder compare equal.
    QCOMPARE(QDir(dialogs_->FileRequests().last().request.initialFolder).canonicalPath(),
             QFileInfo(chosen).dir().canonicalPath());
}

void ReportPreviewTest::searchMarksTheMatchingWordsWithItsTitleWhole() {
    Action(QStringLiteral("Search for Text"))->trigger();
    auto* ask = preview_->findChild<QInputDialog*>(QStringLiteral("SearchDialog"));
    QVERIFY(ask != nullptr);
    QTRY_VERIFY(ask->isVisible());
    // Room for the caption in bold beside the window icon and three title-bar buttons.
    QFont bold = ask->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // Each of the icon and three buttons is allowed the font height plus 8. Example: a 200-pixel
    // bold title with a 16-pixel font height needs 200 + 4 × 24 + 20 = 316 pixels.
    QVERIFY(ask->width() >=
            metrics.horizontalAdvance(ask->windowTitle()) + 4 * (metrics.height() + 8) + 20);
    quillux::testing::SaveScreenshot(QStringLiteral("preview_search_dialog"));
    // The three typed letters match the start of the user name, and the first hit is the footer
    // line holding it.
    ask->setTextValue(QStringLiteral("jan"));
    ask->accept();
    QVERIFY(!preview_->SearchHits().empty());
    const ReportSearchHit& hit = preview_->SearchHits().front();
    QCOMPARE(hit.text, kProducedByLite + QStringLiteral("Jane Doe"));
    // The word "Jane" is marked, not the whole line.
    const ReportPageItem& item = preview_->Document().pages[hit.page].items[hit.item];
    // Widths are measured unwrapped in a 1000-wide box; the mark must match the whole first word
    // of the name within 0.5, not just the typed letters, and stay under a quarter of the line.
    const double word =
        ReportTextMetrics::Measure(item.font, 1000, Qt::AlignLeft, QStringLiteral("Jane")).width();
    const double line =
        ReportTextMetrics::Measure(item.font, 1000, Qt::AlignLeft, item.text).width();
    QVERIFY2(std::abs(hit.rect.width() - word) < 0.5,
             qPrintable(QStringLiteral("%1 for %2").arg(hit.rect.width()).arg(word)));
    QVERIFY(hit.rect.width() < line / 4);
    const QRectF inked = ReportTextMetrics::Measure(item.font, item.rect, item.flags, item.text);
    const double doe =
        ReportTextMetrics::Measure(item.font, 1000, Qt::AlignLeft, QStringLiteral(" Doe")).width();
    // The mark's right edge plus the width of the text after it must meet the right edge of the
    // line's ink, placing the mark on that word and not elsewhere in the line.
    QVERIFY(std::abs(hit.rect.right() + doe - inked.right()) < 0.5);
}

// QTEST_MAIN creates a QApplication, which the widget tests need, and runs each slot with init
// before and cleanup after it.
QTEST_MAIN(ReportPreviewTest)
#include "report_preview_test.moc"
