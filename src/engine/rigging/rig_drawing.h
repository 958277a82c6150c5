#pragma once

#include <string>
#include <string_view>

#include "engine/rigging/two_point_bridle.h"

namespace quillux::engine {

// The proportional drawing of one evaluation, in whole pixels of a W × H picture (y growing
// downwards), ready to paint: the rigging window draws exactly these shapes in this order.
struct RigPixel {
    int x = 0;
    int y = 0;
    bool operator==(const RigPixel&) const = default;
};

struct RigDrawingPlan {
    int width = 0, height = 0;
    bool hatched = false;        // diagonal cross-hatch; solid when the results are "N/A"
    bool scaledByWidth = false;  // Ax > By: the beam distance fills the width
    double ratio = 0;            // pixels per unit of length
    RigPixel beamA, beamB;
    RigPixel legAEnd, legBEnd;  // lower ends of the legs (rounded separately)
    bool showTm = false;
    RigPixel tmEnd;  // the truss-and-motors line runs from legAEnd straight down to here
    int floorY = 0;  // the floor runs from x = 25 to x = W − 25
    bool showStage = false;
    int stageTop = 0;  // the stage outline's top edge
    // Texts: Ax centred at the top; Ay and By with their bottom at their beam's level.
    std::string axText, ayText, byText;
    // Ay and By sit inside the beams (right of A, left of B) when scaled by width, outside
    // otherwise; 5 pixels away from the beam point.
    bool heightTextsInside = false;
};

inline constexpr int kRigDrawingMargin = 25;  // on each side, 50 in all

// A length in pixels: value × ratio to the nearest pixel, a value exactly halfway going to
// the even pixel.
int RigPixels(double value, double ratio);

// `valid` is whether the evaluation's results are shown (not "N/A").
RigDrawingPlan PlanRigDrawing(const BridleValues& values, bool valid, int width = 250,
                              int height = 250, std::string_view decimalSeparator = ".");

}  // namespace quillux::engine
