/*
 * Builds the load grids of one day. The day plans are read in one query, spread into one row per
 * worker or machine, and added up per id against the hours from Tageskapazitaet. The totals are
 * finished first and then copied into the detail rows, so both lists show the same figures.
 * Planned time is in minutes while it is being added up and in hours in the result.
 */
#include "production/dayplan/Werkerlast.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "production/dayplan/Werkerkapazitaet.h"
#include "platform/db/KeyParts.h"
#include "schema/Fields.h"

#include <QTime>

#include <algorithm>
#include <array>
#include <map>
#include <numeric>

namespace mivo::production::dayplan {

namespace G = mivo::fields::tagplan;
namespace D = mivo::fields::auftragdetail;
namespace A = mivo::fields::auftrag;
namespace R = mivo::fields::adresse;
namespace S = mivo::fields::arbeitsschritte;
namespace M = mivo::fields::maschinen;
namespace P = mivo::fields::person;
namespace K = mivo::fields::kategorien;
namespace Z = mivo::fields::katzuordnung;

namespace {

constexpr int kAuftragsordner = 11;

// Cuts at the first line feed, drops a carriage return left before it, and keeps at most 80
// characters: "Tisch\r\nrund" gives "Tisch".
QString ersteZeile(const QString& text) {
    const QString z = text.section(QLatin1Char('\n'), 0, 0);
    return z.endsWith(QLatin1Char('\r')) ? z.chopped(1).left(80) : z.left(80);
}

// The day plans of the date as one read, with their position (or none, per order), order,
// customer and work step.
QString tagesplaeneSql(const db::Database& db, bool mitWerk, Lastquelle quelle) {
    const QString live = db.falseLiteral();
    // tagesplaeneLesen() reads these columns by number: 0 is the key, 1 to 4 the workers, 5 the
    // machine, 6 the start, 7 and 8 the times, 9 the sort number, 10 the order number. A column
    // added or moved here must be moved there too.
    const QString spalten = db::sqlText(u"SELECT t.{}, t.{}, t.{}, t.{}, t.{}, t.{}, t.{}, t.{}, t.{}, t.{}, a.{}, ", G::tag_nid, G::tag_nperid1,
                                        G::tag_nperid2, G::tag_nperid3, G::tag_nperid4, G::tag_nmasid, G::tag_tstart, G::tag_nsoll,
                                        G::tag_nsoll2, G::tag_nsort, A::auf_cfaufnr);
    // Both variants supply columns 11 to 15. The per-order one puts an empty text in column 11,
    // where the other has the position, so that customer, step and machine keep their numbers. The
    // inner joins drop day plans whose position or order is missing or deleted.
    const QString woher =
        quelle == Lastquelle::Positionen
            ? db::sqlText(u"d.{}, d.{}, r.{}, s.{}, m.{} FROM {} t JOIN {} d ON d.{} = t.{} AND d.\"row_deleted\" = %1 "
                          u"JOIN {} a ON a.{} = d.{} AND a.\"row_deleted\" = %1 ",
                          D::adt_npos, D::adt_mpos, R::adr_cmatch, S::arb_cbez, M::mas_cbez, G::kTable, D::kTable, D::adt_nid, G::tag_nadtid,
                          A::kTable, A::auf_nid, D::adt_naufid)
            : db::sqlText(u"'', a.{}, r.{}, s.{}, m.{} FROM {} t JOIN {} a ON a.{} = t.{} AND a.\"row_deleted\" = %1 ", A::auf_cbetreff,
                          R::adr_cmatch, S::arb_cbez, M::mas_cbez, G::kTable, A::kTable, A::auf_nid, G::tag_naufid);
    // The deleted tests of customer, step and machine belong to the join conditions. In the WHERE
    // clause they would drop each day plan that has no such row, instead of leaving the column
    // null.
    QString sql = spalten +
                  (woher + db::sqlText(u"LEFT JOIN {} r ON r.{} = a.{} AND r.\"row_deleted\" = %1 "
                                       u"LEFT JOIN {} s ON s.{} = t.{} AND s.\"row_deleted\" = %1 LEFT JOIN {} m ON m.{} = t.{} AND m.\"row_deleted\" = %1 "
                                       u"WHERE t.{} = ? AND t.\"row_deleted\" = %1",
                                       R::kTable, R::adr_nid, A::auf_nadrid, S::kTable, S::arb_nid, G::tag_narbid, M::kTable, M::mas_nid,
                                       G::tag_nmasid, G::tag_dfert))
                      .arg(live);
    // This adds a second placeholder after the date, so the values must be bound as date, then
    // unit.
    if (mitWerk)
        // EXISTS: an order filed in two folders of the unit counts once.
        sql += db::sqlText(u" AND EXISTS (SELECT 1 FROM {} z JOIN {} k ON k.{} = z.{} WHERE z.{} = a.{} AND k.{} = %2 AND k.{} = ? "
                           u"AND z.\"row_deleted\" = %1 AND k.\"row_deleted\" = %1)",
                           Z::kTable, K::kTable, K::kat_nid, Z::akt_nkatid, Z::akt_nzuord, A::auf_nid, K::kat_ntyp, K::kat_nwerid)
                   .arg(live)
                   .arg(kAuftragsordner);
    // Unsorted: the engine would sort whole rows; they are put in order by sort number and key
    // afterwards.
    return sql;
}

using db::readRows;

// The ids go to the database in the conditions that inParts() makes, and all results land in one
// hash. An id without a person row is simply absent, and its name is later read as empty.
QHash<qint64, QString> personenNamen(db::Database& db, const QList<qint64>& personen) {
    QHash<qint64, QString> out;
    const std::vector<qint64> ids(personen.begin(), personen.end());
    db::inParts(P::per_nid, ids, [&](const QString& bedingung, const QVariantList& werte) {
        readRows(db, db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE ", P::per_nid, P::per_cnachname, P::per_cvorname, P::kTable) + bedingung,
                    werte, [&](const db::ResultRows& q) {
                        out.insert(q.value(0).toLongLong(),
                                   q.value(1).toString().trimmed() + QStringLiteral(", ") + q.value(2).toString().trimmed());
                    });
    });
    return out;
}

// "07:30" gives 450. Blank or unreadable text gives -1, which cannot be confused with midnight, 0.
int minutenDesTages(const QString& zeit) {
    const QTime t = QTime::fromString(zeit.trimmed(), QStringLiteral("HH:mm"));
    return t.isValid() ? t.hour() * 60 + t.minute() : -1;
}

// The part of a day plan that is the same for each of its workers; it is copied once per worker in
// the person view.
struct Auftragsteil {
    QString auftragpos, arbeitsschritt, kunde, produkt, startzeit;
    double gesamt = 0, vorgabe = 0;
    int sort = 0;
    qint64 tagid = 0;
};
struct Tagesplan {
    Auftragsteil teil;
    std::array<qint64, 4> personen{};
    qint64 maschine = 0;
    QString maschinenName;
};

// The day plans of the date, by sort number and key.
std::vector<Tagesplan> tagesplaeneLesen(db::Database& db, const QDate& tag, qint64 werid, Lastquelle quelle) {
    // The order of the values follows the placeholders in tagesplaeneSql(); the unit is bound
    // under the same condition that adds its clause.
    QVariantList werte{db::toStorage(db.engine(), {QString::fromUtf8(G::tag_dfert), db::FieldType::Date}, db::Value(tag))};
    if (werid != 0)
        werte << werid;
    const bool proAuftrag = quelle == Lastquelle::Auftraege;
    std::vector<Tagesplan> plaene;
    readRows(db, tagesplaeneSql(db, werid != 0, quelle), werte, [&](const db::ResultRows& q) {
        Tagesplan p;
        Auftragsteil& t = p.teil;
        t.tagid = q.value(0).toLongLong();
        t.startzeit = q.value(6).toString().trimmed();
        t.gesamt = q.value(7).toDouble();
        t.vorgabe = q.value(8).toDouble();
        t.sort = q.value(9).toInt();
        // Order number and position are joined as "4711/3" and cut to 30 characters; per order,
        // the number stands alone and uncut.
        t.auftragpos = proAuftrag ? q.value(10).toString().trimmed()
                                  : (q.value(10).toString().trimmed() + QLatin1Char('/') + q.value(11).toString().trimmed()).left(30);
        t.produkt = proAuftrag ? q.value(12).toString().trimmed() : ersteZeile(q.value(12).toString());
        t.kunde = q.value(13).toString().trimmed();
        t.arbeitsschritt = q.value(14).toString().trimmed();
        // The slot number is also the column number, as the key occupies column 0.
        for (int slot = 1; slot <= 4; ++slot)
            p.personen[std::size_t(slot - 1)] = q.value(slot).toLongLong();
        p.maschine = q.value(5).toLongLong();
        p.maschinenName = q.value(15).toString().trimmed();
        plaene.push_back(std::move(p));
    });
    // Ties in the sort number fall to the key, so the order does not depend on how the database
    // returned the rows.
    std::sort(plaene.begin(), plaene.end(), [](const Tagesplan& a, const Tagesplan& b) {
        return a.teil.sort != b.teil.sort ? a.teil.sort < b.teil.sort : a.teil.tagid < b.teil.tagid;
    });
    return plaene;
}

// The order of the rows (person or machine, day plan) by sort number, order and position, then
// name, as indexes; equal rows keep their order.
std::vector<std::size_t> zeilenfolge(const std::vector<std::pair<qint64, Auftragsteil>>& roh, const std::vector<const Lastsumme*>& summeVon) {
    std::vector<std::size_t> folge(roh.size());
    std::iota(folge.begin(), folge.end(), std::size_t(0));
    std::stable_sort(folge.begin(), folge.end(), [&](std::size_t a, std::size_t b) {
        const Auftragsteil &x = roh[a].second, &y = roh[b].second;
        if (x.sort != y.sort)
            return x.sort < y.sort;
        if (const int c = x.auftragpos.compare(y.auftragpos); c != 0)
            return c < 0;
        return summeVon[a]->name < summeVon[b]->name;
    });
    return folge;
}

}  // namespace

// The number is padded to seven characters, so 8.5 gives "   8.50 %"; longer numbers widen the
// text.
QString auslastungText(double prozent) { return QString::asprintf("%7.2f %%", prozent); }

QString uhrzeitPlus(const QString& start, double minuten) {
    const int von = minutenDesTages(start);
    if (von < 0)
        return {};
    // The second modulo brings negative results back into the day. "23:30" plus 45 is 1455, which
    // wraps to 15 and gives "00:15"; "00:10" minus 20 is -10, which becomes 1430 and gives
    // "23:50".
    const int bis = ((von + int(std::lround(minuten))) % 1440 + 1440) % 1440;
    return QStringLiteral("%1:%2").arg(bis / 60, 2, 10, QLatin1Char('0')).arg(bis % 60, 2, 10, QLatin1Char('0'));
}

std::vector<Lastzeile> Werkerlast::details(qint64 wer) const {
    std::vector<Lastzeile> out;
    for (const Lastzeile& z : zeilen)
        if (z.wer == wer)
            out.push_back(z);
    // Being stable, the sort leaves rows with equal sort numbers in the order they have in
    // `zeilen`.
    std::stable_sort(out.begin(), out.end(), [](const Lastzeile& a, const Lastzeile& b) { return a.sortierung < b.sortierung; });
    return out;
}

// The capacities remembered here last for this one call. A caller that builds several loads can
// pass its own Tageskapazitaet to the other overload and reuse them.
Werkerlast lastAufbauen(db::Database& db, const QDate& tag, Lastansicht ansicht, qint64 werid, Lastquelle quelle) {
    Tageskapazitaet kapazitaet(db);
    return lastAufbauen(db, tag, ansicht, werid, kapazitaet, quelle);
}

Werkerlast lastAufbauen(db::Database& db, const QDate& tag, Lastansicht ansicht, qint64 werid, Tageskapazitaet& kapazitaet,
                        Lastquelle quelle) {
    Werkerlast last;
    last.ansicht = ansicht;
    // An invalid date gives an empty load that still carries the requested view, without touching
    // the database.
    if (!tag.isValid())
        return last;
    std::vector<Tagesplan> plaene = tagesplaeneLesen(db, tag, werid, quelle);
    const bool maschinen = ansicht == Lastansicht::Maschine;
    QList<qint64> personen;
    QSet<qint64> gesehen;
    std::vector<std::pair<qint64, Auftragsteil>> roh;  // (person or machine, row)
    QHash<qint64, QString> maschinenNamen;
    for (Tagesplan& p : plaene) {
        // A day plan has one machine at most, so its part can be moved out; without a machine it
        // yields no row.
        if (maschinen) {
            if (p.maschine > 0) {
                maschinenNamen.insert(p.maschine, p.maschinenName);
                roh.emplace_back(p.maschine, std::move(p.teil));
            }
            continue;
        }
        for (qint64 person : p.personen) {
            if (person <= 0)
                continue;
            // Copied, not moved, because up to four workers share the part. Each carries the full
            // minutes: a plan of 120 minutes with two workers adds 120 to both. `gesehen` only
            // keeps the list for the lookups free of duplicates.
            roh.emplace_back(person, p.teil);
            if (!gesehen.contains(person)) {
                gesehen.insert(person);
                personen << person;
            }
        }
    }
    // Machine names came with the day plans, so only the person view needs another read.
    const QHash<qint64, QString> namen = maschinen ? maschinenNamen : personenNamen(db, personen);
    if (!maschinen)
        kapazitaet.vorrat(personen, tag);

    // The ordered map gives `summe` its order by id, and its entries stay in place, which the
    // pointers taken further down rely on.
    std::map<qint64, Lastsumme> summen;  // by id
    std::map<qint64, std::pair<int, QString>> spaetester;  // machine: latest start and its end
    for (const auto& [wer, t] : roh) {
        Lastsumme& s = summen[wer];
        // Ids of 0 or less were filtered out above, so 0 marks a freshly created entry, and name
        // and capacity are fetched once per id.
        if (s.wer == 0) {
            s.wer = wer;
            s.name = namen.value(wer);
            s.kapazitaet = maschinen ? kapazitaet.stunden(0, wer, tag) : kapazitaet.stunden(wer, 0, tag);
        }
        s.geplant += t.vorgabe;  // minutes until the pass below
        if (maschinen) {
            const int start = minutenDesTages(t.startzeit);
            // Starting at -1 means a plan without a readable start never wins; a machine with only
            // such plans keeps "00:00". Of equal starts, the first in sort order stays.
            auto& sp = spaetester.try_emplace(wer, -1, QStringLiteral("00:00")).first->second;
            if (start > sp.first)
                sp = {start, uhrzeitPlus(t.startzeit, t.vorgabe)};
        }
    }
    for (auto& [wer, s] : summen) {
        // With 540 minutes on 8 hours, planned becomes 9 hours, the load 112.5 percent, the rest
        // -1, and the row is red. Capacity 0 drops the minutes, which also avoids the division by
        // zero and leaves the row not red.
        const double minuten = s.kapazitaet != 0 ? s.geplant : 0;
        const double prozent = s.kapazitaet != 0 ? minuten / (s.kapazitaet * 60.0) * 100.0 : 0;
        s.geplant = minuten / 60.0;
        s.prozent = prozent;
        s.auslastung = auslastungText(prozent);
        s.rest = s.kapazitaet - s.geplant;
        s.rot = s.geplant > s.kapazitaet;
        if (maschinen)
            s.belegtBis = spaetester[wer].second;
        last.summe.push_back(s);
    }
    // Each row is built once, in its place.
    std::vector<const Lastsumme*> summeVon;
    // Taken only after the pass above, so the rows below copy finished totals in hours.
    summeVon.reserve(roh.size());
    for (const auto& [wer, t] : roh)
        summeVon.push_back(&summen[wer]);
    last.zeilen.reserve(roh.size());
    // Each index serves both `roh` and `summeVon`. The totals repeat on every row of the same
    // worker or machine, while the times of the single day plan stay in minutes.
    for (std::size_t i : zeilenfolge(roh, summeVon)) {
        const auto& [wer, t] = roh[i];
        const Lastsumme& s = *summeVon[i];
        Lastzeile& z = last.zeilen.emplace_back();
        z.tagid = t.tagid;
        z.wer = wer;
        z.name = s.name;
        z.kapazitaet = s.kapazitaet;
        z.geplant = s.geplant;
        z.rest = s.rest;
        z.auslastung = s.auslastung;
        z.belegtBis = s.belegtBis;
        z.auftragpos = t.auftragpos;
        z.arbeitsschritt = t.arbeitsschritt;
        z.kunde = t.kunde;
        z.produkt = t.produkt;
        z.startzeit = t.startzeit;
        z.gesamtzeit = t.gesamt;
        z.vorgabezeit = t.vorgabe;
        z.sortierung = t.sort;
    }
    return last;
}

}  // namespace mivo::production::dayplan
