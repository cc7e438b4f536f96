/*
 * Builds calendar entries from an already loaded result list, reads birthdays from the address
 * table and picks out what falls on one day. listenEintraege copies the list's columns and then
 * adds, by entry id, the details the list is not asked for. tagesEintraege works in memory on the
 * results of listenEintraege and geburtstage, so one load can serve many days. It does not look at
 * the private mark; ausgeblendet and sichtbarerBetreff apply that separately.
 */
#include "navigator/views/KalenderEintraege.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/os/PathMapper.h"
#include "schema/Fields.h"
#include "navigator/lists/ResultSet.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>

namespace mivo::navigator::views {

namespace {
namespace F = mivo::fields;
namespace A = F::aufgaben;
namespace P = F::person;
namespace D = F::adresse;
namespace Z = F::katzuordnung;
namespace K = F::kategorien;

// Details of one entry read in addition to the list. The defaults also serve an entry for which no
// row was found: not private, no names.
struct Zusatz {
    bool privat = false;
    qint64 privatNutzer = 0;
    QString kurz, name;
};

// Upper limit of ids in one IN list, which keeps the number of bound parameters bounded. 1200 ids
// are read in three queries of 500, 500 and 200.
constexpr std::size_t kBlock = 500;

QVariantList block(const std::vector<qint64>& ids, std::size_t from) {
    QVariantList params;
    for (std::size_t i = from; i < std::min(ids.size(), from + kBlock); ++i)
        params << ids[i];
    return params;
}

// Only filings of the list's own folder type: ids of other tables' entries are other entries.
QHash<qint64, std::vector<std::pair<QString, QString>>> ordnerbilder(db::Database& db, const std::vector<qint64>& ids, int ordnerTyp) {
    QHash<qint64, std::vector<std::pair<QString, QString>>> out;
    const os::PathMapper pfade;
    for (std::size_t from = 0; from < ids.size(); from += kBlock) {
        QVariantList params = block(ids, from);
        // Counted before the folder type is appended: the IN list needs placeholders for the ids
        // alone, and the type binds to the single ? behind it.
        const qsizetype n = params.size();
        params << ordnerTyp;
        QSqlQuery q = db.exec(db::sqlText(u"SELECT z.{}, k.{}, k.{} FROM {} z INNER JOIN {} k ON k.{} = z.{} AND k.row_deleted = %1 "
                                          u"WHERE z.row_deleted = %1 AND z.{} IN (%2) AND z.{} = ? ORDER BY z.{}, k.{}",
                                          Z::akt_nzuord, K::kat_mpict, K::kat_ctext, Z::kTable, K::kTable, K::kat_nid, Z::akt_nkatid,
                                          Z::akt_nzuord, Z::akt_nstatus, Z::akt_nzuord, K::kat_nid)
                                  .arg(db.falseLiteral(), db::placeholders(n)),
                              params);
        while (q.next()) {
            const QString datei = q.value(1).toString().trimmed();
            // Folders without a picture are left out, so an entry filed only in such folders has
            // no key in the result and later gets an empty list.
            if (!datei.isEmpty())
                out[q.value(0).toLongLong()].emplace_back(pfade.toLocal(datei), q.value(2).toString().trimmed());
        }
    }
    return out;
}

QHash<qint64, Zusatz> zusaetze(db::Database& db, const std::vector<qint64>& ids) {
    QHash<qint64, Zusatz> out;
    for (std::size_t from = 0; from < ids.size(); from += kBlock) {
        const QVariantList params = block(ids, from);
        // The LEFT JOIN keeps entries without a matching person; their null columns become empty
        // strings. The names come from the person in auf_nperid, the private user from auf_nuser2.
        QSqlQuery q = db.exec(db::sqlText(u"SELECT a.{}, a.{}, a.{}, p.{}, p.{} FROM {} a LEFT JOIN {} p ON p.{} = a.{} "
                                          u"WHERE a.{} IN (%1)",
                                          A::auf_nid, A::auf_lprivat, A::auf_nuser2, P::per_ckz, P::per_cname, A::kTable,
                                          P::kTable, P::per_nid, A::auf_nperid, A::auf_nid)
                                  .arg(db::placeholders(params.size())),
                              params);
        while (q.next())
            out.insert(q.value(0).toLongLong(),
                       {q.value(1).toBool(), q.value(2).toLongLong(), q.value(3).toString().trimmed(), q.value(4).toString().trimmed()});
    }
    return out;
}

// A negative index means the list lacks the column. The invalid QVariant then converts to an empty
// string, 0, false or an invalid date, so the caller needs no check per column.
QVariant cell(const lists::ResultSet& rows, int r, int c) { return c >= 0 ? rows.value(r, c) : QVariant(); }

}  // namespace

bool kalenderTauglich(const lists::ResultSet& rows) {
    const int c = rows.column(QStringLiteral("zeit"));
    // The index test has to come first, since a negative column cast to size_t would read far
    // outside kinds().
    return c >= 0 && rows.kinds()[std::size_t(c)] == lists::ColumnKind::Text && rows.idColumn() >= 0;
}

std::vector<KalenderEintrag> listenEintraege(db::Database& db, const lists::ResultSet& rows, int ordnerTyp) {
    std::vector<KalenderEintrag> out;
    if (!kalenderTauglich(rows))
        return out;
    const int zeit = rows.column(QStringLiteral("zeit")), datum = rows.column(QString::fromUtf8(A::auf_ddate)),
              ende = rows.column(QString::fromUtf8(A::auf_tdateend)), betreff = rows.column(QString::fromUtf8(A::auf_cbetreff)),
              erledigt = rows.column(QString::fromUtf8(A::auf_lerledigt)), ganztags = rows.column(QString::fromUtf8(A::auf_lganztags)),
              nutzer = rows.column(QStringLiteral("intern_nuser")), art = rows.column(QStringLiteral("intern_ntyp")),
              farbe = rows.column(QStringLiteral("intern_color")), marke = rows.column(QStringLiteral("intern_nkenid"));
    std::vector<qint64> ids;
    for (int r = 0; r < rows.rowCount(); ++r) {
        KalenderEintrag e;
        e.id = rows.id(r);
        e.zeit = cell(rows, r, zeit).toString().trimmed();
        e.beginn = cell(rows, r, datum).toDate();
        e.ende = cell(rows, r, ende).toDateTime();
        e.betreff = cell(rows, r, betreff).toString();
        e.erledigt = cell(rows, r, erledigt).toBool();
        e.ganztags = cell(rows, r, ganztags).toBool();
        e.besitzer = cell(rows, r, nutzer).toLongLong();
        e.art = cell(rows, r, art).toInt();
        // Only an entry with a marking has its colour; the others read 0 through the join.
        if (cell(rows, r, marke).toLongLong() > 0)
            e.farbe = unsigned(cell(rows, r, farbe).toLongLong());
        out.push_back(e);
        ids.push_back(e.id);
    }
    // Both lookups run once after all ids are collected, so the number of queries grows with the
    // blocks and not with the rows.
    const QHash<qint64, Zusatz> z = zusaetze(db, ids);
    const auto bilder = ordnerbilder(db, ids, ordnerTyp);
    for (KalenderEintrag& e : out) {
        e.bilder = bilder.value(e.id);
        const Zusatz s = z.value(e.id);
        e.privat = s.privat;
        e.privatNutzer = s.privatNutzer;
        e.kurz = s.kurz;
        e.name = s.name;
    }
    return out;
}

std::vector<Geburtstag> geburtstage(db::Database& db) {
    std::vector<Geburtstag> out;
    // The deleted test on the person belongs in the ON clause: in WHERE it would also drop
    // addresses that have no person at all. As written, a missing person gives a null
    // per_lerledigt, which the last condition lets through.
    QSqlQuery q = db.exec(db::sqlText(u"SELECT a.{}, a.{}, a.{}, a.{} FROM {} a LEFT JOIN {} p ON p.{} = a.{} AND p.row_deleted = %1 "
                                      u"WHERE a.{} IS NOT NULL AND a.row_deleted = %1 AND (p.{} IS NULL OR p.{} = %1)",
                                      D::adr_nid, D::adr_cvname, D::adr_cname, D::adr_dgeb, D::kTable, P::kTable, P::per_nadrid,
                                      D::adr_nid, D::adr_dgeb, P::per_lerledigt, P::per_lerledigt)
                              .arg(db.falseLiteral()));
    while (q.next()) {
        const QDate d = q.value(3).toDate();
        // Birth dates up to the end of 1900 are skipped; 1 January 1901 is the first one taken.
        if (d.isValid() && d.year() > 1900)
            out.push_back({q.value(0).toLongLong(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(), d});
    }
    return out;
}

std::vector<KalenderEintrag> tagesEintraege(const std::vector<KalenderEintrag>& alle, const std::vector<Geburtstag>& geburtstage,
                                            const QDate& tag) {
    std::vector<KalenderEintrag> out;
    for (const KalenderEintrag& e : alle) {
        if (!e.beginn.isValid() || e.beginn > tag)
            continue;
        // A missing end, or one not after the start day, makes a one-day entry. A start on 3 March
        // with an end on 5 March shows on the 3rd, 4th and 5th.
        const QDate bis = e.ende.isValid() && e.ende.date() > e.beginn ? e.ende.date() : e.beginn;
        if (tag <= bis)
            out.push_back(e);
    }
    std::stable_sort(out.begin(), out.end(), [&](const KalenderEintrag& a, const KalenderEintrag& b) {
        // The empty key puts whole-day entries first, and one carried over from an earlier day
        // counts from "00:00" instead of its original time. The rest compare as text, "09:30"
        // before "10:00"; equal keys keep the list's order.
        auto key = [&](const KalenderEintrag& e) { return e.ganztags ? QString() : e.beginn < tag ? QStringLiteral("00:00") : e.zeit; };
        return key(a) < key(b);
    });
    for (const Geburtstag& g : geburtstage) {
        // Someone born on 29 February appears on the 28th in 2023 but on the 29th in 2024.
        const bool heute = g.datum.month() == tag.month() &&
                           (g.datum.day() == tag.day() ||
                            (g.datum.month() == 2 && g.datum.day() == 29 && tag.day() == 28 && !QDate::isLeapYear(tag.year())));
        if (!heute)
            continue;
        KalenderEintrag e;
        // The negated address id keeps a birthday apart from list entries with positive ids.
        // Birthdays are appended after the sort and therefore stand at the end of the day.
        e.id = -g.adresse;
        e.beginn = tag;
        e.ganztags = true;
        // simplified() removes the extra blank left when the first or last name is empty.
        e.betreff = QStringLiteral("Geburtstag: %1 %2").arg(g.vorname, g.name).simplified();
        out.push_back(e);
    }
    return out;
}

// A user's own private entries stay visible even when hiding is on.
bool ausgeblendet(const KalenderEintrag& e, bool privateAusblenden, qint64 benutzer) {
    return privateAusblenden && e.privat && e.privatNutzer != benutzer;
}

// With hiding on, the real subject is returned even for private entries, so those of other users
// must have been dropped through ausgeblendet first. With hiding off, each private entry reads
// "Privat", the user's own included.
QString sichtbarerBetreff(const KalenderEintrag& e, bool privateAusblenden) {
    return !privateAusblenden && e.privat ? QStringLiteral("Privat") : e.betreff;
}

}  // namespace mivo::navigator::views
