// The week plan (40): one row per order position selected by the node, joined with the
// position's plan row that the node's condition chooses (the latest: highest year and week,
// then the last recorded), the production-group slots it is planned in and its motor.
#include "frame/core/AppEvents.h"
#include "platform/db/Database.h"
#include "schema/Fields.h"
#include "navigator/lists/ListCaseParts.h"
#include "navigator/lists/ListCases.h"
#include "navigator/lists/StoredCondition.h"

namespace mivo::navigator::lists {

namespace {

namespace F = mivo::fields;
namespace L = F::planung;
namespace AU = F::auftrag;
namespace AD = F::auftragdetail;

// Name of the subquery with one row per position, holding the columns adtid and plaid.
// chosenPlanRow() defines it, and joins() and selection() refer to it by this name.
const QString kRow = QStringLiteral("curplanzeile");
// Name of the subquery with one row per motor, keyed by motid. Its column names are repeated in
// the motor array at the end of columns() and have to agree with it.
const QString kMotors = QStringLiteral("curMotoren");

// Builds a column reference from alias and field alone, so it also serves aliases that exist only
// inside a hand-written subquery, such as w, s or p2.
QString quoted(const QString& alias, const char* field) {
    return db::Database::quote(alias) + u'.' + db::Database::quote(QString::fromUtf8(field));
}

// Builds the query of one request and is then done with. run() first settles the condition on the
// plan rows, because both the choice of the plan row and the filter on the positions depend on it;
// then come the joins, the filters and the columns. The object holds references to the caller's
// query, request and state and must not outlive them.
class WeekPlan {
public:
    WeekPlan(ListQuery& q, const ListRequest& r, CaseState& s) : q_(q), r_(r), s_(s) {}

    void run() {
        // The rows are positions: the query lists `auftragdetail`; the node's condition chooses
        // their plan rows.
        q_ = ListQuery(q_.engine(), P, QString::fromUtf8(AD::adt_nid));
        // The conditions of node and registry entry are worked in below, in chosenPlanRow() and
        // selection(). They are written for plan rows, not for the positions this query lists.
        s_.replacesBaseFilter = true;
        // A missing condition and one of blanks both become the empty string, which selection()
        // takes as the sign of the plain order node.
        const QString node = r_.nodeCondition.value_or(QString()).trimmed();
        // A helper query over the plan table, used just to translate the stored conditions, since
        // their fields belong to that table and not to auftragdetail.
        ListQuery plans(q_.engine(), QString::fromUtf8(L::kTable), QString::fromUtf8(L::pla_nid));
        Sql condition = storedCondition(plans, node, QStringLiteral("des Knotens \"%1\"").arg(r_.nodeText));
        Sql registry = storedCondition(plans, r_.registryFilter, QStringLiteral("im Filter des Menüeintrags \"%1\"").arg(r_.registryKey));
        // An empty text means no condition, so the two are joined with AND only when both exist.
        // The registry's values come first because its text does: the question marks are filled by
        // position, and swapping one without the other would bind values to the wrong fields. The
        // brackets keep an OR inside either condition from reaching into the other.
        if (!registry.text.isEmpty()) {
            condition = condition.text.isEmpty() ? registry : Sql{QStringLiteral("(%1) AND (%2)").arg(registry.text, condition.text),
                                                                  registry.params + condition.params};
        }
        chosenPlanRow(condition);
        joins();
        selection(node, condition);
        columns();
    }

private:
    // Column references into the position, the order and, with rl(), the joined plan row. The plan
    // row may be missing, so what rl() names can be null, which is why columns() wraps most of
    // these in COALESCE.
    QString rp(const char* f) const { return q_.ref(P, f); }
    QString ra(const char* f) const { return q_.ref(A, f); }
    QString rl(const char* f) const { return q_.ref(PL, f); }

    // Per position the plan row that stands for it: among the rows the condition admits, the
    // highest year and week, then the last recorded.
    void chosenPlanRow(const Sql& condition) {
        // Despite its name this is the literal for false; comparing row_deleted with it keeps the
        // rows that are not deleted.
        const QString live = q_.boolLiteral(false);
        const QString t = db::Database::quote(PL);
        // Numbers the plan rows within each position and later keeps number 1. Year sorts before
        // week, so week 2 of 2025 ranks above week 50 of 2024. With two rows for that same week,
        // ids 5 and 9, the id decides and 9 is taken, so the choice is never a tie.
        Sql body = sql(QStringLiteral("SELECT \"adtid\", \"plaid\" FROM (SELECT %1 AS \"adtid\", %2 AS \"plaid\", ROW_NUMBER() OVER "
                                      "(PARTITION BY %1 ORDER BY %3 DESC, %4 DESC, %2 DESC) AS \"rn\" FROM %5 WHERE %5.\"row_deleted\" = %6")
                           .arg(quoted(PL, L::pla_nadtid), quoted(PL, L::pla_nid), quoted(PL, L::pla_njahr), quoted(PL, L::pla_nkw), t, live));
        // The condition has to act before the numbering. For a node of week 10, a position planned
        // in weeks 10 and 12 is then represented by its row of week 10; filtering afterwards would
        // first choose week 12 and then lose the position.
        if (!condition.text.isEmpty()) {
            body.text += QStringLiteral(" AND (");
            append(body, condition);
            body.text += u')';
        }
        // With one row left per position, joining this subquery cannot multiply the list's rows.
        body.text += QStringLiteral(") \"x\" WHERE \"rn\" = 1");
        q_.with(kRow, body);
    }

    // The order follows the references: the plan row needs kRow, the production group needs the
    // plan row, the customer needs the order, and motors() needs adzMotor.
    void joins() {
        q_.join(true, A, A, sql(quoted(A, AU::auf_nid) + QStringLiteral(" = ") + rp(AD::adt_naufid)));
        q_.joinLookup(false, kRow, sql(db::Database::quote(kRow) + QStringLiteral(".\"adtid\" = ") + rp(AD::adt_nid)));
        // Joined by the chosen id and not by position, as a join by position would bring in each
        // of its plan rows and repeat the position in the list.
        q_.join(false, PL, PL, sql(quoted(PL, L::pla_nid) + QStringLiteral(" = ") + db::Database::quote(kRow) + QStringLiteral(".\"plaid\"")));
        // This is the group of the plan row, so it stays empty for an unplanned position even when
        // the position names a group itself.
        joinOn(q_, false, F::fertgrp::kTable, {}, PL, L::pla_nfgrid, F::fertgrp::fgr_nid);
        joinOn(q_, false, F::adresse::kTable, {}, A, AU::auf_nadrid, F::adresse::adr_nid);
        joinOn(q_, false, F::artikel::kTable, QStringLiteral("hauptartikel"), P, AD::adt_nartid2, F::artikel::art_nid);
        joinOn(q_, false, F::person::kTable, QStringLiteral("bearbeiter"), P, AD::adt_nbearb, F::person::per_nid);
        joinOn(q_, false, F::adtzusatz::kTable, QStringLiteral("adzMotor"), P, AD::adt_nid, F::adtzusatz::adz_nadtid);
        motors();
    }

    // The motors of the flex rows: a row with values for the four fields 66 (type), 38 (kW),
    // 62 (location address) and 61 (motor article).
    void motors() {
        namespace W = F::zwerte;
        const QString live = q_.boolLiteral(false);
        // Turns one stored row per field into one column: the CASE gives null for other fields,
        // MAX ignores nulls, and so the value of the wanted field remains for the motor.
        auto value = [&](int field, const char* name) {
            return QStringLiteral("MAX(CASE WHEN %1 = %2 THEN %3 END) AS \"%4\"")
                .arg(quoted(QStringLiteral("w"), W::zwe_nzfeid)).arg(field).arg(quoted(QStringLiteral("w"), W::zwe_cwert), QString::fromUtf8(name));
        };
        // The HAVING clause counts distinct field numbers, not values. A motor with rows for 66,
        // 38 and 62 reaches 3 and is left out; a second row for 66 would not raise the count.
        const QString values =
            QStringLiteral("SELECT %1 AS \"motid\", %2, %3, %4, %5 FROM %6 \"w\" WHERE \"w\".\"row_deleted\" = %7 GROUP BY %1 "
                           "HAVING COUNT(DISTINCT CASE WHEN %8 IN (66, 38, 62, 61) THEN %8 END) = 4")
                .arg(quoted(QStringLiteral("w"), W::zwe_nzpoid), value(66, "typ"), value(38, "kw"), value(62, "ort"), value(61, "motor"),
                     db::Database::quote(QString::fromUtf8(W::kTable)), live, quoted(QStringLiteral("w"), W::zwe_nzfeid));
        namespace D = F::adresse;
        namespace R = F::artikel;
        const QString text = q_.engine() == db::Engine::PostgreSQL ? QStringLiteral("text") : QStringLiteral("TEXT");
        // Address and article ids are stored here as text, so the numeric ids are cast to text for
        // the comparison; casting the other way could fail on an entry that is no number. A stored
        // ' 42 ' finds id 42 thanks to the trim. The left joins keep a motor whose address or
        // article is not found, with empty texts in its columns.
        const QString body =
            QStringLiteral("SELECT \"v\".\"motid\", %1 AS \"Bundesland\", %2 AS \"PLZ\", %3 AS \"Ort\", %4 AS \"Strasse\", %5 AS \"Motor\", "
                           "COALESCE(\"v\".\"kw\", '') AS \"KiloWatt\", COALESCE(\"v\".\"typ\", '') AS \"Typ\" FROM (%6) \"v\" "
                           "LEFT JOIN %7 \"o\" ON CAST(%8 AS %12) = trim(\"v\".\"ort\") AND \"o\".\"row_deleted\" = %11 "
                           "LEFT JOIN %9 \"m\" ON CAST(%10 AS %12) = trim(\"v\".\"motor\") AND \"m\".\"row_deleted\" = %11")
                .arg(QStringLiteral("COALESCE(%1, '')").arg(quoted(QStringLiteral("o"), D::adr_cbland)),
                     QStringLiteral("COALESCE(%1, '')").arg(quoted(QStringLiteral("o"), D::adr_cplz)),
                     QStringLiteral("COALESCE(%1, '')").arg(quoted(QStringLiteral("o"), D::adr_cort)),
                     QStringLiteral("COALESCE(%1, '')").arg(quoted(QStringLiteral("o"), D::adr_cstrasse)),
                     QStringLiteral("COALESCE(%1, '')").arg(quoted(QStringLiteral("m"), R::art_ckbez)), values,
                     db::Database::quote(QString::fromUtf8(D::kTable)), quoted(QStringLiteral("o"), D::adr_nid),
                     db::Database::quote(QString::fromUtf8(R::kTable)), quoted(QStringLiteral("m"), R::art_nid), live, text);
        q_.with(kMotors, sql(body));
        q_.joinLookup(false, kMotors, sql(db::Database::quote(kMotors) + QStringLiteral(".\"motid\" = ") +
                                          q_.ref(QStringLiteral("adzMotor"), F::adtzusatz::adz_nmotorid)));
    }

    // The positions of the node: the orders not completely planned for the nodes of the
    // unplanned, the plan rows of a week or group node, the orders of the last months for the
    // plain order node; positions with unit times only.
    void selection(const QString& node, const Sql& condition) {
        const QString live = q_.boolLiteral(false);
        // 11 is the status that the type code table gives for orders. The test also drops
        // positions that have no order, since a null status does not equal 11.
        q_.where(sql(ra(AU::auf_nstatus) + QStringLiteral(" = 11")));
        q_.where(q_.isFalse(rp(AD::adt_lstorno)));
        // Spaces and letter case are removed so that the searches below recognise a condition
        // however it was typed.
        const QString lowered = QString(node).remove(u' ').toLower();
        const QString week = QString::fromUtf8(L::pla_nkw) + u'=';
        const bool unplanned = lowered.contains(week + u'0');
        // The test for week 0 has to come first: its text also contains the plain week comparison,
        // so a node of the unplanned would otherwise count as planned too.
        const bool planned = !unplanned && (lowered.contains(week) || lowered.contains(QString::fromUtf8(L::pla_nfgrid) + u'='));
        if (unplanned) {
            q_.where(q_.isFalse(ra(AU::auf_lplanok)));
        } else if (!planned && node.isEmpty() && r_.registryFilter.trimmed().isEmpty()) {
            // Reached only when neither node nor registry entry restricts the list, which would
            // otherwise cover the orders of all years. An empty setting, a text, 0 or a negative
            // number falls back to 12 months.
            bool ok = false;
            int months = r_.setting(QStringLiteral("Zeitraum für Feinplanung"), QString()).trimmed().toInt(&ok);
            if (!ok || months <= 0)
                months = 12;
            q_.where(sql(ra(AU::auf_deing) + QStringLiteral(" > ?"), {QDate::currentDate().addMonths(-months)}));
            frame::setStatusText(QStringLiteral("Es werden nur die Aufträge der letzten %1 Monate angezeigt").arg(months));
        }
        // A position with plan rows lists only with one the condition admits; one without any
        // plan row lists when the condition admits an empty plan row.
        if (!condition.text.isEmpty()) {
            // A null plaid has two causes: the position has no plan rows, or it has some and the
            // condition admits none. NOT EXISTS tells them apart by looking at the plan rows
            // without the condition. For a node of week 10, a position planned solely in week 12
            // is dropped here. The alias p2 keeps this inner plan table apart from the joined one.
            Sql either = sql(QStringLiteral("%1 IS NOT NULL OR (NOT EXISTS (SELECT 1 FROM %2 \"p2\" WHERE %3 = %4 AND \"p2\".\"row_deleted\" = %5) AND (")
                                 .arg(db::Database::quote(kRow) + QStringLiteral(".\"plaid\""), db::Database::quote(PL),
                                      quoted(QStringLiteral("p2"), L::pla_nadtid), rp(AD::adt_nid), live));
            // The condition over the joined (empty) plan row.
            ListQuery outer(q_.engine(), PL, QString::fromUtf8(L::pla_nid));
            Sql overJoined = storedCondition(outer, r_.nodeCondition.value_or(QString()).trimmed(), QStringLiteral("des Knotens"));
            Sql registry = storedCondition(outer, r_.registryFilter, QStringLiteral("im Filter des Menüeintrags"));
            if (!registry.text.isEmpty())
                overJoined = overJoined.text.isEmpty() ? registry
                                                       : Sql{QStringLiteral("(%1) AND (%2)").arg(registry.text, overJoined.text),
                                                             registry.params + overJoined.params};
            append(either, overJoined);
            // Closes two brackets, the one after AND and the one after OR.
            either.text += QStringLiteral("))");
            q_.where(either);
            // Nodes of a week or group list planned positions only, even where the condition would
            // accept an empty plan row.
            if (planned)
                q_.where(sql(db::Database::quote(kRow) + QStringLiteral(".\"plaid\" IS NOT NULL")));
        }
        if (r_.box[1]) {
            for (const char* f : {AU::auf_lber, AU::auf_labruf, AU::auf_lsperre2, AU::auf_lstorno})
                q_.where(q_.isFalse(ra(f)));
            // Ordered 10 and delivered 10 drops out, ordered 10 and delivered 4 stays.
            q_.where(sql(QStringLiteral("%1 <> %2").arg(rp(AD::adt_nmenge), rp(AD::adt_ngeliefert))));
            q_.where(q_.isFalse(rp(AD::adt_lkfert)));
        }
        if (r_.on(QStringLiteral("nur_prod")))
            q_.where(q_.isTrue(ra(AU::auf_lprod)));
        // Unit times of the position's calculation article.
        namespace R = F::artikel;
        namespace S = F::sollzeit;
        // The times are summed over the articles that point back to the position through
        // art_nadtid. A position without such an article, or with times that add up to 0, is not
        // listed.
        q_.where(sql(QStringLiteral("(SELECT COALESCE(SUM(%1), 0) FROM %2 \"k\" INNER JOIN %3 \"s\" ON %4 = %5 AND \"s\".\"row_deleted\" = %6 "
                                    "WHERE %7 = %8 AND \"k\".\"row_deleted\" = %6) > 0")
                         .arg(quoted(QStringLiteral("s"), S::sol_nte), db::Database::quote(QString::fromUtf8(R::kTable)),
                              db::Database::quote(QString::fromUtf8(S::kTable)), quoted(QStringLiteral("s"), S::sol_nartid),
                              quoted(QStringLiteral("k"), R::art_nid), live, quoted(QStringLiteral("k"), R::art_nadtid), rp(AD::adt_nid))));
        // Written as EXISTS and not as a join, so several matching extra rows of the article do
        // not repeat the position.
        if (r_.box[4]) {
            namespace Z = F::artzusatz;
            q_.where(sql(QStringLiteral("EXISTS (SELECT 1 FROM %1 \"z\" WHERE %2 = %3 AND %4 = 1 AND \"z\".\"row_deleted\" = %5)")
                             .arg(db::Database::quote(QString::fromUtf8(Z::kTable)), quoted(QStringLiteral("z"), Z::arz_nartid),
                                  rp(AD::adt_nartid2), quoted(QStringLiteral("z"), Z::arz_nemissionstatus), live)));
        }
    }

    // Planned in a production group of the plant shown in display slot `slot` that has a folder.
    Sql slotPlanned(int slot) const {
        namespace G = F::fertgrp;
        const QString live = q_.boolLiteral(false);
        // The text leaves its outer EXISTS bracket open so that the plant condition can still be
        // added inside it. The tenth marker is filled by a second arg() call, after the first has
        // used up the nine before it.
        Sql s = sql(QStringLiteral("EXISTS (SELECT 1 FROM %1 \"s\" INNER JOIN %2 \"g\" ON %3 = %4 AND \"g\".\"row_deleted\" = %5 "
                                   "WHERE %6 = %7 AND \"s\".\"row_deleted\" = %5 AND %8 = ? AND EXISTS (SELECT 1 FROM %9 \"k\" "
                                   "WHERE %10 = %3 AND \"k\".\"row_deleted\" = %5)")
                        .arg(db::Database::quote(PL), db::Database::quote(QString::fromUtf8(G::kTable)), quoted(QStringLiteral("g"), G::fgr_nid),
                             quoted(QStringLiteral("s"), L::pla_nfgrid), live, quoted(QStringLiteral("s"), L::pla_nadtid), rp(AD::adt_nid),
                             quoted(QStringLiteral("g"), G::fgr_nanzeige), db::Database::quote(QString::fromUtf8(F::kategorien::kTable)))
                        .arg(quoted(QStringLiteral("k"), F::kategorien::kat_nfgrid)),
                    {slot});
        // Plant 0 means no restriction. The slot's question mark comes first in the text, so the
        // plant's value has to be added after it.
        if (r_.plant != 0) {
            s.text += QStringLiteral(" AND %1 = ?").arg(quoted(QStringLiteral("g"), G::fgr_nwerid));
            s.params << r_.plant;
        }
        s.text += u')';
        return s;
    }

    // Without the right to see prices the column remains and shows a constant 0, so the list has
    // the same columns for both kinds of user.
    void price(const QString& name, const QString& ref) {
        q_.column(name, sql(r_.priceVisible ? QStringLiteral("COALESCE(%1, 0)").arg(ref) : QStringLiteral("0")), ColumnKind::Number);
    }

    void columns() {
        const QString live = q_.boolLiteral(false);
        q_.column(QStringLiteral("sortierung"), sql(QStringLiteral("COALESCE(%1, 0)").arg(rl(L::pla_nsort))), ColumnKind::Integer);
        q_.field(P, AD::adt_lfrei, QStringLiteral("p1"));
        // Looks at all live plan rows of the position, not just the chosen one: true as soon as
        // one with a week above 0 is not finished, whatever the node's condition says.
        q_.column(QStringLiteral("p2"),
                  sql(QStringLiteral("EXISTS (SELECT 1 FROM %1 \"e\" WHERE %2 = %3 AND %4 > 0 AND %5 AND \"e\".\"row_deleted\" = %6)")
                          .arg(db::Database::quote(PL), quoted(QStringLiteral("e"), L::pla_nadtid), rp(AD::adt_nid),
                               quoted(QStringLiteral("e"), L::pla_nkw), q_.isFalse(quoted(QStringLiteral("e"), L::pla_lerledigt)).text, live)),
                  ColumnKind::Logical);
        // The array index plus 1 is the display slot: slot 1 feeds p3, slot 3 feeds p6 and slot 5
        // feeds p9. p7 is left out because it has its own meaning below.
        const char* slotColumns[] = {"p3", "p4", "p6", "p8", "p9"};
        for (int i = 0; i < 5; ++i)
            q_.column(QString::fromUtf8(slotColumns[i]), slotPlanned(i + 1), ColumnKind::Logical);
        q_.column(QStringLiteral("p7"), sql(QStringLiteral("(COALESCE(%1, 0) <> 0)").arg(rl(L::pla_nbesid))), ColumnKind::Logical);
        q_.column(QStringLiteral("Auftragpos"), sql(QStringLiteral("rtrim(%1) || ' / ' || rtrim(%2)").arg(ra(AU::auf_cfaufnr), rp(AD::adt_npos))),
                  ColumnKind::Text);
        q_.field(P, AD::adt_cmaterial, QStringLiteral("material"));
        q_.field(P, AD::adt_cprodukt, QStringLiteral("Produkt"));
        q_.field(P, AD::adt_cartnr, QStringLiteral("artikel"));
        q_.field(QStringLiteral("hauptartikel"), F::artikel::art_crev, QStringLiteral("revision"));
        q_.field(P, AD::adt_czgnr, QStringLiteral("zeichnung"));
        q_.field(QString::fromUtf8(F::adresse::kTable), F::adresse::adr_cmatch, QStringLiteral("Kunde"));
        q_.field(P, AD::adt_ckonr, QStringLiteral("Kommission"));
        q_.field(P, AD::adt_nmenge, QStringLiteral("Gesamt"));
        // Shared by the planned quantity and the times below. Without a plan row it is 0, so the
        // stage times become 0 as well.
        const QString planned = QStringLiteral("COALESCE(%1, 0)").arg(rl(L::pla_nmenge));
        q_.column(QStringLiteral("SollMenge"), sql(planned), ColumnKind::Number);
        q_.field(P, AD::adt_nsoll_te, QStringLiteral("Einzelzeit"));
        q_.field(P, AD::adt_nsoll_tr, QStringLiteral("Rüstzeit"));
        // A stage's time per piece times the planned quantity; a position of quantity 0 gives 0.
        auto share = [&](const char* name, const char* field) {
            // For quantity 10, stage time 5 and planned 4 this gives 5 / 10 * 4 = 2.00. The factor
            // 1.0 prevents an integer division, and the cast is there because PostgreSQL rounds to
            // a number of places only for numeric.
            q_.column(QString::fromUtf8(name),
                      sql(QStringLiteral("CASE WHEN %1 = 0 THEN 0 ELSE round(CAST(%2 * 1.0 / %1 * %3 AS numeric), 2) END")
                              .arg(rp(AD::adt_nmenge), rp(field), planned)),
                      ColumnKind::Number);
        };
        share("Vorfertigung", AD::adt_ntvf);
        share("Fertigung", AD::adt_nthf);
        share("Endfertigung", AD::adt_ntef);
        // The setup time is added once and not per piece: 4 pieces at 0.5 plus 1 give 3.00. With
        // nothing planned the setup time alone remains.
        q_.column(QStringLiteral("Gesamtzeit"),
                  sql(QStringLiteral("round(CAST(%1 * %2 + %3 AS numeric), 2)").arg(planned, rp(AD::adt_nsoll_te), rp(AD::adt_nsoll_tr))),
                  ColumnKind::Number);
        q_.column(QStringLiteral("Istmenge"), sql(QStringLiteral("COALESCE(%1, 0)").arg(rl(L::pla_nist))), ColumnKind::Number);
        price(QStringLiteral("Vkpreis"), rp(AD::adt_nvk));
        price(QStringLiteral("Sollumsatz"), rl(L::pla_nwert));
        price(QStringLiteral("Istumsatz"), rl(L::pla_nwert2));
        q_.field(P, AD::adt_dldate, QStringLiteral("Wunschtermin"));
        q_.field(P, AD::adt_dldate2, QStringLiteral("Liefertermin"));
        q_.column(QStringLiteral("KW"), sql(QStringLiteral("COALESCE(%1, 0)").arg(rl(L::pla_nkw))), ColumnKind::Integer);
        q_.column(QStringLiteral("Jahr"), sql(QStringLiteral("COALESCE(%1, 0)").arg(rl(L::pla_njahr))), ColumnKind::Integer);
        q_.field(QString::fromUtf8(F::fertgrp::kTable), F::fertgrp::fgr_cbez, QStringLiteral("Gruppe"));
        q_.field(P, AD::adt_ngeliefert, QStringLiteral("geliefert"));
        q_.field(P, AD::adt_ngefertigt, QStringLiteral("gefertigt"));
        q_.field(QStringLiteral("bearbeiter"), F::person::per_cname, QStringLiteral("Bearbeiter"));
        q_.column(QStringLiteral("intern_lfix"), sql(QStringLiteral("(%1 OR %2)").arg(q_.isTrue(ra(AU::auf_lfix)).text, q_.isTrue(rp(AD::adt_lfix)).text)),
                  ColumnKind::Logical);
        q_.column(QStringLiteral("intern_erledigt"), sql(QStringLiteral("COALESCE(%1, %2)").arg(rl(L::pla_lerledigt), q_.boolLiteral(false))),
                  ColumnKind::Logical);
        // The test for the id makes this false, and not null, for a position without a plan row.
        // Planned 5 with 5 done is true, with 4 done false.
        q_.column(QStringLiteral("intern_erledigt2"),
                  sql(QStringLiteral("(%1 IS NOT NULL AND %2 = %3)").arg(rl(L::pla_nid), rl(L::pla_nist), rl(L::pla_nmenge))), ColumnKind::Logical);
        q_.field(P, AD::adt_nid, QStringLiteral("interne_adtid"));
        q_.field(A, AU::auf_nid, QStringLiteral("interne_aufid"));
        q_.field(A, AU::auf_nadrid, QStringLiteral("interne_adrid"));
        q_.column(QStringLiteral("interne_plaid"), sql(QStringLiteral("COALESCE(%1, 0)").arg(rl(L::pla_nid))), ColumnKind::Integer);
        q_.field(P, AD::adt_mpos, QStringLiteral("interne_mpos"));
        // COALESCE alone would not do here, since a stored 0 also means no group; both null and 0
        // fall back to the position's group.
        q_.column(QStringLiteral("interne_fgrid"),
                  sql(QStringLiteral("CASE WHEN COALESCE(%1, 0) <> 0 THEN %1 ELSE %2 END").arg(rl(L::pla_nfgrid), rp(AD::adt_nfgrid))),
                  ColumnKind::Integer);
        // The production start: the position's, else the order's.
        q_.column(QStringLiteral("Messtermin"),
                  sql(QStringLiteral("CASE WHEN %1 IS NULL OR %1 <= %3 THEN %2 ELSE %1 END").arg(rp(AD::adt_dfert), ra(AU::auf_dfert), q_.emptyDateLiteral())),
                  ColumnKind::Date);
        // Column names inside the motor subquery, paired by index with the captions in the next
        // array. They differ only at index 3, Strasse against Straße, so both arrays have to be
        // changed together.
        const char* motor[] = {"Bundesland", "PLZ", "Ort", "Strasse", "Motor", "KiloWatt", "Typ"};
        const char* shown[] = {"Bundesland", "PLZ", "Ort", "Straße", "Motor", "KiloWatt", "Typ"};
        for (int i = 0; i < 7; ++i) {
            // The call is left open so that append() can add the fallback text along with its
            // values before the bracket is closed. It covers positions without a motor, where the
            // joined columns are null.
            Sql v = sql(QStringLiteral("COALESCE(%1.\"%2\", ").arg(db::Database::quote(kMotors), QString::fromUtf8(motor[i])));
            append(v, textValue(q_, QString()));
            v.text += u')';
            q_.column(QString::fromUtf8(shown[i]), v, ColumnKind::Text);
        }
    }

    // Each name serves both as table name and as alias, which is why the subqueries use short
    // aliases of their own for the same tables.
    const QString A = QString::fromUtf8(AU::kTable);
    const QString P = QString::fromUtf8(AD::kTable);
    const QString PL = QString::fromUtf8(L::kTable);
    // Being a reference, the assignment at the start of run() replaces the caller's query itself;
    // what the caller had put into it before is gone.
    ListQuery& q_;
    const ListRequest& r_;
    CaseState& s_;
};

}  // namespace

void weekPlanCase(ListQuery& query, const ListRequest& request, CaseState& state) { WeekPlan(query, request, state).run(); }

}  // namespace mivo::navigator::lists
