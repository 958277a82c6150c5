/*
 * Runs a modal dialog that edits one of four groups of DMX automation values, each group on its
 * own page of a stack. The constructor builds every page, fills all ten number boxes from setup
 * slots DMXI[46..55] and shows only the requested page. Apply copies that page's boxes back into
 * those slots and into the shared DmxDialogResults, while any other way of closing marks the
 * results cancelled. Ask wraps the whole round trip and reports whether Apply ended it, after
 * which callers read the shared results.
 */
#include "gui/dmx/form_dmx_auto_address.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "engine/setup/setup_data.h"
#include "gui/dmx/dmx_number_box.h"

namespace quillux::gui {

namespace {

// kAutoPort (5) reads and writes DMXI[51], so the Field order must follow the slot order listed in
// the header.
constexpr int kFirstSlot = 46;
// Index into the fields (slot − 46).
enum Field {
    kAddCount,
    kAddAddress,
    kAddId,
    kAddPort,
    kAutoAddress,
    kAutoPort,
    kChannelStart,
    kChannelIncrement,
    kIdStart,
    kIdIncrement,
};

const char* TitleOf(TFormDMXAutoAddress::Page page) {
    switch (page) {
        case TFormDMXAutoAddress::Page::AddMultiple:
            return "Add Multiple Fixture";
        case TFormDMXAutoAddress::Page::AutoAddress:
            return "Auto Address";
        case TFormDMXAutoAddress::Page::AutoChannel:
            return "Auto Channel";
        case TFormDMXAutoAddress::Page::AutoID:
            return "Auto ID";
    }
    // Reached only for a value outside the four enumerators, which leaves the window title empty.
    return "";
}

}  // namespace

// A function-local static, built on first call and shared by every dialog and its callers. Fields
// not written by the latest Apply keep what an earlier dialog stored, or their defaults.
DmxDialogResults& DMXDialogResults() {
    static DmxDialogResults results;
    return results;
}

// The order of steps matters: Build must create the boxes before they are filled from DMXI, and
// the stack must hold its four pages before the page index is chosen.
TFormDMXAutoAddress::TFormDMXAutoAddress(engine::TQxSetupData& setup, Page page, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      setup_(setup),
      page_(page) {
    setObjectName(QStringLiteral("FormDMXAutoAddress"));
    setModal(true);
    setWindowTitle(QString::fromLatin1(TitleOf(page)));
    Build();
    // All ten boxes are filled, those on hidden pages included, so Reset and later dialogs see the
    // stored values.
    for (std::size_t i = 0; i < fields_.size(); ++i)
        fields_[i]->setValue(setup_.DMXI[kFirstSlot + static_cast<int>(i)]);
    // Build adds the page widgets in the enum's order, so the enumerator's integer value is also
    // the stack index.
    PageControl->setCurrentIndex(static_cast<int>(page));
    // The All/Selected choice is offered on the three pages other than Add Multiple; there the
    // radios are hidden and keep their default, Selected.
    const bool radios = page != Page::AddMultiple;
    RadioButtonAll->setVisible(radios);
    RadioButtonSelected->setVisible(radios);
    setFixedSize(kClientWidth, kClientHeight);
    // Centres the fixed-size box on the available area of the dialog's screen; with no screen it
    // stays where Qt placed it.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

// Adds a caption and a number box as one row of a page's grid and returns the box for fields_. The
// page must carry the QGridLayout made by makePage in Build, because the layout is cast without a
// check.
DmxNumberBox* TFormDMXAutoAddress::AddField(QWidget* page, int row, const char* name,
                                            const QString& caption, int minimum, int maximum,
                                            int typed, bool padded) {
    auto* grid = static_cast<QGridLayout*>(page->layout());
    auto* label = new QLabel(caption, page);
    auto* box = new DmxNumberBox(minimum, maximum, typed, padded, page);
    box->setObjectName(QString::fromLatin1(name));
    label->setObjectName(QStringLiteral("Label") + QString::fromLatin1(name));
    // The buddy lets a mnemonic in the caption move focus to the box.
    label->setBuddy(box);
    // Every box gets at least the width of six digits plus 30 pixels, whatever its page or digit
    // count.
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 30);
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1);
    return box;
}

void TFormDMXAutoAddress::Build() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    PageControl = new QStackedWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    layout->addWidget(PageControl, 1);

    // Each page gets a zero-margin grid whose first column, the captions, takes the spare width.
    const auto makePage = [this](const char* name) {
        auto* page = new QWidget(PageControl);
        page->setObjectName(QString::fromLatin1(name));
        auto* grid = new QGridLayout(page);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setVerticalSpacing(4);
        grid->setColumnStretch(0, 1);
        PageControl->addWidget(page);
        return page;
    };
    // Pages in the order of Page.
    QWidget* autoAddress = makePage("TabSheetAutoAddress");
    QWidget* addMultiple = makePage("TabSheetAddMultiple");
    QWidget* autoChannel = makePage("TabSheetAutoChannel");
    QWidget* autoId = makePage("TabSheetAutoID");

    fields_[kAutoAddress] = AddField(autoAddress, 0, "EditAutoAddressStart",
                                     QStringLiteral("Start address:"), 1, 512, 3, true);
    fields_[kAutoPort] = AddField(autoAddress, 1, "EditAutoAddressPort",
                                  QStringLiteral("Start Port:"), 1, 128, 3, true);
    fields_[kAddId] = AddField(addMultiple, 0, "EditAddMultiStartID", QStringLiteral("Start ID:"),
                               0, 65536, 4, true);
    fields_[kAddAddress] = AddField(addMultiple, 1, "EditAddMultiStartAddress",
                                    QStringLiteral("Start address:"), 0, 512, 3, true);
    fields_[kAddPort] = AddField(addMultiple, 2, "EditAddMultiStartPort",
                                 QStringLiteral("Start Port:"), 1, 128, 3, false);
    fields_[kAddCount] = AddField(addMultiple, 3, "EditAddMultiFixtureToAdd",
                                  QStringLiteral("Fixture(s) to add:"), 1, 65536, 5, false);
    fields_[kChannelStart] = AddField(autoChannel, 0, "EditAutoChannelStart",
                                      QStringLiteral("Start Channel:"), 0, 65536, 5, false);
    fields_[kChannelIncrement] = AddField(autoChannel, 1, "EditAutoChannelIncr",
                                          QStringLiteral("Increment:"), 1, 512, 3, false);
    fields_[kIdStart] =
        AddField(autoId, 0, "EditAutoIDStart", QStringLiteral("Start ID:"), 0, 65536, 5, false);
    fields_[kIdIncrement] =
        AddField(autoId, 1, "EditAutoIDIncr", QStringLiteral("Increment:"), 1, 512, 3, false);
    // Rows 0–3 hold fields, and Add Multiple uses all four; stretching row 4 keeps the rows packed
    // at the top of pages with fewer fields.
    for (QWidget* page : {autoAddress, addMultiple, autoChannel, autoId})
        static_cast<QGridLayout*>(page->layout())->setRowStretch(4, 1);

    auto* radios = new QHBoxLayout();
    RadioButtonAll = new QRadioButton(QStringLiteral("All"), this);
    RadioButtonAll->setObjectName(QStringLiteral("RadioButtonAll"));
    RadioButtonSelected = new QRadioButton(QStringLiteral("Selected"), this);
    RadioButtonSelected->setObjectName(QStringLiteral("RadioButtonSelected"));
    // Selected is the default, so SelectAllFixture stays false unless the user picks All.
    RadioButtonSelected->setChecked(true);
    radios->addWidget(RadioButtonAll);
    radios->addWidget(RadioButtonSelected);
    radios->addStretch(1);
    layout->addLayout(radios);

    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(4);
    const auto makeButton = [this, buttons](const char* name, const QString& caption) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(QString::fromLatin1(name));
        // With auto-default off, Enter does not go to whichever button has focus; Apply, made the
        // default below, takes it instead.
        button->setAutoDefault(false);
        button->setMinimumWidth(button->fontMetrics().horizontalAdvance(caption) + 16);
        buttons->addWidget(button);
        return button;
    };
    ButtonReset = makeButton("ButtonReset", QStringLiteral("Reset"));
    ButtonApply = makeButton("ButtonApply", QStringLiteral("Apply"));
    ButtonCancel = makeButton("ButtonCancel", QStringLiteral("Cancel"));
    ButtonApply->setDefault(true);
    layout->addLayout(buttons);

    connect(ButtonApply, &QPushButton::clicked, this, &TFormDMXAutoAddress::ButtonApplyClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &TFormDMXAutoAddress::ButtonCancelClick);
    connect(ButtonReset, &QPushButton::clicked, this, &TFormDMXAutoAddress::ButtonResetClick);
}

// Writes only the shown page's boxes, each to its DMXI slot and to the matching results field,
// then clears the cancel flag before accept so that Ask sees success. For example, on Auto Channel
// with 10 and 3 typed, DMXI[52] becomes 10 and DMXI[53] becomes 3, and AutoChannelStart and
// AutoChannelIncr become 10 and 3. The other pages' slots keep their values.
void TFormDMXAutoAddress::ButtonApplyClick() {
    DmxDialogResults& results = DMXDialogResults();
    const auto store = [this](int field) {
        const int value = fields_[static_cast<std::size_t>(field)]->readValue();
        setup_.DMXI[kFirstSlot + field] = value;
        return value;
    };
    switch (page_) {
        case Page::AutoAddress:
            results.AutoAddressStart = store(kAutoAddress);
            results.AutoAddressPort = store(kAutoPort);
            break;
        case Page::AddMultiple:
            results.AddMulti_FixtureToAdd = store(kAddCount);
            results.AddMulti_StartAddress = store(kAddAddress);
            results.AddMulti_StartID = store(kAddId);
            results.AddMulti_StartPort = store(kAddPort);
            break;
        case Page::AutoChannel:
            results.AutoChannelStart = store(kChannelStart);
            results.AutoChannelIncr = store(kChannelIncrement);
            break;
        case Page::AutoID:
            results.AutoIDStart = store(kIdStart);
            results.AutoIDIncr = store(kIdIncrement);
            break;
    }
    results.CancelAutoAddress = false;
    // Read on every page; on Add Multiple the hidden radios leave it false.
    results.SelectAllFixture = RadioButtonAll->isChecked();
    accept();
}

void TFormDMXAutoAddress::ButtonCancelClick() { reject(); }

// Sets the flag before the base class closes the dialog, so Ask, which reads the flag after exec
// returns, reports false.
void TFormDMXAutoAddress::reject() {
    DMXDialogResults().CancelAutoAddress = true;
    QDialog::reject();
}

// Sets every box on every page to 1 and writes 1 into all ten slots immediately, so the slots hold
// 1 even if the dialog is then cancelled.
void TFormDMXAutoAddress::ButtonResetClick() {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        fields_[i]->setValue(1);
        setup_.DMXI[kFirstSlot + static_cast<int>(i)] = 1;
    }
}

// The dialog lives on the stack for one exec. The result is true only when exec returned Accepted
// and Apply cleared the shared cancel flag.
bool TFormDMXAutoAddress::Ask(engine::TQxSetupData& setup, Page page, QWidget* parent) {
    TFormDMXAutoAddress dialog(setup, page, parent);
    return dialog.exec() == QDialog::Accepted && !DMXDialogResults().CancelAutoAddress;
}

}  // namespace quillux::gui
