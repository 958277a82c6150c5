#include "gui/widgets/resource_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QImageReader>
#include <cerrno>

namespace quillux::gui {

namespace {

// The format Qt reads itself whose signature starts `bytes`, else nullptr.
const char* PictureFormat(const QByteArray& bytes) {
    if (bytes.startsWith("BM")) return "BMP";
    if (bytes.startsWith("\x89PNG\r\n\x1a\n")) return "PNG";
    return nullptr;
}

}  // namespace

QByteArray ReadResourceFile(const QString& path, bool* ok) {
    if (ok != nullptr) *ok = false;
    const QByteArray name = path.toLocal8Bit();
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return {};
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return {};
    }
    QByteArray bytes;
    bytes.reserve(qsizetype(status.st_size));
    char buffer[65536];
    bool failed = false;
    while (true) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) failed = true;
        if (count <= 0) break;
        bytes.append(buffer, qsizetype(count));
    }
    ::close(fd);
    if (failed) return {};
    if (ok != nullptr) *ok = true;
    return bytes;
}

QImage LoadResourcePicture(const QString& path) {
    bool ok = false;
    const QByteArray bytes = ReadResourceFile(path, &ok);
    if (!ok || bytes.isEmpty()) return {};
    // The program's pictures are bitmaps. Named by their first bytes, and with the search for
    // another reader switched off, they go straight to Qt's own reader instead of through
    // every image plug-in, which Qt would load (with the libraries they need) to ask first.
    if (const char* format = PictureFormat(bytes)) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, format);
        reader.setAutoDetectImageFormat(false);
        QImage picture = reader.read();
        if (!picture.isNull()) return picture;
    }
    return QImage::fromData(bytes);
}

}  // namespace quillux::gui
