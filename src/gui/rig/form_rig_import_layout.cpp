/*
 * Builds the rig import box's controls and nothing else: the file's name in bold on top, the layer
 * list beside a tab set with the type grid and three lists, the three "Lists to fill" choices, and
 * a bottom row with the progress bar and the Import and Cancel buttons. Every control gets an
 * object name equal to its member's name. No signal is connected here. The Import button starts
 * out disabled, so the box cannot be accepted with it until something enables it.
 */
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "gui/rig/form_rig_import.h"

namespace quillux::gui {

namespace {

// Makes an unparented list with an object name; the layout or tab it is added to takes it over.
QListWidget* NamedList(const char* name) {
    auto* list = new QListWidget;
    list->setObjectName(QString::fromLatin1(name));
    return list;
}

// Each choice starts ticked, so all three lists are filled unless the user unticks one.
QCheckBox* ListChoice(const char* name, const QString& text) {
    auto* box = new QCheckBox(text);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(true);
    return box;
}

}  // namespace

void TFormRigImport::BuildWindow() {
    setObjectName(QStringLiteral("FormRigImport"));
    setWindowTitle(QStringLiteral("Import Rig (MVR)"));
    resize(800, 540);

    auto* layout = new QVBoxLayout(this);
    // Only the file name shows; the tooltip keeps the full path for long or ambiguous names.
    LabelRigFile = new QLabel(QFileInfo(path_).fileName());
    LabelRigFile->setObjectName(QStringLiteral("LabelRigFile"));
    LabelRigFile->setToolTip(path_);
    // The font is copied so that only this label turns bold.
    QFont bold = LabelRigFile->font();
    bold.setBold(true);
    LabelRigFile->setFont(bold);
    layout->addWidget(LabelRigFile);

    auto* middle = new QHBoxLayout;
    auto* layers = new QGroupBox(QStringLiteral("Layers to include"));
    auto* layersLayout = new QVBoxLayout(layers);
    ListLayers = NamedList("ListLayers");
    ListLayers->setToolTip(QStringLiteral("Only the fixtures of the ticked layers are imported"));
    layersLayout->addWidget(ListLayers);
    // Stretch 1 here against 3 for the summary gives the layers a quarter of the width and the
    // summary three quarters.
    middle->addWidget(layers, 1);

    auto* summary = new QVBoxLayout;
    LabelCounts = new QLabel;
    LabelCounts->setObjectName(QStringLiteral("LabelCounts"));
    LabelCounts->setWordWrap(true);
    summary->addWidget(LabelCounts);
    TabSummary = new QTabWidget;
    TabSummary->setObjectName(QStringLiteral("TabSummary"));
    // Starts with no rows; the five columns match the five header titles below.
    GridTypes = new QTableWidget(0, 5);
    GridTypes->setObjectName(QStringLiteral("GridTypes"));
    GridTypes->setHorizontalHeaderLabels({QStringLiteral("Fixture Type"),
                                          QStringLiteral("Manufacturer"), QStringLiteral("Mode"),
                                          QStringLiteral("Channels"), QStringLiteral("Qty")});
    GridTypes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridTypes->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridTypes->verticalHeader()->hide();
    // Rows are the font's height plus 6 pixels, so they follow the user's font size.
    GridTypes->verticalHeader()->setDefaultSectionSize(GridTypes->fontMetrics().height() + 6);
    // The summary keeps the rig's order; its titles sort nothing, so they take no click.
    GridTypes->horizontalHeader()->setSectionsClickable(false);
    // The type name takes all spare width; the other four columns shrink to their contents.
    GridTypes->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < 5; ++column)
        GridTypes->horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    TabSummary->addTab(GridTypes, QStringLiteral("Types and modes"));
    ListUnpatched = NamedList("ListUnpatched");
    TabSummary->addTab(ListUnpatched, QStringLiteral("Unpatched"));
    ListConflicts = NamedList("ListConflicts");
    TabSummary->addTab(ListConflicts, QStringLiteral("Patch conflicts"));
    ListMissingData = NamedList("ListMissingData");
    TabSummary->addTab(ListMissingData, QStringLiteral("No power or weight"));
    summary->addWidget(TabSummary, 1);
    middle->addLayout(summary, 3);
    // Stretch 1 gives the middle row all the spare height; the rows above and below keep their
    // natural size.
    layout->addLayout(middle, 1);

    auto* fill = new QGroupBox(QStringLiteral("Lists to fill"));
    auto* fillLayout = new QHBoxLayout(fill);
    CheckBoxDmxList = ListChoice("CheckBoxDmxList", QStringLiteral("DMX list"));
    CheckBoxDmxList->setToolTip(QStringLiteral(
        "One row per fixture; unpatched fixtures at the end, ready for Auto Address"));
    CheckBoxLoadList = ListChoice("CheckBoxLoadList", QStringLiteral("Electrical load list"));
    CheckBoxLoadList->setToolTip(QStringLiteral("One device per fixture with its watts"));
    CheckBoxWeightList = ListChoice("CheckBoxWeightList", QStringLiteral("Weight load list"));
    CheckBoxWeightList->setToolTip(QStringLiteral("One row per fixture type with its quantity"));
    fillLayout->addWidget(CheckBoxDmxList);
    fillLayout->addWidget(CheckBoxLoadList);
    fillLayout->addWidget(CheckBoxWeightList);
    fillLayout->addStretch(1);
    layout->addWidget(fill);

    auto* bottom = new QHBoxLayout;
    ProgressBar = new QProgressBar;
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setTextVisible(false);
    bottom->addWidget(ProgressBar, 1);
    // This stretch and the bar share the free width equally, so the bar takes about half of the
    // row.
    bottom->addStretch(1);
    ButtonImport = new QPushButton(QStringLiteral("&Import"));
    ButtonImport->setObjectName(QStringLiteral("ButtonImport"));
    // Default yet disabled: Enter does nothing until the button is enabled.
    ButtonImport->setDefault(true);
    ButtonImport->setEnabled(false);
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"));
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    bottom->addWidget(ButtonImport);
    bottom->addWidget(ButtonCancel);
    layout->addLayout(bottom);
}

}  // namespace quillux::gui
