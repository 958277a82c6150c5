#pragma once

#include <QString>
#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "gui/report/report.h"

class QWidget;

namespace quillux::engine {
struct TQxSetupData;
}

namespace quillux::gui {

// The printed "Electrical Phase Load Report": both tabs of the phase-load window side by side,
// "Single Phase" at the left and "Three Phases" at the right, one caption and value per row,
// every value the text of the window's box as shown followed by its unit. The boxes are read
// again at the start of each page, so the window must stay open meanwhile. The footer carries
// the lines of Resources/Printphasewarning.txt above the common footer.
class TFormElectricalPhaseLoadPrint {
public:
    // The text a box of the window shows, by its object name.
    using BoxReader = std::function<QString(const QString& boxName)>;
    // Caption and value (with its unit) of one printed row.
    using Row = std::pair<QString, QString>;

    static inline const QString kTitle = QStringLiteral("Electrical Phase Load Report");
    static inline const char* kWarningFile = "Printphasewarning.txt";

    // `installDir` is the program folder with its trailing "/".
    TFormElectricalPhaseLoadPrint(const engine::TQxSetupData& setup, const QString& installDir,
                                  BoxReader readBox);
    TFormElectricalPhaseLoadPrint(const TFormElectricalPhaseLoadPrint&) = delete;
    TFormElectricalPhaseLoadPrint& operator=(const TFormElectricalPhaseLoadPrint&) = delete;

    // The rows of the single-phase column (index 0) and the three-phase column (index 1), in
    // print order.
    static std::array<std::vector<Row>, 2> ColumnRows(const BoxReader& readBox);
    // The raw text of a warning file, line by line as it is written (no rich-text rendering);
    // empty when the file is missing. A file that is not UTF-8 is read as Latin-1.
    static QString ResourceText(const QString& path);

    Report& QuickRep() { return report_; }
    // Shows the report in the print preview and returns when the preview closes.
    void Preview(QWidget* caller);

private:
    void QuickRepStartPage();

    Report report_;
    QString installDir_;
    BoxReader readBox_;
    std::array<std::vector<Row>, 2> rows_;
    QString warning_;
    // The divider between the columns, lengthened at each page start to follow a description
    // that wraps onto more lines.
    ReportElement* divider_ = nullptr;
    double dividerBottom_ = 0.0;
    std::array<ReportElement*, 2> descriptions_{};
};

}  // namespace quillux::gui
