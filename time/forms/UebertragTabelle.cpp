/*
 * Shows the rows of a session cursor as an editable Qt table, with helpers that build a grid and
 * look up a person's name. The model holds no field values: it maps each shown row to a cursor row
 * and reads and writes through the cursor, which it looks up by alias on each access. Person names
 * are the exception; they are fetched while the row map is built and kept in the model. The map is
 * a snapshot, so neuLaden has to run after cursor rows are added or deleted.
 */
#include "time/forms/UebertragTabelle.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "ui/base/FieldText.h"

#include <QHeaderView>
#include <QTableView>

namespace mivo::time::forms {

namespace ztu = fields::zeituebertrag;
namespace per = fields::person;

UebertragTabelle::UebertragTabelle(db::DataSession& session, QString alias, std::vector<Spalte> spalten, QObject* parent)
    : QAbstractTableModel(parent), session_(session), alias_(std::move(alias)), spalten_(std::move(spalten)) {
    neuLaden();
}

// Maps the shown rows to cursor rows, leaving out deleted ones. With cursor rows 0, 1 and 2 and
// row 1 deleted, zeilen_ becomes {0, 2}, so table row 1 stands for cursor row 2. The reset calls
// make attached views drop their old indexes.
void UebertragTabelle::neuLaden() {
    beginResetModel();
    zeilen_.clear();
    if (const db::Cursor* c = session_.cursor(alias_)) {
        const int fp = c->fieldIndex(QString::fromUtf8(ztu::ztu_nperid));
        db::Database& db = session_.database();
        for (int r = 0; r < c->rowCount(); ++r) {
            if (c->rowAt(r).deleted)
                continue;
            zeilen_.push_back(r);
            if (fp < 0)
                continue;  // rows of another record: no person names to show
            const qint64 p = c->value(r, fp).toInt();
            // namen_ is not cleared with zeilen_, so a person is queried once in the life of the
            // model, however many rows or reloads name them. A name changed in the meantime keeps
            // its old text here.
            if (namen_.contains(p))
                continue;
            const auto row = db.firstRow(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", per::per_cnachname, per::per_cvorname,
                                                     per::kTable, per::per_nid),
                                         {p});
            // A person without a row is stored with two empty names, which also spares the query
            // the next time that id turns up.
            namen_.insert(p, row ? std::pair{row->value(0).toString().trimmed(), row->value(1).toString().trimmed()}
                                 : std::pair{QString(), QString()});
        }
    }
    endResetModel();
}

// Turns a table row into a cursor row; -1 for a row outside the shown ones.
int UebertragTabelle::cursorZeile(int row) const { return row >= 0 && row < int(zeilen_.size()) ? zeilen_[std::size_t(row)] : -1; }

// The reverse lookup, by linear search; -1 when the cursor row is deleted or was added after the
// last neuLaden.
int UebertragTabelle::zeileDerCursorZeile(int cursorRow) const {
    for (std::size_t i = 0; i < zeilen_.size(); ++i)
        if (zeilen_[i] == cursorRow)
            return int(i);
    return -1;
}

// A valid parent gets 0 because the cells of a flat table have no children, as Qt expects of such
// models.
int UebertragTabelle::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(zeilen_.size()); }
int UebertragTabelle::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(spalten_.size()); }

QVariant UebertragTabelle::data(const QModelIndex& index, int role) const {
    const db::Cursor* c = session_.cursor(alias_);
    // Display and edit roles get the same formatted text, so an editor starts with the text that
    // setData will parse back.
    if (!c || !index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const Spalte& s = spalten_[std::size_t(index.column())];
    const int r = cursorZeile(index.row());
    if (s.person) {
        const auto n = namen_.value(c->value(r, c->fieldIndex(QString::fromUtf8(ztu::ztu_nperid))).toInt());
        return s.field == QString::fromUtf8(per::per_cnachname) ? n.first : n.second;
    }
    const int f = c->fieldIndex(s.field);
    return ui::formatFieldValue(c->fields()[std::size_t(f)], c->value(r, f));
}

bool UebertragTabelle::setData(const QModelIndex& index, const QVariant& value, int role) {
    db::Cursor* c = session_.cursor(alias_);
    if (!c || !index.isValid() || role != Qt::EditRole || spalten_[std::size_t(index.column())].person)
        return false;
    const int f = c->fieldIndex(spalten_[std::size_t(index.column())].field);
    // The field's own description decides how the typed text is read. Text that does not parse
    // brings up the message and leaves the cursor as it was.
    const ui::ParsedText p = ui::parseFieldText(c->fields()[std::size_t(f)], value.toString());
    if (!p.ok) {
        frame::basemsgbox(p.error, frame::IconExclamation);
        return false;
    }
    // The value goes into the session's cursor; saving it is left to the owner of the session.
    c->setValue(cursorZeile(index.row()), f, p.value);
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags UebertragTabelle::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && !spalten_[std::size_t(index.column())].person)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant UebertragTabelle::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < int(spalten_.size()))
        return spalten_[std::size_t(section)].caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}

std::optional<QString> personenName(db::Database& db, qint64 person) {
    namespace per = fields::person;
    if (person <= 0)
        return std::nullopt;
    const QVariant name = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", per::per_cname, per::kTable, per::per_nid), {person});
    // No result means no such person, while a person with a blank name gives an empty string, so a
    // caller can tell the two apart.
    if (!name.isValid())
        return std::nullopt;
    return name.toString().trimmed();
}

QTableView* uebertragRaster(QWidget* parent) {
    auto* t = new QTableView(parent);
    t->setObjectName(QStringLiteral("tabelle"));
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

}  // namespace mivo::time::forms
