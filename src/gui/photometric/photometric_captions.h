#pragma once

#include "engine/photometric/photometric_quantity.h"

namespace quillux::gui {

// The texts the photometric window shows for one (target, choice): the formula caption, the
// labels of the input fields A, B, C and of the results A, B. A label is empty where the
// field is hidden; which quantity each field holds comes from the engine's field table.
struct PhotometricCaptions {
    const char* formula;
    const char* fieldA;
    const char* fieldB;
    const char* fieldC;
    const char* resultA;
    const char* resultB;
};

// Nothing for a choice outside the target's list.
const PhotometricCaptions* PhotometricCaptionsOf(engine::PhotometricQuantity target, int choice);

}  // namespace quillux::gui
