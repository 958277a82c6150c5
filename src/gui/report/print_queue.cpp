#include "gui/report/print_queue.h"

#include <cups/cups.h>

#include <QLibrary>
#include <QPrinter>
#include <cstring>

namespace quillux::gui {

namespace {

// libcups is loaded at the first print, as Qt's own print support does: linked directly it
// would load with its dependencies (TLS, Kerberos, service discovery) at every start-up.
struct Cups {
    decltype(&cupsGetNamedDest) getNamedDest = nullptr;
    decltype(&cupsGetOption) getOption = nullptr;
    decltype(&cupsFreeDests) freeDests = nullptr;
    decltype(&cupsLastError) lastError = nullptr;
    decltype(&cupsLastErrorString) lastErrorString = nullptr;

    bool Loaded() const {
        return getNamedDest && getOption && freeDests && lastError && lastErrorString;
    }
};

// Null when the library is not there, which Qt's print support then cannot use either.
const Cups* LoadCups() {
    static const Cups cups = [] {
        Cups loaded;
        QLibrary library(QStringLiteral("cups"), 2);
        if (!library.load()) return loaded;
        loaded.getNamedDest =
            reinterpret_cast<decltype(&cupsGetNamedDest)>(library.resolve("cupsGetNamedDest"));
        loaded.getOption =
            reinterpret_cast<decltype(&cupsGetOption)>(library.resolve("cupsGetOption"));
        loaded.freeDests =
            reinterpret_cast<decltype(&cupsFreeDests)>(library.resolve("cupsFreeDests"));
        loaded.lastError =
            reinterpret_cast<decltype(&cupsLastError)>(library.resolve("cupsLastError"));
        loaded.lastErrorString = reinterpret_cast<decltype(&cupsLastErrorString)>(
            library.resolve("cupsLastErrorString"));
        return loaded;
    }();
    return cups.Loaded() ? &cups : nullptr;
}

// A queue's name without the "/instance" part that QPrinter may carry.
QByteArray QueueName(const QPrinter& printer) {
    if (printer.outputFormat() != QPrinter::NativeFormat) return {};
    return printer.printerName().section(QLatin1Char('/'), 0, 0).toLocal8Bit();
}

QString LastCupsError(const Cups& cups) {
    const char* text = cups.lastErrorString();
    return text != nullptr && *text != '\0' ? QString::fromLocal8Bit(text)
                                            : QStringLiteral("error %1").arg(int(cups.lastError()));
}

}  // namespace

std::optional<QString> PrintQueue::Refusal(const QPrinter& printer) {
    const QByteArray name = QueueName(printer);
    const Cups* cups = name.isEmpty() ? nullptr : LoadCups();
    if (cups == nullptr) return std::nullopt;
    // Also sets the scheduler's last answer to this request's, which SubmitFailure relies on.
    cups_dest_t* dest = cups->getNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
    if (dest == nullptr) {
        return QStringLiteral(
                   "The printer \"%1\" could not be reached (%2). The report was not "
                   "printed.")
            .arg(QString::fromLocal8Bit(name), LastCupsError(*cups));
    }
    const char* accepting =
        cups->getOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const bool refuses = accepting != nullptr && std::strcmp(accepting, "false") == 0;
    cups->freeDests(1, dest);
    if (!refuses) return std::nullopt;
    return QStringLiteral("The printer \"%1\" is not accepting jobs. The report was not printed.")
        .arg(QString::fromLocal8Bit(name));
}

std::optional<QString> PrintQueue::SubmitFailure(const QPrinter& printer) {
    const QByteArray name = QueueName(printer);
    const Cups* cups = name.isEmpty() ? nullptr : LoadCups();
    if (cups == nullptr || cups->lastError() <= IPP_STATUS_OK_EVENTS_COMPLETE) return std::nullopt;
    return QStringLiteral(
               "The printer \"%1\" did not take the report (%2). The report was not "
               "printed.")
        .arg(QString::fromLocal8Bit(name), LastCupsError(*cups));
}

}  // namespace quillux::gui
