#pragma once

#include <QDialog>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "engine/rig/mvr_reader.h"
#include "engine/rig/mvr_rig.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace quillux::gui {

// The rig import box: reads one .mvr (its progress bar runs meanwhile), shows what the rig
// holds over the layers ticked (fixtures per type and mode, unpatched fixtures, patch
// conflicts, types without power or weight data) and lets the user tick which lists to fill.
// It fills nothing itself: whoever runs it takes Rig(), Layers() and the three choices.
//
// form_rig_import_layout.cpp builds the controls, form_rig_import.cpp holds the behaviour.
class TFormRigImport : public QDialog {
    Q_OBJECT
public:
    TFormRigImport(const QString& path, engine::FixtureTables tables, QWidget* parent = nullptr);
    ~TFormRigImport() override;

    // Shows the box, reads the rig with the bar running, then waits for the user. True when
    // "Import" closed it; false when cancelled or when the rig could not be read (the reader's
    // error, which names the file, has been shown).
    bool Run();

    // The rig once read, otherwise null.
    const engine::MvrRig* Rig() const { return rig_ ? &*rig_ : nullptr; }
    // Hands the rig over (the box shows nothing more of it afterwards).
    std::optional<engine::MvrRig> TakeRig() { return std::exchange(rig_, std::nullopt); }
    // One flag per rig layer, as ticked.
    engine::RigLayerSelection Layers() const;
    const engine::MvrSummary& Summary() const { return summary_; }
    bool FillDmxList() const;
    bool FillLoadList() const;
    bool FillWeightList() const;

    void reject() override;

private:
    void BuildWindow();
    bool ReadRig(std::string& error);
    void ShowLayers();
    void ShowSummary();
    void UpdateImportButton();

    QString path_;
    engine::FixtureTables tables_;
    std::optional<engine::MvrRig> rig_;
    engine::MvrSummary summary_;
    bool reading_ = false;

    QLabel* LabelRigFile = nullptr;
    QListWidget* ListLayers = nullptr;
    QLabel* LabelCounts = nullptr;
    QTabWidget* TabSummary = nullptr;
    QTableWidget* GridTypes = nullptr;
    QListWidget* ListUnpatched = nullptr;
    QListWidget* ListConflicts = nullptr;
    QListWidget* ListMissingData = nullptr;
    QCheckBox* CheckBoxDmxList = nullptr;
    QCheckBox* CheckBoxLoadList = nullptr;
    QCheckBox* CheckBoxWeightList = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QPushButton* ButtonImport = nullptr;
    QPushButton* ButtonCancel = nullptr;
};

}  // namespace quillux::gui
