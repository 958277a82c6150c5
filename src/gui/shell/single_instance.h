#pragma once

#include <QByteArray>
#include <QDir>
#include <QObject>
#include <QString>
#include <map>

class QSocketNotifier;

namespace quillux::gui {

// One running copy per user and program folder. The first copy listens on a local socket
// named after the user and the program folder, in the user's runtime folder (never under
// $TMPDIR, which differs between a terminal and a desktop launcher); a later start in the same
// folder connects, asks the running copy to wake up and ends without showing anything. A
// socket left behind by a copy that crashed answers no connection and is replaced.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // The wake-up request, as the running copy has always understood it.
    static constexpr int kRestoreMessage = 5120;

    // The socket's full path for the program folder `programFolder` (symbolic links
    // resolved): "<RuntimeFolder>/quillux-<uid>-<hash of the folder>". The lock file is the
    // same path with ".lock" added.
    static QString DefaultServerName(const QString& programFolder = QDir::currentPath());
    // $XDG_RUNTIME_DIR when it is a folder of this user's; otherwise "/tmp/quillux-<uid>",
    // made and kept private to the user (a folder there that another user owns, or a link,
    // is not used: then the system's temporary folder is the last resort).
    static QString RuntimeFolder();

    explicit SingleInstance(QString serverName = DefaultServerName(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // Looks for a running copy and, when there is one, asks it to wake up: true means this
    // copy must end. Otherwise starts listening (removing a stale socket) and returns false.
    bool HandOverToRunningCopy();

    bool IsListening() const;

    // True once a wake-up arrived that nobody has taken yet (RestoreRequested has no
    // receiver while the main window is still being created).
    bool TakePendingRestore();

signals:
    void RestoreRequested();

private:
    // Plain Unix-domain sockets: Qt's local sockets would load Qt Network, and with it the
    // Kerberos and proxy libraries, into every start.
    bool Listen(const QByteArray& path);
    void AcceptRequests();
    void ReadRequests(int client);
    void CloseClient(int client);

    struct Client {
        QSocketNotifier* notifier = nullptr;
        QByteArray pending;  // what arrived after the last line end
    };

    QString serverName_;
    QByteArray listenPath_;  // the socket this copy bound, removed again when it ends
    int listenFd_ = -1;
    QSocketNotifier* listenNotifier_ = nullptr;
    std::map<int, Client> clients_;
    bool pendingRestore_ = false;
};

}  // namespace quillux::gui
