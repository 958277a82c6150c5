#pragma once

#include <QObject>

class QSocketNotifier;

namespace quillux::gui {

// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal on the window thread (the handler only
// writes one byte into a pipe), so the program can shut down in order instead of dying with
// the setup record and the tables unsaved. One instance per process.
//
// The program calls Block() as its very first step, before any thread or window exists; the
// constructor installs the handler and only then lets the signals through, so a signal that
// arrived in between waits and reaches the handler instead of killing the process.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    // Holds SIGTERM, SIGINT and SIGHUP back for the calling thread (and every thread it
    // starts later); they stay pending until a TerminationSignals exists.
    static void Block();
    // True once any of them has been received by this process.
    static bool Received();

signals:
    void TerminationRequested(int signalNumber);

private:
    static void Handler(int signalNumber);
    void ReadSignal();

    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace quillux::gui
