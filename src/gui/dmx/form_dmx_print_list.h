#pragma once

#include <QString>
#include <functional>

#include "gui/report/report.h"
#include "gui/report/table_record_source.h"

class QWidget;

namespace quillux::engine {
struct TQxSetupData;
class Table;
struct DmxUniverseMap;
}  // namespace quillux::engine

namespace quillux::gui {

// The printed DMX address list: landscape Letter with 10 mm margins; on every page the title
// "DMX Address List" with the list's description under it and the two-line column titles;
// one line per list row in the list's order; the footer with date, produced-by line and page.
class TFormDMXPrintList {
public:
    static inline const QString kViewerTitle = QStringLiteral("DMX Address List Viewer");
    static inline const QString kHeading = QStringLiteral("DMX Address List");
    static constexpr double kMarginMillimetres = 10.0;

    // `readDescription` gives the window's description field as each page starts. With a
    // `map` of at least one port, its universes follow the list, two ports to a page.
    TFormDMXPrintList(const engine::TQxSetupData& setup, const engine::Table& list,
                      std::function<QString()> readDescription,
                      const engine::DmxUniverseMap* map = nullptr);
    TFormDMXPrintList(const TFormDMXPrintList&) = delete;
    TFormDMXPrintList& operator=(const TFormDMXPrintList&) = delete;

    Report& QuickRep() { return report_; }
    void Preview(QWidget* caller);

private:
    void AddUniverseMapPage(const engine::DmxUniverseMap& map);

    Report report_;
    TableRecordSource rows_;
    std::function<QString()> readDescription_;
    QString description_;
};

}  // namespace quillux::gui
