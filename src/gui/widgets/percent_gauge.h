#pragma once

#include <QColor>
#include <QProgressBar>

namespace quillux::gui {

// A percentage gauge whose bar takes a colour of the caller's choosing and whose figure stays
// readable on it: the part of the figure over the bar is drawn in black or white, whichever
// stands out more from the bar's colour, the part over the empty track in the window's text
// colour.
class PercentGauge : public QProgressBar {
    Q_OBJECT
public:
    explicit PercentGauge(QWidget* parent = nullptr);

    void SetBarColour(const QColor& colour);
    QColor BarColour() const { return barColour_; }
    // Black or white, whichever has the higher contrast with `background`.
    static QColor ReadableOn(const QColor& background);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor barColour_;
};

}  // namespace quillux::gui
