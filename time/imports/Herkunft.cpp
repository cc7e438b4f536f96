/*
 * Keeps track of which rows an outside source made, so that a run can rebuild just those. Herkunft
 * reads the source's notes into a cursor and indexes them by table and key; Vorrat holds the rows
 * of one table and asks Herkunft which row a key stands for. A rebuild first calls eigeneLoeschen
 * and then zeile for each key the source delivers; rows not asked for again stay marked deleted.
 * The changes are made on session cursors and are not saved here. Vorrat refers to its Herkunft,
 * which therefore has to outlive it.
 */
#include "time/imports/Herkunft.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/SqlText.h"
#include "platform/db/TableMeta.h"
#include "schema/Fields.h"

namespace mivo::time::imports {

namespace H = mivo::fields::zeitherkunft;

namespace {
QString n(const char* feld) { return QString::fromUtf8(feld); }
// A share is kept under a key of its own beside the rows the source made.
QString anteilSchluessel(qint64 id) { return QStringLiteral("#anteil ") + QString::number(id); }
}  // namespace

Herkunft::Herkunft(db::DataSession& s, const QString& quelle) : quelle_(quelle) {
    db::OpenSpec spec;
    spec.where = db::sqlText(u"{} = ?", H::zhk_cquelle);
    spec.params = {quelle};
    const QString alias = QStringLiteral("herkunft_") + quelle;
    // Closing the alias first makes openTable start afresh instead of meeting a cursor left from
    // an earlier run.
    s.close(alias);
    cursor_ = &s.openTable(n(H::kTable), alias, spec);
    for (bool ok = cursor_->first(); ok; ok = cursor_->next()) {
        const QString tabelle = cursor_->value(n(H::zhk_ctabelle)).toString().trimmed();
        const qint64 id = cursor_->value(n(H::zhk_nzielid)).toInt();
        const QString schluessel = cursor_->value(n(H::zhk_cschluessel)).toString().trimmed();
        ziele_[tabelle].insert(schluessel, id);
        // Cursor positions are remembered for later go() calls, so the rows of this cursor must
        // keep their order while the object is in use.
        zeilen_[tabelle].insert(schluessel, cursor_->position());
        // Keys beginning with "#" note a share in a row that someone else made, so their ids stay
        // out of gemacht_.
        if (!schluessel.startsWith(u'#'))
            gemacht_[tabelle].insert(id);
    }
}

qint64 Herkunft::ziel(const QString& tabelle, const QString& schluessel) const {
    return ziele_.value(tabelle).value(schluessel, 0);
}

// Returns a reference into ziele_, or to a shared empty hash for an unknown table. Share keys are
// included, so a caller that wants only the rows the source made has to skip keys starting with
// "#". Adding a note while iterating over the result would disturb the iteration.
const QHash<QString, qint64>& Herkunft::alle(const QString& tabelle) const {
    static const QHash<QString, qint64> leer;
    const auto it = ziele_.find(tabelle);
    return it == ziele_.end() ? leer : *it;
}

bool Herkunft::stammtVonHier(const QString& tabelle, qint64 id) const {
    const auto it = gemacht_.find(tabelle);
    return it != gemacht_.end() && it->contains(id);
}

// Appends a note without looking for an earlier one. When the key is already known, the indexes
// point to the new note from then on.
void Herkunft::merken(const QString& tabelle, const QString& schluessel, qint64 id) {
    cursor_->appendWithDefaults();
    cursor_->setValue(n(H::zhk_cquelle), quelle_);
    cursor_->setValue(n(H::zhk_ctabelle), tabelle);
    cursor_->setValue(n(H::zhk_nzielid), id);
    cursor_->setValue(n(H::zhk_cschluessel), schluessel);
    ziele_[tabelle].insert(schluessel, id);
    zeilen_[tabelle].insert(schluessel, cursor_->position());
    gemacht_[tabelle].insert(id);
}

int Herkunft::zeile(const QString& tabelle, const QString& schluessel) const {
    return zeilen_.value(tabelle).value(schluessel, -1);
}

// The share for row 42 lies under the key "#anteil 42". Reading it moves cursor_, even though the
// method is const.
double Herkunft::anteil(const QString& tabelle, qint64 id) const {
    const int z = zeile(tabelle, anteilSchluessel(id));
    if (z < 0)
        return 0;
    cursor_->go(z);
    return cursor_->value(n(H::zhk_nwert)).toDouble();
}

// The first share for a row creates its note; later calls overwrite the value. The id is left out
// of gemacht_, so stammtVonHier does not claim the row and eigeneLoeschen does not delete it.
void Herkunft::anteilSetzen(const QString& tabelle, qint64 id, double wert) {
    const QString schluessel = anteilSchluessel(id);
    int z = zeile(tabelle, schluessel);
    if (z < 0) {
        cursor_->appendWithDefaults();
        cursor_->setValue(n(H::zhk_cquelle), quelle_);
        cursor_->setValue(n(H::zhk_ctabelle), tabelle);
        cursor_->setValue(n(H::zhk_nzielid), id);
        cursor_->setValue(n(H::zhk_cschluessel), schluessel);
        ziele_[tabelle].insert(schluessel, id);
        z = cursor_->position();
        zeilen_[tabelle].insert(schluessel, z);
    }
    cursor_->go(z);
    cursor_->setValue(n(H::zhk_nwert), db::Value::numeric(wert, 2));
}

QString Herkunft::stand(const QString& tabelle, const QString& schluessel) const {
    const int z = zeile(tabelle, schluessel);
    if (z < 0)
        return {};
    cursor_->go(z);
    return cursor_->value(n(H::zhk_cstand)).toString().trimmed();
}

// Does nothing for an unknown key, so merken has to come before it for a new row.
void Herkunft::standSetzen(const QString& tabelle, const QString& schluessel, const QString& stand) {
    const int z = zeile(tabelle, schluessel);
    if (z < 0)
        return;
    cursor_->go(z);
    cursor_->setValue(n(H::zhk_cstand), stand);
}

}  // namespace mivo::time::imports

namespace mivo::time::imports {

Vorrat::Vorrat(db::DataSession& s, Herkunft& herkunft, const QString& tabelle, const QString& alias, const db::OpenSpec& spec)
    : s_(s), herkunft_(herkunft), tabelle_(tabelle), alias_(alias) {
    // Deleted rows are read as well, so that zeile can restore one under its old id instead of
    // adding a second row for the same key.
    db::DataSession::ShowDeletedScope mitGeloeschten(s);
    s.close(alias);
    haupt_ = &s.openTable(tabelle, alias, spec);
    for (int r = 0; r < haupt_->rowCount(); ++r) {
        haupt_->go(r);
        zeilen_.insert(haupt_->id(), {haupt_, r});
    }
}

void Vorrat::eigeneLoeschen() {
    const auto& eigene = herkunft_.alle(tabelle_);
    for (auto it = eigene.begin(); it != eigene.end(); ++it) {
        if (it.key().startsWith(u'#'))
            continue;
        // Rows outside the ones first read are left alone, as are those fetched singly into a
        // cursor of their own.
        const auto z = zeilen_.find(it.value());
        if (z == zeilen_.end() || z->first != haupt_)
            continue;
        haupt_->go(z->second);
        // Two keys may lead to the same row, and a row may have been read as deleted, so the mark
        // is set only where it is missing.
        if (!haupt_->isDeleted())
            haupt_->markDeleted();
    }
}

// If a key is noted with id 120, the cursor goes to row 120, restores it when deleted, and neu
// becomes false. An unknown key gets a new row and a note. So does a key whose noted row can no
// longer be found, and its index entry then points to the new id. The returned cursor stands on
// the row, but a later call may move the same cursor, so fill the fields before asking for the
// next key.
db::Cursor& Vorrat::zeile(const QString& schluessel, bool* neu) {
    const qint64 id = herkunft_.ziel(tabelle_, schluessel);
    if (id != 0) {
        auto z = zeilen_.find(id);
        if (z == zeilen_.end()) {
            db::DataSession::ShowDeletedScope mitGeloeschten(s_);
            // The single row is opened under the alias with its id appended, such as "_120", which
            // leaves haupt_ and the positions remembered for it untouched.
            db::Cursor& einzeln = s_.openTable(tabelle_, alias_ + QStringLiteral("_") + QString::number(id),
                                               db::OpenSpec::byKey(s_.tableMeta(tabelle_).keyField, id));
            if (einzeln.rowCount() > 0)
                z = zeilen_.insert(id, {&einzeln, 0});
        }
        if (z != zeilen_.end()) {
            z->first->go(z->second);
            if (z->first->isDeleted())
                z->first->recall();
            if (neu)
                *neu = false;
            return *z->first;
        }
    }
    const qint64 neueId = haupt_->appendWithDefaults();
    // Registered at once, so that the same key asked for again in this run finds this row.
    zeilen_.insert(neueId, {haupt_, haupt_->position()});
    herkunft_.merken(tabelle_, schluessel, neueId);
    if (neu)
        *neu = true;
    return *haupt_;
}

// Reads the row's current deletion mark, whoever set it; an id that was not read here gives false.
bool Vorrat::weg(qint64 id) const {
    const auto z = zeilen_.find(id);
    if (z == zeilen_.end())
        return false;
    return z->first->rowAt(z->second).deleted;
}

}  // namespace mivo::time::imports
