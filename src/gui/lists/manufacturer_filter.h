#pragma once

#include <QStringList>
#include <string>

class QComboBox;

namespace quillux::engine {
class ReferenceTables;
}

namespace quillux::gui {

// The manufacturer filter that the list windows share over the merged fixture table.

// The names in the merged manufacturer table, in its order, duplicates included.
QStringList ManufacturerNames(engine::ReferenceTables& tables);

// Rebuilds a manufacturer drop-down from the merged manufacturer table just before it opens.
// The text the box shows stays as it was; with `markMatching` the item reading exactly as that
// text becomes the current one, otherwise no item is.
void RefillManufacturerBox(QComboBox& box, engine::ReferenceTables& tables, bool markMatching);

// The manufacturer the fixture filter lets through, shown at once in the merged fixture table.
void SelectFilterManufacturer(engine::ReferenceTables& tables, const std::string& name);

// Switches the manufacturer filter of the merged fixture table on or off and shows it anew.
void ShowMergedFixturesFiltered(engine::ReferenceTables& tables, bool on);

}  // namespace quillux::gui
