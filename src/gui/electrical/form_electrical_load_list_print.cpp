/*
 * Lays out and fills the printed electrical load report for a load list. The constructor picks
 * single- or three-phase columns, sizes them to the landscape page body, and builds a page header,
 * column titles, one detail line per list record and a totals footer. Columns turns weights into
 * widths that add up to the body width. FitColumns then widens columns whose titles, totals or
 * values need more room, or shrinks all fonts when the needs cannot fit. Footer cells read
 * totals_, which a page-start hook reloads from the totals reader, so each page prints the totals
 * current when it starts.
 */
#include "gui/electrical/form_electrical_load_list_print.h"

#include <QSet>
#include <algorithm>

#include "engine/electrical/load_list.h"
#include "engine/setup/setup_data.h"
#include "engine/table/display_format.h"
#include "gui/report/report_preview.h"
#include "gui/report/report_text_metrics.h"

namespace quillux::gui {

namespace {

constexpr double kMarginMillimetres = 10.0;
// Band heights in points: page header, column titles, each detail line, and each line of the
// footer totals.
constexpr double kHeaderPoints = 46.0;
constexpr double kColumnHeaderPoints = 16.0;
constexpr double kDetailPoints = 12.0;
constexpr double kTotalsLinePoints = 13.0;
// Room kept on each side of a cell's text within its column.
constexpr double kCellPaddingPoints = 2.0;
constexpr double kFontShrinkSlack = 0.95;

// Navy, as the heading of every load list report has been printed.
const QColor kNavy(0, 0, 128);

// Device names and used phases are text; every other field, the running number included, is
// treated as a figure.
bool IsText(const QString& field) {
    return field == QLatin1String("Device Name") || field == QLatin1String("UsedPhase");
}

Qt::Alignment AlignmentOf(const QString& field) {
    // The running-number column has no field name; without this early return IsText would treat it
    // as a figure and right-align it.
    if (field.isEmpty()) return Qt::AlignLeft | Qt::AlignVCenter;
    return IsText(field) ? (Qt::AlignLeft | Qt::AlignVCenter) : (Qt::AlignRight | Qt::AlignVCenter);
}

double TextWidth(const ReportFont& font, const QString& text) {
    // Measures within a box 1e6 points wide, far wider than any page, so the width comes from the
    // text alone.
    return ReportTextMetrics::Measure(font, 1.0e6, Qt::AlignLeft | Qt::AlignVCenter, text).width();
}

}  // namespace

// Adjusts the column widths in place so each column is at least as wide as the widest text it must
// print. Returns the factor by which the caller scales all three fonts, which is below 1 only when
// the needed widths together exceed the body width.
double TFormElectricalLoadListPrint::FitColumns(std::vector<Column>& columns, double width,
                                                int records, const ReportFont& titleFont,
                                                const ReportFont& detailFont,
                                                const ReportFont& totalFont, const Totals& totals) {
    // Per column the widest of its title, its total and its texts. Texts of equal length
    // differ little in width, so only the longest few of each column are measured.
    std::vector<double> needed(columns.size(), 0.0);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const Column& column = columns[c];
        double widest = std::max(TextWidth(titleFont, column.title),
                                 TextWidth(totalFont, totals.byField.value(column.field)));
        // Names differ in their letters: each distinct one is measured. Figures share their
        // digit widths: the longest ones are.
        const bool text = IsText(column.field);
        QSet<QString> candidates;
        qsizetype longestLength = 0;
        for (int record = 0; record < records; ++record) {
            const QString value = column.field.isEmpty() ? QString::number(record + 1)
                                                         : rows_.FieldText(record, column.field);
            if (text) {
                candidates.insert(value);
                continue;
            }
            // For example, with figures "12.5", "100.0" and "7": "12.5" sets the length to 4,
            // "100.0" clears the set and sets 5, and "7" is skipped, leaving only "100.0" to
            // measure.
            if (value.size() < longestLength) continue;
            if (value.size() > longestLength) candidates.clear();
            longestLength = value.size();
            candidates.insert(value);
        }
        for (const QString& value : candidates)
            widest = std::max(widest, TextWidth(detailFont, value));
        // Padding on both sides plus one point of slack.
        needed[c] = widest + 2 * kCellPaddingPoints + 1.0;
    }
    double neededTotal = 0;
    for (const double w : needed) neededTotal += w;
    if (neededTotal > width) {
        // Too wide for the page even at their narrowest: every text gets smaller alike.
        const double scale = width / neededTotal;
        for (std::size_t c = 0; c < columns.size(); ++c) columns[c].widthPoints = needed[c] * scale;
        // Glyph widths do not shrink exactly with the size: the fonts shrink a little more.
        return scale * kFontShrinkSlack;
    }
    // Columns narrower than their texts grow; the room is taken from the others' spare width.
    double deficit = 0;
    double spare = 0;
    // deficit sums how far columns fall short of their need, and spare sums how far the others
    // exceed theirs. In the constructor's call the widths add up to the body width and the needs
    // fit in it, so spare is at least deficit and is nonzero past the early return.
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const double gap = columns[c].widthPoints - needed[c];
        if (gap < 0)
            deficit -= gap;
        else
            spare += gap;
    }
    if (deficit <= 0) return 1.0;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const double gap = columns[c].widthPoints - needed[c];
        // For example, widths 100 and 50 with needs 60 and 80 give deficit 30 and spare 40. The
        // first column becomes 60 + 40 × 0.25 = 70, the second becomes 80, and the total stays
        // 150.
        columns[c].widthPoints = gap < 0 ? needed[c] : needed[c] + gap * (1.0 - deficit / spare);
    }
    return 1.0;
}

// Builds the columns for the system type from relative weights, then scales them so they add up to
// bodyWidth. The three-phase weights total 738, so on a 738-point body each weight becomes its
// width in points.
std::vector<TFormElectricalLoadListPrint::Column> TFormElectricalLoadListPrint::Columns(
    bool threePhase, double bodyWidth) {
    std::vector<Column> columns;
    const auto add = [&columns](const char* title, const char* field, double weight) {
        columns.push_back({QString::fromLatin1(title), QString::fromLatin1(field), weight});
    };
    if (threePhase) {
        add("No", "", 30);
        add("Device Name", "Device Name", 134);
        add("Watts", "Watts", 66);
        add("Voltage", "Voltage", 42);
        add("Amps", "Amperage", 60);
        add("Pf", "Power Factor", 26);
        add("Phase Used", "UsedPhase", 58);
        for (const char* amps : {"AmpX", "AmpY", "AmpZ", "AmpXN", "AmpYN", "AmpZN", "AmpN"}) {
            // Built once on first use; maps each amperage field to its short column title.
            static const QHash<QString, QString> titles = {
                {"AmpX", "X"},    {"AmpY", "Y"},    {"AmpZ", "Z"}, {"AmpXN", "X-N"},
                {"AmpYN", "Y-N"}, {"AmpZN", "Z-N"}, {"AmpN", "N"}};
            columns.push_back(
                {titles.value(QString::fromLatin1(amps)), QString::fromLatin1(amps), 46});
        }
    } else {
        add("No", "", 34);
        add("Device Name", "Device Name", 200);
        add("Watts", "Watts", 76);
        add("Voltage", "Voltage", 58);
        add("Amps", "Amperage", 74);
        add("Pf", "Power Factor", 40);
        add("Phase Used", "UsedPhase", 62);
        add("X", "AmpX", 74);
        add("Y", "AmpY", 74);
        add("N", "AmpN", 74);
    }
    double total = 0;
    for (const Column& column : columns) total += column.widthPoints;
    for (Column& column : columns) column.widthPoints *= bodyWidth / total;
    return columns;
}

// The report title, chosen by the system type, and the landscape orientation are fixed when
// report_ is built; rows_ reads the list's table.
TFormElectricalLoadListPrint::TFormElectricalLoadListPrint(const engine::TQxSetupData& setup,
                                                           const engine::ElectricalLoadList& list,
                                                           TotalsReader readTotals)
    : report_(list.System() == engine::LoadListSystem::ThreePhase ? kTitleThreePhase
                                                                  : kTitleSinglePhase,
              ReportOrientation::Landscape),
      rows_(list.TableElecL()),
      readTotals_(std::move(readTotals)) {
    const bool three = list.System() == engine::LoadListSystem::ThreePhase;
    report_.SetMarginsMillimetres(kMarginMillimetres);
    const double width = report_.BodyWidth();

    // Numbers as the list grid shows them, with the regional decimal separator.
    const engine::Table& table = list.TableElecL();
    for (const engine::FieldDef& def : table.Fields()) {
        if (def.type == engine::FieldType::Double)
            rows_.UseDisplayFormat(QString::fromStdString(def.name));
    }
    report_.SetRecordSource(&rows_);

    ReportBand& header = report_.SetBand(ReportBandKind::PageHeader, kHeaderPoints);
    ReportFont heading;
    heading.pointSize = 18.0;
    heading.bold = true;
    heading.colour = kNavy;
    header.AddText(QRectF(0, 0, width, 26), QStringLiteral("Electrical Load Report"), heading,
                   Qt::AlignLeft | Qt::AlignVCenter);
    ReportFont descriptionFont;
    descriptionFont.pointSize = 11.0;
    const QString description = QString::fromStdString(list.ReportDescription());
    header.AddText(QRectF(0, 27, width, 17), description, descriptionFont,
                   Qt::AlignLeft | Qt::AlignVCenter);

    std::vector<Column> columns = Columns(three, width);
    ReportBand& titles = report_.SetBand(ReportBandKind::ColumnHeader, kColumnHeaderPoints);
    ReportBand& detail = report_.SetBand(ReportBandKind::Detail, kDetailPoints);
    // Three-phase: the column totals, the conductor totals, the load-balance figures.
    const double lines = three ? 3.0 : 1.0;
    // Footer height: 3 × 13 + 4 = 43 points for three-phase, 13 + 4 = 17 points for single-phase.
    ReportBand& footer =
        report_.AddCommonFooter(setup, lines * kTotalsLinePoints + 4.0, kProducedByLite, false);
    ReportFont titleFont;
    titleFont.pointSize = 8.5;
    titleFont.bold = true;
    ReportFont detailFont;
    detailFont.pointSize = three ? 7.5 : 8.0;
    ReportFont totalFont = detailFont;
    totalFont.bold = true;
    // Widths are fitted to the totals as read now, or to empty totals when there is no reader.
    // FitColumns reads the same rows_ the detail band prints. The returned scale then shrinks all
    // three fonts alike.
    const double scale = FitColumns(columns, width, table.RecordCount(), titleFont, detailFont,
                                    totalFont, readTotals_ ? readTotals_() : Totals{});
    titleFont.pointSize *= scale;
    detailFont.pointSize *= scale;
    totalFont.pointSize *= scale;

    // Columns are placed left to right. Each cell is inset by the padding on both sides, and a
    // column's title, detail field and footer total share that horizontal span.
    double left = 0;
    for (const Column& column : columns) {
        const QRectF cell(left + kCellPaddingPoints, 0, column.widthPoints - 2 * kCellPaddingPoints,
                          kDetailPoints);
        const Qt::Alignment alignment = AlignmentOf(column.field);
        titles.AddText(QRectF(cell.left(), 0, cell.width(), kColumnHeaderPoints - 2), column.title,
                       titleFont, alignment);
        // The number column prints a running number and has no footer total.
        if (column.field.isEmpty()) {
            detail.AddRunningNumber(cell, detailFont, alignment);
        } else {
            detail.AddField(cell, column.field, detailFont, alignment);
            const QString field = column.field;
            // The lambda reads totals_ when the cell is drawn, not now, so it prints the totals
            // reloaded at the start of the current page.
            footer.AddExpression(
                QRectF(cell.left(), 2, cell.width(), kTotalsLinePoints),
                [this, field](const ReportContext&) { return totals_.byField.value(field); },
                totalFont, alignment);
        }
        left += column.widthPoints;
    }
    // The rules sit one point above the title band's bottom and one point below the footer's top.
    titles.AddLine(QPointF(0, kColumnHeaderPoints - 1), QPointF(width, kColumnHeaderPoints - 1),
                   0.75);
    footer.AddLine(QPointF(0, 1), QPointF(width, 1), 0.75);
    if (three) {
        // The three conductor totals on their own line under the column totals.
        const double third = width / 3;
        for (int line = 0; line < 3; ++line) {
            footer.AddExpression(
                QRectF(line * third, 2 + kTotalsLinePoints, third, kTotalsLinePoints),
                [this, line](const ReportContext&) { return totals_.lines.value(line); }, totalFont,
                Qt::AlignCenter);
            footer.AddExpression(
                QRectF(line * third, 2 + 2 * kTotalsLinePoints, third, kTotalsLinePoints),
                [this, line](const ReportContext&) { return totals_.balance.value(line); },
                detailFont, Qt::AlignCenter);
        }
    }

    // Runs QuickRepStartPage as each page starts; the page number passed in is ignored.
    report_.AddPageStartHook([this](int) { QuickRepStartPage(); });
}

void TFormElectricalLoadListPrint::QuickRepStartPage() {
    // Without a totals reader, every footer expression reads from an empty Totals.
    totals_ = readTotals_ ? readTotals_() : Totals{};
}

void TFormElectricalLoadListPrint::Preview(QWidget* caller) {
    // Hands the finished report to the preview, with caller as the calling widget.
    ReportPreview::ShowReport(report_, caller);
}

}  // namespace quillux::gui
