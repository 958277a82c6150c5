/*
 * Builds the landscape "Truck Load and Volume Report" in the constructor and shows it on request.
 * The constructor lays out four bands on report_: a page header with the title and description, a
 * column header drawn from kColumns with unit texts for the given units, a detail band that binds
 * each column's field in rows_, and a footer of three totals above the common footer. The footer
 * texts come from totals_, which a page-start hook refreshes from readTotals_ before each page, so
 * the totals printed are the window's texts when the page is drawn. Preview hands the finished
 * report to ReportPreview.
 */
#include "gui/rigging/form_truck_load_volume_print.h"

#include "engine/setup/setup_data.h"
#include "engine/table/display_format.h"
#include "engine/table/table.h"
#include "gui/report/report_preview.h"

namespace quillux::gui {

namespace {

enum class UnitOf { None, Dimension, Weight, Volume };

// Columns across the landscape body (731.5 points wide), left edge and width in points.
struct Column {
    const char* title;
    const char* secondLine;  // nullptr: the unit line only
    const char* field;
    double left;
    double width;
    bool right;
    UnitOf unit;
};
constexpr Column kColumns[] = {
    {"Qty", nullptr, "Qty", 0, 34, true, UnitOf::None},
    {"No", nullptr, "No", 42, 60, false, UnitOf::None},
    {"Name", nullptr, "Name", 106, 150, false, UnitOf::None},
    {"Description", nullptr, "Description", 260, 160, false, UnitOf::None},
    {"Length", nullptr, "Length", 424, 46, true, UnitOf::Dimension},
    {"Width", nullptr, "Width", 474, 46, true, UnitOf::Dimension},
    {"Height", nullptr, "Height", 524, 46, true, UnitOf::Dimension},
    {"Weight", nullptr, "Weight", 574, 46, true, UnitOf::Weight},
    {"Total", "Volume", "TotalVolume", 624, 56, true, UnitOf::Volume},
    {"Total", "Weight", "TotalWeight", 684, 47.5, true, UnitOf::Weight},
};

// The page header holds a 30-point title and, from 32, a 20-point description that ends at 52,
// inside the 56 points.
constexpr double kHeaderPoints = 56;
constexpr double kColumnLinePoints = 11;
constexpr double kDetailPoints = 13;
constexpr double kFooterLinePoints = 13;

Qt::Alignment AlignmentOf(const Column& column) {
    return (column.right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

}  // namespace

TFormTruckLoadVolumePrint::TFormTruckLoadVolumePrint(const engine::TQxSetupData& setup,
                                                     const engine::Table& list,
                                                     const QString& description,
                                                     engine::TruckUnits units,
                                                     TotalsReader readTotals)
    : report_(kTitle, ReportOrientation::Landscape),
      rows_(list),
      readTotals_(std::move(readTotals)) {
    report_.SetMarginsMillimetres(kMarginMillimetres);
    const double width = report_.BodyWidth();
    const engine::TruckUnitTexts& texts = engine::UnitTextsOf(units);
    const QString dimensionUnit = QString::fromLatin1(texts.dimensionUnit);
    const QString weightUnit = QString::fromLatin1(texts.weightUnit);
    const QString volumeUnit = QString::fromLatin1(texts.volumeUnit);

    ReportBand& header = report_.SetBand(ReportBandKind::PageHeader, kHeaderPoints);
    ReportFont titleFont;
    titleFont.pointSize = 20;
    titleFont.bold = true;
    header.AddText(QRectF(0, 0, width, 30), kTitle, titleFont, Qt::AlignCenter);
    ReportFont descriptionFont;
    descriptionFont.pointSize = 11;
    header.AddText(QRectF(0, 32, width, 20), description, descriptionFont, Qt::AlignCenter);

    // Two title lines and the unit line.
    ReportBand& columns = report_.SetBand(ReportBandKind::ColumnHeader, 3 * kColumnLinePoints + 4);
    ReportFont columnFont;
    columnFont.pointSize = 9;
    columnFont.bold = true;
    ReportFont unitFont;
    unitFont.pointSize = 8;
    for (const Column& column : kColumns) {
        const Qt::Alignment alignment = AlignmentOf(column);
        columns.AddText(QRectF(column.left, 0, column.width, kColumnLinePoints),
                        QString::fromLatin1(column.title), columnFont, alignment);
        if (column.secondLine != nullptr) {
            columns.AddText(QRectF(column.left, kColumnLinePoints, column.width, kColumnLinePoints),
                            QString::fromLatin1(column.secondLine), columnFont, alignment);
        }
        QString unit;
        if (column.unit == UnitOf::Dimension) unit = dimensionUnit;
        if (column.unit == UnitOf::Weight) unit = weightUnit;
        if (column.unit == UnitOf::Volume) unit = volumeUnit;
        if (!unit.isEmpty()) {
            // "Cubic meter" is wider than its column: it may run to the left, never past the right.
            const double extra = column.unit == UnitOf::Volume ? 10 : 0;
            // For Total Volume the unit box runs from 614 to 680, so its right edge stays on the
            // column's edge while the text has 10 extra points to the left.
            columns.AddText(QRectF(column.left - extra, 2 * kColumnLinePoints, column.width + extra,
                                   kColumnLinePoints),
                            unit, unitFont, alignment);
        }
    }
    // The rule sits at 3 × 11 + 2 = 35 points, below the unit line and 2 points above the bottom
    // of the 37-point band.
    columns.AddLine(QPointF(0, 3 * kColumnLinePoints + 2),
                    QPointF(width, 3 * kColumnLinePoints + 2));

    // Numbers as the list grid shows them, with the regional decimal separator.
    for (const Column& column : kColumns) {
        rows_.UseDisplayFormat(QString::fromLatin1(column.field));
    }
    ReportBand& detail = report_.SetBand(ReportBandKind::Detail, kDetailPoints);
    ReportFont detailFont;
    detailFont.pointSize = 9;
    for (const Column& column : kColumns) {
        // Each field cell shares its column's left edge, width and alignment with the titles, so
        // the figures sit under their headings.
        detail.AddField(QRectF(column.left, 0, column.width, kDetailPoints),
                        QString::fromLatin1(column.field), detailFont, AlignmentOf(column));
    }
    report_.SetRecordSource(&rows_);

    // The totals get a band of 19 points: 13 for the text line and 6 for the rule at 1 and the
    // space around it.
    ReportBand& footer = report_.AddCommonFooter(setup, kFooterLinePoints + 6);
    ReportFont totalsFont;
    totalsFont.pointSize = 9;
    totalsFont.bold = true;
    footer.AddLine(QPointF(0, 1), QPointF(width, 1));
    // The body is split into three equal thirds, about 243.8 points each for a 731.5-point body:
    // road cases on the left, volume centred, weight right-aligned.
    const double third = width / 3;
    footer.AddExpression(
        QRectF(0, 3, third, kFooterLinePoints),
        [this](const ReportContext&) {
            return QStringLiteral("Total RoadCase: ") + totals_.roadCases;
        },
        totalsFont);
    footer.AddExpression(
        QRectF(third, 3, third, kFooterLinePoints),
        [this, volumeUnit](const ReportContext&) {
            return QStringLiteral("G-Total Volume: ") + totals_.volume + QStringLiteral(" ") +
                   volumeUnit;
        },
        totalsFont, Qt::AlignCenter);
    footer.AddExpression(
        QRectF(2 * third, 3, third, kFooterLinePoints),
        [this, weightUnit](const ReportContext&) {
            return QStringLiteral("G-Total Weight: ") + totals_.weight + QStringLiteral(" ") +
                   weightUnit;
        },
        totalsFont, Qt::AlignRight | Qt::AlignVCenter);
    // The hook runs at each page start; with no reader given, totals_ keeps its empty texts and
    // the footer shows only its captions.
    report_.AddPageStartHook([this](int) {
        if (readTotals_) totals_ = readTotals_();
    });
}

void TFormTruckLoadVolumePrint::Preview(QWidget* caller) {
    ReportPreview::ShowReport(report_, caller);
}

}  // namespace quillux::gui
