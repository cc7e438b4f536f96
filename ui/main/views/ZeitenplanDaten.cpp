/*
 * Loads everything the time plan shows for a window of kGeladeneTage days into one Zeitenplan.
 * ladeZeitenplan builds a single condition over the plan rows and reuses it for plan rows,
 * bookings, target times and positions, so these queries agree on the selection. The booking
 * filter is applied in memory, which is why plan rows and bookings are read first and chart rows
 * are built afterwards from what remains. Purchase orders come last and depend on the window
 * rather than on the node's conditions. vorhandenePlanzeilen later reads the ids now present in
 * the same window.
 */
#include "ui/main/views/ZeitenplanDaten.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "ui/main/lists/ResultSet.h"
#include "ui/main/lists/StoredCondition.h"

#include <algorithm>

namespace mivo::nav::views {

namespace F = mivo::fields;
namespace T = mivo::fields::tagplan;
using lists::ColumnKind;
using lists::Sql;

// Built on the first call and returned by reference, so callers share one list that lasts until
// the program ends.
const QStringList& planfilterTexte() {
    static const QStringList texte{QStringLiteral("alle"), QStringLiteral("alle unerledigte"),
                                   QStringLiteral("nur in Planung befindliche"), QStringLiteral("nur in Fertigung befindliche")};
    return texte;
}

const QStringList& plansortierungTexte() {
    static const QStringList texte{QStringLiteral("Sortierung nach Kunde"), QStringLiteral("Sortierung nach Auftrags-Nr."),
                                   QStringLiteral("Sortierung nach Liefertermin")};
    return texte;
}

// Views up to 1 start on the given date, wider ones on the Monday of its week. dayOfWeek() is 1
// for Monday, so a Wednesday (3) moves back two days and a Sunday (7) six.
QDate ersterTag(const QDate& datum, int ansicht) {
    if (ansicht <= 1)
        return datum;
    return datum.addDays(1 - datum.dayOfWeek());
}

namespace {

// The plan rows of the period under the node's conditions, as a WHERE text over "tagplan".
Sql planBedingung(db::Database& db, const ZeitenplanAnfrage& a, const QDate& von) {
    // Both ends are included, hence the minus one: n days from `von` end on von + n - 1. The
    // columns carry the table name because this text is also placed in a join where the other
    // table has a row_deleted column too.
    Sql out{db::sqlText(u"{}.row_deleted = %1 AND {}.{} >= ? AND {}.{} <= ?", T::kTable, T::kTable, T::tag_dfert, T::kTable,
                        T::tag_dfert)
                .arg(db.falseLiteral()),
            {von, von.addDays(kGeladeneTage - 1)}};
    const lists::ListQuery tagplan(db.engine(), QString::fromLatin1(T::kTable), QString::fromLatin1(T::tag_nid));
    // Both the menu entry's filter and the node's condition apply; each travels with a German
    // phrase naming its source.
    for (const auto& [text, woher] : {std::pair{a.filterAusdruck, QStringLiteral("im Filter des Menüeintrags \"%1\"").arg(a.quelle)},
                                      std::pair{a.knotenBedingung, QStringLiteral("des Knotens \"%1\"").arg(a.quelle)}}) {
        const Sql c = lists::storedCondition(tagplan, text, woher);
        // An empty condition must be skipped, since " AND ()" would not be valid SQL.
        if (c.text.isEmpty())
            continue;
        // The brackets keep an OR inside the stored text from escaping the date window. Text and
        // values are appended together, so the order of the question marks matches the order of
        // the parameters.
        out.text += QStringLiteral(" AND (") + c.text + u')';
        out.params += c.params;
    }
    return out;
}

// The query `text` with the plan condition in place of its "%1" and the condition's values.
Sql mit(QString text, const Sql& bedingung) {
    // The values are passed once, so `text` may contain "%1" only once, and values for any further
    // question marks must be added in text order by the caller. The inserted condition is not
    // scanned again, so percent signs in it survive.
    return Sql{text.replace(QStringLiteral("%1"), bedingung.text), bedingung.params};
}

// Null or unreadable values become 0, so sums and products below need no check of their own.
double zahl(const QVariant& v) { return v.toDouble(); }

// Reads the plan rows in display order: day, tag_nsort, start time, then tag_narbid. The select
// list, the list of column kinds and the r[...] indices run in parallel, so a new column has to be
// added at the same place in all three.
void ladePlan(db::Database& db, const Sql& bedingung, Zeitenplan& z) {
    const Sql q = mit(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE %1 "
                                  u"ORDER BY {}, {}, {}, {}",
                                  T::tag_nid, T::tag_nadtid, T::tag_dfert, T::tag_tvon, T::tag_tbis, T::tag_narbid, T::tag_nperid1,
                                  T::tag_nperid2, T::tag_nperid3, T::tag_nperid4, T::tag_nsoll2, T::tag_tstart, T::tag_nsolid,
                                  T::tag_nmenge, T::tag_lschnell, T::tag_tist, T::tag_lschicht, T::tag_nraff, T::tag_nsoll,
                                  T::kTable, T::tag_dfert, T::tag_nsort, T::tag_tvon, T::tag_narbid),
                      bedingung);
    using K = ColumnKind;
    const auto rows = lists::ResultSet::fetch(
        db, q, {K::Integer, K::Integer, K::Date, K::DateTime, K::DateTime, K::Integer, K::Integer, K::Integer, K::Integer, K::Integer,
                K::Number, K::Text, K::Integer, K::Number, K::Logical, K::Number, K::Logical, K::Integer, K::Number});
    z.plan.reserve(rows.size());
    // Numbers the rows 1, 2, 3 in the order read. The chart later uses this number to order
    // positions that tie on the chosen sorting.
    int sort = 0;
    for (const auto& r : rows) {
        Planzeile p;
        p.id = r[0].toLongLong();
        p.position = r[1].toLongLong();
        p.datum = r[2].toDate();
        p.von = r[3].toDateTime();
        p.bis = r[4].toDateTime();
        p.schritt = r[5].toLongLong();
        // Columns 6 to 9 hold the four workers of the row.
        for (int i = 0; i < 4; ++i)
            p.werker[std::size_t(i)] = r[std::size_t(6 + i)].toLongLong();
        p.soll2 = zahl(r[10]);
        p.start = r[11].toString().trimmed();
        p.sollzeit = r[12].toLongLong();
        p.menge = zahl(r[13]);
        p.schnell = r[14].toBool();
        p.ist = zahl(r[15]);
        p.schicht = r[16].toBool();
        p.raff = r[17].toLongLong();
        p.soll = zahl(r[18]);
        p.sort = ++sort;
        z.plan.push_back(std::move(p));
    }
}

// Reads the bookings that belong to the selected plan rows. The inner join brings the plan table
// in so that the shared condition can be applied to it.
void ladeBuchungen(db::Database& db, const Sql& bedingung, Zeitenplan& z) {
    namespace I = F::istzeit;
    // "%2" is replaced before mit() inserts the condition; the other way round, a "%2" inside a
    // stored condition, such as in a LIKE pattern, would be overwritten as well.
    const Sql q = mit(db::sqlText(u"SELECT i.{}, i.{}, i.{}, i.{}, i.{}, i.{}, i.{} FROM {} i INNER JOIN {} ON {}.{} = i.{} "
                                  u"WHERE i.row_deleted = %2 AND %1 ORDER BY i.{}",
                                  I::ist_nid, I::ist_ntagid, I::ist_nperid, I::ist_nart, I::ist_tbeginn, I::ist_ddatum, I::ist_nte,
                                  I::kTable, T::kTable, T::kTable, T::tag_nid, I::ist_ntagid, I::ist_nid)
                          .replace(QStringLiteral("%2"), db.falseLiteral()),
                      bedingung);
    using K = ColumnKind;
    const auto rows =
        lists::ResultSet::fetch(db, q, {K::Integer, K::Integer, K::Integer, K::Integer, K::DateTime, K::DateTime, K::Number});
    z.buchungen.reserve(rows.size());
    // The values fill Buchung by position, so their order has to follow its members.
    for (const auto& r : rows)
        z.buchungen.push_back({r[0].toLongLong(), r[1].toLongLong(), r[2].toLongLong(), int(r[3].toLongLong()), r[4].toDateTime(),
                               r[5].toDateTime(), zahl(r[6])});
}

// Fills the lookup tables keyed by id. Persons and work steps are read in full, whatever the
// window; only target times are limited to the plan.
void ladeNamen(db::Database& db, const Sql& bedingung, Zeitenplan& z) {
    using K = ColumnKind;
    const QString live = db.falseLiteral();
    for (const auto& r : lists::ResultSet::fetch(
             db, Sql{db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE row_deleted = %1", F::person::per_nid, F::person::per_cvorname,
                                 F::person::per_cnachname, F::person::kTable)
                         .arg(live),
                     {}},
             {K::Integer, K::Text, K::Text}))
        z.personen.insert(r[0].toLongLong(), {r[1].toString(), r[2].toString()});
    for (const auto& r : lists::ResultSet::fetch(
             db, Sql{db::sqlText(u"SELECT {}, {} FROM {} WHERE row_deleted = %1", F::arbeitsschritte::arb_nid,
                                 F::arbeitsschritte::arb_cbez, F::arbeitsschritte::kTable)
                         .arg(live),
                     {}},
             {K::Integer, K::Text}))
        z.schritte.insert(r[0].toLongLong(), r[1].toString());
    namespace S = F::sollzeit;
    // The inner select uses the shared condition, which knows nothing of the booking filter.
    // Target times of plan rows already removed by that filter can therefore be loaded too.
    const Sql q = mit(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE row_deleted = %2 AND {} IN (SELECT {}.{} FROM {} WHERE %1)",
                                  S::sol_nid, S::sol_nmenge, S::sol_nte, S::sol_ntr, S::kTable, S::sol_nid, T::kTable, T::tag_nsolid,
                                  T::kTable)
                          .replace(QStringLiteral("%2"), live),
                      bedingung);
    for (const auto& r : lists::ResultSet::fetch(db, q, {K::Integer, K::Number, K::Number, K::Number}))
        z.sollzeiten.insert(r[0].toLongLong(), {zahl(r[1]), zahl(r[2]), zahl(r[3])});
}

// A chart row together with the values the filter for unfinished positions needs. `menge` here is
// the quantity of the order position, whereas zeile.menge is later taken from the plan row.
struct Positionswerte {
    Zeitenplanzeile zeile;
    bool planOk = false;
    double menge = 0, geliefert = 0;
};

// Reads the positions that have selected plan rows and whose order has status 11. Using IN instead
// of a join to the plan keeps a position with several plan rows from being repeated for each of
// them. The left join keeps positions whose address is missing, with an empty customer. No order
// is requested, as ladeZeitenplan sorts the result.
std::vector<Positionswerte> ladePositionen(db::Database& db, const Sql& bedingung, const ZeitenplanAnfrage& a) {
    namespace A = F::auftrag;
    namespace P = F::auftragdetail;
    namespace M = F::adrmatch;
    const QString live = db.falseLiteral();
    Sql q = mit(db::sqlText(u"SELECT a.{}, m.{}, p.{}, p.{}, p.{}, p.{}, p.{}, p.{}, p.{}, a.{}, a.{}, a.{}, p.{}, p.{}, p.{}, p.{}, "
                            u"a.{}, p.{}, p.{} FROM {} p INNER JOIN {} a ON a.{} = p.{} AND a.row_deleted = %2 "
                            u"LEFT JOIN {} m ON m.{} = a.{} AND m.row_deleted = %2 "
                            u"WHERE p.row_deleted = %2 AND a.{} = 11 AND p.{} IN (SELECT {}.{} FROM {} WHERE %1)",
                            A::auf_cfaufnr, M::adr_cmatch, P::adt_npos, P::adt_nid, P::adt_cprodukt, P::adt_cmaterial, P::adt_nmenge,
                            P::adt_nsoll_te, P::adt_nsoll_tr, A::auf_lpruefk, A::auf_lprueft, A::auf_lkost, P::adt_lbestellt,
                            P::adt_lkomplett, P::adt_dldate, P::adt_dldate2, A::auf_dldate, P::adt_lplanok, P::adt_ngeliefert,
                            P::kTable, A::kTable, A::auf_nid, P::adt_naufid, M::kTable, M::adr_nid, A::auf_nadrid, A::auf_nstatus,
                            P::adt_nid, T::kTable, T::tag_nadtid, T::kTable)
                    .replace(QStringLiteral("%2"), live),
                bedingung);
    // Narrows the positions by folder. Marked folders take precedence, and the single ordnerId is
    // used only when none is marked; with neither, this restriction is left out.
    if (a.ordnerId != 0 || !a.ordner.marked.empty()) {
        lists::FolderChoice choice = a.ordner;
        if (choice.marked.empty())
            choice.marked.push_back(a.ordnerId);
        const lists::FolderPredicate p = lists::folderPredicate(db::sqlText(u"a.{}", A::auf_nid), choice,
                                                                lists::FolderSet::read(db), a.ordnerTyp, false);
        if (!p.set.text.isEmpty()) {
            // Appended behind the plan condition, so its values also have to follow those of the
            // plan condition.
            q.text += QStringLiteral(" AND (") + p.set.text + u')';
            q.params += p.set.params;
        }
    }
    using K = ColumnKind;
    const auto rows = lists::ResultSet::fetch(db, q,
                                              {K::Text, K::Text, K::Text, K::Integer, K::Text, K::Text, K::Number, K::Number, K::Number,
                                               K::Logical, K::Logical, K::Logical, K::Logical, K::Logical, K::Date, K::Date, K::Date,
                                               K::Logical, K::Number});
    std::vector<Positionswerte> out;
    out.reserve(rows.size());
    for (const auto& r : rows) {
        Positionswerte w;
        Zeitenplanzeile& z = w.zeile;
        z.auftrag = r[0].toString();
        z.kunde = r[1].toString();
        z.pos = r[2].toString();
        z.position = r[3].toLongLong();
        z.produkt = r[4].toString();
        z.material = r[5].toString();
        w.menge = zahl(r[6]);
        // Quantity times the value per piece plus a fixed share: 10 pieces at 2.5 with 30 fixed
        // give 55.
        z.sollzeit = w.menge * zahl(r[7]) + zahl(r[8]);
        // Columns 9 to 13 are the five flags, three from the order and then two from the position,
        // in lamp order.
        for (int i = 0; i < 5; ++i)
            z.lampen[std::size_t(i)] = r[std::size_t(9 + i)].toBool();
        z.liefertermin = r[14].toDate();
        z.gewuenscht = r[15].toDate();
        z.auftragstermin = r[16].toDate();
        w.planOk = r[17].toBool();
        w.geliefert = zahl(r[18]);
        out.push_back(std::move(w));
    }
    return out;
}

// Reads purchase order positions with status 0 that have at least one of four dates in the window
// and belong to an order position planned in it. The node's conditions and the filter are not
// applied, so entries can refer to positions without a chart row; zeichneBestellungen picks by
// position id. Finished orders are included and carry the `erledigt` flag.
void ladeBestellungen(db::Database& db, const QDate& von, Zeitenplan& z) {
    namespace S = F::bestell;
    namespace B = F::bestelldetails;
    namespace M = F::adrmatch;
    namespace E = F::mengeneinheit;
    const QString live = db.falseLiteral();
    const QDate bis = von.addDays(kGeladeneTage - 1);
    // Ten question marks take five pairs of the same window: four for the order dates and one for
    // the plan date. Another BETWEEN needs another pair.
    const Sql q{db::sqlText(u"SELECT s.{}, b.{}, b.{}, b.{}, s.{}, b.{}, m.{}, b.{}, b.{}, e.{}, b.{}, s.{}, b.{}, s.{}, b.{}, s.{} "
                            u"FROM {} b INNER JOIN {} s ON s.{} = b.{} AND s.row_deleted = %1 "
                            u"LEFT JOIN {} m ON m.{} = s.{} AND m.row_deleted = %1 "
                            u"LEFT JOIN {} e ON e.{} = b.{} AND e.row_deleted = %1 "
                            u"WHERE b.row_deleted = %1 AND s.{} = 0 AND (s.{} BETWEEN ? AND ? OR b.{} BETWEEN ? AND ? "
                            u"OR s.{} BETWEEN ? AND ? OR b.{} BETWEEN ? AND ?) "
                            u"AND b.{} IN (SELECT {} FROM {} WHERE row_deleted = %1 AND {} BETWEEN ? AND ?) ORDER BY s.{}, b.{}",
                            S::bes_dbdate, B::bdt_dldate2, B::bdt_nmenge2, B::bdt_nmenge, S::bes_nid, B::bdt_nid, M::adr_cmatch,
                            B::bdt_mpos, B::bdt_mtext2, E::ein_cbez, B::bdt_dldate4, S::bes_dldate3, B::bdt_dldate, S::bes_dldate,
                            B::bdt_nadtid, S::bes_lerledigt, B::kTable, S::kTable, S::bes_nid, B::bdt_nbesid, M::kTable, M::adr_nid,
                            S::bes_nadrid, E::kTable, E::ein_nid, B::bdt_neinid2, S::bes_nstatus, S::bes_dldate, B::bdt_dldate,
                            S::bes_dldate3, B::bdt_dldate4, B::bdt_nadtid, T::tag_nadtid, T::kTable, T::tag_dfert, S::bes_nid,
                            B::bdt_nid)
                    .arg(live),
                {von, bis, von, bis, von, bis, von, bis, von, bis}};
    using K = ColumnKind;
    const auto rows = lists::ResultSet::fetch(db, q,
                                              {K::Date, K::Date, K::Number, K::Number, K::Integer, K::Integer, K::Text, K::Text,
                                               K::Text, K::Text, K::Date, K::Date, K::Date, K::Date, K::Integer, K::Logical});
    for (const auto& r : rows) {
        Bestellposition b;
        b.bestellt = r[0].toDate();
        b.geliefert = r[1].toDate();
        b.liefermenge = zahl(r[2]);
        b.menge = zahl(r[3]);
        b.beleg = r[4].toLongLong();
        b.id = r[5].toLongLong();
        b.lieferant = r[6].toString();
        b.text = r[7].toString();
        b.abmessung = r[8].toString();
        b.einheit = r[9].toString();
        // The position's own date goes before the one of the order, for the confirmed and for the
        // requested date alike. An entry can thus be loaded for an order date inside the window
        // and still carry a `termin` outside it, when its position has a later date.
        b.bestaetigt = r[10].toDate().isValid() ? r[10].toDate() : r[11].toDate();
        b.termin = r[12].toDate().isValid() ? r[12].toDate() : r[13].toDate();
        b.position = r[14].toLongLong();
        b.erledigt = r[15].toBool();
        z.bestellungen.push_back(std::move(b));
    }
}

// Negative, zero or positive like QString::compare; names differing only in case count as equal
// and go on to the tie-breakers.
int vergleicheText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive); }

}  // namespace

// The steps build on each other: bookings are needed to filter plan rows, the remaining plan rows
// decide which positions get a chart row, and without chart rows no purchase orders are read.
Zeitenplan ladeZeitenplan(db::Database& db, const ZeitenplanAnfrage& a) {
    Zeitenplan z;
    // An invalid date in the request means today.
    z.erster = ersterTag(a.datum.isValid() ? a.datum : QDate::currentDate(), a.ansicht);
    const Sql bedingung = planBedingung(db, a, z.erster);
    ladePlan(db, bedingung, z);
    ladeBuchungen(db, bedingung, z);
    // "nur in Planung": plan rows without a booking; "nur in Fertigung": with one.
    if (a.filter == Planfilter::InPlanung || a.filter == Planfilter::InFertigung) {
        // Collected before anything is erased, because both removals below test against it.
        QSet<qint64> gebucht;
        for (const Buchung& b : z.buchungen)
            gebucht.insert(b.planzeile);
        const bool mitBuchung = a.filter == Planfilter::InFertigung;
        // Removes rows whose state differs from the wanted one. For InPlanung mitBuchung is false,
        // so a plan row found in `gebucht` goes and one without bookings stays; InFertigung works
        // the other way round.
        z.plan.erase(std::remove_if(z.plan.begin(), z.plan.end(),
                                    [&](const Planzeile& p) { return gebucht.contains(p.id) != mitBuchung; }),
                     z.plan.end());
        // Closes the gaps left by the removed rows, so the numbers run from 1 again.
        int sort = 0;
        for (Planzeile& p : z.plan)
            p.sort = ++sort;
        // Every booking's plan row is in `gebucht`, so InPlanung empties the list and InFertigung
        // keeps all of it.
        z.buchungen.erase(std::remove_if(z.buchungen.begin(), z.buchungen.end(),
                                         [&](const Buchung& b) { return gebucht.contains(b.planzeile) != mitBuchung; }),
                          z.buchungen.end());
    }
    ladeNamen(db, bedingung, z);

    // The chart rows: each position once, with the sums of its kept plan rows.
    QHash<qint64, int> ersteZeile;  // position -> index of its first plan row
    // Target and actual time per position, in that order. A missing entry starts at 0 and 0.
    QHash<qint64, std::pair<double, double>> summen;
    // Plan rows are still in sort order, so the first index seen for a position is its earliest
    // row. Two rows with targets 3 and 4 and actuals 2 and 0 add up to 7 and 2.
    for (int i = 0; i < int(z.plan.size()); ++i) {
        const Planzeile& p = z.plan[std::size_t(i)];
        if (!ersteZeile.contains(p.position))
            ersteZeile.insert(p.position, i);
        auto& s = summen[p.position];
        s.first += p.soll;
        s.second += p.ist;
    }
    const QString suche = a.suche.trimmed();
    for (Positionswerte& w : ladePositionen(db, bedingung, a)) {
        Zeitenplanzeile& zeile = w.zeile;
        const auto erste = ersteZeile.constFind(zeile.position);
        // The position query does not know the booking filter, so a position can arrive whose plan
        // rows have all been removed; it gets no chart row.
        if (erste == ersteZeile.constEnd())
            continue;
        // Finished means marked planOk or delivered in full: 10 of 10 drops out, 9 of 10 stays. A
        // quantity of 0 with nothing delivered counts as finished as well.
        if (a.filter == Planfilter::Unerledigt && (w.planOk || w.geliefert >= w.menge))
            continue;
        // One match in order number, customer or product is enough, ignoring case. Blank search
        // text keeps everything.
        if (!suche.isEmpty() && !zeile.auftrag.contains(suche, Qt::CaseInsensitive) &&
            !zeile.kunde.contains(suche, Qt::CaseInsensitive) && !zeile.produkt.contains(suche, Qt::CaseInsensitive))
            continue;
        // Quantity, target time id, sort number and end come from the position's first plan row;
        // only soll and ist are sums over all its kept rows.
        const Planzeile& p = z.plan[std::size_t(*erste)];
        zeile.soll = summen.value(zeile.position).first;
        zeile.ist = summen.value(zeile.position).second;
        zeile.sollzeitzeile = p.sollzeit;
        zeile.menge = p.menge;
        zeile.plansort = p.sort;
        zeile.planende = p.bis;
        z.zeilen.push_back(std::move(zeile));
    }
    const Plansortierung nach = a.sortierung;
    // Compares by the chosen sorting first, with the order's delivery date as the fallback branch.
    // Ties go by plan order, then by end of the plan row, then by position id, so the sequence
    // does not depend on how the database returned the rows.
    std::stable_sort(z.zeilen.begin(), z.zeilen.end(), [nach](const Zeitenplanzeile& x, const Zeitenplanzeile& y) {
        int c = 0;
        if (nach == Plansortierung::Kunde)
            c = vergleicheText(x.kunde, y.kunde);
        else if (nach == Plansortierung::Auftrag)
            c = vergleicheText(x.auftrag, y.auftrag);
        else
            c = x.auftragstermin < y.auftragstermin ? -1 : (y.auftragstermin < x.auftragstermin ? 1 : 0);
        if (c != 0)
            return c < 0;
        if (x.plansort != y.plansort)
            return x.plansort < y.plansort;
        if (x.planende != y.planende)
            return x.planende < y.planende;
        return x.position < y.position;
    });
    // Purchase orders are drawn only inside chart rows, so an empty chart saves the query.
    if (!z.zeilen.empty())
        ladeBestellungen(db, z.erster, z);
    return z;
}

// Returns the ids of undeleted plan rows currently in the window of a loaded plan. Node conditions
// and filters are left out, so the set may hold ids the plan never contained; it serves to test
// whether a loaded row is still there. An empty plan returns at once without a query.
QSet<qint64> vorhandenePlanzeilen(db::Database& db, const Zeitenplan& plan) {
    QSet<qint64> ids;
    if (plan.plan.empty())
        return ids;
    // The window is derived again from plan.erster, so it matches the loaded one as long as that
    // field is unchanged.
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE row_deleted = %1 AND {} BETWEEN ? AND ?", T::tag_nid, T::kTable,
                                      T::tag_dfert)
                              .arg(db.falseLiteral()),
                          {plan.erster, plan.erster.addDays(kGeladeneTage - 1)});
    while (q.next())
        ids.insert(q.value(0).toLongLong());
    return ids;
}

}  // namespace mivo::nav::views
