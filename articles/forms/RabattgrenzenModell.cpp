/*
 * Presents the rows of the cursor `rabattgrenze` that belong to one article group as a two-column
 * table. neuLaden() collects the matching cursor row numbers and the price group names; data() and
 * setData() translate a table row into a cursor row through that list. Edits go straight into the
 * cursor's buffer, so the model holds no limits of its own.
 */
#include "articles/forms/RabattgrenzenModell.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "ui/base/FieldText.h"

namespace mivo::articles {

namespace rag = mivo::fields::rabattgrenze;
namespace pgp = mivo::fields::preisgrp;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }
// The order gives the column numbers. SpaltenAnzahl has to stay last, because its value, 2, is the
// column count.
enum Spalte { SpaltePreisgruppe, SpalteRabattgrenze, SpaltenAnzahl };
}  // namespace

RabattgrenzenModell::RabattgrenzenModell(db::DataSession& session, qint64 agrid, QObject* parent)
    : QAbstractTableModel(parent), session_(session), agrid_(agrid) {
    neuLaden();
}

void RabattgrenzenModell::neuLaden() {
    // Views drop their indexes between begin and end of the reset, so both lists may be replaced
    // in there.
    beginResetModel();
    namen_.clear();
    zeilen_.clear();
    db::Database& db = session_.database();
    // The names come from the database in one query and are kept, which spares a lookup for each
    // painted cell.
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE \"row_deleted\" = %1", pgp::pgp_nid, pgp::pgp_cbez,
                                      pgp::kTable)
                              .arg(db.falseLiteral()));
    while (q.next())
        namen_.insert(q.value(0).toLongLong(), q.value(1).toString().trimmed());
    if (const db::Cursor* c = session_.cursor(n(rag::kTable))) {
        // Row numbers are stored, not values: for group 5 and cursor rows of the groups 5, 7, 5
        // the list is 0, 2. Call neuLaden() again once rows are added or removed.
        const int gruppe = c->fieldIndex(n(rag::rag_nagrid));
        for (int r = 0; r < c->rowCount(); ++r)
            if (c->isVisible(r) && c->value(r, gruppe).toInt() == agrid_)
                zeilen_.push_back(r);
    }
    endResetModel();
}

int RabattgrenzenModell::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(zeilen_.size()); }

int RabattgrenzenModell::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : SpaltenAnzahl; }

QVariant RabattgrenzenModell::data(const QModelIndex& index, int role) const {
    const db::Cursor* c = session_.cursor(n(rag::kTable));
    // Without a cursor or with a row outside the list the cell is empty.
    if (!c || index.row() < 0 || index.row() >= int(zeilen_.size()))
        return {};
    const int row = zeilen_[std::size_t(index.row())];
    if (index.column() == SpaltePreisgruppe) {
        // A price group without a name in the list shows as an empty text.
        if (role == Qt::DisplayRole)
            return namen_.value(c->value(row, c->fieldIndex(n(rag::rag_npgpid))).toInt());
        return {};
    }
    const int f = c->fieldIndex(n(rag::rag_nrabatt));
    const db::FieldMeta& meta = c->fields()[std::size_t(f)];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // Display and editor get the same formatted text, which setData() parses back.
        return ui::formatFieldValue(meta, c->value(row, f));
    case Qt::TextAlignmentRole:
        return int(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

bool RabattgrenzenModell::setData(const QModelIndex& index, const QVariant& value, int role) {
    db::Cursor* c = session_.cursor(n(rag::kTable));
    // Repeats the rule from flags(), so a direct call cannot write to the name column or a
    // read-only model either.
    if (readOnly_ || !c || role != Qt::EditRole || index.column() != SpalteRabattgrenze || index.row() < 0 ||
        index.row() >= int(zeilen_.size()))
        return false;
    const int row = zeilen_[std::size_t(index.row())];
    const int f = c->fieldIndex(n(rag::rag_nrabatt));
    const ui::ParsedText p = ui::parseFieldText(c->fields()[std::size_t(f)], value.toString());
    // Text that cannot be parsed is reported and refused; the buffer keeps its old value.
    if (!p.ok) {
        frame::basemsgbox(p.error, frame::IconExclamation);
        return false;
    }
    // The cursor itself may refuse the value. The error is shown here and does not travel on into
    // the view.
    try {
        c->setValue(row, f, p.value);
    } catch (const db::DbError& e) {
        frame::basemsgbox(e.message(), frame::IconExclamation);
        return false;
    }
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags RabattgrenzenModell::flags(const QModelIndex& index) const {
    Qt::ItemFlags fl = QAbstractTableModel::flags(index);
    if (!readOnly_ && index.column() == SpalteRabattgrenze)
        fl |= Qt::ItemIsEditable;
    return fl;
}

QVariant RabattgrenzenModell::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return section == SpaltePreisgruppe ? QStringLiteral("Preisgruppe") : QStringLiteral("Rabattgrenze (%)");
}

}  // namespace mivo::articles
