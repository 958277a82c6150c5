#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace quillux::gui {

// Files the windows show (pictures, warning texts) are read only when they are regular
// files: a FIFO, a device or a folder put in their place is refused at once instead of
// holding the window thread (and with it every signal handler) until someone writes to it.

// The whole file, or nothing (`ok` false) when it is missing, not a regular file or unreadable.
QByteArray ReadResourceFile(const QString& path, bool* ok = nullptr);

// The picture in the file, or a null image when the file cannot be read or decoded.
QImage LoadResourcePicture(const QString& path);

}  // namespace quillux::gui
