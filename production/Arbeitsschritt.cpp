/*
 * Maintains work steps and their dated hourly rates: checks and changes a step's number, reads its
 * rate history, finds the rates for a day and stores an edited history. Plain reads go as SQL to
 * db::Database, while an edited history goes through a DataSession cursor and one commit. The
 * period rules come from the time module, which gets each history row as a Lohnzeitraum.
 * saetzeUebernehmen only fills the caller's buffered row, so storing it is left to the caller. The
 * changing and checking functions return an empty string on success and a German message
 * otherwise.
 */
#include "production/Arbeitsschritt.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "time/Loehne.h"

#include <QSet>
#include <QSqlQuery>
#include <QVariantMap>

namespace mivo::production {

namespace arb = fields::arbeitsschritte;
namespace alb = fields::arblohn;
namespace akt = fields::katzuordnung;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// Tries the variant's own date first, then the first ten characters as ISO text, so "2024-03-01
// 00:00:00" still gives 1 March 2024. A date in year 1 or earlier comes back invalid, which the
// history treats as an open end.
QDate alsDatum(const QVariant& v) {
    const QDate d = v.toDate();
    const QDate r = d.isValid() ? d : QDate::fromString(v.toString().left(10), Qt::ISODate);
    return r.isValid() && r.year() > 1 ? r : QDate();
}

// The records that name a work step by its number.
constexpr std::pair<const char*, const char*> kVerweise[] = {
    {fields::sollzeit::kTable, fields::sollzeit::sol_narbid},
    {fields::tagplan::kTable, fields::tagplan::tag_narbid},
    {fields::istzeit::kTable, fields::istzeit::ist_narbid},
    {fields::istzeit2::kTable, fields::istzeit2::ist_narbid},
    {fields::person::kTable, fields::person::per_narbid},
    {fields::maschinen::kTable, fields::maschinen::mas_narbid},
    {fields::fertigungsstufe::kTable, fields::fertigungsstufe::fer_narbid},
    {fields::materf::kTable, fields::materf::maf_narbid},
    {fields::posschritte::kTable, fields::posschritte::pos_narbid},
    {fields::persarbeits::kTable, fields::persarbeits::pea_narbid},
    {fields::fmeldung::kTable, fields::fmeldung::fme_narbid},
    {fields::montageplan::kTable, fields::montageplan::mop_narbid},
    {fields::lagerbewegungen::kTable, fields::lagerbewegungen::lag_narbid},
    {fields::wissensdatenbank::kTable, fields::wissensdatenbank::wdb_narbid},
};

// Hands over only the two calculation rates; the post-costing rates play no part in what the time
// module sees.
time::Lohnzeitraum alsLohnzeitraum(const Satzzeitraum& z) { return {z.id, z.von, z.bis, z.saetze.kalk, z.saetze.kalkIntern}; }

// A date as typed: empty is no date; else day.month.year with a two- or four-digit year.
std::optional<QDate> datumAusText(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QDate();
    // Qt reads a two-digit year as 19xx. "1.3.24" first becomes 1924 and is moved to 2024, while
    // "1.3.75" stays 1975; 1950 is the border.
    for (const char* format : {"d.M.yyyy", "d.M.yy"}) {
        QDate d = QDate::fromString(t, n(format));
        if (d.isValid()) {
            if (d.year() < 1950)
                d = d.addYears(100);
            return d;
        }
    }
    // No value means unreadable text. It has to stay distinct from the invalid QDate returned for
    // an empty entry, which is allowed.
    return std::nullopt;
}

}  // namespace

// Deleted steps do not count here. Leaving out `eigene` lets a step keep its own number without
// being reported as a duplicate.
bool nummerVergeben(db::Database& db, qint64 nummer, qint64 eigene) {
    return db.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND {} <> ? AND \"row_deleted\" = %1", arb::kTable,
                                 arb::arb_nid, arb::arb_nid)
                         .arg(db.falseLiteral()),
                     {nummer, eigene})
               .toInt() > 0;
}

// Checks, renumbers the step, then moves everything that refers to it, all before the single
// commit. The count has no filter on "row_deleted", so a number held only by a deleted step is
// refused too. Every return before the commit leaves the transaction uncommitted.
QString nummerAendern(db::DataSession& session, qint64 alt, qint64 neu) {
    if (alt == neu)
        return {};
    if (neu <= 0)
        return QStringLiteral("Die Nummer muss größer als 0 sein.");
    db::Database& db = session.database();
    try {
        db::Transaction tx(db, db::Database::TxMode::Immediate);
        // Held under the transaction, the check and the change cannot interleave with another's.
        if (db.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ?", arb::kTable, arb::arb_nid), {neu}).toInt() > 0)
            return QStringLiteral("Nummer bereits vergeben");
        // This statement goes past the session, so it raises "row_version" itself.
        db.exec(db::sqlText(u"UPDATE {} SET {} = ?, \"row_version\" = \"row_version\" + 1 WHERE {} = ?", arb::kTable, arb::arb_nid,
                            arb::arb_nid),
                {neu, alt});
        session.updateWhere(n(alb::kTable), {{n(alb::alb_narbid), neu}}, db::sqlText(u"{} = ?", alb::alb_narbid), {alt});
        // Every record that names the step by its number follows it, or target times, day plans
        // and bookings would point to a step that no longer exists.
        for (const auto& [tabelle, feld] : kVerweise)
            if (db.tableExists(n(tabelle)))
                session.updateWhere(n(tabelle), {{n(feld), neu}}, db::sqlText(u"{} = ?", feld), {alt});
        // akt_nzuord holds the numbers of different kinds of records, told apart by akt_nstatus.
        // Without the second condition a person's filing with the same number would be moved as
        // well.
        session.updateWhere(n(akt::kTable), {{n(akt::akt_nzuord), neu}},
                            db::sqlText(u"{} = ? AND {} = ?", akt::akt_nzuord, akt::akt_nstatus), {alt, kTypArbeitsschritt});
        tx.commit();
    } catch (const db::DbError& e) {
        // An error in any of the statements or in the commit ends here as text, so callers need
        // not catch DbError.
        return QStringLiteral("Die Nummer konnte nicht geändert werden: %1").arg(e.message());
    }
    return {};
}

// Sorted by start date and then id. saetzeAm relies on this order because it takes the first row
// that covers the day.
std::vector<Satzzeitraum> satzzeitraeume(db::Database& db, qint64 arbid) {
    std::vector<Satzzeitraum> r;
    db.read(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}, {}",
                        alb::alb_nid, alb::alb_dvon, alb::alb_dbis, alb::alb_nstdsatz, alb::alb_nstsatz2, alb::alb_nstdsatza,
                        alb::alb_nstsatz2a, alb::kTable, alb::alb_narbid, alb::alb_dvon, alb::alb_nid)
                .arg(db.falseLiteral()),
            {arbid}, [&](QSqlQuery& q) {
                // The rates are filled by position, so the order of the SELECT must match the
                // members of Stundensaetze: columns 3 to 6 are kalk, kalkIntern, nachkalk,
                // nachkalkIntern.
                while (q.next())
                    r.push_back({q.value(0).toLongLong(), alsDatum(q.value(1)), alsDatum(q.value(2)),
                                 {q.value(3).toDouble(), q.value(4).toDouble(), q.value(5).toDouble(), q.value(6).toDouble()}});
                return 0;
            });
    return r;
}

// With a history row from 1 January to 30 June at 50 and 55 on the step itself, 30 June gives 50
// and 1 July gives 55. When neither a covering row nor the step is found, all four rates are 0.
Stundensaetze saetzeAm(db::Database& db, qint64 arbid, const QDate& tag) {
    for (const Satzzeitraum& z : satzzeitraeume(db, arbid))
        if (time::deckt(alsLohnzeitraum(z), tag))
            return z.saetze;
    Stundensaetze s;
    const auto row = db.firstRow(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = ?", arb::arb_nstdsatz, arb::arb_nstdsatz2,
                                             arb::arb_nstdsatza, arb::arb_nstdsatz2a, arb::kTable, arb::arb_nid),
                                 {arbid});
    if (row)
        s = {row->value(0).toDouble(), row->value(1).toDouble(), row->value(2).toDouble(), row->value(3).toDouble()};
    return s;
}

QString satzzeitraeumePruefen(const std::vector<Satzzeitraum>& zeitraeume) {
    std::vector<time::Lohnzeitraum> z;
    z.reserve(zeitraeume.size());
    for (const Satzzeitraum& s : zeitraeume)
        z.push_back(alsLohnzeitraum(s));
    return time::zeitraeumePruefen(z);
}

// Works in two phases. All rows are parsed and checked into `gelesen` first, and only then is a
// cursor opened and changed, so an input error returns before anything is buffered.
QString satzverlaufSpeichern(db::DataSession& session, qint64 arbid, const std::vector<Satzeingabe>& zeilen) {
    std::vector<Satzzeitraum> gelesen;
    for (const Satzeingabe& e : zeilen) {
        Satzzeitraum z;
        z.id = e.id;
        const auto von = datumAusText(e.von);
        if (!von)
            return QStringLiteral("„%1“ ist kein Datum (von). Es wurde nichts gespeichert.").arg(e.von.trimmed());
        const auto bis = datumAusText(e.bis);
        if (!bis)
            return QStringLiteral("„%1“ ist kein Datum (bis). Es wurde nichts gespeichert.").arg(e.bis.trimmed());
        z.von = *von;
        z.bis = *bis;
        // Pairs each typed text with the rate it fills, so that one loop can parse all four and
        // report the text that failed.
        const std::pair<const QString*, double*> zahlen[] = {{&e.kalk, &z.saetze.kalk},
                                                             {&e.kalkIntern, &z.saetze.kalkIntern},
                                                             {&e.nachkalk, &z.saetze.nachkalk},
                                                             {&e.nachkalkIntern, &z.saetze.nachkalkIntern}};
        for (const auto& [text, ziel] : zahlen) {
            const auto wert = time::zahlAusText(*text);
            if (!wert)
                return time::keineZahl(QStringLiteral("Verrechnungssatz"), *text);
            *ziel = *wert;
        }
        gelesen.push_back(z);
    }
    if (QString fehler = satzzeitraeumePruefen(gelesen); !fehler.isEmpty())
        return fehler;

    // The cursor stays open after a call. Closing it first makes the new one load the rows of this
    // step and not those of the step edited before.
    const QString alias = QStringLiteral("arblohn_verlauf");
    if (session.isOpen(alias))
        session.close(alias);
    db::OpenSpec spec;
    spec.where = db::sqlText(u"{} = ?", alb::alb_narbid);
    spec.params = {arbid};
    db::Cursor& c = session.openTable(n(alb::kTable), alias, spec);
    QSet<qint64> behalten;
    for (const Satzzeitraum& z : gelesen)
        if (z.id > 0)
            behalten.insert(z.id);
    // Stored rows 5, 6 and 7 with typed ids 5, 7 and 0: row 6 is marked deleted, 5 and 7 are
    // updated below, and the 0 becomes a new row.
    for (int i = 0; i < c.rowCount(); ++i) {
        c.go(i);
        if (!behalten.contains(c.id()))
            c.markDeleted();
    }
    for (const Satzzeitraum& z : gelesen) {
        // A row whose id is no longer in the cursor is appended like a new one, so its typed
        // values are kept. Either way the cursor then stands on the row that the setValue calls
        // write to.
        if (z.id <= 0 || !c.locateById(z.id)) {
            c.append();
            c.setValue(n(alb::alb_narbid), db::Value(arbid));
        }
        c.setValue(n(alb::alb_dvon), db::Value(z.von));
        c.setValue(n(alb::alb_dbis), db::Value(z.bis));
        c.setValue(n(alb::alb_nstdsatz), db::Value::numeric(z.saetze.kalk, 2));
        c.setValue(n(alb::alb_nstsatz2), db::Value::numeric(z.saetze.kalkIntern, 2));
        c.setValue(n(alb::alb_nstdsatza), db::Value::numeric(z.saetze.nachkalk, 2));
        c.setValue(n(alb::alb_nstsatz2a), db::Value::numeric(z.saetze.nachkalkIntern, 2));
    }
    const db::CommitResult r = session.commit(c);
    // The buffered edits are dropped after a failed commit, so they cannot be stored by a later
    // one. A conflict without an error text is reported through conflictText.
    if (!r) {
        c.revert();
        return r.error.isEmpty() ? r.conflictText() : r.error;
    }
    return {};
}

// Writes to the row on which `schritt` currently stands, so the caller must position it first. The
// history row is read before the first setValue; a missing or deleted one therefore leaves the
// step untouched.
bool saetzeUebernehmen(db::Database& db, qint64 verlaufId, db::Cursor& schritt) {
    const auto row = db.firstRow(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", alb::alb_nstdsatz,
                                             alb::alb_nstsatz2, alb::alb_nstdsatza, alb::alb_nstsatz2a, alb::kTable, alb::alb_nid)
                                     .arg(db.falseLiteral()),
                                 {verlaufId});
    if (!row)
        return false;
    schritt.setValue(n(arb::arb_nstdsatz), db::Value::numeric(row->value(0).toDouble(), 2));
    schritt.setValue(n(arb::arb_nstdsatz2), db::Value::numeric(row->value(1).toDouble(), 2));
    schritt.setValue(n(arb::arb_nstdsatza), db::Value::numeric(row->value(2).toDouble(), 2));
    schritt.setValue(n(arb::arb_nstdsatz2a), db::Value::numeric(row->value(3).toDouble(), 2));
    return true;
}

}  // namespace mivo::production
