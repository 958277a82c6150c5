/*
 * Drives report printing the way a user does it, against a real print scheduler. initTestCase
 * starts one PrintScheduler for the whole run and points CUPS_SERVER at its socket. init adds an
 * accepting queue and a refusing queue before each test. Each test shows a ReportPreview, clicks
 * its Print tool button to open the QPrintDialog, picks an entry in the dialog's printer combo box
 * and clicks OK. Results are checked against the scheduler's finished job documents or the written
 * PDF (read back with pdfinfo), and against the message boxes that ScriptedDialogs captures.
 */
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "gui/report/report_preview.h"
#include "gui/support/print_scheduler.h"
#include "gui/support/scripted_dialogs.h"
#include "report_fixtures.h"

using namespace quillux;
using namespace quillux::gui;
using namespace quillux::gui::testing;
using quillux::testing::PrintScheduler;

namespace {

// Accepting queue; printed jobs are found through its finished job documents.
const QString kQueue = QStringLiteral("QuilluxLetter");
// init makes this queue refuse jobs. Its name also appears literally in the expected error text,
// so the two must change together.
const QString kRefusingQueue = QStringLiteral("QuilluxRefusing");
// The entry Qt's print dialog adds for printing into a PDF file.
const QString kPdfFileEntry = QStringLiteral("Print to File (PDF)");

// The default of 0 pages and an empty size is what a failed or unparsed pdfinfo run yields, so
// comparisons against real values then fail instead of passing.
struct PdfFacts {
    int pages = 0;
    QString pageSize;  // as pdfinfo writes it: "612 x 792 pts (letter)"
};

// Runs pdfinfo on the file and takes the digits after "Pages:" and the rest of the "Page size:"
// line. If a line is missing, the empty capture becomes 0 pages or an empty size.
PdfFacts ReadPdf(const QString& path) {
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {path});
    // Allows 60 seconds; on timeout, empty facts are returned.
    if (!pdfinfo.waitForFinished(60000)) return {};
    const QString text = QString::fromUtf8(pdfinfo.readAllStandardOutput());
    PdfFacts facts;
    // MultilineOption lets ^ match at the start of every output line, not only at the start of the
    // text.
    facts.pages =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(text)
            .captured(1)
            .toInt();
    // Trimming turns "Page size:      612 x 792 pts (letter)" into "612 x 792 pts (letter)", the
    // exact form the tests compare.
    facts.pageSize = QRegularExpression(QStringLiteral("^Page size:\\s+(.*)$"),
                                        QRegularExpression::MultilineOption)
                         .match(text)
                         .captured(1)
                         .trimmed();
    return facts;
}

}  // namespace

// Printing the way a user meets it: a real CUPS scheduler with real queues, started by the
// test, and the preview's "Print" button with the print dialog.
class ReportPrintQueueTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void printsEveryPageOnLetterToTheQueue_data();
    void printsEveryPageOnLetterToTheQueue();
    void refusingQueueSaysSoAndLeavesThePreviewAsItWas();
    void dialogListsTheQueuesAndOffersAPdfFileWithoutThem();

private:
    void ShowPreview(ReportOrientation orientation);
    // Clicks "Print" and returns the print dialog it opens.
    QPrintDialog* OpenPrintDialog();
    static QComboBox* Printers(QPrintDialog* dialog);
    static void ClickPrint(QPrintDialog* dialog);

    // Lives for the whole test case. The other members are rebuilt for each test by init and
    // ShowPreview.
    std::unique_ptr<PrintScheduler> scheduler_;
    std::unique_ptr<TableReportFixture> fixture_;
    // Set only for portrait previews. It holds a pointer to the fixture's record source, so
    // cleanup destroys it before fixture_.
    std::unique_ptr<Report> report_;
    std::unique_ptr<ReportPreview> preview_;
    std::unique_ptr<quillux::testing::ScriptedDialogs> dialogs_;
    std::unique_ptr<QTemporaryDir> folder_;
};

void ReportPrintQueueTest::initTestCase() {
    // Qt's test mode sends standard paths to test-only locations, so the run leaves the user's own
    // settings alone.
    QStandardPaths::setTestModeEnabled(true);
    scheduler_ = std::make_unique<PrintScheduler>();
    // Stops the whole run with the scheduler's own message if it failed to start.
    QVERIFY2(scheduler_->Error().isEmpty(), qPrintable(scheduler_->Error()));
    // Before the first print request of this process: the scheduler is chosen once.
    qputenv("CUPS_SERVER", scheduler_->Socket().toLocal8Bit());
}

// Re-adds both queues before every test, because dialogListsTheQueuesAndOffersAPdfFileWithoutThem
// removes them.
void ReportPrintQueueTest::init() {
    dialogs_ = std::make_unique<quillux::testing::ScriptedDialogs>();
    folder_ = std::make_unique<QTemporaryDir>();
    QString failure = scheduler_->AddQueue(kQueue);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    failure = scheduler_->AddQueue(kRefusingQueue);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    failure = scheduler_->RefuseJobs(kRefusingQueue);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    fixture_ = std::make_unique<TableReportFixture>(60);
    fixture_->setup->SetupS[2].Set("Jane Doe");
}

// Tears down in dependency order: preview, then report, then the fixture both were built from. The
// scheduler stays for later tests.
void ReportPrintQueueTest::cleanup() {
    preview_.reset();
    report_.reset();
    fixture_.reset();
    dialogs_.reset();
    folder_.reset();
}

// Landscape uses the fixture's own report. Portrait builds a second report over the same record
// source and setup.
void ReportPrintQueueTest::ShowPreview(ReportOrientation orientation) {
    if (orientation == ReportOrientation::Landscape) {
        preview_ = std::make_unique<ReportPreview>(fixture_->report.Layout());
    } else {
        // The same list as a portrait report.
        report_ = std::make_unique<Report>(QStringLiteral("Fixture Database Report"),
                                           ReportOrientation::Portrait);
        report_->SetMarginsMillimetres(12.7);
        // The detail band is 14 high. It holds a running number from x 0 to 40 and the "Point
        // Name" field from 40 to 240.
        ReportBand& detail = report_->SetBand(ReportBandKind::Detail, 14);
        detail.AddRunningNumber(QRectF(0, 0, 40, 14));
        detail.AddField(QRectF(40, 0, 200, 14), QStringLiteral("Point Name"));
        report_->AddCommonFooter(*fixture_->setup);
        report_->SetRecordSource(&fixture_->source);
        preview_ = std::make_unique<ReportPreview>(report_->Layout());
    }
    preview_->show();
    QVERIFY(QTest::qWaitForWindowExposed(preview_.get()));
    // More than one page is required, so the printing tests cover multi-page output.
    QVERIFY(preview_->Document().PageCount() > 1);
}

// The lookup after the click only finds the dialog if the preview shows it without blocking and
// parents it to itself under the object name "PrintDialog". Returns nullptr if the button or
// dialog is missing, or if the dialog is never exposed.
QPrintDialog* ReportPrintQueueTest::OpenPrintDialog() {
    auto* button = preview_->findChild<QToolButton*>(QStringLiteral("Print"));
    if (button == nullptr) return nullptr;
    QTest::mouseClick(button, Qt::LeftButton);
    auto* dialog = preview_->findChild<QPrintDialog*>(QStringLiteral("PrintDialog"));
    if (dialog == nullptr || !QTest::qWaitForWindowExposed(dialog)) return nullptr;
    return dialog;
}

QComboBox* ReportPrintQueueTest::Printers(QPrintDialog* dialog) {
    return dialog->findChild<QComboBox*>(QStringLiteral("printers"));
}

// Scans every button box in the dialog and keeps the last OK button found. The test fails if there
// is none.
void ReportPrintQueueTest::ClickPrint(QPrintDialog* dialog) {
    QPushButton* print = nullptr;
    for (auto* buttons : dialog->findChildren<QDialogButtonBox*>()) {
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) print = ok;
    }
    QVERIFY(print != nullptr);
    QTest::mouseClick(print, Qt::LeftButton);
}

// pdfinfo gives width first in points (1/72 inch). So landscape letter reads 792 x 612, and
// portrait reads 612 x 792.
void ReportPrintQueueTest::printsEveryPageOnLetterToTheQueue_data() {
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QString>("pageSize");
    QTest::newRow("landscape list") << true << QStringLiteral("792 x 612 pts (letter)");
    QTest::newRow("portrait list") << false << QStringLiteral("612 x 792 pts (letter)");
}

void ReportPrintQueueTest::printsEveryPageOnLetterToTheQueue() {
    QFETCH(bool, landscape);
    QFETCH(QString, pageSize);
    ShowPreview(landscape ? ReportOrientation::Landscape : ReportOrientation::Portrait);
    // Counting earlier documents first makes the check require exactly one new finished job,
    // whatever earlier tests printed.
    const int before = scheduler_->FinishedJobDocuments(kQueue).size();

    QPrintDialog* dialog = OpenPrintDialog();
    QVERIFY(dialog != nullptr);
    QComboBox* printers = Printers(dialog);
    QVERIFY(printers != nullptr);
    const int queue = printers->findText(kQueue);
    QVERIFY2(queue >= 0, qPrintable(kQueue + " not offered"));
    printers->setCurrentIndex(queue);
    ClickPrint(dialog);

    // Waits up to 30 seconds for the scheduler to finish the job.
    QTRY_COMPARE_WITH_TIMEOUT(scheduler_->FinishedJobDocuments(kQueue).size(), before + 1, 30000);
    const PdfFacts printed = ReadPdf(scheduler_->FinishedJobDocuments(kQueue).last());
    QCOMPARE(printed.pages, preview_->Document().PageCount());
    QCOMPARE(printed.pageSize, pageSize);
    QVERIFY2(dialogs_->Messages().isEmpty(), qPrintable(dialogs_->MessageTexts().join('\n')));
}

void ReportPrintQueueTest::refusingQueueSaysSoAndLeavesThePreviewAsItWas() {
    ShowPreview(ReportOrientation::Landscape);
    const int pages = preview_->Document().PageCount();
    preview_->ShowPage(1);
    const QString title = preview_->windowTitle();

    QPrintDialog* dialog = OpenPrintDialog();
    QVERIFY(dialog != nullptr);
    QComboBox* printers = Printers(dialog);
    QVERIFY(printers != nullptr);
    // If the queue is not offered, findText gives -1 and the selection is cleared, which the next
    // comparison then catches.
    printers->setCurrentIndex(printers->findText(kRefusingQueue));
    QCOMPARE(printers->currentText(), kRefusingQueue);
    // The answer is scripted before the click so that the error box is answered instead of
    // blocking.
    dialogs_->AnswerMessage(engine::MessageAnswer::Ok);
    ClickPrint(dialog);

    QTRY_COMPARE(dialogs_->Messages().size(), 1);
    QCOMPARE(dialogs_->Messages()[0].kind, engine::MessageKind::Error);
    QCOMPARE(dialogs_->Messages()[0].text,
             QStringLiteral("The printer \"QuilluxRefusing\" is not accepting jobs. The report "
                            "was not printed."));
    // The queue must hold no jobs at all, not even a failed one.
    QVERIFY(scheduler_->AllJobs(kRefusingQueue).isEmpty());
    QVERIFY(preview_->isVisible());
    QCOMPARE(preview_->windowTitle(), title);
    QCOMPARE(preview_->CurrentPage(), 1);
    QCOMPARE(preview_->Document().PageCount(), pages);
}

void ReportPrintQueueTest::dialogListsTheQueuesAndOffersAPdfFileWithoutThem() {
    ShowPreview(ReportOrientation::Landscape);
    QPrintDialog* dialog = OpenPrintDialog();
    QVERIFY(dialog != nullptr);
    QStringList offered;
    for (int i = 0; i < Printers(dialog)->count(); ++i) offered << Printers(dialog)->itemText(i);
    for (const QString& expected : {kQueue, kRefusingQueue, kPdfFileEntry})
        QVERIFY2(offered.contains(expected), qPrintable(offered.join(", ")));
    // The dialog and preview are discarded so that the next preview and dialog are built after the
    // queues are gone.
    dialog->reject();
    preview_.reset();

    // No printer at all: the dialog starts on a PDF file, and printing writes it.
    QCOMPARE(scheduler_->RemoveQueue(kQueue), QString());
    QCOMPARE(scheduler_->RemoveQueue(kRefusingQueue), QString());
    ShowPreview(ReportOrientation::Landscape);
    dialog = OpenPrintDialog();
    QVERIFY(dialog != nullptr);
    QCOMPARE(Printers(dialog)->currentText(), kPdfFileEntry);
    auto* fileName = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
    QVERIFY(fileName != nullptr);
    QVERIFY(fileName->isEnabled());
    const QString path = folder_->filePath(QStringLiteral("report.pdf"));
    fileName->setText(path);
    ClickPrint(dialog);
    QTRY_VERIFY(QFileInfo::exists(path));
    const PdfFacts printed = ReadPdf(path);
    QCOMPARE(printed.pages, preview_->Document().PageCount());
    // Printing to a file keeps the landscape letter size of the report.
    QCOMPARE(printed.pageSize, QStringLiteral("792 x 612 pts (letter)"));
    QVERIFY2(dialogs_->Messages().isEmpty(), qPrintable(dialogs_->MessageTexts().join('\n')));
}

// The moc include is needed because the Q_OBJECT test class is declared in this source file.
QTEST_MAIN(ReportPrintQueueTest)
#include "report_print_queue_test.moc"
