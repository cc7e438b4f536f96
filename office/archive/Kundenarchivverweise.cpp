/*
 * Reads and edits the links between an address and its archive folders, one table row per link.
 * verweiseOeffnen opens the rows as a cursor in the session; the functions taking a cursor then
 * work on it, and their changes wait for the caller's save. verweisLoeschen and verweisAnlegen
 * take the session instead and write to the table directly, without touching an open cursor here.
 */
#include "office/archive/Kundenarchivverweise.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

namespace mivo::office::archive {

namespace F = mivo::fields::tobarchiv;

namespace {
QString n(const char* name) { return QString::fromLatin1(name); }
constexpr int kNamenslaenge = 50;

// The address is tested again on each row, so a cursor that also holds other addresses' rows gives
// the right answer.
bool gehoert(const db::Cursor& c, int row, qint64 adrid) {
    return c.isVisible(row) && c.value(row, c.fieldIndex(n(F::arc_nadrid))).toInt() == adrid;
}
QString idIn(const db::Cursor& c, int row) { return c.value(row, c.fieldIndex(n(F::arc_id))).toString().trimmed(); }
int typIn(const db::Cursor& c, int row) { return int(c.value(row, c.fieldIndex(n(F::arc_ntyp))).toInt()); }

// Leaves arc_ntyp alone: a row that is refilled keeps its kind, and a new one must get it from
// anhaengen first.
void fuellen(db::Cursor& c, int row, qint64 adrid, const QString& id, const QString& name) {
    c.setValue(row, c.fieldIndex(n(F::arc_nadrid)), db::Value(adrid));
    c.setValue(row, c.fieldIndex(n(F::arc_id)), db::Value(id));
    c.setValue(row, c.fieldIndex(n(F::arc_cname)), db::Value(name.left(kNamenslaenge)));
}
// Relies on the append making the new row current, as the kind is set on the current row and its
// position is returned.
int anhaengen(db::Cursor& c, int typ) {
    c.appendWithDefaults(true);
    c.setValue(n(F::arc_ntyp), db::Value(typ));
    return c.position();
}
}  // namespace

db::Cursor& verweiseOeffnen(db::DataSession& s, qint64 adrid) {
    return s.openTable(n(F::kTable), n(kVerweisAlias), db::OpenSpec::byKey(n(F::arc_nadrid), adrid));
}

QList<Verweis> verweise(const db::Cursor& c, qint64 adrid) {
    QList<Verweis> out;
    for (int row = 0; row < c.rowCount(); ++row)
        if (gehoert(c, row, adrid))
            out << Verweis{idIn(c, row), typIn(c, row), c.value(row, c.fieldIndex(n(F::arc_cname))).toString().trimmed()};
    return out;
}

QString ersterName(const db::Cursor& c, qint64 adrid, int typ) {
    for (const Verweis& v : verweise(c, adrid))
        if (v.typ == typ)
            return v.name;
    return {};
}

void verweisSetzen(db::Cursor& c, qint64 adrid, int typ, const QString& id, const QString& name) {
    int ziel = -1;
    for (int row = 0; row < c.rowCount() && ziel < 0; ++row)
        if (gehoert(c, row, adrid) && typIn(c, row) == typ)
            ziel = row;
    if (ziel < 0)
        ziel = anhaengen(c, typ);
    fuellen(c, ziel, adrid, id, name);
}

void ordnerUebernehmen(db::Cursor& c, qint64 adrid, const QList<Ordnerwahl>& baum) {
    for (const Ordnerwahl& o : baum) {
        bool gefunden = false;
        for (int row = 0; row < c.rowCount(); ++row) {
            if (!gehoert(c, row, adrid) || idIn(c, row) != o.id)
                continue;
            // Only the first matching row is refreshed; further rows with the same id stay as they
            // are.
            if (o.angehakt && !gefunden) {
                fuellen(c, row, adrid, o.id, o.name);
                gefunden = true;
            } else if (!o.angehakt) {
                c.go(row);
                c.markDeleted();
            }
        }
        if (o.angehakt && !gefunden)
            fuellen(c, anhaengen(c, kPostfachordner), adrid, o.id, o.name);
    }
}

void verweisLoeschen(db::DataSession& s, qint64 adrid, int typ, const QString& id) {
    // Both sides are trimmed, so an id stored with padding is still found.
    s.deleteWhere(n(F::kTable), db::sqlText(u"{} = ? AND {} = ? AND TRIM({}) = ?", F::arc_nadrid, F::arc_ntyp, F::arc_id),
                  {adrid, typ, id.trimmed()});
}

void verweisAnlegen(db::DataSession& s, qint64 adrid, int typ, const QString& id, const QString& name) {
    s.insertRow(n(F::kTable), {{n(F::arc_nadrid), adrid}, {n(F::arc_ntyp), typ}, {n(F::arc_id), id},
                               {n(F::arc_cname), name.left(kNamenslaenge)}});
}

}  // namespace mivo::office::archive
