/*
 * Keeps a fixed list of caption rows for each photometric quantity that can be solved for, with
 * one row for each formula the user can pick, and returns one row for a target and choice. Each
 * row fills the PhotometricCaptions fields in order: formula, three input labels, two result
 * labels.
 */
#include "gui/photometric/photometric_captions.h"

#include <array>
#include <span>

namespace quillux::gui {

namespace {

using C = PhotometricCaptions;

// Row order is choice order: for the H target, choice 1 gives the second row, H = V / TAN(C), with
// inputs V and C.
constexpr C kH[] = {
    {"H = SQRT( (D * D) - (V * V) )", "D:", "V:", "", "H=", ""},
    {"H = V / TAN(C)", "V:", "C:", "", "H=", ""},
    {"H = D * COS(C)", "D:", "C:", "", "H=", ""},
    {"H = D * SIN(K)", "D:", "K:", "", "H=", ""},
    {"H = V * TAN(K)", "V:", "K:", "", "H=", ""},
};
constexpr C kV[] = {
    {"V = SQRT( (D * D) - (H * H) )", "D:", "H:", "", "V=", ""},
    {"V = H * TAN(C)", "H:", "C:", "", "V=", ""},
    {"V = D * SIN(C)", "D:", "C:", "", "V=", ""},
    {"V = D * COS(K)", "D:", "K:", "", "V=", ""},
    {"V = H / TAN(K)", "H:", "K:", "", "V=", ""},
};
constexpr C kD[] = {
    {"D = X / (2 * TAN(F / 2))", "X:", "F:", "", "D=", ""},
    {"D= X / Mf", "X:", "Mf:", "", "D=", ""},
    {"D = SQRT( (V * V) + (H * H) )", "V:", "H:", "", "D=", ""},
    {"D = H / COS(C)", "H:", "C:", "", "D=", ""},
    {"D = V / SIN(C)", "V:", "C:", "", "D=", ""},
    {"D = H / SIN(K)", "H:", "K:", "", "D=", ""},
    {"D = V / COS(K)", "V:", "K:", "", "D=", ""},
    {"D = SQRT(Cd / Fc)", "Cd:", "Fc:", "", "D=", ""},
};
constexpr C kF[] = {
    {"2 * ATAN(Mf / 2)", "Mf:", "", "", "F=", ""},
    {"2 * ATAN(X / (2 * D) )", "X:", "D:", "", "F=", ""},
};
constexpr C kC[] = {
    {"C = ATAN(V / H)", "V:", "H:", "", "C=", ""},
    {"C = ASIN(V / D)", "V:", "D:", "", "C=", ""},
    {"C = 90 - ASIN(H / D)", "H:", "D:", "", "C=", ""},
    {"C = 90 - K", "K:", "", "", "C=", ""},
};
constexpr C kK[] = {
    {"K = ATAN(H / V)", "H:", "V:", "", "K=", ""},
    {"K = 90 - ASIN(V / D)", "D:", "V:", "", "K=", ""},
    {"K = ASIN(H / D))", "H:", "D:", "", "K=", ""},
    {"K = 90 - C", "C:", "", "", "K=", ""},
};
constexpr C kX[] = {
    {"X = D * (2 * TAN(F / 2))", "D:", "F:", "", "X=", ""},
    {"X = D * Mf", "D:", "Mf:", "", "X=", ""},
};
// The third label has no colon.
constexpr C kY[] = {
    {"Y = V * ( TAN(K + F/2) - TAN(K - F/2) )", "V:", "F:", "K", "Y=", ""},
};
// The conversions say 10.8; the factor used is 10.7639104.
constexpr C kFc[] = {
    {"Fc = Cd / (D * D)", "D(feet):", "Cd:", "", "Fc=", "Lux="},
    {"Fc = Cd / (D * D)", "D(meter):", "Cd:", "", "Fc=", "Lux="},
    {"lux / 10.8", "Lux:", "", "", "Fc=", ""},
    {"footcandles * 10.8", "Fc:", "", "", "Lux=", ""},
};
// Every row outside the first two of kFc leaves the second result label empty, these included.
constexpr C kCd[] = {
    {"Cd = Fc * (D * D) \"D in feet\"", "D(feet):", "Fc:", "", "Cd=", ""},
    {"Cd = Fc * (D * D) \"D in meter\"", "D(meter):", "Fc:", "", "Cd=", ""},
};
constexpr C kMf[] = {
    {"Mf = 2 * TAN(F / 2)", "F:", "", "", "Mf=", ""},
    {"Mf = X / D", "X:", "D:", "", "Mf=", ""},
};

// Looked up by the numeric value of the target, so the spans must follow the enum's order: the
// first span answers value 0. Any trailing span without an initializer is empty, so its target
// yields nullptr.
constexpr std::array<std::span<const C>, engine::kPhotometricQuantityCount> kCaptions = {
    kH, kV, kD, kF, kC, kK, kX, kY, kFc, kCd, kMf};

}  // namespace

const PhotometricCaptions* PhotometricCaptionsOf(engine::PhotometricQuantity target, int choice) {
    const auto index = static_cast<std::size_t>(target);
    // A negative choice or a target value past the table gives nullptr instead of reading outside
    // the arrays.
    if (index >= kCaptions.size() || choice < 0) return nullptr;
    const std::span<const C> rows = kCaptions[index];
    // Each span keeps the length of its array: for D, with eight rows, choices 0 to 7 return a row
    // and 8 returns nullptr.
    if (static_cast<std::size_t>(choice) >= rows.size()) return nullptr;
    // The pointer refers to namespace-scope constant storage, so it stays valid for the whole run.
    return &rows[static_cast<std::size_t>(choice)];
}

}  // namespace quillux::gui
