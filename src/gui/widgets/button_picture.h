#pragma once

#include <QIcon>
#include <QString>

namespace quillux::gui {

// A button picture read from a file: its bottom-left pixel is the transparent colour. A
// picture that is missing or cannot be read gives a null icon.
QIcon ButtonPicture(const QString& path);

}  // namespace quillux::gui
