#pragma once

#include <QString>
#include <functional>

#include "gui/report/report.h"
#include "gui/report/table_record_source.h"

class QWidget;

namespace quillux::engine {
struct TQxSetupData;
class Table;
}  // namespace quillux::engine

namespace quillux::gui {

// The printed "Roadcase Database" (portrait): one line per roadcase with its number, name,
// description, dimensions and weight, and the unit under each dimension column, read when
// each page starts.
class TFormRoadcaseDatabasePrint {
public:
    // True when the cases are in inches and pounds (DatabaseRoadCaseI[1] = 1).
    using UnitReader = std::function<bool()>;

    static inline const QString kTitle = QStringLiteral("Roadcase Database");
    static constexpr double kMarginMillimetres = 12.7;

    TFormRoadcaseDatabasePrint(const engine::TQxSetupData& setup, const engine::Table& table,
                               UnitReader imperial);
    TFormRoadcaseDatabasePrint(const TFormRoadcaseDatabasePrint&) = delete;
    TFormRoadcaseDatabasePrint& operator=(const TFormRoadcaseDatabasePrint&) = delete;

    Report& QuickRep() { return report_; }
    void Preview(QWidget* caller);

private:
    Report report_;
    TableRecordSource rows_;
    UnitReader readImperial_;
    bool imperial_ = false;
};

}  // namespace quillux::gui
