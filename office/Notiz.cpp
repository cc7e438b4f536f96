/*
 * Prepares new notes and the printed list of notes. For a new note, a type code and an id are
 * resolved to links and a caption, which are then written into the note's buffered row. For
 * printing, the buffered notes are filtered, sorted and joined with address and author data into
 * report rows. An empty selection ends before the report is started.
 */
#include "office/Notiz.h"

#include "output/PrintContext.h"
#include "output/ReportRun.h"
#include "platform/db/Cursor.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <map>

namespace mivo::office {

namespace {
namespace NO = mivo::fields::notizen;
namespace AU = mivo::fields::auftrag;
namespace AD = mivo::fields::adresse;
namespace BE = mivo::fields::bestell;
namespace PE = mivo::fields::person;
QString n(const char* name) { return QString::fromUtf8(name); }

// Sales codes are tested before purchase codes, so a code added to both lists would be handled as
// sales. The codes 777 and 1 have their own tests.
const int kVerkauf[] = {9, 10, 11, 13, 14, 51, 1111};
const int kEinkauf[] = {12, 19, 112, 119, 2012, 3012, 4012, 5012};

template <std::size_t N>
bool unter(const int (&liste)[N], int wert) {
    return std::find(std::begin(liste), std::end(liste), wert) != std::end(liste);
}

// Runs a query with exactly one placeholder, the id, and returns its first row as a record that
// stays usable after the query is gone.
std::optional<QSqlRecord> zeile(db::Database& db, const QString& sql, qint64 id) {
    QSqlQuery q = db.exec(sql, {id});
    if (!q.next())
        return std::nullopt;
    return q.record();
}

// Starts with AND, so it can only be appended to a statement that already has a WHERE condition.
QString live(db::Database& db) { return QStringLiteral(" AND row_deleted = %1").arg(db.falseLiteral()); }

// A date in year 1 or earlier counts as no date, just like an invalid one.
QDate datum(const db::Value& v) {
    const QDate d = v.toDate();
    return d.isValid() && d.year() > 1 ? d : QDate();
}
}  // namespace

NotizZiel notizZiel(db::Database& db, qint64 nid, int nart) {
    NotizZiel z;
    const QString neu = QStringLiteral("Neue Notiz - ");
    if (nart == 777 || unter(kVerkauf, nart)) {
        // Projects and sales documents are read from the same table, and the row is not compared
        // with `nart`. The caller has to pass a code that matches the id.
        const auto r = zeile(db, db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ?", AU::auf_cfaufnr, AU::auf_cbetreff,
                                             AU::auf_nadrid, AU::kTable, AU::auf_nid) + live(db),
                             nid);
        if (!r) {
            z.fehler = nart == 777 ? QStringLiteral("Projekt nicht gefunden") : QStringLiteral("Beleg nicht gefunden");
            return z;
        }
        z.naufid = nid;
        // A project note keeps both address ids at 0 and shows number and subject in its caption.
        // A sales note takes both address ids from the document and shows only its number.
        if (nart == 777) {
            z.caption = neu + r->value(0).toString().trimmed() + QLatin1Char(' ') + r->value(1).toString().trimmed();
        } else {
            z.caption = neu + r->value(0).toString().trimmed();
            z.nadrid = z.nadrid2 = r->value(2).toLongLong();
        }
    } else if (nart == 1) {
        const auto r = zeile(db, db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", AD::adr_cmatch, AD::kTable, AD::adr_nid) + live(db), nid);
        if (!r) {
            z.fehler = QStringLiteral("Adresse nicht gefunden");
            return z;
        }
        z.caption = neu + r->value(0).toString().trimmed();
        z.nadrid = z.nadrid2 = nid;
    } else if (unter(kEinkauf, nart)) {
        const auto r = zeile(db, db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", BE::bes_nextid, BE::kTable, BE::bes_nid) + live(db), nid);
        if (!r) {
            z.fehler = QStringLiteral("Bestellung nicht gefunden");
            return z;
        }
        z.caption = neu + r->value(0).toString().trimmed();
        z.nbesid = nid;
    } else {
        z.fehler = QStringLiteral("nicht unterstützt");
        return z;
    }
    // Reached only when the object was found. Each failing branch returns earlier with `ok` still
    // false and `fehler` set.
    z.ok = true;
    return z;
}

// Does not look at `z.ok`, so the caller must check it first; a failed target would write zero
// links. The values only go into the current row and are not committed here. The date and both
// stamps come from the same `jetzt`, so they agree even around midnight.
void notizFuellen(db::Cursor& c, const NotizZiel& z, const QString& kuerzel, int benutzer, const QDateTime& jetzt) {
    c.setValue(n(NO::not_naufid), db::Value(z.naufid));
    c.setValue(n(NO::not_nadrid), db::Value(z.nadrid));
    c.setValue(n(NO::not_nadrid2), db::Value(z.nadrid2));
    c.setValue(n(NO::not_nbesid), db::Value(z.nbesid));
    c.setValue(n(NO::not_cuserkz), db::Value(kuerzel.left(3)));
    c.setValue(n(NO::not_datum), db::Value(jetzt.date()));
    c.setValue(n(NO::not_derst), db::Value(jetzt));
    c.setValue(n(NO::not_dlaen), db::Value(jetzt));
    c.setValue(n(NO::not_nuser), db::Value(qint64(benutzer)));
}

std::vector<NotizAutor> notizAutoren(db::Database& db, const db::Cursor& notizen) {
    std::vector<NotizAutor> autoren{{0, QStringLiteral("alle")}};
    const int f = notizen.fieldIndex(n(NO::not_nuser));
    std::vector<qint64> ids;
    // Without the author column the index is negative and the loop is skipped, leaving "alle" as
    // the only entry.
    for (int r = 0; f >= 0 && r < notizen.rowCount(); ++r)
        if (notizen.isVisible(r)) {
            const qint64 id = notizen.value(r, f).toInt();
            // Id 0 is left out because it already stands for "alle". The other ids keep the order
            // in which they first appear.
            if (id != 0 && std::find(ids.begin(), ids.end(), id) == ids.end())
                ids.push_back(id);
        }
    // There is no filter on deleted rows here, so a person marked as deleted is still named. An id
    // without a person row stays in the list with an empty name.
    const QString sql = db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", PE::per_cname, PE::kTable, PE::per_nid);
    for (qint64 id : ids) {
        const auto r = zeile(db, sql, id);
        autoren.push_back({id, r ? r->value(0).toString().trimmed().left(20) : QString()});
    }
    return autoren;
}

report::Rows notizDruckZeilen(db::Database& db, const db::Cursor& notizen, const QDate& von, const QDate& bis, qint64 person) {
    const int fDatum = notizen.fieldIndex(n(NO::not_datum));
    const int fUser = notizen.fieldIndex(n(NO::not_nuser));
    const int fAdr = notizen.fieldIndex(n(NO::not_nadrid));
    std::vector<int> zeilen;
    for (int r = 0; r < notizen.rowCount(); ++r) {
        if (!notizen.isVisible(r))
            continue;
        const QDate d = datum(notizen.value(r, fDatum));
        // Both limits are inclusive, and an invalid limit leaves that side open. A note without a
        // usable date is dropped even when both limits are open.
        if (!d.isValid() || (von.isValid() && d < von) || (bis.isValid() && d > bis))
            continue;
        if (person != 0 && notizen.value(r, fUser).toInt() != person)
            continue;
        zeilen.push_back(r);
    }
    // The stable sort keeps notes of the same day in cursor order.
    std::stable_sort(zeilen.begin(), zeilen.end(),
                     [&](int x, int y) { return datum(notizen.value(x, fDatum)) > datum(notizen.value(y, fDatum)); });
    // The address columns, read once per address.
    QSqlQuery leer = db.exec(db::sqlText(u"SELECT * FROM {} WHERE 1 = 0", AD::kTable));
    const QSqlRecord adressfelder = leer.record();
    leer.finish();
    // The order is note fields, address columns, author name. The values of each row below must be
    // appended in the same order, or they end up under the wrong column.
    QStringList spalten;
    for (const db::FieldMeta& m : notizen.fields())
        spalten << m.name;
    for (int i = 0; i < adressfelder.count(); ++i)
        spalten << adressfelder.fieldName(i);
    spalten << n(PE::per_cname);
    std::map<qint64, std::vector<expr::Value>> adressen;
    std::map<qint64, QString> namen;
    const QString adrSql = db::sqlText(u"SELECT * FROM {} WHERE {} = ?", AD::kTable, AD::adr_nid) + live(db);
    const QString perSql = db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", PE::per_cname, PE::kTable, PE::per_nid);
    report::Rows rows(QStringLiteral("CurNotizen2"), spalten);
    for (int r : zeilen) {
        std::vector<expr::Value> werte;
        for (int i = 0; i < notizen.fieldCount(); ++i)
            werte.push_back(expr::Value::fromDb(notizen.value(r, i)));
        const qint64 adr = notizen.value(r, fAdr).toInt();
        auto it = adressen.find(adr);
        if (it == adressen.end()) {
            // Starts with one empty text per address column, so a note without an address, or with
            // a deleted one, still gives a row of full width.
            std::vector<expr::Value> a(std::size_t(adressfelder.count()), expr::Value(QString()));
            if (adr > 0)
                if (const auto rec = zeile(db, adrSql, adr))
                    for (int i = 0; i < rec->count(); ++i)
                        a[std::size_t(i)] = expr::Value(rec->value(i).toString());
            it = adressen.emplace(adr, std::move(a)).first;
        }
        werte.insert(werte.end(), it->second.begin(), it->second.end());
        const qint64 autor = notizen.value(r, fUser).toInt();
        // Tests for the key and not for an empty name, so a person who was not found is also
        // looked up only once.
        if (!namen.count(autor)) {
            const auto rec = zeile(db, perSql, autor);
            namen[autor] = rec ? rec->value(0).toString().trimmed() : QString();
        }
        werte.emplace_back(namen[autor]);
        rows.addRow(std::move(werte));
    }
    return rows;
}

bool notizDruck(output::PrintContext& context, db::Database& db, const db::Cursor& notizen, const QDate& von, const QDate& bis,
                const NotizAutor& person) {
    const report::Rows rows = notizDruckZeilen(db, notizen, von, bis, person.id);
    // Leaves before `context` is touched, so `ctext` keeps its previous value when there is
    // nothing to print.
    if (rows.count() == 0)
        return false;
    // Set even without a person filter, so that the text of an earlier filtered print does not
    // remain in the context.
    context.values.set(QStringLiteral("ctext"),
                       expr::Value(person.id != 0 ? QStringLiteral("Filter: ") + person.name : QString()));
    output::ReportData data;
    // Only a pointer is handed over, so `rows` has to live until prg_report() returns.
    data.rows = &rows;
    data.database = &db;
    output::ReportArgs args;
    args.creport = QStringLiteral("reports\\notizen");
    output::prg_report(context, data, args);
    return true;
}

}  // namespace mivo::office
