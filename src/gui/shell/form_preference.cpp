/*
 * Builds the fixed-layout preferences tool window, shows the shell's setup record in its controls
 * and writes each change straight back into that record. ShowStoredState fills the controls, both
 * from LoadSetup and each time the window is activated. Each checkbox handler sets one SetupI
 * slot; some also call the shell so the change takes effect at once. Choosing the data folder
 * widens the window to show a folder tree. Select Folder checks the path's length and whether its
 * characters fit the record's 8-bit strings, and only then stores it in SetupS[3] and in the
 * shell's UserDataDir. Slots 12, 13 and 14 are stored inverted: 0 means checked.
 */
#include "gui/shell/form_preference.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTreeView>

#include "engine/setup/setup_data.h"
#include "engine/text/windows1252.h"
#include "gui/shell/shell.h"
#include "gui/widgets/user_dialogs.h"

namespace quillux::gui {

namespace {

// Every box gets a fixed height of 17 pixels. Only its position and width vary.
QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const QString& text, const QString& tip,
                        int x, int y, int width) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setToolTip(tip);
    box->setGeometry(x, y, width, 17);
    return box;
}

// The characters of `text` that the setup record's 8-bit strings cannot hold, each once,
// separated by ", "; empty when the text can be stored as it is.
QString CharactersNotStorable(const QString& text) {
    QStringList found;
    // Steps through the text one code point at a time, not one UTF-16 unit at a time.
    for (qsizetype i = 0; i < text.size();) {
        // A high surrogate followed by another unit is taken as a pair of two units. A high
        // surrogate in the last place is taken alone.
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        const std::string utf8 = character.toStdString();
        // A character is storable when converting it to Windows-1252 and back gives the same
        // UTF-8. For example, "é" comes back unchanged, but a CJK character cannot fit in one
        // 8-bit code, so it does not.
        if (engine::Windows1252ToUtf8(engine::Utf8ToWindows1252(utf8)) != utf8 &&
            !found.contains(character)) {
            found << character;
        }
        i += length;
    }
    return found.join(QStringLiteral(", "));
}

QString DocumentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when the platform reports no documents location.
    return documents.isEmpty() ? QDir::homePath() : documents;
}

}  // namespace

TFormPreference::TFormPreference(Shell& shell, QWidget* parent)
    : ModuleWindow(shell, ModuleId::Preference, parent) {
    // Makes a tool window with only a title and a close button.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    setFont(font);

    auto* client = new QWidget(this);
    setCentralWidget(client);

    auto* windowGroup = new QGroupBox(QStringLiteral("Window Option"), client);
    windowGroup->setObjectName(QStringLiteral("GroupBoxWindowOption"));
    windowGroup->setGeometry(8, 4, 404, 118);
    CheckBoxTrayIcon = MakeCheckBox(
        windowGroup, "CheckBoxTrayIcon", QStringLiteral("Send toolbar to Tray Icon when minimized"),
        QStringLiteral("When minimizing the application, if this box is checked, the application "
                       "is sent to the tray Icon"),
        12, 22, 380);
    CheckBoxToolBarStayOnTop = MakeCheckBox(
        windowGroup, "CheckBoxToolBarStayOnTop", QStringLiteral("Toolbar always stay on top"),
        QStringLiteral("When checked, the toolbar will remain on top of all others applications"),
        12, 40, 380);
    CheckBoxStartMinimized = MakeCheckBox(
        windowGroup, "CheckBoxStartMinimized", QStringLiteral("Start Application Minimized"),
        QStringLiteral("When Checked, the Quillux will start in the tray icon"), 12, 58, 380);
    CB_OpenOnApplicationMonitor = MakeCheckBox(
        windowGroup, "CB_OpenOnApplicationMonitor",
        QStringLiteral("Open Window on Application Monitor"),
        QStringLiteral("When enable, the modules will all open on the same monitor as the Toolbar"),
        12, 76, 380);
    CB_OpenOnApplicationMainMonitor = MakeCheckBox(
        windowGroup, "CB_OpenOnApplicationMainMonitor",
        QStringLiteral("Open Window on Main Monitor"),
        QStringLiteral("This forces the application to open on the main monitor"), 12, 94, 380);

    auto* databaseGroup = new QGroupBox(QStringLiteral("Database Option"), client);
    databaseGroup->setObjectName(QStringLiteral("GroupBoxDatabaseOption"));
    databaseGroup->setGeometry(8, 128, 150, 66);
    CheckBoxUseDefaultDatabase = MakeCheckBox(
        databaseGroup, "CheckBoxUseDefaultDatabase", QStringLiteral("Use Default Database"),
        QStringLiteral("When Checked, the Default Fixture/Manufacturer database are include in "
                       "the list"),
        12, 22, 134);
    auto* restartNote = new QLabel(QStringLiteral("(Require a restart...)"), databaseGroup);
    restartNote->setObjectName(QStringLiteral("LabelRequireRestart"));
    restartNote->setGeometry(30, 42, 116, 16);

    auto* warningGroup = new QGroupBox(QStringLiteral("Warning"), client);
    warningGroup->setObjectName(QStringLiteral("GroupBoxWarning"));
    warningGroup->setGeometry(162, 128, 250, 66);
    CheckBoxConfirmSaveList = MakeCheckBox(
        warningGroup, "CheckBoxConfirmSaveList",
        QStringLiteral("Confirm save list when closing a module"),
        QStringLiteral("Confirmation when closing a module where the list of fixture is not saved"),
        10, 22, 236);
    CheckBoxConfirmClose =
        MakeCheckBox(warningGroup, "CheckBoxConfirmClose",
                     QStringLiteral("Confirm before closing the application"),
                     QStringLiteral("Confirmation when closing down the Quillux"), 10, 42, 236);

    auto* userNameLabel = new QLabel(QStringLiteral("User Name:"), client);
    userNameLabel->setGeometry(8, 207, 70, 16);
    EditUserName = new QLineEdit(client);
    EditUserName->setObjectName(QStringLiteral("EditUserName"));
    EditUserName->setGeometry(80, 204, 332, 21);
    EditUserName->setToolTip(
        QStringLiteral("Enter your name, it will be display when you print a report"));
    userNameLabel->setBuddy(EditUserName);

    auto* folderLabel = new QLabel(QStringLiteral("Data Folder:"), client);
    folderLabel->setGeometry(8, 239, 70, 16);
    EditDataFolder = new QLineEdit(QStringLiteral(" "), client);
    EditDataFolder->setObjectName(QStringLiteral("EditDataFolder"));
    EditDataFolder->setGeometry(80, 236, 268, 21);
    EditDataFolder->setToolTip(
        QStringLiteral("This is the folder where your data (lists and exports) will be saved"));
    ButtonBrowse = new QPushButton(QStringLiteral("Browse"), client);
    ButtonBrowse->setObjectName(QStringLiteral("ButtonBrowse"));
    ButtonBrowse->setGeometry(354, 234, 58, 25);

    BitBtn1 = new QPushButton(QStringLiteral("OK"), client);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(332, 284, 80, 27);

    // The model lists only directories and drives, without "." and "..", and cannot rename or
    // delete anything.
    folderModel_ = new QFileSystemModel(this);
    folderModel_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    folderModel_->setReadOnly(true);
    FolderTree = new QTreeView(client);
    FolderTree->setObjectName(QStringLiteral("FolderTree"));
    FolderTree->setModel(folderModel_);
    // Hides every column except the name.
    for (int column = 1; column < folderModel_->columnCount(); ++column) {
        FolderTree->hideColumn(column);
    }
    FolderTree->header()->hide();
    FolderTree->setGeometry(428, 8, 204, 268);
    BitBtnSelectFolder = new QPushButton(QStringLiteral("&Select Folder"), client);
    BitBtnSelectFolder->setObjectName(QStringLiteral("BitBtnSelectFolder"));
    BitBtnSelectFolder->setGeometry(428, 284, 204, 27);

    // Pointing the tree at the program folder may fail on an odd file system; the window works
    // without it.
    const QString installDir = shell.State().InstallDir;
    // The tree is rooted at the install folder only when that folder is an existing directory.
    if (QFileInfo(installDir).isDir()) {
        FolderTree->setRootIndex(folderModel_->setRootPath(installDir));
    }

    connect(CheckBoxTrayIcon, &QCheckBox::clicked, this, &TFormPreference::CheckBoxTrayIconClick);
    connect(CheckBoxToolBarStayOnTop, &QCheckBox::clicked, this,
            &TFormPreference::CheckBoxToolBarStayOnTopClick);
    connect(CheckBoxStartMinimized, &QCheckBox::clicked, this,
            &TFormPreference::CheckBoxStartMinimizedClick);
    connect(CB_OpenOnApplicationMonitor, &QCheckBox::clicked, this,
            &TFormPreference::CB_OpenOnApplicationMonitorClick);
    connect(CB_OpenOnApplicationMainMonitor, &QCheckBox::clicked, this,
            &TFormPreference::CB_OpenOnApplicationMainMonitorClick);
    connect(CheckBoxUseDefaultDatabase, &QCheckBox::clicked, this,
            &TFormPreference::CheckBoxUseDefaultDatabaseClick);
    connect(CheckBoxConfirmSaveList, &QCheckBox::clicked, this,
            &TFormPreference::CheckBoxConfirmSaveListClick);
    connect(CheckBoxConfirmClose, &QCheckBox::clicked, this,
            &TFormPreference::CheckBoxConfirmCloseClick);
    // textEdited: typing, pasting, cutting and undo count; showing the stored name does not.
    connect(EditUserName, &QLineEdit::textEdited, this, &TFormPreference::EditUserNameChange);
    connect(ButtonBrowse, &QPushButton::clicked, this, &TFormPreference::ButtonBrowseClick);
    connect(BitBtnSelectFolder, &QPushButton::clicked, this,
            &TFormPreference::BitBtnSelectFolderClick);
    // OK only closes the window: every setting was already written when its control changed.
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);

    // Fixes the size at the narrow width and centres the window on the usable area of its screen,
    // when it has one.
    setFixedSize(kClientWidth, kClientHeight);
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(kClientWidth / 2, kClientHeight / 2));
    }
}

// Only the width changes. The height stays at kClientHeight.
void TFormPreference::SetClientWidth(int width) { setFixedSize(width, kClientHeight); }

void TFormPreference::LoadSetup() { ShowStoredState(); }

void TFormPreference::FormActivate() { ShowStoredState(); }

// Each call narrows the window and roots the tree at the documents folder again, so activating the
// window drops a browse in progress.
void TFormPreference::ShowStoredState() {
    SetClientWidth(kClientWidth);
    const QString documents = DocumentsFolder();
    FolderTree->setRootIndex(folderModel_->setRootPath(documents));

    // Reads from the shell's live setup record, the same record the handlers below write to.
    const engine::TQxSetupData& setup = shell().SetupData();
    EditUserName->setText(QString::fromStdString(setup.SetupS[2].Get()));
    CheckBoxTrayIcon->setChecked(setup.SetupI[4] == 1);
    CheckBoxToolBarStayOnTop->setChecked(setup.SetupI[5] == 1);
    CheckBoxConfirmSaveList->setChecked(setup.SetupI[9] == 1);
    CheckBoxConfirmClose->setChecked(setup.SetupI[10] == 1);
    CheckBoxStartMinimized->setChecked(setup.SetupI[11] == 1);
    // Checked when the stored slot is 0. The next two boxes use the same inverted rule.
    CheckBoxUseDefaultDatabase->setChecked(setup.SetupI[12] == 0);
    CB_OpenOnApplicationMainMonitor->setChecked(setup.SetupI[14] == 0);
    CB_OpenOnApplicationMonitor->setChecked(setup.SetupI[13] == 0);
}

// Stores the choice and applies it at once through the shell.
void TFormPreference::CheckBoxTrayIconClick() {
    const bool checked = CheckBoxTrayIcon->isChecked();
    shell().SetupData().SetupI[4] = checked ? 1 : 0;
    shell().SetTrayIconEnabled(checked);
}

void TFormPreference::CheckBoxToolBarStayOnTopClick() {
    const bool checked = CheckBoxToolBarStayOnTop->isChecked();
    shell().SetupData().SetupI[5] = checked ? 1 : 0;
    shell().SetToolbarStayOnTop(checked);
}

// Only stored in the record. Nothing is applied now.
void TFormPreference::CheckBoxStartMinimizedClick() {
    shell().SetupData().SetupI[11] = CheckBoxStartMinimized->isChecked() ? 1 : 0;
}

void TFormPreference::CB_OpenOnApplicationMonitorClick() {
    // Stored inverted: checked writes 0, unchecked writes 1.
    shell().SetupData().SetupI[13] = CB_OpenOnApplicationMonitor->isChecked() ? 0 : 1;
}

void TFormPreference::CB_OpenOnApplicationMainMonitorClick() {
    shell().SetupData().SetupI[14] = CB_OpenOnApplicationMainMonitor->isChecked() ? 0 : 1;
}

// The manufacturer merge is rebuilt and the status bar refreshed right away, although the label
// asks for a restart.
void TFormPreference::CheckBoxUseDefaultDatabaseClick() {
    shell().SetupData().SetupI[12] = CheckBoxUseDefaultDatabase->isChecked() ? 0 : 1;
    shell().RebuildManufacturerMerge();
    shell().UpdateStatusBar();
}

void TFormPreference::CheckBoxConfirmSaveListClick() {
    shell().SetupData().SetupI[9] = CheckBoxConfirmSaveList->isChecked() ? 1 : 0;
}

void TFormPreference::CheckBoxConfirmCloseClick() {
    shell().SetupData().SetupI[10] = CheckBoxConfirmClose->isChecked() ? 1 : 0;
}

void TFormPreference::EditUserNameChange(const QString& text) {
    // ShortString::Set cuts to 255 characters.
    shell().SetupData().SetupS[2].Set(text.isEmpty() ? std::string("<User Name>")
                                                     : text.toStdString());
}

void TFormPreference::ButtonBrowseClick() {
    // Widens the window so the folder tree becomes visible.
    SetClientWidth(kBrowsingClientWidth);
    // The tree shows the typed folder as its top entry, selected; a field that names no
    // folder leaves the tree at the documents folder.
    const QFileInfo typed(EditDataFolder->text().trimmed());
    // A typed path that does not exist or is not a directory leaves the tree as it is.
    if (!typed.exists() || !typed.isDir()) return;
    const QString folder = typed.absoluteFilePath();
    const QString parentFolder = QFileInfo(folder).absolutePath();
    // Roots the tree at the typed folder's parent, so the folder itself appears as an entry that
    // can be selected.
    FolderTree->setRootIndex(folderModel_->setRootPath(parentFolder));
    const QModelIndex index = folderModel_->index(folder);
    FolderTree->setCurrentIndex(index);
    FolderTree->scrollTo(index);
}

void TFormPreference::BitBtnSelectFolderClick() {
    const QModelIndex index = FolderTree->currentIndex();
    // Does nothing when no folder is selected.
    if (!index.isValid()) return;
    // The length check below counts the path with native separators, the same form that is stored.
    const QString path = QDir::toNativeSeparators(folderModel_->filePath(index));
    if (path.size() > kMaxFolderPathLength) {
        UserDialogs::Current().Information(
            "Folder Path is longer than 255 characters, select another folder");
        return;
    }
    // The setup record keeps the path in 8-bit characters: one it cannot hold would come back
    // with "?" in its place, name no folder, and quietly send the lists back to Data at the
    // next start.
    const QString unstorable = CharactersNotStorable(path);
    if (!unstorable.isEmpty()) {
        UserDialogs::Current().Information(
            QStringLiteral("Folder Path holds characters that cannot be saved in the settings "
                           "(%1), select another folder")
                .arg(unstorable)
                .toStdString());
        return;
    }
    // The window goes back to its narrow width only after a folder is accepted.
    EditDataFolder->setText(path);
    SetClientWidth(kClientWidth);
    // The record gets the path as shown. UserDataDir gets the same path with "/" added at the end.
    shell().SetupData().SetupS[3].Set(EditDataFolder->text().toStdString());
    shell().State().UserDataDir = EditDataFolder->text() + "/";
}

}  // namespace quillux::gui
