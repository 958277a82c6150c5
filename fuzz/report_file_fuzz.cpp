// The program's own report file reader. The fuzzed bytes are the payload; the harness puts a
// valid header and checksum around it (otherwise nearly every input would stop at the
// checksum), and every tenth input is taken as a whole file as it stands.
#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "gui/report/report_file.h"

namespace {

using quillux::gui::ReportFile;

// Made once and never destroyed: libFuzzer ends the process with exit(), after its own
// argument count (which the application keeps a reference to) is gone.
QGuiApplication* gApplication = nullptr;
QTemporaryDir* gFolder = nullptr;
int gArgc = 1;
char gProgramName[] = "report_file_fuzz";
char* gArgv[] = {gProgramName, nullptr};
unsigned gInputs = 0;

QByteArray WholeFile(const QByteArray& payload) {
    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out.writeRawData("QLXREPORT", 9);
    out << ReportFile::kFormatVersion << quint64(payload.size());
    const QByteArray hash = QCryptographicHash::hash(payload, QCryptographicHash::Sha256);
    out.writeRawData(hash.constData(), int(hash.size()));
    out.writeRawData(payload.constData(), int(payload.size()));
    return file;
}

// QUILLUX_FUZZ_WRITE_SEED=<file>: writes the payload of a small two-page report there and
// exits (how the committed seed was made).
void WriteSeed(const QString& path) {
    quillux::gui::ReportDocument document;
    document.title = QStringLiteral("Seed Report");
    document.pageSize = QSizeF(612, 792);
    for (int page = 0; page < 2; ++page) {
        quillux::gui::ReportPage content;
        quillux::gui::ReportPageItem text;
        text.rect = QRectF(36, 36, 300, 14);
        text.text = QStringLiteral("Page %1: 230.00 Volts").arg(page + 1);
        content.items.push_back(text);
        quillux::gui::ReportPageItem line;
        line.kind = quillux::gui::ReportPageItem::Kind::Line;
        line.rect = QRectF(36, 60, 540, 0);
        content.items.push_back(line);
        quillux::gui::ReportPageItem picture;
        picture.kind = quillux::gui::ReportPageItem::Kind::Picture;
        picture.rect = QRectF(36, 80, 8, 8);
        picture.picture = QImage(2, 2, QImage::Format_RGB32);
        picture.picture.fill(Qt::red);
        content.items.push_back(picture);
        document.pages.push_back(content);
    }
    const QString whole = gFolder->filePath(QStringLiteral("seed.qrp"));
    QString error;
    if (!ReportFile::Save(document, whole, &error)) std::abort();
    QFile in(whole);
    if (!in.open(QIODevice::ReadOnly)) std::abort();
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly)) std::abort();
    out.write(in.readAll().mid(9 + 4 + 8 + 32));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    gApplication = new QGuiApplication(gArgc, gArgv);
    gFolder = new QTemporaryDir();
    if (const QByteArray seed = qgetenv("QUILLUX_FUZZ_WRITE_SEED"); !seed.isEmpty()) {
        WriteSeed(QString::fromLocal8Bit(seed));
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const bool asItStands = size > 0 && data[0] % 10 == 0;
    const QString path = gFolder->filePath(QStringLiteral("fuzz.qrp"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        file.write(asItStands ? bytes : WholeFile(bytes));
    }
    QString error;
    const auto document = ReportFile::Load(path, &error);
    if (document.has_value() == !error.isEmpty()) std::abort();
    // Saving goes through a synced temporary file: only now and then, or the fuzzer would
    // spend its time waiting for the disk.
    if (document && ++gInputs % 64 == 0) {
        // What was read saves and reads back.
        const QString again = gFolder->filePath(QStringLiteral("again.qrp"));
        if (!ReportFile::Save(*document, again, &error)) std::abort();
        if (!ReportFile::Load(again, &error)) std::abort();
    }
    return 0;
}
