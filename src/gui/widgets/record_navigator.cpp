/*
 * Builds a row of flat tool buttons whose icons are painted in code, and turns each click into a
 * call on the bound table or on a command the window supplied. The constructor makes the buttons
 * in Button order through AddButton, which paints each icon with Picture and connects the click to
 * Run with the button's index. Run calls the before command first, acts only once SetTable has
 * given it a table, and shows a table error in a message box instead of letting it leave the
 * click.
 */
#include "gui/widgets/record_navigator.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

#include "gui/widgets/user_dialogs.h"

namespace quillux::gui {

namespace {

// The index used by kNames, the constructor, Picture and Run alike; the short kind makes only the
// first four, so the moving buttons must stay at the front.
enum Button { kFirst, kPrior, kNext, kLast, kInsert, kDelete, kEdit, kRefresh };
constexpr const char* kNames[] = {"NavFirst",  "NavPrior",  "NavNext", "NavLast",
                                  "NavInsert", "NavDelete", "NavEdit", "NavRefresh"};
// Side in pixels of each painted icon, also given to the buttons as their icon size.
constexpr int kPicture = 16;

QIcon Picture(int button) {
    QPixmap pixmap(kPicture, kPicture);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 128));
    // A filled arrow 7 wide and 10 high (y 3 to 13) with its flat side at x; with right set and x
    // 5, the tip is at x 12.
    auto triangle = [&](bool right, double x) {
        QPolygonF shape;
        if (right)
            shape << QPointF(x, 3) << QPointF(x + 7, 8) << QPointF(x, 13);
        else
            shape << QPointF(x + 7, 3) << QPointF(x, 8) << QPointF(x + 7, 13);
        painter.drawPolygon(shape);
    };
    switch (button) {
        case kFirst:
            // A bar at x 3 to 5 left of an arrow from x 6 to 13, so the bar stands at the start.
            painter.drawRect(QRectF(3, 3, 2, 10));
            triangle(false, 6);
            break;
        case kPrior:
            triangle(false, 5);
            break;
        case kNext:
            triangle(true, 5);
            break;
        case kLast:
            // The arrow spans x 3 to 10 and the bar sits after it at x 11 to 13.
            triangle(true, 3);
            painter.drawRect(QRectF(11, 3, 2, 10));
            break;
        case kInsert:
            painter.drawRect(QRectF(7, 2, 2, 12));
            painter.drawRect(QRectF(2, 7, 12, 2));
            break;
        case kDelete:
            painter.drawRect(QRectF(2, 7, 12, 2));
            break;
        case kEdit: {
            QPolygonF shape;
            shape << QPointF(3, 11) << QPointF(8, 4) << QPointF(13, 11);
            painter.drawPolygon(shape);
            break;
        }
        case kRefresh: {
            QPen pen(QColor(0, 0, 128), 2);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            // Angles are in sixteenths of a degree: starting at the top and sweeping 270 degrees
            // counterclockwise leaves the top-right quarter open for the arrowhead.
            painter.drawArc(QRectF(3, 3, 10, 10), 90 * 16, 270 * 16);
            // Back to a fill without outline, so the arrowhead is drawn like every other icon.
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0, 0, 128));
            QPolygonF head;
            head << QPointF(7, 0.5) << QPointF(11, 3) << QPointF(7, 5.5);
            painter.drawPolygon(head);
            break;
        }
        default:
            break;
    }
    return QIcon(pixmap);
}

}  // namespace

RecordNavigator::RecordNavigator(Kind kind, const QStringList& hints, QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // A hint list shorter than the button count leaves the remaining buttons with empty tooltips.
    const int count = kind == Kind::Full ? 8 : 4;
    for (int button = 0; button < count; ++button) {
        QToolButton* made =
            AddButton(kNames[button], button, button < hints.size() ? hints.at(button) : QString());
        row->addWidget(made);
    }
    row->addStretch(1);
}

QToolButton* RecordNavigator::AddButton(const char* name, int picture, const QString& hint) {
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(Picture(picture));
    button->setIconSize(QSize(kPicture, kPicture));
    button->setFixedSize(25, 23);
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    // A click does not take focus from the field being edited, whose edit the before command then
    // stores.
    button->setFocusPolicy(Qt::NoFocus);
    // The index is captured by value, so each button runs the action matching its own icon.
    connect(button, &QToolButton::clicked, this, [this, picture] { Run(picture); });
    return button;
}

void RecordNavigator::Run(int button) {
    // Runs even when no table is set.
    if (before_) before_();
    if (table_ == nullptr) return;
    try {
        switch (button) {
            case kFirst:
                table_->First();
                break;
            case kPrior:
                table_->Prior();
                break;
            case kNext:
                table_->Next();
                break;
            case kLast:
                table_->Last();
                break;
            case kInsert:
                if (insert_) insert_();
                break;
            case kDelete:
                if (delete_) delete_();
                break;
            case kEdit:
                // Edit starts only from browsing on an existing record; in any other state, or
                // with a current row below 0, the button does nothing.
                if (table_->State() == engine::EditState::Browse && table_->CurrentRow() >= 0)
                    table_->Edit();
                break;
            case kRefresh:
                table_->Refresh();
                break;
            default:
                break;
        }
    } catch (const engine::TableError& error) {
        UserDialogs::Current().Error(error.what());
    }
}

}  // namespace quillux::gui
