#include <QEvent>
#include <QPainter>
#include <QSystemTrayIcon>
#include <QTimer>

#include "gui/shell/form_main.h"

// The tray icon: minimising to it and coming back from it.

namespace quillux::gui {

namespace {

QIcon TrayPicture() {
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0, 0, 128));
    painter.setPen(QPen(QColor(206, 211, 227), 2));
    painter.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(22);
    painter.setFont(font);
    painter.setPen(QColor(255, 220, 90));
    painter.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("Q"));
    return QIcon(picture);
}

}  // namespace

void TFormMain::BuildTrayIcon() {
    trayIcon_ = new QSystemTrayIcon(TrayPicture(), this);
    trayIcon_->setObjectName(QStringLiteral("TrayIcon1"));
    trayIcon_->setContextMenu(PopupMenu1);
    connect(trayIcon_, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::DoubleClick) Showtoolbar1Click();
            });
    setWindowIcon(trayIcon_->icon());
}

void TFormMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    if (isMinimized() && restoringFromTray_) {
        QTimer::singleShot(0, this, [this] {
            restoringFromTray_ = false;
            showNormal();
            raise();
            activateWindow();
        });
        return;
    }
    if (!isMinimized()) restoringFromTray_ = false;
    if (isMinimized() && isVisible() && trayEnabled_ && options_.trayAvailable && !shuttingDown_) {
        // Hiding inside the state change confuses some window managers: do it right after.
        QTimer::singleShot(0, this, [this] {
            if (isMinimized() && trayEnabled_) MinimizeToTray();
        });
    }
}

void TFormMain::MinimizeToTray() {
    hide();
    trayIcon_->show();
    inTray_ = true;
}

void TFormMain::SetTrayIconEnabled(bool enabled) {
    trayEnabled_ = enabled;
    if (!options_.trayAvailable) return;
    if (inTray_ && !enabled) {
        trayIcon_->hide();
        inTray_ = false;
        showMinimized();
    } else if (enabled && isVisible() && isMinimized()) {
        MinimizeToTray();
    }
}

void TFormMain::Showtoolbar1Click() {
    trayIcon_->hide();
    inTray_ = false;
    // A window that the program once minimised itself ("Send to Tray Icon" with the tray
    // off) keeps "start iconic" in its hints for the window manager, also after the window
    // manager restored it; shown again from the tray it then comes up minimised. That
    // minimising must not send it straight back to the tray (changeEvent undoes it).
    restoringFromTray_ = true;
    QTimer::singleShot(kRestoreSettleMs, this, [this] { restoringFromTray_ = false; });
    showNormal();
    raise();
    activateWindow();
}

void TFormMain::RestoreRequest() {
    if (shutDown_) return;
    if (inTray_ || isMinimized() || !isVisible()) {
        Showtoolbar1Click();
    } else {
        raise();
        activateWindow();
    }
}

void TFormMain::SpeedButtonSendToTrayIconClick() {
    if (options_.trayAvailable && trayEnabled_) {
        MinimizeToTray();
    } else {
        showMinimized();
    }
}

}  // namespace quillux::gui
