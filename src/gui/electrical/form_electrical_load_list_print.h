#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "gui/report/report.h"
#include "gui/report/table_record_source.h"

class QWidget;

namespace quillux::engine {
struct TQxSetupData;
class ElectricalLoadList;
}  // namespace quillux::engine

namespace quillux::gui {

// The two printed load lists, "Electrical Load Report 1 Phase" and "Electrical Load Report":
// Letter landscape, 10 mm margins, the heading and the report description on every page, the
// column titles, one line per device in list order, and a page footer that repeats the
// list's totals (read from the window's total row when each page starts) above the common
// footer.
class TFormElectricalLoadListPrint {
public:
    // What the window's total row and total lines show, by list field name.
    struct Totals {
        QHash<QString, QString> byField;
        QStringList lines;  // "Total Amps X: ...", "Total Amps Y: ...", "Total Amps Z: ..."
        // "Phase imbalance: ...", "Total kVA: ...", "Heat load: ..." (three-phase report)
        QStringList balance;
    };
    using TotalsReader = std::function<Totals()>;

    // One printed column: its title, the list field it prints (empty: the running number)
    // and its share of the page width.
    struct Column {
        QString title;
        QString field;
        double widthPoints = 0;
    };

    static inline const QString kTitleSinglePhase =
        QStringLiteral("Electrical Load Report 1 Phase");
    static inline const QString kTitleThreePhase = QStringLiteral("Electrical Load Report");

    TFormElectricalLoadListPrint(const engine::TQxSetupData& setup,
                                 const engine::ElectricalLoadList& list, TotalsReader readTotals);
    TFormElectricalLoadListPrint(const TFormElectricalLoadListPrint&) = delete;
    TFormElectricalLoadListPrint& operator=(const TFormElectricalLoadListPrint&) = delete;

    // The printed columns of one system, scaled to `bodyWidth` points.
    static std::vector<Column> Columns(bool threePhase, double bodyWidth);

    Report& QuickRep() { return report_; }
    // Shows the report in the print preview and returns when the preview closes.
    void Preview(QWidget* caller);

private:
    void QuickRepStartPage();
    // Widens the columns whose texts do not fit, taking the room from the others; when the
    // page cannot hold them all, returns the factor every font is scaled by (1 otherwise).
    double FitColumns(std::vector<Column>& columns, double width, int records,
                      const ReportFont& titleFont, const ReportFont& detailFont,
                      const ReportFont& totalFont, const Totals& totals);

    Report report_;
    TableRecordSource rows_;
    TotalsReader readTotals_;
    Totals totals_;
};

}  // namespace quillux::gui
