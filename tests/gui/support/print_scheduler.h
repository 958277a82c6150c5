#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace quillux::testing {

// A CUPS scheduler of the test's own: cupsd started as a child process with its socket, spool,
// state and logs in a temporary folder; no system service or system file is touched. Its
// queues are file-backed raw queues, and finished jobs are kept, so the document a job brought
// stays in the spool exactly as the program sent it (a PDF). The process that prints must
// point CUPS_SERVER at Socket() before its first print request.
class PrintScheduler {
public:
    PrintScheduler();
    ~PrintScheduler();
    PrintScheduler(const PrintScheduler&) = delete;
    PrintScheduler& operator=(const PrintScheduler&) = delete;

    // Empty when the scheduler runs, otherwise why it does not (with its log).
    const QString& Error() const { return error_; }
    QString Socket() const;

    // Each returns the command's output on failure, empty on success.
    QString AddQueue(const QString& name);
    QString RemoveQueue(const QString& name);
    QString RefuseJobs(const QString& name);

    // Spool files of the documents of the finished jobs of queue `name`, oldest first.
    QStringList FinishedJobDocuments(const QString& name) const;
    // Ids of every job the queue holds or held, whatever its state.
    QStringList AllJobs(const QString& name) const;

private:
    QString Run(const QString& program, const QStringList& arguments,
                QString* output = nullptr) const;
    QString Log() const;

    QTemporaryDir folder_;
    QProcess cupsd_;
    QString error_;
};

}  // namespace quillux::testing
