/*
 * Gives the overflow buttons of tool and menu bars Qt's bundled PNG pictures, read with the format
 * fixed, and leaves every other standard icon to the proxied style. standardIcon picks horizontal
 * or vertical and the layout direction, ExtensionIcon gathers whichever sizes load, and an empty
 * icon falls back to the base style.
 */
#include "gui/shell/application_style.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QWidget>

namespace quillux::gui {

namespace {

// Qt's own pictures of the overflow buttons of menu and tool bars, in the sizes it ships.
QIcon ExtensionIcon(bool horizontal, bool rightToLeft) {
    const QString folder = QStringLiteral(":/qt-project.org/styles/commonstyle/images/");
    QIcon icon;
    const auto add = [&](const QString& name) {
        QImageReader reader(folder + name, "png");
        // With detection off the reader uses only the PNG handler named above instead of trying
        // other handlers on the content.
        reader.setAutoDetectImageFormat(false);
        const QImage picture = reader.read();
        if (!picture.isNull()) icon.addPixmap(QPixmap::fromImage(picture));
    };
    if (horizontal) {
        const QString prefix = rightToLeft ? QStringLiteral("toolbar-ext-h-rtl-")
                                           : QStringLiteral("toolbar-ext-h-");
        for (int size : {8, 16, 32}) add(prefix + QString::number(size) + QStringLiteral(".png"));
    } else {
        for (int size : {5, 10, 20})
            add(QStringLiteral("toolbar-ext-v-") + QString::number(size) + QStringLiteral(".png"));
    }
    return icon;
}

}  // namespace

QIcon ApplicationStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                     const QWidget* widget) const {
    if (standardIcon == SP_ToolBarHorizontalExtensionButton ||
        standardIcon == SP_ToolBarVerticalExtensionButton) {
        // Right-to-left picks the mirrored horizontal pictures, and the vertical ones ignore
        // direction; with no widget the application's direction decides.
        const bool rightToLeft =
            widget != nullptr ? widget->isRightToLeft() : QGuiApplication::isRightToLeft();
        QIcon icon = ExtensionIcon(standardIcon == SP_ToolBarHorizontalExtensionButton, rightToLeft);
        // Null when no size loaded, as when a file is absent from Qt's resources; the base style
        // then answers.
        if (!icon.isNull()) return icon;
    }
    return QProxyStyle::standardIcon(standardIcon, option, widget);
}

}  // namespace quillux::gui
