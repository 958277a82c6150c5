#include "gui/dmx/dmx_universe_map_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <array>

namespace quillux::gui {

namespace {

constexpr int kAddresses = 512;
constexpr int kBlockGap = 8;
constexpr int kMultiple = -2;  // an address held by several footprints
constexpr int kNarrowestCell = 12;

// Soft colours that keep black labels readable; a fixture type keeps its colour.
const std::array<QColor, 8> kPalette = {
    QColor(140, 190, 250), QColor(150, 220, 150), QColor(250, 210, 120), QColor(200, 170, 240),
    QColor(130, 220, 220), QColor(240, 180, 200), QColor(210, 210, 140), QColor(180, 200, 170),
};

}  // namespace

DmxUniverseMapView::DmxUniverseMapView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    const QFontMetrics metrics(font());
    cell_ = QSize(kNarrowestCell, metrics.height() + 2);
    titleHeight_ = metrics.height() + 6;
}

void DmxUniverseMapView::FitCells() {
    cell_.setWidth(std::max(kNarrowestCell, (width() - 2 * kBlockGap) / kColumns));
    const int blocks = std::max<int>(1, static_cast<int>(map_.ports.size()));
    setMinimumHeight(blocks * BlockHeight() + kBlockGap);
}

void DmxUniverseMapView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FitCells();
}

void DmxUniverseMapView::SetMap(engine::DmxUniverseMap map) {
    map_ = std::move(map);
    FitCells();
    updateGeometry();
    update();
}

int DmxUniverseMapView::BlockHeight() const {
    return titleHeight_ + kRows * cell_.height() + kBlockGap;
}

QSize DmxUniverseMapView::sizeHint() const {
    const int blocks = std::max<int>(1, static_cast<int>(map_.ports.size()));
    return {kColumns * kNarrowestCell + 2 * kBlockGap, blocks * BlockHeight() + kBlockGap};
}

QRect DmxUniverseMapView::CellRect(int portIndex, int address) const {
    const int slot = address - 1;
    return {
        kBlockGap + (slot % kColumns) * cell_.width(),
        kBlockGap + portIndex * BlockHeight() + titleHeight_ + (slot / kColumns) * cell_.height(),
        cell_.width(), cell_.height()};
}

QColor DmxUniverseMapView::FootprintColour(const engine::DmxFootprint& footprint) {
    if (footprint.Conflict()) return kConflictColour;
    const std::size_t hash = std::hash<std::string>{}(footprint.name);
    return kPalette[hash % kPalette.size()];
}

void DmxUniverseMapView::PaintPorts(QPainter& painter, const engine::DmxUniverseMap& map, int from,
                                    int to, QPoint origin, QSize cell, int titleHeight) {
    const int blockHeight = titleHeight + kRows * cell.height() + kBlockGap;
    const QFontMetrics metrics(painter.font());
    std::vector<int> owner(kAddresses + 1);
    for (int index = from; index < to; ++index) {
        const engine::DmxPortMap& port = map.ports[static_cast<std::size_t>(index)];
        const QPoint top = origin + QPoint(0, (index - from) * blockHeight);
        int conflicts = 0;
        for (int footprint : port.footprints)
            if (map.footprints[static_cast<std::size_t>(footprint)].Conflict()) ++conflicts;
        painter.setPen(conflicts > 0 ? kOverlapColour : QColor(Qt::black));
        QString title =
            QStringLiteral("Port %1 — %2 fixture(s)").arg(port.port).arg(port.footprints.size());
        if (conflicts > 0) title += QStringLiteral(", %1 in conflict").arg(conflicts);
        painter.drawText(QRect(top.x(), top.y(), kColumns * cell.width(), titleHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, title);

        std::fill(owner.begin(), owner.end(), -1);
        for (int footprint : port.footprints) {
            const engine::DmxFootprint& f = map.footprints[static_cast<std::size_t>(footprint)];
            const int first = std::max(1, f.first);
            const int last = std::min(kAddresses, f.last);
            for (int address = first; address <= last; ++address) {
                int& held = owner[static_cast<std::size_t>(address)];
                held = held == -1 ? footprint : kMultiple;
            }
        }
        const QPoint grid = top + QPoint(0, titleHeight);
        const auto rectOf = [&](int address) {
            const int slot = address - 1;
            return QRect(grid.x() + (slot % kColumns) * cell.width(),
                         grid.y() + (slot / kColumns) * cell.height(), cell.width(), cell.height());
        };
        for (int address = 1; address <= kAddresses; ++address) {
            const int held = owner[static_cast<std::size_t>(address)];
            QColor fill = Qt::white;
            if (held == kMultiple) {
                fill = kOverlapColour;
            } else if (held >= 0) {
                fill = FootprintColour(map.footprints[static_cast<std::size_t>(held)]);
            }
            painter.fillRect(rectOf(address), fill);
        }
        // Grid lines, then a dark edge where a footprint starts, then the labels.
        painter.setPen(QColor(200, 200, 200));
        for (int column = 0; column <= kColumns; ++column)
            painter.drawLine(grid.x() + column * cell.width(), grid.y(),
                             grid.x() + column * cell.width(), grid.y() + kRows * cell.height());
        for (int row = 0; row <= kRows; ++row)
            painter.drawLine(grid.x(), grid.y() + row * cell.height(),
                             grid.x() + kColumns * cell.width(), grid.y() + row * cell.height());
        for (int footprint : port.footprints) {
            const engine::DmxFootprint& f = map.footprints[static_cast<std::size_t>(footprint)];
            const int first = std::max(1, f.first);
            if (first > kAddresses) continue;
            const QRect start = rectOf(first);
            painter.setPen(QColor(40, 40, 40));
            painter.drawLine(start.topLeft(), start.bottomLeft());
            // The ID runs over the footprint's cells on its first line.
            const int lineEnd =
                std::min({std::min(kAddresses, f.last), ((first - 1) / kColumns + 1) * kColumns});
            const QRect room = start.united(rectOf(lineEnd)).adjusted(2, 0, -1, 0);
            painter.setPen(f.Conflict() ? QColor(Qt::white) : QColor(Qt::black));
            painter.drawText(
                room, Qt::AlignLeft | Qt::AlignVCenter,
                metrics.elidedText(QString::fromStdString(f.id), Qt::ElideRight, room.width()));
        }
    }
}

void DmxUniverseMapView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    const int count = static_cast<int>(map_.ports.size());
    if (count == 0) {
        painter.drawText(rect().adjusted(kBlockGap, kBlockGap, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                         QStringLiteral("The list is empty."));
        return;
    }
    // Only the blocks the exposed area touches.
    const int first = std::clamp((event->rect().top() - kBlockGap) / BlockHeight(), 0, count - 1);
    const int last = std::clamp((event->rect().bottom() - kBlockGap) / BlockHeight(), 0, count - 1);
    PaintPorts(painter, map_, first, last + 1, QPoint(kBlockGap, kBlockGap + first * BlockHeight()),
               cell_, titleHeight_);
}

void DmxUniverseMapView::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint() - QPoint(kBlockGap, kBlockGap);
    if (at.x() < 0 || at.y() < 0 || map_.ports.empty()) return;
    const int block = at.y() / BlockHeight();
    if (block >= static_cast<int>(map_.ports.size())) return;
    const int y = at.y() - block * BlockHeight() - titleHeight_;
    const int column = at.x() / cell_.width();
    const int row = y / cell_.height();
    if (y < 0 || column >= kColumns || row >= kRows) return;
    const int address = row * kColumns + column + 1;
    const int footprint =
        map_.FootprintAt(map_.ports[static_cast<std::size_t>(block)].port, address);
    if (footprint >= 0)
        emit FootprintClicked(map_.footprints[static_cast<std::size_t>(footprint)].record);
}

}  // namespace quillux::gui
