#pragma once

#include <QString>
#include <functional>

#include "engine/rigging/truck_load_volume.h"
#include "gui/report/report.h"
#include "gui/report/table_record_source.h"

class QWidget;

namespace quillux::engine {
struct TQxSetupData;
class Table;
}  // namespace quillux::engine

namespace quillux::gui {

// The printed "Truck Load and Volume Report" (landscape): the title and the list's
// description, a two-line column header with the units, one line per row of the list, and a
// footer with the window's totals above the common footer lines.
class TFormTruckLoadVolumePrint {
public:
    // The texts of the window's three total boxes when a page starts.
    struct Totals {
        QString roadCases, volume, weight;
    };
    using TotalsReader = std::function<Totals()>;

    static inline const QString kTitle = QStringLiteral("Truck Load and Volume Report");
    static constexpr double kMarginMillimetres = 10.0;

    TFormTruckLoadVolumePrint(const engine::TQxSetupData& setup, const engine::Table& list,
                              const QString& description, engine::TruckUnits units,
                              TotalsReader readTotals);
    TFormTruckLoadVolumePrint(const TFormTruckLoadVolumePrint&) = delete;
    TFormTruckLoadVolumePrint& operator=(const TFormTruckLoadVolumePrint&) = delete;

    Report& QuickRep() { return report_; }
    void Preview(QWidget* caller);

private:
    Report report_;
    TableRecordSource rows_;
    TotalsReader readTotals_;
    Totals totals_;
};

}  // namespace quillux::gui
