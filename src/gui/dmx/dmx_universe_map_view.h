#pragma once

#include <QColor>
#include <QWidget>
#include <vector>

#include "engine/dmx/dmx_universe_map.h"

class QPainter;

namespace quillux::gui {

// The DMX list drawn as universes: one grid of 32 × 16 addresses per port in use, each
// fixture's footprint filled and labelled with its ID, free addresses white, and footprints in
// conflict (sharing an address, running past 512) in red. Only the ports in view are painted.
// A click on a footprint reports its row.
class DmxUniverseMapView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kColumns = 32;
    static constexpr int kRows = 16;
    static inline const QColor kConflictColour{235, 60, 60};
    static inline const QColor kOverlapColour{150, 0, 0};

    explicit DmxUniverseMapView(QWidget* parent = nullptr);

    void SetMap(engine::DmxUniverseMap map);
    const engine::DmxUniverseMap& Map() const { return map_; }

    // Geometry of the drawing: a block per port, one under the other.
    QSize CellSize() const { return cell_; }
    int BlockHeight() const;
    // Where `address` (1..512) of the port drawn `portIndex`-th sits.
    QRect CellRect(int portIndex, int address) const;

    // Draws the blocks of ports [from, to) with their top-left corner at `origin`, cells of
    // `cell` size; used by the window and by the printed map.
    static void PaintPorts(QPainter& painter, const engine::DmxUniverseMap& map, int from, int to,
                           QPoint origin, QSize cell, int titleHeight);
    static QColor FootprintColour(const engine::DmxFootprint& footprint);

    QSize sizeHint() const override;

signals:
    void FootprintClicked(quint64 record);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The cells share the width the view is given; the height follows the ports drawn.
    void FitCells();

    engine::DmxUniverseMap map_;
    QSize cell_;
    int titleHeight_;
};

}  // namespace quillux::gui
