#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "engine/dmx/dmx_universe_map.h"

class QPainter;

namespace quillux::gui {

// The sizes one port block is drawn with, in the unit of the surface (pixels on screen,
// points on paper).
struct DmxMapMetrics {
    double width = 0;  // of the whole block: row labels and 32 cells
    double cellHeight = 0;
    double titleHeight = 0;  // "Port n — ..."
    double legendLineHeight = 0;
    double labelHeight = 0;    // the column labels 1..32 over the cells
    double rowLabelWidth = 0;  // the row labels 1, 33, 65 ... left of the cells
    std::function<double(const QString&)> textWidth;

    double CellWidth() const { return (width - rowLabelWidth) / engine::kDmxMapColumns; }
};

// One thing to draw, in the block's own coordinates.
struct DmxMapPrimitive {
    enum class Kind { Fill, Line, Text };
    Kind kind = Kind::Fill;
    QRectF box;  // a line runs from box.topLeft() to box.bottomRight()
    QColor colour;
    QString text;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool bold = false;
};

struct DmxPortDrawing {
    std::vector<DmxMapPrimitive> items;
    double height = 0;
    double gridTop = 0;  // top of the first row of cells
};

// The DMX list drawn as universes: one block per port in use with its title, the legend of
// its fixture types, the column labels 1..32 and the row labels 1, 33, 65 ..., and a grid of
// 32 × 16 addresses in which each fixture's footprint is filled in its type's colour and
// labelled with its ID. Free addresses are white; footprints in conflict (sharing an address,
// running past 512) are red. Only the ports in view are painted. A click on a footprint
// reports its row.
class DmxUniverseMapView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kColumns = engine::kDmxMapColumns;
    static constexpr int kRows = engine::kDmxMapRows;
    static inline const QColor kConflictColour{235, 60, 60};
    static inline const QColor kOverlapColour{150, 0, 0};

    explicit DmxUniverseMapView(QWidget* parent = nullptr);

    void SetMap(engine::DmxUniverseMap map);
    const engine::DmxUniverseMap& Map() const { return map_; }

    // Where `address` (1..512) of the port drawn `portIndex`-th sits.
    QRect CellRect(int portIndex, int address) const;
    // The block of the port drawn `portIndex`-th.
    QRect BlockRect(int portIndex) const;
    // The drawn blocks, one per port in use.
    const std::vector<DmxPortDrawing>& Blocks() const { return blocks_; }
    // Height the blocks of every port take.
    int ContentHeight() const;

    // The colour of a palette slot: soft colours that keep black labels readable, the first
    // twelve fixed, the others spread round the colour wheel.
    static QColor SlotColour(int slot);
    static QColor FootprintColour(const engine::DmxUniverseMap& map,
                                  const engine::DmxFootprint& footprint);
    // The legend text of a fixture type with its number of fixtures on the port.
    static QString LegendText(const engine::DmxFixtureType& type, int fixtures);
    // The block of the port drawn `portIndex`-th; used by the window and the printed map.
    static DmxPortDrawing DrawPort(const engine::DmxUniverseMap& map, int portIndex,
                                   const DmxMapMetrics& metrics);
    static void Paint(QPainter& painter, const DmxPortDrawing& drawing, QPointF origin);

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
    DmxMapMetrics Metrics() const;

    engine::DmxUniverseMap map_;
    std::vector<DmxPortDrawing> blocks_;
    std::vector<int> blockTops_;
    int contentHeight_ = 0;
};

}  // namespace quillux::gui
