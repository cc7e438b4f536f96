/*
 * Turns an order's target times into hours, days and weeks, and reserves hours per capacity group
 * and calendar week. The window from wochenfenster sets the week columns of the grid that
 * kapagridBauen fills from the stored reservations, and aktualkapa walks such a window to set a
 * group's capacity against its load. kalkulationsstunden has to run first for a distribution: it
 * leaves the hours per group as a cursor in the session, whose ticked rows kalkulationVerteilen
 * spreads over the weeks before delivery, replacing the order's reservations. Both cursors are
 * read by column position, so their layouts and readers must change together.
 */
#include "production/planning/Grobplanung.h"

#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "frame/procs/Werktage.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "schema/Fields.h"
#include "production/planning/PlanungDienste.h"
#include "production/planning/Planungswerte.h"

#include <QHash>
#include <QSet>

#include <cmath>
#include <map>
#include <tuple>

namespace mivo::production::planning {

namespace F = mivo::fields;
namespace K = mivo::fields::kapares;
namespace KG = mivo::fields::kapagrp;
namespace S = mivo::fields::sollzeit;
namespace D = mivo::fields::auftragdetail;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }
// Yields the bare condition without a leading AND or a trailing space, so the SQL text before it
// has to end in "WHERE " or "AND " and an ORDER BY behind it has to start with a space.
QString lebt(db::Database& db, const char* alias = nullptr) {
    return (alias ? QString::fromUtf8(alias) + QLatin1Char('.') : QString()) + QStringLiteral("\"row_deleted\" = ") +
           db.falseLiteral();
}

void zuVieleWochen() { frame::basemsgbox(QStringLiteral("Zu viele Wochen")); }

// The quantity a target time's minutes are multiplied with (of the production order or position).
constexpr const char kMenge[] = "menge";

}  // namespace

// Lists `dauer` consecutive weeks from the given calendar week on. A `richtung` of -1 moves the
// start back one week, other values leave it. A length of exactly kMaxWochen is still accepted;
// more shows the message and gives no window, while 0 or a negative length gives a window without
// weeks.
std::optional<Wochenfenster> wochenfenster(int kw, int jahr, int richtung, int dauer, const QDate& heute) {
    if (dauer > kMaxWochen) {
        zuVieleWochen();
        return std::nullopt;
    }
    Wochenfenster f;
    f.erster = frame::wochenMontag(kw, jahr);
    // A week and year that yield no valid Monday, such as an unset week, fall back to today's date
    // as it stands.
    if (!f.erster.isValid())
        f.erster = heute;
    if (richtung == -1)
        f.erster = f.erster.addDays(-7);
    for (int i = 0; i < std::max(0, dauer); ++i) {
        // Each week is looked up by its seventh day, the Sunday when the window starts on a
        // Monday. Around New Year that day can lie in another calendar year than the Monday.
        f.wochen.push_back(sales::kapawoche(f.erster.addDays(7 * i + 6)));
    }
    return f;
}

QString wochenkopf(const sales::Kapawoche& w) { return QStringLiteral("KW %1 %2").arg(w.kw).arg(w.jahr); }

// Takes the hours from the first source that applies: the production orders, then the positions'
// own target times, then those of the positions' articles. The sources are never added together,
// and an order with none of them gives 0.
double grobSollstunden(db::Database& db, qint64 naufid) {
    namespace FA = mivo::fields::fertauftrag;
    namespace AR = mivo::fields::artikel;
    // Returns whether rows were found along with the sum, because a sum of 0 alone could also come
    // from target times of zero. With `jeZeile` each row is rounded before adding, otherwise the
    // total is rounded by the caller; the two can differ by some hundredths.
    const auto summe = [&](const QString& sql, bool jeZeile) {
        double s = 0;
        bool zeilen = false;
        QSqlQuery q = db.exec(sql, {naufid});
        const db::Row row(q);
        while (q.next()) {
            zeilen = true;
            // Minutes to hours: quantity 10, sol_nmenge 2, sol_nte 3 and sol_ntr 6 give 10 * (2 *
            // 3 + 6) / 60 = 2 hours.
            const double h = row.value(kMenge).toDouble() *
                             (row.value(S::sol_nmenge).toDouble() * row.value(S::sol_nte).toDouble() + row.value(S::sol_ntr).toDouble()) / 60.0;
            s += jeZeile ? runden2(h) : h;
        }
        return std::pair(zeilen, s);
    };
    const double a = summe(db::sqlText(u"SELECT f.{} AS {}, s.{}, s.{}, s.{} FROM {} f JOIN {} s ON s.{} = f.{} AND s.\"row_deleted\" = %1"
                                            u" WHERE f.{} = ? AND f.\"row_deleted\" = %1",
                                            FA::far_nmenge, kMenge, S::sol_nmenge, S::sol_nte, S::sol_ntr, FA::kTable, S::kTable,
                                            S::sol_nfarid, FA::far_nid, FA::far_naufid)
                                    .arg(db.falseLiteral()),
                                false).second;
    // Counted separately because the join above finds no row both without production orders and
    // with orders that have no target times. As soon as one production order exists its sum
    // stands, even at 0, and the positions are not consulted.
    const bool hatAuftraege =
        db.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND ", FA::kTable, FA::far_naufid) + lebt(db), {naufid})
            .toLongLong() > 0;
    if (hatAuftraege)
        return runden2(a);
    // One target time of a position's own is enough to settle the source for the whole order:
    // positions without any then add nothing, as the article times are no longer read.
    const auto [eigene, b] = summe(db::sqlText(u"SELECT p.{} AS {}, s.{}, s.{}, s.{} FROM {} p JOIN {} s ON s.{} = p.{} AND s.{} > 0 AND"
                                         u" s.\"row_deleted\" = %1 WHERE p.{} = ? AND p.\"row_deleted\" = %1",
                                         D::adt_nmenge, kMenge, S::sol_nmenge, S::sol_nte, S::sol_ntr, D::kTable, S::kTable,
                                         S::sol_nadtid, D::adt_nid, S::sol_nadtid, D::adt_naufid)
                                 .arg(db.falseLiteral()),
                             true);
    if (eigene)
        return runden2(b);
    const double c = summe(db::sqlText(u"SELECT p.{} AS {}, s.{}, s.{}, s.{} FROM {} p JOIN {} r ON r.{} = p.{} AND r.\"row_deleted\" = %1"
                                       u" JOIN {} s ON s.{} = r.{} AND s.\"row_deleted\" = %1 WHERE p.{} = ? AND p.\"row_deleted\" = %1",
                                       D::adt_nmenge, kMenge, S::sol_nmenge, S::sol_nte, S::sol_ntr, D::kTable, AR::kTable, AR::art_nadtid,
                                       D::adt_nid, S::kTable, S::sol_nartid, AR::art_nid, D::adt_naufid)
                               .arg(db.falseLiteral()),
                           true).second;
    return runden2(c);
}

// Days of 8 hours, rounded up: 16 hours give 2 days, 16.01 give 3. The small deduction keeps
// floating-point noise just above a whole number from adding a day.
int grobTage(double stunden) { return stunden <= 0 ? 0 : int(std::ceil(stunden / 8.0 - 1e-9)); }

// Looks back from the delivery date for a span that holds at least `tage` working days, and gives
// none when the inputs are unusable or no tried span is long enough.
std::optional<QDate> spaetesterFertigungsbeginn(db::Database& db, const QDate& liefertermin, int tage) {
    if (!liefertermin.isValid() || tage <= 0)
        return std::nullopt;
    // The first span is the working days stretched to calendar days plus 3, then a week more per
    // try, up to twice `tage`. For 10 days that is 14 + 3 = 17, and the next try, 24, already
    // exceeds the limit of 20. A hit at 17 returns the date 24 days before delivery, since a
    // further week is put in front.
    for (int i = int(std::ceil(tage * 7.0 / 5.0 - 1e-9)) + 3; i <= 2 * tage; i += 7)
        if (frame::werktage(db, liefertermin.addDays(-i), liefertermin) >= tage)
            return liefertermin.addDays(-i - 7);
    return std::nullopt;
}

// The order's earliest reservation wins over the week passed in, which is used when nothing is
// reserved. The sort by year before week matters: week 50 of one year must come before week 2 of
// the next.
frame::Kalenderwoche startwoche(db::Database& db, qint64 naufid, int aufKw, int aufJahr, const QDate& heute) {
    frame::Kalenderwoche w{aufKw, aufJahr};
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND ", K::krs_njahr, K::krs_nkw, K::kTable, K::krs_naufid) +
                              lebt(db) + db::sqlText(u" ORDER BY {}, {}", K::krs_njahr, K::krs_nkw),
                          {naufid});
    const db::Row row(q);
    if (q.next())
        w = {int(row.id(K::krs_nkw)), int(row.id(K::krs_njahr))};
    // A missing year is filled with the calendar-week year of `heute`, which near New Year can
    // differ from the year of the date. The week number stays as it is, even at 0.
    if (w.jahr == 0)
        w.jahr = frame::kalenderwoche(heute).jahr;
    return w;
}

// Rebuilds the grid with one row per capacity group: column 0 holds the name, columns 1 to n the
// weeks of the window, the last column the group id. kalkulationVerteilen finds the id through
// that last place, so new columns must not go behind it.
db::Cursor& kapagridBauen(db::DataSession& session, qint64 naufid, const Wochenfenster& fenster, qint64 werk) {
    db::Database& db = session.database();
    // An empty set means no restriction. Thus `werk` 0 shows all groups, and so does a `werk` for
    // which the query finds no assignment.
    QSet<qint64> erlaubt;
    if (werk != 0) {
        namespace KA = mivo::fields::kategorien;
        namespace KZ = mivo::fields::katzuordnung;
        QSqlQuery q = db.exec(db::sqlText(u"SELECT z.{} FROM {} z JOIN {} k ON k.{} = z.{} AND k.\"row_deleted\" = %1"
                                          u" WHERE k.{} = ? AND z.{} = 39 AND z.\"row_deleted\" = %1",
                                          KZ::akt_nzuord, KZ::kTable, KA::kTable, KA::kat_nid, KZ::akt_nkatid, KA::kat_nwerid,
                                          KZ::akt_nstatus)
                                  .arg(db.falseLiteral()),
                              {werk});
        while (q.next())
            erlaubt.insert(q.value(0).toLongLong());
    }
    std::vector<std::pair<qint64, QString>> gruppen;
    {
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE ", KG::kgr_nid, KG::kgr_cbez, KG::kTable) + lebt(db) +
                              db::sqlText(u" ORDER BY {}", KG::kgr_nid));
        const db::Row row(q);
        while (q.next()) {
            const qint64 id = row.id(KG::kgr_nid);
            if (erlaubt.isEmpty() || erlaubt.contains(id))
                gruppen.emplace_back(id, row.text(KG::kgr_cbez).trimmed());
        }
    }
    // Several reservations of the same group and week add up in one cell. The year is part of the
    // key, so that equal week numbers of two years stay apart. Reservations outside the window or
    // of groups left out are read here but reach no cell.
    std::map<std::tuple<qint64, int, int>, double> minuten;
    {
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = ? AND ", K::krs_nkgrid, K::krs_nkw, K::krs_njahr,
                                          K::krs_nzeit, K::kTable, K::krs_naufid) +
                                  lebt(db),
                              {naufid});
        const db::Row row(q);
        while (q.next())
            minuten[{row.id(K::krs_nkgrid), int(row.id(K::krs_nkw)), int(row.id(K::krs_njahr))}] += row.value(K::krs_nzeit).toDouble();
    }
    std::vector<db::FieldMeta> felder{{QStringLiteral("kapazitätsgruppe"), db::FieldType::Character, 50, 0, QStringLiteral("Kapazitätsgruppe")}};
    for (std::size_t i = 0; i < fenster.wochen.size(); ++i)
        felder.push_back({QStringLiteral("feld%1").arg(i), db::FieldType::Numeric, 12, 2, wochenkopf(fenster.wochen[i])});
    felder.push_back({n(K::krs_nkgrid), db::FieldType::Integer});
    db::Cursor& c = session.createCursor(n(kKapagrid), felder);
    // Rows are set whole: an empty cell stays NULL (no reservation), as the grid shows it.
    for (const auto& [id, name] : gruppen) {
        std::vector<db::Value> zeile{db::Value(name)};
        for (const sales::Kapawoche& w : fenster.wochen) {
            const auto it = minuten.find({id, w.kw, w.jahr});
            zeile.push_back(it == minuten.end() ? db::Value::null(db::FieldType::Numeric) : db::Value::numeric(stunden(it->second), 2));
        }
        zeile.push_back(db::Value(id));
        c.append();
        c.rowAt(c.position()).values = std::move(zeile);
    }
    c.first();
    return c;
}

// Gives capacity and load per week for one group. Both figures come from services that may not be
// registered; a missing one is reported in `nichtVerfuegbar` and its figures are left untouched,
// while the weeks are still listed.
Last aktualkapa(db::Database& db, const Wochenfenster& fenster, qint64 gruppe) {
    Last last;
    const PlanungDienste& dienste = planungDienste();
    last.kapazitaetDa = static_cast<bool>(dienste.kapazitaet);
    last.istDa = static_cast<bool>(dienste.istkapa);
    if (!dienste.kapazitaet)
        last.nichtVerfuegbar << frame::nichtVerfuegbarText("kapazitaet", QStringLiteral("Kapazitätsberechnung nicht verfügbar"));
    if (!dienste.istkapa)
        last.nichtVerfuegbar << frame::nichtVerfuegbarText("istkapa", QStringLiteral("Istkapazität nicht verfügbar"));
    qint64 g = gruppe;
    QString name;
    {
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE ", KG::kgr_nid, KG::kgr_cbez, KG::kTable) + lebt(db) +
                              db::sqlText(u" ORDER BY {}", KG::kgr_nid));
        const db::Row row(q);
        bool gefunden = false;
        // The first group by id is taken provisionally and replaced once the wanted one turns up.
        // An unknown or deleted `gruppe` therefore shows the first group; without groups the id
        // passed in is kept and the name stays empty.
        while (q.next() && !gefunden) {
            const qint64 id = row.id(KG::kgr_nid);
            if (name.isNull() || id == gruppe) {
                g = id;
                name = row.text(KG::kgr_cbez).trimmed();
                gefunden = id == gruppe;
            }
        }
    }
    for (const sales::Kapawoche& w : fenster.wochen) {
        Lastwoche l;
        l.woche = w;
        l.gruppe = name;
        if (dienste.kapazitaet) {
            // A set, because a person may appear in several rows: the capacity of every such row
            // counts, the person counts as one worker.
            QSet<qint64> personen;
            for (const Kapazitaetszeile& z : dienste.kapazitaet(db, w.kw, w.jahr, g))
                if (z.gruppe == g) {
                    // Machines stand in rows without person: capacity, but no worker.
                    if (z.person > 0)
                        personen.insert(z.person);
                    l.soll += z.kapa - z.fehl;
                }
            l.werker = int(personen.size());
        }
        if (dienste.istkapa) {
            const Istkapazitaet ik = dienste.istkapa(db, w.kw, w.jahr, g);
            // The list may hold several entries for the group, so they are added, each rounded
            // first.
            for (const auto& [grp, h] : ik.ist)
                if (grp == g)
                    l.ist += runden2(h);
            l.reserviert = ik.reserviert.value(g);
        }
        l.soll = runden2(l.soll);
        l.ist = runden2(l.ist);
        last.wochen.push_back(l);
    }
    return last;
}

// Sums the hours of the positions' article target times per capacity group, the group being that
// of the work step. Unlike grobSollstunden it reads neither production orders nor target times of
// the positions themselves, so the two totals need not agree.
db::Cursor& kalkulationsstunden(db::DataSession& session, qint64 naufid) {
    db::Database& db = session.database();
    namespace AR = mivo::fields::artikel;
    namespace A = mivo::fields::arbeitsschritte;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT a.{}, p.{}, s.{}, s.{}, s.{} FROM {} p JOIN {} r ON r.{} = p.{} AND r.\"row_deleted\" = %1"
                                      u" JOIN {} s ON s.{} = r.{} AND s.\"row_deleted\" = %1"
                                      u" JOIN {} a ON a.{} = s.{} AND a.\"row_deleted\" = %1"
                                      u" WHERE p.{} = ? AND p.\"row_deleted\" = %1",
                                      A::arb_nkgrid, D::adt_nmenge, S::sol_nmenge, S::sol_nte, S::sol_ntr, D::kTable, AR::kTable,
                                      AR::art_nadtid, D::adt_nid, S::kTable, S::sol_nartid, AR::art_nid, A::kTable, A::arb_nid,
                                      S::sol_narbid, D::adt_naufid)
                              .arg(db.falseLiteral()),
                          {naufid});
    const db::Row row(q);
    std::map<qint64, double> jeGruppe;
    while (q.next())
        jeGruppe[row.id(A::arb_nkgrid)] += runden2((row.value(D::adt_nmenge).toDouble() * row.value(S::sol_nmenge).toDouble() *
                                                        row.value(S::sol_nte).toDouble() +
                                                    row.value(S::sol_ntr).toDouble()) /
                                                   60.0);
    QHash<qint64, QString> namen;
    {
        QSqlQuery g = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE ", KG::kgr_nid, KG::kgr_cbez, KG::kTable) + lebt(db));
        const db::Row gruppe(g);
        while (g.next())
            namen.insert(gruppe.id(KG::kgr_nid), gruppe.text(KG::kgr_cbez).trimmed());
    }
    // kalkulationVerteilen reads these columns by number: 0 the tick, 1 the name, 2 the hours, 3
    // the group id. The rows start unticked, so nothing is distributed until a choice is made.
    db::Cursor& c = session.createCursor(n(kSumsoll), {{QStringLiteral("auswahl"), db::FieldType::Logical, 0, 0, QStringLiteral("Auswahl")},
                                                       {QStringLiteral("gruppe"), db::FieldType::Character, 50, 0, QStringLiteral("Gruppe")},
                                                       {QStringLiteral("sollzeit"), db::FieldType::Numeric, 12, 2, QStringLiteral("Std.")},
                                                       {n(A::arb_nkgrid), db::FieldType::Integer}});
    for (const auto& [gruppe, h] : jeGruppe) {
        c.append();
        const int r = c.position();
        c.setValue(r, 0, db::Value(false));
        // A group that is deleted or unknown keeps its hours and appears with an empty name.
        c.setValue(r, 1, db::Value(namen.value(gruppe)));
        c.setValue(r, 2, db::Value::numeric(runden2(h), 2));
        c.setValue(r, 3, db::Value(gruppe));
    }
    c.first();
    return c;
}

// Rounds up to weeks of 5 working days: 5 days give 1 week, 6 give 2.
int vorlaufWochen(int tage) { return tage <= 0 ? 0 : (tage + 4) / 5; }

// Spreads the ticked group hours evenly over the weeks before delivery and stores the result at
// once. The inputs are checked before anything is built or deleted, so a refused call leaves grid
// and reservations as they were.
std::optional<Wochenfenster> kalkulationVerteilen(db::DataSession& session, qint64 naufid, const QDate& liefertermin, int wochen,
                                                  qint64 werk, const QDate& heute) {
    if (wochen > kMaxWochen) {
        zuVieleWochen();
        return std::nullopt;
    }
    if (wochen <= 0 || !liefertermin.isValid()) {
        frame::basemsgbox(QStringLiteral("Bitte geben Sie einen Liefertermin und eine Durchlaufzeit von mindestens einer Woche ein"));
        return std::nullopt;
    }
    db::Cursor* summen = session.cursor(n(kSumsoll));
    // The window ends with the week before the delivery week: delivery in week 20 with 3 weeks
    // starts in week 17 and covers 17, 18 and 19.
    const frame::Kalenderwoche start = frame::kalenderwoche(liefertermin.addDays(-qint64(wochen) * 7));
    std::optional<Wochenfenster> fenster = wochenfenster(start.kw, start.jahr, 1, wochen, heute);
    if (!fenster)
        return std::nullopt;
    // The grid must be built before the deletion below, as it takes over the stored reservations
    // of the window. Groups that are not ticked keep those values in it.
    db::Cursor& grid = kapagridBauen(session, naufid, *fenster, werk);
    const int gruppeSpalte = grid.fieldCount() - 1;
    for (int s = 0; summen && s < summen->rowCount(); ++s) {
        if (!summen->value(s, 0).toBool())
            continue;
        const qint64 gruppe = summen->value(s, 3).toInt();
        int zeile = -1;
        for (int r = 0; r < grid.rowCount() && zeile < 0; ++r)
            if (grid.value(r, gruppeSpalte).toInt() == gruppe)
                zeile = r;
        // A ticked group can be missing from the grid, for instance when `werk` leaves it out. It
        // gets a row of its own so that its hours are still reserved.
        if (zeile < 0) {
            grid.append();
            zeile = grid.position();
            grid.setValue(zeile, 0, summen->value(s, 1));
            grid.setValue(zeile, gruppeSpalte, db::Value(gruppe));
        }
        // Shown with 2 decimals, stored unrounded: 10 hours over 3 weeks reserve 200 minutes each.
        const double jeWoche = summen->value(s, 2).toDouble() / wochen;
        // Overwrites every week of the row, so hours reserved earlier for this group are replaced
        // and not added to.
        for (int i = 1; i < gruppeSpalte; ++i)
            grid.rowAt(zeile).values[std::size_t(i)] = db::Value::numeric(jeWoche, 4);
    }
    db::Transaction tx(session.database());
    // Removes all reservations of the order, including those outside the window, before the grid
    // is written back. Deletion and saving share one transaction, so that the order is not left
    // without reservations between the two.
    session.deleteWhere(n(K::kTable), db::sqlText(u"{} = ?", K::krs_naufid), {naufid});
    sales::kapaSpeichern(session, naufid, grid, fenster->wochen);
    tx.commit();
    grid.first();
    return fenster;
}

}  // namespace mivo::production::planning
