/*
 * Builds a portrait report listing the rows of a roadcase table: a centred title in the page
 * header, a two-line column header, then one 8 pt detail line per record above the shared footer.
 * The column header holds each field name and, under the four measurement columns, a unit label.
 * The kColumns table sets the column geometry for both the headings and the detail fields. The
 * unit flag is read in the constructor and again by a page-start hook, which runs before each
 * page's column header is evaluated.
 */
#include "gui/refdata/form_roadcase_database_print.h"

#include "engine/table/display_format.h"
#include "engine/table/table.h"
#include "gui/report/report_preview.h"

namespace quillux::gui {

namespace {

// Which unit label a column carries under its title; None columns get the title line only.
enum class UnitOf { None, Dimension, Weight };

// Columns across the portrait body (540 points wide): left edge and width in points.
struct Column {
    const char* field;
    double left;
    double width;
    bool right;
    UnitOf unit;
};
// Each column ends 4 points before the next one starts; Weight ends at 496 + 44 = 540, the right
// edge of the body.
constexpr Column kColumns[] = {
    {"No", 0, 60, false, UnitOf::None},
    {"Name", 64, 130, false, UnitOf::None},
    {"Description", 198, 150, false, UnitOf::None},
    {"Length", 352, 44, true, UnitOf::Dimension},
    {"Width", 400, 44, true, UnitOf::Dimension},
    {"Height", 448, 44, true, UnitOf::Dimension},
    {"Weight", 496, 44, true, UnitOf::Weight},
};

constexpr double kHeaderPoints = 34;
constexpr double kColumnLinePoints = 15;
constexpr double kDetailPoints = 12;

// Only the four measurement columns are right-aligned; every column is centred vertically in its
// line.
Qt::Alignment AlignmentOf(const Column& column) {
    return (column.right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

}  // namespace

TFormRoadcaseDatabasePrint::TFormRoadcaseDatabasePrint(const engine::TQxSetupData& setup,
                                                       const engine::Table& table,
                                                       UnitReader imperial)
    : report_(kTitle, ReportOrientation::Portrait),
      rows_(table),
      readImperial_(std::move(imperial)) {
    report_.SetMarginsMillimetres(kMarginMillimetres);
    const double width = report_.BodyWidth();
    if (readImperial_) imperial_ = readImperial_();

    ReportBand& header = report_.SetBand(ReportBandKind::PageHeader, kHeaderPoints);
    ReportFont titleFont;
    titleFont.pointSize = 20;
    titleFont.bold = true;
    header.AddText(QRectF(0, 0, width, 30), kTitle, titleFont, Qt::AlignCenter);

    // Two title lines of 15 points, the rule at 32 and 2 points below it make 34 points.
    ReportBand& columns = report_.SetBand(ReportBandKind::ColumnHeader, 2 * kColumnLinePoints + 4);
    ReportFont columnFont;
    columnFont.pointSize = 11;
    columnFont.bold = true;
    ReportFont unitFont;
    unitFont.pointSize = 11;
    for (const Column& column : kColumns) {
        const Qt::Alignment alignment = AlignmentOf(column);
        // The titles may run past a narrow column to the left, never into the next one.
        const double extra = column.unit == UnitOf::None ? 0 : 4;
        columns.AddText(QRectF(column.left - extra, 0, column.width + extra, kColumnLinePoints),
                        QString::fromLatin1(column.field), columnFont, alignment);
        if (column.unit == UnitOf::None) continue;
        const bool dimension = column.unit == UnitOf::Dimension;
        columns.AddExpression(
            QRectF(column.left - extra, kColumnLinePoints, column.width + extra, kColumnLinePoints),
            [this, dimension](const ReportContext&) {
                // Reads imperial_ when the band is evaluated, not when it is built; the capture of
                // this means the form must stay where it was built while the report is laid out.
                if (dimension) return imperial_ ? QStringLiteral("Inch") : QStringLiteral("Cm");
                return imperial_ ? QStringLiteral("Lbs") : QStringLiteral("Kg");
            },
            unitFont, alignment);
    }
    columns.AddLine(QPointF(0, 2 * kColumnLinePoints + 2),
                    QPointF(width, 2 * kColumnLinePoints + 2));

    // Numbers as the list grid shows them, with the regional decimal separator.
    for (const Column& column : kColumns) {
        rows_.UseDisplayFormat(QString::fromLatin1(column.field));
    }
    ReportBand& detail = report_.SetBand(ReportBandKind::Detail, kDetailPoints);
    ReportFont detailFont;
    detailFont.pointSize = 8;
    for (const Column& column : kColumns) {
        detail.AddField(QRectF(column.left, 0, column.width, kDetailPoints),
                        QString::fromLatin1(column.field), detailFont, AlignmentOf(column));
    }
    // rows_ is a member, so the record source lives as long as the report that points to it.
    report_.SetRecordSource(&rows_);
    report_.AddCommonFooter(setup);
    report_.AddPageStartHook([this](int) {
        if (readImperial_) imperial_ = readImperial_();
    });
}

void TFormRoadcaseDatabasePrint::Preview(QWidget* caller) {
    ReportPreview::ShowReport(report_, caller);
}

}  // namespace quillux::gui
