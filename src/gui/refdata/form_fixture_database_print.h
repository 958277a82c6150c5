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

// The printed "Fixture Database" (portrait, Letter, 12.7 mm margins): the database's name
// under the title, then one block per fixture of the table in its current order (its
// manufacturer filter applies) with every figure of the fixture.
class TFormFixtureDatabasePrint {
public:
    static inline const QString kTitle = QStringLiteral("Fixture Database");
    static constexpr double kMarginMillimetres = 12.7;

    TFormFixtureDatabasePrint(const engine::TQxSetupData& setup, const engine::Table& table,
                              const QString& databaseName);
    TFormFixtureDatabasePrint(const TFormFixtureDatabasePrint&) = delete;
    TFormFixtureDatabasePrint& operator=(const TFormFixtureDatabasePrint&) = delete;

    Report& QuickRep() { return report_; }
    void Preview(QWidget* caller);

private:
    Report report_;
    TableRecordSource rows_;
};

}  // namespace quillux::gui
