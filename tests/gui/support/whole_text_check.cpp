/*
 * Checks that a shown window draws each of its texts whole. CutTexts walks every visible widget of
 * root's window and turns line edits, combo boxes, buttons, group titles and labels into ShownText
 * records. Each record holds the size the text needs and the room the style gives it, both
 * computed with the style's own sub-element rects. Column titles of grids are checked on the spot.
 * The records are then checked for room that is too narrow or too low, for parts hidden by parents
 * or siblings, for overlaps between unrelated controls, and for collisions with a group's title or
 * top frame line. Each problem becomes one readable line in the returned list. SaveScreenshot and
 * KeptFile put files in the folder named by QUILLUX_SCREENSHOTS.
 */
#include "gui/support/whole_text_check.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegion>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <QWidget>
#include <vector>

namespace quillux::testing {
namespace {

// One text as a control draws it.
struct ShownText {
    const QWidget* widget = nullptr;   // the widget that draws the text
    const QWidget* control = nullptr;  // the control the user sees (a spin box for its box)
    QString text;
    QSize needed;  // what the text takes, in pixels
    QRect room;    // where the widget draws it, in the widget's coordinates
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool current = true;  // false for the drop-down items not shown at the moment
    QRect ink;            // what the control covers with this text, in the widget's coordinates
};

// Gives the object name, or "unnamed in X" where X is the nearest named ancestor, followed by the
// class name, e.g. "unnamed in pageBox (QLabel)".
QString Describe(const QWidget* control) {
    QString name = control->objectName();
    if (name.isEmpty()) {
        name = QStringLiteral("unnamed");
        for (const QWidget* up = control->parentWidget(); up != nullptr; up = up->parentWidget()) {
            if (!up->objectName().isEmpty()) {
                name += QStringLiteral(" in ") + up->objectName();
                break;
            }
        }
    }
    return QStringLiteral("%1 (%2)").arg(name,
                                         QString::fromLatin1(control->metaObject()->className()));
}

// Newlines are shown as \n so that a multi-line text stays on one fault line.
QString Quoted(const QString& text) {
    QString shown = text;
    shown.replace(u'\n', QStringLiteral("\\n"));
    return u'"' + shown + u'"';
}

// The text a mnemonic-aware control draws: "&&" shows "&", a single "&" underlines.
QString WithoutMnemonic(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    // The character after any "&" is kept and the "&" itself is dropped, so "Save && &Quit"
    // becomes "Save & Quit". A trailing lone "&" is dropped.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        else if (text[i] == u'&')
            continue;
        shown += text[i];
    }
    return shown;
}

// The width is the widest line. The height is one line height plus lineSpacing for each further
// line: three lines at height 16 and spacing 18 give 16 + 2 × 18 = 52.
QSize TextSize(const QFontMetrics& metrics, const QString& text) {
    const QStringList lines = text.split(u'\n');
    int width = 0;
    for (const QString& line : lines) width = qMax(width, metrics.horizontalAdvance(line));
    return {width, metrics.height() + static_cast<int>(lines.size() - 1) * metrics.lineSpacing()};
}

// The size is clipped to the room first, so the rect never leaves the room. It is then placed by
// the alignment, with left and right taken from the widget's layout direction.
QRect AlignedText(const ShownText& shown) {
    return QStyle::alignedRect(shown.widget->layoutDirection(), shown.alignment,
                               shown.needed.boundedTo(shown.room.size()), shown.room);
}

void AddLabel(const QLabel& label, std::vector<ShownText>& out) {
    if (label.text().isEmpty()) return;
    QString text = label.text();
    // Rich text is measured as the plain text it shows. Mnemonics are stripped only when the label
    // has a buddy; without one, "&" is drawn as it stands.
    if (label.textFormat() == Qt::RichText ||
        (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
        QTextDocument document;
        document.setHtml(text);
        text = document.toPlainText();
    } else if (label.buddy() != nullptr) {
        text = WithoutMnemonic(text);
    }
    const QFontMetrics metrics = label.fontMetrics();
    // The room is the contents rect shrunk by the label's margin on all four sides.
    QRect room = label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(),
                                               -label.margin());
    int indent = label.indent();
    // A negative indent on a framed label becomes half the width of "x". The indent is taken only
    // from the sides named in the alignment.
    if (indent < 0 && label.frameWidth() > 0) indent = metrics.horizontalAdvance(u'x') / 2;
    if (indent > 0) {
        const Qt::Alignment a = label.alignment();
        if (a & Qt::AlignLeft) room.setLeft(room.left() + indent);
        if (a & Qt::AlignRight) room.setRight(room.right() - indent);
        if (a & Qt::AlignTop) room.setTop(room.top() + indent);
        if (a & Qt::AlignBottom) room.setBottom(room.bottom() - indent);
    }
    ShownText shown{&label, &label, text, TextSize(metrics, text), room, label.alignment(),
                    true,   {}};
    if (label.wordWrap()) {
        // A wrapped label may break lines anywhere there is a space; only a word wider than
        // the label, or lines taller than it, hide text.
        int widest = 0;
        // With word wrap, the needed width is the widest single word and the height is that of the
        // wrapped block, so only an unbreakable word or an overflowing height is reported.
        for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+"))))
            widest = qMax(widest, metrics.horizontalAdvance(word));
        const QRect wrapped =
            metrics.boundingRect(room, int(label.alignment()) | Qt::TextWordWrap, text);
        shown.needed = QSize(widest, wrapped.height());
    }
    shown.ink = AlignedText(shown);
    out.push_back(shown);
}

void AddLineEdit(const QLineEdit& edit, std::vector<ShownText>& out) {
    // An empty edit is measured by its placeholder; displayText gives what is drawn, e.g. the
    // masking of a password.
    const bool placeholder = edit.text().isEmpty();
    const QString text = placeholder ? edit.placeholderText() : edit.displayText();
    // The frame option is filled as the edit would fill it for painting, so SE_LineEditContents
    // gives the same rect the edit draws into.
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = edit.contentsRect();
    option.lineWidth = edit.hasFrame()
                           ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit)
                           : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (edit.isReadOnly()) option.state |= QStyle::State_ReadOnly;
    option.features = QStyleOptionFrame::None;
    QRect room = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    room = room.marginsRemoved(edit.textMargins());
    // The buttons of the box's actions (a drop-down arrow, a clear button) take their room
    // from the text.
    for (const QWidget* child : edit.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isVisible()) continue;
        const QRect g = child->geometry();
        // A visible child right of the room's centre cuts the room's right side at its left edge;
        // any other child cuts the left side at its right edge.
        if (g.center().x() > room.center().x())
            room.setRight(qMin(room.right(), g.left() - 1));
        else
            room.setLeft(qMax(room.left(), g.right() + 1));
    }
    constexpr int kHorizontalMarginPx = 2;  // QLineEdit's fixed inner margin on each side
    room.adjust(kHorizontalMarginPx, 0, -kHorizontalMarginPx, 0);
    const QFontMetrics metrics = edit.fontMetrics();
    const QWidget* control = &edit;
    // Inside a spin box or combo box, the fault names the outer control, which is what the user
    // sees.
    if (auto* parent = edit.parentWidget();
        qobject_cast<const QAbstractSpinBox*>(parent) != nullptr ||
        qobject_cast<const QComboBox*>(parent) != nullptr)
        control = parent;
    if (text.isEmpty()) return;
    ShownText shown{&edit, control, text, {}, room, edit.alignment(), true, {}};
    // QLineEdit scrolls as soon as the text and one pixel for the cursor exceed its room.
    shown.needed = QSize(metrics.horizontalAdvance(text) + 1, metrics.height());
    // The ink is the whole control's geometry moved into the edit's coordinates. Control geometry
    // is in its parent's coordinates, so the edit's offset in that parent is subtracted.
    shown.ink = control->geometry().translated(-edit.mapTo(control->parentWidget(), QPoint(0, 0)));
    out.push_back(shown);
}

void AddComboBox(const QComboBox& combo, std::vector<ShownText>& out) {
    // Each item is measured as though it were current, since the user may pick any of them; only
    // the current item takes part in the visibility and overlap checks.
    if (combo.isEditable()) return;  // its line edit is looked at as a line edit
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = false;
    option.frame = combo.hasFrame();
    option.subControls = QStyle::SC_All;
    option.iconSize = combo.iconSize();
    const QFontMetrics metrics = combo.fontMetrics();
    for (int i = 0; i < combo.count(); ++i) {
        option.currentText = combo.itemText(i);
        option.currentIcon = combo.itemIcon(i);
        QRect room = combo.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                   QStyle::SC_ComboBoxEditField, &combo);
        // An item with an icon loses the icon's width plus 4 px from the left of its room.
        if (!option.currentIcon.isNull()) room.setLeft(room.left() + option.iconSize.width() + 4);
        room.adjust(1, 0, -1, 0);  // the style draws the text one pixel inside the field
        ShownText shown{&combo,
                        &combo,
                        option.currentText,
                        TextSize(metrics, option.currentText),
                        room,
                        Qt::AlignLeft | Qt::AlignVCenter,
                        i == combo.currentIndex(),
                        combo.rect()};
        if (!shown.text.isEmpty()) out.push_back(shown);
    }
}

void AddButton(const QAbstractButton& button, std::vector<ShownText>& out) {
    const QString text = WithoutMnemonic(button.text());
    if (text.isEmpty()) return;
    const QFontMetrics metrics = button.fontMetrics();
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    // By default the whole button is the room and the text is centred; the branches below narrow
    // this for each kind of button.
    ShownText shown{&button,       &button,         text, TextSize(metrics, text),
                    button.rect(), Qt::AlignCenter, true, button.rect()};
    const bool isCheck = qobject_cast<const QCheckBox*>(&button) != nullptr;
    const bool isRadio = qobject_cast<const QRadioButton*>(&button) != nullptr;
    if (isCheck || isRadio) {
        // For a check box or radio button, the room is the contents element right of the
        // indicator, and the ink joins the indicator with the aligned text.
        const QRect indicator = button.style()->subElementRect(
            isCheck ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &option,
            &button);
        shown.room = button.style()->subElementRect(
            isCheck ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option,
            &button);
        if (!option.icon.isNull())
            shown.room.setLeft(shown.room.left() + option.iconSize.width() + 4);
        shown.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        shown.ink = indicator.united(AlignedText(shown));
    } else if (auto* push = qobject_cast<const QPushButton*>(&button)) {
        if (push->isFlat()) option.features |= QStyleOptionButton::Flat;
        if (push->menu() != nullptr) option.features |= QStyleOptionButton::HasMenu;
        shown.room =
            button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
        // A push button keeps the text's room and instead needs the icon's width plus 4 px more.
        if (!option.icon.isNull()) shown.needed.rwidth() += option.iconSize.width() + 4;
    } else if (auto* tool = qobject_cast<const QToolButton*>(&button)) {
        const Qt::ToolButtonStyle look = tool->toolButtonStyle();
        // An icon-only tool button draws no text, so it is skipped; one set to icon-only with no
        // icon still has its text checked.
        if (look == Qt::ToolButtonIconOnly && !option.icon.isNull()) return;
        const int margin = button.style()->pixelMetric(QStyle::PM_ButtonMargin, &option, &button);
        // The room is the button rect, less half the button margin plus 1 px on each side and 1 px
        // at top and bottom. Text beside the icon needs the icon's width plus 4 px more; text
        // under it needs the icon's height more.
        shown.room = button.rect().adjusted(margin / 2 + 1, 1, -(margin / 2 + 1), -1);
        if (look == Qt::ToolButtonTextBesideIcon && !option.icon.isNull())
            shown.needed.rwidth() += option.iconSize.width() + 4;
        if (look == Qt::ToolButtonTextUnderIcon && !option.icon.isNull())
            shown.needed.rheight() += option.iconSize.height();
    }
    out.push_back(shown);
}

// The titles of a grid's columns. A title that a click sorts by may carry the sort mark at
// any time, so its room is measured with the mark in it, and the mark must not cover it. Every
// column must be in view unless the grid is one the user scrolls through sideways; a column
// partly in view must show its title whole all the same.
void AddColumnTitles(const QTableView& grid, bool mayScroll, QStringList& faults) {
    const QHeaderView* header = grid.horizontalHeader();
    if (header == nullptr || !header->isVisible() || grid.model() == nullptr) return;
    const QWidget* paper = header->viewport();
    // Section positions are in the viewport's coordinates, so the viewport's width is how much of
    // the grid is in view.
    const int inView = paper->width();
    const bool markable = header->sectionsClickable() || header->isSortIndicatorShown();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (header->isSectionHidden(logical)) continue;
        const QString text =
            grid.model()->headerData(logical, Qt::Horizontal, Qt::DisplayRole).toString();
        const int left = header->sectionViewportPosition(logical);
        const int width = header->sectionSize(logical);
        const QString what =
            QStringLiteral("column title %1 of %2").arg(Quoted(text), Describe(&grid));
        // Example: left 300, width 120, in view 400. The title ends at 420, past 400, and it
        // starts inside, so it is "off the edge". A title starting at or past 400 is "out of
        // view". Grids named as wide report neither.
        if (left + width > inView || left < 0) {
            if (!mayScroll && left < inView) {
                faults << QStringLiteral(
                              "%1 is off the edge of the grid: ends at %2 px, the "
                              "grid shows %3 px")
                              .arg(what)
                              .arg(left + width)
                              .arg(inView);
            } else if (!mayScroll) {
                faults << QStringLiteral(
                              "%1 is out of view: starts at %2 px, the grid shows "
                              "%3 px")
                              .arg(what)
                              .arg(left)
                              .arg(inView);
            }
            // A column wholly out of view has no shown title to measure; one partly in view goes
            // on to be checked whole.
            if (left >= inView || left + width <= 0) continue;
        }
        if (text.isEmpty()) continue;
        QStyleOptionHeader option;
        option.initFrom(header);
        option.rect = QRect(left, 0, width, paper->height());
        option.section = logical;
        option.orientation = Qt::Horizontal;
        option.text = text;
        option.state |= QStyle::State_Horizontal;
        option.textAlignment = header->defaultAlignment();
        const QVariant alignment =
            grid.model()->headerData(logical, Qt::Horizontal, Qt::TextAlignmentRole);
        if (alignment.isValid()) option.textAlignment = Qt::Alignment(alignment.toInt());
        // Measuring with SortDown makes the style reserve the arrow's room, whether or not the
        // column is sorted at the moment.
        if (markable) option.sortIndicator = QStyleOptionHeader::SortDown;
        const QRect room = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header);
        const QFontMetrics metrics = header->fontMetrics();
        ShownText shown{paper, &grid, text, TextSize(metrics, text), room, option.textAlignment,
                        true,  {}};
        shown.ink = AlignedText(shown);
        // A cut title is not also checked against its sort mark.
        if (shown.needed.width() > room.width() || shown.needed.height() > room.height()) {
            faults << QStringLiteral("%1 is cut%2: needs %3 x %4 px, has %5 x %6 px")
                          .arg(what, markable ? QStringLiteral(" with its sort mark") : QString())
                          .arg(shown.needed.width())
                          .arg(shown.needed.height())
                          .arg(qMax(0, room.width()))
                          .arg(qMax(0, room.height()));
            continue;
        }
        if (markable) {
            const QRect mark =
                header->style()->subElementRect(QStyle::SE_HeaderArrow, &option, header);
            // Overlap is measured against the aligned text, not the whole label room.
            const QRect covered = mark.intersected(shown.ink);
            if (covered.width() > 0 && covered.height() > 0) {
                faults << QStringLiteral("%1 is covered by its sort mark by %2 x %3 px")
                              .arg(what)
                              .arg(covered.width())
                              .arg(covered.height());
            }
        }
    }
}

// Fills the option the way the group box would for painting. The label sub-control is added only
// when there is a title, and the check box only when the box is checkable.
QStyleOptionGroupBox GroupOption(const QGroupBox& group) {
    QStyleOptionGroupBox option;
    option.initFrom(&group);
    option.text = group.title();
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.textAlignment = group.alignment();
    option.subControls = QStyle::SC_GroupBoxFrame;
    if (group.isFlat()) option.features |= QStyleOptionFrame::Flat;
    if (group.isCheckable()) option.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (!group.title().isEmpty()) option.subControls |= QStyle::SC_GroupBoxLabel;
    return option;
}

void AddGroupTitle(const QGroupBox& group, std::vector<ShownText>& out) {
    const QString text = WithoutMnemonic(group.title());
    if (text.isEmpty()) return;
    const QStyleOptionGroupBox option = GroupOption(group);
    QRect label = group.style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                QStyle::SC_GroupBoxLabel, &group);
    // The style sizes the title's room to the title itself; the box's own edge is the limit.
    label.setRight(
        qMin(label.left() + group.fontMetrics().horizontalAdvance(text), group.rect().right()));
    ShownText shown{&group, &group,
                    text,   TextSize(group.fontMetrics(), text),
                    label,  Qt::AlignLeft | Qt::AlignVCenter,
                    true,   {}};
    shown.ink = AlignedText(shown);
    // A checkable group's ink also takes in its check box, so a control running into that check
    // box is reported too.
    if (group.isCheckable())
        shown.ink = shown.ink.united(group.style()->subControlRect(
            QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxCheckBox, &group));
    out.push_back(shown);
}

// Where the style draws the group's top frame line, in the group's coordinates: the frame is
// painted alone and its first row of ink is looked for near the right end, away from the
// title.
int FrameLineY(const QGroupBox& group) {
    const QStyleOptionGroupBox option = GroupOption(group);
    QImage frame(group.size(), QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::transparent);
    {
        QPainter painter(&frame);
        group.style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, &group);
    }
    // The ink is looked for 12 px from the right end (x = 188 in a box 200 px wide), or in the
    // middle of a box 24 px wide or less, through the upper half only.
    const int x = group.width() > 24 ? group.width() - 12 : group.width() / 2;
    for (int y = 0; y < group.height() / 2; ++y) {
        if (qAlpha(frame.pixel(x, y)) > 0) return y;
    }
    // When no ink is found, the top of the frame sub-control is used instead.
    return group.style()
        ->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, &group)
        .top();
}

// Whether the edges of `widget`'s parents leave none of it in view (a panel kept out of the
// window until it is needed): such a widget shows nothing, so it has no text to check.
bool OutOfView(const QWidget& widget) {
    QRect inView = widget.rect();
    const QWidget* child = &widget;
    // The visible rect is moved into each parent and clipped by that parent's rect, up to the
    // first window. An empty result at any step means nothing of the widget shows.
    for (const QWidget* up = widget.parentWidget(); up != nullptr && !child->isWindow();
         child = up, up = up->parentWidget()) {
        inView = QRect(child->mapToParent(inView.topLeft()), inView.size()).intersected(up->rect());
        if (inView.isEmpty()) return true;
    }
    return false;
}

bool IsAncestor(const QWidget* ancestor, const QWidget* widget) {
    // Starts at the widget itself, so a widget counts as its own ancestor.
    for (const QWidget* up = widget; up != nullptr; up = up->parentWidget())
        if (up == ancestor) return true;
    return false;
}

// The group box a control sits in directly (no other group box between them).
const QGroupBox* EnclosingGroup(const QWidget* control) {
    for (const QWidget* up = control->parentWidget(); up != nullptr; up = up->parentWidget())
        if (auto* group = qobject_cast<const QGroupBox*>(up)) return group;
    return nullptr;
}

}  // namespace

QStringList CutTexts(const QWidget& root, const QStringList& freeText,
                     const QStringList& wideGrids) {
    // Hidden widgets have no geometry worth measuring, so an unshown root gives a single fault and
    // nothing else.
    if (!root.isVisible())
        return {Describe(&root) + QStringLiteral(" is not shown, so its texts cannot be measured")};

    std::vector<ShownText> texts;
    QStringList faults;
    QList<QWidget*> widgets = root.findChildren<QWidget*>();
    // findChildren leaves out root itself, so it is added at the front to be checked too.
    widgets.prepend(const_cast<QWidget*>(&root));
    for (const QWidget* widget : widgets) {
        // Children that are windows of their own, e.g. popups or dialogs, are skipped; they are
        // checked when they are the root.
        if (!widget->isVisible() || widget->window() != root.window() || OutOfView(*widget))
            continue;
        // The first matching class decides, so each widget goes to one handler only.
        if (auto* edit = qobject_cast<const QLineEdit*>(widget))
            AddLineEdit(*edit, texts);
        else if (auto* combo = qobject_cast<const QComboBox*>(widget))
            AddComboBox(*combo, texts);
        else if (auto* button = qobject_cast<const QAbstractButton*>(widget))
            AddButton(*button, texts);
        else if (auto* group = qobject_cast<const QGroupBox*>(widget))
            AddGroupTitle(*group, texts);
        else if (auto* label = qobject_cast<const QLabel*>(widget))
            AddLabel(*label, texts);
        else if (auto* grid = qobject_cast<const QTableView*>(widget))
            AddColumnTitles(*grid, wideGrids.contains(grid->objectName()), faults);
    }

    for (const ShownText& shown : texts) {
        const QString what = Describe(shown.control) + u' ' + Quoted(shown.text);
        // A control exempted through freeText must have an object name; an unnamed control is
        // never exempt.
        const bool free = freeText.contains(shown.control->objectName()) &&
                          !shown.control->objectName().isEmpty();
        if (free) continue;
        // A text too narrow is reported once, and its height and visibility are not checked
        // further.
        if (shown.needed.width() > shown.room.width()) {
            faults << QStringLiteral("%1 is cut: needs %2 px wide, has %3 px")
                          .arg(what)
                          .arg(shown.needed.width())
                          .arg(qMax(0, shown.room.width()));
            continue;
        }
        if (shown.needed.height() > shown.room.height()) {
            faults << QStringLiteral("%1 is cut: needs %2 px high, has %3 px")
                          .arg(what)
                          .arg(shown.needed.height())
                          .arg(qMax(0, shown.room.height()));
            continue;
        }
        // Combo items that are not current are not drawn, so they have nothing to hide or overlap.
        if (!shown.current) continue;
        // The parents' edges and the widgets above this one hide what lies outside this region.
        const QRect drawn = AlignedText(shown);
        // visibleRegion leaves out what the parents clip and what sibling widgets cover, so any
        // part of the drawn text outside it is not in view.
        const QRegion hidden = QRegion(drawn).subtracted(shown.widget->visibleRegion());
        if (!hidden.isEmpty()) {
            const QRect lost = hidden.boundingRect();
            faults << QStringLiteral(
                          "%1 is partly hidden by a parent's edge or a widget above it: "
                          "needs %2 px wide, %3 x %4 px of it at (%5, %6) are not in view")
                          .arg(what)
                          .arg(shown.needed.width())
                          .arg(lost.width())
                          .arg(lost.height())
                          .arg(lost.x())
                          .arg(lost.y());
        }
    }

    // Texts and boxes must not run into each other, nor into the frame of their group.
    struct Ink {
        const ShownText* shown;
        QRect rect;  // in the root's coordinates
    };
    std::vector<Ink> inks;
    for (const ShownText& shown : texts) {
        if (!shown.current) continue;
        // Each ink is moved from its widget's coordinates into root's, so inks of different
        // widgets can be compared.
        inks.push_back(
            {&shown, QRect(shown.widget->mapTo(&root, shown.ink.topLeft()), shown.ink.size())});
    }
    for (size_t i = 0; i < inks.size(); ++i) {
        for (size_t j = i + 1; j < inks.size(); ++j) {
            const QWidget* a = inks[i].shown->control;
            const QWidget* b = inks[j].shown->control;
            // Texts of one control, or of controls nested in each other (a spin box and its edit,
            // a group box and its children), may share space.
            if (a == b || IsAncestor(a, b) || IsAncestor(b, a)) continue;
            const QRect overlap = inks[i].rect.intersected(inks[j].rect);
            if (overlap.width() <= 0 || overlap.height() <= 0) continue;
            faults << QStringLiteral("%1 %2 overlaps %3 %4 by %5 x %6 px")
                          .arg(Describe(a), Quoted(inks[i].shown->text), Describe(b),
                               Quoted(inks[j].shown->text))
                          .arg(overlap.width())
                          .arg(overlap.height());
        }
    }
    for (const Ink& ink : inks) {
        const QWidget* control = ink.shown->control;
        // A group's own title is not compared with itself or with its frame.
        if (qobject_cast<const QGroupBox*>(control) != nullptr) continue;
        const QGroupBox* group = EnclosingGroup(control);
        if (group == nullptr || !group->isVisible()) continue;
        const QStyleOptionGroupBox option = GroupOption(*group);
        const int line = FrameLineY(*group);
        // The ink is brought into the group's coordinates, where the title rect and the frame line
        // are measured.
        const QRect inGroup(group->mapFrom(&root, ink.rect.topLeft()), ink.rect.size());
        if (!option.text.isEmpty()) {
            const QRect title = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                               QStyle::SC_GroupBoxLabel, group);
            const QRect overlap = title.intersected(inGroup);
            if (overlap.width() > 0 && overlap.height() > 0) {
                faults << QStringLiteral("%1 %2 covers the title of %3 by %4 x %5 px")
                              .arg(Describe(control), Quoted(ink.shown->text), Describe(group))
                              .arg(overlap.width())
                              .arg(overlap.height());
                // A control covering the title is reported once and not checked against the frame
                // line as well.
                continue;
            }
        }
        // Faulted when the ink starts at or above one pixel below the frame line while overlapping
        // the group horizontally.
        if (inGroup.top() <= line + 1 && inGroup.right() >= 0 && inGroup.left() < group->width()) {
            faults << QStringLiteral(
                          "%1 %2 sits on the top line of %3 (line at y = %4, text from "
                          "y = %5 to %6)")
                          .arg(Describe(control), Quoted(ink.shown->text), Describe(group))
                          .arg(line)
                          .arg(inGroup.top())
                          .arg(inGroup.bottom());
        }
    }
    return faults;
}

namespace {

QString FileName(const QString& name) {
    QString file = name;
    // Each run of other characters becomes a single underscore: "Print dialog: A4" gives
    // "Print_dialog_A4".
    file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]+")), QStringLiteral("_"));
    return file;
}

}  // namespace

// Does nothing unless QUILLUX_SCREENSHOTS names a folder.
void SaveScreenshot(const QString& name) {
    const QString folder = qEnvironmentVariable("QUILLUX_SCREENSHOTS");
    if (folder.isEmpty()) return;
    // qWait processes events for 300 ms, so pending repaints are on screen before the grab.
    QTest::qWait(300);
    QDir().mkpath(folder);
    // The import command grabs the whole root window into <name>.png; its exit status is ignored.
    QProcess::execute(QStringLiteral("import"),
                      {QStringLiteral("-window"), QStringLiteral("root"),
                       QDir(folder).filePath(FileName(name) + QStringLiteral(".png"))});
}

// Returns `otherwise` unless QUILLUX_SCREENSHOTS is set. When it is set, the path lies in that
// folder under the cleaned name, with no extension added.
QString KeptFile(const QString& name, const QString& otherwise) {
    const QString folder = qEnvironmentVariable("QUILLUX_SCREENSHOTS");
    if (folder.isEmpty()) return otherwise;
    QDir().mkpath(folder);
    return QDir(folder).filePath(FileName(name));
}

}  // namespace quillux::testing
