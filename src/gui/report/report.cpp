/*
 * Lays a banded report out into pages of positioned items. EvaluateBand turns one band into items
 * for the current context, growing stretching text to fit and pushing down what sits below it.
 * Each page start in Layout runs the page-start hooks and evaluates the footer to learn its
 * height. It then places the page header, the title on page one and the column header. Detail
 * bands follow once per record, then the summary and any closing pages, and each page end places
 * the footer evaluated at its start.
 */
#include "gui/report/report.h"

#include <QDateTime>
#include <QStringList>
#include <algorithm>
#include <utility>

#include "engine/setup/setup_data.h"
#include "gui/report/report_record_source.h"
#include "gui/report/report_text_metrics.h"

namespace quillux::gui {

namespace {

constexpr double kLetterWidthPoints = 612.0;   // 215.9 mm
constexpr double kLetterHeightPoints = 792.0;  // 279.4 mm
constexpr double kDefaultMarginMillimetres = 12.7;
// Rounding slack when comparing positions in points.
constexpr double kFitTolerancePoints = 0.01;
// Room between the produced-by line and the date or the page number beside it, in points.
constexpr double kFooterGapPoints = 9.0;

// A band evaluated for one place in the report: items relative to the band's top left.
struct EvaluatedBand {
    std::vector<ReportPageItem> items;
    double height = 0.0;
};

// With keepAspect, a 200 × 100 picture in a 100 × 100 box becomes 100 × 50 at the box's top left,
// or sits at y 25 inside the box when centred.
QRectF PictureRect(const ReportElement& element, const QImage& picture) {
    if (!element.keepAspect || picture.isNull()) return element.box;
    QSizeF size = QSizeF(picture.size());
    size.scale(element.box.size(), Qt::KeepAspectRatio);
    QRectF rect(element.box.topLeft(), size);
    if (element.centrePicture) rect.moveCenter(element.box.center());
    return rect;
}

}  // namespace

QString BreakLongWords(const QString& text, const ReportFont& font, double width) {
    auto fits = [&](const QString& piece) {
        // Measured unwrapped in an area four times wider, so only the text's natural width
        // decides.
        return ReportTextMetrics::Measure(font, width * 4, 0, piece).width() <= width;
    };
    // Splits on single spaces, so runs of spaces give empty words that fit and come back unchanged
    // through the join.
    QStringList words = text.split(u' ');
    for (QString& word : words) {
        if (fits(word)) continue;
        QString broken;
        QString piece;
        for (const QChar c : word) {
            // A piece grows until the next character would overflow, then ends its line; a single
            // character wider than the room still gets a line of its own, since an empty piece
            // always takes one.
            if (!piece.isEmpty() && !fits(piece + c)) {
                broken += piece + u'\n';
                piece.clear();
            }
            piece += c;
        }
        word = broken + piece;
    }
    return words.join(u' ');
}

namespace {

int TextFlags(const ReportElement& element) {
    return static_cast<int>(element.alignment) | (element.wordWrap ? Qt::TextWordWrap : 0);
}

// Two passes: the first resolves every text and measures how far stretching ones must grow, the
// second builds the items with those growths applied.
EvaluatedBand EvaluateBand(const ReportBand& band, const ReportContext& context) {
    EvaluatedBand result;
    const auto& elements = band.Elements();

    // Texts first, so stretching elements know how far they grow.
    std::vector<QString> texts(elements.size());
    std::vector<double> growth(elements.size(), 0.0);
    double maxGrowth = 0.0;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const ReportElement& element = elements[i];
        if (element.kind != ReportElement::Kind::Text) continue;
        texts[i] = element.textSource ? element.textSource(context) : element.text;
        if (element.stretch) {
            const double needed = ReportTextMetrics::Measure(element.font, element.box.width(),
                                                             TextFlags(element), texts[i])
                                      .height();
            // A 12-point box whose text needs 36 points grows by 24; text that already fits grows
            // by 0.
            growth[i] = std::max(0.0, needed - element.box.height());
            maxGrowth = std::max(maxGrowth, growth[i]);
        }
    }

    // The band grows by its largest growth even when the growing element is not its lowest one.
    double bottom = band.Height() + maxGrowth;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const ReportElement& element = elements[i];
        double shift = 0.0;
        // An element moves down by the largest growth among the others ending at or above its top,
        // while elements beside a growing one stay put: a 12-point text at y 0 growing by 24 moves
        // an element at y 12 to y 36.
        for (std::size_t j = 0; j < elements.size(); ++j) {
            if (j != i && growth[j] > 0.0 &&
                elements[j].box.bottom() <= element.box.top() + kFitTolerancePoints) {
                shift = std::max(shift, growth[j]);
            }
        }
        ReportPageItem item;
        item.rect = element.box.translated(0.0, shift);
        switch (element.kind) {
            case ReportElement::Kind::Text:
                item.kind = ReportPageItem::Kind::Text;
                item.rect.setHeight(item.rect.height() + growth[i]);
                item.text = texts[i];
                item.font = element.font;
                item.flags = TextFlags(element);
                break;
            case ReportElement::Kind::Line:
                item.kind = ReportPageItem::Kind::Line;
                item.penWidth = element.penWidth;
                item.penColour = element.penColour;
                break;
            case ReportElement::Kind::Rectangle:
                item.kind = ReportPageItem::Kind::Rectangle;
                item.penWidth = element.penWidth;
                item.penColour = element.penColour;
                item.fillColour = element.fillColour;
                break;
            case ReportElement::Kind::Picture: {
                item.kind = ReportPageItem::Kind::Picture;
                item.picture =
                    element.pictureSource ? element.pictureSource(context) : element.picture;
                // A missing picture gives no item and leaves the band height alone.
                if (item.picture.isNull()) continue;
                item.rect = PictureRect(element, item.picture).translated(0.0, shift);
                break;
            }
        }
        // Taking the larger of top and bottom keeps a rectangle with negative height counting by
        // its lower edge.
        bottom = std::max(bottom, std::max(item.rect.top(), item.rect.bottom()));
        result.items.push_back(std::move(item));
    }
    result.height = bottom;
    return result;
}

}  // namespace

Report::Report(const QString& title, ReportOrientation orientation)
    : title_(title), orientation_(orientation) {
    SetMarginsMillimetres(kDefaultMarginMillimetres);
}

void Report::SetMarginsMillimetres(double all) {
    SetMarginsMillimetres(QMarginsF(all, all, all, all));
}

void Report::SetMarginsMillimetres(const QMarginsF& margins) {
    marginsPoints_ = margins * kPointsPerMillimetre;
}

QSizeF Report::PageSize() const {
    return orientation_ == ReportOrientation::Portrait
               ? QSizeF(kLetterWidthPoints, kLetterHeightPoints)
               : QSizeF(kLetterHeightPoints, kLetterWidthPoints);
}

QRectF Report::BodyRect() const {
    return QRectF(QPointF(0, 0), PageSize()).marginsRemoved(marginsPoints_);
}

ReportBand& Report::SetBand(ReportBandKind kind, double heightPoints) {
    // Emplacing destroys any band of that kind set before, together with its elements.
    return bands_[static_cast<int>(kind)].emplace(heightPoints);
}

ReportBand* Report::Band(ReportBandKind kind) {
    auto& band = bands_[static_cast<int>(kind)];
    return band ? &*band : nullptr;
}

ReportBand& Report::AddClosingPage(double heightPoints) {
    // A deque leaves earlier closing bands where they are when another is added, so references
    // already returned stay valid.
    return closingPages_.emplace_back(heightPoints);
}

// Uses nominal heights, so a stretching footer takes more: a 720-point body with a 34-point header
// and a 24-point footer leaves 662.
double Report::ClosingPageRoom() {
    double room = BodyRect().height();
    if (const ReportBand* header = Band(ReportBandKind::PageHeader)) room -= header->Height();
    if (const ReportBand* footer = Band(ReportBandKind::PageFooter)) room -= footer->Height();
    return room;
}

void Report::AddPageStartHook(std::function<void(int)> hook) {
    pageStartHooks_.push_back(std::move(hook));
}

ReportBand& Report::AddProductTitle(const QString& heading, const QColor& headingColour) {
    // Product name from 0 to 32, heading from 34 to 60, rule at 66, leaving 8 points below in a
    // 74-point band.
    constexpr double kTitleBandPoints = 74.0;
    const double width = BodyWidth();
    ReportBand& title = SetBand(ReportBandKind::Title, kTitleBandPoints);
    ReportFont product;
    product.pointSize = 24.0;
    product.bold = true;
    product.colour = QColor(0, 0, 128);
    title.AddText(QRectF(0, 0, width, 32), QStringLiteral("Quillux"), product, Qt::AlignCenter);
    ReportFont headingFont;
    headingFont.pointSize = 16.0;
    headingFont.bold = true;
    headingFont.colour = headingColour;
    title.AddText(QRectF(0, 34, width, 26), heading, headingFont, Qt::AlignCenter);
    title.AddLine(QPointF(0, 66), QPointF(width, 66), 1.0, headingColour);
    return title;
}

ReportBand& Report::AddCommonFooter(const engine::TQxSetupData& setup, double extraAbovePoints,
                                    const QString& prefix, bool showTitle) {
    const double lines = showTitle ? 2.0 : 1.0;
    // With showTitle and nothing above, the band is 2 × 12 = 24 points high.
    ReportBand& band =
        SetBand(ReportBandKind::PageFooter, extraAbovePoints + lines * kCommonFooterLinePoints);
    const engine::TQxSetupData* record = &setup;
    // Keeps a pointer to setup, so that record must outlive every layout of this report; SetupS[2]
    // is read again at each page start.
    AddPageStartHook([this, record, prefix](int) {
        producedBy_ = prefix + QString::fromStdString(record->SetupS[2].Get());
    });

    ReportFont font;
    font.pointSize = 9.0;
    const double width = BodyWidth();
    double y = extraAbovePoints;
    if (showTitle) {
        band.AddText(QRectF(0, y, width, kCommonFooterLinePoints), title_, font, Qt::AlignCenter);
        y += kCommonFooterLinePoints;
    }
    const QRectF line(0, y, width, kCommonFooterLinePoints);
    // Date and page number both span the full line and are kept apart by their alignment; the
    // middle box sits between them.
    band.AddExpression(
        line, [](const ReportContext& context) { return context.PrintedAtText(); }, font,
        Qt::AlignLeft | Qt::AlignVCenter);
    // The produced-by line keeps clear of the date and the page number on either side (the
    // user name may be 255 characters long): centred between them, it wraps onto more lines,
    // breaking inside a word only where a word is wider than the room, and the footer grows
    // upwards to hold them.
    ReportContext sample;
    sample.printedAt = QDateTime(QDate(2028, 12, 28), QTime(23, 58, 58));
    const double sideWidth =
        std::max(ReportTextMetrics::Measure(font, width, 0, sample.PrintedAtText()).width(),
                 ReportTextMetrics::Measure(font, width, 0, QStringLiteral("Page 88888")).width()) +
        kFooterGapPoints;
    // Never narrower than a third of the body: with a 540-point body and sides of 100 points it is
    // 340, and with sides of 200 it is 180.
    const double middleWidth = std::max(width - 2 * sideWidth, width / 3);
    ReportElement& producedBy = band.AddExpression(
        QRectF(sideWidth, y, middleWidth, kCommonFooterLinePoints),
        [this, font, middleWidth](const ReportContext&) {
            // Broken when evaluated, from the text the latest page-start hook set.
            return BreakLongWords(producedBy_, font, middleWidth);
        },
        font, Qt::AlignCenter);
    producedBy.wordWrap = true;
    // Wrapping plus stretching lets the footer band grow; startPage then raises the body bottom by
    // the same amount.
    producedBy.stretch = true;
    band.AddExpression(
        line,
        [](const ReportContext& context) {
            return QStringLiteral("Page %1").arg(context.pageNumber);
        },
        font, Qt::AlignRight | Qt::AlignVCenter);
    return band;
}

ReportDocument Report::Layout() {
    ReportDocument document;
    document.title = title_;
    document.pageSize = PageSize();

    ReportContext context;
    context.printedAt = printedAt_.isValid() ? printedAt_ : QDateTime::currentDateTime();
    context.source = source_;
    if (source_ != nullptr) source_->Prepare();

    const QRectF body = BodyRect();
    ReportPage page;
    double y = body.top();
    double bottom = body.bottom();
    bool pageHasDetail = false;
    // Where the body bands of a page without a title band start: a band that does not fit
    // below the title of the first page gets this much more room on the next one.
    double continuationTop = body.top();
    EvaluatedBand footer;

    auto place = [&](const EvaluatedBand& band, double top, double limit) {
        // A band reaching past the limit stays in place and is clipped to the body width between
        // its top and the limit.
        const bool clipped = top + band.height > limit + kFitTolerancePoints;
        for (ReportPageItem item : band.items) {
            item.rect.translate(body.left(), top);
            if (clipped) item.clip = QRectF(body.left(), top, body.width(), limit - top);
            page.items.push_back(std::move(item));
        }
    };
    auto placeHeaderBand = [&](ReportBandKind kind) {
        const ReportBand* band = Band(kind);
        if (band == nullptr) return;
        const EvaluatedBand evaluated = EvaluateBand(*band, context);
        place(evaluated, y, bottom);
        y += evaluated.height;
    };
    auto startPage = [&](bool withColumnHeader) {
        // Page numbers start at 1, as Layout sets the counter to 0 before the first page.
        ++context.pageNumber;
        for (const auto& hook : pageStartHooks_) hook(context.pageNumber);
        page = ReportPage();
        pageHasDetail = false;
        y = body.top();
        // The record index is -1 while this page's header, title, column header and footer are
        // evaluated, then restored for the detail band that started the page.
        const int recordIndex = std::exchange(context.recordIndex, -1);
        // The footer's values are those of the page start; it is placed when the page ends.
        footer = EvaluatedBand();
        if (const ReportBand* band = Band(ReportBandKind::PageFooter)) {
            footer = EvaluateBand(*band, context);
        }
        // The body ends above the footer as evaluated for this page, stretched lines included.
        bottom = body.bottom() - footer.height;
        placeHeaderBand(ReportBandKind::PageHeader);
        const double afterPageHeader = y;
        if (context.pageNumber == 1) placeHeaderBand(ReportBandKind::Title);
        const double titleHeight = y - afterPageHeader;
        if (withColumnHeader) placeHeaderBand(ReportBandKind::ColumnHeader);
        // Where the body would start on a page without the title band.
        continuationTop = y - titleHeight;
        context.recordIndex = recordIndex;
    };
    auto endPage = [&]() {
        place(footer, body.bottom() - footer.height, body.bottom());
        document.pages.push_back(std::move(page));
    };
    // A band that does not fit goes to the next page. On a page holding no detail yet it
    // goes there only when the next page offers more room (the first page's title band is
    // not repeated); otherwise it is placed anyway, cut at the page body, so an oversized
    // band can never loop forever.
    auto placeBodyBand = [&](const ReportBand& band) {
        EvaluatedBand evaluated = EvaluateBand(band, context);
        const bool fits = y + evaluated.height <= bottom + kFitTolerancePoints;
        // On a first page with a title band, y is past continuationTop, so a band that does not
        // fit moves on; on later pages y equals it and the band is cut instead.
        const bool moreRoomNext = y > continuationTop + kFitTolerancePoints;
        if (!fits && (pageHasDetail || moreRoomNext)) {
            endPage();
            startPage(true);
            evaluated = EvaluateBand(band, context);
        }
        place(evaluated, y, bottom);
        // A clipped band leaves y at the bottom, so the next band moves on.
        y = std::min(y + evaluated.height, bottom);
        pageHasDetail = true;
    };

    context.pageNumber = 0;
    startPage(true);
    if (const ReportBand* detail = Band(ReportBandKind::Detail)) {
        if (source_ == nullptr) {
            // Without a source the single detail band is numbered 1.
            context.runningNumber = 1;
            placeBodyBand(*detail);
        } else {
            const int count = source_->RecordCount();
            for (int record = 0; record < count; ++record) {
                context.recordIndex = record;
                context.runningNumber = record + 1;
                placeBodyBand(*detail);
            }
        }
    }
    context.recordIndex = -1;
    if (const ReportBand* summary = Band(ReportBandKind::Summary)) placeBodyBand(*summary);
    // Each closing band ends the current page and opens a fresh one without the column header.
    for (const ReportBand& closing : closingPages_) {
        endPage();
        startPage(false);
        placeBodyBand(closing);
    }
    endPage();
    return document;
}

}  // namespace quillux::gui
