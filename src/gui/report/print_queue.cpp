#include "gui/report/print_queue.h"

#include <cups/cups.h>

#include <QPrinter>
#include <cstring>

namespace quillux::gui {

namespace {

// A queue's name without the "/instance" part that QPrinter may carry.
QByteArray QueueName(const QPrinter& printer) {
    if (printer.outputFormat() != QPrinter::NativeFormat) return {};
    return printer.printerName().section(QLatin1Char('/'), 0, 0).toLocal8Bit();
}

QString LastCupsError() {
    const char* text = cupsLastErrorString();
    return text != nullptr && *text != '\0' ? QString::fromLocal8Bit(text)
                                            : QStringLiteral("error %1").arg(int(cupsLastError()));
}

}  // namespace

std::optional<QString> PrintQueue::Refusal(const QPrinter& printer) {
    const QByteArray name = QueueName(printer);
    if (name.isEmpty()) return std::nullopt;
    // Also sets the scheduler's last answer to this request's, which SubmitFailure relies on.
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
    if (dest == nullptr) {
        return QStringLiteral("The printer \"%1\" could not be reached (%2). The report was not "
                              "printed.")
            .arg(QString::fromLocal8Bit(name), LastCupsError());
    }
    const char* accepting =
        cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const bool refuses = accepting != nullptr && std::strcmp(accepting, "false") == 0;
    cupsFreeDests(1, dest);
    if (!refuses) return std::nullopt;
    return QStringLiteral("The printer \"%1\" is not accepting jobs. The report was not printed.")
        .arg(QString::fromLocal8Bit(name));
}

std::optional<QString> PrintQueue::SubmitFailure(const QPrinter& printer) {
    const QByteArray name = QueueName(printer);
    if (name.isEmpty() || cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE) return std::nullopt;
    return QStringLiteral("The printer \"%1\" did not take the report (%2). The report was not "
                          "printed.")
        .arg(QString::fromLocal8Bit(name), LastCupsError());
}

}  // namespace quillux::gui
