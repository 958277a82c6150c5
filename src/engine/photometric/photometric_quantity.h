#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace quillux::engine {

// The eleven quantities of one luminaire and its subject, in the order of the target selector
// `PhotoDropBox1` and of the remembered values `Ph_H` .. `Ph_Mf`.
enum class PhotometricQuantity { H = 0, V, D, F, C, K, X, Y, Fc, Cd, Mf };

inline constexpr int kPhotometricQuantityCount = 11;

// "H", "V", ... "Fc", "Cd", "Mf".
std::string_view PhotometricLetter(PhotometricQuantity quantity);
std::optional<PhotometricQuantity> PhotometricQuantityFromLetter(std::string_view letter);

// The item text of the target selector, blanks as the window shows them.
std::string_view PhotometricSelectorText(PhotometricQuantity quantity);

// The items of the known-quantities selector `CBKnowing` for a target, in list order.
std::span<const std::string_view> PhotometricChoiceTexts(PhotometricQuantity target);

// What the three input fields A, B and C hold for one (target, choice): the quantity of each
// field the formula reads (a row uses its leading fields; an unused field has none).
struct PhotometricFields {
    PhotometricQuantity a;
    std::optional<PhotometricQuantity> b = std::nullopt;
    std::optional<PhotometricQuantity> c = std::nullopt;
    // False for the two lux conversions of Fc: their field is no remembered value, so the
    // window fills nothing and the evaluation remembers nothing.
    bool remembered = true;

    int Count() const { return c ? 3 : b ? 2 : 1; }
};

// The one table of field quantities the calculator evaluates with and the window lays its
// fields out by; nothing for a choice outside the target's list.
std::optional<PhotometricFields> PhotometricFieldQuantities(PhotometricQuantity target, int choice);

}  // namespace quillux::engine
