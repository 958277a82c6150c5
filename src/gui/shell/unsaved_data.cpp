/*
 * Keeps data files that could not be written when the program ended with nobody watching, and
 * offers them back at the next start. Keep writes a file's bytes to the first of Folders() that
 * accepts them, and Forget drops copies that are out of date. OfferKept, run before Data/ is read,
 * finds the kept files, asks once, and either copies them back or removes them. StandardError
 * gives the saves of such an end a messenger that prints instead of asking, and RemoveLeftovers
 * clears the leftover temporary files in Data/ and in these folders.
 */
#include "gui/shell/unsaved_data.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <cstdio>
#include <filesystem>

#include "engine/table/atomic_file.h"
#include "gui/shell/list_recovery.h"
#include "gui/shell/shell.h"
#include "gui/widgets/resource_file.h"
#include "gui/widgets/user_dialogs.h"

namespace quillux::gui {

namespace {

// The files of Data/ the program itself writes at its end.
const char* const kKeptNames[] = {
    "QxSetup.Qlx",          "DataFixture.dbd",          "DataFixtureUser.dbu",
    "DataManufacturer.dbd", "DataManufacturerUser.dbu", "DataRoadCase.dbu"};

// Converts through the local file name encoding, so std::filesystem opens the same bytes that Qt
// would.
std::filesystem::path FilePath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

void SayOnStandardError(const std::string& text) {
    std::fprintf(stderr, "quillux: %s\n", text.c_str());
    std::fflush(stderr);
}

class StandardErrorMessenger : public engine::Messenger {
public:
    // Newlines become spaces, so each message is one line: caption "Save" with text "Disk
    // full\nRetry?" prints "quillux: Save: Disk full Retry?".
    engine::MessageAnswer ShowMessage(engine::MessageKind, const std::string& caption,
                                      const std::string& text,
                                      engine::MessageButtons buttons) override {
        std::string line = caption + ": " + text;
        for (char& c : line)
            if (c == '\n') c = ' ';
        SayOnStandardError(line);
        // Nobody answers: a question is taken as declined.
        switch (buttons) {
            case engine::MessageButtons::Ok:
                return engine::MessageAnswer::Ok;
            case engine::MessageButtons::OkCancel:
                return engine::MessageAnswer::Cancel;
            // Any other choice of buttons, such as Yes and No, is answered No.
            default:
                return engine::MessageAnswer::No;
        }
    }
};

struct KeptFile {
    QString name;  // the file's name in Data/
    QString path;  // where it is kept
};

// For each name only the first folder holding it counts, in the order of Folders(), so a copy
// present in both folders is listed once.
std::vector<KeptFile> FindKept(const ShellState& state) {
    std::vector<KeptFile> found;
    for (const char* name : kKeptNames) {
        for (const QString& folder : UnsavedData::Folders(state)) {
            const QString path = folder + QString::fromLatin1(name);
            if (QFileInfo(path).isFile()) {
                found.push_back({QString::fromLatin1(name), path});
                break;
            }
        }
    }
    return found;
}

}  // namespace

const char* const UnsavedData::kQuestionCaption = "Recover Data";

QStringList UnsavedData::Folders(const ShellState& state) {
    // An unset or relative XDG_STATE_HOME is ignored, since the XDG base directory rules accept
    // only absolute paths, and ~/.local/state is used instead.
    QString base = QFile::decodeName(qgetenv("XDG_STATE_HOME"));
    if (!base.startsWith('/')) base = QDir::homePath() + QStringLiteral("/.local/state");
    const QFileInfo program(state.InstallDir);
    QString key = program.canonicalFilePath();
    // canonicalFilePath is empty when the path does not exist, so the plain absolute path is
    // hashed in that case.
    if (key.isEmpty()) key = program.absoluteFilePath();
    // The first 16 hex digits (8 bytes) of the SHA-256 give each program folder a folder of its
    // own under the user's state directory.
    const QByteArray hash =
        QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return {ListRecovery::Folder(state),
            base + QStringLiteral("/quillux/unsaved-") + QLatin1String(hash) + '/'};
}

bool UnsavedData::Keep(const ShellState& state, const std::string& fileName,
                       std::string_view bytes) {
    // The failure of each folder is collected, so a total loss reports all of them, joined by ";
    // ".
    std::string reasons;
    for (const QString& folder : Folders(state)) {
        const QString path = folder + QString::fromStdString(fileName);
        try {
            // mkpath also succeeds when the folder already exists. A failure becomes an exception,
            // like a failed write, so both cases move on to the next folder.
            if (!QDir().mkpath(folder))
                throw engine::FileWriteError("Cannot create folder \"" + folder.toStdString() +
                                             "\"");
            engine::WriteFileAtomically(FilePath(path), bytes);
            SayOnStandardError("the content of Data/" + fileName + " is kept in \"" +
                               path.toStdString() + "\"; the next start offers it back");
            return true;
        } catch (const std::exception& error) {
            reasons += std::string(reasons.empty() ? "" : "; ") + error.what();
        }
    }
    SayOnStandardError("the content of Data/" + fileName + " is lost: it could not be kept (" +
                       reasons + ")");
    return false;
}

// Removes the copy from every folder, not only the first, since it may sit in either one.
void UnsavedData::Forget(const ShellState& state, const std::string& fileName) {
    for (const QString& folder : Folders(state)) {
        const QString path = folder + QString::fromStdString(fileName);
        if (QFileInfo(path).isFile()) QFile::remove(path);
    }
}

void UnsavedData::OfferKept(const ShellState& state) {
    const std::vector<KeptFile> kept = FindKept(state);
    // Nothing is asked when nothing was kept, or when the program has already been told to end.
    if (kept.empty() || ListRecovery::ProgramEnding()) return;
    QString text = QStringLiteral(
        "The program could not save these files when it last ended; their contents were "
        "kept:\n\n");
    for (const KeptFile& file : kept) {
        const QDateTime when = QFileInfo(file.path).lastModified();
        text += QStringLiteral("    Data/%1 (%2), kept as \"%3\"\n")
                    .arg(file.name, QLocale().toString(when, QLocale::ShortFormat), file.path);
    }
    text += kept.size() == 1
                ? QStringLiteral(
                      "\nDo you want to put it back into the Data folder? No discards it "
                      "for good.")
                : QStringLiteral(
                      "\nDo you want to put them back into the Data folder? No "
                      "discards them for good.");
    const engine::MessageAnswer answer = UserDialogs::Current().Confirm(
        text.toStdString(), engine::MessageButtons::YesNo, kQuestionCaption);
    // Closed by a termination request, not answered by the user.
    if (ListRecovery::ProgramEnding()) return;
    // Any answer other than Yes discards every kept file.
    if (answer != engine::MessageAnswer::Yes) {
        for (const KeptFile& file : kept) QFile::remove(file.path);
        return;
    }
    QStringList failed;
    // Each kept copy is removed only after its content was written to Data/. A file that fails
    // keeps its copy, and its reason is collected.
    for (const KeptFile& file : kept) {
        bool read = false;
        const QByteArray bytes = ReadResourceFile(file.path, &read);
        try {
            if (!read)
                throw engine::FileWriteError("Cannot read \"" + file.path.toStdString() + "\"");
            engine::WriteFileAtomically(FilePath(state.DataPath(file.name)),
                                        std::string_view(bytes.constData(), size_t(bytes.size())));
            QFile::remove(file.path);
        } catch (const std::exception& error) {
            failed << QString::fromStdString(error.what());
        }
    }
    if (!failed.isEmpty()) {
        UserDialogs::Current().Warning(
            (QStringLiteral("These files could not be put back; they stay kept and are offered "
                            "again at the next start:\n\n") +
             failed.join('\n'))
                .toStdString());
    }
}

// One messenger serves the whole run, made on first use.
engine::Messenger& UnsavedData::StandardError() {
    static StandardErrorMessenger messenger;
    return messenger;
}

// Covers Data/ itself and both of Folders().
void UnsavedData::RemoveLeftovers(const ShellState& state) {
    engine::RemoveAtomicWriteLeftovers(FilePath(state.DataPath(QString())));
    for (const QString& folder : Folders(state))
        engine::RemoveAtomicWriteLeftovers(FilePath(folder));
}

}  // namespace quillux::gui
