#pragma once

#include <QString>

#include "gui/report/report.h"
#include "gui/report/table_record_source.h"

class QWidget;

namespace quillux::engine {
struct TQxSetupData;
class Table;
}  // namespace quillux::engine

namespace quillux::gui {

// The printed "Manufacturer Database" (landscape): the database's name under the title, then
// one numbered block per manufacturer with its web address, e-mail addresses and phone
// numbers.
class TFormManufacturerDatabasePrint {
public:
    static inline const QString kTitle = QStringLiteral("Manufacturer Database");
    static constexpr double kMarginMillimetres = 12.7;

    TFormManufacturerDatabasePrint(const engine::TQxSetupData& setup, const engine::Table& table,
                                   const QString& databaseName);
    TFormManufacturerDatabasePrint(const TFormManufacturerDatabasePrint&) = delete;
    TFormManufacturerDatabasePrint& operator=(const TFormManufacturerDatabasePrint&) = delete;

    Report& QuickRep() { return report_; }
    void Preview(QWidget* caller);

private:
    Report report_;
    TableRecordSource rows_;
};

}  // namespace quillux::gui
