#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <functional>

class QTimer;

namespace quillux::gui {

// Writes what changed a few seconds after the last change, so a crash, a kill or a power cut
// loses at most those seconds, while a burst of changes (a bulk edit, typing) is written once.
//
// Changes are reported with Changed() (cheap: it only notes the time) or found by `poll`,
// which runs every kPollMs and returns true when it found something new (the settings, which
// the windows change without telling anyone). `save` runs once no change has come for
// kDelayMs, or at the latest kLongestWaitMs after the first unsaved change.
class SaveScheduler : public QObject {
    Q_OBJECT
public:
    static constexpr int kPollMs = 1000;
    static constexpr int kDelayMs = 3000;
    static constexpr int kLongestWaitMs = 30000;

    SaveScheduler(std::function<bool()> poll, std::function<void()> save,
                  QObject* parent = nullptr);

    void Changed();
    bool Pending() const { return pending_; }
    // Polls and saves at once when anything is unsaved (the program is told to end).
    void SaveNow();
    // Stops for good (the orderly end writes everything itself).
    void Stop();

private:
    void Tick();

    std::function<bool()> poll_;
    std::function<void()> save_;
    QTimer* timer_ = nullptr;
    QElapsedTimer sinceLast_;
    QElapsedTimer sinceFirst_;
    bool pending_ = false;
    bool saving_ = false;
};

}  // namespace quillux::gui
