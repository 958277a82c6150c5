/*
 * Loads a picture from the program's resources and gives it back as an icon, with every pixel of
 * its bottom-left colour made fully transparent.
 */
#include "gui/widgets/button_picture.h"

#include <QImage>
#include <QPixmap>

#include "gui/widgets/resource_file.h"

namespace quillux::gui {

QIcon ButtonPicture(const QString& path) {
    const QImage image = LoadResourcePicture(path);
    if (image.isNull()) return {};
    QImage picture = image.convertToFormat(QImage::Format_ARGB32);
    // Pixels are compared as whole ARGB values, so only an exact match of colour and alpha turns
    // transparent.
    const QRgb transparent = picture.pixel(0, picture.height() - 1);
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if (line[x] == transparent) line[x] = qRgba(0, 0, 0, 0);
    }
    return QIcon(QPixmap::fromImage(picture));
}

}  // namespace quillux::gui
