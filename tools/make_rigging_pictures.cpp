// Writes the rigging window's shipped pictures into a resources folder: the main diagram
// "RiggingS.bmp", the load diagram "RiggingL.bmp" and the list-button pictures
// "ARROWLeft.BMP", "ARROWRight.BMP" and "grphpie.bmp". The drawings themselves live in
// src/gui/rigging/rigging_pictures.cpp. Not part of the program; run it by hand:
//
//   g++ -std=c++20 -fPIC -Isrc tools/make_rigging_pictures.cpp \
//       src/gui/rigging/rigging_pictures.cpp -o /tmp/make_rigging_pictures \
//       $(pkg-config --cflags --libs Qt6Gui)
//   /tmp/make_rigging_pictures resources

#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <cstdio>

#include "gui/rigging/rigging_pictures.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <resources folder>\n", argv[0]);
        return 2;
    }
    // Text needs fonts, which need the application object.
    QGuiApplication application(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/");
    const std::pair<QImage, const char*> pictures[] = {
        {quillux::gui::DrawRiggingDiagram(), "RiggingS.bmp"},
        {quillux::gui::DrawLoadDiagram(), "RiggingL.bmp"},
        {quillux::gui::DrawArrowButton(true), "ARROWLeft.BMP"},
        {quillux::gui::DrawArrowButton(false), "ARROWRight.BMP"},
        {quillux::gui::DrawChartButton(), "grphpie.bmp"},
    };
    for (const auto& [image, name] : pictures) {
        if (!image.save(folder + QString::fromLatin1(name), "BMP")) {
            std::fprintf(stderr, "cannot write %s\n", name);
            return 1;
        }
    }
    return 0;
}
