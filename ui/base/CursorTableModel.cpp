/*
 * Presents the rows of a session cursor to Qt views and writes edits back into the cursor's
 * buffer. Rows pass through rows_, a snapshot of the visible cursor rows, so refresh must run
 * after rows are added, removed or reloaded. Reading, editing and flags resolve an index through
 * cell, which also follows a column into a related cursor. Colours and bold are asked of the
 * grid's own cursor, whichever cursor the column reads.
 */
#include "ui/base/CursorTableModel.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/DbError.h"
#include "ui/base/FieldText.h"

#include <QFont>

namespace mivo::ui {

CursorTableModel::CursorTableModel(db::DataSession& session, const QString& alias, std::vector<GridColumn> columns,
                                   QObject* parent)
    : QAbstractTableModel(parent), session_(&session), alias_(alias), columns_(std::move(columns)) {
    // Without given columns the cursor's fields become the columns, under their own names; if the
    // cursor is not there either, the table has no columns.
    if (columns_.empty()) {
        if (db::Cursor* c = cursor())
            for (const db::FieldMeta& f : c->fields())
                columns_.push_back({f.name, f.name, f.name, false});
    }
    for (GridColumn& col : columns_) {
        if (col.key.isEmpty())
            col.key = col.field;
        // A tick column may keep an empty header; other columns fall back to the field name.
        if (col.caption.isEmpty() && !col.tick)
            col.caption = col.field;
    }
    buildRows();
}

// Looked up by alias on each call instead of being kept as a pointer, so callers must expect null
// when the session has no such cursor.
db::Cursor* CursorTableModel::cursor() const {
    return session_->cursor(alias_);
}

// Maps model rows to cursor rows: if row 1 of cursor rows 0 to 3 is hidden, rows_ is {0, 2, 3} and
// model row 1 stands for cursor row 2.
void CursorTableModel::buildRows() {
    rows_.clear();
    if (db::Cursor* c = cursor())
        for (int r = 0; r < c->rowCount(); ++r)
            if (c->isVisible(r))
                rows_.push_back(r);
}

void CursorTableModel::refresh() {
    // The reset makes attached views drop their selection and current index, so a caller that
    // wants to keep the position must restore it, for example through modelRow.
    beginResetModel();
    buildRows();
    endResetModel();
}

int CursorTableModel::cursorRow(int modelRow) const {
    return modelRow >= 0 && modelRow < int(rows_.size()) ? rows_[std::size_t(modelRow)] : -1;
}

int CursorTableModel::modelRow(int cursorRow) const {
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i] == cursorRow)
            return int(i);
    return -1;
}

int CursorTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int CursorTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

CursorTableModel::Cell CursorTableModel::cell(const QModelIndex& index) const {
    db::Cursor* own = cursor();
    const int row = cursorRow(index.row());
    // The snapshot may be older than the cursor, so the row is also checked against the cursor's
    // present row count.
    if (!own || row < 0 || row >= own->rowCount() || index.column() < 0 || index.column() >= int(columns_.size()))
        return {};
    const GridColumn& col = columns_[std::size_t(index.column())];
    Cell z{own, row, -1};
    if (!col.relatedAlias.isEmpty()) {
        z.cursor = session_->cursor(col.relatedAlias);
        // From here on row and field belong to the related cursor. A missing cursor, a missing
        // relatedRow function or a result of -1 leaves the cell empty.
        z.row = z.cursor && col.relatedRow ? col.relatedRow(*own, row) : -1;
        if (!z.cursor || z.row < 0 || z.row >= z.cursor->rowCount())
            return {};
    }
    z.field = z.cursor->fieldIndex(col.field);
    return z.field < 0 ? Cell{} : z;
}

QVariant CursorTableModel::data(const QModelIndex& index, int role) const {
    db::Cursor* own = cursor();
    const int ownRow = cursorRow(index.row());
    if (!own || ownRow < 0 || ownRow >= own->rowCount())
        return {};
    // The row-wide roles are answered before the cell is resolved, so a cell whose related row is
    // missing still gets its row's colour and bold.
    switch (role) {
    case Qt::BackgroundRole:
        if (dynamicBackColor) {
            const QColor col = dynamicBackColor(*own, ownRow);
            if (col.isValid())
                return col;
        }
        return {};
    case Qt::ForegroundRole:
        if (dynamicForeColor) {
            const QColor col = dynamicForeColor(*own, ownRow);
            if (col.isValid())
                return col;
        }
        return {};
    case Qt::FontRole:
        if (dynamicBold && dynamicBold(*own, ownRow)) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    default:
        break;
    }
    const auto [c, row, f] = cell(index);
    if (!c)
        return {};
    const db::FieldMeta& meta = c->fields()[std::size_t(f)];
    // A tick column shows a box whatever its field type, and a logical field does so without being
    // marked as tick.
    const bool check = columns_[std::size_t(index.column())].tick || meta.type == db::FieldType::Logical;
    switch (role) {
    case Qt::DisplayRole:
        // No text for a box, otherwise the view would draw the value beside it.
        return check ? QVariant() : QVariant(formatFieldValue(meta, c->value(row, f)));
    case Qt::EditRole:
        // Editors receive the same formatted text as the display, and setData parses that text
        // back.
        return formatFieldValue(meta, c->value(row, f));
    case Qt::CheckStateRole:
        if (check)
            return c->value(row, f).toBool() ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        if (meta.type == db::FieldType::Numeric || meta.type == db::FieldType::Integer ||
            meta.type == db::FieldType::Currency || meta.type == db::FieldType::Double)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

bool CursorTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    const auto [c, row, f] = cell(index);
    if (readOnly_ || !c || c->readOnly())
        return false;
    const db::FieldMeta& meta = c->fields()[std::size_t(f)];
    db::Value v;
    if (role == Qt::CheckStateRole) {
        const bool on = value.toInt() == Qt::Checked;
        // A tick over a field that is not logical is stored as 1 or 0.
        v = meta.type == db::FieldType::Logical ? db::Value(on) : db::Value(on ? 1 : 0);
    } else if (role == Qt::EditRole) {
        const ParsedText p = parseFieldText(meta, value.toString());
        if (!p.ok) {
            frame::basemsgbox(p.error, frame::IconExclamation);
            return false;
        }
        v = p.value;
    } else {
        return false;
    }
    // An unchanged value counts as success but is not written and emits nothing, so merely opening
    // and closing an editor does not report a user edit.
    if (c->value(row, f) == v)
        return true;
    try {
        // The cursor may refuse the value by throwing; the message is shown and false tells the
        // view that the edit failed.
        c->setValue(row, f, v);
    } catch (const db::DbError& e) {
        frame::basemsgbox(e.message(), frame::IconExclamation);
        return false;
    }
    // The whole row is announced, because its colours, bold and related columns can depend on the
    // edited field.
    emit dataChanged(index.siblingAtColumn(0), index.siblingAtColumn(columnCount() - 1));
    // The row is that of the grid's cursor even for a related column, while the name is that of
    // the field written.
    emit userEdited(cursorRow(index.row()), meta.name);
    return true;
}

Qt::ItemFlags CursorTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags fl = QAbstractTableModel::flags(index);
    const auto [c, row, f] = cell(index);
    if (readOnly_ || !c || c->readOnly())
        return fl;
    const db::FieldMeta& meta = c->fields()[std::size_t(f)];
    // Boxes are toggled directly through the check state, so they get no text editor.
    if (columns_[std::size_t(index.column())].tick || meta.type == db::FieldType::Logical)
        return fl | Qt::ItemIsUserCheckable;
    if (meta.type == db::FieldType::General)
        return fl;
    return fl | Qt::ItemIsEditable;
}

bool CursorTableModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) {
    if (orientation != Qt::Horizontal || role != Qt::EditRole || section < 0 || section >= int(columns_.size()))
        return false;
    // Changes the shown caption alone; key and field stay, so whatever identifies the column by
    // its key still finds it.
    columns_[std::size_t(section)].caption = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}

QVariant CursorTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < int(columns_.size()))
        return columns_[std::size_t(section)].caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace mivo::ui
