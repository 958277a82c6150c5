/*
 * Runs CutTexts over a table of small windows, each built by a lambda to hold either no fault or
 * exactly one of a known kind: a text too narrow for its label, box, spin box, drop-down, check
 * box, group title or column title, a text clipped by its parent, two texts overlapping, a control
 * on a group's frame, or a column off the right edge. Each case gets a fresh 400 by 200 window
 * that is shown and waited on before measuring, because geometry is only final once shown. After
 * the table, a grid named in wideGrids must pass, and a window never shown must yield one line.
 */
#include "gui/support/whole_text_check.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <functional>
#include <memory>

using quillux::testing::CutTexts;

namespace {
// Far wider than the 60 to 76 px boxes it is put in, so the label, read-only box and placeholder
// cases are each cut; the read-only case expects its first word in the fault text.
constexpr auto kLong = "846400.00 Watts of a long result";

// A grid of `columns` columns titled "Fixture Address", "Weight (Kg)", ... in a 400 px window.
QTableView* Grid(QWidget& window, int columns, int width, bool sortable) {
    auto* grid = new QTableView(&window);
    // Every grid gets this one name, so the expected fault texts and the wideGrids list in the
    // test can refer to it.
    grid->setObjectName(QStringLiteral("GridList"));
    auto* model = new QStandardItemModel(2, columns, grid);
    const QStringList titles{QStringLiteral("Fixture Address"), QStringLiteral("Weight (Kg)"),
                             QStringLiteral("Total Weight"), QStringLiteral("Qty")};
    // Titles repeat every four columns through c % 4; with three columns the third is "Total
    // Weight", the title the off-the-edge case expects.
    for (int c = 0; c < columns; ++c) model->setHeaderData(c, Qt::Horizontal, titles[c % 4]);
    grid->setModel(model);
    // Clickable sections are the ones CutTexts measures with room for a sort mark; unclickable
    // ones are measured with the bare title.
    grid->horizontalHeader()->setSectionsClickable(sortable);
    for (int c = 0; c < columns; ++c) grid->setColumnWidth(c, width);
    // In a 390 px grid, three columns of 120 px are expected to fit, while with 150 px the first
    // two already take 300 px, so the third, "Total Weight", cannot end inside the grid.
    grid->setGeometry(5, 5, 390, 150);
    return grid;
}
}  // namespace

class WholeTextCheckTest : public QObject {
    Q_OBJECT
private slots:
    void findsEveryCutText();
};

void WholeTextCheckTest::findsEveryCutText() {
    struct Case {
        const char* name;
        std::function<void(QWidget& window)> build;
        // Matched with contains, so a fragment such as "EditEmpty" is enough and the rest of the
        // message may change.
        const char* fault;  // a part of the one expected fault; nullptr for none
    };
    const Case cases[] = {
        {"label wide enough", [](QWidget& w) { new QLabel(QStringLiteral("Amps"), &w); }, nullptr},
        {"label too narrow",
         [](QWidget& w) {
             auto* label = new QLabel(QString::fromLatin1(kLong), &w);
             label->setObjectName(QStringLiteral("LabelNarrow"));
             // 60 px is far short of kLong's width, so the label draws it elided and that counts
             // as cut.
             label->setGeometry(10, 10, 60, 20);
         },
         "LabelNarrow (QLabel)"},
        {"read-only box scrolled to its end",
         [](QWidget& w) {
             auto* edit = new QLineEdit(QString::fromLatin1(kLong), &w);
             edit->setObjectName(QStringLiteral("EditResult"));
             edit->setReadOnly(true);
             // A read-only box scrolls a long text instead of eliding it; the scrolled text still
             // counts as cut.
             edit->setGeometry(10, 10, 76, 22);
         },
         "EditResult (QLineEdit) \"846400.00"},
        {"box wide enough",
         [](QWidget& w) {
             auto* edit = new QLineEdit(QStringLiteral("6400.00 Watts"), &w);
             edit->setGeometry(10, 10, 200, 24);
         },
         nullptr},
        {"placeholder of an empty box",
         [](QWidget& w) {
             auto* edit = new QLineEdit(&w);
             edit->setObjectName(QStringLiteral("EditEmpty"));
             edit->setPlaceholderText(QString::fromLatin1(kLong));
             edit->setGeometry(10, 10, 60, 24);
         },
         "EditEmpty"},
        {"spin box named for its box",
         [](QWidget& w) {
             auto* spin = new QSpinBox(&w);
             spin->setObjectName(QStringLiteral("SpinCount"));
             spin->setRange(0, 2000000000);
             spin->setValue(2000000000);
             // The maximum value has ten digits and the box is 50 px wide; the fault is reported
             // under the spin box's name, not that of its inner line edit.
             spin->setGeometry(10, 10, 50, 24);
         },
         "SpinCount (QSpinBox) \"2000000000\""},
        {"closed drop-down with one long item",
         [](QWidget& w) {
             auto* combo = new QComboBox(&w);
             combo->setObjectName(QStringLiteral("ComboUnit"));
             combo->addItems({QStringLiteral("Feet"), QStringLiteral("Square Milimimeters")});
             // The closed box shows "Feet", which fits, but any item can be the one shown, so the
             // longer second item is the fault.
             combo->setGeometry(10, 10, 80, 24);
         },
         "ComboUnit (QComboBox) \"Square Milimimeters\""},
        {"check box caption",
         [](QWidget& w) {
             auto* check = new QCheckBox(QStringLiteral("Use &Default Database"), &w);
             check->setObjectName(QStringLiteral("CheckDefault"));
             // The & marks a shortcut letter and is not drawn, so the expected text in the fault
             // has it removed.
             check->setGeometry(10, 10, 60, 20);
         },
         "CheckDefault (QCheckBox) \"Use Default Database\""},
        {"label clipped by its parent",
         [](QWidget& w) {
             auto* panel = new QWidget(&w);
             panel->setGeometry(0, 0, 50, 40);
             auto* label = new QLabel(QStringLiteral("Input Voltage"), panel);
             label->setObjectName(QStringLiteral("LabelClipped"));
             // The label is wide enough for its text, but its 50 px parent clips it, which is a
             // separate kind of fault.
             label->setGeometry(10, 10, 150, 20);
         },
         "LabelClipped (QLabel) \"Input Voltage\" is partly hidden"},
        {"two texts on each other",
         [](QWidget& w) {
             auto* first = new QLabel(QStringLiteral("Distance"), &w);
             first->setObjectName(QStringLiteral("LabelFirst"));
             first->setGeometry(10, 10, 100, 20);
             auto* second = new QLineEdit(QStringLiteral("100"), &w);
             second->setObjectName(QStringLiteral("EditSecond"));
             // The box starts at x 40, inside the label's span from 10 to 110 on the same row.
             second->setGeometry(40, 10, 100, 24);
         },
         "LabelFirst (QLabel) \"Distance\" overlaps EditSecond"},
        {"caption on the group's top line",
         [](QWidget& w) {
             auto* group = new QGroupBox(QStringLiteral("Wire Gauge"), &w);
             group->setGeometry(10, 10, 300, 120);
             auto* label = new QLabel(QStringLiteral("Amps"), group);
             label->setObjectName(QStringLiteral("LabelOnLine"));
             // At y 8 the label lies across the group's top frame line, away from the title at the
             // left.
             label->setGeometry(150, 8, 60, 17);
         },
         "LabelOnLine (QLabel) \"Amps\" sits on the top line"},
        {"caption over the group's title",
         [](QWidget& w) {
             auto* group = new QGroupBox(QStringLiteral("Wire Gauge"), &w);
             group->setGeometry(10, 10, 300, 120);
             auto* label = new QLabel(QStringLiteral("Amps"), group);
             label->setObjectName(QStringLiteral("LabelOnTitle"));
             // At x 12, y 0 the label lies over the group's title text.
             label->setGeometry(12, 0, 60, 17);
         },
         "LabelOnTitle (QLabel) \"Amps\" covers the title"},
        {"caption inside its group",
         [](QWidget& w) {
             auto* group = new QGroupBox(QStringLiteral("Wire Gauge"), &w);
             group->setGeometry(10, 10, 300, 120);
             auto* label = new QLabel(QStringLiteral("Amps"), group);
             // At y 50 the label is clear of the frame and title, so no fault is expected.
             label->setGeometry(20, 50, 60, 17);
         },
         nullptr},
        {"group title wider than its box",
         [](QWidget& w) {
             auto* group = new QGroupBox(QStringLiteral("Voltage Drop of a long cable run"), &w);
             group->setObjectName(QStringLiteral("GroupNarrow"));
             group->setGeometry(10, 10, 80, 60);
         },
         "GroupNarrow (QGroupBox)"},
        {"column titles wide enough", [](QWidget& w) { Grid(w, 3, 120, /*sortable=*/true); },
         nullptr},
        {"column title cut by the sort mark it may carry",
         [](QWidget& w) {
             QTableView* grid = Grid(w, 2, 120, /*sortable=*/true);
             const QFontMetrics metrics = grid->horizontalHeader()->fontMetrics();
             // The title's width plus 10 px holds the text alone but not the text with the sort
             // mark beside it.
             grid->setColumnWidth(
                 0, metrics.horizontalAdvance(QStringLiteral("Fixture Address")) + 10);
         },
         "column title \"Fixture Address\" of GridList (QTableView) is cut with its sort mark"},
        {"column title without sorting needs no room for the mark",
         [](QWidget& w) {
             QTableView* grid = Grid(w, 2, 120, /*sortable=*/false);
             const QFontMetrics metrics = grid->horizontalHeader()->fontMetrics();
             // The same width passes when the header is not clickable, because no sort mark can be
             // drawn.
             grid->setColumnWidth(
                 0, metrics.horizontalAdvance(QStringLiteral("Fixture Address")) + 10);
         },
         nullptr},
        {"column off the right edge", [](QWidget& w) { Grid(w, 3, 150, /*sortable=*/false); },
         "column title \"Total Weight\" of GridList (QTableView) is off the edge"},
    };
    for (const Case& c : cases) {
        // A fresh window per case keeps one case's widgets from adding faults to the next.
        auto window = std::make_unique<QWidget>();
        window->resize(400, 200);
        c.build(*window);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QStringList faults = CutTexts(*window);
        if (c.fault == nullptr) {
            QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(
                                           QString::fromLatin1(c.name), faults.join(u'\n'))));
        } else {
            // Exactly one fault is required, so a second fault, even a correct one, fails the
            // case.
            QVERIFY2(faults.size() == 1 && faults.first().contains(QString::fromLatin1(c.fault)),
                     qPrintable(QStringLiteral("%1: expected one fault with \"%2\", got:\n%3")
                                    .arg(QString::fromLatin1(c.name), QString::fromLatin1(c.fault),
                                         faults.join(u'\n'))));
        }
    }
    // A grid the user scrolls sideways may have columns out of view.
    {
        auto window = std::make_unique<QWidget>();
        window->resize(400, 200);
        Grid(*window, 3, 150, /*sortable=*/false);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Named in wideGrids, the grid may leave its third column out of view; the titles in view
        // must still be whole.
        const QStringList faults = CutTexts(*window, {}, {QStringLiteral("GridList")});
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
    QWidget hidden;
    QCOMPARE(CutTexts(hidden).size(), 1);  // an unshown window cannot be measured
}

QTEST_MAIN(WholeTextCheckTest)
#include "whole_text_check_test.moc"
