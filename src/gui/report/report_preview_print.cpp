/*
 * Printer setup and printing share the QPrinter the preview owns, so a printer or setting chosen
 * in either dialog carries over to the next one. PrinterSetupClick opens a print dialog stripped
 * to choosing a printer; PrintClick opens one offering page ranges and, when accepted, turns the
 * choice into 1-based page numbers for PrintPages. PrintPages sizes the paper to the report's page
 * with no margins, asks PrintQueue before and after painting, and paints each page over the whole
 * paper. Both dialogs open without blocking and delete themselves when closed.
 */
#include <QDialogButtonBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPushButton>
#include <algorithm>

#include "gui/report/print_queue.h"
#include "gui/report/report.h"
#include "gui/report/report_preview.h"
#include "gui/widgets/user_dialogs.h"

// Printer setup and printing.

namespace quillux::gui {

void ReportPreview::PrinterSetupClick() {
    auto* dialog = new QPrintDialog(printer_.get(), this);
    dialog->setObjectName(QStringLiteral("PrinterSetupDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Printer setup"));
    // An empty option set turns off the page-range, current-page, page-size and print-to-file
    // parts of the dialog.
    dialog->setOptions(QAbstractPrintDialog::PrintDialogOptions());
    // The dialog only chooses the printer the "Print" button will use: its button says so.
    for (QDialogButtonBox* buttons : dialog->findChildren<QDialogButtonBox*>()) {
        if (QPushButton* accept = buttons->button(QDialogButtonBox::Ok))
            accept->setText(QStringLiteral("OK"));
    }
    dialog->open();
}

void ReportPreview::PrintClick() {
    // With no pages there is nothing to print, so no dialog opens.
    if (document_.PageCount() == 0) return;
    auto* dialog = new QPrintDialog(printer_.get(), this);
    dialog->setObjectName(QStringLiteral("PrintDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // PrintToFile: without it the dialog offers no PDF file, and nothing at all on a machine
    // with no print queue.
    dialog->setOptions(QAbstractPrintDialog::PrintPageRange |
                       QAbstractPrintDialog::PrintCurrentPage |
                       QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintToFile);
    // The page range offered runs from 1 to the page count.
    dialog->setMinMax(1, document_.PageCount());
    connect(dialog, &QDialog::accepted, this, [this] {
        int from = 1;
        int to = document_.PageCount();
        // Example with 10 pages: a range of 3 to 0 prints 3 to 10, as 0 means no end chosen; 0 to
        // 12 prints 1 to 10; 12 to 15 gives 12 to 10, which PrintPages ignores. Current page 4
        // (0-based) prints page 5 alone; any other choice prints all pages.
        if (printer_->printRange() == QPrinter::PageRange) {
            from = std::max(printer_->fromPage(), 1);
            to = std::min(printer_->toPage() > 0 ? printer_->toPage() : to, to);
        } else if (printer_->printRange() == QPrinter::CurrentPage) {
            from = to = currentPage_ + 1;
        }
        PrintPages(*printer_, from, to);
    });
    dialog->open();
}

void ReportPreview::PrintPages(QPrinter& printer, int fromPage, int toPage) const {
    if (document_.PageCount() == 0 || fromPage > toPage) return;
    printer.setDocName(document_.title);
    // Full page puts painting coordinates at the paper's corner, not at the printable area's.
    printer.setFullPage(true);
    // The page size is given with the shorter side as width and the orientation turns it: a
    // 842×595 report page becomes a 595×842 paper laid out landscape.
    const QSizeF portrait(std::min(document_.pageSize.width(), document_.pageSize.height()),
                          std::max(document_.pageSize.width(), document_.pageSize.height()));
    printer.setPageLayout(
        QPageLayout(QPageSize(portrait, QPageSize::Point),
                    document_.Landscape() ? QPageLayout::Landscape : QPageLayout::Portrait,
                    QMarginsF(0, 0, 0, 0)));
    // Checked once the layout is set and before painting starts; a refusal is shown and nothing is
    // printed.
    if (const std::optional<QString> refusal = PrintQueue::Refusal(printer)) {
        UserDialogs::Current().Error(refusal->toStdString());
        return;
    }
    QPainter painter;
    // If the printer cannot start, an error is shown and nothing is painted.
    if (!painter.begin(&printer)) {
        UserDialogs::Current().Error("The printer could not be started.");
        return;
    }
    // The whole paper in device pixels at the printer's resolution, so PaintPage maps page points
    // straight onto it.
    const QRectF target(QPointF(0, 0),
                        printer.pageLayout().fullRectPixels(printer.resolution()).size());
    for (int page = fromPage; page <= toPage; ++page) {
        // A new sheet only between pages, so no blank sheet comes first.
        if (page > fromPage) printer.newPage();
        // PrintPages takes 1-based pages; PaintPage takes them 0-based.
        document_.PaintPage(painter, page - 1, target);
    }
    painter.end();
    // Asked only after the painter has ended and the job is complete; a failure is shown as an
    // error.
    if (const std::optional<QString> failure = PrintQueue::SubmitFailure(printer))
        UserDialogs::Current().Error(failure->toStdString());
}

}  // namespace quillux::gui
