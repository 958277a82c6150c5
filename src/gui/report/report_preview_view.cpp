/*
 * Keeps the preview's single page view in step with the document, the zoom mode and the window
 * size, and writes the status line. SetDocument replaces the document, resets the search state,
 * thumbnails and zoom to fit-page, then shows page 0. ShowPage clamps and shows a page, while
 * SetZoomMode and resizes of the scroll area recompute the scale in UpdateView; both paths end in
 * UpdateStatus. The page and search dialogs widen themselves through KeepTitleWhole so their
 * captions are not cut off.
 */
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QEvent>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "gui/report/report.h"
#include "gui/report/report_page_view.h"
#include "gui/report/report_preview.h"

// The page view: the page shown, zoom, status line and the page dialog.

namespace quillux::gui {

void ReportPreview::SetDocument(ReportDocument document) {
    // The document is moved into the member first, and pageView_ is later given the member's
    // address, not the argument, which has been moved from.
    document_ = std::move(document);
    setWindowTitle(QStringLiteral("Report Preview : ") + document_.title);
    hits_.clear();
    markedHit_ = -1;
    searchResults_->clear();
    pageView_->SetDocument(&document_);
    RebuildThumbnails();
    // currentPage_ is set to 0 before ShowPage(0), so ShowPage sees no page change for page 0; the
    // hits and mark were already cleared above.
    currentPage_ = 0;
    for (QAction* action : zoomGroup_->actions()) {
        // Each action carries its zoom mode as an int in its data; checking the FitPage one moves
        // the group's check to it.
        if (action->data().toInt() == static_cast<int>(ZoomMode::FitPage)) action->setChecked(true);
    }
    zoomMode_ = ZoomMode::FitPage;
    ShowPage(0);
}

double ReportPreview::ZoomPercent() const {
    // At actual size one point, 1/72 inch, spans one logical pixel's worth at the screen's dpi: at
    // 96 dpi actual is 1.333, so a view scale of 0.667 reads as 50%.
    const double actual = logicalDpiX() / 72.0;
    return pageView_->Scale() / actual * 100.0;
}

void ReportPreview::ShowPage(int page) {
    // With no pages nothing changes, not even currentPage_.
    if (document_.PageCount() == 0) return;
    // A request for page 12 of a 10-page document shows page 9, the last one counting from 0.
    page = std::clamp(page, 0, document_.PageCount() - 1);
    if (page != currentPage_) {
        markedHit_ = -1;
        pageView_->SetMark(QRectF());
    }
    currentPage_ = page;
    pageView_->SetPage(page);
    {
        // The blocker keeps setting the thumbnail row here from emitting the list's selection
        // signals.
        const QSignalBlocker blocker(thumbnails_);
        thumbnails_->setCurrentRow(page);
    }
    // Each page shown starts scrolled to its top.
    scrollArea_->verticalScrollBar()->setValue(0);
    UpdateStatus();
}

void ReportPreview::SetZoomMode(ZoomMode mode) {
    zoomMode_ = mode;
    for (QAction* action : zoomGroup_->actions()) {
        if (action->data().toInt() == static_cast<int>(mode)) action->setChecked(true);
    }
    UpdateView();
}

// The zoom follows the scroll area's size, which settles after the window's own resize.
bool ReportPreview::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scrollArea_ && event->type() == QEvent::Resize) UpdateView();
    // The base filter's result is returned, so the resize still reaches the scroll area.
    return QWidget::eventFilter(watched, event);
}

void ReportPreview::UpdateView() {
    // An empty page size would make the fit modes divide by zero.
    if (document_.pageSize.isEmpty()) return;
    // maximumViewportSize is the viewport as it would be with no scroll bars shown.
    const QSize viewport = scrollArea_->maximumViewportSize();
    const double desk = 2.0 * ReportPageView::kDeskMarginPixels;
    const double scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    double scale = logicalDpiX() / 72.0;
    switch (zoomMode_) {
        case ZoomMode::FitPage:
            // For a 595×842 page with 760×560 pixels left after the desk margins, the scale is
            // min(1.277, 0.665) = 0.665, so the height decides.
            scale = std::min((viewport.width() - desk) / document_.pageSize.width(),
                             (viewport.height() - desk) / document_.pageSize.height());
            break;
        case ZoomMode::FitWidth:
            // Room is left for a vertical scroll bar, which appears when the width-fitted page is
            // taller than the viewport.
            scale = (viewport.width() - desk - scrollBar) / document_.pageSize.width();
            break;
        case ZoomMode::Actual:
            // Actual keeps the dpi-based scale set above.
            break;
    }
    // The 0.05 floor keeps a viewport smaller than the desk margins from giving a zero or negative
    // scale.
    pageView_->SetScale(std::max(scale, 0.05));
    UpdateStatus();
}

void ReportPreview::UpdateStatus() {
    // lround rounds halves away from zero, so 66.5% shows as 67%.
    statusZoom_->setText(QStringLiteral("%1%").arg(std::lround(ZoomPercent())));
    statusPage_->setText(QStringLiteral("Page %1 of %2")
                             .arg(document_.PageCount() == 0 ? 0 : currentPage_ + 1)
                             .arg(document_.PageCount()));
    statusTitle_->setText(document_.title);
}

void ReportPreview::SelectPageClick() {
    // With no pages the dialog's range of 1 to 0 would be empty, so no dialog is shown.
    if (document_.PageCount() == 0) return;
    auto* dialog = new QInputDialog(this);
    dialog->setObjectName(QStringLiteral("SelectPageDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Select a Page"));
    dialog->setLabelText(QStringLiteral("Page (1 to %1):").arg(document_.PageCount()));
    KeepTitleWhole(*dialog);
    dialog->setInputMode(QInputDialog::IntInput);
    // The dialog works in 1-based page numbers; the answer is converted back to zero-based when it
    // is applied.
    dialog->setIntRange(1, document_.PageCount());
    dialog->setIntValue(currentPage_ + 1);
    connect(dialog, &QInputDialog::intValueSelected, this,
            [this](int value) { ShowPage(value - 1); });
    dialog->open();
}

void ReportPreview::KeepTitleWhole(QWidget& dialog) {
    // Window managers draw the caption in bold beside the window icon and three buttons, each
    // about a line high; the dialog's label holds the width open (the dialog's own layout
    // would shrink a minimum set on the dialog alone).
    QFont caption = QApplication::font();
    caption.setBold(true);
    const QFontMetrics metrics(caption);
    // A 200-pixel title in a font 16 pixels high gives 220 + 4 × 26 + 40 = 364 pixels.
    const int wide = metrics.horizontalAdvance(dialog.windowTitle()) * 11 / 10 +
                     4 * (metrics.height() + 10) + 40;
    dialog.setMinimumWidth(wide);
    // Only the first QLabel child found gets a minimum, 48 pixels under the dialog's; with no
    // label, only the dialog's own minimum is set.
    if (auto* label = dialog.findChild<QLabel*>()) label->setMinimumWidth(wide - 48);
}

}  // namespace quillux::gui
