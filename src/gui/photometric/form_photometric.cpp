/*
 * Holds the photometric window's behaviour. The constructor builds the controls, wires their
 * signals and fills the fixture panel. The first activation loads the drawing, restores remembered
 * values, target and choice, then computes; every activation reapplies this window's manufacturer
 * filter to the shared table. The target combo drives UpdateLayout (choice list), UpdateLayoutItem
 * (captions and inputs) and PhotoMetricCalculation (engine result into the two result boxes). The
 * calculator's remembered values are a static shared by every window instance and are written back
 * to the setup slots. Fixture labels read the merged table's current row, and clicking one copies
 * its value into the remembered values.
 */
#include "gui/photometric/form_photometric.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QStyleOptionFrame>
#include <cmath>

#include "engine/refdata/reference_tables.h"
#include "engine/setup/setup_data.h"
#include "engine/table/display_format.h"
#include "gui/lists/manufacturer_filter.h"
#include "gui/photometric/clickable_label.h"
#include "gui/photometric/photometric_captions.h"
#include "gui/shell/shell.h"
#include "gui/widgets/decimal_edit.h"
#include "gui/widgets/decimal_separator.h"
#include "gui/widgets/drop_down_combo_box.h"
#include "gui/widgets/resource_file.h"
#include "gui/widgets/table_grid.h"
#include "gui/widgets/user_dialogs.h"

namespace quillux::gui {

namespace {

using engine::PhotometricQuantity;

// The drawing is looked up in the resource folder on first activation. A missing or unreadable
// file defers the whole first-activation setup.
constexpr const char* kDrawingFile = "Photometric_plot.bmp";

// Setup slots.
constexpr int kChoiceSlot = 1;      // PhotometricI[1]
// Slot indices: in PhotometricI the target index and the filter switch (1 means on); in
// PhotometricS the manufacturer filter text.
constexpr int kTargetSlot = 13;     // PhotometricI[13]
constexpr int kFilteringSlot = 14;  // PhotometricI[14]
constexpr int kFilterTextSlot = 1;  // PhotometricS[1]

// Significant digits a box shows at most (what a double carries).
constexpr int kFullPrecision = 15;
// The fewest significant digits FittingText falls back to.
constexpr int kLeastPrecision = 2;

// Width a line edit has for its text: its contents less the margins it keeps on each side.
int TextRoom(const QLineEdit& box) {
    // Rebuilds the frame option the style uses to lay out the edit, so the contents rect matches
    // the area QLineEdit paints its text into.
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.lineWidth =
        box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
    const QRect contents = box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box);
    const QMargins margins = box.textMargins();
    constexpr int kLineEditSideMargin = 2;  // QLineEdit's own margin on either side
    // Worked example: a contents rect 52 pixels wide with no text margins leaves 52 - 0 - 0 - 4 =
    // 48 pixels for text.
    return contents.width() - margins.left() - margins.right() - 2 * kLineEditSideMargin;
}

bool Fits(const QLineEdit& box, const QString& text) {
    // Measured in the box's own font, so a different font size changes which form FittingText
    // picks.
    return box.fontMetrics().horizontalAdvance(text) <= TextRoom(box);
}

// Uses the engine's general float form with `precision` significant digits and the current decimal
// separator.
QString General(double value, int precision) {
    return QString::fromStdString(engine::FormatFloatValue(
        value, engine::FloatFormat::General, precision, 0, DecimalSeparator::CurrentUtf8()));
}

// The text of `value` in `box`: `preferred` when it fits, otherwise the box's own two-decimal
// form, otherwise as many significant digits as the box has room for. A box never shows a
// figure cut short; the exact value is kept by whoever wrote it.
QString FittingText(const DecimalEdit& box, double value, const QString& preferred) {
    if (Fits(box, preferred)) return preferred;
    const QString rounded = box.textFor(value);
    if (Fits(box, rounded)) return rounded;
    // Tries 14 significant digits, then one fewer each pass down to 3, and returns the first that
    // fits. For example, 1234.56789 that overflows at 14 is tried at 13, 12 and so on.
    for (int precision = kFullPrecision - 1; precision > kLeastPrecision; --precision) {
        const QString shorter = General(value, precision);
        if (Fits(box, shorter)) return shorter;
    }
    // The two-digit form is returned without checking its width.
    return General(value, kLeastPrecision);
}

// A fixture value or name too long for its label is drawn smaller, down to 6 pt, and a bold
// name loses its weight before it gets that small, so that it still shows whole.
void FitLabelFont(QLabel* label) {
    constexpr double kSmallestPointSize = 6;
    constexpr double kSmallestBoldPointSize = 7;
    constexpr double kStep = 0.5;
    // MakeFixtureValue sets basePointSize. A label without it reads 0 and keeps its font.
    const double base = label->property("basePointSize").toDouble();
    if (base <= 0) return;
    // Each call starts again from the base size and weight, so a shorter text later gets the full
    // font back.
    QFont font = label->font();
    font.setPointSizeF(base);
    font.setBold(label->property("boldName").toBool());
    const auto fits = [&] {
        return QFontMetrics(font, label).horizontalAdvance(label->text()) <=
               label->contentsRect().width();
    };
    // The font shrinks 0.5 pt per pass. A bold font that reaches 7 pt goes back to the base size
    // without bold and shrinks again. Trace for base 8 bold: 8, 7.5, 7 bold, then 8, 7.5, 7, 6.5,
    // 6 regular, where the loop stops.
    while (!fits() && font.pointSizeF() > kSmallestPointSize) {
        if (font.bold() && font.pointSizeF() <= kSmallestBoldPointSize) {
            font.setBold(false);
            font.setPointSizeF(base);
        } else {
            font.setPointSizeF(font.pointSizeF() - kStep);
        }
    }
    label->setFont(font);
}

// A value the record can give back: a damaged slot holds anything.
double Restorable(double value) { return std::isfinite(value) ? value : 0.0; }

}  // namespace

// The calculator is a function-local static, built on first use and shared by every window
// instance. Its remembered values therefore survive closing and reopening the window.
engine::PhotometricCalculator& TFormPhotometric::Calculator() {
    static engine::PhotometricCalculator calculator;
    return calculator;
}

TFormPhotometric::TFormPhotometric(Shell& shell, QWidget* parent)
    : ModuleWindow(shell, ModuleId::Photometric, parent) {
    BuildWindow();
    ConnectEvents();
    // Fills the fixture labels before any table signal arrives, so they are right when the window
    // first shows.
    ShowCurrentFixture();
    fields_[0]->setFocus(Qt::OtherFocusReason);
    // The fixture list follows the shell's table; once closed, the window may be destroyed
    // after the tables (at program exit), so the list lets go of the table at once.
    connect(this, &ModuleWindow::ModuleClosed, this, [this] {
        delete PhotoDBLookupListBox1;
        PhotoDBLookupListBox1 = nullptr;
    });
}

// This is the same table the fixture list grid is built on, so sorting or filtering it changes the
// list too.
engine::Table& TFormPhotometric::Fixtures() const { return shell().Tables().TableFixtureMerge(); }

void TFormPhotometric::ConnectEvents() {
    connect(PhotoDropBox1, &QComboBox::activated, this, &TFormPhotometric::PhotoDropBox1Change);
    connect(CBKnowing, &QComboBox::activated, this, &TFormPhotometric::CBKnowingChange);
    // Key releases in the inputs reach eventFilter, which recomputes after each key.
    for (DecimalEdit* field : fields_) field->installEventFilter(this);
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        // Once edited, a field's text is its value; a paste or cut by mouse or menu
        // recomputes as typing does.
        connect(fields_[i], &QLineEdit::textEdited, this, [this, i] {
            // Dropping the shown record makes FieldValue parse the edited text instead of
            // returning the remembered double.
            shown_[i].reset();
            PhotoMetricCalculation();
        });
    }

    // Each letter's index is its position in the target combo: H 0, V 1, D 2, F 3, C 4, K 5, X 6,
    // Y 7.
    const std::pair<ClickableLabel*, int> letters[] = {
        {PhotoStaticTextH, 0}, {PhotoStaticTextV, 1}, {PhotoStaticTextD, 2}, {PhotoStaticTextF, 3},
        {PhotoStaticTextC, 4}, {PhotoStaticTextK, 5}, {PhotoStaticTextX, 6}, {PhotoStaticTextY, 7}};
    for (const auto& [letter, index] : letters) {
        connect(letter, &ClickableLabel::clicked, this,
                [this, index = index] { SelectTarget(index); });
    }

    // Each clickable value names the quantity it feeds and the table field it is read from. Both
    // beam values feed F, both candela values Cd, and both magnifications Mf.
    const std::tuple<ClickableLabel*, PhotometricQuantity, const char*> values[] = {
        {PhotoDBTextBeamMax, PhotometricQuantity::F, "BeamMax"},
        {PhotoDBTextBeamMin, PhotometricQuantity::F, "BeamMin"},
        {PhotoDBTextCandela, PhotometricQuantity::Cd, "CandelaMax"},
        {DBText1, PhotometricQuantity::Cd, "CandelaMin"},
        {PhotoDBTextMfMax, PhotometricQuantity::Mf, "mFMax"},
        {PhotoDBTextMfMin, PhotometricQuantity::Mf, "mF"}};
    for (const auto& [label, quantity, field] : values) {
        connect(label, &ClickableLabel::clicked, this,
                [this, quantity = quantity, field = field] { CopyFixtureValue(quantity, field); });
    }
    // Clicking a name sorts the shared table ascending by that field.
    connect(PhotoDBTextFixtureName, &ClickableLabel::clicked, this,
            [this] { SortFixtures("FixtureName"); });
    connect(PhotoDBTextmanufacturer, &ClickableLabel::clicked, this,
            [this] { SortFixtures("Manufacturer"); });

    // A change of current row, a model reset or a data edit repaints the fixture panel.
    TableModel* list = PhotoDBLookupListBox1->tableModel();
    connect(list, &TableModel::currentRowChanged, this, [this] { ShowCurrentFixture(); });
    connect(list, &QAbstractItemModel::modelReset, this, [this] { ShowCurrentFixture(); });
    connect(list, &QAbstractItemModel::dataChanged, this, [this] { ShowCurrentFixture(); });

    connect(CheckBoxManufacturerFilter, &QCheckBox::clicked, this,
            &TFormPhotometric::CheckBoxManufacturerFilterClick);
    // The filter list is refilled just before it drops down, so it matches the table at that
    // moment.
    connect(ComboBoxManufacturerFilter, &DropDownComboBox::aboutToShowPopup, this,
            &TFormPhotometric::ComboBoxManufacturerFilterDropDown);
    connect(ComboBoxManufacturerFilter, &QComboBox::activated, this,
            &TFormPhotometric::ComboBoxManufacturerFilterSelect);
}

bool TFormPhotometric::eventFilter(QObject* watched, QEvent* event) {
    // Only key releases in one of the three inputs recompute. Every event is still passed on to
    // the base filter.
    if (event->type() == QEvent::KeyRelease) {
        for (DecimalEdit* field : fields_) {
            if (watched == field) {
                PhotoMetricCalculation();
                break;
            }
        }
    }
    return ModuleWindow::eventFilter(watched, event);
}

// --- life cycle ----------------------------------------------------------------------------

void TFormPhotometric::LoadSetup() {
    // The base runs this once, on the first show or activation, whichever comes first.
    failedOnShow_ = !FirstActivation();
}

void TFormPhotometric::FormActivate() {
    // If the steps failed while showing, the error was already reported, so the activation that
    // follows straight after skips a second try. Later activations retry for as long as the steps
    // are pending.
    if (firstActivationPending_ && !failedOnShow_) FirstActivation();
    failedOnShow_ = false;

    // Every activation: this window's filter value and switch hold for the shared table again.
    shell().Tables().SetFilterManufacturer(shell().SetupData().PhotometricS[kFilterTextSlot].Get());
    // The table's filter is shared, so each activation restores this window's own filter text and
    // switch.
    const bool on = shell().SetupData().PhotometricI[kFilteringSlot] == 1;
    CheckBoxManufacturerFilter->setChecked(on);
    ApplyFiltering(on);
}

bool TFormPhotometric::FirstActivation() {
    if (!firstActivationPending_) return true;
    const QString path = shell().State().ResourcePath(QString::fromLatin1(kDrawingFile));
    const QImage drawing = LoadResourcePicture(path);
    if (drawing.isNull()) {
        // Not the window's to handle: the general error report shows it, and everything below
        // is tried again at the next activation.
        UserDialogs::Current().Error(
            QStringLiteral("Cannot open file \"%1\".").arg(path).toStdString());
        return false;
    }
    PhotoImage1->setPixmap(QPixmap::fromImage(drawing));

    // Order matters here. First the remembered values and target are restored, then the choice
    // list is rebuilt for that target and the inputs shown for its first choice. Then the saved
    // choice is set and the inputs are shown again for it. Only after that is the result computed.
    PhotoMetricLoadSetup();
    UpdateLayout();
    UpdateLayoutItem();
    const int choice = shell().SetupData().PhotometricI[kChoiceSlot];
    // An out-of-range saved index selects nothing rather than a wrong choice.
    CBKnowing->setCurrentIndex(choice >= 0 && choice < CBKnowing->count() ? choice : -1);
    UpdateLayoutItem();
    PhotoMetricCalculation();
    ComboBoxManufacturerFilter->setEditText(
        QString::fromStdString(shell().SetupData().PhotometricS[kFilterTextSlot].Get()));
    // The flag is cleared only after every step has succeeded. Until then, SaveSetup writes
    // nothing.
    firstActivationPending_ = false;
    return true;
}

void TFormPhotometric::SaveSetup() {
    // A window whose remembered values never reached its boxes has nothing of its own to
    // write: the slots keep what they held.
    if (!firstActivationPending_) PhotoMetricSaveSetup();
}

void TFormPhotometric::PhotoMetricLoadSetup() {
    const engine::TQxSetupData& setup = shell().SetupData();
    engine::PhotometricRememberedValues& remembered = Calculator().Remembered();
    // The setup slots are 1-based: quantity i lives in PhotometricF[i + 1], so the first quantity
    // is slot 1.
    for (int i = 0; i < engine::kPhotometricQuantityCount; ++i) {
        remembered[static_cast<PhotometricQuantity>(i)] = Restorable(setup.PhotometricF[i + 1]);
    }
    const int target = setup.PhotometricI[kTargetSlot];
    // An out-of-range saved target selects nothing, and Target then reports none.
    PhotoDropBox1->setCurrentIndex(target >= 0 && target < PhotoDropBox1->count() ? target : -1);
}

void TFormPhotometric::PhotoMetricSaveSetup() {
    engine::TQxSetupData& setup = shell().SetupData();
    // With nothing selected this writes -1, and loading -1 selects nothing again.
    setup.PhotometricI[kTargetSlot] = PhotoDropBox1->currentIndex();
    setup.PhotometricI[kChoiceSlot] = CBKnowing->currentIndex();
    const engine::PhotometricRememberedValues& remembered = Calculator().Remembered();
    for (int i = 0; i < engine::kPhotometricQuantityCount; ++i) {
        setup.PhotometricF[i + 1] = remembered[static_cast<PhotometricQuantity>(i)];
    }
}

// --- calculator ----------------------------------------------------------------------------

std::optional<PhotometricQuantity> TFormPhotometric::Target() const {
    const int index = PhotoDropBox1->currentIndex();
    // With no selection (-1) or an index beyond the quantities there is no target. The layout then
    // stays as it is and no calculation runs.
    if (index < 0 || index >= engine::kPhotometricQuantityCount) return std::nullopt;
    return static_cast<PhotometricQuantity>(index);
}

void TFormPhotometric::SelectTarget(int index) {
    PhotoDropBox1->setCurrentIndex(index);
    // QComboBox emits activated only for user picks, so the change handler is called directly
    // after a programmatic selection.
    PhotoDropBox1Change();
}

void TFormPhotometric::PhotoDropBox1Change() {
    // A new target first rebuilds the choice list, then the inputs for its first choice, then
    // recomputes.
    UpdateLayout();
    UpdateLayoutItem();
    PhotoMetricCalculation();
}

void TFormPhotometric::CBKnowingChange() {
    // A new choice keeps the target; only the captions and inputs change before the recompute.
    UpdateLayoutItem();
    PhotoMetricCalculation();
}

void TFormPhotometric::UpdateLayout() {
    // Rebuilding always starts the new target at its first choice.
    CBKnowing->clear();
    if (const auto target = Target()) {
        for (std::string_view choice : engine::PhotometricChoiceTexts(*target)) {
            CBKnowing->addItem(QString::fromUtf8(choice.data(), qsizetype(choice.size())));
        }
    }
    // This makes sure the first choice is current whenever the list has any.
    if (CBKnowing->currentIndex() < 0 && CBKnowing->count() > 0) CBKnowing->setCurrentIndex(0);
}

void TFormPhotometric::UpdateLayoutItem() {
    const auto target = Target();
    if (!target) return;
    const int choice = CBKnowing->currentIndex();
    const auto quantities = engine::PhotometricFieldQuantities(*target, choice);
    const PhotometricCaptions* captions = PhotometricCaptionsOf(*target, choice);
    // If either lookup fails, every caption and input is left as it was.
    if (!quantities || captions == nullptr) return;

    LabelFormula->setText(QString::fromUtf8(captions->formula));
    LabelFormula->adjustSize();
    const char* labels[3] = {captions->fieldA, captions->fieldB, captions->fieldC};
    // An absent quantity means that input is unused for this choice, and it is hidden along with
    // its caption.
    const std::optional<PhotometricQuantity> held[3] = {quantities->a, quantities->b,
                                                        quantities->c};
    for (int i = 0; i < 3; ++i) {
        const bool visible = held[i].has_value();
        fieldLabels_[i]->setText(QString::fromUtf8(labels[i]));
        fieldLabels_[i]->setVisible(visible);
        fields_[i]->setVisible(visible);
        // Inputs are refilled from the remembered values only when the engine's field set marks
        // them as remembered. Otherwise visible inputs keep whatever they hold.
        if (visible && quantities->remembered) {
            ShowRemembered(i, Calculator().Remembered()[*held[i]]);
        }
    }
    LabelResultA->setText(QString::fromUtf8(captions->resultA));
    // An empty second result caption hides the second result row.
    const bool resultB = *captions->resultB != '\0';
    LabelResultB->setText(QString::fromUtf8(captions->resultB));
    LabelResultB->setVisible(resultB);
    EditResultB->setVisible(resultB);
}

void TFormPhotometric::PhotoMetricCalculation() {
    // The warning is hidden first, so it shows only when this computation flags invalid input.
    LabelWarning->hide();
    // Without a target, the default-constructed result is displayed.
    engine::PhotometricResult result;
    if (const auto target = Target()) {
        const int choice = CBKnowing->currentIndex();
        // A choice of -1 is passed to the engine as no choice.
        result = Calculator().PhotoMetricCalculation(
            *target, choice >= 0 ? std::optional<int>(choice) : std::nullopt, FieldValue(0),
            FieldValue(1), FieldValue(2));
    }
    LabelWarning->setVisible(result.invalid);
    ShowResult(EditResultA, result.resultA);
    ShowResult(EditResultB, result.resultB);
}

void TFormPhotometric::ClearAllFields1Click() {
    // Clears the remembered values, then sets each input to 0 and drops its shown record, so the 0
    // is read as typed text.
    Calculator().ClearAll();
    for (int i = 0; i < 3; ++i) SetFieldText(i, QStringLiteral("0"));
    PhotoMetricCalculation();
}

void TFormPhotometric::ShowRemembered(int field, double value) {
    DecimalEdit& box = *fields_[static_cast<std::size_t>(field)];
    // Shows the full 15-digit text when it fits, otherwise a shorter form; the exact value is kept
    // alongside it.
    const QString text = FittingText(box, value, General(value, kFullPrecision));
    box.setText(text);
    // Stored so FieldValue returns the exact double while the box still shows this text. For
    // example, 1/3 shown as "0.33" still reads as 0.333….
    shown_[static_cast<std::size_t>(field)] = Shown{text, value};
}

void TFormPhotometric::SetFieldText(int field, const QString& text) {
    fields_[static_cast<std::size_t>(field)]->setText(text);
    shown_[static_cast<std::size_t>(field)].reset();
}

double TFormPhotometric::FieldValue(int field) const {
    const DecimalEdit& box = *fields_[static_cast<std::size_t>(field)];
    const auto& shown = shown_[static_cast<std::size_t>(field)];
    // Any difference from the stored text, such as an edit, falls back to parsing the box's text.
    if (shown && box.text() == shown->text) return shown->value;
    return box.value();
}

// Results start from the box's own two-decimal text and are only shortened further when that does
// not fit.
void TFormPhotometric::ShowResult(DecimalEdit* box, double value) {
    // Results above 90° may be negative: they show their minus sign.
    box->setText(FittingText(*box, value, box->textFor(value)));
}

// --- fixture panel -------------------------------------------------------------------------

void TFormPhotometric::ShowCurrentFixture() {
    // Values are read from the table's current row on each call. A field name the table lacks
    // gives an empty label.
    const engine::Table& table = Fixtures();
    const std::string separator = DecimalSeparator::CurrentUtf8();
    const auto text = [&](const char* name) {
        const int field = table.FieldIndex(name);
        if (field < 0) return QString();
        return QString::fromStdString(
            engine::DisplayText(table.Field(field), table.GetValue(field), separator));
    };
    const std::pair<QLabel*, const char*> bound[] = {{PhotoDBTextmanufacturer, "Manufacturer"},
                                                     {PhotoDBTextFixtureName, "FixtureName"},
                                                     {PhotoDBTextBeamMax, "BeamMax"},
                                                     {PhotoDBTextBeamMin, "BeamMin"},
                                                     {DBText1, "CandelaMin"},
                                                     {PhotoDBTextCandela, "CandelaMax"},
                                                     {PhotoDBTextLumens, "LumensMin"},
                                                     {ESBDBLabel1, "Lumens"},
                                                     {PhotoDBTextMfMin, "mF"},
                                                     {PhotoDBTextMfMax, "mFMax"}};
    for (const auto& [label, name] : bound) {
        label->setText(text(name));
        // Each label is refitted after its text changes, since a new fixture's value may be longer
        // or shorter.
        FitLabelFont(label);
    }
}

void TFormPhotometric::CopyFixtureValue(PhotometricQuantity quantity, const char* field) {
    // An empty value (or no fixture at all) reads as 0.
    Calculator().Remembered()[quantity] = Fixtures().AsFloat(field);
    // The relayout shows the copied value in its input when the current choice uses remembered
    // values, then the result is recomputed.
    UpdateLayoutItem();
    PhotoMetricCalculation();
}

void TFormPhotometric::SortFixtures(const char* field) {
    engine::Table& table = Fixtures();
    // Filtering is switched off for the sort and switched back on from the saved switch (1), then
    // the table is refreshed.
    table.SetFiltered(false);
    table.SetSort(field, engine::SortOrder::Ascending);
    if (shell().SetupData().PhotometricI[kFilteringSlot] == 1) table.SetFiltered(true);
    table.Refresh();
}

void TFormPhotometric::ApplyFiltering(bool on) {
    engine::Table& table = Fixtures();
    // SetFiltered is called only for a real change of state.
    if (table.Filtered() == on) {
        table.Refresh();  // the filter value may have changed
    } else {
        table.SetFiltered(on);
    }
}

void TFormPhotometric::CheckBoxManufacturerFilterClick(bool ticked) {
    ApplyFiltering(ticked);
    // Saved at once, so SortFixtures and the next activation see the new switch.
    shell().SetupData().PhotometricI[kFilteringSlot] = ticked ? 1 : 0;
}

void TFormPhotometric::ComboBoxManufacturerFilterDropDown() {
    RefillManufacturerBox(*ComboBoxManufacturerFilter, shell().Tables(), true);
}

void TFormPhotometric::ComboBoxManufacturerFilterSelect() {
    const std::string text = ComboBoxManufacturerFilter->currentText().toStdString();
    // The chosen text becomes the shared table's filter and this window's saved text, which every
    // activation restores.
    SelectFilterManufacturer(shell().Tables(), text);
    shell().SetupData().PhotometricS[kFilterTextSlot].Set(text);
}

}  // namespace quillux::gui
