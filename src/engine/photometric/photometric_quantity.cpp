/*
 * Holds the fixed tables behind the photometric calculator: each quantity's letter and selector
 * text, the choice labels offered for each target, and which quantities feed fields a, b and c of
 * each choice. Every table is indexed by the quantity's enum value. The label lists in kChoices
 * and the field rows in kRows run in parallel, so a choice added to one needs a row at the same
 * position in the other.
 */
#include "engine/photometric/photometric_quantity.h"

#include <array>

namespace quillux::engine {

namespace {

// The order must follow PhotometricQuantity, because lookups cast the enum value to an index.
constexpr std::array<std::string_view, kPhotometricQuantityCount> kLetters = {
    "H", "V", "D", "F", "C", "K", "X", "Y", "Fc", "Cd", "Mf"};

constexpr std::array<std::string_view, kPhotometricQuantityCount> kSelectorTexts = {
    "H:  Horizontal distance from subject",
    "V:  Vertical distance from subject",
    "D:  Throw Distance in direct line",
    "F:  Beam or Field Angle",
    "C:  Focus Angle Off Horizontal",
    "K:  Focus Angle Off Vertical",
    "X:  Beam Oval Width",
    "Y:  Beam Oval Length",
    "Fc:  FootCandle  or Lx: Lux ",
    "Cd:  Candlepower",
    "mF:  Magnification factor",
};

constexpr std::string_view kChoicesH[] = {"D and V", "C and V", "D and C", "D and K", "K and V"};
constexpr std::string_view kChoicesV[] = {"D and H", "C and H", "D and C", "D and K", "K and H"};
constexpr std::string_view kChoicesD[] = {"X and F", "X and Mf", "V and H", "H and C",
                                          "C and V", "H and K",  "K and V", "Cd and Fc"};
constexpr std::string_view kChoicesF[] = {"Mf", "D and X"};
constexpr std::string_view kChoicesC[] = {"H and V", "D and V", "D and H", "K"};
constexpr std::string_view kChoicesK[] = {"H and V", "D and V", "D and H", "C"};
constexpr std::string_view kChoicesX[] = {"D and F", "D and Mf"};
constexpr std::string_view kChoicesY[] = {"V, F and K"};
constexpr std::string_view kChoicesFc[] = {"D (feet) and Cd", "D (meter) and Cd", "Lux",
                                           "Footcandles"};
constexpr std::string_view kChoicesCd[] = {"D (feet) and Fc", "D (meter) and Fc"};
constexpr std::string_view kChoicesMf[] = {"F", "X and D"};

const std::array<std::span<const std::string_view>, kPhotometricQuantityCount> kChoices = {
    kChoicesH, kChoicesV, kChoicesD,  kChoicesF,  kChoicesC, kChoicesK,
    kChoicesX, kChoicesY, kChoicesFc, kChoicesCd, kChoicesMf};

std::size_t IndexOf(PhotometricQuantity quantity) { return static_cast<std::size_t>(quantity); }

}  // namespace

std::string_view PhotometricLetter(PhotometricQuantity quantity) {
    // at() throws std::out_of_range for a value outside the enum instead of reading past the
    // table.
    return kLetters.at(IndexOf(quantity));
}

std::optional<PhotometricQuantity> PhotometricQuantityFromLetter(std::string_view letter) {
    // An exact, case-sensitive match: "Fc" is found, while "fc" or "FC" give nullopt.
    for (std::size_t i = 0; i < kLetters.size(); ++i) {
        if (kLetters[i] == letter) return static_cast<PhotometricQuantity>(i);
    }
    return std::nullopt;
}

std::string_view PhotometricSelectorText(PhotometricQuantity quantity) {
    return kSelectorTexts.at(IndexOf(quantity));
}

// Evaluate rejects any choice at or beyond the size of this list.
std::span<const std::string_view> PhotometricChoiceTexts(PhotometricQuantity target) {
    return kChoices.at(IndexOf(target));
}

std::optional<PhotometricFields> PhotometricFieldQuantities(PhotometricQuantity target,
                                                            int choice) {
    using Q = PhotometricQuantity;
    using F = PhotometricFields;
    // Each entry names the quantities for fields a, b and c in that order; the label may list them
    // the other way round, as H row 1, labelled C and V, puts V in a.
    static constexpr F kH[] = {
        {Q::D, Q::V}, {Q::V, Q::C}, {Q::D, Q::C}, {Q::D, Q::K}, {Q::V, Q::K}};
    static constexpr F kV[] = {
        {Q::D, Q::H}, {Q::H, Q::C}, {Q::D, Q::C}, {Q::D, Q::K}, {Q::H, Q::K}};
    static constexpr F kD[] = {{Q::X, Q::F}, {Q::X, Q::Mf}, {Q::V, Q::H}, {Q::H, Q::C},
                               {Q::V, Q::C}, {Q::H, Q::K},  {Q::V, Q::K}, {Q::Cd, Q::Fc}};
    static constexpr F kF[] = {{Q::Mf}, {Q::X, Q::D}};
    static constexpr F kC[] = {{Q::V, Q::H}, {Q::V, Q::D}, {Q::H, Q::D}, {Q::K}};
    static constexpr F kK[] = {{Q::H, Q::V}, {Q::D, Q::V}, {Q::H, Q::D}, {Q::C}};
    static constexpr F kX[] = {{Q::D, Q::F}, {Q::D, Q::Mf}};
    static constexpr F kY[] = {{Q::V, Q::F, Q::K}};
    static constexpr F kFc[] = {{Q::D, Q::Cd},
                                {Q::D, Q::Cd},
                                {Q::Fc, std::nullopt, std::nullopt, false},
                                {Q::Fc, std::nullopt, std::nullopt, false}};
    static constexpr F kCd[] = {{Q::D, Q::Fc}, {Q::D, Q::Fc}};
    static constexpr F kMf[] = {{Q::F}, {Q::X, Q::D}};
    static constexpr std::array<std::span<const F>, kPhotometricQuantityCount> kRows = {
        kH, kV, kD, kF, kC, kK, kX, kY, kFc, kCd, kMf};

    const auto targetIndex = IndexOf(target);
    // An out-of-range target or choice gives nullopt instead of throwing.
    if (targetIndex >= kRows.size() || choice < 0) return std::nullopt;
    const std::span<const F> rows = kRows[targetIndex];
    if (static_cast<std::size_t>(choice) >= rows.size()) return std::nullopt;
    return rows[static_cast<std::size_t>(choice)];
}

}  // namespace quillux::engine
