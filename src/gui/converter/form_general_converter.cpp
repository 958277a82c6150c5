/*
 * Every change to a unit list, an entry, a swap button or the Format menu recalculates all eight
 * groups; each group converts its entry with ConvertUnit and writes the result in the shell's
 * format. The format lives in the shell's state and in ConverterI[21..23]. Unit choices and
 * entries are read from and written to ConverterI and ConverterF slots by ConverterLoadSetup and
 * ConverterSaveSetup. The loading_ flag silences per-box signals while the window changes its own
 * boxes, so that one full calculation follows instead of one per box.
 */
#include "gui/converter/form_general_converter.h"

#include <QActionGroup>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "engine/setup/setup_data.h"
#include "gui/converter/desktop_calculator.h"
#include "gui/shell/shell.h"
#include "gui/widgets/decimal_edit.h"
#include "gui/widgets/decimal_separator.h"

namespace quillux::gui {

namespace {

// ConverterI[21..23]: the format chosen in the "Format" menu.
constexpr int kPrecisionSlot = 21;
constexpr int kDigitSlot = 22;
constexpr int kValueTypeSlot = 23;
// Used on the first activation when the shell holds no usable value.
constexpr int kDefaultPrecision = 15;
constexpr int kDefaultDigit = 3;

// The categories in the order they are converted.
constexpr engine::UnitCategory kCalculationOrder[] = {
    engine::UnitCategory::Mass,  engine::UnitCategory::Volume,     engine::UnitCategory::Length,
    engine::UnitCategory::Area,  engine::UnitCategory::Time,       engine::UnitCategory::Speed,
    engine::UnitCategory::Light, engine::UnitCategory::Temperature};

// General, and any value outside the enum, is labelled Normal in the status bar.
QString FormatName(engine::FloatFormat format) {
    switch (format) {
        case engine::FloatFormat::Exponent:
            return QStringLiteral("Exponent");
        case engine::FloatFormat::Fixed:
            return QStringLiteral("Fixed");
        case engine::FloatFormat::General:
            break;
    }
    return QStringLiteral("Normal");
}

void CheckEntry(QActionGroup* entries, int value) {
    for (QAction* entry : entries->actions()) {
        // A value with no matching entry leaves the marks unchanged.
        if (entry->data().toInt() == value) entry->setChecked(true);
    }
}

void Select(QComboBox* list, int index) {
    // Out-of-range stored indices, as from a damaged record, leave the list with no selection,
    // which makes ConvertCategory skip that group.
    list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}

}  // namespace

TFormGeneralConverter::TFormGeneralConverter(Shell& shell, QWidget* parent)
    : ModuleWindow(shell, ModuleId::GeneralConverter, parent) {
    // BuildWindow must run first: ConnectEvents and the status updates use the controls and labels
    // it creates.
    BuildWindow();
    ConnectEvents();
    UpdateStatusDigit();
    UpdateStatusPrecision();
    UpdateStatusFormat();
}

void TFormGeneralConverter::ConnectEvents() {
    for (int index = 0; index < kGroupCount; ++index) {
        const ConverterGroup& group = groups_[index];
        for (QComboBox* list : {group.from, group.to}) {
            connect(list, &QComboBox::currentIndexChanged, this,
                    &TFormGeneralConverter::Recalculate);
        }
        connect(group.entry, &QLineEdit::textChanged, this, &TFormGeneralConverter::Recalculate);
        connect(group.swap, &QToolButton::clicked, this, [this, index] { SwapClick(index); });
        // Both boxes are filtered, so Ctrl+Del reaches eventFilter from either one.
        group.entry->installEventFilter(this);
        group.result->installEventFilter(this);
    }
    connect(ClearAllFields1, &QAction::triggered, this,
            &TFormGeneralConverter::ClearAllFields1Click);
    connect(Exit1, &QAction::triggered, this, &QWidget::close);
    connect(precisionEntries_, &QActionGroup::triggered, this,
            [this](QAction* entry) { PrecisionClick(entry->data().toInt()); });
    connect(digitEntries_, &QActionGroup::triggered, this,
            [this](QAction* entry) { DigitClick(entry->data().toInt()); });
    connect(formatEntries_, &QActionGroup::triggered, this, [this](QAction* entry) {
        FormatClick(static_cast<engine::FloatFormat>(entry->data().toInt()));
    });
    // The calculator item may not have been built, so it is connected only when present.
    if (Calculator1 != nullptr) {
        connect(Calculator1, &QAction::triggered, this, &TFormGeneralConverter::Calculator1Click);
    }
    // A change of decimal separator recalculates directly, without the loading_ check in
    // Recalculate.
    connect(&DecimalSeparator::Instance(), &DecimalSeparator::changed, this,
            &TFormGeneralConverter::ConversionCalculation);
}

void TFormGeneralConverter::LoadSetup() {
    ShellState& state = shell().State();
    engine::TQxSetupData& setup = shell().SetupData();

    // The tests look at the shell's values (from SetupI[1] and SetupI[3]), not at the slots.
    if (state.Precision <= 0) {
        // A first run (no positive shell value) writes the default into the slot too; otherwise
        // the slot value wins, clamped to 1..15, e.g. a stored 40 gives 15.
        state.Precision = kDefaultPrecision;
        setup.ConverterI[kPrecisionSlot] = kDefaultPrecision;
    } else {
        // Within the menu's choices: a damaged record's value would give results longer than
        // the boxes are made for.
        state.Precision = std::clamp(setup.ConverterI[kPrecisionSlot], 1, 15);
    }
    UpdateStatusPrecision();
    // Digit allows 0, so only a negative value means unset; stored digits are clamped to 0..10.
    if (state.Digit < 0) {
        state.Digit = kDefaultDigit;
        setup.ConverterI[kDigitSlot] = kDefaultDigit;
    } else {
        state.Digit = std::clamp(setup.ConverterI[kDigitSlot], 0, 10);
    }
    UpdateStatusDigit();
    const int storedFormat = setup.ConverterI[kValueTypeSlot];
    // Format values outside 0..2 keep the shell's current format and leave the slot as it is.
    if (storedFormat >= 0 && storedFormat <= 2) {
        state.ValueType = static_cast<engine::FloatFormat>(storedFormat);
    }
    UpdateStatusFormat();
    MarkFormat();

    // The format is settled first, because ConverterLoadSetup ends with a calculation that formats
    // results with it.
    ConverterLoadSetup();
}

void TFormGeneralConverter::SaveSetup() { ConverterSaveSetup(); }

void TFormGeneralConverter::ConverterLoadSetup() {
    const engine::TQxSetupData& setup = shell().SetupData();
    const int digit = shell().State().Digit;
    loading_ = true;
    for (int index = 0; index < kGroupCount; ++index) {
        const ConverterGroup& group = groups_[index];
        // Group i uses ConverterI[2i+1] for From, ConverterI[2i+2] for To and ConverterF[i+1] for
        // its entry, e.g. group 3 uses ConverterI[7], ConverterI[8] and ConverterF[4].
        Select(group.from, setup.ConverterI[2 * index + 1]);
        Select(group.to, setup.ConverterI[2 * index + 2]);
        // Only calculator-kind entries take Digit decimal places.
        if (group.entry->kind() == DecimalEdit::Kind::Calculator) {
            group.entry->setDecimalPlaces(digit);
        }
        // A stored 0 (and whatever a damaged record holds that is no number) opens empty.
        const double stored = setup.ConverterF[index + 1];
        if (std::isfinite(stored) && stored != 0) {
            group.entry->setValue(stored);
        } else {
            group.entry->clearValue();
        }
    }
    loading_ = false;
    // The signals from filling the boxes were silenced by loading_, so this one pass converts
    // everything.
    ConversionCalculation();
}

void TFormGeneralConverter::ConverterSaveSetup() {
    engine::TQxSetupData& setup = shell().SetupData();
    for (int index = 0; index < kGroupCount; ++index) {
        const ConverterGroup& group = groups_[index];
        setup.ConverterI[2 * index + 1] = group.from->currentIndex();
        setup.ConverterI[2 * index + 2] = group.to->currentIndex();
        // An empty or unreadable entry is stored as 0, which ConverterLoadSetup reads back as
        // empty.
        setup.ConverterF[index + 1] = EntryNumber(*group.entry).value_or(0.0);
    }
}

std::optional<double> TFormGeneralConverter::EntryNumber(const DecimalEdit& entry) {
    QString text = entry.text().trimmed();
    if (text.isEmpty()) return std::nullopt;
    const QString separator = DecimalSeparator::Current();
    // With a comma separator, text holding a period is refused and the comma becomes a period for
    // parsing: 1,5 parses as 1.5 while 1.5 gives nothing.
    if (separator != QStringLiteral(".")) {
        if (text.contains(u'.')) return std::nullopt;
        text.replace(separator, QStringLiteral("."));
    }
    bool ok = false;
    const double parsed = text.toDouble(&ok);
    if (!ok || !std::isfinite(parsed)) return std::nullopt;
    // The box keeps the exact number behind a text rounded to its decimals.
    return entry.value();
}

void TFormGeneralConverter::Recalculate() {
    // Signals fired while the window fills its own boxes are dropped; the code that fills them
    // recalculates once at the end.
    if (!loading_) ConversionCalculation();
}

void TFormGeneralConverter::ConversionCalculation() {
    // Each group reads only its own controls; the order only fixes which results are written
    // first.
    for (const engine::UnitCategory category : kCalculationOrder) {
        for (const ConverterGroup& group : groups_) {
            if (group.category == category) ConvertCategory(group);
        }
    }
}

void TFormGeneralConverter::ConvertCategory(const ConverterGroup& group) {
    const int from = group.from->currentIndex();
    const int to = group.to->currentIndex();
    // A list with no selection leaves the result as it was.
    if (from < 0 || to < 0) return;
    const std::optional<double> number = EntryNumber(*group.entry);
    if (!number) {
        group.result->clear();
        return;
    }
    const std::optional<double> converted = engine::ConvertUnit(group.category, from, to, *number);
    // When ConvertUnit gives no value, the old result text stays too.
    if (!converted) return;
    const ShellState& state = shell().State();
    group.result->setText(QString::fromStdString(
        engine::FormatFloatValue(*converted, state.ValueType, state.Precision, state.Digit,
                                 DecimalSeparator::CurrentUtf8())));
}

void TFormGeneralConverter::ClearAllFields1Click() {
    loading_ = true;
    for (const ConverterGroup& group : groups_) group.entry->clearValue();
    loading_ = false;
    ConversionCalculation();
}

void TFormGeneralConverter::PrecisionClick(int precision) {
    // The choice goes both to the shell and to its slot, so the next LoadSetup restores it.
    shell().State().Precision = precision;
    shell().SetupData().ConverterI[kPrecisionSlot] = precision;
    CheckEntry(precisionEntries_, precision);
    UpdateStatusPrecision();
    ConversionCalculation();
}

void TFormGeneralConverter::DigitClick(int digit) {
    shell().State().Digit = digit;
    shell().SetupData().ConverterI[kDigitSlot] = digit;
    CheckEntry(digitEntries_, digit);
    UpdateStatusDigit();
    // ShowEntryDecimals re-rounds the boxes with signals silenced; this single calculation then
    // redoes every result.
    ShowEntryDecimals();
    ConversionCalculation();
}

void TFormGeneralConverter::FormatClick(engine::FloatFormat format) {
    shell().State().ValueType = format;
    shell().SetupData().ConverterI[kValueTypeSlot] = static_cast<int>(format);
    UpdateStatusFormat();
    MarkFormat();
    ConversionCalculation();
}

void TFormGeneralConverter::SwapClick(int group) {
    const ConverterGroup& swapped = groups_[group];
    // From's index is kept before it is overwritten; loading_ stops each of the two index changes
    // from triggering a full recalculation.
    const int from = swapped.from->currentIndex();
    loading_ = true;
    swapped.from->setCurrentIndex(swapped.to->currentIndex());
    swapped.to->setCurrentIndex(from);
    loading_ = false;
    ConversionCalculation();
}

void TFormGeneralConverter::Calculator1Click() {
    // Start reports failure by returning false, and the message names only the program's file
    // name, not its path.
    if (DesktopCalculator::Start(calculatorProgram_)) return;
    UserDialogs::Current().Error("The calculator program " +
                                 QFileInfo(calculatorProgram_).fileName().toStdString() +
                                 " could not be started.");
}

void TFormGeneralConverter::ShowEntryDecimals() {
    const int digit = shell().State().Digit;
    loading_ = true;
    for (const ConverterGroup& group : groups_) {
        DecimalEdit* entry = group.entry;
        if (entry->kind() != DecimalEdit::Kind::Calculator) continue;
        // The number is read before the decimals change, so setValue rewrites it with the new
        // rounding; entries without a number are left as typed.
        const std::optional<double> number = EntryNumber(*entry);
        entry->setDecimalPlaces(digit);
        // The box being typed in is rounded when the user leaves it.
        if (number && !entry->hasFocus()) entry->setValue(*number);
    }
    loading_ = false;
}

void TFormGeneralConverter::UpdateStatusDigit() {
    StatusPanelDigit->setText(QStringLiteral("Digit: %1").arg(shell().State().Digit));
}

void TFormGeneralConverter::UpdateStatusPrecision() {
    StatusPanelPrecision->setText(QStringLiteral("Precision: %1").arg(shell().State().Precision));
}

void TFormGeneralConverter::UpdateStatusFormat() {
    StatusPanelFormat->setText(QStringLiteral("Format: ") + FormatName(shell().State().ValueType));
}

void TFormGeneralConverter::MarkFormat() {
    CheckEntry(formatEntries_, static_cast<int>(shell().State().ValueType));
}

bool TFormGeneralConverter::eventFilter(QObject* watched, QEvent* event) {
    // A text box claims Ctrl+Del (delete the next word); here it clears all fields, as the
    // menu says, wherever the focus is.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Swallowing the override before the box sees it keeps the box from claiming the key, so
        // the window's shortcut gets it; the modifiers must be exactly Ctrl.
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier) return true;
    }
    return ModuleWindow::eventFilter(watched, event);
}

}  // namespace quillux::gui
