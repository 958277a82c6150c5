/*
 * Runs a private CUPS scheduler for tests. The constructor makes a temporary folder, writes
 * cupsd.conf and cups-files.conf into it, starts cupsd as a child process and polls until the
 * scheduler answers on its socket. Each queue operation and query goes through Run, which starts a
 * CUPS client tool with CUPS_SERVER pointed at that socket. Run returns an empty string on success
 * and a message otherwise. The constructor stops at its first failure and leaves the reason in
 * error_. The destructor stops the child.
 */
#include "gui/support/print_scheduler.h"

#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

namespace quillux::testing {

namespace {

// kStartMs bounds the wait for cupsd to start, to answer and to exit; kCommandMs bounds each
// client command that Run starts.
constexpr int kStartMs = 30000;
constexpr int kCommandMs = 30000;

// Searches only these three system folders, not PATH, so a tool installed elsewhere is reported as
// not installed.
QString Find(const QString& program) {
    return QStandardPaths::findExecutable(
        program,
        {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin"), QStringLiteral("/sbin")});
}

// True only when the file opened, truncated, and every UTF-8 byte of the text was written.
bool Write(const QString& path, const QString& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(text.toUtf8()) == text.toUtf8().size();
}

}  // namespace

// Each failing step sets error_ and returns, so the later steps never run and Error() names the
// first step that failed.
PrintScheduler::PrintScheduler() {
    if (!folder_.isValid()) {
        error_ = QStringLiteral("no temporary folder");
        return;
    }
    const QString cupsd = Find(QStringLiteral("cupsd"));
    if (cupsd.isEmpty()) {
        error_ = QStringLiteral("cupsd is not installed (Debian package cups-daemon)");
        return;
    }
    const QString base = folder_.path();
    // Run as root, the scheduler hands jobs to its unprivileged user (lp), which must reach
    // the folder.
    QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                    QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                    QFile::ExeOther);
    // These subfolders are the paths that cups-files.conf below names, so they exist before cupsd
    // reads it.
    for (const char* sub : {"spool", "spool/tmp", "cache", "state", "log", "ppd"})
        QDir(base).mkpath(QString::fromLatin1(sub));
    // The scheduler listens only on a socket inside the folder. The two Preserve lines keep
    // completed jobs and their files, which FinishedJobDocuments relies on. The policy lets every
    // request through without authentication.
    const QString config = QStringLiteral(
                               "Listen %1/cups.sock\n"
                               "Browsing Off\n"
                               "BrowseLocalProtocols none\n"
                               "DefaultAuthType None\n"
                               "WebInterface No\n"
                               "LogLevel info\n"
                               "PreserveJobFiles Yes\n"
                               "PreserveJobHistory Yes\n"
                               "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                               "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                               "  </Limit>\n</Policy>\n")
                               .arg(base);
    QString files = QStringLiteral(
                        "ServerRoot %1\n"
                        "RequestRoot %1/spool\n"
                        "TempDir %1/spool/tmp\n"
                        "CacheDir %1/cache\n"
                        "StateDir %1/state\n"
                        "AccessLog %1/log/access_log\n"
                        "ErrorLog %1/log/error_log\n"
                        "PageLog %1/log/page_log\n"
                        "Printcap %1/printcap\n"
                        "FileDevice Yes\n")
                        .arg(base);
    // Not root: the scheduler can only run as the user it was started by.
    if (::geteuid() != 0) {
        files += QStringLiteral("User %1\nGroup %2\n").arg(::geteuid()).arg(::getegid());
    }
    // Both files must exist before start, because cupsd reads them when it starts.
    if (!Write(base + QStringLiteral("/cupsd.conf"), config) ||
        !Write(base + QStringLiteral("/cups-files.conf"), files)) {
        error_ = QStringLiteral("cannot write the scheduler's configuration in ") + base;
        return;
    }
    cupsd_.setProcessChannelMode(QProcess::MergedChannels);
    // "-f" keeps cupsd in the foreground, so it stays this QProcess's child and state() follows
    // the scheduler itself. "-c" and "-s" name the two files just written.
    cupsd_.start(cupsd,
                 {QStringLiteral("-f"), QStringLiteral("-c"), base + QStringLiteral("/cupsd.conf"),
                  QStringLiteral("-s"), base + QStringLiteral("/cups-files.conf")});
    if (!cupsd_.waitForStarted(kStartMs)) {
        error_ = QStringLiteral("cupsd did not start: ") + cupsd_.errorString();
        return;
    }
    // Up once it answers on its socket.
    const QDeadlineTimer deadline(kStartMs);
    while (true) {
        QString output;
        // The socket file is checked first. "lpstat -r" then counts as up only when it exits with
        // status 0, which makes Run return an empty string.
        if (QFileInfo::exists(Socket()) &&
            Run(QStringLiteral("lpstat"), {QStringLiteral("-r")}, &output).isEmpty())
            break;
        // When cupsd has exited or 30 s have passed, the error carries its merged output and its
        // error_log. Otherwise the loop polls again after 100 ms.
        if (cupsd_.state() != QProcess::Running || deadline.hasExpired()) {
            error_ = QStringLiteral("cupsd did not come up:\n") +
                     QString::fromLocal8Bit(cupsd_.readAll()) + Log();
            return;
        }
        QThread::msleep(100);
    }
}

// Asks cupsd to stop and waits up to kStartMs, then kills it. A scheduler that never started is
// NotRunning, so nothing is done.
PrintScheduler::~PrintScheduler() {
    if (cupsd_.state() != QProcess::NotRunning) {
        cupsd_.terminate();
        if (!cupsd_.waitForFinished(kStartMs)) {
            cupsd_.kill();
            cupsd_.waitForFinished(kStartMs);
        }
    }
}

QString PrintScheduler::Socket() const { return folder_.path() + QStringLiteral("/cups.sock"); }

// Returns empty only when the tool exited normally with code 0. Otherwise it returns why: not
// found, timed out, or the command line followed by its merged output.
QString PrintScheduler::Run(const QString& program, const QStringList& arguments,
                            QString* output) const {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // CUPS_SERVER makes the client tool talk to this scheduler's socket instead of the system's
    // scheduler.
    environment.insert(QStringLiteral("CUPS_SERVER"), Socket());
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    const QString path = Find(program);
    if (path.isEmpty())
        return program + QStringLiteral(" is not installed (Debian package cups-client)");
    process.start(path, arguments);
    // On a timeout *output is left untouched.
    if (!process.waitForFinished(kCommandMs)) return program + QStringLiteral(" did not finish");
    const QString text = QString::fromLocal8Bit(process.readAll());
    // *output is filled before the exit status is checked, so a caller also gets what a failed
    // command printed.
    if (output) *output = text;
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return program + ' ' + arguments.join(' ') + QStringLiteral(": ") + text;
    return {};
}

QString PrintScheduler::Log() const {
    QFile log(folder_.path() + QStringLiteral("/log/error_log"));
    return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QString();
}

QString PrintScheduler::AddQueue(const QString& name) {
    // "-m raw": no driver and no filter, the job's document is kept as sent. lpadmin says raw
    // queues are deprecated on standard error; the exit status is what counts.
    const QString failure =
        Run(QStringLiteral("lpadmin"),
            {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
             QStringLiteral("file:///dev/null"), QStringLiteral("-m"), QStringLiteral("raw")});
    // Only an lpadmin failure appends the scheduler's error_log. cupsaccept is run only after
    // lpadmin succeeded, and its result is returned as it is.
    if (!failure.isEmpty()) return failure + Log();
    return Run(QStringLiteral("cupsaccept"), {name});
}

QString PrintScheduler::RemoveQueue(const QString& name) {
    return Run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), name});
}

QString PrintScheduler::RefuseJobs(const QString& name) {
    // The queue stops accepting new jobs, with "out of paper" as the stated reason.
    return Run(QStringLiteral("cupsreject"),
               {QStringLiteral("-r"), QStringLiteral("out of paper"), name});
}

QStringList PrintScheduler::AllJobs(const QString& name) const {
    QString output;
    // Run's result is ignored. A failed lpstat leaves whatever it printed, and usually no line
    // matches, so the list is empty.
    Run(QStringLiteral("lpstat"),
        {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o"), name}, &output);
    QStringList ids;
    // Matches lines that begin with the queue name, a dash, digits and whitespace. For queue
    // "Office", the line "Office-12 user 1024 ..." gives "12". The name is escaped so regex
    // characters in it match literally.
    const QRegularExpression job(
        QStringLiteral("^%1-(\\d+)\\s").arg(QRegularExpression::escape(name)),
        QRegularExpression::MultilineOption);
    for (auto match = job.globalMatch(output); match.hasNext();) ids << match.next().captured(1);
    return ids;
}

QStringList PrintScheduler::FinishedJobDocuments(const QString& name) const {
    QString output;
    Run(QStringLiteral("lpstat"),
        {QStringLiteral("-W"), QStringLiteral("completed"), QStringLiteral("-o"), name}, &output);
    QList<int> ids;
    const QRegularExpression job(
        QStringLiteral("^%1-(\\d+)\\s").arg(QRegularExpression::escape(name)),
        QRegularExpression::MultilineOption);
    for (auto match = job.globalMatch(output); match.hasNext();)
        ids << match.next().captured(1).toInt();
    // Ids are sorted as numbers so that 9 comes before 10, which a string sort would reverse.
    // Ascending ids are taken as oldest first.
    std::sort(ids.begin(), ids.end());
    QStringList documents;
    // Each path is the job's first document in the spool: id 7 gives spool/d00007-001, zero-padded
    // to five digits.
    for (int id : ids)
        documents << folder_.path() +
                         QStringLiteral("/spool/d%1-001").arg(id, 5, 10, QLatin1Char('0'));
    return documents;
}

}  // namespace quillux::testing
