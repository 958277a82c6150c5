/*
 * Builds a landscape printed report of a table's rows with a title and description header, a bold
 * column header over a rule, one detail line per row and a page footer. The detail band reads each
 * row's fields through rows_, the table's record source, and numbers the rows itself. The footer's
 * expressions read footers_ and producedBy_ when they are drawn. A page-start hook refreshes both
 * members through QuickRepStartPage, so each page shows the values current when it started.
 */
#include "gui/rigging/form_weight_load_list_print.h"

#include "engine/setup/setup_data.h"
#include "engine/table/display_format.h"
#include "engine/table/table.h"
#include "gui/report/report_preview.h"

namespace quillux::gui {

namespace {

// Columns across the landscape body (735.8 points wide), left edge and width in points.
struct Column {
    const char* title;
    const char* field;  // nullptr: the running number
    double left;
    double width;
    // True for the numeric columns; AlignmentOf turns it into right or left alignment, both
    // vertically centred.
    bool right;
};
// Each column starts 6 points after the previous one ends (0+30 → 36, 36+200 → 242, …), and the
// last ends at 658+77.8 = 735.8, the body's full width.
constexpr Column kColumns[] = {
    {"No", nullptr, 0, 30, false},
    {"Fixture Name", "FixtureName", 36, 200, false},
    {"Manufacturer", "Manufacturer", 242, 150, false},
    {"Number Of Fixture", "Number of Fixture", 398, 92, true},
    {"Weight (Kg)", "Weight", 496, 72, true},
    {"Total Weight (Kg)", "TotalWeightKg", 574, 78, true},
    {"Total Weight (Lbs)", "TotalWeightLbs", 658, 77.8, true},
};
// Indexes into kColumns for the footer totals; they must be changed with any reordering of the
// table above.
constexpr int kFixtureNameColumn = 1;
constexpr int kTotalKgColumn = 5;
constexpr int kTotalLbsColumn = 6;

// Room for the 30-point title, a 2-point gap and the 20-point description line (0–30, 32–52).
constexpr double kHeaderPoints = 56;
constexpr double kColumnHeaderPoints = 18;
constexpr double kDetailPoints = 13;
constexpr double kFooterLinePoints = 13;

Qt::Alignment AlignmentOf(const Column& column) {
    return (column.right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

}  // namespace

TFormWeightLoadListPrint::TFormWeightLoadListPrint(const engine::TQxSetupData& setup,
                                                   const engine::Table& list,
                                                   const QString& description,
                                                   FooterReader readFooters)
    : setup_(setup),
      report_(kTitle, ReportOrientation::Landscape),
      rows_(list),
      readFooters_(std::move(readFooters)) {
    // The margins go in before BodyWidth is read, so every width below already excludes them.
    report_.SetMarginsMillimetres(kMarginMillimetres);
    const double width = report_.BodyWidth();

    ReportBand& header = report_.SetBand(ReportBandKind::PageHeader, kHeaderPoints);
    ReportFont titleFont;
    titleFont.pointSize = 20;
    titleFont.bold = true;
    header.AddText(QRectF(0, 0, width, 30), kTitle, titleFont, Qt::AlignCenter);
    ReportFont descriptionFont;
    descriptionFont.pointSize = 11;
    header.AddText(QRectF(0, 32, width, 20), description, descriptionFont, Qt::AlignCenter);

    ReportBand& columns = report_.SetBand(ReportBandKind::ColumnHeader, kColumnHeaderPoints);
    ReportFont columnFont;
    columnFont.pointSize = 9;
    columnFont.bold = true;
    for (const Column& column : kColumns) {
        // Text boxes stop 3 points short of the band's bottom, leaving room for the rule drawn at
        // 16 points.
        columns.AddText(QRectF(column.left, 0, column.width, kColumnHeaderPoints - 3),
                        QString::fromLatin1(column.title), columnFont, AlignmentOf(column));
    }
    columns.AddLine(QPointF(0, kColumnHeaderPoints - 2), QPointF(width, kColumnHeaderPoints - 2));

    // Numbers as the list grid shows them, with the regional decimal separator.
    for (const Column& column : kColumns) {
        // The running-number column has no field, so it gets no display format.
        if (column.field == nullptr) continue;
        rows_.UseDisplayFormat(QString::fromLatin1(column.field));
    }
    ReportBand& detail = report_.SetBand(ReportBandKind::Detail, kDetailPoints);
    ReportFont detailFont;
    detailFont.pointSize = 9;
    for (const Column& column : kColumns) {
        const QRectF box(column.left, 0, column.width, kDetailPoints);
        if (column.field == nullptr) {
            detail.AddRunningNumber(box, detailFont, AlignmentOf(column));
        } else {
            detail.AddField(box, QString::fromLatin1(column.field), detailFont,
                            AlignmentOf(column));
        }
    }
    // rows_ is a member, so this pointer stays valid for the object's lifetime.
    report_.SetRecordSource(&rows_);

    // The footer: the list's three footer texts under their columns, then date | title | page,
    // then the produced-by line.
    ReportBand& footer = report_.SetBand(ReportBandKind::PageFooter, 3 * kFooterLinePoints + 6);
    ReportFont footerFont;
    footerFont.pointSize = 9;
    ReportFont totalsFont = footerFont;
    totalsFont.bold = true;
    footer.AddLine(QPointF(0, 1), QPointF(width, 1));
    const Column& name = kColumns[kFixtureNameColumn];
    // Starts at the name column and runs 450 points (36 to 486), across the manufacturer and count
    // columns.
    footer.AddExpression(
        QRectF(name.left, 3, 450, kFooterLinePoints),
        [this](const ReportContext&) { return footers_.quantity; }, totalsFont);
    // The totals may run to the left of their columns, never past their right edge.
    const Column& kg = kColumns[kTotalKgColumn];
    // 574 − 70 = 504 and width 78 + 70 = 148, so the box ends at 652, the kg column's right edge,
    // and right alignment keeps the text flush with it.
    footer.AddExpression(
        QRectF(kg.left - 70, 3, kg.width + 70, kFooterLinePoints),
        [this](const ReportContext&) { return footers_.kilograms; }, totalsFont, AlignmentOf(kg));
    const Column& lbs = kColumns[kTotalLbsColumn];
    footer.AddExpression(
        QRectF(lbs.left, 3, lbs.width, kFooterLinePoints),
        [this](const ReportContext&) { return footers_.pounds; }, totalsFont, AlignmentOf(lbs));
    // Second footer line at 4 + 13 = 17 points, the third at 4 + 26 = 30.
    const QRectF dateLine(0, 4 + kFooterLinePoints, width, kFooterLinePoints);
    // Date, title and page number share one box and are kept apart only by their alignments.
    footer.AddExpression(
        dateLine, [](const ReportContext& context) { return context.PrintedAtText(); }, footerFont);
    footer.AddText(dateLine, kTitle, footerFont, Qt::AlignCenter);
    footer.AddExpression(
        dateLine,
        [](const ReportContext& context) {
            return QStringLiteral("Page %1").arg(context.pageNumber);
        },
        footerFont, Qt::AlignRight | Qt::AlignVCenter);
    // A long user name wraps, and the footer grows upwards to hold it.
    ReportElement& producedBy = footer.AddExpression(
        QRectF(0, 4 + 2 * kFooterLinePoints, width, kFooterLinePoints),
        [this, footerFont, width](const ReportContext&) {
            return BreakLongWords(producedBy_, footerFont, width);
        },
        footerFont, Qt::AlignCenter);
    producedBy.wordWrap = true;
    // Wrapping and stretching let a wrapped name make the footer taller, upwards by the existing
    // comment.
    producedBy.stretch = true;

    // The hook's page number is not used.
    report_.AddPageStartHook([this](int) { QuickRepStartPage(); });
}

void TFormWeightLoadListPrint::QuickRepStartPage() {
    // With no reader set, footers_ keeps its earlier values, empty strings until a reader fills
    // them.
    if (readFooters_) footers_ = readFooters_();
    // Rebuilt at every page start, so a changed setup value shows from the next page on.
    producedBy_ = kProducedByLite + QString::fromStdString(setup_.SetupS[2].Get());
}

void TFormWeightLoadListPrint::Preview(QWidget* caller) {
    ReportPreview::ShowReport(report_, caller);
}

}  // namespace quillux::gui
