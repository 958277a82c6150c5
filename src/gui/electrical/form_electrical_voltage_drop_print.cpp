/*
 * Builds a one-page portrait report of the voltage-drop window. The page holds three framed boxes
 * of caption and value rows, with the worked formula and a two-column wire gauge table under them
 * and a two-line footer at the bottom. The constructor lays out the whole detail band once. It
 * sizes the caption column and one shared value font from a first read of the window's texts
 * through `readTexts_`. The row cells are expressions that read `rows_` at draw time, and a
 * page-start hook refills `rows_` from `readTexts_` before each page, so the cells depend on that
 * hook running first. `Preview` then hands the finished report to the preview window.
 */
#include "gui/electrical/form_electrical_voltage_drop_print.h"

#include <algorithm>
#include <cmath>

#include "engine/electrical/voltage_drop.h"
#include "engine/setup/setup_data.h"
#include "gui/report/report_preview.h"
#include "gui/report/report_text_metrics.h"

namespace quillux::gui {

namespace {

// 12.7 mm is half an inch.
constexpr double kMarginMillimetres = 12.7;

// The three framed boxes, side by side across the page.
constexpr int kBoxCount = 3;
// All lengths named Points are in typographic points.
constexpr double kBoxGapPoints = 9.0;
constexpr double kBoxTitlePoints = 18.0;
constexpr double kRowPoints = 13.0;
constexpr double kBoxPaddingPoints = 6.0;
constexpr double kCaptionGapPoints = 3.0;
constexpr int kRowsPerBox = 8;  // the wire type and seven rows
constexpr double kRowFontPoints = 9.0;
// Values too wide for their box at the row font are printed smaller, down to this size, so
// that a figure is never cut.
constexpr double kSmallestValuePoints = 5.0;

// Under the boxes: the explanation at the left, the two gauge columns at the right.
constexpr double kExplanationGapPoints = 14.0;
constexpr double kExplanationLinePoints = 10.0;
constexpr double kGaugeColumnWidthPoints = 100.0;
constexpr double kGaugeColumnGapPoints = 6.0;
constexpr double kGaugePaddingPoints = 4.0;
// Gauges 0000 to 19 in the first column, 20 to 40 in the second.
constexpr int kFirstColumnGauges = 23;

constexpr double kFooterLinesPoints = 26.0;

// One entry per printed line; the empty entries print as blank lines. The list is joined with
// newlines for printing, and its entry count alone sets the block's height.
const QStringList kExplanation = {
    QStringLiteral("Formula: Vd = ( P * K * L * I ) / Cm "),
    QString(),
    QStringLiteral("Where: "),
    QStringLiteral("Vd = Voltage drop ( what we're looking for ) "),
    QStringLiteral("P = Phase of circuit ( 2 for single phase or DC, 1.732 for three phase ) "),
    QStringLiteral("K = Resistance constant ( 12.9 for copper, 21.2 for aluminum ) "),
    QStringLiteral("L = One-way length of circuit "),
    QStringLiteral("I = Amperage of the load being served "),
    QStringLiteral("Cm = Circular mil area of the conductor ( According to the table ) "),
    QString(),
    QStringLiteral("ex. 1 "),
    QStringLiteral("One 7-1/2 hp three-phase motor draws 24.2 amps at 208 volts. "),
    QStringLiteral("We are feeding this motor with # 8 copper THWN "),
    QStringLiteral("and the motor is 150 feet from the panelboard. "),
    QString(),
    QStringLiteral("What is the voltage drop in this run of wire? "),
    QStringLiteral("And is it less than 3% of the supply voltage at the panelboard? "),
    QString(),
    QStringLiteral("1. Find the allowable voltage drop in the circuit ( 3% ).  "),
    QStringLiteral("    208 * .03 = 6.24, so allowable drop is 6.24 volts "),
    QString(),
    QStringLiteral("2. Find the Cm of # 8 conductor in table.  "),
    QStringLiteral("    # 8 copper = 16500 Cm "),
    QString(),
    QStringLiteral("3. Find the voltage drop.  "),
    QStringLiteral("    Vd = ( 1.732 * 12.9 * 150 * 24.2 ) / 16500 "),
    QStringLiteral("    Vd = ( 81104.36 ) / 16500  "),
    QStringLiteral("    Vd = 4.92 volts "),
    QStringLiteral("    4.92 is less than 6.24 so this is less than the 3% allowed. "),
};

// Any value other than single phase prints as three phase.
QString PhaseText(bool singlePhase) {
    return singlePhase ? QStringLiteral("Single Phase") : QStringLiteral("Three-Phases");
}

// "0000awg - 120mm" -> 212000 = 0000 = 120mm; "3awg" -> 52600 = 3.
QString GaugeLine(const engine::WireGauge& gauge) {
    // The entry is read as Latin-1. `section("awg", 0, 0)` keeps everything before the first
    // "awg". `section(" - ", 1)` keeps everything after the first " - " and is empty when there is
    // none, so the third part is then left out.
    const QString entry = QString::fromLatin1(gauge.listEntry);
    const QString awg = entry.section(QStringLiteral("awg"), 0, 0);
    const QString metric = entry.section(QStringLiteral(" - "), 1);
    QString line = QString::number(gauge.circularMils) + QStringLiteral(" = ") + awg;
    if (!metric.isEmpty()) line += QStringLiteral(" = ") + metric;
    return line;
}

}  // namespace

TFormElectricalVoltageDropPrint::TFormElectricalVoltageDropPrint(const engine::TQxSetupData& setup,
                                                                 TextReader readTexts)
    : report_(kTitle, ReportOrientation::Portrait), readTexts_(std::move(readTexts)) {
    report_.SetMarginsMillimetres(kMarginMillimetres);
    // Every horizontal position below derives from this body width.
    const double width = report_.BodyWidth();

    report_.AddProductTitle(kTitle);

    // The two gaps between three boxes are taken out before dividing. For a 540-point body: (540 -
    // 2 * 9) / 3 = 174 points per box.
    const double boxWidth = (width - (kBoxCount - 1) * kBoxGapPoints) / kBoxCount;
    // Title strip, eight rows and bottom padding: 18 + 8 * 13 + 6 = 128 points.
    const double boxHeight = kBoxTitlePoints + kRowsPerBox * kRowPoints + kBoxPaddingPoints;
    // The explanation and gauge columns start 14 points below the boxes, at 142.
    const double lowerTop = boxHeight + kExplanationGapPoints;
    // 29 lines at 10 points give a 290-point block.
    const double explanationHeight = kExplanation.size() * kExplanationLinePoints;

    ReportFont boxTitle;
    boxTitle.pointSize = 10.0;
    boxTitle.bold = true;
    ReportFont rowFont;
    rowFont.pointSize = kRowFontPoints;
    // The captions are fixed: their column is as wide as the widest. The values are the
    // window's texts, read now to size their font (the window cannot change while its modal
    // preview is open) and again at the start of each page.
    const auto sample = BoxRows(readTexts_ ? readTexts_() : Texts{});
    // These are the flags every row cell is measured and drawn with.
    const int oneLine = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    double captionWidth = 0;
    for (const auto& rows : sample) {
        // Row 0 is skipped because its caption and value share one line across the whole box, so
        // it takes no part in the caption column. The 1000-point bound is wide enough that each
        // single line is measured at its natural width.
        for (size_t row = 1; row < rows.size(); ++row) {
            captionWidth = std::max(
                captionWidth,
                ReportTextMetrics::Measure(rowFont, 1000, oneLine, rows[row].first).width());
        }
    }
    // The gap is added once, after the widest caption.
    captionWidth += kCaptionGapPoints;
    const double inner = boxWidth - 2 * kBoxPaddingPoints;
    ReportFont valueFont = rowFont;
    // Every value is measured at the row font against its room. Row 0 gets the full inner width,
    // and the other rows get what the caption column leaves. One font is kept for all value cells,
    // and it only ever shrinks.
    for (const auto& rows : sample) {
        for (size_t row = 0; row < rows.size(); ++row) {
            const QString& text =
                row == 0 ? rows[0].first + QLatin1Char(' ') + rows[0].second : rows[row].second;
            const double room = row == 0 ? inner : inner - captionWidth;
            const double needed = ReportTextMetrics::Measure(rowFont, 1000, oneLine, text).width();
            if (needed > room) {
                // The size scales with the ratio of room to need, with 2% slack and a floor of 5
                // points. For example, a value needing 120 points in 100 points of room gives 9 *
                // 100 / 120 * 0.98 = 7.35 points, unless an earlier value already forced a smaller
                // size.
                valueFont.pointSize =
                    std::max(kSmallestValuePoints,
                             std::min(valueFont.pointSize, kRowFontPoints * room / needed * 0.98));
            }
        }
    }

    // Each gauge column's frame holds all of its lines in the table's font.
    ReportFont gaugeFont;
    // The `ReportFont` member that the constructor sets here is its point size.
    gaugeFont.pointSize = 7.5;
    const std::array<QStringList, 2> columns = GaugeColumns();
    const int block = Qt::AlignLeft | Qt::AlignTop;
    double gaugeTextHeight = 0;
    for (const QStringList& column : columns) {
        // Each column is measured as one block wrapped to the frame's inner width, and the taller
        // column sets the height for both frames.
        gaugeTextHeight = std::max(
            gaugeTextHeight,
            ReportTextMetrics::Measure(gaugeFont, kGaugeColumnWidthPoints - 2 * kGaugePaddingPoints,
                                       block, column.join(QLatin1Char('\n')))
                .height());
    }
    // Rounding up and adding a point keeps the frame from being shorter than the measured text.
    gaugeTextHeight = std::ceil(gaugeTextHeight) + 1;
    // The same padding is added above and below the text.
    const double gaugeHeight = gaugeTextHeight + 2 * kGaugePaddingPoints;

    // The band is as tall as the boxes plus the gap, plus the taller of the explanation and the
    // gauge frames, so neither is cut.
    ReportBand& detail = report_.SetBand(ReportBandKind::Detail,
                                         lowerTop + std::max(explanationHeight, gaugeHeight));
    const QString boxTitles[kBoxCount] = {QStringLiteral("Voltage Drop"),
                                          QStringLiteral("Wire Size"), QStringLiteral("Distance")};
    for (int box = 0; box < kBoxCount; ++box) {
        // With the 174-point example the boxes start at 0, 183 and 366.
        const double left = box * (boxWidth + kBoxGapPoints);
        detail.AddRectangle(QRectF(left, 0, boxWidth, boxHeight), 0.75);
        // The title sits 2 points down in a strip 2 points shorter than the title space, inside
        // the side padding.
        detail.AddText(QRectF(left + kBoxPaddingPoints, 2, boxWidth - 2 * kBoxPaddingPoints,
                              kBoxTitlePoints - 2),
                       boxTitles[box], boxTitle, Qt::AlignHCenter | Qt::AlignVCenter);
        for (int row = 0; row < kRowsPerBox; ++row) {
            // Rows follow the title strip. Row 7 starts at 18 + 7 * 13 = 109 and ends at 122,
            // which leaves the 6-point padding inside the 128-point box.
            const double top = kBoxTitlePoints + row * kRowPoints;
            if (row == 0) {
                // "Wire type: Copper" reads as one line across the box.
                detail.AddExpression(
                    QRectF(left + kBoxPaddingPoints, top, inner, kRowPoints),
                    [this, box](const ReportContext&) {
                        // The row-0 cell captures `this` and reads `rows_` when drawn, so it shows
                        // what the last page-start hook read. It uses the value font because that
                        // whole line was measured as one string.
                        return rows_[box][0].first + QLatin1Char(' ') + rows_[box][0].second;
                    },
                    valueFont);
                continue;
            }
            detail.AddExpression(
                QRectF(left + kBoxPaddingPoints, top, captionWidth, kRowPoints),
                [this, box, row](const ReportContext&) {
                    // A box with fewer rows than `kRowsPerBox` prints empty cells. `BoxRows` gives
                    // each box exactly eight rows.
                    return row < static_cast<int>(rows_[box].size()) ? rows_[box][row].first
                                                                     : QString();
                },
                rowFont);
            detail.AddExpression(
                QRectF(left + kBoxPaddingPoints + captionWidth, top, inner - captionWidth,
                       kRowPoints),
                [this, box, row](const ReportContext&) {
                    return row < static_cast<int>(rows_[box].size()) ? rows_[box][row].second
                                                                     : QString();
                },
                valueFont);
        }
    }

    ReportFont explanationFont;
    explanationFont.pointSize = 8.0;
    // The two gauge columns and their gap sit flush against the right edge. With a 540-point body,
    // 540 - 2 * 100 - 6 = 334.
    const double gaugeLeft = width - 2 * kGaugeColumnWidthPoints - kGaugeColumnGapPoints;
    // The explanation's width ends one box gap before the gauge columns, and its text is not
    // measured.
    detail.AddText(QRectF(0, lowerTop, gaugeLeft - kBoxGapPoints, explanationHeight),
                   kExplanation.join(QLatin1Char('\n')), explanationFont,
                   Qt::AlignLeft | Qt::AlignTop);

    for (int column = 0; column < 2; ++column) {
        // The second column starts 106 points to the right of the first.
        const double left = gaugeLeft + column * (kGaugeColumnWidthPoints + kGaugeColumnGapPoints);
        detail.AddRectangle(QRectF(left, lowerTop, kGaugeColumnWidthPoints, gaugeHeight), 0.75);
        detail.AddText(QRectF(left + kGaugePaddingPoints, lowerTop + kGaugePaddingPoints,
                              kGaugeColumnWidthPoints - 2 * kGaugePaddingPoints, gaugeTextHeight),
                       columns[column].join(QLatin1Char('\n')), gaugeFont,
                       Qt::AlignLeft | Qt::AlignTop);
    }

    // The 26-point footer is split into two 13-point lines.
    ReportBand& footer = report_.AddCommonFooter(setup, kFooterLinesPoints);
    ReportFont footerFont;
    footerFont.pointSize = 9.0;
    footer.AddText(QRectF(0, 0, width, kFooterLinesPoints / 2),
                   QStringLiteral(" A.W.G. = American Wire Gauges"), footerFont, Qt::AlignCenter);
    footer.AddText(
        QRectF(0, kFooterLinesPoints / 2, width, kFooterLinesPoints / 2),
        QStringLiteral("These formulas apply to copper or aluminium  wire at 75 degree Celcius"),
        footerFont, Qt::AlignCenter);

    // The page number is ignored. This hook is what fills `rows_` before any row cell of the page
    // is drawn.
    report_.AddPageStartHook([this](int) { QuickRepStartPage(); });
}

void TFormElectricalVoltageDropPrint::QuickRepStartPage() {
    // An empty reader gives a default `Texts`, and its rows are printed instead.
    rows_ = BoxRows(readTexts_ ? readTexts_() : Texts{});
}

// Every box lists its inputs first and its computed values last. The first box ends with the drop
// and its percentage, the second with the wire size, and the third with the distance. Every
// distance, whether input or result, gets the same unit word appended.
std::array<std::vector<TFormElectricalVoltageDropPrint::Row>, 3>
TFormElectricalVoltageDropPrint::BoxRows(const Texts& t) {
    const QString wireType = t.aluminium ? QStringLiteral("Aluminium") : QStringLiteral("Copper");
    const QString unit = t.metres ? QStringLiteral("meter") : QStringLiteral("feet");
    const Row type{QStringLiteral("Wire type:"), wireType};
    const QString phase = QStringLiteral("Number of Phase:");
    const QString input = QStringLiteral("Input voltage:");
    const QString amperage = QStringLiteral("Amperage:");
    const QString distance = QStringLiteral("Distance:");
    const QString percentage = QStringLiteral("Percentage Drop:");
    const QString wireSize = QStringLiteral("Wire size:");
    return {{
        {type,
         {phase, PhaseText(t.dropSinglePhase)},
         {input, t.dropInputVoltage},
         {amperage, t.dropAmps},
         {distance, t.dropDistance + QLatin1Char(' ') + unit},
         {wireSize, t.dropGauge},
         {QStringLiteral("Voltage Drop:"), t.dropResult},
         {percentage, t.dropPercent}},
        {type,
         {phase, PhaseText(t.sizeSinglePhase)},
         {input, t.sizeInputVoltage},
         {amperage, t.sizeAmps},
         {distance, t.sizeDistance + QLatin1Char(' ') + unit},
         {QStringLiteral("Volatge Drop:"), t.sizeDrop},
         {percentage, t.sizePercent},
         {wireSize, t.sizeResult}},
        {type,
         {phase, PhaseText(t.distanceSinglePhase)},
         {input, t.distanceInputVoltage},
         {amperage, t.distanceAmps},
         {QStringLiteral("Voltage Drop:"), t.distanceDrop},
         {percentage, t.distancePercent},
         {wireSize, t.distanceGauge},
         {distance, t.distanceResult}},
    }};
}

// This is the same list that the report prints and uses to size its block.
const QStringList& TFormElectricalVoltageDropPrint::Explanation() { return kExplanation; }

// Each column starts with its own header line. Entries follow the engine table's order, with the
// first 23 gauges in the left column and the rest in the right.
std::array<QStringList, 2> TFormElectricalVoltageDropPrint::GaugeColumns() {
    std::array<QStringList, 2> columns = {QStringList{QStringLiteral("   Cmil  -  AWG - mm2")},
                                          QStringList{QStringLiteral("     Cmil - AWG - mm2")}};
    const auto& gauges = engine::WireGaugeTable();
    for (int i = 0; i < engine::kWireGaugeCount; ++i) {
        columns[i < kFirstColumnGauges ? 0 : 1] << GaugeLine(gauges[i]);
    }
    return columns;
}

// While the preview shows, the page-start hook rereads the window's texts for each page.
void TFormElectricalVoltageDropPrint::Preview(QWidget* caller) {
    ReportPreview::ShowReport(report_, caller);
}

}  // namespace quillux::gui
