/*
 * Builds a two-column report, single phase and three phase, once in the constructor: its row cells
 * are expressions that read rows_ and warning_ only when a page is drawn. Before each page, the
 * page-start hook runs QuickRepStartPage, which reads the warning resource, reads every box again
 * through readBox_ by way of ColumnRows, and lengthens the column divider by as much as a wrapped
 * description grows. ColumnRows skips the rows a column lacks, so the single-phase column packs
 * its rows into the first slots and its last slots print empty. Preview shows the report that was
 * built.
 */
#include "gui/electrical/form_electrical_phase_load_print.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>

#include "engine/setup/setup_data.h"
#include "gui/report/report_preview.h"
#include "gui/report/report_text_metrics.h"
#include "gui/widgets/resource_file.h"

namespace quillux::gui {

namespace {

constexpr double kMarginMillimetres = 12.7;

constexpr double kColumnGapPoints = 18.0;
constexpr double kHeadingTopPoints = 6.0;
constexpr double kHeadingPoints = 20.0;
constexpr double kRowPoints = 14.0;
constexpr double kCaptionWidthPoints = 118.0;

// Room for five lines of warning above the common footer.
constexpr double kWarningLinePoints = 10.0;
constexpr int kWarningLines = 5;
constexpr double kWarningGapPoints = 4.0;

// One printed row: the caption, the box of each column (none where the column has no such
// row) and the unit printed after the box's text.
struct RowSpec {
    const char* caption;
    const char* singleBox;
    const char* threeBox;
    const char* suffix;
};

constexpr RowSpec kRows[] = {
    {"Description:", "EditDescription1", "EditDescription3", ""},
    {"Voltage Phase-Phase:", "EditVoltagePhasePhase1", "EditVoltagePhasePhase", " volt"},
    {"Voltage Phase-Neutral:", "EditVoltagePhaseNeutral1", "EditVoltagePhaseNeutral", " volt"},
    {"Max. Amps Per Phase:", "EditMaxAmpsPhase1", "EditMaxAmpsPhase", " Amps"},
    {"Maximum Available KVA:", "EditMaxAvailableKVA1", "EditMaxAvailableKVA", " KVA"},
    {"Load KVA X-N:", "EditLoadKVA_XN1", "EditLoadKVA_XN", " KVA"},
    {"Load KVA Y-N:", "EditLoadKVA_YN1", "EditLoadKVA_YN", " KVA"},
    {"Load KVA Z-N:", nullptr, "EditLoadKVA_ZN", " KVA"},
    {"Load KVA X-Y:", "EditLoadKVA_XY1", "EditLoadKVA_XY", " KVA"},
    {"Load KVA Y-Z:", nullptr, "EditLoadKVA_YZ", " KVA"},
    {"Load KVA Z-X:", nullptr, "EditLoadKVA_ZX", " KVA"},
    {"Amps X-N:", "EditAmpsXN1", "EditAmpsXN", " Amps"},
    {"Amps Y-N:", "EditAmpsYN1", "EditAmpsYN", " Amps"},
    {"Amps Z-N:", nullptr, "EditAmpsZN", " Amps"},
    {"Amps X-Y:", "EditAmpsXY1", "EditAmpsXY", " Amps"},
    {"Amps Y-Z:", nullptr, "EditAmpsYZ", " Amps"},
    {"Amps Z-X:", nullptr, "EditAmpsZX", " Amps"},
    {"Amps X:", "EditAmpsX1", "EditAmpsX", " Amps"},
    {"Amps Y:", "EditAmpsY1", "EditAmpsY", " Amps"},
    {"Amps Z:", nullptr, "EditAmpsZ", " Amps"},
    {"Amps N:", "EditAmpsN1", "EditAmpsN", " Amps"},
    // The percentages already end in "%".
    {"% X:", "EditPercentX1", "EditPercentX", ""},
    {"% Y:", "EditPercentY1", "EditPercentY", ""},
    {"% Z:", nullptr, "EditPercentZ", ""},
    {"% N:", "EditPercentN1", "EditPercentN", ""},
    {"Total Load KVA:", "EditTotalLoadKVA1", "EditTotalLoadKVA", " KVA"},
    {"% Available KVA:", "EditPercentAvailableKVA1", "EditPercentAvailableKVA", ""},
};
// 27, one slot for each entry of kRows, since the three-phase column has a box in every row.
constexpr int kThreePhaseRows = static_cast<int>(std::size(kRows));

}  // namespace

TFormElectricalPhaseLoadPrint::TFormElectricalPhaseLoadPrint(const engine::TQxSetupData& setup,
                                                             const QString& installDir,
                                                             BoxReader readBox)
    : report_(kTitle, ReportOrientation::Portrait),
      installDir_(installDir),
      readBox_(std::move(readBox)) {
    report_.SetMarginsMillimetres(kMarginMillimetres);
    const double width = report_.BodyWidth();
    // Two equal columns around an 18-point gap; a 540-point body, for example, gives (540 − 18) /
    // 2 = 261 points each.
    const double columnWidth = (width - kColumnGapPoints) / 2;

    report_.AddProductTitle(kTitle);

    const double rowsTop = kHeadingTopPoints + kHeadingPoints;
    // 6 + 20 + 27 × 14 = 404 points: both the detail band's height and the divider's bottom before
    // any description wraps.
    dividerBottom_ = rowsTop + kThreePhaseRows * kRowPoints;
    ReportBand& detail = report_.SetBand(ReportBandKind::Detail, dividerBottom_);
    // width / 2 equals columnWidth + 9, so the divider runs through the middle of the gap.
    const double middle = width / 2;
    divider_ =
        &detail.AddLine(QPointF(middle, kHeadingTopPoints), QPointF(middle, dividerBottom_), 0.75);

    ReportFont heading;
    heading.pointSize = 11.0;
    heading.bold = true;
    ReportFont rowFont;
    rowFont.pointSize = 9.0;
    const QString headings[2] = {QStringLiteral("Single Phase"), QStringLiteral("Three Phases")};
    for (int column = 0; column < 2; ++column) {
        const double left = column * (columnWidth + kColumnGapPoints);
        detail.AddText(QRectF(left, kHeadingTopPoints, columnWidth, kHeadingPoints),
                       headings[column], heading, Qt::AlignLeft | Qt::AlignVCenter);
        for (int row = 0; row < kThreePhaseRows; ++row) {
            const double top = rowsTop + row * kRowPoints;
            // Reads rows_ when the cell is drawn, not when it is built, so it sees what
            // QuickRepStartPage filled in; a slot past the end of its column's rows prints empty.
            const auto rowText = [this, column, row](bool caption) {
                const std::vector<Row>& rows = rows_[column];
                if (row >= static_cast<int>(rows.size())) return QString();
                return caption ? rows[row].first : rows[row].second;
            };
            // Captions and values top-aligned, so a wrapped description reads from its caption.
            detail.AddExpression(
                QRectF(left, top, kCaptionWidthPoints, kRowPoints),
                [rowText](const ReportContext&) { return rowText(true); }, rowFont,
                Qt::AlignLeft | Qt::AlignTop);
            ReportElement& value = detail.AddExpression(
                QRectF(left + kCaptionWidthPoints, top, columnWidth - kCaptionWidthPoints,
                       kRowPoints),
                [rowText](const ReportContext&) { return rowText(false); }, rowFont,
                Qt::AlignLeft | Qt::AlignTop);
            // Row 0 is the description in both columns.
            if (row == 0) {
                // A long description wraps and pushes the rows under it down.
                value.wordWrap = true;
                value.stretch = true;
                descriptions_[column] = &value;
            }
        }
    }

    // 5 × 10 = 50 points of warning plus a 4-point gap are reserved in the common footer.
    const double warningHeight = kWarningLines * kWarningLinePoints;
    ReportBand& footer = report_.AddCommonFooter(setup, warningHeight + kWarningGapPoints);
    ReportFont warningFont;
    warningFont.pointSize = 8.0;
    ReportElement& warning = footer.AddExpression(
        QRectF(0, 0, width, warningHeight), [this](const ReportContext&) { return warning_; },
        warningFont, Qt::AlignHCenter | Qt::AlignBottom);
    warning.wordWrap = true;

    // Runs at the start of every page, so each page shows the boxes' current texts.
    report_.AddPageStartHook([this](int) { QuickRepStartPage(); });
}

void TFormElectricalPhaseLoadPrint::QuickRepStartPage() {
    // installDir_ is joined directly to "Resources/", so it must end with a path separator; a file
    // that cannot be read gives an empty warning.
    warning_ = ResourceText(installDir_ + QStringLiteral("Resources/") +
                            QString::fromLatin1(kWarningFile));
    rows_ = ColumnRows(readBox_);
    // The divider runs down to the last row, which a wrapped description moves down.
    double growth = 0.0;
    for (int column = 0; column < 2; ++column) {
        const ReportElement* box = descriptions_[column];
        // A column with no rows measures an empty text; since growth starts at 0, the divider
        // never ends above dividerBottom_.
        const QString text = rows_[column].empty() ? QString() : rows_[column][0].second;
        const double needed =
            ReportTextMetrics::Measure(box->font, box->box.width(),
                                       static_cast<int>(box->alignment) | Qt::TextWordWrap, text)
                .height();
        growth = std::max(growth, needed - box->box.height());
    }
    // Set from dividerBottom_ each time, so the growth does not add up over several pages.
    divider_->box.setBottom(dividerBottom_ + growth);
}

std::array<std::vector<TFormElectricalPhaseLoadPrint::Row>, 2>
TFormElectricalPhaseLoadPrint::ColumnRows(const BoxReader& readBox) {
    std::array<std::vector<Row>, 2> columns;
    for (const RowSpec& spec : kRows) {
        const char* boxes[2] = {spec.singleBox, spec.threeBox};
        for (int column = 0; column < 2; ++column) {
            if (boxes[column] == nullptr) continue;
            // Without a reader, every value is just its unit.
            const QString text = readBox ? readBox(QString::fromLatin1(boxes[column])) : QString();
            // The unit is appended even to an empty text, so an empty voltage box prints as "
            // volt".
            columns[column].emplace_back(QString::fromLatin1(spec.caption),
                                         text + QString::fromLatin1(spec.suffix));
        }
    }
    return columns;
}

QString TFormElectricalPhaseLoadPrint::ResourceText(const QString& path) {
    bool ok = false;
    // A failed read returns an empty text.
    const QByteArray bytes = ReadResourceFile(path, &ok);
    if (!ok) return {};
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    // Bytes that are not valid UTF-8 are read again as Latin-1.
    if (utf8.hasError()) text = QString::fromLatin1(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Only one trailing line break is dropped, after CRLF has been turned into LF.
    if (text.endsWith(u'\n')) text.chop(1);
    return text;
}

void TFormElectricalPhaseLoadPrint::Preview(QWidget* caller) {
    ReportPreview::ShowReport(report_, caller);
}

}  // namespace quillux::gui
