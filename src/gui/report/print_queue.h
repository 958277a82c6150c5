#pragma once

#include <QString>
#include <optional>

class QPrinter;

namespace quillux::gui {

// What the print queue (a CUPS destination) makes of a report. Qt hands the finished document
// to the queue and reports success whatever the queue answers, so a queue that refuses jobs
// would swallow the report silently; these ask the scheduler. Both are empty for a printer
// that is not a queue (printing to a PDF file).
class PrintQueue {
public:
    // Asked before anything is drawn: why the queue will not take a job (it is not accepting
    // jobs, or the scheduler does not know it), as a sentence for the user.
    static std::optional<QString> Refusal(const QPrinter& printer);
    // Asked right after the document was handed over (QPainter::end): why the queue did not
    // take it. Must follow Refusal on the same thread with no other queue request between.
    static std::optional<QString> SubmitFailure(const QPrinter& printer);
};

}  // namespace quillux::gui
