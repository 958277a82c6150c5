#include "gui/shell/single_instance.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QMetaMethod>
#include <cerrno>

namespace quillux::gui {

namespace {
constexpr int kConnectTimeoutMs = 1000;
constexpr int kLockTimeoutMs = 5000;
}  // namespace

SingleInstance::SingleInstance(QString serverName, QObject* parent)
    : QObject(parent), serverName_(std::move(serverName)) {}

SingleInstance::~SingleInstance() = default;

namespace {

// A folder this user owns, that is no link and that nobody else may enter.
bool PrivateFolder(const QByteArray& path) {
    struct stat status {};
    if (::lstat(path.constData(), &status) != 0) return false;
    return S_ISDIR(status.st_mode) && status.st_uid == ::getuid() && (status.st_mode & 077) == 0;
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
    QLockFile lock(QDir::isAbsolutePath(lockName) ? lockName
                                                  : QDir(RuntimeFolder()).filePath(lockName));
    lock.tryLock(kLockTimeoutMs);

    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (socket.waitForConnected(kConnectTimeoutMs)) {
        socket.write(QByteArray::number(kRestoreMessage) + '\n');
        socket.waitForBytesWritten(kConnectTimeoutMs);
        socket.disconnectFromServer();
        if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(kConnectTimeoutMs);
        return true;
    }

    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(serverName_)) {
        QLocalServer::removeServer(serverName_);
        server_->listen(serverName_);
    }
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::ReadRequests);
    return false;
}

bool SingleInstance::IsListening() const { return server_ != nullptr && server_->isListening(); }

bool SingleInstance::TakePendingRestore() {
    const bool pending = pendingRestore_;
    pendingRestore_ = false;
    return pending;
}

void SingleInstance::ReadRequests() {
    while (QLocalSocket* client = server_->nextPendingConnection()) {
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        auto handle = [this, client] {
            while (client->canReadLine()) {
                const QByteArray line = client->readLine().trimmed();
                if (line != QByteArray::number(kRestoreMessage)) continue;
                if (isSignalConnected(QMetaMethod::fromSignal(&SingleInstance::RestoreRequested))) {
                    emit RestoreRequested();
                } else {
                    pendingRestore_ = true;
                }
            }
        };
        connect(client, &QLocalSocket::readyRead, this, handle);
        handle();
    }
}

}  // namespace quillux::gui
