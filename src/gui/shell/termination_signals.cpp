/*
 * Delivers termination signals through a self-pipe. The handler sets a flag and writes the signal
 * number as one byte into one end of a nonblocking socket pair. A socket notifier on the other end
 * reads those bytes on the window thread and emits TerminationRequested for each. Block must run
 * before any thread starts so that every later thread inherits the mask. The constructor installs
 * the handler before it unblocks.
 */
#include "gui/shell/termination_signals.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <csignal>

namespace quillux::gui {

namespace {
// [0] is written by the signal handler, [1] is read on the window thread.
int gSignalPipe[2] = {-1, -1};
volatile std::sig_atomic_t gReceived = 0;
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

sigset_t TerminationSet() {
    sigset_t set;
    sigemptyset(&set);
    for (int signalNumber : kSignals) sigaddset(&set, signalNumber);
    return set;
}
}  // namespace

void TerminationSignals::Block() {
    const sigset_t set = TerminationSet();
    ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

bool TerminationSignals::Received() { return gReceived != 0; }

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gSignalPipe) == 0) {
        // Both ends are nonblocking: a full buffer never stalls the handler, and ReadSignal's loop
        // stops with EAGAIN once the pipe is drained.
        for (int fd : gSignalPipe) ::fcntl(fd, F_SETFL, O_NONBLOCK);
        notifier_ = new QSocketNotifier(gSignalPipe[1], QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::ReadSignal);
    }

    struct sigaction action {};
    action.sa_handler = &TerminationSignals::Handler;
    sigemptyset(&action.sa_mask);
    // System calls interrupted by the handler resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (int signalNumber : kSignals) ::sigaction(signalNumber, &action, nullptr);

    // A signal held back since Block() is delivered here, to the handler just installed.
    const sigset_t set = TerminationSet();
    ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

TerminationSignals::~TerminationSignals() {
    // Default handlers come back before the pipe closes, so a later signal ends the process as
    // usual instead of reaching this handler.
    for (int signalNumber : kSignals) ::signal(signalNumber, SIG_DFL);
    delete notifier_;
    for (int& fd : gSignalPipe) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
}

void TerminationSignals::Handler(int signalNumber) {
    // Only async-signal-safe calls here.
    gReceived = 1;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    if (gSignalPipe[0] < 0) return;
    [[maybe_unused]] const ssize_t written = ::write(gSignalPipe[0], &byte, 1);
}

void TerminationSignals::ReadSignal() {
    unsigned char byte = 0;
    while (::read(gSignalPipe[1], &byte, 1) == 1) emit TerminationRequested(byte);
}

}  // namespace quillux::gui
