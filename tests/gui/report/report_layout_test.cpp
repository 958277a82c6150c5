/*
 * Lays out reports with Report::Layout and checks the resulting ReportDocument page by page. It
 * covers page breaks in a table report, the title, caption and footer repeated on every page,
 * filtering, the produced-by footer line built from the setup's user name, stretching text,
 * oversized bands and locale-dependent decimals. Most tests build a TableReportFixture holding a
 * table, data source, setup and report; the others assemble a bare Report with bands and a common
 * footer. Pages are read as plain text lists through PageTexts, or as positioned items with rect,
 * font and flags. cleanup restores the US English default locale after every test.
 */
#include <QCoreApplication>
#include <QEvent>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "gui/report/report.h"
#include "gui/report/report_file.h"
#include "gui/report/report_text_metrics.h"
#include "report_fixtures.h"

using namespace quillux;
using namespace quillux::gui;
using namespace quillux::gui::testing;

namespace {

// The detail names of a page, in print order.
QStringList PointNames(const ReportDocument& document, int page) {
    QStringList names;
    for (const QString& text : document.PageTexts(page)) {
        // The column caption is dropped by value so only record names are returned, even if the
        // caption shares the "Point " prefix.
        if (text.startsWith(QStringLiteral("Point ")) && text != kColumnCaption) names << text;
    }
    return names;
}

// Returns the first page text with the produced-by prefix, or a fixed marker when none exists, so
// a failing QCOMPARE shows a missing footer instead of an empty string.
QString FooterLine(const ReportDocument& document, int page) {
    for (const QString& text : document.PageTexts(page)) {
        if (text.startsWith(QStringLiteral("This report was produce by the Quillux"))) return text;
    }
    return QStringLiteral("<no footer line>");
}

}  // namespace

// Each private slot is a Qt Test case; a slot ending in _data supplies rows to the case of the
// same name, which then runs once per row.
class ReportLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void tableReportBreaksIntoPagesWithHeadersAndFooters();
    void emptyTablePrintsOnePageWithHeaderAndFooter();
    void filteredTablePrintsOnlyPassingRecords();
    void footerLineFollowsUserName_data();
    void footerLineFollowsUserName();
    void footerLineIsReadAtEachLayout();
    void longUserNameKeepsTheFooterWhole_data();
    void longUserNameKeepsTheFooterWhole();
    void bandTallerThanPageGetsPagesOfItsOwn();
    void stretchingTextPushesLaterElementsDown();
    void bandNotFittingUnderTheTitleMovesToTheNextPage();
    void decimalsTakeTheRegionalSeparator_data();
    void decimalsTakeTheRegionalSeparator();
    void cleanup();
};

void ReportLayoutTest::cleanup() {
    // Resets the default locale and sends LocaleChange to the application so listeners see the
    // reset; decimalsTakeTheRegionalSeparator switches to German, and without this any later test
    // would format numbers with a comma.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
}

void ReportLayoutTest::bandNotFittingUnderTheTitleMovesToTheNextPage() {
    auto setup = std::make_unique<engine::TQxSetupData>();
    setup->Clear();
    Report report(QStringLiteral("Any"), ReportOrientation::Portrait);
    report.AddProductTitle(QStringLiteral("Heading"));
    report.AddCommonFooter(*setup);
    // Taller than the room under the title band, shorter than a page without it.
    const double titleHeight = report.Band(ReportBandKind::Title)->Height();
    const double room =
        report.BodyRect().height() - report.Band(ReportBandKind::PageFooter)->Height();
    // The band height is room minus half the title height: it fits on a page without a title but
    // not under one, so layout must start it on page two whole. Example: a title 40 high gives a
    // band of room − 20, taller than the room − 40 left below the title.
    ReportBand& detail = report.SetBand(ReportBandKind::Detail, room - titleHeight / 2);
    detail.AddText(QRectF(0, 0, 200, 14), QStringLiteral("top line"));
    // This text fills the band's last 14 points, so it is printed only if the whole band was
    // placed.
    detail.AddText(QRectF(0, room - titleHeight / 2 - 14, 200, 14), QStringLiteral("last line"));

    const ReportDocument document = report.Layout();
    QCOMPARE(document.PageCount(), 2);
    // Page one keeps the title band even though no detail fits under it.
    QVERIFY(document.PageTexts(0).contains(QStringLiteral("Quillux")));
    QVERIFY(!document.PageTexts(0).contains(QStringLiteral("top line")));
    QVERIFY(document.PageTexts(1).contains(QStringLiteral("top line")));
    QVERIFY(document.PageTexts(1).contains(QStringLiteral("last line")));
    // No item carries a clip rect, showing the band was moved whole instead of cut at the page
    // edge.
    for (const ReportPage& page : document.pages) {
        for (const ReportPageItem& item : page.items) QVERIFY(item.clip.isNull());
    }
}

void ReportLayoutTest::decimalsTakeTheRegionalSeparator_data() {
    // Language and territory travel as int and are cast back to the QLocale enums in the test.
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("territory");
    QTest::addColumn<QString>("printed");
    QTest::newRow("point") << int(QLocale::English) << int(QLocale::UnitedStates) << "12.5";
    QTest::newRow("comma") << int(QLocale::German) << int(QLocale::Germany) << "12,5";
}

void ReportLayoutTest::decimalsTakeTheRegionalSeparator() {
    QFETCH(int, language);
    QFETCH(int, territory);
    QFETCH(QString, printed);
    QLocale::setDefault(QLocale(QLocale::Language(language), QLocale::Territory(territory)));
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    // The fixture is created after the locale switch, so its data source formats with the new
    // default.
    TableReportFixture fixture(3);
    // Row 1, the second record, gets a weight of 12.5 and is posted so the source reads the stored
    // value.
    fixture.table.SetCurrentRow(1);
    fixture.table.SetValue("Weight", 12.5);
    fixture.table.Post();
    QCOMPARE(fixture.source.FieldText(1, QStringLiteral("Weight")), printed);
    QVERIFY(fixture.report.Layout().PageTexts(0).contains(printed));
    // An explicit decimal separator overrides the locale: after setting ".", the German row also
    // prints 12.5.
    fixture.source.SetDecimalSeparator(QStringLiteral("."));
    QCOMPARE(fixture.source.FieldText(1, QStringLiteral("Weight")), QStringLiteral("12.5"));
}

void ReportLayoutTest::tableReportBreaksIntoPagesWithHeadersAndFooters() {
    // Sixty records need at least two pages; every page must repeat the list title, the column
    // caption, the footer with the user name and its own one-based "Page n".
    TableReportFixture fixture(60);
    fixture.setup->SetupS[2].Set("Jane Doe");
    const ReportDocument document = fixture.report.Layout();

    QVERIFY(document.PageCount() >= 2);
    QStringList printed;
    for (int page = 0; page < document.PageCount(); ++page) {
        const QStringList texts = document.PageTexts(page);
        QVERIFY2(texts.contains(kListTitle), qPrintable(QString::number(page)));
        QVERIFY(texts.contains(kColumnCaption));
        QCOMPARE(FooterLine(document, page), kProducedByLite + QStringLiteral("Jane Doe"));
        QVERIFY(texts.contains(QStringLiteral("Page %1").arg(page + 1)));
        printed << PointNames(document, page);

        // No detail band runs into the footer: every item above the footer's top edge.
        double footerTop = document.pageSize.height();
        // footerTop shrinks to the highest produced-by item's top and detailBottom grows to the
        // lowest record item's bottom on this page.
        double detailBottom = 0.0;
        for (const ReportPageItem& item : document.pages[page].items) {
            if (item.text.startsWith(QStringLiteral("This report"))) {
                footerTop = std::min(footerTop, item.rect.top());
            } else if (item.text.startsWith(QStringLiteral("Point ")) &&
                       item.text != kColumnCaption) {
                detailBottom = std::max(detailBottom, item.rect.bottom());
            }
        }
        QVERIFY(detailBottom <= footerTop);
    }
    // Joining each page's names must give Point 1 to Point 60 in order, so no record is lost,
    // repeated or reordered across page breaks.
    QStringList expected;
    for (int i = 1; i <= 60; ++i) expected << QStringLiteral("Point %1").arg(i);
    QCOMPARE(printed, expected);
    // Running numbers continue across pages.
    QVERIFY(document.PageTexts(document.PageCount() - 1).contains(QStringLiteral("60")));
}

void ReportLayoutTest::emptyTablePrintsOnePageWithHeaderAndFooter() {
    // An empty table still yields one page with title and caption; no user name is set here, so
    // the footer line is the bare prefix.
    TableReportFixture fixture(0);
    const ReportDocument document = fixture.report.Layout();
    QCOMPARE(document.PageCount(), 1);
    const QStringList texts = document.PageTexts(0);
    QVERIFY(texts.contains(kListTitle));
    QVERIFY(texts.contains(kColumnCaption));
    QCOMPARE(FooterLine(document, 0), kProducedByLite);
    QVERIFY(PointNames(document, 0).isEmpty());
}

void ReportLayoutTest::filteredTablePrintsOnlyPassingRecords() {
    TableReportFixture fixture(30);
    fixture.table.SetFilter([](const engine::Table&, const engine::Record& record) {
        return std::get<double>(record[1]) > 250.0;  // points 26 to 30
    });
    // The predicate is installed and then enabled before Layout, so the report reads only the
    // records that pass it.
    fixture.table.SetFiltered(true);
    const ReportDocument document = fixture.report.Layout();
    QCOMPARE(document.PageCount(), 1);
    QCOMPARE(PointNames(document, 0),
             QStringList({"Point 26", "Point 27", "Point 28", "Point 29", "Point 30"}));
    // Running numbers count printed bands, not table positions.
    const QStringList texts = document.PageTexts(0);
    // 5 is the running number of the fifth printed band; 26 would appear only if numbering
    // followed table position.
    QVERIFY(texts.contains(QStringLiteral("5")));
    QVERIFY(!texts.contains(QStringLiteral("26")));
}

void ReportLayoutTest::footerLineFollowsUserName_data() {
    // Each row's expected text is the prefix joined directly to the name, so an unset name leaves
    // the prefix alone and a placeholder or accented name prints exactly as stored.
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<std::optional<std::string>>("userName");
    QTest::addColumn<QString>("expected");
    QTest::newRow("name set") << kProducedByLite << std::optional<std::string>("Jane Doe")
                              << QStringLiteral(
                                     "This report was produce by the Quillux Lite for Jane Doe");
    QTest::newRow("never set") << kProducedByLite << std::optional<std::string>()
                               << QStringLiteral(
                                      "This report was produce by the Quillux Lite for ");
    QTest::newRow("emptied in preferences")
        << kProducedByLite << std::optional<std::string>("<User Name>")
        << QStringLiteral("This report was produce by the Quillux Lite for <User Name>");
    QTest::newRow("accented name")
        << kProducedByLite << std::optional<std::string>("Zoë Müller")
        << QStringLiteral("This report was produce by the Quillux Lite for Zoë Müller");
    QTest::newRow("DMX list") << kProducedByDmx << std::optional<std::string>("Sam")
                              << QStringLiteral("This report was produce by the Quillux for Sam");
}

void ReportLayoutTest::footerLineFollowsUserName() {
    QFETCH(QString, prefix);
    QFETCH(std::optional<std::string>, userName);
    QFETCH(QString, expected);
    auto setup = std::make_unique<engine::TQxSetupData>();
    // The setup is cleared and the name written only when the row has one, so the never-set row
    // reads a setup whose user name was never assigned.
    setup->Clear();
    if (userName) setup->SetupS[2].Set(*userName);
    Report report(QStringLiteral("Any"), ReportOrientation::Portrait);
    // A report with only the common footer is enough, since the footer line is produced by Layout
    // on the single page.
    report.AddCommonFooter(*setup, 0.0, prefix);
    const ReportDocument document = report.Layout();
    QCOMPARE(FooterLine(document, 0), expected);
}

void ReportLayoutTest::footerLineIsReadAtEachLayout() {
    // The same report is laid out twice with the name changed in between; the footer must follow,
    // so the name is read from the setup at each Layout and not captured when the footer was
    // added.
    TableReportFixture fixture(3);
    fixture.setup->SetupS[2].Set("First");
    QCOMPARE(FooterLine(fixture.report.Layout(), 0), kProducedByLite + QStringLiteral("First"));
    fixture.setup->SetupS[2].Set("Second");
    QCOMPARE(FooterLine(fixture.report.Layout(), 0), kProducedByLite + QStringLiteral("Second"));
}

void ReportLayoutTest::longUserNameKeepsTheFooterWhole_data() {
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QString>("userName");
    // The preferences take up to 255 characters.
    QString words;
    while (words.size() < 255) words += QStringLiteral("Lighting Crew Chief ");
    // Both names are exactly 255 characters: words that can wrap at spaces and an unbroken run of
    // W that cannot, each tried in portrait and landscape.
    words.truncate(255);
    const QString oneWord(255, u'W');
    QTest::newRow("portrait, words") << false << words;
    QTest::newRow("portrait, one word") << false << oneWord;
    QTest::newRow("landscape, words") << true << words;
    QTest::newRow("landscape, one word") << true << oneWord;
}

void ReportLayoutTest::longUserNameKeepsTheFooterWhole() {
    QFETCH(bool, landscape);
    QFETCH(QString, userName);
    auto setup = std::make_unique<engine::TQxSetupData>();
    setup->Clear();
    setup->SetupS[2].Set(userName.toStdString());
    Report report(QStringLiteral("Weight Load Report"),
                  landscape ? ReportOrientation::Landscape : ReportOrientation::Portrait);
    // A fixed print time makes the date text identical on every run.
    report.SetPrintedAt(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)));
    report.AddCommonFooter(*setup);
    const ReportDocument document = report.Layout();
    QCOMPARE(document.PageCount(), 1);

    // The date, the produced-by line and the page number, each whole in its own room.
    std::vector<QRectF> inked;
    QString producedBy;
    for (const ReportPageItem& item : document.pages[0].items) {
        if (item.kind != ReportPageItem::Kind::Text) continue;
        // Measure gives the ink the text really covers when drawn in the item's rect with its
        // flags; it must fit that rect within 0.01 for rounding, stay on the page and not overlap
        // any earlier text item's ink.
        const QRectF ink = ReportTextMetrics::Measure(item.font, item.rect, item.flags, item.text);
        QVERIFY2(
            ink.width() <= item.rect.width() + 0.01 && ink.height() <= item.rect.height() + 0.01,
            qPrintable(item.text));
        QVERIFY2(ink.left() >= 0 && ink.right() <= document.pageSize.width() &&
                     ink.bottom() <= document.pageSize.height(),
                 qPrintable(item.text));
        for (const QRectF& other : inked)
            QVERIFY2(!other.intersects(ink),
                     qPrintable(QStringLiteral("%1 overlaps").arg(item.text)));
        inked.push_back(ink);
        if (item.text.startsWith(QStringLiteral("This report"))) producedBy = item.text;
    }
    // The produced-by line may be wrapped; with line breaks removed it must equal the prefix and
    // the whole name, so no letter was dropped.
    QCOMPARE(producedBy.remove(u'\n'), kProducedByLite + userName);

    // And the PDF a user saves says so: every letter of the name, the date and the page.
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("footer.pdf"));
    QVERIFY(ReportFile::SavePdf(document, pdf, nullptr));
    QProcess text;
    // With "-" as the output name, pdftotext writes the extracted text to standard output.
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(20000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    QString letters = printed;
    // Whitespace is stripped from the extracted text and spaces from the expected text, because
    // wrapping and PDF extraction may split or space words differently.
    letters.remove(QRegularExpression(QStringLiteral("\\s")));
    QVERIFY2(letters.contains(QString(kProducedByLite + userName).remove(u' ')),
             qPrintable(printed));
    QVERIFY2(printed.contains(QStringLiteral("Page 1")), qPrintable(printed));
    // The year is accepted in four- or two-digit form, whichever the date format prints.
    QVERIFY2(printed.contains(QStringLiteral("2026")) || printed.contains(QStringLiteral("26")),
             qPrintable(printed));
}

void ReportLayoutTest::bandTallerThanPageGetsPagesOfItsOwn() {
    TableReportFixture fixture(3);
    // A 5000-point detail band is taller than any page, so each of the three records must get a
    // page of its own and no page may hold two names.
    ReportBand& detail = fixture.report.SetBand(ReportBandKind::Detail, 5000.0);
    detail.AddField(QRectF(0, 0, 200, 14), QStringLiteral("Point Name"));
    const ReportDocument document = fixture.report.Layout();
    QCOMPARE(document.PageCount(), 3);
    for (int page = 0; page < 3; ++page) {
        QCOMPARE(PointNames(document, page), QStringList{QStringLiteral("Point %1").arg(page + 1)});
    }
}

void ReportLayoutTest::stretchingTextPushesLaterElementsDown() {
    Report report(QStringLiteral("Stretch"), ReportOrientation::Portrait);
    ReportBand& detail = report.SetBand(ReportBandKind::Detail, 40);
    // The memo is 14 points high but holds five lines; with stretch set its printed rect must grow
    // to fit them, and the text at y = 20 must move down to start at or below the memo's bottom.
    ReportElement& memo =
        detail.AddText(QRectF(0, 0, 300, 14), QStringLiteral("one\ntwo\nthree\nfour\nfive"), {},
                       Qt::AlignLeft | Qt::AlignTop);
    memo.stretch = true;
    detail.AddText(QRectF(0, 20, 300, 14), QStringLiteral("below"));
    const ReportDocument document = report.Layout();
    const auto& items = document.pages[0].items;
    // No title, header or footer was added, so only the two detail texts appear.
    QCOMPARE(items.size(), std::size_t(2));
    QVERIFY(items[0].rect.height() >= 5 * 10.0);  // five lines of 10 pt text
    QVERIFY(items[1].rect.top() >= items[0].rect.bottom());
}

// QTEST_MAIN creates the application object and runs every slot; the moc include supplies the
// meta-object code for the QObject class defined in this file.
QTEST_MAIN(ReportLayoutTest)
#include "report_layout_test.moc"
