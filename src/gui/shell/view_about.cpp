/*
 * Builds the fixed-size About dialog: a coloured background, labels at fixed pixel positions, a
 * read-only memo with the program's description and acknowledgements, the logo and an OK button.
 * Every widget gets an object name, which is how the test commands find a window's controls. The
 * dialog centres itself on the primary screen when built and closes through OKClick.
 */
#include "gui/shell/view_about.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

#include "gui/shell/shell.h"
#include "gui/widgets/resource_file.h"

namespace quillux::gui {

namespace {

// Each label gets Arial at a pixel height, navy text and a fixed box in the dialog's coordinates.
// Callers add bold, underline or italic afterwards, so those changes must come after this call.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int pixelHeight,
                  const QRect& box) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelHeight);
    label->setFont(font);
    label->setGeometry(box);
    label->setStyleSheet(QStringLiteral("color: navy;"));
    return label;
}

}  // namespace

// The memo's text, with a blank line between its paragraphs.
QString TViewAbout::AcknowledgementText() {
    return QStringLiteral(
        "Quillux Lite is a set of calculators for the people who light, power and rig "
        "shows: photometrics, electrical laws, phase balancing, load lists, voltage drop, "
        "rigging bridles, weight and truck lists, DMX addressing and unit conversion.\n"
        "\n"
        "Acknowledgements\n"
        "Thanks to the lighting technicians, electricians and riggers who tried the early "
        "builds on real shows, checked the results against their own figures and sent "
        "corrections. Thanks also to the communities behind the free tools this program is "
        "built with.\n"
        "\n"
        "Reference books\n"
        "The formulas and tables of this program were checked against two kinds of printed "
        "reference:\n"
        "1. A handbook of electricity for the entertainment industry: Ohm's law, power, "
        "single- and three-phase distribution, conductor sizing and voltage drop.\n"
        "2. A handbook of entertainment rigging: bridle geometry, load sharing between "
        "points, hardware ratings and safe working practice.\n"
        "\n"
        "The results of Quillux Lite are aids to calculation. Always check them against the "
        "regulations in force and the data of the equipment's manufacturer, and have a "
        "qualified person approve every electrical and rigging installation.");
}

// Placed with fixed geometries inside a kClientWidth by kClientHeight client area and no layout,
// so moving a widget means changing its box here.
TViewAbout::TViewAbout(const ShellState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("ViewAbout"));
    setWindowTitle(QStringLiteral("About Quillux Lite"));
    setFixedSize(kClientWidth, kClientHeight);
    // Auto-fill makes the dialog paint the palette's Window colour behind its children.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(128, 128, 255));
    setPalette(colours);

    QLabel* title = MakeLabel(this, "LabelTitle", QStringLiteral("QUILLUX LITE"), 27,
                              QRect(0, 6, kClientWidth, 34));
    // Starts from the label's own font, so Arial and the pixel size stay and only the extra styles
    // are added.
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setUnderline(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);

    QLabel* version = MakeLabel(this, "LabelVersion", QStringLiteral("Version: ") + state.VersionName,
                                16, QRect(12, 46, 300, 20));
    QFont versionFont = version->font();
    versionFont.setBold(true);
    version->setFont(versionFont);
    MakeLabel(this, "LabelRelease", QStringLiteral("Release date: Feb 16 2003"), 13,
              QRect(12, 68, 300, 17));

    auto* memo = new QPlainTextEdit(AcknowledgementText(), this);
    memo->setObjectName(QStringLiteral("MemoAbout"));
    memo->setReadOnly(true);
    memo->setFrameShape(QFrame::NoFrame);
    // With the bar always shown, the text keeps the same width whether it fits or not.
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setGeometry(12, 90, 289, 190);
    memo->setStyleSheet(QStringLiteral("QPlainTextEdit { background: rgb(166, 202, 240); color: black; }"));

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("ImageLogo"));
    picture->setGeometry(303, 90, 229, 190);
    picture->setAlignment(Qt::AlignCenter);
    const QString logoPath = state.ResourcePath(QStringLiteral("QLX_Logo.bmp"));
    // A missing or unreadable logo leaves the picture area empty, and the dialog still opens.
    if (QFileInfo::exists(logoPath)) {
        const QPixmap logo = QPixmap::fromImage(LoadResourcePicture(logoPath));
        if (!logo.isNull()) {
            // Scaled into the 229 by 190 box keeping its proportions, so one side may fall short,
            // and the centred alignment splits the gap.
            picture->setPixmap(logo.scaled(picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        }
    }

    QLabel* folder = MakeLabel(this, "LabelFolder", QStringLiteral("Folder: ") + state.InstallDir,
                               10, QRect(10, 284, 520, 26));
    // The install folder can be long, and wrapping lets it run onto the second line of its
    // 26-pixel box at 10 pixels.
    folder->setWordWrap(true);
    folder->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    QLabel* note = MakeLabel(this, "LabelReport", QStringLiteral("Any bugs / comments can be reported at:"),
                             12, QRect(12, 312, 230, 16));
    QFont noteFont = note->font();
    noteFont.setItalic(true);
    note->setFont(noteFont);

    QLabel* mail = MakeLabel(this, "LabelMail",
                             QStringLiteral("<a href=\"mailto:%1\" style=\"color:#ffff80;\">%1</a>")
                                 .arg(kContactAddress),
                             12, QRect(246, 312, 200, 16));
    // Rich text turns the anchor into a link. With external links enabled, the label hands the
    // address to the desktop through QDesktopServices when it is clicked.
    mail->setTextFormat(Qt::RichText);
    mail->setOpenExternalLinks(true);
    mail->setCursor(Qt::PointingHandCursor);

    QLabel* web = MakeLabel(this, "LabelWeb",
                            QStringLiteral("<a href=\"%1\" style=\"color:#ffff80;\">Click here for the lastest version</a>")
                                .arg(kWebAddress),
                            12, QRect(12, 331, 260, 16));
    web->setTextFormat(Qt::RichText);
    web->setOpenExternalLinks(true);
    // The tooltip shows where the link leads, since the label's own text does not.
    web->setToolTip(kWebAddress);
    web->setCursor(Qt::PointingHandCursor);

    QLabel* notice = MakeLabel(this, "LabelNotice",
                               QStringLiteral("\u00A9 The Quillux Lite developers. All rights reserved."),
                               12, QRect(12, 353, 420, 16));
    QFont noticeFont = notice->font();
    noticeFont.setBold(true);
    notice->setFont(noticeFont);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setGeometry(452, 342, 76, 27);
    // As the default button, OK is pressed by Enter.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TViewAbout::OKClick);

    // Without a primary screen the dialog stays where Qt places it. The centring uses the client
    // size, so the window frame is not counted.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - QPoint(kClientWidth / 2, kClientHeight / 2));
    }
}

// Closes the dialog with the Accepted result.
void TViewAbout::OKClick() { accept(); }

}  // namespace quillux::gui
