/*
 * Builds a landscape report that lists one table of manufacturers. The constructor does all the
 * layout. It creates the page header with the title and the database name, a column header with
 * "No." over a rule, and a detail band. The detail band holds a running number, six label and
 * value pairs in two columns of three lines, and a thin rule under each record. The table's rows
 * reach the report through rows_, and Preview then shows the finished report.
 */
#include "gui/refdata/form_manufacturer_database_print.h"

#include "engine/table/table.h"
#include "gui/report/report_preview.h"

namespace quillux::gui {

namespace {

// The height of one detail line in points. The detail band is three such lines plus 8 points.
constexpr double kLinePoints = 11;

// One printed pair: the bold label, the table field it shows, the x positions of the label and of
// the value, the value's width, and the line (0 to 2) it sits on.
struct Item {
    const char* label;
    const char* field;
    double labelLeft;
    double valueLeft;
    double valueWidth;
    int line;
};

// Two columns of three lines beside the running number; the body is 720 points wide.
constexpr Item kItems[] = {
    {"Manufacturer:", "Manufacturer", 36, 150, 220, 0},
    {"Website Address:", "Website", 36, 150, 220, 1},
    {"Email Address for Info:", "EmailInfo", 36, 150, 220, 2},
    {"Email Address for Support:", "EmailSupport", 380, 500, 220, 0},
    {"Main Phone Number:", "Phone", 380, 500, 220, 1},
    {"Support Phone Number:", "PhoneHotLine", 380, 500, 220, 2},
};

}  // namespace

TFormManufacturerDatabasePrint::TFormManufacturerDatabasePrint(const engine::TQxSetupData& setup,
                                                               const engine::Table& table,
                                                               const QString& databaseName)
    : report_(kTitle, ReportOrientation::Landscape), rows_(table) {
    report_.SetMarginsMillimetres(kMarginMillimetres);
    const double width = report_.BodyWidth();

    ReportBand& header = report_.SetBand(ReportBandKind::PageHeader, 44);
    ReportFont titleFont;
    titleFont.pointSize = 20;
    titleFont.bold = true;
    header.AddText(QRectF(0, 0, width, 30), kTitle, titleFont, Qt::AlignCenter);
    ReportFont nameFont;
    nameFont.pointSize = 8;
    header.AddText(QRectF(0, 30, width, 12), databaseName, nameFont, Qt::AlignCenter);

    ReportBand& columns = report_.SetBand(ReportBandKind::ColumnHeader, 16);
    ReportFont columnFont;
    columnFont.pointSize = 9;
    columnFont.bold = true;
    columns.AddText(QRectF(0, 0, 34, 13), QStringLiteral("No."), columnFont);
    columns.AddLine(QPointF(0, 14), QPointF(width, 14));

    // The band is 3 * 11 + 8 = 41 points high. The rule drawn at 3 * 11 + 4 = 37 points leaves
    // space below the third line.
    ReportBand& detail = report_.SetBand(ReportBandKind::Detail, 3 * kLinePoints + 8);
    ReportFont font;
    font.pointSize = 8;
    ReportFont labelFont = font;
    labelFont.bold = true;
    detail.AddRunningNumber(QRectF(0, 0, 34, kLinePoints), font);
    for (const Item& item : kItems) {
        const double top = item.line * kLinePoints;
        detail.AddText(
            QRectF(item.labelLeft, top, item.valueLeft - item.labelLeft - 4, kLinePoints),
            QString::fromLatin1(item.label), labelFont);
        detail.AddField(QRectF(item.valueLeft, top, item.valueWidth, kLinePoints),
                        QString::fromLatin1(item.field), font);
    }
    detail.AddLine(QPointF(0, 3 * kLinePoints + 4), QPointF(width, 3 * kLinePoints + 4), 0.25);
    // The report keeps the address of the member rows_. Copying is deleted, so that address stays
    // valid for as long as report_ exists.
    report_.SetRecordSource(&rows_);
    report_.AddCommonFooter(setup);
}

void TFormManufacturerDatabasePrint::Preview(QWidget* caller) {
    ReportPreview::ShowReport(report_, caller);
}

}  // namespace quillux::gui
