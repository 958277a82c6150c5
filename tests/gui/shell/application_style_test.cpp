#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <memory>

#include "gui/shell/application_style.h"
#include "gui/widgets/resource_file.h"

using quillux::gui::ApplicationStyle;
using quillux::gui::LoadResourcePicture;

namespace {

// The image plug-ins mapped into this process so far.
QStringList ImagePluginsLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return {};
    QStringList plugins;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        if (line.contains("/imageformats/")) plugins << QString::fromLocal8Bit(line.mid(line.lastIndexOf(' ') + 1));
    }
    plugins.removeDuplicates();
    return plugins;
}

}  // namespace

// Each image plug-in Qt loads (and the libraries it needs) lengthens every start: the pictures
// read while the program starts must come without any.
class ApplicationStyleTest : public QObject {
    Q_OBJECT
private slots:
    // Runs first, before anything else in this process could have loaded a plug-in.
    void startPicturesLoadNoImagePlugin() {
        if (!QFile::exists(QStringLiteral("/proc/self/maps"))) QSKIP("no /proc/self/maps here");
        QVERIFY2(ImagePluginsLoaded().isEmpty(), qPrintable(ImagePluginsLoaded().join(' ')));
        platformStyle_ = QApplication::style()->name();
        QApplication::setStyle(new ApplicationStyle);
        // The splash's logo, a toolbar picture, and the menu bar with its overflow button.
        const QImage logo = LoadResourcePicture(QStringLiteral(QUILLUX_RESOURCES "/QLX_Logo.bmp"));
        QCOMPARE(logo.size(), QSize(250, 208));
        QVERIFY(!LoadResourcePicture(QStringLiteral(QUILLUX_RESOURCES "/Rigging.bmp")).isNull());
        QMenuBar bar;
        bar.addMenu(QStringLiteral("&Program"));
        QVERIFY2(ImagePluginsLoaded().isEmpty(), qPrintable(ImagePluginsLoaded().join(' ')));
    }

    // The overflow buttons show Qt's own pictures, in every size Qt ships, as they would
    // without this style.
    void overflowPicturesAreQtsOwn() {
        ApplicationStyle style;
        const std::unique_ptr<QStyle> platform(QStyleFactory::create(platformStyle_));
        QVERIFY(platform);
        for (const QStyle::StandardPixmap which :
             {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
            const QIcon ours = style.standardIcon(which);
            const QIcon theirs = platform->standardIcon(which);
            QVERIFY(!ours.isNull());
            QCOMPARE(ours.availableSizes(), theirs.availableSizes());
            for (const QSize& size : ours.availableSizes())
                QCOMPARE(ours.pixmap(size).toImage(), theirs.pixmap(size).toImage());
        }
    }

private:
    QString platformStyle_ = QStringLiteral("fusion");
};

QTEST_MAIN(ApplicationStyleTest)
#include "application_style_test.moc"
