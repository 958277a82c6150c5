#include "gui/shell/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMetaMethod>
#include <QSocketNotifier>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace quillux::gui {

namespace {
constexpr int kConnectTimeoutMs = 1000;
constexpr int kLockTimeoutMs = 5000;
}  // namespace

SingleInstance::SingleInstance(QString serverName, QObject* parent)
    : QObject(parent), serverName_(std::move(serverName)) {}

SingleInstance::~SingleInstance() {
    while (!clients_.empty()) CloseClient(clients_.begin()->first);
    if (listenFd_ >= 0) {
        delete listenNotifier_;
        ::close(listenFd_);
        // Only the socket this copy bound: a later copy may have replaced a stale one since.
        struct stat status {};
        if (::lstat(listenPath_.constData(), &status) == 0 && S_ISSOCK(status.st_mode))
            ::unlink(listenPath_.constData());
    }
}

namespace {

// A folder this user owns, that is no link and that nobody else may enter.
bool PrivateFolder(const QByteArray& path) {
    struct stat status {};
    if (::lstat(path.constData(), &status) != 0) return false;
    return S_ISDIR(status.st_mode) && status.st_uid == ::getuid() && (status.st_mode & 077) == 0;
}

// Held while this copy decides whether it is the first. The kernel lets go of it when the
// process ends, so a crashed copy never leaves it held; the file itself stays, since removing
// it would let two later copies lock two different files. (Qt's lock file writes its owner
// and waits for the disk at every start.)
class StartLock {
public:
    explicit StartLock(const QByteArray& path)
        : fd_(::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600)) {
        if (fd_ < 0) return;
        QElapsedTimer waited;
        waited.start();
        while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            if ((errno != EWOULDBLOCK && errno != EINTR) || waited.elapsed() >= kLockTimeoutMs)
                return;  // going on unlocked, as before, rather than never starting
            ::usleep(10000);
        }
    }
    ~StartLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    StartLock(const StartLock&) = delete;
    StartLock& operator=(const StartLock&) = delete;

private:
    int fd_;
};

// False when the path does not fit a socket address.
bool SocketAddress(const QByteArray& path, sockaddr_un& address) {
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || std::size_t(path.size()) >= sizeof(address.sun_path)) return false;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    return true;
}

int NewSocket() { return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0); }

bool BindAndListen(int fd, const QByteArray& path) {
    sockaddr_un address;
    return SocketAddress(path, address) &&
           ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0 &&
           ::listen(fd, SOMAXCONN) == 0;
}

}  // namespace

QString SingleInstance::RuntimeFolder() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.startsWith('/')) {
        struct stat status {};
        if (::stat(runtime.constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
            status.st_uid == ::getuid())
            return QFile::decodeName(runtime);
    }
    const QByteArray own = QByteArray("/tmp/quillux-") + QByteArray::number(::getuid());
    if (::mkdir(own.constData(), 0700) != 0 && errno != EEXIST) return QDir::tempPath();
    return PrivateFolder(own) ? QFile::decodeName(own) : QDir::tempPath();
}

QString SingleInstance::DefaultServerName(const QString& programFolder) {
    const QFileInfo folder(programFolder);
    QString key = folder.canonicalFilePath();
    if (key.isEmpty()) key = folder.absoluteFilePath();
    const QByteArray hash =
        QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return RuntimeFolder() +
           QStringLiteral("/quillux-%1-%2").arg(::getuid()).arg(QLatin1String(hash));
}

bool SingleInstance::HandOverToRunningCopy() {
    // Two copies started at the same moment must not both decide they are the first.
    const QString lockName = serverName_ + QStringLiteral(".lock");
    const StartLock lock(QFile::encodeName(
        QDir::isAbsolutePath(lockName) ? lockName : QDir(RuntimeFolder()).filePath(lockName)));

    const QByteArray path = QFile::encodeName(QDir::isAbsolutePath(serverName_)
                                                  ? serverName_
                                                  : QDir(QDir::tempPath()).filePath(serverName_));
    sockaddr_un address;
    if (SocketAddress(path, address)) {
        const int fd = NewSocket();
        if (fd >= 0) {
            // A copy too busy to accept is given a second, as before.
            const timeval timeout{kConnectTimeoutMs / 1000, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof(timeout));
            if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) {
                const QByteArray request = QByteArray::number(kRestoreMessage) + '\n';
                [[maybe_unused]] const ssize_t sent =
                    ::send(fd, request.constData(), std::size_t(request.size()), MSG_NOSIGNAL);
                ::close(fd);
                return true;
            }
            ::close(fd);
        }
    }
    if (!Listen(path)) {
        // What a crashed copy left answers nothing: it is replaced.
        ::unlink(path.constData());
        Listen(path);
    }
    return false;
}

bool SingleInstance::Listen(const QByteArray& path) {
    const int fd = NewSocket();
    if (fd < 0) return false;
    // Nobody else reaches a socket in a folder only this user may enter, whatever the
    // socket's own permissions. Elsewhere it is made in a private folder of its own, given
    // owner-only permissions there and then moved into place, so it is never open to others
    // (a stale socket there is replaced; the lock keeps a live one from being).
    const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(path)).absolutePath());
    bool listening = false;
    if (PrivateFolder(folder)) {
        listening = BindAndListen(fd, path);
    } else {
        QByteArray privateFolder = folder + "/.quillux-XXXXXX";
        if (::mkdtemp(privateFolder.data()) != nullptr) {
            const QByteArray inside = privateFolder + "/s";
            listening = BindAndListen(fd, inside) && ::chmod(inside.constData(), S_IRWXU) == 0 &&
                        ::rename(inside.constData(), path.constData()) == 0;
            if (!listening) ::unlink(inside.constData());
            ::rmdir(privateFolder.constData());
        }
    }
    if (!listening) {
        ::close(fd);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    listenFd_ = fd;
    listenPath_ = path;
    listenNotifier_ = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, this);
    connect(listenNotifier_, &QSocketNotifier::activated, this, &SingleInstance::AcceptRequests);
    return true;
}

bool SingleInstance::IsListening() const { return listenFd_ >= 0; }

bool SingleInstance::TakePendingRestore() {
    const bool pending = pendingRestore_;
    pendingRestore_ = false;
    return pending;
}

void SingleInstance::AcceptRequests() {
    while (true) {
        const int client = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (client < 0) {
            if (errno == EINTR) continue;
            return;  // none left (EAGAIN), or one that gave up before it was taken
        }
        Client& entry = clients_[client];
        entry.notifier = new QSocketNotifier(qintptr(client), QSocketNotifier::Read, this);
        connect(entry.notifier, &QSocketNotifier::activated, this,
                [this, client] { ReadRequests(client); });
        ReadRequests(client);
    }
}

void SingleInstance::ReadRequests(int client) {
    const auto found = clients_.find(client);
    if (found == clients_.end()) return;
    QByteArray& pending = found->second.pending;
    char buffer[256];
    bool ended = false;
    while (true) {
        const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
        if (got > 0) {
            pending.append(buffer, qsizetype(got));
            continue;
        }
        if (got < 0 && errno == EINTR) continue;
        ended = got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        break;
    }
    int requests = 0;
    qsizetype lineEnd = 0;
    while ((lineEnd = pending.indexOf('\n')) >= 0) {
        if (pending.left(lineEnd).trimmed() == QByteArray::number(kRestoreMessage)) ++requests;
        pending.remove(0, lineEnd + 1);
    }
    // A request never needs more than a line: a client that sends endless text is dropped.
    if (ended || pending.size() > 4096) CloseClient(client);
    // Last: a receiver may run an event loop of its own, in which this client may go.
    for (int i = 0; i < requests; ++i) {
        if (isSignalConnected(QMetaMethod::fromSignal(&SingleInstance::RestoreRequested))) {
            emit RestoreRequested();
        } else {
            pendingRestore_ = true;
        }
    }
}

void SingleInstance::CloseClient(int client) {
    const auto found = clients_.find(client);
    if (found == clients_.end()) return;
    found->second.notifier->setEnabled(false);
    found->second.notifier->deleteLater();
    clients_.erase(found);
    ::close(client);
}

}  // namespace quillux::gui
