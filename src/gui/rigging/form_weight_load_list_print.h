#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "gui/report/report.h"
#include "gui/report/table_record_source.h"

class QWidget;

namespace quillux::engine {
struct TQxSetupData;
class Table;
}  // namespace quillux::engine

namespace quillux::gui {

// The printed "Weight Load Report" (landscape, 9.906 mm margins): the title and the list's
// description, the column header, one line per row of the list in its current order, and a
// footer of its own: the list grid's three footer texts under their columns, then the date,
// the title and the page number on one line, then the produced-by line.
class TFormWeightLoadListPrint {
public:
    // The list grid's footer texts as they stand when a page starts.
    struct Footers {
        QString quantity, kilograms, pounds;
    };
    using FooterReader = std::function<Footers()>;

    static inline const QString kTitle = QStringLiteral("Weight Load Report");
    static constexpr double kMarginMillimetres = 9.906;

    TFormWeightLoadListPrint(const engine::TQxSetupData& setup, const engine::Table& list,
                             const QString& description, FooterReader readFooters);
    TFormWeightLoadListPrint(const TFormWeightLoadListPrint&) = delete;
    TFormWeightLoadListPrint& operator=(const TFormWeightLoadListPrint&) = delete;

    Report& QuickRep() { return report_; }
    void Preview(QWidget* caller);

private:
    void QuickRepStartPage();

    const engine::TQxSetupData& setup_;
    Report report_;
    TableRecordSource rows_;
    FooterReader readFooters_;
    Footers footers_;
    QString producedBy_;
};

}  // namespace quillux::gui
