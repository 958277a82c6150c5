/*
 * Builds a printable report that lays out one detail band per record of the given table and shows
 * it in the report preview. The constructor fixes the page header, then places three columns of
 * labels and values (the column geometry and field names come from kBlocks) and hands the report
 * the table rows as its record source. Preview only displays the report that the constructor
 * built.
 */
#include "gui/refdata/form_fixture_database_print.h"

#include <vector>

#include "engine/table/display_format.h"
#include "engine/table/table.h"
#include "gui/report/report_preview.h"

namespace quillux::gui {

namespace {

// Row height in points. kBlockRows is 10 because the tallest block (the light column) has ten
// items, so the detail band is 10 * 10 + 8 = 108 points high.
constexpr double kLinePoints = 10;
constexpr double kBlockRows = 10;
constexpr double kBlockGapPoints = 8;

// One label and its field; an empty label continues the line above (the second lumens).
struct Item {
    const char* label;
    const char* field;
};

// Three columns across the 540-point body: names and texts, light, size and power.
struct Block {
    double labelLeft;
    double labelWidth;
    double valueLeft;
    double valueWidth;
    std::vector<Item> items;
};

const Block kBlocks[] = {
    {0,
     70,
     72,
     200,
     {{"No.:", nullptr},
      {"Fixture Name:", "FixtureName"},
      {"Manufacturer:", "Manufacturer"},
      {"Description:", "Description"},
      {"Fixture Type:", "FixtureType"},
      {"DMX Mode:", "DMXMode"},
      {"Lamp type:", "LampType"},
      {"Gel Size:", "Dichroic Gel Size"},
      {"Gobo Size:", "Gobo Size"}}},
    {278,
     72,
     352,
     70,
     {{"No DMX ch.:", "Number  of DMX channel"},
      {"Beam Angle Min.:", "BeamMin"},
      {"Beam Angle Max.:", "BeamMax"},
      {"Candela Min.:", "CandelaMin"},
      {"Candela Max.:", "CandelaMax"},
      {"Magnific. Min.:", "mF"},
      {"Magnific. Max.:", "mFMax"},
      {"Color Temp.:", "ColorTemp"},
      {"Lumens:", "LumensMin"},
      {"", "Lumens"}}},
    {428,
     56,
     486,
     54,
     {{"Height:", "Height"},
      {"Width:", "Width"},
      {"Length:", "Lenght"},
      {"Weight:", "Weight"},
      {"Watts:", "Watts"},
      {"Power Factor:", "Power Factor"}}},
};

}  // namespace

TFormFixtureDatabasePrint::TFormFixtureDatabasePrint(const engine::TQxSetupData& setup,
                                                     const engine::Table& table,
                                                     const QString& databaseName)
    : report_(kTitle, ReportOrientation::Portrait), rows_(table) {
    report_.SetMarginsMillimetres(kMarginMillimetres);
    // Read after the margins are set, so the header text and rules span the body between them.
    const double width = report_.BodyWidth();

    ReportBand& header = report_.SetBand(ReportBandKind::PageHeader, 46);
    ReportFont titleFont;
    titleFont.pointSize = 20;
    titleFont.bold = true;
    header.AddText(QRectF(0, 0, width, 30), kTitle, titleFont, Qt::AlignCenter);
    ReportFont nameFont;
    nameFont.pointSize = 8;
    header.AddText(QRectF(0, 30, width, 12), databaseName, nameFont, Qt::AlignCenter);
    header.AddLine(QPointF(0, 44), QPointF(width, 44));

    // Every field of the table is printed through its display format rather than as a raw value.
    for (const engine::FieldDef& def : table.Fields())
        rows_.UseDisplayFormat(QString::fromStdString(def.name));

    ReportBand& detail =
        report_.SetBand(ReportBandKind::Detail, kBlockRows * kLinePoints + kBlockGapPoints);
    ReportFont font;
    font.pointSize = 8;
    ReportFont labelFont = font;
    labelFont.bold = true;
    for (const Block& block : kBlocks) {
        // Each block restarts at the top of the band, so the three blocks sit side by side and
        // each item takes the next 10-point row.
        double top = 0;
        for (const Item& item : block.items) {
            // An empty label draws no text but still takes a row for its value, so it lines up
            // under the item above it.
            if (*item.label != '\0')
                detail.AddText(QRectF(block.labelLeft, top, block.labelWidth, kLinePoints),
                               QString::fromLatin1(item.label), labelFont);
            const QRectF value(block.valueLeft, top, block.valueWidth, kLinePoints);
            // A null field marks the item whose value is the running record number instead of a
            // table field.
            if (item.field == nullptr)
                detail.AddRunningNumber(value, font);
            else
                detail.AddField(value, QString::fromLatin1(item.field), font);
            top += kLinePoints;
        }
    }
    // The thin separator sits in the middle of the gap: 100 + 8 / 2 = 104 points from the band
    // top.
    detail.AddLine(QPointF(0, kBlockRows * kLinePoints + kBlockGapPoints / 2),
                   QPointF(width, kBlockRows * kLinePoints + kBlockGapPoints / 2), 0.25);
    // Set after the bands so that each record of rows_ fills one detail band.
    report_.SetRecordSource(&rows_);
    report_.AddCommonFooter(setup);
}

void TFormFixtureDatabasePrint::Preview(QWidget* caller) {
    ReportPreview::ShowReport(report_, caller);
}

}  // namespace quillux::gui
