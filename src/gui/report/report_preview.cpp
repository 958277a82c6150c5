#include "gui/report/report_preview.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>

#include "gui/report/report.h"

namespace quillux::gui {

namespace {

// The ShowReport waits now on the stack, the first opened first. A wait started while
// another runs sits inside that one's event loop, so it must return first.
struct PreviewWait {
    QPointer<ReportPreview> preview;
    QPointer<QWidget> owner;
};
std::vector<PreviewWait>& Waits() {
    static std::vector<PreviewWait> waits;
    return waits;
}

// Work held back until the waits stack is no deeper than `depth`.
struct AfterWait {
    std::size_t depth;
    QPointer<QObject> context;
    std::function<void()> then;
};
std::vector<AfterWait>& AfterWaits() {
    static std::vector<AfterWait> pending;
    return pending;
}

// Index of the first wait opened from `window` (0 for any window); the stack's size if none.
std::size_t FirstWaitOf(const QWidget* window) {
    const auto& waits = Waits();
    if (window == nullptr) return 0;
    for (std::size_t i = 0; i < waits.size(); ++i)
        if (waits[i].owner == window) return i;
    return waits.size();
}

void RunQueued(QObject* context, std::function<void()> then) {
    QMetaObject::invokeMethod(context, std::move(then), Qt::QueuedConnection);
}

}  // namespace

bool ReportPreview::IsWaiting(const QWidget* window) {
    return FirstWaitOf(window) < Waits().size();
}

void ReportPreview::CloseWaiting(const QWidget* window) {
    auto& waits = Waits();
    std::vector<QPointer<ReportPreview>> previews;
    for (std::size_t i = FirstWaitOf(window); i < waits.size(); ++i)
        previews.push_back(waits[i].preview);
    // Innermost first: each closes as soon as its own loop sees the close.
    for (auto preview = previews.rbegin(); preview != previews.rend(); ++preview)
        if (!preview->isNull()) (*preview)->close();
}

void ReportPreview::AfterWaiting(const QWidget* window, QObject* context,
                                 std::function<void()> then) {
    const std::size_t depth = FirstWaitOf(window);
    if (depth >= Waits().size() || context == nullptr) {
        if (context != nullptr) RunQueued(context, std::move(then));
        return;
    }
    AfterWaits().push_back(AfterWait{depth, context, std::move(then)});
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::ShowReport(Report& report, QWidget* caller) {
    QWidget* owner = caller ? caller->window() : nullptr;
    QPointer<ReportPreview> preview = new ReportPreview(report.Layout(), owner);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    if (owner) preview->setWindowModality(Qt::WindowModal);
    QEventLoop loop;
    connect(preview.data(), &QObject::destroyed, &loop, &QEventLoop::quit);
    connect(qApp, &QCoreApplication::aboutToQuit, &loop, &QEventLoop::quit);
    preview->show();
    preview->raise();
    preview->activateWindow();
    Waits().push_back(PreviewWait{preview, owner});
    loop.exec();
    Waits().pop_back();
    delete preview.data();
    // Work that had to wait for this loop runs from the loop that called us, once the
    // handler that showed the report has returned.
    auto& pending = AfterWaits();
    const std::size_t depth = Waits().size();
    for (auto entry = pending.begin(); entry != pending.end();) {
        if (entry->depth < depth) {
            ++entry;
            continue;
        }
        if (!entry->context.isNull()) RunQueued(entry->context.data(), std::move(entry->then));
        entry = pending.erase(entry);
    }
}

}  // namespace quillux::gui
