#pragma once

#include <QWidget>
#include <functional>

#include "engine/table/table.h"

class QToolButton;

namespace quillux::gui {

// The row of record buttons under a database window's fields: first, prior, next, last and,
// in the full kind, insert, delete, edit and refresh. Moving stores a pending edit first (the
// table does that); insert and delete run the window's own commands.
class RecordNavigator : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Full, Short };
    // `hints`: the tooltips in button order (four for the short kind, eight for the full one).
    RecordNavigator(Kind kind, const QStringList& hints, QWidget* parent = nullptr);

    void SetTable(engine::Table* table) { table_ = table; }
    void SetInsertCommand(std::function<void()> command) { insert_ = std::move(command); }
    void SetDeleteCommand(std::function<void()> command) { delete_ = std::move(command); }
    // Runs before a button acts: the window stores the edit of the focused box.
    void SetBeforeCommand(std::function<void()> command) { before_ = std::move(command); }

private:
    QToolButton* AddButton(const char* name, int picture, const QString& hint);
    void Run(int button);

    engine::Table* table_ = nullptr;
    std::function<void()> insert_;
    std::function<void()> delete_;
    std::function<void()> before_;
};

}  // namespace quillux::gui
