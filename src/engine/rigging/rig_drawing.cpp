/*
 * Turns one bridle evaluation into whole-pixel positions for the rig picture. PlanRigDrawing picks
 * the length that fills the picture (Ax across or By down) and derives a pixels-per-unit ratio
 * from it. Every other length goes through RigPixels, which rounds and clamps each one separately.
 * The three texts use one decimal and the caller's separator.
 */
#include "engine/rigging/rig_drawing.h"

#include <cfenv>
#include <cmath>

#include "engine/number/format_float_value.h"

namespace quillux::engine {

int RigPixels(double value, double ratio) {
    const double scaled = value * ratio;
    // A NaN or infinite product gives 0, and the ±1e9 clamp below keeps the cast within int range.
    if (!std::isfinite(scaled)) return 0;
    // nearbyint rounds halfway cases to even in the default rounding mode.
    constexpr double kLimit = 1e9;
    if (scaled > kLimit) return static_cast<int>(kLimit);
    if (scaled < -kLimit) return static_cast<int>(-kLimit);
    return static_cast<int>(std::nearbyint(scaled));
}

RigDrawingPlan PlanRigDrawing(const BridleValues& v, bool valid, int width, int height,
                              std::string_view decimalSeparator) {
    RigDrawingPlan plan;
    plan.width = width;
    plan.height = height;
    plan.hatched = valid;
    constexpr int m = kRigDrawingMargin;
    plan.scaledByWidth = v.RigAx > v.RigBy;
    int axPixels = 0;
    int byPixels = 0;
    if (plan.scaledByWidth) {
        // With width 250 and Ax 10, the ratio is (250 − 50) / 10 = 20 pixels per unit. Ax can only
        // be 0 here when By is negative, and that gives ratio 0.
        plan.ratio = v.RigAx != 0 ? (width - 2.0 * m) / v.RigAx : 0;
        axPixels = width - 2 * m;
        byPixels = RigPixels(v.RigBy, plan.ratio);
    } else {
        plan.ratio = v.RigBy != 0 ? (height - 2.0 * m) / v.RigBy : 0;
        // When By is 0 the ratio is 0 and the floor lies on the top margin.
        byPixels = v.RigBy != 0 ? height - 2 * m : 0;
        axPixels = RigPixels(v.RigAx, plan.ratio);
    }
    const double r = plan.ratio;
    plan.beamB.y = m;
    // Beam B sits on the top margin, and beam A sits By − Ay lower, because y grows downwards.
    plan.beamA.y = m + RigPixels(v.RigBy - v.RigAy, r);
    if (plan.scaledByWidth) {
        plan.beamA.x = m;
        plan.beamB.x = width - m;
    } else {
        const int half = axPixels / 2;  // truncated
        plan.beamA.x = width / 2 - half;
        plan.beamB.x = width / 2 + half;
    }
    plan.legAEnd = {plan.beamA.x + RigPixels(v.RigAx1, r), plan.beamA.y + RigPixels(v.RigAy2, r)};
    plan.legBEnd = {plan.beamB.x - RigPixels(v.RigBx1, r), m + RigPixels(v.RigBy2, r)};
    plan.showTm = v.RigTM > 0;
    plan.tmEnd = {plan.legAEnd.x, plan.legAEnd.y + RigPixels(v.RigTM, r)};
    plan.floorY = m + byPixels;
    plan.showStage = v.RigStage > 0;
    plan.stageTop = plan.floorY - RigPixels(v.RigStage, r);
    auto text = [&](double value) {
        return FormatFloatValue(value, FloatFormat::Fixed, 15, 1, decimalSeparator);
    };
    plan.axText = text(v.RigAx);
    plan.ayText = text(v.RigAy);
    plan.byText = text(v.RigBy);
    plan.heightTextsInside = plan.scaledByWidth;
    return plan;
}

}  // namespace quillux::engine
