#pragma once

#include <QProxyStyle>

namespace quillux::gui {

// The style of a grid's column titles: the sort mark points down for a descending sort and up
// for an ascending one, whatever the platform style's own convention (on Linux the Fusion
// style draws an ascending sort as a mark pointing down).
class SortMarkStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit SortMarkStyle(QObject* parent = nullptr);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

}  // namespace quillux::gui
