#include "gui/shell/form_main.h"

#include <QApplication>
#include <QCollator>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QToolButton>

#include "engine/refdata/reference_tables.h"
#include "gui/report/report_preview.h"
#include "gui/shell/module_registry.h"
#include "gui/shell/unsaved_data.h"
#include "gui/shell/window_slots.h"
#include "gui/widgets/user_dialogs.h"

namespace quillux::gui {

namespace {

// Texts of the reference tables sort in the user's language, letter case significant.
bool IsAscii(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

engine::TextCollation LocaleCollation() {
    auto collator = std::make_shared<QCollator>(QLocale());
    collator->setCaseSensitivity(Qt::CaseSensitive);
    // The C locale's collation compares UTF-16 code units, which order ASCII text exactly as
    // its bytes do: the tables are sorted at start without converting every name twice.
    const bool byCodeUnits = collator->locale().language() == QLocale::C;
    return [collator, byCodeUnits](std::string_view left, std::string_view right) {
        if (byCodeUnits && IsAscii(left) && IsAscii(right)) return left.compare(right);
        return collator->compare(QString::fromUtf8(left.data(), qsizetype(left.size())),
                                 QString::fromUtf8(right.data(), qsizetype(right.size())));
    };
}

}  // namespace

TFormMain::Options TFormMain::DesktopOptions() {
    return Options{QSystemTrayIcon::isSystemTrayAvailable()};
}

TFormMain::TFormMain(const QString& installDir, Options options)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                               Qt::WindowCloseButtonHint),
      QxSetupData(std::make_unique<engine::TQxSetupData>()),
      tables_(std::make_unique<engine::ReferenceTables>(UserDialogs::Current(), LocaleCollation())),
      options_(options) {
    setObjectName(QStringLiteral("FormMain"));
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    setFont(font);

    state_.InstallDir = installDir.endsWith('/') ? installDir : installDir + '/';
    modules_ = new ModuleRegistry(*this, this);

    BuildSharedActions();
    BuildToolbar();
    BuildMenus();
    BuildStatusBar();
    BuildTrayIcon();
    for (const ModuleInfo& row : ModuleTable()) UpdateModuleCommands(row.id);
    connect(modules_, &ModuleRegistry::Registered, this, &TFormMain::UpdateModuleCommands);

    setFixedSize(kClientWidth, menuBar()->sizeHint().height() + kToolbarHeight +
                                   statusBar()->sizeHint().height());

    // Interrupted writes of an earlier run leave temporary files; then files an unwatched end
    // could not write are offered back before anything is read.
    UnsavedData::RemoveLeftovers(state_);
    UnsavedData::OfferKept(state_);
    SetupLoadFromFile();
    writtenSetup_ = std::make_unique<engine::TQxSetupData>(*QxSetupData);
    polledSetup_ = std::make_unique<engine::TQxSetupData>(*QxSetupData);
    SetupLoad();
    LoadToolbarPictures();
    const QString userFolder = QString::fromStdString(QxSetupData->SetupS[3].Get());
    state_.UserDataDir = !userFolder.isEmpty() && QFileInfo(userFolder).isDir()
                             ? userFolder + '/'
                             : state_.DataPath(QString());
    setWindowTitle(QStringLiteral("Quillux Lite ") + state_.VersionName);
    OpenReferenceTables();
    ApplyManufacturerFilterAtStart();
    UpdateStatusBar();
    if (QxSetupData->SetupI[5] == 1) setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

TFormMain::~TFormMain() {
    // Module windows have no parent: take them down with the main window. A window closed
    // just before (its deletion still queued) goes now too, while the tables it shows exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete modules_;
    modules_ = nullptr;
}

bool TFormMain::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        for (const ModuleInfo& row : ModuleTable()) {
            if (moduleCommands_[static_cast<int>(row.id) - 1].button != watched) continue;
            const auto* press = static_cast<QMouseEvent*>(event);
            // The photometric button restores only on a right press; the others on any.
            if (row.id != ModuleId::Photometric || press->button() == Qt::RightButton) {
                modules_->Restore(row.id);
            }
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TFormMain::UpdateStatusBar() {
    const int useDefault = QxSetupData->SetupI[12];
    if (useDefault == 0) statusPanels_[1]->setText(QStringLiteral("Default Database ON"));
    if (useDefault == 1) statusPanels_[1]->setText(QStringLiteral("Default Database OFF"));
}

void TFormMain::FormPosition(QWidget& form) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty()) return;
    // The frame counts: a window pulled back keeps its title bar and its bottom edge on the
    // screen, also before the window manager has framed it.
    const QRect frame = FrameRect(form);
    int left = frame.left();
    int top = frame.top();
    const int width = frame.width();
    const int height = frame.height();
    auto keepInside = [&](const QRect& area) {
        if (area.left() + area.width() < left + width) left = area.left() + area.width() - width;
        if (left < area.left()) left = area.left();
        if (area.top() + area.height() < top + height) top = area.top() + area.height() - height;
        if (top < area.top()) top = area.top();
    };
    if (state_.OpenWindowOnAppScreen) {
        const int monitor = state_.AppMonitor >= 0 && state_.AppMonitor < screens.size() ? state_.AppMonitor : 0;
        keepInside(screens[monitor]->geometry());
    }
    if (state_.OpenWindowOnDesktop) {
        // The primary screen's right and bottom edges are its left plus width (and top plus
        // height), so a primary screen that does not start at 0 keeps its own windows.
        const QScreen* primary = QGuiApplication::primaryScreen();
        keepInside((primary != nullptr ? primary : screens.first())->geometry());
    }
    if (left != frame.left() || top != frame.top()) MoveFrameTo(form, QPoint(left, top));
}

void TFormMain::ShowAtStart() {
    if (QxSetupData->SetupI[11] == 1) {
        // Before its first activation the program always goes to the tray when minimised.
        if (options_.trayAvailable && trayEnabled_) {
            trayIcon_->show();
            inTray_ = true;
        } else {
            showMinimized();
        }
        return;
    }
    show();
}

bool TFormMain::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        // Only now is the window manager's frame known: check the place again with it.
        if (!activatedOnce_) FormPosition(*this);
        activatedOnce_ = true;
        restoringFromTray_ = false;
        trayEnabled_ = QxSetupData->SetupI[4] == 1;
    }
    return QMainWindow::event(event);
}

void TFormMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    const int monitor = QGuiApplication::screens().indexOf(screen());
    state_.AppMonitor = monitor < 0 ? 0 : monitor;
    FormPosition(*this);
}

void TFormMain::SetToolbarStayOnTop(bool onTop) {
    const bool wasVisible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (wasVisible) show();
}

void TFormMain::SpeedButtonMinimizedAllWindowClick() { modules_->MinimizeAll(); }

void TFormMain::SpeedButtonCloseAllWindowsClick() { modules_->CloseAll(); }

void TFormMain::mouseDoubleClickEvent(QMouseEvent* event) {
    SaveDefaultData1->setVisible(true);
    QMainWindow::mouseDoubleClickEvent(event);
}

bool TFormMain::SaveDefaultData() const { return SaveDefaultData1->isChecked(); }

std::optional<QString> TFormMain::SaveDialogCSV() {
    FileDialogRequest request;
    request.filter = QStringLiteral("CSV (*.CSV)");
    request.defaultExtension = QStringLiteral("CSV");
    request.initialFolder = QDir::currentPath();
    request.overwritePrompt = true;
    return UserDialogs::Current().SaveFile(request);
}

}  // namespace quillux::gui
