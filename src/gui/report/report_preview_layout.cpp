/*
 * Builds the preview window: a toolbar of actions with icons GlyphIcon paints in code, a splitter
 * holding side tabs (page thumbnails and search results) beside a scroll area with the page view,
 * and a status bar of three labels. The constructor builds the widgets first, then takes the
 * document, sizes the window and centres it on a screen. Toolbar actions, keyboard shortcuts and
 * list clicks all lead into ShowPage, SetZoomMode, ShowHit or the click handlers.
 * RebuildThumbnails paints each page into a small image with the document's own PaintPage.
 */
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "gui/report/report.h"
#include "gui/report/report_file.h"
#include "gui/report/report_page_view.h"
#include "gui/report/report_preview.h"

// The preview window's widgets, tool buttons and thumbnails.

namespace quillux::gui {

namespace {

// Starting width and height of the window.
constexpr int kWindowSizePixels = 500;
// Starting width of the side tab panel; the page area gets the remaining 370 pixels.
constexpr int kSidePanelPixels = 130;
// Height of each thumbnail image, also the edge of the square icon box in the thumbnail list.
constexpr int kThumbnailHeightPixels = 90;
// Edge of every toolbar icon; GlyphIcon draws in this 20×20 space.
constexpr int kIconPixels = 20;

// Tool button pictures drawn in code, so the preview needs no picture files.
enum class Glyph {
    FitPage,
    FitWidth,
    Actual,
    First,
    Previous,
    Next,
    Last,
    SelectPage,
    Search,
    PrinterSetup,
    Print,
    Save,
    Load
};

// Draws on a transparent 20×20 pixmap; half-pixel coordinates such as 5.5 put the 1.2-wide
// outlines centred on pixels rather than smeared across two.
QIcon GlyphIcon(Glyph glyph) {
    QPixmap pixmap(kIconPixels, kIconPixels);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(40, 40, 60);
    const QColor accent(30, 90, 200);
    p.setPen(QPen(ink, 1.2));
    // A white-filled page with the current pen; the brush stays white afterwards, so later shapes
    // in the same glyph set their own brush.
    auto page = [&](QRectF r) {
        p.setBrush(Qt::white);
        p.drawRect(r);
    };
    // A filled arrowhead 5 wide and 12 tall from x to x + 5, pointing left or right; it restores
    // the ink pen but leaves the accent brush set.
    auto triangle = [&](bool left, double x) {
        QPainterPath path;
        if (left) {
            path.moveTo(x + 5, 4);
            path.lineTo(x, 10);
            path.lineTo(x + 5, 16);
        } else {
            path.moveTo(x, 4);
            path.lineTo(x + 5, 10);
            path.lineTo(x, 16);
        }
        path.closeSubpath();
        p.setBrush(accent);
        p.setPen(Qt::NoPen);
        p.drawPath(path);
        p.setPen(QPen(ink, 1.2));
    };
    switch (glyph) {
        case Glyph::FitPage:
            page(QRectF(5.5, 2.5, 9, 15));
            p.setPen(QPen(accent, 1.5));
            p.drawRect(QRectF(2.5, 1.5, 15, 17));
            break;
        case Glyph::FitWidth:
            page(QRectF(4.5, 2.5, 11, 15));
            p.setPen(QPen(accent, 1.5));
            p.drawLine(QPointF(1, 10), QPointF(19, 10));
            p.drawLine(QPointF(1, 10), QPointF(4, 7));
            p.drawLine(QPointF(1, 10), QPointF(4, 13));
            p.drawLine(QPointF(19, 10), QPointF(16, 7));
            p.drawLine(QPointF(19, 10), QPointF(16, 13));
            break;
        case Glyph::Actual: {
            QFont font = p.font();
            font.setPixelSize(9);
            font.setBold(true);
            p.setFont(font);
            page(QRectF(1.5, 3.5, 17, 13));
            p.setPen(accent);
            p.drawText(QRectF(1, 3, 18, 14), Qt::AlignCenter, QStringLiteral("1:1"));
            break;
        }
        case Glyph::First:
            // A bar at x 4 to 6, then a left arrowhead from 7 to 12, reading as "go to start".
            p.fillRect(QRectF(4, 4, 2, 12), accent);
            triangle(true, 7);
            break;
        case Glyph::Previous:
            triangle(true, 7);
            break;
        case Glyph::Next:
            triangle(false, 8);
            break;
        case Glyph::Last:
            triangle(false, 8);
            // Mirrors First: a right arrowhead from 8 to 13, then a bar at 14 to 16.
            p.fillRect(QRectF(14, 4, 2, 12), accent);
            break;
        case Glyph::SelectPage: {
            page(QRectF(3.5, 2.5, 13, 15));
            QFont font = p.font();
            font.setPixelSize(10);
            font.setBold(true);
            p.setFont(font);
            p.setPen(accent);
            p.drawText(QRectF(3, 2, 14, 16), Qt::AlignCenter, QStringLiteral("#"));
            break;
        }
        case Glyph::Search:
            p.setPen(QPen(accent, 2));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QRectF(3, 3, 9, 9));
            p.drawLine(QPointF(11, 11), QPointF(17, 17));
            break;
        case Glyph::PrinterSetup:
        case Glyph::Print:
            page(QRectF(6.5, 1.5, 7, 6));
            p.setBrush(QColor(200, 200, 210));
            p.drawRoundedRect(QRectF(2.5, 7.5, 15, 7), 1.5, 1.5);
            page(QRectF(6.5, 12.5, 7, 5));
            // Printer setup differs from Print only by a diagonal accent stroke across the lower
            // right corner.
            if (glyph == Glyph::PrinterSetup) {
                p.setPen(QPen(accent, 2));
                p.drawLine(QPointF(13, 19), QPointF(19, 13));
            }
            break;
        case Glyph::Save:
            p.setBrush(accent);
            p.drawRect(QRectF(3.5, 3.5, 13, 13));
            p.fillRect(QRectF(6, 4, 8, 5), Qt::white);
            p.fillRect(QRectF(6, 11, 8, 5), QColor(220, 220, 230));
            break;
        case Glyph::Load:
            p.setBrush(QColor(240, 200, 80));
            p.drawRect(QRectF(2.5, 6.5, 15, 10));
            p.drawRect(QRectF(2.5, 4.5, 6, 2));
            break;
    }
    // The painter is ended before the pixmap goes into the icon, so every stroke is in it.
    p.end();
    return QIcon(pixmap);
}

}  // namespace

ReportPreview::ReportPreview(ReportDocument document, QWidget* parent)
    : QWidget(parent, Qt::Window), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    setObjectName(QStringLiteral("ReportPreview"));
    BuildWindow();
    SetDocument(std::move(document));
    // Resized before centring, so the frame being centred already has its final size.
    resize(kWindowSizePixels, kWindowSizePixels);
    // Centred on the parent's screen, else on the primary screen; with no screen the window stays
    // where it was placed.
    if (const QScreen* screen = (parent ? parent->screen() : QGuiApplication::primaryScreen())) {
        QRect frame = geometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void ReportPreview::BuildWindow() {
    auto* toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("ReportPreviewToolBar"));
    toolBar->setIconSize(QSize(kIconPixels, kIconPixels));

    // The tooltip doubles as the action's text, its object name and its button's object name, as
    // the header promises for tests; the slot may be a member pointer or a lambda, connected with
    // this preview as context so it is dropped with the preview.
    auto addAction = [&](const QString& tip, Glyph glyph, QKeySequence shortcut,
                         auto slot) -> QAction* {
        QAction* action = toolBar->addAction(GlyphIcon(glyph), tip);
        action->setObjectName(tip);
        action->setToolTip(tip);
        // An empty key sequence leaves the action without a shortcut.
        if (!shortcut.isEmpty()) action->setShortcut(shortcut);
        connect(action, &QAction::triggered, this, slot);
        // A button exists only for actions placed on the toolbar, so this is checked before naming
        // it.
        if (QWidget* button = toolBar->widgetForAction(action)) button->setObjectName(tip);
        return action;
    };

    zoomGroup_ = new QActionGroup(this);
    // Exclusive: checking one zoom button unchecks the other two.
    zoomGroup_->setExclusive(true);
    auto addZoom = [&](const QString& tip, Glyph glyph, QKeySequence shortcut, ZoomMode mode) {
        QAction* action = addAction(tip, glyph, shortcut, [this, mode] { SetZoomMode(mode); });
        action->setCheckable(true);
        // The mode is also kept on the action as an int, beside the lambda that applies it.
        action->setData(static_cast<int>(mode));
        zoomGroup_->addAction(action);
    };
    addZoom(QStringLiteral("Zoom to fit"), Glyph::FitPage, QKeySequence(Qt::CTRL | Qt::Key_2),
            ZoomMode::FitPage);
    addZoom(QStringLiteral("Zoom to width"), Glyph::FitWidth, QKeySequence(Qt::CTRL | Qt::Key_3),
            ZoomMode::FitWidth);
    addZoom(QStringLiteral("100% Size"), Glyph::Actual, QKeySequence(Qt::CTRL | Qt::Key_1),
            ZoomMode::Actual);
    toolBar->addSeparator();
    QAction* first = addAction(QStringLiteral("First page"), Glyph::First,
                               QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { ShowPage(0); });
    // setShortcuts replaces the one shortcut given to addAction, so it is listed again with the
    // plain key: both Ctrl+Home and Home go to the first page.
    first->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Home), QKeySequence(Qt::Key_Home)});
    QAction* previous =
        addAction(QStringLiteral("Previous page"), Glyph::Previous, QKeySequence(Qt::Key_PageUp),
                  [this] { ShowPage(currentPage_ - 1); });
    previous->setShortcuts({QKeySequence(Qt::Key_PageUp), QKeySequence(Qt::Key_Left)});
    QAction* next =
        addAction(QStringLiteral("Next page"), Glyph::Next, QKeySequence(Qt::Key_PageDown),
                  [this] { ShowPage(currentPage_ + 1); });
    next->setShortcuts({QKeySequence(Qt::Key_PageDown), QKeySequence(Qt::Key_Right)});
    // Last gets no shortcut from addAction; both of its keys are set on the next line.
    QAction* last = addAction(QStringLiteral("Last page"), Glyph::Last, QKeySequence(),
                              [this] { ShowPage(document_.PageCount() - 1); });
    last->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_End), QKeySequence(Qt::Key_End)});
    addAction(QStringLiteral("Select a Page"), Glyph::SelectPage,
              QKeySequence(Qt::CTRL | Qt::Key_G), &ReportPreview::SelectPageClick);
    toolBar->addSeparator();
    addAction(QStringLiteral("Search for Text"), Glyph::Search, QKeySequence::Find,
              &ReportPreview::SearchClick);
    toolBar->addSeparator();
    addAction(QStringLiteral("Printer setup"), Glyph::PrinterSetup, QKeySequence(),
              &ReportPreview::PrinterSetupClick);
    addAction(QStringLiteral("Print"), Glyph::Print, QKeySequence::Print,
              &ReportPreview::PrintClick);
    toolBar->addSeparator();
    addAction(QStringLiteral("Save report"), Glyph::Save, QKeySequence::Save,
              &ReportPreview::SaveClick);
    addAction(QStringLiteral("Load report"), Glyph::Load, QKeySequence::Open,
              &ReportPreview::LoadClick);
    toolBar->addSeparator();
    // Close is built apart from addAction: it has no glyph and shows as a text-only button, and
    // Escape closes the window.
    auto* closeAction = new QAction(QStringLiteral("&Close"), this);
    closeAction->setObjectName(QStringLiteral("Close Preview"));
    closeAction->setToolTip(QStringLiteral("Close Preview"));
    closeAction->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(closeAction, &QAction::triggered, this, &QWidget::close);
    auto* closeButton = new QToolButton(toolBar);
    closeButton->setObjectName(QStringLiteral("Close Preview"));
    closeButton->setDefaultAction(closeAction);
    closeButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolBar->addWidget(closeButton);
    // Adding the action to the window itself keeps Escape working wherever focus sits in the
    // preview, not only on the toolbar.
    this->addAction(closeAction);

    pageView_ = new ReportPageView;
    scrollArea_ = new QScrollArea;
    scrollArea_->setObjectName(QStringLiteral("ReportScrollArea"));
    scrollArea_->setWidget(pageView_);
    // Resizable lets the scroll area size the page view, the view centred on a dark background
    // around the page.
    scrollArea_->setWidgetResizable(true);
    scrollArea_->setAlignment(Qt::AlignCenter);
    scrollArea_->setBackgroundRole(QPalette::Dark);
    // Events for the scroll area pass through this preview's eventFilter first.
    scrollArea_->installEventFilter(this);

    tabs_ = new QTabWidget;
    tabs_->setObjectName(QStringLiteral("ReportPreviewTabs"));
    // Side tabs: both titles stay readable in the narrow panel of a 500-pixel window.
    tabs_->setTabPosition(QTabWidget::West);
    thumbnails_ = new QListWidget;
    thumbnails_->setObjectName(QStringLiteral("ThumbNails"));
    // A single non-wrapping column of icons that cannot be dragged about.
    thumbnails_->setViewMode(QListView::IconMode);
    thumbnails_->setFlow(QListView::TopToBottom);
    thumbnails_->setWrapping(false);
    thumbnails_->setMovement(QListView::Static);
    // A square icon box 90 pixels high fits a thumbnail 90 high of either orientation.
    thumbnails_->setIconSize(QSize(kThumbnailHeightPixels, kThumbnailHeightPixels));
    thumbnails_->setSpacing(4);
    connect(thumbnails_, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1 comes when the list is cleared or has no current row and is ignored;
        // RebuildThumbnails blocks signals while it refills, so rebuilding does not change the
        // page.
        if (row >= 0) ShowPage(row);
    });
    searchResults_ = new QListWidget;
    searchResults_->setObjectName(QStringLiteral("Search Results"));
    // Both a click and an activation show the hit; the row is used as the hit index, so the list
    // rows must follow the order of hits_.
    connect(searchResults_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ShowHit(searchResults_->row(item)); });
    connect(searchResults_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { ShowHit(searchResults_->row(item)); });
    tabs_->addTab(thumbnails_, QStringLiteral("ThumbNails"));
    tabs_->addTab(searchResults_, QStringLiteral("Search Results"));

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(tabs_);
    splitter->addWidget(scrollArea_);
    // The page area takes all extra width when the window grows; the side panel keeps its size.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({kSidePanelPixels, kWindowSizePixels - kSidePanelPixels});

    auto* statusBar = new QStatusBar;
    statusBar->setObjectName(QStringLiteral("ReportStatusBar"));
    statusBar->setSizeGripEnabled(true);
    statusZoom_ = new QLabel;
    statusZoom_->setObjectName(QStringLiteral("StatusZoom"));
    statusPage_ = new QLabel;
    statusPage_->setObjectName(QStringLiteral("StatusPage"));
    statusTitle_ = new QLabel;
    statusTitle_->setObjectName(QStringLiteral("StatusTitle"));
    statusBar->addWidget(statusZoom_);
    statusBar->addWidget(statusPage_);
    // The title label takes whatever status bar width the zoom and page labels leave.
    statusBar->addWidget(statusTitle_, 1);

    auto* layout = new QVBoxLayout(this);
    // No margins or spacing, so toolbar, splitter and status bar meet edge to edge.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(splitter, 1);
    layout->addWidget(statusBar);
}

void ReportPreview::RebuildThumbnails() {
    // Blocking signals stops clear and addItem from firing currentRowChanged, which would call
    // ShowPage.
    const QSignalBlocker blocker(thumbnails_);
    thumbnails_->clear();
    // An empty page size leaves the list empty; it would also make the scale below divide by zero.
    if (document_.pageSize.isEmpty()) return;
    // The scale fits the page height to 90 pixels: a 595×842-point page gives a scale of about
    // 0.107 and an image of 64×90.
    const double scale = kThumbnailHeightPixels / document_.pageSize.height();
    const QSize size = (document_.pageSize * scale).toSize();
    for (int page = 0; page < document_.PageCount(); ++page) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        // Filled white first, as PaintPage draws only the page's items and no background.
        image.fill(Qt::white);
        {
            // The painter is scoped so it ends before the image is turned into a pixmap.
            QPainter painter(&image);
            document_.PaintPage(painter, page, QRectF(QPointF(0, 0), QSizeF(size)));
            painter.setPen(QPen(Qt::gray, 0));
            // A zero-width pen draws one-pixel lines; the rectangle is one pixel smaller so its
            // right and bottom edges land on the image's last pixels.
            painter.drawRect(QRect(QPoint(0, 0), size - QSize(1, 1)));
        }
        auto* item =
            new QListWidgetItem(QIcon(QPixmap::fromImage(image)), QString::number(page + 1));
        item->setTextAlignment(Qt::AlignHCenter);
        thumbnails_->addItem(item);
    }
}

}  // namespace quillux::gui
