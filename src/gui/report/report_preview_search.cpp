/*
 * Runs a text search over the previewed report and takes the view to a chosen hit. SearchClick
 * opens a text dialog, and an accepted, non-empty value goes to SearchText. SearchText fills hits_
 * from the document, lists each hit in the results list and switches the tab to that list. It then
 * marks the first hit through ShowHit, which turns to the hit's page, records markedHit_ and
 * scrolls the mark into view.
 */
#include <QInputDialog>
#include <QListWidget>
#include <QScrollArea>
#include <QTabWidget>

#include "gui/report/report.h"
#include "gui/report/report_page_view.h"
#include "gui/report/report_preview.h"

// Searching the report text.

namespace quillux::gui {

void ReportPreview::SearchText(const QString& text) {
    hits_ = document_.Find(text);
    // No hit is marked until ShowHit sets markedHit_ again for the first one.
    markedHit_ = -1;
    searchResults_->clear();
    for (const ReportSearchHit& hit : hits_) {
        QString shown = hit.text.simplified();
        constexpr int kShownCharacters = 60;
        // A hit whose collapsed text is 75 characters long is listed as its first 60 characters
        // followed by "...", 63 characters in all.
        if (shown.size() > kShownCharacters) shown = shown.left(kShownCharacters) + "...";
        // Pages are zero-based in the hit, so hit.page 0 is listed as "Page 1".
        searchResults_->addItem(QStringLiteral("Page %1: %2").arg(hit.page + 1).arg(shown));
    }
    tabs_->setCurrentWidget(searchResults_);
    if (hits_.empty()) {
        searchResults_->addItem(QStringLiteral("\"%1\" was not found.").arg(text));
        // The message row gets no item flags, so it can be neither selected nor activated; the
        // previous mark on the page view is also cleared.
        searchResults_->item(0)->setFlags(Qt::NoItemFlags);
        pageView_->SetMark(QRectF());
        return;
    }
    searchResults_->setCurrentRow(0);
    ShowHit(0);
}

void ReportPreview::ShowHit(int index) {
    // Any index outside hits_ is ignored, including the -1 that markedHit_ holds when nothing is
    // marked.
    if (index < 0 || index >= static_cast<int>(hits_.size())) return;
    const ReportSearchHit& hit = hits_[index];
    // ShowPage runs before markedHit_ and the mark are set, because ShowPage clears both whenever
    // the page changes; in the other order the new mark would be wiped.
    ShowPage(hit.page);
    markedHit_ = index;
    pageView_->SetMark(hit.rect);
    const QRect mark = pageView_->MapToView(hit.rect);
    // The margins are half the mark plus 20 pixels, so a 100×20 mark keeps 70 pixels clear beside
    // it and 30 above and below.
    scrollArea_->ensureVisible(mark.center().x(), mark.center().y(), mark.width() / 2 + 20,
                               mark.height() / 2 + 20);
}

void ReportPreview::SearchClick() {
    auto* dialog = new QInputDialog(this);
    dialog->setObjectName(QStringLiteral("SearchDialog"));
    // open() returns at once and the dialog deletes itself when it closes, so nothing here keeps
    // or frees the pointer.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Search for Text"));
    dialog->setLabelText(QStringLiteral("Text to find:"));
    KeepTitleWhole(*dialog);
    dialog->setInputMode(QInputDialog::TextInput);
    connect(dialog, &QInputDialog::textValueSelected, this, [this](const QString& text) {
        // An empty answer leaves the previous hits and mark as they were.
        if (!text.isEmpty()) SearchText(text);
    });
    dialog->open();
}

}  // namespace quillux::gui
