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

// The bold line every rigging report prints above its common footer.
inline const QString kRiggingSafetyLine =
    QStringLiteral("Any rigging must be done by a professional qualified person");

// The printed "Rigging Point Report" (landscape): the title and the report name, the 23
// column captions, then one page per point of the list with its values under the captions
// and its three pictures. Printed with its header and footer even when the list is empty.
class TFormRiggingPrint {
public:
    static inline const QString kTitle = QStringLiteral("Rigging Point Report");
    static constexpr double kMarginMillimetres = 9.906;

    TFormRiggingPrint(const engine::TQxSetupData& setup, const engine::Table& list,
                      const QString& reportName);
    TFormRiggingPrint(const TFormRiggingPrint&) = delete;
    TFormRiggingPrint& operator=(const TFormRiggingPrint&) = delete;

    Report& QuickRep() { return report_; }
    void Preview(QWidget* caller);

private:
    Report report_;
    TableRecordSource rows_;
};

// The printed "Rigging Reference Chart": the geometry chart and the load chart side by side,
// with every abbreviation the window and the point report use.
class TFormRiggingChartPrint {
public:
    static inline const QString kTitle = QStringLiteral("Rigging Reference Chart");

    explicit TFormRiggingChartPrint(const engine::TQxSetupData& setup);
    TFormRiggingChartPrint(const TFormRiggingChartPrint&) = delete;
    TFormRiggingChartPrint& operator=(const TFormRiggingChartPrint&) = delete;

    Report& QuickRep() { return report_; }
    void Preview(QWidget* caller);

private:
    Report report_;
};

}  // namespace quillux::gui
