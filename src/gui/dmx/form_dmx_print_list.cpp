#include "gui/dmx/form_dmx_print_list.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "engine/dmx/dmx_universe_map.h"
#include "engine/setup/setup_data.h"
#include "engine/table/table.h"
#include "gui/dmx/dmx_universe_map_view.h"
#include "gui/report/report_preview.h"

namespace quillux::gui {

namespace {

// Columns across the landscape body (about 735 points), left edge and width in points.
struct Column {
    const char* title;
    const char* field;
    double left;
    double width;
    bool centred;
};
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
    header.AddExpression(
        QRectF(0, 30, width, 18), [this](const ReportContext&) { return description_; },
        descriptionFont, Qt::AlignCenter);

    ReportBand& titles = report_.SetBand(ReportBandKind::ColumnHeader, kColumnHeaderPoints);
    ReportFont titleColumnFont;
    titleColumnFont.pointSize = 8;
    titleColumnFont.bold = true;
    for (const Column& column : kColumns) {
        titles.AddText(QRectF(column.left, 0, column.width, kColumnHeaderPoints - 3),
                       QString::fromLatin1(column.title), titleColumnFont,
                       (column.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignBottom);
    }
    titles.AddLine(QPointF(0, kColumnHeaderPoints - 1), QPointF(width, kColumnHeaderPoints - 1));

    // The offset reads "True" or "False", an empty value included.
    rows_.SetFormatter(QStringLiteral("AddressMinusOne"), [](const engine::Value& value) {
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
    report_.AddPageStartHook([this](int) {
        if (readDescription_) description_ = readDescription_();
    });
    if (map != nullptr && !map->ports.empty()) AddUniverseMapPage(*map);
}

void TFormDMXPrintList::AddUniverseMapPage(const engine::DmxUniverseMap& map) {
    // A summary band as tall as the room of a page goes to a page of its own.
    constexpr double kFooterPoints = 4 + kCommonFooterLinePoints;
    const double room =
        report_.BodyRect().height() - kHeaderPoints - kColumnHeaderPoints - kFooterPoints - 2;
    const double width = report_.BodyWidth();
    ReportBand& summary = report_.SetBand(ReportBandKind::Summary, room);
    ReportFont titleFont;
    titleFont.pointSize = 11;
    titleFont.bold = true;
    const QString title =
        map.conflicts > 0
            ? QStringLiteral("Universe map: %1 fixture(s) in conflict").arg(map.conflicts)
            : QStringLiteral("Universe map: no conflict");
    summary.AddText(QRectF(0, 0, width, 16), title, titleFont, Qt::AlignLeft | Qt::AlignVCenter);

    // The port blocks in as many columns as make them largest, drawn at 200 dots per inch.
    const QSize cell(24, 14);
    constexpr int kTitle = 18;
    const QSize block(DmxUniverseMapView::kColumns * cell.width() + 8,
                      kTitle + DmxUniverseMapView::kRows * cell.height() + 8);
    const double pictureHeight = room - 20;
    const int ports = static_cast<int>(map.ports.size());
    int bestColumns = 1;
    double bestScale = 0;
    for (int columns = 1; columns <= ports; ++columns) {
        const int rows = (ports + columns - 1) / columns;
        const double scale =
            std::min(width / (columns * block.width()), pictureHeight / (rows * block.height()));
        if (scale > bestScale) {
            bestScale = scale;
            bestColumns = columns;
        }
    }
    const int rows = (ports + bestColumns - 1) / bestColumns;
    constexpr double kDotsPerPoint = 200.0 / 72.0;
    const double drawn = bestScale * kDotsPerPoint;
    QImage picture(std::max(1, static_cast<int>(std::ceil(bestColumns * block.width() * drawn))),
                   std::max(1, static_cast<int>(std::ceil(rows * block.height() * drawn))),
                   QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        painter.scale(drawn, drawn);
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(10);
        painter.setFont(font);
        for (int index = 0; index < ports; ++index) {
            const QPoint origin((index % bestColumns) * block.width(),
                                (index / bestColumns) * block.height());
            DmxUniverseMapView::PaintPorts(painter, map, index, index + 1, origin, cell, kTitle);
        }
    }
    summary.AddPicture(QRectF(0, 20, width, pictureHeight), picture);
}

void TFormDMXPrintList::Preview(QWidget* caller) { ReportPreview::ShowReport(report_, caller); }

}  // namespace quillux::gui
