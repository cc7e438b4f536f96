/*
 * Loads what the time chart shows for one period: plan rows, bookings, names, target times,
 * positions and purchase orders. One condition over the plan rows is built first and put into the
 * queries for bookings, target times and positions too, so they belong to the same selection; the
 * purchase orders go by the period instead. The loaded rows are then filtered, summed per position
 * and sorted before the plan is returned. A separate query tells later which plan rows of the
 * period still exist.
 */
#include "navigator/views/ZeitenplanDaten.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "platform/db/DbError.h"
#include "platform/db/TextMatch.h"
#include "navigator/lists/StoredCondition.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace mivo::navigator::views {

namespace F = mivo::fields;
namespace T = mivo::fields::tagplan;
using lists::Sql;

// Built on the first call and shared afterwards, so a caller may keep the reference.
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

// The day itself in views up to 1, otherwise the Monday of its week: dayOfWeek() is 3 for a
// Wednesday, so 1 - 3 goes back two days, and a Monday stays where it is.
QDate ersterTag(const QDate& datum, int ansicht) {
    if (ansicht <= 1)
        return datum;
    return datum.addDays(1 - datum.dayOfWeek());
}

namespace {

// The plan rows of the period under the node's conditions, as a WHERE text over "tagplan".
Sql planBedingung(db::Database& db, const ZeitenplanAnfrage& a, const QDate& von) {
    // Both ends count, so the last day is the first plus kGeladeneTage - 1. The columns carry the
    // table name because the text also lands in joins and subselects, where a bare name could be
    // ambiguous or mean another table's column.
    Sql out{db::sqlText(u"{}.row_deleted = %1 AND {}.{} >= ? AND {}.{} <= ?", T::kTable, T::kTable, T::tag_dfert, T::kTable,
                        T::tag_dfert)
                .arg(db.falseLiteral()),
            {von, von.addDays(kGeladeneTage - 1)}};
    const lists::ListQuery tagplan(db.engine(), QString::fromLatin1(T::kTable), QString::fromLatin1(T::tag_nid));
    for (const auto& [text, woher] : {std::pair{a.filterAusdruck, QStringLiteral("im Filter des Menüeintrags \"%1\"").arg(a.quelle)},
                                      std::pair{a.knotenBedingung, QStringLiteral("des Knotens \"%1\"").arg(a.quelle)}}) {
        const Sql c = lists::storedCondition(tagplan, text, woher);
        if (c.text.isEmpty())
            continue;
        // The brackets keep an OR inside a stored condition from loosening the period and the
        // check for deleted rows. Values are appended in the same order as the texts, as the ?
        // markers are filled by position.
        out.text += QStringLiteral(" AND (") + c.text + u')';
        out.params += c.params;
    }
    return out;
}

// The query `text` with the plan condition in place of its "%1" and the condition's values.
Sql mit(QString text, const Sql& bedingung) {
    // A plain replacement, not arg(), so percent signs inside the condition, as in a LIKE pattern,
    // are not read as place markers. The values are handed over once, so the text may hold "%1" a
    // single time; a caller that adds further ? markers must add their values itself.
    return Sql{text.replace(QStringLiteral("%1"), bedingung.text), bedingung.params};
}

// The rows of a query handed to `zeile` one by one, read forward only; the values are typed by
// the helpers below the same way on both engines.
template <class F>
void lies(db::Database& db, const Sql& q, F&& zeile) {
    // The callback gets the query standing on a row and must take what it needs at once: a
    // forward-only query cannot go back to it.
    QSqlQuery s(db.handle());
    s.setForwardOnly(true);
    // Asks the driver for doubles in place of decimal text; what still arrives as text is
    // converted by the helpers below.
    s.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    bool ok = s.prepare(q.text);
    for (int i = 0; i < q.params.size(); ++i)
        s.addBindValue(db::Database::bindable(q.params.at(i), q.text, i));
    if (ok)
        ok = s.exec();
    // A failed prepare skips exec and ends here as well. The exception carries the driver's text
    // and code together with the SQL, and it ends the whole load, so a half-filled plan is not
    // returned.
    if (!ok) {
        const QSqlError e = s.lastError();
        throw db::DbError(db::classifyError(db.engine(), e.nativeErrorCode(), e.text()), e.text(), e.nativeErrorCode(), q.text);
    }
    while (s.next())
        zeile(s);
}

// Reads n decimal digits without checking them: "2024" goes through 2, 20 and 202 to 2024. The
// caller makes sure that from + n stays within the text.
int ziffern(const QString& s, int from, int n) {
    int v = 0;
    for (int i = from; i < from + n; ++i)
        v = v * 10 + (s[i].unicode() - u'0');
    return v;
}

// Null counts as 0, and so does text that is no number. Text is read with a decimal point whatever
// the system's locale.
double zahl(const QVariant& v) { return v.isNull() ? 0.0 : (v.typeId() == QMetaType::QString ? v.toString().toDouble() : v.toDouble()); }
// Text goes through double, so "12.00" gives 12, where reading it directly as a whole number would
// fail and give 0.
qint64 ganz(const QVariant& v) { return v.isNull() ? 0 : (v.typeId() == QMetaType::QString ? qint64(v.toString().toDouble()) : v.toLongLong()); }
// As text, "1" and "t" alone count as true; null is false.
bool logisch(const QVariant& v) {
    if (v.isNull())
        return false;
    return v.typeId() == QMetaType::QString ? v.toString() == QLatin1String("1") || v.toString() == QLatin1String("t") : v.toBool();
}
QString text(const QVariant& v) { return v.isNull() ? QString() : db::rightTrimmed(v.toString()); }
// Dates as SQLite keeps them ("YYYY-MM-DD") without the general parser; the empty date is none.
QDate datum(const QVariant& v) {
    if (v.isNull())
        return {};
    QDate d;
    if (v.typeId() == QMetaType::QDate) {
        d = v.toDate();
    } else {
        const QString s = v.toString();
        // The quick path needs both dashes in their places; other texts go through Qt's ISO
        // parser, which answers an invalid date when it fails.
        d = s.size() >= 10 && s[4] == u'-' && s[7] == u'-' ? QDate(ziffern(s, 0, 4), ziffern(s, 5, 2), ziffern(s, 8, 2))
                                                           : QDate::fromString(s.left(10), Qt::ISODate);
    }
    // Later code tests isValid() alone, for example to fall back from a line's date to the
    // order's, so the empty date must not pass as a real one.
    return d == QDate(1, 1, 1) ? QDate() : d;
}
// Stamps as wall-clock times (no time zone): the plan compares them only with each other.
QDateTime zeitpunkt(const QVariant& v) {
    if (v.isNull())
        return {};
    QDateTime t;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString();
        const QDate d = datum(s);
        // 19 characters hold date and time; a shorter text counts as midnight. Without a valid
        // date the result is no stamp, whatever the time says.
        t = QDateTime(d, s.size() >= 19 ? QTime(ziffern(s, 11, 2), ziffern(s, 14, 2), ziffern(s, 17, 2)) : QTime(0, 0), Qt::UTC);
    } else {
        t = wanduhr(v.toDateTime());
    }
    return t.date().isValid() ? t : QDateTime();
}

// The order of this query is the load order used from here on: it decides which row is a
// position's first one and breaks ties between chart rows. Values are read by column number, so a
// change to the column list must be matched by the numbers in the callback.
void ladePlan(db::Database& db, const Sql& bedingung, Zeitenplan& z) {
    const Sql q = mit(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE %1 "
                                  u"ORDER BY {}, {}, {}, {}",
                                  T::tag_nid, T::tag_nadtid, T::tag_dfert, T::tag_tvon, T::tag_tbis, T::tag_narbid, T::tag_nperid1,
                                  T::tag_nperid2, T::tag_nperid3, T::tag_nperid4, T::tag_nsoll2, T::tag_tstart, T::tag_nsolid,
                                  T::tag_nmenge, T::tag_lschnell, T::tag_tist, T::tag_lschicht, T::tag_nraff, T::tag_nsoll,
                                  T::kTable, T::tag_dfert, T::tag_nsort, T::tag_tvon, T::tag_narbid),
                      bedingung);
    z.plan.reserve(4096);
    int sort = 0;
    lies(db, q, [&](const QSqlQuery& r) {
        Planzeile p;
        p.id = ganz(r.value(0));
        p.position = ganz(r.value(1));
        p.datum = datum(r.value(2));
        p.von = zeitpunkt(r.value(3));
        p.bis = zeitpunkt(r.value(4));
        p.schritt = ganz(r.value(5));
        // Columns 6 to 9; box drawing takes the first worker as the one whose bookings count, and
        // 0 means none.
        for (int i = 0; i < 4; ++i)
            p.werker[std::size_t(i)] = ganz(r.value(6 + i));
        p.soll2 = zahl(r.value(10));
        p.start = text(r.value(11)).trimmed();
        p.sollzeit = ganz(r.value(12));
        p.menge = zahl(r.value(13));
        p.schnell = logisch(r.value(14));
        p.ist = zahl(r.value(15));
        p.schicht = logisch(r.value(16));
        p.raff = ganz(r.value(17));
        p.soll = zahl(r.value(18));
        p.sort = ++sort;
        z.plan.push_back(std::move(p));
    });
}

// The inner join brings in the plan table, which the condition names, and limits the result to
// bookings of the selected plan rows; one that points to no such row is not loaded. "%2" is filled
// before the condition goes in, so the condition's own text is left alone.
void ladeBuchungen(db::Database& db, const Sql& bedingung, Zeitenplan& z) {
    namespace I = F::istzeit;
    const Sql q = mit(db::sqlText(u"SELECT i.{}, i.{}, i.{}, i.{}, i.{}, i.{}, i.{} FROM {} i INNER JOIN {} ON {}.{} = i.{} "
                                  u"WHERE i.row_deleted = %2 AND %1 ORDER BY i.{}",
                                  I::ist_nid, I::ist_ntagid, I::ist_nperid, I::ist_nart, I::ist_tbeginn, I::ist_ddatum, I::ist_nte,
                                  I::kTable, T::kTable, T::kTable, T::tag_nid, I::ist_ntagid, I::ist_nid)
                          .replace(QStringLiteral("%2"), db.falseLiteral()),
                      bedingung);
    z.buchungen.reserve(16384);
    lies(db, q, [&](const QSqlQuery& r) {
        z.buchungen.push_back({ganz(r.value(0)), ganz(r.value(1)), ganz(r.value(2)), int(ganz(r.value(3))), zeitpunkt(r.value(4)),
                               zeitpunkt(r.value(5)), zahl(r.value(6))});
    });
}

// People and work steps are read whole, while target times are limited to those the selected plan
// rows refer to. Box drawing falls back to these target times when a plan row has no planned
// minutes of its own.
void ladeNamen(db::Database& db, const Sql& bedingung, Zeitenplan& z) {
    const QString live = db.falseLiteral();
    lies(db,
         Sql{db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE row_deleted = %1", F::person::per_nid, F::person::per_cvorname,
                         F::person::per_cnachname, F::person::kTable)
                 .arg(live),
             {}},
         [&](const QSqlQuery& r) { z.personen.insert(ganz(r.value(0)), {text(r.value(1)), text(r.value(2))}); });
    lies(db,
         Sql{db::sqlText(u"SELECT {}, {} FROM {} WHERE row_deleted = %1", F::arbeitsschritte::arb_nid, F::arbeitsschritte::arb_cbez,
                         F::arbeitsschritte::kTable)
                 .arg(live),
             {}},
         [&](const QSqlQuery& r) { z.schritte.insert(ganz(r.value(0)), text(r.value(1))); });
    namespace S = F::sollzeit;
    const Sql q = mit(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE row_deleted = %2 AND {} IN (SELECT {}.{} FROM {} WHERE %1)",
                                  S::sol_nid, S::sol_nmenge, S::sol_nte, S::sol_ntr, S::kTable, S::sol_nid, T::kTable, T::tag_nsolid,
                                  T::kTable)
                          .replace(QStringLiteral("%2"), live),
                      bedingung);
    lies(db, q, [&](const QSqlQuery& r) {
        z.sollzeiten.insert(ganz(r.value(0)), {zahl(r.value(1)), zahl(r.value(2)), zahl(r.value(3))});
    });
}

// A chart row with the three values that the filter for unfinished positions needs; they are not
// carried into the plan.
struct Positionswerte {
    Zeitenplanzeile zeile;
    bool planOk = false;
    double menge = 0, geliefert = 0;
};

std::vector<Positionswerte> ladePositionen(db::Database& db, const Sql& bedingung, const ZeitenplanAnfrage& a) {
    namespace A = F::auftrag;
    namespace P = F::auftragdetail;
    namespace M = F::adrmatch;
    const QString live = db.falseLiteral();
    // The position is picked by IN, so several plan rows of one position do not multiply it. The
    // order must be live and have status 11; the address is a left join, so an order without one
    // still appears, with an empty customer. There is no ORDER BY, which lets the folder condition
    // be appended at the end.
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
    // A folder chosen (a node of the tree's folders; the registry's own node stands for none).
    lists::FolderChoice choice = a.ordner;
    // 0 stands for no folder. Marked folders go before the single one: {0, 4} with folder 7 gives
    // {4}, {0} with folder 7 gives {7}, and with nothing left the positions are not limited by
    // folder.
    choice.marked.erase(std::remove(choice.marked.begin(), choice.marked.end(), qint64(0)), choice.marked.end());
    if (choice.marked.empty() && a.ordnerId != 0)
        choice.marked.push_back(a.ordnerId);
    if (!choice.marked.empty()) {
        const lists::FolderPredicate p = lists::folderPredicate(db::sqlText(u"a.{}", A::auf_nid), choice,
                                                                lists::FolderSet::read(db), a.ordnerTyp, false);
        if (!p.set.text.isEmpty()) {
            q.text += QStringLiteral(" AND (") + p.set.text + u')';
            // Placed after the plan condition's values, since these ? markers come after them in
            // the text too.
            q.params += p.set.params;
        }
    }
    std::vector<Positionswerte> out;
    lies(db, q, [&](const QSqlQuery& r) {
        Positionswerte w;
        Zeitenplanzeile& z = w.zeile;
        z.auftrag = text(r.value(0));
        z.kunde = text(r.value(1));
        z.pos = text(r.value(2));
        z.position = ganz(r.value(3));
        z.produkt = text(r.value(4));
        z.material = text(r.value(5));
        w.menge = zahl(r.value(6));
        // A quantity of 10 with factors 2.5 and 15 gives 10 * 2.5 + 15 = 40.
        z.sollzeit = w.menge * zahl(r.value(7)) + zahl(r.value(8));
        // Columns 9 to 13 in the order of the SELECT, three flags of the order and then two of the
        // position.
        for (int i = 0; i < 5; ++i)
            z.lampen[std::size_t(i)] = logisch(r.value(9 + i));
        z.liefertermin = datum(r.value(14));
        z.gewuenscht = datum(r.value(15));
        z.auftragstermin = datum(r.value(16));
        w.planOk = logisch(r.value(17));
        w.geliefert = zahl(r.value(18));
        out.push_back(std::move(w));
    });
    return out;
}

void ladeBestellungen(db::Database& db, const QDate& von, Zeitenplan& z) {
    namespace S = F::bestell;
    namespace B = F::bestelldetails;
    namespace M = F::adrmatch;
    namespace E = F::mengeneinheit;
    const QString live = db.falseLiteral();
    const QDate bis = von.addDays(kGeladeneTage - 1);
    // A line is loaded when its order has status 0, at least one of four dates, two of the order
    // and two of the line, falls in the period, and its position has a live plan row there. That
    // last check uses neither the node's conditions nor the plan filter, so lines of positions
    // without a chart row can come along; drawing picks them by position. The five pairs of values
    // match the five BETWEEN ranges in turn.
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
    lies(db, q, [&](const QSqlQuery& r) {
        Bestellposition b;
        b.bestellt = datum(r.value(0));
        b.geliefert = datum(r.value(1));
        b.liefermenge = zahl(r.value(2));
        b.menge = zahl(r.value(3));
        b.beleg = ganz(r.value(4));
        b.id = ganz(r.value(5));
        b.lieferant = text(r.value(6));
        b.text = text(r.value(7));
        b.abmessung = text(r.value(8));
        b.einheit = text(r.value(9));
        const QDate bestaetigt = datum(r.value(10)), termin = datum(r.value(12));
        // The line's own date goes before the order's, which fills in when the line has none: an
        // order confirmed for the 10th with a line confirmed for the 12th counts as confirmed for
        // the 12th. The due date below follows the same rule.
        b.bestaetigt = bestaetigt.isValid() ? bestaetigt : datum(r.value(11));
        b.termin = termin.isValid() ? termin : datum(r.value(13));
        b.position = ganz(r.value(14));
        b.erledigt = logisch(r.value(15));
        z.bestellungen.push_back(std::move(b));
    });
}

// Compares by character code with case ignored, not by language rules, so a name beginning with Ä
// comes after one beginning with Z.
int vergleicheText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive); }

}  // namespace

// Relabels instead of converting: 14:30 local time becomes 14:30 UTC. Stamps from text and from
// typed columns thus compare alike, and clock changes stay out of their differences. A UTC or
// invalid stamp comes back unchanged, so calling it twice does no harm.
QDateTime wanduhr(const QDateTime& t) {
    return !t.isValid() || t.timeSpec() == Qt::UTC ? t : QDateTime(t.date(), t.time(), Qt::UTC);
}

// The order of steps counts: the booking filter needs plan rows and bookings loaded, and it must
// run before the summing, because sums and first rows are taken from the plan rows that remain.
Zeitenplan ladeZeitenplan(db::Database& db, const ZeitenplanAnfrage& a) {
    Zeitenplan z;
    z.erster = ersterTag(a.datum.isValid() ? a.datum : QDate::currentDate(), a.ansicht);
    const Sql bedingung = planBedingung(db, a, z.erster);
    ladePlan(db, bedingung, z);
    ladeBuchungen(db, bedingung, z);
    // "nur in Planung": plan rows without a booking; "nur in Fertigung": with one.
    if (a.filter == Planfilter::InPlanung || a.filter == Planfilter::InFertigung) {
        // A booking of any kind marks its plan row as booked.
        QSet<qint64> gebucht;
        for (const Buchung& b : z.buchungen)
            gebucht.insert(b.planzeile);
        const bool mitBuchung = a.filter == Planfilter::InFertigung;
        // With plan rows 1, 2 and 3 and a booking for 2, "in Planung" keeps 1 and 3, "in
        // Fertigung" keeps 2.
        z.plan.erase(std::remove_if(z.plan.begin(), z.plan.end(),
                                    [&](const Planzeile& p) { return gebucht.contains(p.id) != mitBuchung; }),
                     z.plan.end());
        // Numbered again from 1 without gaps, still in load order.
        int sort = 0;
        for (Planzeile& p : z.plan)
            p.sort = ++sort;
        // Every loaded booking has its plan row in the set, so this empties the list for "in
        // Planung" and keeps all of it for "in Fertigung".
        z.buchungen.erase(std::remove_if(z.buchungen.begin(), z.buchungen.end(),
                                         [&](const Buchung& b) { return gebucht.contains(b.planzeile) != mitBuchung; }),
                          z.buchungen.end());
    }
    ladeNamen(db, bedingung, z);

    // The chart rows: each position once, with the sums of its kept plan rows.
    QHash<qint64, int> ersteZeile;  // position -> index of its first plan row
    QHash<qint64, std::pair<double, double>> summen;
    for (int i = 0; i < int(z.plan.size()); ++i) {
        const Planzeile& p = z.plan[std::size_t(i)];
        if (!ersteZeile.contains(p.position))
            ersteZeile.insert(p.position, i);
        // A new position starts at 0 and 0; two plan rows with 60 and 30 planned add up to 90.
        auto& s = summen[p.position];
        s.first += p.soll;
        s.second += p.ist;
    }
    const QString suche = a.suche.trimmed();
    for (Positionswerte& w : ladePositionen(db, bedingung, a)) {
        Zeitenplanzeile& zeile = w.zeile;
        // The positions were queried without the booking filter, so one whose plan rows were all
        // removed by it turns up here and gets no chart row.
        const auto erste = ersteZeile.constFind(zeile.position);
        if (erste == ersteZeile.constEnd())
            continue;
        // 8 delivered of 10 stays, 10 of 10 goes, and so does a quantity of 0 with nothing
        // delivered. The plan rows of a dropped position stay in the plan, but without a chart row
        // they are not drawn.
        if (a.filter == Planfilter::Unerledigt && (w.planOk || w.geliefert >= w.menge))
            continue;
        // One hit anywhere in the order number, the customer or the product is enough.
        if (!suche.isEmpty() && !zeile.auftrag.contains(suche, Qt::CaseInsensitive) &&
            !zeile.kunde.contains(suche, Qt::CaseInsensitive) && !zeile.produkt.contains(suche, Qt::CaseInsensitive))
            continue;
        // The position's first plan row in load order lends the chart row its target time,
        // quantity, number and end; the planned and recorded times are sums over all its kept
        // rows.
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
    // The position query promises no order, so it is settled here. Equal keys fall back to the
    // number of the first plan row, then its end, then the position's id. Sorting by date takes
    // the order's date, not the position's own, and a missing one comes first.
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
    // Order labels are drawn per chart row, so without rows the query is spared.
    if (!z.zeilen.empty())
        ladeBestellungen(db, z.erster, z);
    return z;
}

// Answers from the table as it stands at the call, over the same period as the plan. The node's
// conditions are left out, so the set can hold more ids than the plan; drawing just asks whether a
// loaded row is among them. A row deleted or moved out of the period since the load is missing
// here and loses its box, while one moved within the period keeps it on the loaded day.
QSet<qint64> vorhandenePlanzeilen(db::Database& db, const Zeitenplan& plan) {
    QSet<qint64> ids;
    if (plan.plan.empty())
        return ids;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE row_deleted = %1 AND {} BETWEEN ? AND ?", T::tag_nid, T::kTable,
                                      T::tag_dfert)
                              .arg(db.falseLiteral()),
                          {plan.erster, plan.erster.addDays(kGeladeneTage - 1)});
    while (q.next())
        ids.insert(q.value(0).toLongLong());
    return ids;
}

}  // namespace mivo::navigator::views
