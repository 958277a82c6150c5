#pragma once

#include <QProxyStyle>

namespace quillux::gui {

// The program's style: the platform's own, except for the few pictures Qt's styles take from
// their own PNG files as a window is made (the menu bar's overflow button). Asked for such a
// file without its format, Qt loads every image plug-in (and the libraries they need) to ask
// each one first; this style reads the files as the PNG pictures they are. Should a file not
// be where this Qt keeps it, the platform's style answers as usual.
class ApplicationStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Over the style Qt chooses for the platform, made once, when it is first needed.
    ApplicationStyle() = default;

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

}  // namespace quillux::gui
