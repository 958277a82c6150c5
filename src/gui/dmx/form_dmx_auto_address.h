#pragma once

#include <QDialog>
#include <array>

class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace quillux::engine {
struct TQxSetupData;
}

namespace quillux::gui {

class DmxNumberBox;

// What the last automation dialog answered; the DMX window reads these after it closed.
// They live on in the module until the next dialog.
struct DmxDialogResults {
    int AutoAddressStart = 1, AutoAddressPort = 1;
    int AddMulti_FixtureToAdd = 1, AddMulti_StartID = 1, AddMulti_StartPort = 1,
        AddMulti_StartAddress = 1;
    int AutoChannelStart = 1, AutoChannelIncr = 1;
    int AutoIDStart = 1, AutoIDIncr = 1;
    bool SelectAllFixture = false;
    bool CancelAutoAddress = true;
};
DmxDialogResults& DMXDialogResults();

// The small modal box that asks for the values of Add Multiple, Auto Address, Auto Channel and
// Auto ID: one page shown at a time, the fields remembered in DMXI[46..55].
class TFormDMXAutoAddress : public QDialog {
    Q_OBJECT
public:
    enum class Page { AutoAddress, AddMultiple, AutoChannel, AutoID };
    static constexpr int kClientWidth = 201;
    static constexpr int kClientHeight = 181;

    TFormDMXAutoAddress(engine::TQxSetupData& setup, Page page, QWidget* parent = nullptr);

    Page ShownPage() const { return page_; }
    // Shows the box modally for `page` with its caller's title; afterwards the results tell
    // what was chosen. True when "Apply" closed it.
    static bool Ask(engine::TQxSetupData& setup, Page page, QWidget* parent);

    void ButtonApplyClick();
    void ButtonCancelClick();
    void ButtonResetClick();
    // Any other way of closing (Esc, the window system) counts as Cancel.
    void reject() override;

private:
    void Build();
    DmxNumberBox* AddField(QWidget* page, int row, const char* name, const QString& caption,
                           int minimum, int maximum, int typed, bool padded);

    engine::TQxSetupData& setup_;
    Page page_;
    QStackedWidget* PageControl = nullptr;
    // In DMXI order 46..55: add count, add address, add ID, add port, auto address, auto port,
    // channel start, channel increment, ID start, ID increment.
    std::array<DmxNumberBox*, 10> fields_{};
    QRadioButton* RadioButtonAll = nullptr;
    QRadioButton* RadioButtonSelected = nullptr;
    QPushButton* ButtonReset = nullptr;
    QPushButton* ButtonApply = nullptr;
    QPushButton* ButtonCancel = nullptr;
};

}  // namespace quillux::gui
