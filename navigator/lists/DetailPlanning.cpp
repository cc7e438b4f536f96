// Detail blocks of the planning and time lists: the bookings on a work step, of a working day
// and of a person's day, and the set times of a production order.
#include "navigator/lists/DetailPlanning.h"

#include "frame/core/Constants.h"
#include "frame/core/GlobalSettings.h"
#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "platform/expr/Functions.h"
#include "schema/Fields.h"
#include "navigator/lists/TypeCodes.h"

#include <QDateTime>
#include <QHash>
#include <QSqlQuery>
#include <set>

namespace mivo::navigator::lists {

namespace {
namespace F = mivo::fields;
using K = ColumnKind;
using db::Decimal;

// A grid of the given columns, the last one the hidden id.
DetailGrid gridOf(const QStringList& names, const std::vector<K>& kinds) {
    // The id column is the last name, so its index is the name count less one: seven names put the
    // id at index 6. A list passed here must therefore end with the id.
    DetailGrid grid(ResultSet(names, kinds, int(names.size()) - 1));
    grid.hiddenTail = 1;
    return grid;
}

// Reads every row of the query into the grid, typed by its columns.
void fill(DetailGrid& grid, QSqlQuery& q, const std::function<QVariant(int, const QVariant&)>& convert = {}) {
    // The column count comes from the grid and not from the query, so the select list has to
    // deliver its columns in grid order. A select list that is reordered without its grid shifts
    // values under wrong headers.
    const int n = grid.rows.names().size();
    std::vector<std::vector<QVariant>> rows;
    while (q.next()) {
        std::vector<QVariant> row(static_cast<std::size_t>(n), QVariant());
        for (int i = 0; i < n; ++i) {
            // The driver's own null test: a null number need not come as a null variant.
            const QVariant raw = q.isNull(i) ? QVariant() : q.value(i);
            // The conversion also gets to see nulls, as an empty variant, so it can put a blank
            // text in their place. What it returns is still typed by the column's kind afterwards,
            // so it has to return something that kind can hold.
            QVariant v = convert ? convert(i, raw) : raw;
            row[std::size_t(i)] = v.isNull() ? v : typedValue(v, grid.rows.kinds()[std::size_t(i)]);
        }
        rows.push_back(std::move(row));
    }
    // The rows are gathered first and handed over in one call, after the query is read to its end.
    grid.rows.setRows(std::move(rows));
}

// Selects the bookings of kind 2 whose work step is the entry's id. The person is joined strictly,
// so a booking without a live person drops out, while position and document are joined loosely and
// leave their cells empty when absent. The CASE in the document join prefers the booking's own
// document link and falls back to the position's when that link is not different from 0.
std::optional<DetailGrid> workStepBookings(const DetailCall& call) {
    namespace I = F::istzeit;
    namespace P = F::person;
    namespace A = F::auftrag;
    namespace D = F::auftragdetail;
    DetailGrid grid = gridOf({QStringLiteral("NAME"), QStringLiteral("auftrag"), QStringLiteral("Pos"), QStringLiteral("beginn"),
                              QStringLiteral("ende"), QStringLiteral("stunden"), QString::fromLatin1(I::ist_nid)},
                             {K::Text, K::Text, K::Text, K::DateTime, K::DateTime, K::Number, K::Integer});
    const DetailRequest& r = call.request;
    // Without a database the caller still gets the grid with its columns, just without rows. The
    // other builders here do the same.
    if (!r.db)
        return grid;
    // A feature switch; the request's settings stand in for the switch file where given.
    const QString key = QStringLiteral("auswertung_arbschritte");
    const QString longer = r.setting ? r.setting(key, QStringLiteral("0"), {}) : frame::gettestsetting(key);
    // The window reaches back from midnight of the first day. With today at 31 March of a common
    // year and 60 days, the start is 30 January 00:00, and an end stamp must lie strictly after
    // it. A setting with blanks around the 1 still counts as 1 because it is trimmed.
    const int days = longer.trimmed() == QLatin1String("1") ? 400 : 60;
    const QDate today = r.today.isValid() ? r.today : QDate::currentDate();
    const QDateTime from(today.addDays(-days), QTime(0, 0));
    // The document booked directly, or else the position's document.
    const QString text = db::sqlText(
        u"SELECT DISTINCT p.{}, a.{}, d.{}, i.{}, i.{}, i.{}, i.{} FROM {} i "
        u"JOIN {} p ON p.{} = i.{} AND p.\"row_deleted\" = ? "
        u"LEFT JOIN {} d ON d.{} = i.{} AND d.{} <> 0 AND d.\"row_deleted\" = ? "
        u"LEFT JOIN {} a ON a.{} = CASE WHEN i.{} <> 0 THEN i.{} ELSE d.{} END AND a.\"row_deleted\" = ? "
        u"WHERE i.\"row_deleted\" = ? AND i.{} = ? AND i.{} = 2 AND i.{} > ? "
        u"ORDER BY 1, 2, 3, 4, 5",
        P::per_cname, A::auf_cfaufnr, D::adt_npos, I::ist_tbeginn, I::ist_ddatum, I::ist_nte, I::ist_nid, I::kTable, P::kTable, P::per_nid,
        I::ist_nperid, D::kTable, D::adt_nid, I::ist_nadtid, D::adt_nid, A::kTable, A::auf_nid, I::ist_naufid, I::ist_naufid, D::adt_naufid,
        I::ist_narbid, I::ist_nart, I::ist_ddatum);
    // The values bind by position: four times false for the deleted marks of person, position,
    // document and booking, in the order the joins name them, then the work step and the start of
    // the window. A join added to the text needs its value at the matching place here.
    QSqlQuery q = r.db->exec(text, {false, false, false, false, call.nid, from});
    fill(grid, q);
    return grid;
}

// Collects the bookings that carry the working day's id, with kinds 1, 2 and 6 and those above 8.
// Master data hangs on left joins, so a booking stays in the list even if it has no cost centre,
// position, wage type or work step. The joins also demand an id other than 0, so a link of 0 finds
// nothing.
std::optional<DetailGrid> workingDayBookings(const DetailCall& call) {
    namespace I = F::istzeit;
    namespace A = F::auftrag;
    namespace D = F::auftragdetail;
    namespace S = F::stueckliste;
    namespace C = F::kostst;
    namespace L = F::lohnart;
    namespace W = F::arbeitsschritte;
    namespace R = F::adresse;
    // The order of these names is fixed by the select list below and by the column numbers used
    // for kinds, widths and times. Inserting a name means moving those numbers too.
    QStringList names;
    for (const char* n : {"kostenstelle", "auftrag", "kommission", "pos", "menge", "zgnr", "kunde", "arbeitsschritt", "von", "bis",
                          "stunden", "faktor", "pause", "lohnart", "fehlzeit", "betreff"})
        names << QString::fromLatin1(n);
    names << QString::fromLatin1(I::ist_nid);
    std::vector<K> kinds(std::size_t(names.size()), K::Text);
    // These are menge, stunden, faktor and pause. The remaining columns stay text, including von
    // and bis, which are shown as a time of day without the date.
    for (int i : {4, 10, 11, 12})
        kinds[std::size_t(i)] = K::Number;
    kinds.back() = K::Integer;
    DetailGrid grid = gridOf(names, kinds);
    const DetailRequest& r = call.request;
    if (!r.db)
        return grid;
    // The position's values first, else the booked document's (or the booked bill-of-material line's).
    const QString text = db::sqlText(
        u"SELECT k.{}, CASE WHEN pd.{} IS NOT NULL THEN pd.{} ELSE bd.{} END, CASE WHEN d.{} IS NOT NULL THEN d.{} ELSE bd.{} END, "
        u"d.{}, CASE WHEN s.{} IS NOT NULL THEN s.{} ELSE d.{} END, CASE WHEN s.{} IS NOT NULL THEN s.{} ELSE d.{} END, ad.{}, w.{}, "
        u"i.{}, i.{}, i.{}, COALESCE(l.{}, 0), i.{}, l.{}, k2.{}, CASE WHEN d.{} IS NOT NULL THEN d.{} ELSE bd.{} END, i.{} "
        u"FROM {} i "
        u"LEFT JOIN {} d ON d.{} = i.{} AND d.{} <> 0 AND d.\"row_deleted\" = ? "
        u"LEFT JOIN {} pd ON pd.{} = d.{} AND pd.\"row_deleted\" = ? "
        u"LEFT JOIN {} bd ON bd.{} = i.{} AND bd.{} <> 0 AND bd.\"row_deleted\" = ? "
        u"LEFT JOIN {} ad ON ad.{} = bd.{} AND ad.\"row_deleted\" = ? "
        u"LEFT JOIN {} s ON s.{} = i.{} AND s.{} <> 0 AND s.\"row_deleted\" = ? "
        u"LEFT JOIN {} k ON k.{} = i.{} AND k.{} <> 0 AND k.\"row_deleted\" = ? "
        u"LEFT JOIN {} k2 ON k2.{} = i.{} AND k2.{} <> 0 AND k2.\"row_deleted\" = ? "
        u"LEFT JOIN {} l ON l.{} = i.{} AND l.{} <> 0 AND l.\"row_deleted\" = ? "
        u"LEFT JOIN {} w ON w.{} = i.{} AND w.{} <> 0 AND w.\"row_deleted\" = ? "
        u"WHERE i.\"row_deleted\" = ? AND i.{} = ? AND (i.{} IN (1, 2, 6) OR i.{} > 8) "
        u"ORDER BY i.{}, i.{}, i.{}",
        C::kos_nr, A::auf_nid, A::auf_cfaufnr, A::auf_cfaufnr, D::adt_nid, D::adt_ckonr, A::auf_ckonr,
        D::adt_npos, S::stu_nid, S::stu_nbmenge, D::adt_nmenge, S::stu_nid, S::stu_cteil, D::adt_czgnr, R::adr_cmatch, W::arb_ckbez,
        I::ist_tbeginn, I::ist_ddatum, I::ist_nte, L::loh_nsatz, I::ist_npause, L::loh_ckbez, C::kos_cbez, D::adt_nid, D::adt_cprodukt,
        A::auf_cbetreff, I::ist_nid,
        I::kTable,
        D::kTable, D::adt_nid, I::ist_nadtid, D::adt_nid,
        A::kTable, A::auf_nid, D::adt_naufid,
        A::kTable, A::auf_nid, I::ist_naufid, A::auf_nid,
        R::kTable, R::adr_nid, A::auf_nadrid,
        S::kTable, S::stu_nid, I::ist_nstuid, S::stu_nid,
        C::kTable, C::kos_nid, I::ist_nkosid, C::kos_nid,
        C::kTable, C::kos_nid, I::ist_nkosid2, C::kos_nid,
        L::kTable, L::loh_nid, I::ist_nlohid, L::loh_nid,
        W::kTable, W::arb_nid, I::ist_narbid, W::arb_nid,
        I::ist_naziid, I::ist_nart, I::ist_nart, I::ist_tbeginn, I::ist_ddatum, I::ist_nid);
    // Ten deleted marks come first, nine for the joined tables and one for the booking itself,
    // then the id of the working day.
    QSqlQuery q = r.db->exec(text, {false, false, false, false, false, false, false, false, false, false, call.nid});
    // Text columns without a source stay blank, cut to the width the grid gives them.
    static const QHash<int, int> widths = {{0, 40}, {3, 30}, {6, 80}, {13, 30}, {14, 30}};
    // The lambda refers to the local kinds by reference, which holds because fill runs it before
    // this function returns.
    fill(grid, q, [&kinds](int column, const QVariant& v) -> QVariant {
        // The stamps are read as date and time and then written as text, so a booking begun at
        // 14:05:09 shows as 14:05:09 whatever its day. An open end gives a blank. This test has to
        // come before the one for text columns, since both columns are of kind text.
        if (column == 8 || column == 9)
            return v.isNull() ? QString() : typedValue(v, K::DateTime).toDateTime().toString(QStringLiteral("HH:mm:ss"));
        // Numbers and the id pass unchanged, so a missing quantity stays empty and does not become
        // a blank text.
        if (kinds[std::size_t(column)] != K::Text)
            return v;
        const QString t = v.isNull() ? QString() : v.toString();
        // A customer name of 95 characters is cut to 80, a shorter one is kept whole. Columns
        // without an entry in the table keep their full text.
        return widths.contains(column) ? t.left(widths.value(column)) : t;
    });
    return grid;
}

// Builds one row per document by ranking the day's bookings of a person. The row numbered 1 is the
// booking with the highest id and gives the status, while the window maximum gives the latest end
// over the same document's bookings. The two can come from different bookings: if id 10 ends at
// 15:00 and id 11 at 12:00, the row shows the kind of 11 with 15:00.
std::optional<DetailGrid> dayBookings(const DetailCall& call) {
    namespace I = F::istzeit;
    namespace A = F::auftrag;
    namespace P = F::person;
    DetailGrid grid = gridOf({QStringLiteral("Projekt"), QStringLiteral("NAME"), QStringLiteral("STATUS"), QStringLiteral("Datum"),
                              QStringLiteral("interne_aufid")},
                             {K::Text, K::Text, K::Text, K::DateTime, K::Integer});
    const DetailRequest& r = call.request;
    if (!r.db)
        return grid;
    // The navigator's date wins, then the request's idea of today, and the system clock comes
    // last.
    const QDate day = r.date.isValid() ? r.date : (r.today.isValid() ? r.today : QDate::currentDate());
    // Per document: the kind of its last recorded booking of the day and its latest end.
    const QString text = db::sqlText(
        u"WITH b AS (SELECT i.{} AS doc, i.{} AS kind, "
        u"ROW_NUMBER() OVER (PARTITION BY i.{} ORDER BY i.{} DESC) AS rn, MAX(i.{}) OVER (PARTITION BY i.{}) AS latest "
        u"FROM {} i WHERE i.\"row_deleted\" = ? AND i.{} = ? AND i.{} BETWEEN 1 AND 6 AND i.{} <> 0 AND i.{} >= ? AND i.{} < ?) "
        u"SELECT a.{}, p.{}, b.kind, b.latest, b.doc FROM b JOIN {} a ON a.{} = b.doc AND a.\"row_deleted\" = ? "
        u"LEFT JOIN {} p ON p.{} = ? AND p.\"row_deleted\" = ? WHERE b.rn = 1 ORDER BY a.{}, b.doc",
        I::ist_naufid, I::ist_nart, I::ist_naufid, I::ist_nid, I::ist_ddatum, I::ist_naufid, I::kTable, I::ist_nperid, I::ist_nart,
        I::ist_naufid, I::ist_ddatum, I::ist_ddatum, A::auf_cfaufnr, P::per_cname, A::kTable, A::auf_nid, P::kTable, P::per_nid,
        A::auf_cfaufnr);
    // The day is a half-open span from its midnight to the next, so a booking ending at 00:00
    // counts for the day that begins then. The entry's id is bound twice, once to filter the
    // bookings and once to fetch the person's name.
    QSqlQuery q = r.db->exec(text, {false, call.nid, QDateTime(day, QTime(0, 0)), QDateTime(day.addDays(1), QTime(0, 0)), false,
                                    call.nid, false});
    // The query delivers the kind as a number from 1 to 6. The status column is text, so the
    // number is turned into its wording before fill types it.
    fill(grid, q, [](int column, const QVariant& v) -> QVariant { return column == 2 ? QVariant(frame::aplantext(v.toInt())) : v; });
    return grid;
}

// A sum of the list's column over every row, 0 without the column.
Decimal listSum(const ResultSet& rows, const char* name) {
    const int c = rows.column(QString::fromUtf8(name));
    Decimal sum;
    if (c < 0)
        return sum;
    // Empty cells are skipped. If an addition yields no result, the sum reached so far is kept, so
    // one unusable value does not wipe out the total.
    for (int r = 0; r < rows.rowCount(); ++r)
        if (!rows.value(r, c).isNull())
            sum = Decimal::add(sum, db::fromVariant(rows.value(r, c)).toDecimal()).value_or(sum);
    return sum;
}

// The five plan totals over all list rows, ticked or not.
void weekPlanTotals(const ResultSet& rows, DetailGrid& grid) {
    // The columns are looked up by name in the list, and a list without one of them still gets its
    // footers, as the missing column counts as zero.
    const int qty = rows.column(QStringLiteral("SollMenge")), unit = rows.column(QStringLiteral("Einzelzeit")),
              setup = rows.column(QString::fromUtf8("Rüstzeit"));
    const auto cell = [&rows](int r, int c) {
        return c < 0 || rows.value(r, c).isNull() ? Decimal() : db::fromVariant(rows.value(r, c)).toDecimal();
    };
    Decimal minutes;
    for (int r = 0; r < rows.rowCount(); ++r) {
        // A row's planned minutes are quantity times unit time plus setup time: 10 pieces at 6
        // minutes with 30 minutes of setup make 90. The setup time is added once per row and not
        // multiplied by the quantity. A product that cannot be formed counts as zero.
        const Decimal one = Decimal::add(Decimal::mul(cell(r, qty), cell(r, unit)).value_or(Decimal()), cell(r, setup)).value_or(Decimal());
        minutes = Decimal::add(minutes, one).value_or(minutes);
    }
    // Minutes are divided once, after the summing, so rounding touches just the total. Three rows
    // of 10 minutes give 30 minutes and 0.50 hours, whereas rounding row by row to 0.17 would give
    // 0.51.
    const Decimal h = Decimal::div(minutes, Decimal::fromParts(60, 0)).value_or(Decimal());
    const Decimal hoursTotal = h.rescaled(2).value_or(h);
    // Puts a total between its label and its unit, with the number laid out by the given picture.
    const auto laid = [](const char* before, const Decimal& d, const char* picture, const char* after) {
        return QString::fromUtf8(before) + expr::fn::transformNumber(d, QString::fromUtf8(picture)) + QString::fromUtf8(after);
    };
    grid.footer[0] = laid(" Summen Sollzeit:", hoursTotal, "###,###.##", " Std");
    grid.footer[1] = laid(" Sollmenge: ", listSum(rows, "SollMenge"), "###,###,###.##", " Stk");
    grid.footer[2] = laid(" Istmenge : ", listSum(rows, "Istmenge"), "###,###,###.##", " Stk");
    grid.footer[3] = laid(" Sollumsatz: ", listSum(rows, "Sollumsatz"), "###,###,###.##", " \u20ac");
    grid.footer[4] = laid(" Istumsatz: ", listSum(rows, "Istumsatz"), "###,###,###.##", " \u20ac");
}

// Works in two stages: the totals come from the list in memory, the rows from one query per
// distinct pair of position and week plan among the ticked rows. The steps of a position are
// reached through its calculation article and that article's set times, then the day plans that
// belong to both the set time and the week plan.
std::optional<DetailGrid> weekPlan(const DetailCall& call) {
    namespace A = F::auftrag;
    namespace D = F::auftragdetail;
    namespace R = F::adresse;
    namespace S = F::sollzeit;
    namespace W = F::arbeitsschritte;
    namespace T = F::tagplan;
    namespace Pl = F::planung;
    namespace P = F::person;
    namespace Ar = F::artikel;
    QStringList names;
    for (const char* n : {"auswahl", "Auftragnr", "Pos", "Kunde", "Menge", "Arbeitsschritt", "TE", "TR", "Fertigungsdatum", "gefertigt",
                          "werker1", "werker2", "werker3", "werker4", "erledigt", "interne_id", "interne_arbid", "interne_solid",
                          "interne_plaid", "interne_aufid", "interne_adrid", "interne_fgrid", "interne_adtid"})
        names << QString::fromUtf8(n);
    // Fifteen kinds are spelled out, up to erledigt. The resize below gives the eight interne
    // columns after them the integer kind.
    std::vector<K> kinds = {K::Logical, K::Text, K::Text, K::Text, K::Number, K::Text, K::Number, K::Number, K::Date, K::Number,
                            K::Text, K::Text, K::Text, K::Text, K::Logical};
    kinds.resize(std::size_t(names.size()), K::Integer);
    // The id is the day plan's (interne_id), ten columns carried behind the shown thirteen.
    DetailGrid grid(ResultSet(names, kinds, 15));
    // The carried columns begin at index 13, so werker4 and erledigt are among them. Rows still
    // need erledigt at index 14, as it decides whether they are struck through.
    grid.hiddenTail = 10;
    grid.captions.insert(QStringLiteral("auswahl"), QString());  // the tick column has no header
    const DetailRequest& r = call.request;
    if (!r.list)
        return grid;
    // The totals are set before the database is checked and do not depend on ticks, so the footers
    // are filled even where the grid stays without rows.
    weekPlanTotals(*r.list, grid);
    if (!r.db)
        return grid;
    const ResultSet& list = *r.list;
    const int adtColumn = list.column(QStringLiteral("interne_adtid")), plaColumn = list.column(QStringLiteral("interne_plaid"));
    // Without the position column there is nothing to query for, and without the list's id column
    // its rows cannot be matched to the ticks.
    if (adtColumn < 0 || list.idColumn() < 0)
        return grid;
    const std::set<qint64> ticked(r.ticked.begin(), r.ticked.end());
    // The calculation article's set times, each with the week plan's day plans of it (or those
    // without a set time); missing parts stay empty.
    const QString text = db::sqlText(
        u"SELECT 1, a.{}, d.{}, ad.{}, d.{}, w.{}, s.{}, s.{}, s.{}, t.{}, t.{}, p1.{}, p2.{}, p3.{}, p4.{}, t.{}, "
        u"t.{}, s.{}, s.{}, pl.{}, a.{}, ad.{}, pl.{}, d.{} "
        u"FROM {} d JOIN {} a ON a.{} = d.{} AND a.\"row_deleted\" = ? "
        u"LEFT JOIN {} ad ON ad.{} = a.{} AND ad.{} <> 0 AND ad.\"row_deleted\" = ? "
        u"LEFT JOIN {} pl ON pl.{} = ? AND pl.{} <> 0 AND pl.\"row_deleted\" = ? "
        u"LEFT JOIN {} k ON k.{} = d.{} AND k.\"row_deleted\" = ? "
        u"LEFT JOIN {} s ON s.{} = k.{} AND s.\"row_deleted\" = ? "
        u"LEFT JOIN {} w ON w.{} = s.{} AND w.{} <> 0 AND w.\"row_deleted\" = ? "
        u"LEFT JOIN {} t ON t.{} = pl.{} AND t.{} = COALESCE(s.{}, 0) AND t.\"row_deleted\" = ? "
        u"LEFT JOIN {} p1 ON p1.{} = t.{} AND p1.{} <> 0 AND p1.\"row_deleted\" = ? "
        u"LEFT JOIN {} p2 ON p2.{} = t.{} AND p2.{} <> 0 AND p2.\"row_deleted\" = ? "
        u"LEFT JOIN {} p3 ON p3.{} = t.{} AND p3.{} <> 0 AND p3.\"row_deleted\" = ? "
        u"LEFT JOIN {} p4 ON p4.{} = t.{} AND p4.{} <> 0 AND p4.\"row_deleted\" = ? "
        u"WHERE d.\"row_deleted\" = ? AND d.{} = ? ORDER BY s.{}, s.{}, t.{}, t.{}",
        A::auf_cfaufnr, D::adt_npos, R::adr_cmatch, D::adt_nmenge, W::arb_cbez, S::sol_nmenge, S::sol_nte, S::sol_ntr, T::tag_dfert,
        T::tag_nist, P::per_cname, P::per_cname, P::per_cname, P::per_cname, T::tag_lerled, T::tag_nid, S::sol_narbid, S::sol_nid,
        Pl::pla_nid, A::auf_nid, R::adr_nid, Pl::pla_nfgrid, D::adt_nid,
        D::kTable, A::kTable, A::auf_nid, D::adt_naufid,
        R::kTable, R::adr_nid, A::auf_nadrid, R::adr_nid,
        Pl::kTable, Pl::pla_nid, Pl::pla_nid,
        Ar::kTable, Ar::art_nadtid, D::adt_nid,
        S::kTable, S::sol_nartid, Ar::art_nid,
        W::kTable, W::arb_nid, S::sol_narbid, W::arb_nid,
        T::kTable, T::tag_nplaid, Pl::pla_nid, T::tag_nsolid, S::sol_nid,
        P::kTable, P::per_nid, T::tag_nperid1, P::per_nid,
        P::kTable, P::per_nid, T::tag_nperid2, P::per_nid,
        P::kTable, P::per_nid, T::tag_nperid3, P::per_nid,
        P::kTable, P::per_nid, T::tag_nperid4, P::per_nid,
        D::adt_nid, S::sol_npos, S::sol_nid, T::tag_dfert, T::tag_nid);
    // Several ticked list rows may name the same position in the same week plan. Recording the
    // pair makes the query run once for them.
    std::set<std::pair<qint64, qint64>> pairs;
    // Holds the text of the rows already taken, across the queries of different pairs, not just
    // within one.
    std::set<QStringList> seen;
    std::vector<std::vector<QVariant>> rows;
    for (int lr = 0; lr < list.rowCount(); ++lr) {
        if (!ticked.count(list.id(lr)))
            continue;
        // A list without the week plan column gives 0. The plan join then finds nothing, and with
        // it the day plan columns stay empty while the set times still appear.
        const qint64 adt = list.value(lr, adtColumn).toLongLong(), pla = plaColumn < 0 ? 0 : list.value(lr, plaColumn).toLongLong();
        if (adt == 0 || !pairs.insert({adt, pla}).second)
            continue;
        // The text is the same for every pair, only the plan's id in third place and the
        // position's id at the end change. The plan's id stands between the deleted marks because
        // its join comes before the later ones.
        QSqlQuery q = r.db->exec(text, {false, false, pla, false, false, false, false, false, false, false, false, false, false, adt});
        while (q.next()) {
            std::vector<QVariant> row(names.size(), QVariant());
            // Up to Arbeitsschritt, grid and query columns share their index. TE is then formed
            // from query columns 6 and 7, so from TR on the query is one column ahead of the grid:
            // Fertigungsdatum at index 8 is read from 9.
            for (int i = 0; i < 6; ++i)
                row[std::size_t(i)] = q.isNull(i) ? QVariant() : typedValue(q.value(i), kinds[std::size_t(i)]);
            // TE: the unit time of the set time's quantity.
            const auto dec = [&q](int i) { return q.isNull(i) ? Decimal() : db::fromVariant(q.value(i)).toDecimal(); };
            const Decimal te = Decimal::mul(dec(6), dec(7)).value_or(Decimal());
            // A set time with quantity 4 and unit time 2.5 shows 10. If the unit time is null, as
            // for a position without set times, the cell stays empty and shows no 0.
            row[6] = q.isNull(7) ? QVariant() : QVariant(te.rescaled(2).value_or(te).toDouble());
            row[7] = q.isNull(8) ? QVariant() : q.value(8).toDouble();
            for (int i = 8; i < int(names.size()); ++i)
                row[std::size_t(i)] = q.isNull(i + 1) ? QVariant() : typedValue(q.value(i + 1), kinds[std::size_t(i)]);
            // The rows come from ticked entries, so they start out ticked themselves.
            row[0] = true;
            // The key spans the hidden ids as well, so two rows that look alike but belong to
            // different day plans both remain.
            QStringList key;
            for (const QVariant& v : row)
                key << v.toString();
            if (!seen.insert(key).second)
                continue;  // the same row through another way
            DetailRowStyle style;
            style.struck = row[14].toBool();
            // Style and row are added together, and after the duplicate test, so that a style's
            // index stays that of its row.
            grid.rowStyles.push_back(style);
            rows.push_back(std::move(row));
        }
    }
    grid.rows.setRows(std::move(rows));
    return grid;
}

// Minutes as hours, rounded to cents.
QVariant hours(const QVariant& minutes) {
    if (minutes.isNull())
        return minutes;
    const Decimal m = db::fromVariant(minutes).toDecimal();
    const std::optional<Decimal> h = Decimal::div(m, Decimal::fromParts(60, 0));
    return h ? QVariant(h->rescaled(2).value_or(*h).toDouble()) : QVariant();
}

// Reads the set times that point to the production order. The work step is joined strictly, so a
// set time without a live work step does not appear. Rows are sorted by quantity, and the id
// settles ties so that the order is stable.
std::optional<DetailGrid> setTimes(const DetailCall& call) {
    namespace S = F::sollzeit;
    namespace W = F::arbeitsschritte;
    DetailGrid grid = gridOf({QStringLiteral("Menge"), QStringLiteral("Arbeitsschritt"), QStringLiteral("TE"), QStringLiteral("TR"),
                              QString::fromLatin1(S::sol_nid)},
                             {K::Number, K::Text, K::Number, K::Number, K::Integer});
    const DetailRequest& r = call.request;
    if (!r.db)
        return grid;
    const QString text = db::sqlText(u"SELECT s.{}, w.{}, s.{}, s.{}, s.{} FROM {} s JOIN {} w ON w.{} = s.{} AND w.\"row_deleted\" = ? "
                                     u"WHERE s.\"row_deleted\" = ? AND s.{} = ? ORDER BY s.{}, s.{}",
                                     S::sol_nmenge, W::arb_cbez, S::sol_nte, S::sol_ntr, S::sol_nid, S::kTable, W::kTable, W::arb_nid,
                                     S::sol_narbid, S::sol_nfarid, S::sol_nmenge, S::sol_nid);
    QSqlQuery q = r.db->exec(text, {false, false, call.nid});
    // Columns 2 and 3 are TE and TR. Quantity, step name and id pass through unchanged.
    fill(grid, q, [](int column, const QVariant& v) { return column == 2 || column == 3 ? hours(v) : v; });
    return grid;
}
}  // namespace

DetailBlock weekPlanBlock() {
    DetailBlock b;
    b.order = 2;
    b.name = QStringLiteral("Wochenplan");
    b.serves = [](const DetailCall& c) { return c.typeCode == 40; };
    b.build = weekPlan;
    return b;
}

DetailBlock workStepBookingsBlock() {
    DetailBlock b;
    b.order = 5;
    b.name = QStringLiteral("Arbeitsschrittbuchungen");
    // The type code alone is not enough: with the check box cleared this block does not serve the
    // list.
    b.serves = [](const DetailCall& c) { return c.typeCode == 4 && c.request.box1; };
    b.needsEntry = true;
    b.build = workStepBookings;
    return b;
}

DetailBlock workingDayBlock() {
    DetailBlock b;
    b.order = 7;
    b.name = QStringLiteral("Arbeitstagbuchungen");
    b.serves = [](const DetailCall& c) { return c.typeCode == 26; };
    b.needsEntry = true;
    b.build = workingDayBookings;
    return b;
}

DetailBlock dayBookingsBlock() {
    DetailBlock b;
    b.order = 11;
    b.name = QStringLiteral("Tagesbuchungen");
    // Both signs of the two codes are served, but a call with a sub-type other than 0 is turned
    // down.
    b.serves = [](const DetailCall& c) { return isOneOf(c.typeCode, {508, 908, -508, -908}) && c.request.subtype == 0; };
    // The builder works from the entry's id and the date and does not look at the list's rows.
    b.needsRows = false;
    b.build = dayBookings;
    return b;
}

DetailBlock setTimesBlock() {
    DetailBlock b;
    b.order = 8;
    b.name = QStringLiteral("Sollzeiten");
    b.serves = [](const DetailCall& c) { return c.typeCode == 9501; };
    b.needsEntry = true;
    b.build = setTimes;
    return b;
}

// The blocks are added in ascending order of their order numbers. A new block function of these
// lists has to be added here as well to be registered by this call.
void registerPlanningBlocks() {
    registerDetailBlock(weekPlanBlock());
    registerDetailBlock(workStepBookingsBlock());
    registerDetailBlock(workingDayBlock());
    registerDetailBlock(setTimesBlock());
    registerDetailBlock(dayBookingsBlock());
}

}  // namespace mivo::navigator::lists
