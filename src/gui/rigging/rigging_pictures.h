#pragma once

#include <QImage>

namespace quillux::gui {

// The rigging window's pictures, drawn in code. The two diagrams are also shipped as
// "Resources/RiggingS.bmp" and "Resources/RiggingL.bmp" (tools/make_rigging_pictures.cpp
// writes them from these functions); the reference chart draws them with their labels.
//
// Both diagrams are drawn for the places the window puts its boxes and results over them:
// the main diagram sits at (4, 6) of the window, the load diagram at (406, 32).
inline constexpr int kRiggingDiagramWidth = 376;
inline constexpr int kRiggingDiagramHeight = 454;
inline constexpr int kLoadDiagramWidth = 205;
inline constexpr int kLoadDiagramHeight = 224;

// `withLabels`: the abbreviations of the reference chart written where the window has its
// boxes and results (Ax, Ay, By, LegA, LegB, Br, BrA, BrB, H2, Tm, Ax1, Bx1, H1, Stg).
QImage DrawRiggingDiagram(bool withLabels = false);
// `withLabels`: LA, LAx, LAy, LB, LBx, LBy and L at the window's result places. The chart
// version is wider on the left so that LAy fits on the picture.
QImage DrawLoadDiagram(bool withLabels = false);

// List-button pictures, 20 × 20, the bottom-left pixel in the transparent colour.
QImage DrawArrowButton(bool pointsLeft);
QImage DrawChartButton();

}  // namespace quillux::gui
