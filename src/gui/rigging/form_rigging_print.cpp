#include "gui/rigging/form_rigging_print.h"

#include "engine/number/format_float_value.h"
#include "engine/table/table.h"
#include "gui/report/report_preview.h"
#include "gui/rigging/rigging_pictures.h"
#include "gui/widgets/decimal_separator.h"

namespace quillux::gui {

namespace {

// Report points per screen pixel of the window's pictures.
constexpr double kPointsPerPixel = 0.75;

constexpr double kHeaderPoints = 48;
constexpr double kColumnHeaderPoints = 14;
constexpr double kSafetyLinePoints = 14;

struct Column {
    const char* caption;
    const char* field;  // nullptr: the row number
    double width;       // points; 0: an equal share of the room the others leave
};
// Left to right across the landscape body (735.8 points wide). A figure of nine characters
// (a leg of 141421.34) fits the shared width of about 31 points.
constexpr Column kColumns[] = {
    {"No", nullptr, 16},
    {"Point Name", "Point", 86},
    {"Ay", "PointAy", 0},
    {"By", "PointBy", 0},
    {"Ax", "PointAx", 0},
    {"Ax1", "PointAx1", 0},
    {"Bx1", "PointBx1", 0},
    {"LgA", "PointLegA", 0},
    {"LgB", "PointLegB", 0},
    {"Stg", "PointStageHeight", 0},
    {"Tm", "PointTM", 0},
    {"H1", "PointHeight1", 0},
    {"H2", "PointHeightAvailable", 0},
    {"Br", "BridleAngle", 24},
    {"BrA", "BridleAngleA", 24},
    {"BrB", "BridleAngleB", 24},
    {"LA", "LoadA", 0},
    {"LAx", "LoadAx", 0},
    {"LAy", "LoadAy", 0},
    {"LB", "LoadB", 0},
    {"LBx", "LoadBx", 0},
    {"LBy", "LoadBy", 0},
    {"L", "LoadWeight", 0},
};

// Placement of a value under its caption. A text wider than its column (a 20-character point
// name, the loads of a nearly flat bridle) goes on over more lines, broken anywhere, rather
// than into its neighbour: the report engine hands the alignment to the painter as text flags.
Qt::Alignment Wrapped(Qt::Alignment alignment) {
    return Qt::Alignment::fromInt(static_cast<int>(alignment) | Qt::TextWrapAnywhere);
}

void AddSafetyFooter(Report& report, const engine::TQxSetupData& setup) {
    ReportBand& footer = report.AddCommonFooter(setup, kSafetyLinePoints);
    ReportFont bold;
    bold.pointSize = 9;
    bold.bold = true;
    footer.AddText(QRectF(0, 0, report.BodyWidth(), kSafetyLinePoints - 2), kRiggingSafetyLine,
                   bold, Qt::AlignCenter);
}

}  // namespace

TFormRiggingPrint::TFormRiggingPrint(const engine::TQxSetupData& setup, const engine::Table& list,
                                     const QString& reportName)
    : report_(kTitle, ReportOrientation::Landscape), rows_(list) {
    report_.SetMarginsMillimetres(kMarginMillimetres);
    const double width = report_.BodyWidth();

    ReportBand& header = report_.SetBand(ReportBandKind::PageHeader, kHeaderPoints);
    ReportFont titleFont;
    titleFont.pointSize = 18;
    titleFont.bold = true;
    header.AddText(QRectF(0, 0, width, 26), kTitle, titleFont, Qt::AlignCenter);
    ReportFont nameFont;
    nameFont.pointSize = 11;
    header.AddText(QRectF(0, 28, width, 16), reportName, nameFont, Qt::AlignCenter);

    double fixedWidth = 0;
    int shared = 0;
    for (const Column& column : kColumns) {
        fixedWidth += column.width;
        if (column.width == 0) ++shared;
    }
    const double sharedWidth = (width - fixedWidth) / shared;
    const auto widthOf = [sharedWidth](const Column& column) {
        return column.width == 0 ? sharedWidth : column.width;
    };

    ReportBand& columns = report_.SetBand(ReportBandKind::ColumnHeader, kColumnHeaderPoints);
    ReportFont captionFont;
    captionFont.pointSize = 7;
    captionFont.bold = true;
    ReportFont valueFont;
    valueFont.pointSize = 6.5;
    double left = 0;
    for (const Column& column : kColumns) {
        columns.AddText(QRectF(left, 0, widthOf(column), kColumnHeaderPoints - 3),
                        QString::fromLatin1(column.caption), captionFont, Qt::AlignCenter);
        left += widthOf(column);
    }
    columns.AddLine(QPointF(0, kColumnHeaderPoints - 2), QPointF(width, kColumnHeaderPoints - 2));

    // Decimals as the list holds them (the figures shown when the point was taken), with the
    // regional separator.
    const std::string separator = DecimalSeparator::CurrentUtf8();
    for (const Column& column : kColumns) {
        if (column.field == nullptr) continue;
        const int field = list.FieldIndex(column.field);
        if (field < 0 || list.Field(field).type != engine::FieldType::Double) continue;
        rows_.SetFormatter(QString::fromLatin1(column.field), [separator](const engine::Value& v) {
            const auto* number = std::get_if<double>(&v);
            if (number == nullptr) return QString();
            return QString::fromStdString(
                engine::FormatFloatValue(*number, engine::FloatFormat::General, 15, 0, separator));
        });
    }

    // Each point fills a page: the detail band takes all the room between the column header
    // and the footer.
    const double footerPoints = kSafetyLinePoints + 2 * kCommonFooterLinePoints;
    const double detailPoints =
        report_.BodyRect().height() - kHeaderPoints - kColumnHeaderPoints - footerPoints - 1;
    ReportBand& detail = report_.SetBand(ReportBandKind::Detail, detailPoints);
    left = 0;
    for (const Column& column : kColumns) {
        const QRectF box(left, 2, widthOf(column), 10);
        if (column.field == nullptr) {
            detail.AddRunningNumber(box, valueFont, Qt::AlignHCenter | Qt::AlignTop);
        } else {
            const bool point = QByteArrayView(column.field) == "Point";
            const QString field = QString::fromLatin1(column.field);
            const Qt::Alignment alignment =
                Wrapped((point ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignTop);
            // The boxes the calculation fills (Ax1 and H1 when the point was taken in
            // point-position mode, the legs in bridle-length mode) keep the last valid figures
            // when it fails: such a point prints "N/A" there, as for its other results.
            const bool legs =
                field == QLatin1String("PointLegA") || field == QLatin1String("PointLegB");
            const bool position =
                field == QLatin1String("PointAx1") || field == QLatin1String("PointHeight1");
            ReportElement& value =
                legs || position ? detail.AddExpression(
                                       box,
                                       [field, legs](const ReportContext& context) {
                                           const bool bridle =
                                               context.FieldText(QStringLiteral("LookingBridle")) ==
                                               QLatin1String("True");
                                           if (context.FieldText(QStringLiteral("BridleAngle")) ==
                                                   QLatin1String("N/A") &&
                                               bridle == legs)
                                               return QStringLiteral("N/A");
                                           return context.FieldText(field);
                                       },
                                       valueFont, alignment)
                                 : detail.AddField(box, field, valueFont, alignment);
            value.stretch = true;
            if (point) {
                ReportElement& description = detail.AddField(
                    QRectF(left, 13, widthOf(column), 10), QStringLiteral("Description"), valueFont,
                    Wrapped(Qt::AlignLeft | Qt::AlignTop));
                description.stretch = true;
            }
        }
        left += widthOf(column);
    }
    // The three pictures at the window's sizes: the main diagram at the left, the load
    // diagram at the upper right and the proportional drawing under it.
    const double picturesTop = 30;
    const QSizeF value(381 * kPointsPerPixel, 459 * kPointsPerPixel);
    const QSizeF load(210 * kPointsPerPixel, 246 * kPointsPerPixel);
    const QSizeF drawing(255 * kPointsPerPixel, 255 * kPointsPerPixel);
    const double gap = 24;
    const double rightColumn = value.width() + gap;
    const auto picture = [](const char* field) {
        return [name = QString::fromLatin1(field)](const ReportContext& context) {
            return context.FieldPicture(name);
        };
    };
    detail.AddPictureExpression(QRectF(QPointF(0, picturesTop), value), picture("RigValue"));
    detail.AddPictureExpression(QRectF(QPointF(rightColumn, picturesTop), load),
                                picture("RigLoad"));
    detail.AddPictureExpression(
        QRectF(QPointF(rightColumn, picturesTop + load.height() + 6), drawing),
        picture("RigDrawing"));
    report_.SetRecordSource(&rows_);

    AddSafetyFooter(report_, setup);
}

void TFormRiggingPrint::Preview(QWidget* caller) { ReportPreview::ShowReport(report_, caller); }

TFormRiggingChartPrint::TFormRiggingChartPrint(const engine::TQxSetupData& setup)
    : report_(kTitle, ReportOrientation::Portrait) {
    const double width = report_.BodyWidth();
    ReportBand& header = report_.SetBand(ReportBandKind::PageHeader, 40);
    ReportFont titleFont;
    titleFont.pointSize = 18;
    titleFont.bold = true;
    header.AddText(QRectF(0, 0, width, 30), kTitle, titleFont, Qt::AlignCenter);

    const QImage geometry = DrawRiggingDiagram(true);
    const QImage loads = DrawLoadDiagram(true);
    // Side by side at the same scale, filling the width.
    const double gap = 12;
    const double scale = (width - gap) / (geometry.width() + loads.width());
    ReportBand& detail = report_.SetBand(ReportBandKind::Detail, geometry.height() * scale + 4);
    detail.AddPicture(QRectF(0, 0, geometry.width() * scale, geometry.height() * scale), geometry);
    detail.AddPicture(
        QRectF(geometry.width() * scale + gap, 0, loads.width() * scale, loads.height() * scale),
        loads);

    AddSafetyFooter(report_, setup);
}

void TFormRiggingChartPrint::Preview(QWidget* caller) {
    ReportPreview::ShowReport(report_, caller);
}

}  // namespace quillux::gui
