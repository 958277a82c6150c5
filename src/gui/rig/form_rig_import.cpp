/*
 * Dialog that reads an MVR rig file, shows what it holds and lets the user pick the layers and
 * lists to import. Run shows the box and reads the file in ReadRig, where a progress callback
 * paints the bar. If the read succeeds, Run fills the layer list and summary and runs the box
 * modally. Unchecking a layer recomputes the summary, and toggling a list box re-evaluates the
 * Import button. The checked layers (Layers) and the three list boxes (FillDmxList, FillLoadList,
 * FillWeightList) describe the choice. While reading_ is set, rejecting is ignored and Import
 * stays disabled.
 */
#include "gui/rig/form_rig_import.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>
#include <set>

#include "gui/widgets/user_dialogs.h"

namespace quillux::gui {

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

// "101 Spot A": the fixture's ID as the rig numbers it, then its name.
QString FixtureLabel(const engine::MvrFixture& fixture) {
    QString id = Text(fixture.fixtureId);
    // The text ID wins; the numeric ID is used only when the text one is empty.
    if (id.isEmpty() && fixture.fixtureIdNumeric) id = QString::number(*fixture.fixtureIdNumeric);
    // The fixture's own name wins, with the type's name as the fallback.
    const QString name = Text(fixture.name.empty() ? fixture.fixtureName : fixture.name);
    // With no ID at all the label is the name alone.
    return id.isEmpty() ? name : id + QLatin1Char(' ') + name;
}

// Where a patched fixture sits and how far it reaches: "2.100-2.105".
QString PatchText(const engine::MvrFixture& fixture) {
    if (!fixture.Patched() || !fixture.address) return {};
    // Address 100 with 6 channels on port 2 gives last = 105 and "2.100-2.105"; a missing or
    // non-positive channel count counts as 1, giving "2.100-2.100".
    const int last = *fixture.address + std::max(1, fixture.channels.value_or(1)) - 1;
    return QStringLiteral("%1.%2-%1.%3").arg(*fixture.port).arg(*fixture.address).arg(last);
}

}  // namespace

TFormRigImport::TFormRigImport(const QString& path, engine::FixtureTables tables, QWidget* parent)
    : QDialog(parent), path_(path), tables_(std::move(tables)) {
    BuildWindow();
    connect(ButtonImport, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonCancel, &QPushButton::clicked, this, &TFormRigImport::reject);
    // ShowLayers blocks this signal while it fills the list, so the summary is not recomputed once
    // per row.
    connect(ListLayers, &QListWidget::itemChanged, this, [this] { ShowSummary(); });
    for (QCheckBox* box : {CheckBoxDmxList, CheckBoxLoadList, CheckBoxWeightList})
        connect(box, &QCheckBox::toggled, this, &TFormRigImport::UpdateImportButton);
}

TFormRigImport::~TFormRigImport() = default;

bool TFormRigImport::Run() {
    // The box is shown before the read so the progress bar can paint while the file is read.
    setWindowModality(Qt::ApplicationModal);
    show();
    std::string error;
    const QPointer<TFormRigImport> self(this);
    const bool read = ReadRig(error);
    // The progress callback processes events, so the box may have been deleted during the read;
    // then nothing of it may be touched.
    if (!self) return false;
    if (!read) {
        // Hidden first so the error message does not stand over an empty box.
        hide();
        UserDialogs::Current().Error(error);
        return false;
    }
    ShowLayers();
    ShowSummary();
    const int result = exec();
    // The box can also be deleted while exec runs its loop, hence the second check.
    return self && result == QDialog::Accepted;
}

bool TFormRigImport::ReadRig(std::string& error) {
    reading_ = true;
    // A 0 to 0 range shows a busy bar until the first progress report sets a real range.
    ProgressBar->setRange(0, 0);
    int shownPercent = -1;
    // The box may go with its parent window while the bar paints; then the reading only
    // runs to its end.
    const QPointer<TFormRigImport> self(this);
    const engine::RigProgress progress = [self, &shownPercent](std::size_t done,
                                                               std::size_t total) {
        if (self.isNull() || total == 0) return;
        // done is capped at total, so the percent never passes 100: 3 of 8 gives 37.
        const int percent = static_cast<int>(std::min<std::size_t>(done, total) * 100 / total);
        // Repeated percents are skipped, so events are only processed when the bar actually moves.
        if (percent == shownPercent) return;
        shownPercent = percent;
        self->ProgressBar->setRange(0, 100);
        self->ProgressBar->setValue(percent);
        // Paint the bar only: a click now would act on a box that shows nothing yet.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    const std::string path = path_.toStdString();
    // The path and tables are copied to locals, so the reader never uses members of a box that may
    // be deleted while events are processed.
    const engine::FixtureTables tables = tables_;
    engine::MvrReadResult result;
    try {
        result = engine::ReadMvrFile(path, tables, progress);
    } catch (const std::exception& failure) {
        result.rig.reset();
        // A throwing reader becomes an ordinary failure with the path in front of the message.
        result.error = path + ": " + failure.what();
    }
    // reading_ is left alone if the box is gone, since it no longer exists.
    if (self.isNull()) return false;
    reading_ = false;
    // The bar is there while the rig is read; the summary takes its place.
    ProgressBar->hide();
    if (!result.rig) {
        error = result.error;
        return false;
    }
    rig_ = std::move(result.rig);
    return true;
}

void TFormRigImport::ShowLayers() {
    // Blocks itemChanged while filling, so ShowSummary does not run for each added row.
    const QSignalBlocker quiet(ListLayers);
    ListLayers->clear();
    for (const engine::MvrLayer& layer : rig_->layers) {
        const QString name = layer.name.empty() ? QStringLiteral("(no name)") : Text(layer.name);
        auto* item = new QListWidgetItem(
            QStringLiteral("%1 (%2)").arg(name).arg(layer.fixtureCount), ListLayers);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // Every layer starts checked.
        item->setCheckState(Qt::Checked);
    }
    if (ListLayers->count() > 0) ListLayers->setCurrentRow(0);
}

engine::RigLayerSelection TFormRigImport::Layers() const {
    engine::RigLayerSelection selection;
    for (int row = 0; row < ListLayers->count(); ++row)
        selection.push_back(ListLayers->item(row)->checkState() == Qt::Checked);
    return selection;
}

void TFormRigImport::ShowSummary() {
    if (!rig_) return;
    // The summary covers only fixtures in checked layers.
    summary_ = engine::SummarizeRig(*rig_, Layers());
    const engine::MvrRig& rig = *rig_;

    std::size_t layersIn = 0;
    // Counts the checked layers for the "%2 of %3 layers" text.
    for (bool in : Layers()) layersIn += in ? 1 : 0;
    LabelCounts->setText(
        QStringLiteral("%1 fixtures in %2 of %3 layers: %4 patched, %5 unpatched, %6 in patch "
                       "conflicts, %7 past address 512, %8 without power or weight data.")
            .arg(summary_.fixtures)
            .arg(layersIn)
            .arg(rig.layers.size())
            .arg(summary_.patched)
            .arg(summary_.unpatched)
            .arg(summary_.conflicts)
            .arg(summary_.overruns)
            .arg(summary_.missingDataFixtures.size()));

    GridTypes->setRowCount(static_cast<int>(summary_.typesAndModes.size()));
    int row = 0;
    for (const engine::MvrTypeModeCount& type : summary_.typesAndModes) {
        const QString cells[] = {Text(type.fixtureName), Text(type.manufacturer), Text(type.mode),
                                 type.channels ? QString::number(*type.channels) : QString(),
                                 QString::number(type.count)};
        for (int column = 0; column < 5; ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            // The channel and count columns are right-aligned.
            if (column >= 3) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            GridTypes->setItem(row, column, item);
        }
        ++row;
    }

    ListUnpatched->clear();
    for (std::size_t index : summary_.unpatchedFixtures)
        ListUnpatched->addItem(FixtureLabel(rig.fixtures[index]));

    ListConflicts->clear();
    const std::set<std::size_t> overruns(summary_.overrunFixtures.begin(),
                                         summary_.overrunFixtures.end());
    std::set<std::size_t> shown;
    // Conflicting fixtures come first, with any overrun noted on the same line; overruns not
    // already listed follow, so each fixture appears once.
    for (std::size_t index : summary_.conflictFixtures) {
        shown.insert(index);
        QString text = FixtureLabel(rig.fixtures[index]) + QStringLiteral("  ") +
                       PatchText(rig.fixtures[index]) + QStringLiteral("  shares addresses");
        if (overruns.count(index)) text += QStringLiteral(", runs past 512");
        ListConflicts->addItem(text);
    }
    for (std::size_t index : summary_.overrunFixtures) {
        if (shown.count(index)) continue;
        ListConflicts->addItem(FixtureLabel(rig.fixtures[index]) + QStringLiteral("  ") +
                               PatchText(rig.fixtures[index]) + QStringLiteral("  runs past 512"));
    }

    ListMissingData->clear();
    for (const std::string& name : summary_.missingData) ListMissingData->addItem(Text(name));

    TabSummary->setTabText(1, QStringLiteral("Unpatched (%1)").arg(summary_.unpatched));
    // This tab counts list rows, so a fixture that both conflicts and overruns counts once.
    TabSummary->setTabText(2, QStringLiteral("Patch conflicts (%1)").arg(ListConflicts->count()));
    TabSummary->setTabText(
        3, QStringLiteral("No power or weight (%1)").arg(summary_.missingData.size()));
    UpdateImportButton();
}

void TFormRigImport::UpdateImportButton() {
    const bool anyList = CheckBoxDmxList->isChecked() || CheckBoxLoadList->isChecked() ||
                         CheckBoxWeightList->isChecked();
    // Import needs a rig that has been read, no read under way, at least one list chosen and at
    // least one fixture in the checked layers.
    ButtonImport->setEnabled(rig_.has_value() && !reading_ && anyList && summary_.fixtures > 0);
}

bool TFormRigImport::FillDmxList() const { return CheckBoxDmxList->isChecked(); }
bool TFormRigImport::FillLoadList() const { return CheckBoxLoadList->isChecked(); }
bool TFormRigImport::FillWeightList() const { return CheckBoxWeightList->isChecked(); }

void TFormRigImport::reject() {
    // The reader cannot be stopped half way; the box closes once it has the rig.
    if (reading_) return;
    QDialog::reject();
}

}  // namespace quillux::gui
