/*
 * Turns each port of a DMX universe map into a list of primitives (fills, lines, texts) in
 * coordinates local to that port. The list is built once by FitCells and replayed by paintEvent.
 * FitCells runs on construction, on resize and on SetMap, storing each port's drawing in blocks_
 * and its top in blockTops_. CellRect and mousePressEvent recompute Metrics at the current width
 * and add gridTop, so they map addresses and clicks with the same geometry that was drawn.
 */
#include "gui/dmx/dmx_universe_map_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/dmx/dmx_address.h"

namespace quillux::gui {

namespace {

constexpr int kAddresses = engine::kDmxAddressesPerPort;
// Margin around the blocks; two of these separate consecutive blocks.
constexpr int kBlockGap = 8;
constexpr int kNarrowestCell = 14;
constexpr double kLegendSpacing = 14;
const QColor kGridColour(200, 200, 200);
const QColor kEdgeColour(40, 40, 40);
const QColor kLabelColour(90, 90, 90);

// Soft colours that keep black labels readable, far enough apart to tell neighbours apart.
const std::array<QColor, 12> kPalette = {
    QColor(140, 190, 250), QColor(250, 210, 120), QColor(150, 220, 150), QColor(240, 170, 200),
    QColor(200, 170, 240), QColor(130, 225, 225), QColor(250, 170, 130), QColor(200, 220, 110),
    QColor(190, 190, 190), QColor(235, 235, 130), QColor(170, 200, 170), QColor(220, 190, 150),
};

// The longest start of `text` that, followed by "…", fits in `room`.
QString Elided(const QString& text, double room, const std::function<double(const QString&)>& w) {
    // Characters are cut one at a time from the end. If not even one character fits with "…", the
    // result is an empty string rather than a lone ellipsis.
    if (w(text) <= room) return text;
    QString cut = text;
    while (!cut.isEmpty() && w(cut + QStringLiteral("…")) > room) cut.chop(1);
    return cut.isEmpty() ? QString() : cut + QStringLiteral("…");
}

}  // namespace

DmxUniverseMapView::DmxUniverseMapView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Even an empty map gets its content height here, so the empty-list message has room.
    FitCells();
}

// Slots 0 to 11 use the fixed palette. Any other slot takes a hue from the golden-ratio step: slot
// 12 gives fmod(0.11 + 7.416, 1) ≈ 0.526, saturation 0.35 (12 % 3 = 0) and value 0.97.
QColor DmxUniverseMapView::SlotColour(int slot) {
    if (slot >= 0 && slot < static_cast<int>(kPalette.size()))
        return kPalette[static_cast<std::size_t>(slot)];
    // Past the fixed colours: hues a golden angle apart, light enough for black labels.
    const double hue = std::fmod(0.11 + 0.618033988749895 * slot, 1.0);
    return QColor::fromHsvF(static_cast<float>(hue), 0.35f + 0.1f * static_cast<float>(slot % 3),
                            0.97f);
}

QColor DmxUniverseMapView::FootprintColour(const engine::DmxUniverseMap& map,
                                           const engine::DmxFootprint& footprint) {
    // A conflict colours the footprint with kConflictColour instead of its type's colour.
    if (footprint.Conflict()) return kConflictColour;
    return SlotColour(map.types[static_cast<std::size_t>(footprint.type)].colour);
}

// For example, a type named "Par" with manufacturer "Spot" and 4 fixtures reads "Par (Spot): 4".
QString DmxUniverseMapView::LegendText(const engine::DmxFixtureType& type, int fixtures) {
    QString text =
        type.name.empty() ? QStringLiteral("(no name)") : QString::fromStdString(type.name);
    if (!type.manufacturer.empty())
        text += QStringLiteral(" (%1)").arg(QString::fromStdString(type.manufacturer));
    return text + QStringLiteral(": %1").arg(fixtures);
}

// Builds the primitives from top to bottom: title, legend, column and row labels, a white grid,
// footprint fills, overlap cells, grid lines, start edges and IDs. Later items paint over earlier
// ones, so this order decides what stays visible. gridTop and height are recorded for CellRect,
// mouse hits and block stacking.
DmxPortDrawing DmxUniverseMapView::DrawPort(const engine::DmxUniverseMap& map, int portIndex,
                                            const DmxMapMetrics& m) {
    using Kind = DmxMapPrimitive::Kind;
    DmxPortDrawing drawing;
    auto& items = drawing.items;
    const engine::DmxPortMap& port = map.ports[static_cast<std::size_t>(portIndex)];
    const double cellWidth = m.CellWidth();
    const auto text = [&](const QRectF& box, const QString& words, const QColor& colour,
                          Qt::Alignment alignment, bool bold = false) {
        items.push_back({Kind::Text, box, colour, words, alignment, bold});
    };
    const auto fill = [&](const QRectF& box, const QColor& colour) {
        items.push_back({Kind::Fill, box, colour, {}, {}, false});
    };
    const auto line = [&](QPointF from, QPointF to, const QColor& colour) {
        // A line keeps its two end points as a rectangle's corners; Paint draws from topLeft to
        // bottomRight.
        items.push_back({Kind::Line, QRectF(from, to), colour, {}, {}, false});
    };

    // Conflicting footprints are counted only to colour and extend the title.
    int conflicts = 0;
    for (int footprint : port.footprints)
        if (map.footprints[static_cast<std::size_t>(footprint)].Conflict()) ++conflicts;
    QString title =
        QStringLiteral("Port %1 — %2 fixture(s)").arg(port.port).arg(port.footprints.size());
    if (conflicts > 0) title += QStringLiteral(", %1 in conflict").arg(conflicts);
    text(QRectF(0, 0, m.width, m.titleHeight), title,
         conflicts > 0 ? kOverlapColour : QColor(Qt::black), Qt::AlignLeft | Qt::AlignVCenter,
         true);
    double y = m.titleHeight;

    // The legend: a swatch and the type per entry, as many entries on a line as fit.
    const double swatch = std::max(4.0, m.legendLineHeight - 6);
    const double legendLeft = m.rowLabelWidth;
    double x = legendLeft;
    if (!port.legend.empty()) {
        for (const engine::DmxPortMap::LegendEntry& entry : port.legend) {
            const engine::DmxFixtureType& type = map.types[static_cast<std::size_t>(entry.type)];
            // The room left after one swatch, so an entry alone on a line is always elided to fit.
            const double room = m.width - legendLeft - swatch - 4;
            const QString words = Elided(LegendText(type, entry.fixtures), room, m.textWidth);
            const double wide = swatch + 4 + m.textWidth(words);
            // Wraps only when the entry is not first on its line, so an entry is never pushed onto
            // a line of its own and then wrapped again.
            if (x > legendLeft && x + wide > m.width) {
                x = legendLeft;
                y += m.legendLineHeight;
            }
            const QRectF box(x, y + (m.legendLineHeight - swatch) / 2, swatch, swatch);
            fill(box, SlotColour(type.colour));
            line(box.topLeft(), box.topRight(), kEdgeColour);
            line(box.bottomLeft(), box.bottomRight(), kEdgeColour);
            line(box.topLeft(), box.bottomLeft(), kEdgeColour);
            line(box.topRight(), box.bottomRight(), kEdgeColour);
            text(QRectF(x + swatch + 4, y, wide - swatch - 4 + 2, m.legendLineHeight), words,
                 Qt::black, Qt::AlignLeft | Qt::AlignVCenter);
            x += wide + kLegendSpacing;
        }
        // Adds the height of the last legend line; an empty legend adds nothing.
        y += m.legendLineHeight;
    }

    for (int column = 0; column < kColumns; ++column)
        text(QRectF(m.rowLabelWidth + column * cellWidth, y, cellWidth, m.labelHeight),
             QString::fromStdString(engine::DmxMapColumnLabel(column)), kLabelColour,
             Qt::AlignHCenter | Qt::AlignBottom);
    y += m.labelHeight;
    // Measured from the block's top, not from the widget's top.
    drawing.gridTop = y;
    const double gridLeft = m.rowLabelWidth;
    for (int row = 0; row < kRows; ++row)
        text(QRectF(0, y + row * m.cellHeight, m.rowLabelWidth - 4, m.cellHeight),
             QString::fromStdString(engine::DmxMapRowLabel(row)), kLabelColour,
             Qt::AlignRight | Qt::AlignVCenter);

    const auto runRect = [&](const engine::DmxMapRun& run) {
        return QRectF(gridLeft + run.firstColumn * cellWidth, y + run.row * m.cellHeight,
                      (run.lastColumn - run.firstColumn + 1) * cellWidth, m.cellHeight);
    };
    fill(QRectF(gridLeft, y, kColumns * cellWidth, kRows * m.cellHeight), Qt::white);
    // Indexed by address 1 to kAddresses, with slot 0 unused. Footprint ends are clamped to that
    // range before counting.
    std::vector<int> holders(kAddresses + 1, 0);
    for (int index : port.footprints) {
        const engine::DmxFootprint& f = map.footprints[static_cast<std::size_t>(index)];
        const QColor colour = FootprintColour(map, f);
        for (const engine::DmxMapRun& run : engine::DmxMapRuns(f.first, f.last))
            fill(runRect(run), colour);
        for (int address = std::max(1, f.first); address <= std::min(kAddresses, f.last); ++address)
            ++holders[static_cast<std::size_t>(address)];
    }
    // Every address held by two or more footprints is painted again, one cell at a time, in
    // kOverlapColour over the footprint fills.
    for (int address = 1; address <= kAddresses; ++address)
        if (holders[static_cast<std::size_t>(address)] > 1)
            fill(runRect({(address - 1) / kColumns, (address - 1) % kColumns,
                          (address - 1) % kColumns}),
                 kOverlapColour);

    // Grid lines, then a dark edge where a footprint starts, then the IDs.
    for (int column = 0; column <= kColumns; ++column)
        line(QPointF(gridLeft + column * cellWidth, y),
             QPointF(gridLeft + column * cellWidth, y + kRows * m.cellHeight), kGridColour);
    for (int row = 0; row <= kRows; ++row)
        line(QPointF(gridLeft, y + row * m.cellHeight),
             QPointF(gridLeft + kColumns * cellWidth, y + row * m.cellHeight), kGridColour);
    for (int index : port.footprints) {
        const engine::DmxFootprint& f = map.footprints[static_cast<std::size_t>(index)];
        const std::vector<engine::DmxMapRun> runs = engine::DmxMapRuns(f.first, f.last);
        // A footprint with no runs gets neither a start edge nor an ID.
        if (runs.empty()) continue;
        const QRectF first = runRect(runs.front());
        line(first.topLeft(), first.bottomLeft(), kEdgeColour);
        // The ID runs over the footprint's cells on its first line.
        const QRectF room = first.adjusted(2, 0, -1, 0);
        text(room, Elided(QString::fromStdString(f.id), room.width(), m.textWidth),
             f.Conflict() ? QColor(Qt::white) : QColor(Qt::black),
             Qt::AlignLeft | Qt::AlignVCenter);
    }
    // The block ends at the bottom of the grid.
    drawing.height = y + kRows * m.cellHeight;
    return drawing;
}

// save/restore keeps the translation from leaking to the next block. The bold font is derived from
// the painter's current font, so text items differ only in weight.
void DmxUniverseMapView::Paint(QPainter& painter, const DmxPortDrawing& drawing, QPointF origin) {
    painter.save();
    painter.translate(origin);
    const QFont plain = painter.font();
    QFont bold = plain;
    bold.setBold(true);
    for (const DmxMapPrimitive& item : drawing.items) {
        switch (item.kind) {
            case DmxMapPrimitive::Kind::Fill:
                painter.fillRect(item.box, item.colour);
                break;
            case DmxMapPrimitive::Kind::Line:
                painter.setPen(item.colour);
                painter.drawLine(item.box.topLeft(), item.box.bottomRight());
                break;
            case DmxMapPrimitive::Kind::Text:
                painter.setPen(item.colour);
                painter.setFont(item.bold ? bold : plain);
                painter.drawText(item.box, static_cast<int>(item.alignment), item.text);
                break;
        }
    }
    painter.setFont(plain);
    painter.restore();
}

// The cell width comes from the widget width after the gaps and row labels, but is never under
// kNarrowestCell. m.width is then rounded to whole cells. textWidth captures the font as it is
// now.
DmxMapMetrics DmxUniverseMapView::Metrics() const {
    const QFontMetrics metrics(font());
    DmxMapMetrics m;
    m.rowLabelWidth = metrics.horizontalAdvance(QStringLiteral("0000")) + 6;
    const int cell = std::max(
        kNarrowestCell, (width() - 2 * kBlockGap - static_cast<int>(m.rowLabelWidth)) / kColumns);
    m.width = m.rowLabelWidth + cell * kColumns;
    m.cellHeight = metrics.height() + 2;
    m.titleHeight = metrics.height() + 6;
    m.legendLineHeight = metrics.height() + 4;
    m.labelHeight = metrics.height() + 1;
    const QFont shown = font();
    m.textWidth = [shown](const QString& text) {
        return static_cast<double>(QFontMetrics(shown).horizontalAdvance(text));
    };
    return m;
}

// Rebuilds every block. Tops begin at kBlockGap, and each next block starts after the previous
// height, rounded up, plus 2×kBlockGap. Heights 100.4 and 80 give tops 8 and 125 and a content
// height of 221.
void DmxUniverseMapView::FitCells() {
    const DmxMapMetrics m = Metrics();
    blocks_.clear();
    blockTops_.clear();
    int top = kBlockGap;
    for (int index = 0; index < static_cast<int>(map_.ports.size()); ++index) {
        blocks_.push_back(DrawPort(map_, index, m));
        blockTops_.push_back(top);
        top += static_cast<int>(std::ceil(blocks_.back().height)) + kBlockGap * 2;
    }
    contentHeight_ = blocks_.empty() ? QFontMetrics(font()).height() + 2 * kBlockGap : top;
    setMinimumHeight(contentHeight_);
}

// Cell width depends on the widget width, so every block is rebuilt.
void DmxUniverseMapView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FitCells();
}

void DmxUniverseMapView::SetMap(engine::DmxUniverseMap map) {
    map_ = std::move(map);
    FitCells();
    // Hidden under another tab the scroll area is not told of the new height: it is given
    // here, so the view never keeps the height (and scroll range) of a longer list.
    resize(width(), std::max(contentHeight_, parentWidget() ? parentWidget()->height() : 0));
    updateGeometry();
    update();
}

int DmxUniverseMapView::ContentHeight() const { return contentHeight_; }

// Wide enough for the narrowest cells plus the gaps and 40 pixels for the row labels.
QSize DmxUniverseMapView::sizeHint() const {
    return {kColumns * kNarrowestCell + 2 * kBlockGap + 40, contentHeight_};
}

// Gives an empty rectangle for an index outside blocks_.
QRect DmxUniverseMapView::BlockRect(int portIndex) const {
    if (portIndex < 0 || portIndex >= static_cast<int>(blocks_.size())) return {};
    const DmxPortDrawing& block = blocks_[static_cast<std::size_t>(portIndex)];
    return QRect(kBlockGap, blockTops_[static_cast<std::size_t>(portIndex)],
                 width() - 2 * kBlockGap, static_cast<int>(std::ceil(block.height)));
}

// The address counts from 1. It is not range-checked, and an address past the last cell gives a
// rectangle below the grid.
QRect DmxUniverseMapView::CellRect(int portIndex, int address) const {
    if (portIndex < 0 || portIndex >= static_cast<int>(blocks_.size())) return {};
    const DmxMapMetrics m = Metrics();
    const double cellWidth = m.CellWidth();
    const int slot = address - 1;
    const double left = kBlockGap + m.rowLabelWidth + (slot % kColumns) * cellWidth;
    const double top = blockTops_[static_cast<std::size_t>(portIndex)] +
                       blocks_[static_cast<std::size_t>(portIndex)].gridTop +
                       (slot / kColumns) * m.cellHeight;
    return QRectF(left, top, cellWidth, m.cellHeight).toRect();
}

void DmxUniverseMapView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    if (blocks_.empty()) {
        painter.drawText(rect().adjusted(kBlockGap, kBlockGap, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                         QStringLiteral("The list is empty."));
        return;
    }
    // Only the blocks the exposed area touches.
    for (std::size_t index = 0; index < blocks_.size(); ++index) {
        const int top = blockTops_[index];
        const int bottom = top + static_cast<int>(std::ceil(blocks_[index].height));
        // Blocks that lie wholly outside the exposed area are skipped.
        if (bottom < event->rect().top() || top > event->rect().bottom()) continue;
        Paint(painter, blocks_[index], QPointF(kBlockGap, top));
    }
}

// floor makes points left of or above a grid negative, so they are rejected. The first block whose
// grid holds the point ends the search, whether or not a footprint is there.
void DmxUniverseMapView::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    const DmxMapMetrics m = Metrics();
    for (int index = 0; index < static_cast<int>(blocks_.size()); ++index) {
        const QPointF grid(kBlockGap + m.rowLabelWidth,
                           blockTops_[static_cast<std::size_t>(index)] +
                               blocks_[static_cast<std::size_t>(index)].gridTop);
        const int column = static_cast<int>(std::floor((at.x() - grid.x()) / m.CellWidth()));
        const int row = static_cast<int>(std::floor((at.y() - grid.y()) / m.cellHeight));
        if (column < 0 || column >= kColumns || row < 0 || row >= kRows) continue;
        // The inverse of CellRect: row and column back to a 1-based address.
        const int footprint = map_.FootprintAt(map_.ports[static_cast<std::size_t>(index)].port,
                                               row * kColumns + column + 1);
        if (footprint >= 0)
            emit FootprintClicked(map_.footprints[static_cast<std::size_t>(footprint)].record);
        return;
    }
}

}  // namespace quillux::gui
