/*
 * Turns an engine table's cells into the texts and pictures a report prints. FieldText and
 * FieldPicture both go through ValueOf, which checks the record range and resolves the field name
 * to a column. FieldText then tries a formatter registered under the lower-cased field name by
 * SetFormatter or UseDisplayFormat. If there is none, it formats a double with the set or regional
 * decimal separator, and any other value as its plain text.
 */
#include "gui/report/table_record_source.h"

#include <utility>

#include "engine/number/format_float_value.h"
#include "engine/table/display_format.h"
#include "gui/widgets/decimal_separator.h"

namespace quillux::gui {

void TableRecordSource::SetFormatter(const QString& fieldName, Formatter formatter) {
    // Keying by the lower-cased name makes the lookup ignore case; a second formatter for the same
    // field replaces the first.
    formatters_.insert(fieldName.toLower(), std::move(formatter));
}

void TableRecordSource::UseDisplayFormat(const QString& fieldName) {
    const int field = table_.FieldIndex(fieldName.toStdString());
    // A name the table does not know registers nothing.
    if (field < 0) return;
    const engine::FieldDef def = table_.Field(field);
    // The separator is read once here and captured by value, so later regional changes do not
    // reach this field's texts.
    const std::string separator = DecimalSeparator::CurrentUtf8();
    SetFormatter(fieldName, [def, separator](const engine::Value& value) {
        return QString::fromStdString(engine::DisplayText(def, value, separator));
    });
}

const engine::Value* TableRecordSource::ValueOf(int record, const QString& fieldName) const {
    // A record outside 0 to RecordCount()-1 or an unknown field gives null, which both public
    // readers turn into an empty result.
    if (record < 0 || record >= table_.RecordCount()) return nullptr;
    const int field = table_.FieldIndex(fieldName.toStdString());
    if (field < 0) return nullptr;
    // The pointer refers into the table itself and is only used for the length of the calling
    // method.
    return &table_.ValueAt(record, field);
}

QString TableRecordSource::FieldText(int record, const QString& fieldName) const {
    const engine::Value* value = ValueOf(record, fieldName);
    if (value == nullptr) return {};
    // A registered formatter takes precedence over the number path, even for doubles.
    if (auto formatter = formatters_.find(fieldName.toLower()); formatter != formatters_.end()) {
        return (*formatter)(*value);
    }
    if (const auto* number = std::get_if<double>(value)) {
        const std::string separator =
            separator_.isEmpty() ? DecimalSeparator::CurrentUtf8() : separator_.toStdString();
        return QString::fromStdString(
            engine::FormatFloatValue(*number, engine::FloatFormat::General, 15, 0, separator));
    }
    // Values that are neither formatted nor doubles fall back to the engine's plain text for them.
    return QString::fromStdString(engine::ValueToText(*value));
}

QImage TableRecordSource::FieldPicture(int record, const QString& fieldName) const {
    const engine::Value* value = ValueOf(record, fieldName);
    if (value == nullptr) return {};
    const auto* bytes = std::get_if<engine::Bytes>(value);
    // A non-byte value or an empty byte field gives a null image; bytes that QImage cannot decode
    // also give a null image.
    if (bytes == nullptr || bytes->empty()) return {};
    return QImage::fromData(QByteArrayView(reinterpret_cast<const char*>(bytes->data()),
                                           static_cast<qsizetype>(bytes->size())));
}

}  // namespace quillux::gui
