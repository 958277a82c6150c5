/*
 * Connects the list windows' manufacturer drop-downs and filter switches to the reference tables.
 * Names are read from the merged manufacturer table's "Manufacturer" field. Each filter change is
 * written to the tables and followed by a refresh of the merged fixture table, so the change shows
 * at once.
 */
#include "gui/lists/manufacturer_filter.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "engine/refdata/reference_tables.h"

namespace quillux::gui {

QStringList ManufacturerNames(engine::ReferenceTables& tables) {
    const engine::Table& makers = tables.TableManufacturerMerge();
    const int field = makers.FieldIndex("Manufacturer");
    QStringList names;
    // Without that field the list is empty, and a refilled box then has no items.
    if (field < 0) return names;
    for (const engine::Record* record : makers.AllRecords())
        names << QString::fromStdString(engine::ValueToText((*record)[std::size_t(field)]));
    return names;
}

void RefillManufacturerBox(QComboBox& box, engine::ReferenceTables& tables, bool markMatching) {
    const QString text = box.currentText();
    const QStringList names = ManufacturerNames(tables);
    // The blocker keeps the clear, fill and selection below from emitting the box's signals, until
    // it goes out of scope.
    const QSignalBlocker quiet(&box);
    box.clear();
    box.addItems(names);
    // `findText` gives -1 when no item matches. The edit text is set again after the index because
    // clearing the box had wiped it.
    box.setCurrentIndex(markMatching ? box.findText(text) : -1);
    box.setEditText(text);
}

void SelectFilterManufacturer(engine::ReferenceTables& tables, const std::string& name) {
    tables.SetFilterManufacturer(name);
    tables.TableFixtureMerge().Refresh();
}

void ShowMergedFixturesFiltered(engine::ReferenceTables& tables, bool on) {
    engine::Table& fixtures = tables.TableFixtureMerge();
    fixtures.SetFiltered(on);
    fixtures.Refresh();
}

}  // namespace quillux::gui
