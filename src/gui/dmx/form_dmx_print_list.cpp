/*
 * Builds a landscape report of a DMX address table and, optionally, pages of universe maps, then
 * shows it in a preview. The constructor lays out the header, column-title, detail and footer
 * bands from one column table and binds the table as the record source. It also hooks each page
 * start to refresh the description text that the header reads. When a map with ports is given,
 * AddUniverseMapPage appends closing pages that each draw up to two ports from primitives returned
 * by the map view, sizing the cells to the room left on the page.
 */
#include "gui/dmx/form_dmx_print_list.h"

#include <algorithm>
#include <cmath>

#include "engine/dmx/dmx_universe_map.h"
#include "engine/setup/setup_data.h"
#include "engine/table/table.h"
#include "gui/dmx/dmx_universe_map_view.h"
#include "gui/report/report_preview.h"
#include "gui/report/report_text_metrics.h"

namespace quillux::gui {

namespace {

// Columns across the landscape body (about 735 points), left edge and width in points.
struct Column {
    // Caption in the column-header band; a newline splits it over two lines.
    const char* title;
    // Name of the table column that the detail band prints in this slot.
    const char* field;
    double left;
    double width;
    bool centred;
};
// Columns run left to right with a 2-point gap between neighbours; the last one ends at 735 points
// (610 + 125).
constexpr Column kColumns[] = {
    {"ID", "Fixture ID", 0, 62, false},
    {"Chn.", "Channel", 64, 34, true},
    {"Fixture Name", "Fixture name", 100, 128, false},
    {"Manufacturer", "Manufacturer", 230, 96, false},
    {"Ch per\nFixture", "Channel Per Fixture", 328, 38, true},
    {"Virtual\nAddress", "Virtual Address", 368, 44, true},
    {"Port", "Port", 414, 30, true},
    {"Fixture\nAddress", "Fixture Address", 446, 42, true},
    {"Address\nRange", "Address Range", 490, 64, true},
    {"Dip-Switch\nOffset", "AddressMinusOne", 556, 52, true},
    {"Dip-Switch settings", "DIP Switch Setting", 610, 125, false},
};

// Band heights in points: the page header, the column titles and one detail line.
constexpr double kHeaderPoints = 50;
constexpr double kColumnHeaderPoints = 26;
constexpr double kDetailPoints = 12;

Qt::Alignment AlignmentOf(const Column& column) {
    return (column.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
}

}  // namespace

TFormDMXPrintList::TFormDMXPrintList(const engine::TQxSetupData& setup, const engine::Table& list,
                                     std::function<QString()> readDescription,
                                     const engine::DmxUniverseMap* map)
    : report_(kViewerTitle, ReportOrientation::Landscape),
      rows_(list),
      readDescription_(std::move(readDescription)) {
    report_.SetMarginsMillimetres(kMarginMillimetres);
    const double width = report_.BodyWidth();

    ReportBand& header = report_.SetBand(ReportBandKind::PageHeader, kHeaderPoints);
    ReportFont titleFont;
    titleFont.pointSize = 18;
    titleFont.bold = true;
    header.AddText(QRectF(0, 0, width, 28), kHeading, titleFont, Qt::AlignCenter);
    ReportFont descriptionFont;
    descriptionFont.pointSize = 11;
    // The header reads description_ when it is drawn, not a fixed text, so the page-start hook
    // below can change it from page to page.
    header.AddExpression(
        QRectF(0, 30, width, 18), [this](const ReportContext&) { return description_; },
        descriptionFont, Qt::AlignCenter);

    ReportBand& titles = report_.SetBand(ReportBandKind::ColumnHeader, kColumnHeaderPoints);
    ReportFont titleColumnFont;
    titleColumnFont.pointSize = 8;
    titleColumnFont.bold = true;
    for (const Column& column : kColumns) {
        // Titles are bottom-aligned in a box 3 points shorter than the band, so one-line and
        // two-line titles end on the same baseline above the rule drawn at 25 points.
        titles.AddText(QRectF(column.left, 0, column.width, kColumnHeaderPoints - 3),
                       QString::fromLatin1(column.title), titleColumnFont,
                       (column.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignBottom);
    }
    titles.AddLine(QPointF(0, kColumnHeaderPoints - 1), QPointF(width, kColumnHeaderPoints - 1));

    // The offset reads "True" or "False", an empty value included.
    rows_.SetFormatter(QStringLiteral("AddressMinusOne"), [](const engine::Value& value) {
        // Only a stored bool true prints True; false, an empty value or any other type prints
        // False.
        const bool* on = std::get_if<bool>(&value);
        return (on != nullptr && *on) ? QStringLiteral("True") : QStringLiteral("False");
    });
    ReportBand& detail = report_.SetBand(ReportBandKind::Detail, kDetailPoints);
    ReportFont detailFont;
    detailFont.pointSize = 8;
    for (const Column& column : kColumns) {
        detail.AddField(QRectF(column.left, 0, column.width, kDetailPoints),
                        QString::fromLatin1(column.field), detailFont, AlignmentOf(column));
    }
    report_.SetRecordSource(&rows_);

    report_.AddCommonFooter(setup, 4, kProducedByDmx, false)
        .AddLine(QPointF(0, 1), QPointF(width, 1));
    // Calls readDescription_ as each page starts, so every page shows the field's text at that
    // moment; an empty function leaves the description unchanged.
    report_.AddPageStartHook([this](int) {
        if (readDescription_) description_ = readDescription_();
    });
    // A null map, or a map without ports, adds no map pages.
    if (map != nullptr && !map->ports.empty()) AddUniverseMapPage(*map);
}

// For each pair of ports, measures the parts that do not scale with the cell height and gives the
// rest of the page to the cells. It then copies each port's drawing primitives onto a closing-page
// band, stacking the ports with a gap between them.
void TFormDMXPrintList::AddUniverseMapPage(const engine::DmxUniverseMap& map) {
    // Two ports to a page, one over the other, the cells as tall as the page allows.
    constexpr int kPortsPerPage = 2;
    constexpr double kHeadingPoints = 18;
    constexpr double kPortGapPoints = 10;
    constexpr double kTallestCellPoints = 14;
    // Keeps two points back from the room the report offers for a closing page.
    const double room = report_.ClosingPageRoom() - 2;
    const double width = report_.BodyWidth();
    ReportFont mapFont;
    mapFont.pointSize = 7.5;
    ReportFont boldFont = mapFont;
    boldFont.bold = true;
    DmxMapMetrics metrics;
    metrics.width = width;
    metrics.titleHeight = 14;
    metrics.legendLineHeight = 11;
    metrics.labelHeight = 10;
    // Row labels get the width of four digits in the map font plus 6 points.
    metrics.rowLabelWidth =
        ReportTextMetrics::Measure(mapFont, 1000, Qt::AlignLeft, QStringLiteral("0000")).width() +
        6;
    // The 10000-point limit keeps long texts on one line while they are measured.
    metrics.textWidth = [mapFont](const QString& text) {
        return ReportTextMetrics::Measure(mapFont, 10000, Qt::AlignLeft, text).width();
    };
    ReportFont headingFont;
    headingFont.pointSize = 11;
    headingFont.bold = true;
    const QString heading =
        map.conflicts > 0
            ? QStringLiteral("Universe map: %1 fixture(s) in conflict").arg(map.conflicts)
            : QStringLiteral("Universe map: no conflict");

    const int ports = static_cast<int>(map.ports.size());
    for (int from = 0; from < ports; from += kPortsPerPage) {
        const int to = std::min(ports, from + kPortsPerPage);
        // The cell height that lets the page's ports fit, legends included.
        double fixed = kHeadingPoints + (to - from - 1) * kPortGapPoints;
        for (int index = from; index < to; ++index) {
            // Drawing with zero cell height leaves only the port's titles, labels and legends, and
            // their height is the fixed part.
            metrics.cellHeight = 0;
            fixed += DmxUniverseMapView::DrawPort(map, index, metrics).height;
        }
        // The leftover height, room minus fixed, is divided by 2 × kRows even when the page holds
        // one port, then kept between 4 and 14 points per cell.
        metrics.cellHeight = std::clamp(
            (room - fixed) / (kPortsPerPage * DmxUniverseMapView::kRows), 4.0, kTallestCellPoints);
        ReportBand& page = report_.AddClosingPage(room);
        page.AddText(QRectF(0, 0, width, kHeadingPoints - 2), heading, headingFont,
                     Qt::AlignLeft | Qt::AlignVCenter);
        double y = kHeadingPoints;
        for (int index = from; index < to; ++index) {
            const DmxPortDrawing drawing = DmxUniverseMapView::DrawPort(map, index, metrics);
            for (const DmxMapPrimitive& item : drawing.items) {
                // Primitive boxes are relative to the port's top, so each one is shifted down by
                // the space the heading and earlier ports used.
                const QRectF box = item.box.translated(0, y);
                switch (item.kind) {
                    case DmxMapPrimitive::Kind::Fill:
                        page.AddRectangle(box, 0.0, item.colour, item.colour);
                        break;
                    case DmxMapPrimitive::Kind::Line:
                        // A line primitive's box runs from its top-left corner to its bottom-right
                        // corner.
                        page.AddLine(box.topLeft(), box.bottomRight(), 0.4, item.colour);
                        break;
                    case DmxMapPrimitive::Kind::Text: {
                        // Each text takes a copy of the bold or plain map font, given the item's
                        // own colour.
                        ReportFont font = item.bold ? boldFont : mapFont;
                        font.colour = item.colour;
                        page.AddText(box, item.text, font, item.alignment);
                        break;
                    }
                }
            }
            y += drawing.height + kPortGapPoints;
        }
    }
}

void TFormDMXPrintList::Preview(QWidget* caller) { ReportPreview::ShowReport(report_, caller); }

}  // namespace quillux::gui
