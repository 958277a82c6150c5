/*
 * Batches saves behind a one-second repeating timer: each tick polls, notes any change through
 * Changed and calls save once the quiet delay or the longest wait has passed. SaveNow takes the
 * same path without waiting, and Stop ends both for good.
 */
#include "gui/shell/save_scheduler.h"

#include <QTimer>

namespace quillux::gui {

SaveScheduler::SaveScheduler(std::function<bool()> poll, std::function<void()> save,
                             QObject* parent)
    : QObject(parent), poll_(std::move(poll)), save_(std::move(save)) {
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("SaveSchedulerTimer"));
    timer_->setInterval(kPollMs);
    connect(timer_, &QTimer::timeout, this, &SaveScheduler::Tick);
    timer_->start();
}

void SaveScheduler::Changed() {
    // Only the first unsaved change starts the longest-wait clock. A change every second keeps
    // sinceLast_ under 3000 ms, so the 30000 ms limit forces the save.
    if (!pending_) sinceFirst_.start();
    pending_ = true;
    sinceLast_.start();
}

void SaveScheduler::Tick() {
    // Skips ticks while save_ is still running, so a save is never started inside another.
    if (saving_) return;
    if (poll_ && poll_()) Changed();
    if (!pending_) return;
    if (sinceLast_.elapsed() < kDelayMs && sinceFirst_.elapsed() < kLongestWaitMs) return;
    pending_ = false;
    saving_ = true;
    save_();
    saving_ = false;
}

void SaveScheduler::SaveNow() {
    if (saving_ || !timer_->isActive()) return;
    if (poll_ && poll_()) Changed();
    if (!pending_) return;
    pending_ = false;
    saving_ = true;
    save_();
    saving_ = false;
}

void SaveScheduler::Stop() {
    timer_->stop();
    pending_ = false;
}

}  // namespace quillux::gui
