/*
 * Searches, lists and paints the text, lines, boxes and pictures of a laid-out report's pages.
 * Find walks every text item of every page and, for each whose text contains the search string
 * (case ignored), records a hit with a box to mark. That box is the words holding the first match
 * when MatchedWords can place them, else the measured ink of the whole text, else the item's box.
 * MatchedWords relies on ShownLines repeating the painter's greedy word wrapping, so a match can
 * be tied to one line. PaintPage maps page points onto any target rectangle, which lets thumbnails
 * and printing share one drawing.
 */
#include "gui/report/report_document.h"

#include <QPaintDevice>
#include <QPainter>

#include "gui/report/report_text_metrics.h"

namespace quillux::gui {

namespace {

// The lines a text item is painted in: its own lines, each broken at spaces where the painter
// wraps it (the greedy breaking the painter does for a word-wrapped text).
QStringList ShownLines(const ReportPageItem& item) {
    QStringList shown;
    // Without word wrap each paragraph is one shown line, however wide it is.
    const bool wraps = (item.flags & Qt::TextWordWrap) != 0;
    for (const QString& paragraph : item.text.split(u'\n')) {
        if (!wraps) {
            shown << paragraph;
            continue;
        }
        QString line;
        // Splitting on single spaces yields empty words for runs of spaces, so joining them back
        // with one space each restores the run.
        for (const QString& word : paragraph.split(u' ')) {
            const QString longer = line.isEmpty() ? word : line + u' ' + word;
            // A word starts a new line only when the current line already holds something, so a
            // single word wider than the box stays alone on its line rather than leaving an empty
            // one; e.g. box 100 wide, "aa bb" measuring 120: "aa" is shown, then "bb" begins the
            // next line. The huge width keeps the measurement itself from wrapping.
            if (!line.isEmpty() &&
                ReportTextMetrics::Measure(item.font, 1.0e6, Qt::AlignLeft, longer).width() >
                    item.rect.width()) {
                shown << line;
                line = word;
            } else {
                line = longer;
            }
        }
        shown << line;
    }
    return shown;
}

// Where the words holding the first match of `text` sit in a text item, in page points; empty
// when that cannot be told line by line (a text broken inside its words).
QRectF MatchedWords(const ReportPageItem& item, const QRectF& inked, const QString& text) {
    // Text wrapped anywhere breaks inside words, which ShownLines does not model, so no per-line
    // box is given; an empty ink box likewise leaves nothing to place.
    if (inked.isEmpty() || (item.flags & Qt::TextWrapAnywhere) != 0) return {};
    const QStringList lines = ShownLines(item);
    for (int line = 0; line < lines.size(); ++line) {
        const QString& shown = lines[line];
        // Only the first shown line holding the match counts; a match split across two shown lines
        // is found on none, the result is empty, and Find falls back to the ink box.
        const int at = static_cast<int>(shown.indexOf(text, 0, Qt::CaseInsensitive));
        if (at < 0) continue;
        // Widen the match to whole words: searching "port" in "the report is" gives from 4 and to
        // 10, marking "report".
        int from = at;
        int to = at + static_cast<int>(text.size());
        while (from > 0 && !shown.at(from - 1).isSpace()) --from;
        while (to < shown.size() && !shown.at(to).isSpace()) ++to;
        // Keeps the item's horizontal alignment so the line is placed as the painter would centre
        // or right-align it; vertical alignment is forced to top.
        const int horizontal = item.flags & static_cast<int>(Qt::AlignHorizontal_Mask);
        // Measuring the line in a box of the item's width and unbounded height gives the aligned
        // left edge of that line.
        const QRectF placed = ReportTextMetrics::Measure(
            item.font, QRectF(item.rect.left(), 0, item.rect.width(), 1.0e6),
            horizontal | Qt::AlignTop, shown);
        const auto wide = [&](const QString& part) {
            return part.isEmpty()
                       ? 0.0
                       : ReportTextMetrics::Measure(item.font, 1.0e6, Qt::AlignLeft, part).width();
        };
        // The ink height is shared evenly among the shown lines, taking every line to be the same
        // height.
        const double lineHeight = inked.height() / lines.size();
        // Left edge of the marked words: the aligned line start plus the width of the text before
        // them.
        const double left = placed.left() + wide(shown.left(from));
        // Clipped to the item box, so words running past the box are marked only inside it.
        return QRectF(left, inked.top() + line * lineHeight, wide(shown.mid(from, to - from)),
                      lineHeight)
            .intersected(item.rect);
    }
    return {};
}

}  // namespace

// One hit per matching text item, not per occurrence, in page order then item order; the hit's
// index is the item's position on its page.
std::vector<ReportSearchHit> ReportDocument::Find(const QString& text) const {
    std::vector<ReportSearchHit> hits;
    // An empty search would be contained in every text, so it returns no hits instead.
    if (text.isEmpty()) return hits;
    for (int page = 0; page < PageCount(); ++page) {
        const auto& items = pages[page].items;
        for (int index = 0; index < static_cast<int>(items.size()); ++index) {
            const ReportPageItem& item = items[index];
            if (item.kind == ReportPageItem::Kind::Text &&
                item.text.contains(text, Qt::CaseInsensitive)) {
                // Mark the text itself, not the whole box it sits in.
                const QRectF inked =
                    ReportTextMetrics::Measure(item.font, item.rect, item.flags, item.text)
                        .intersected(item.rect);
                const QRectF words = MatchedWords(item, inked, text);
                // Fallback order for the marked box: matched words, then the whole ink, then the
                // item's box.
                hits.push_back({page, index,
                                !words.isEmpty() ? words : (inked.isEmpty() ? item.rect : inked),
                                item.text});
            }
        }
    }
    return hits;
}

// Texts come in the page's item order; a page out of range gives an empty list.
QStringList ReportDocument::PageTexts(int page) const {
    QStringList texts;
    if (page < 0 || page >= PageCount()) return texts;
    for (const ReportPageItem& item : pages[page].items) {
        if (item.kind == ReportPageItem::Kind::Text) texts << item.text;
    }
    return texts;
}

void ReportDocument::PaintPage(QPainter& painter, int page, const QRectF& target) const {
    // An empty page size would divide by zero in the scale below, so nothing is painted.
    if (page < 0 || page >= PageCount() || pageSize.isEmpty()) return;
    painter.save();
    painter.translate(target.topLeft());
    // Translate then scale per axis, so a target of another aspect ratio stretches the page; e.g.
    // a 595×842 page into a 64×90 target scales by about 0.1076 across and 0.1069 down.
    painter.scale(target.width() / pageSize.width(), target.height() / pageSize.height());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The font is built for the device's vertical logical DPI, 72 when the painter has no device.
    const int dpiY = painter.device() != nullptr ? painter.device()->logicalDpiY() : 72;

    for (const ReportPageItem& item : pages[page].items) {
        // Saving and restoring around each item keeps its clip, pen, brush and font from reaching
        // the next item.
        painter.save();
        // A null clip means unclipped; any other clip is intersected with the clip already in
        // force.
        if (!item.clip.isNull()) painter.setClipRect(item.clip, Qt::IntersectClip);
        switch (item.kind) {
            case ReportPageItem::Kind::Text:
                painter.setFont(ReportTextMetrics::ToQFont(item.font, dpiY));
                painter.setPen(item.font.colour);
                painter.drawText(item.rect, item.flags, item.text);
                break;
            case ReportPageItem::Kind::Line:
                painter.setPen(QPen(item.penColour, item.penWidth));
                // The rectangle carries a line's two end points, top-left to bottom-right, so a
                // horizontal line has zero height.
                painter.drawLine(item.rect.topLeft(), item.rect.bottomRight());
                break;
            case ReportPageItem::Kind::Rectangle:
                // A zero pen width draws no outline and an invalid fill colour leaves the box
                // hollow.
                painter.setPen(item.penWidth > 0.0 ? QPen(item.penColour, item.penWidth)
                                                   : QPen(Qt::NoPen));
                painter.setBrush(item.fillColour.isValid() ? QBrush(item.fillColour)
                                                           : QBrush(Qt::NoBrush));
                painter.drawRect(item.rect);
                break;
            case ReportPageItem::Kind::Picture:
                painter.drawImage(item.rect, item.picture);
                break;
        }
        painter.restore();
    }
    painter.restore();
}

}  // namespace quillux::gui
