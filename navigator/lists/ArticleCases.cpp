// The article lists over `artikel`: the master lists, laser parts and other article codes, the
// stock per place and batch (-2002, with the free stock of purchase positions), the purchases
// per article (-1002), the sales statistics (1062, 2062, 2063), the reorder and production
// proposals (-3001, -3002) and the stock values (-3003 to -3006). Grouped figures come from
// prepared lookups joined to the article, so each row stands on a stated row (the latest batch,
// the standard supplier's latest row) and the listed table needs no grouping.
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "navigator/lists/CaseSql.h"
#include "navigator/lists/ListCases.h"
#include "navigator/lists/TypeCodes.h"

#include <QLocale>
#include <initializer_list>
#include <QSqlQuery>

namespace F = mivo::fields;

namespace mivo::navigator::lists {

namespace {

namespace FR = F::artikel;
namespace AL = F::artlager;
namespace AF = F::artlief;
namespace BD = F::bestelldetails;
namespace BE = F::bestell;
namespace ME = F::mengeneinheit;

// The constant SUPPLIER must match the alias written out in s(); if one changes, the supplier
// columns refer to an alias that the query does not have.
const QString T = QStringLiteral("artikel");
const QString SUPPLIER = QStringLiteral("curArtlief");

// Each list method first adds its lookups and joins and then its columns. The order of the column
// calls matters beyond the display: orderBy() sorts by position, and freeStock() must supply its
// cells in the same order.
class Articles {
public:
    Articles(ListQuery& q, const ListRequest& r, CaseState& s) : q_(q), r_(r), s_(s), type_(r.typeCode) {}

    // Codes that share a method differ by checks on type_ inside it. A code not named here gets
    // the plain article list of otherCodes().
    void run() {
        switch (type_) {
        case 2: case 6002: case 62: case 63: master(); break;
        case 64: laserParts(); break;
        case -2002: stock(); break;
        case -1002: purchases(); break;
        case 1062: case 2062: case 2063: salesStatistics(); break;
        case -3001: reorder(); break;
        case -3002: production(); break;
        case -3003: case -3004: case -3005: case -3006: stockValues(); break;
        default: otherCodes(); break;
        }
    }

private:
    // --- helpers ---------------------------------------------------------------------------
    QString ra(const QString& f) const { return q_.ref(T, f); }
    // `"alias"."field"` inside a lookup's own SQL, where the query knows neither the alias nor its table.
    static QString at(const char* alias, const char* field) { return db::sqlText(u"{}.{}", alias, field); }
    void a(const QString& f, const char* name = "") { q_.field(T, f, QString::fromUtf8(name)); }
    // The values in params are bound to the question marks of expr in the order in which they
    // appear.
    void col(const char* name, const QString& expr, ColumnKind kind, QVariantList params = {}) {
        q_.column(QString::fromUtf8(name), sql(expr, std::move(params)), kind);
    }
    // Most lists leave out the price columns when the right is missing. stock() instead keeps its
    // purchase price columns and fills them with 0, because its union needs a fixed set of
    // columns.
    bool sales() const { return r_.priceVisible; }
    bool purchase() const { return r_.purchasePriceVisible; }
    // For a left join this test belongs in the ON condition: a deleted partner then gives empty
    // columns, while in WHERE it would remove the listed row as well.
    QString live(const QString& alias) const {
        return db::Database::quote(alias) + QStringLiteral(".\"row_deleted\" = ") + q_.boolLiteral(false);
    }
    void leftJoin(const QString& table, const QString& alias, const QString& on) { q_.join(false, table, alias, sql(on)); }
    // Articles without the art_llager flag show 0, whatever art_nbestand holds.
    QString totalStock() const {
        return QStringLiteral("(CASE WHEN %1 THEN %2 ELSE 0 END)").arg(q_.isTrue(ra(FR::art_llager)).text, ra(FR::art_nbestand));
    }
    // The first column and the id, then the named result columns: rows of one article stand
    // in the same order on every engine.
    void orderBy(std::initializer_list<const char*> names) {
        // Call this after the last column has been added, because the positions come from the
        // finished list of names. SQL counts positions from 1, so a name at index 4 becomes 5.
        // Each name passed must exist in the result; a missing one has index -1 and would give
        // position 0.
        const QStringList result = q_.resultNames();
        // Position 3 is the first column a list method adds, after two that are already in the
        // result. Positions are used instead of expressions because the ORDER BY of a union can't
        // refer to the tables of its single parts.
        QStringList terms{QStringLiteral("3"), QString::number(q_.idColumn() + 1)};
        for (const char* name : names)
            terms << QString::number(result.indexOf(QString::fromUtf8(name)) + 1);
        q_.setOrder(terms);
    }
    // The larger of the two amounts: a need of 30 with a least quantity of 50 gives 50, and a need
    // of 70 gives 70. A negative need is raised to the least quantity too.
    QString bigger(const QString& need, const QString& least) const {
        return QStringLiteral("(CASE WHEN %1 < %2 THEN %2 ELSE %1 END)").arg(need, least);
    }

    // The standard supplier of each article: its latest standard row whose supplier has an
    // address, with the supplier's short name. Read at every build, so a changed row shows.
    void supplier() {
        // The lookup is added once per query, so a second call changes nothing.
        if (q_.hasAlias(SUPPLIER))
            return;
        // The join to the address stands inside the ranking, so that a row without a live address
        // gets no rank. With standard rows 10 and 15, row 15 wins; when the address of row 15 is
        // deleted, row 10 takes its place. Ranking first and joining later would leave such an
        // article with no supplier.
        q_.with(SUPPLIER,
                sql(db::sqlText(u"SELECT * FROM (SELECT \"l\".*, \"m\".{} AS \"standardlieferant\", "
                                u"ROW_NUMBER() OVER (PARTITION BY \"l\".{} ORDER BY \"l\".{} DESC) AS \"platz\" "
                                u"FROM \"artlief\" \"l\" INNER JOIN \"adresse\" \"m\" ON \"m\".{} = \"l\".{} AND %1 "
                                u"WHERE %2 AND %3) \"s\" WHERE \"s\".\"platz\" = 1",
                                F::adresse::adr_cmatch, AF::arl_nartid, AF::arl_nid, F::adresse::adr_nid, AF::arl_nadrid)
                        .arg(live(QStringLiteral("m")), live(QStringLiteral("l")), q_.isTrue(at("l", AF::arl_lkz)).text)));
        // The lookup has at most one row per article, so this join can't multiply the listed rows.
        // Articles without a standard supplier stay in the list.
        q_.joinLookup(false, SUPPLIER, sql(s(AF::arl_nartid) + QStringLiteral(" = ") + ra(FR::art_nid)));
    }
    // Needs supplier() to have run first. The value is NULL for an article without a standard
    // supplier; sNumber() turns that into 0.
    QString s(const char* field) const { return QStringLiteral("\"curArtlief\".\"%1\"").arg(QString::fromUtf8(field)); }
    QString sNumber(const char* field) const { return QStringLiteral("COALESCE(%1, 0)").arg(s(field)); }
    void surface() {
        leftJoin(QStringLiteral("oberfläche"), QStringLiteral("oberfläche"),
                 ra(FR::art_nobfid) + db::sqlText(u" = \"oberfläche\".{}", F::oberflaeche::obf_nid));
    }
    // The two person joins have different aliases, so the columns must read the matching one:
    // curuser for art_nerstuser, curuser2 for art_nuser.
    void users(bool creator) {
        const QString alias = creator ? QStringLiteral("curuser") : QStringLiteral("curuser2");
        leftJoin(QStringLiteral("person"), alias,
                 ra(creator ? FR::art_nerstuser : FR::art_nuser) + QStringLiteral(" = ") + db::Database::quote(alias) +
                     db::sqlText(u".{}", F::person::per_nid));
    }
    // The alias is a parameter because stock() and stockValues() join this table twice, once for
    // each of the article's two units.
    void unit(const QString& alias, const QString& field) {
        leftJoin(QStringLiteral("mengeneinheit"), alias,
                 ra(field) + QStringLiteral(" = ") + db::Database::quote(alias) + db::sqlText(u".{}", ME::ein_nid));
    }
    void customerMatch() {
        leftJoin(QStringLiteral("adrmatch"), QStringLiteral("adrmatch"),
                 ra(FR::art_nadrid) + db::sqlText(u" = \"adrmatch\".{}", F::adrmatch::adr_nid));
    }

    // --- the master lists (2, 6002, 62, 63) ------------------------------------------------------
    void master() {
        supplier();
        surface();
        leftJoin(QStringLiteral("adresse"), QStringLiteral("adresse"), ra(FR::art_nadrid) + db::sqlText(u" = \"adresse\".{}", F::adresse::adr_nid));
        users(true);
        a(FR::art_nnr);
        a(FR::art_crev);
        a(FR::art_ckbez);
        q_.field(QStringLiteral("adresse"), F::adresse::adr_cmatch, QStringLiteral("kunde"));
        a(FR::art_cwerks);
        a(FR::art_cdin);
        col("Standardlieferant", s("standardlieferant"), ColumnKind::Text);
        col("Bestellnr", s(F::artlief::arl_cartnr), ColumnKind::Text);
        if (sales()) {
            a(FR::art_nkalk, "Kalkzuschlag");
            a(FR::art_nvk, "vk");
            priceGroups();
        }
        if (purchase()) {
            col("Rabatt", sNumber(F::artlief::arl_nrab), ColumnKind::Number);
            a(FR::art_nek, "EK");
        }
        q_.field(QStringLiteral("curuser"), F::person::per_cname, QStringLiteral("Ersteller"));
        a(FR::art_derst, "Erstellungsdatum");
        a(FR::art_cdatei, "intern_anhang");
        a(FR::art_lerledigt, "intern_erledigt");
        q_.field(QStringLiteral("oberfläche"), F::oberflaeche::obf_cbez, QStringLiteral("Oberfläche"));
        // An article passes when at least one live artschneid row points to a live martikel row.
        // EXISTS stops a second such row from repeating the article.
        if (type_ == 6002 && r_.picker)
            // Only articles with cutting data (each article once).
            q_.where(sql(db::sqlText(u"EXISTS (SELECT 1 FROM \"artschneid\" \"c\" INNER JOIN \"martikel\" \"m\" "
                                     u"ON \"m\".{} = \"c\".{} AND %1 WHERE \"c\".{} = %2 AND %3)",
                                     F::martikel::ma2_nid, F::artschneid::asc_nma2id, F::artschneid::asc_nartid)
                             .arg(live(QStringLiteral("m")), ra(FR::art_nid), live(QStringLiteral("c")))));
        // With this option the list sets its own restriction and marks that in the state:
        // art_nfert must be 0, 1 or 2, and art_nadtid must be 0.
        if (r_.on(QStringLiteral("aufteilung_artikel"))) {
            s_.replacesBaseFilter = true;
            q_.where(sql(QStringLiteral("%1 IN (0, 1, 2) AND %2 = 0").arg(ra(FR::art_nfert), ra(FR::art_nadtid))));
        }
    }
    // The sales prices of the first two price groups, in the main window when there are two.
    void priceGroups() {
        // The group ids come from the database, so without one there is nothing to add.
        if (r_.picker || !r_.db)
            return;
        namespace G = F::preisgrp;
        QSqlQuery groups = r_.db->exec(
            db::sqlText(u"SELECT {} FROM {} WHERE \"row_deleted\" = ? ORDER BY {}", G::pgp_nid, G::kTable, G::pgp_nid), {false});
        QList<qint64> ids;
        // Takes the two lowest ids. With groups 3, 5 and 8, Preisgruppe1 shows the prices of group
        // 3 and Preisgruppe2 those of group 5.
        while (groups.next() && ids.size() < 2)
            ids << groups.value(0).toLongLong();
        // With fewer than two groups neither column is added, not even for the one group that
        // exists.
        if (ids.size() < 2)
            return;
        // A subquery used as a value may return one row at most, hence the LIMIT; of several price
        // rows for the same article and group, the one with the lowest id counts. An article
        // without a price in the group shows 0.
        for (int i = 0; i < 2; ++i)
            col(i == 0 ? "Preisgruppe1" : "Preisgruppe2",
                db::sqlText(u"COALESCE((SELECT \"p\".{} FROM \"artpreis\" \"p\" WHERE \"p\".{} = %1 "
                            u"AND \"p\".{} = ? AND %2 ORDER BY \"p\".{} LIMIT 1), 0)",
                            F::artpreis::apr_nvk, F::artpreis::apr_nartid, F::artpreis::apr_npgpid, F::artpreis::apr_nid)
                    .arg(ra(FR::art_nid), live(QStringLiteral("p"))),
                ColumnKind::Number, {ids[i]});
    }

    // --- laser parts and the other codes -----------------------------------------------------------
    void laserParts() {
        customerMatch();
        users(false);
        leftJoin(QStringLiteral("artzusatz"), QStringLiteral("artzusatz"),
                 ra(FR::art_nid) + db::sqlText(u" = \"artzusatz\".{}", F::artzusatz::arz_nartid));
        // The option decides both the joins here and the last columns below, so the two tests on
        // it must stay in step.
        const bool sheet = r_.on(QStringLiteral("Kein Material in Laserkalkulation"));
        if (sheet) {
            namespace MA = F::masartikel;
            // This join is not optional: with the option on, the list keeps the articles that have
            // a masartikel row under the same id. The two joins after it read fields of masartikel
            // and therefore have to follow it.
            q_.join(true, QStringLiteral("masartikel"), {}, sql(db::sqlText(u"\"masartikel\".{} = ", MA::mar_nid) + ra(FR::art_nid)));
            leftJoin(QStringLiteral("werkstoff"), {}, db::sqlText(u"\"masartikel\".{} = \"werkstoff\".{}", MA::mar_nwerid, F::werkstoff::wer_nid));
            leftJoin(QStringLiteral("oberfläche"), {},
                     db::sqlText(u"\"masartikel\".{} = \"oberfläche\".{}", MA::mar_nobfid, F::oberflaeche::obf_nid));
        }
        a(FR::art_nnr);
        a(FR::art_crev);
        a(FR::art_ckbez);
        q_.field(QStringLiteral("adrmatch"), F::adrmatch::adr_cmatch, QStringLiteral("Kunde"));
        a(FR::art_nmenge, "anzahl");
        if (sales())
            a(FR::art_nvk);
        q_.field(QStringLiteral("curuser2"), F::person::per_cname, QStringLiteral("Bearbeiter"));
        a(FR::art_derst, "Erstellungsdatum");
        a(FR::art_cean);
        a(FR::art_cteil);
        a(FR::art_cdatei, "intern_anhang");
        a(FR::art_lerledigt, "intern_erledigt");
        q_.field(QStringLiteral("artzusatz"), F::artzusatz::arz_cabmess);
        a(FR::art_nbestand);
        if (sheet) {
            q_.field(QStringLiteral("masartikel"), F::masartikel::mar_ndick);
            q_.field(QStringLiteral("werkstoff"), F::werkstoff::wer_cbez, QStringLiteral("Werkstoff"));
            q_.field(QStringLiteral("oberfläche"), F::oberflaeche::obf_cbez, QStringLiteral("Oberfläche"));
        } else {
            // Without the sheet data, the material is the text stored in the article itself.
            a(FR::art_cmat, "Material");
        }
    }
    // Serves each type code that run() does not name. It resembles the laser part list but has no
    // quantity, dimensions or stock, and shows art_erlkto in addition.
    void otherCodes() {
        customerMatch();
        users(false);
        a(FR::art_nnr);
        a(FR::art_crev);
        a(FR::art_ckbez);
        q_.field(QStringLiteral("adrmatch"), F::adrmatch::adr_cmatch, QStringLiteral("Kunde"));
        if (sales())
            a(FR::art_nvk);
        q_.field(QStringLiteral("curuser2"), F::person::per_cname, QStringLiteral("Bearbeiter"));
        a(FR::art_derst, "Erstellungsdatum");
        a(FR::art_cean);
        a(FR::art_cteil);
        a(FR::art_erlkto);
        a(FR::art_cdatei, "intern_anhang");
        a(FR::art_lerledigt, "intern_erledigt");
    }

    // --- stock per article, place and batch (-2002) ------------------------------------------------
    void stock() {
        // The text is appended to the WHERE clause, so it begins with AND. It drops batches before
        // they are summed: batches of 5 and -2 give 5 with the box ticked and 3 without it.
        const QString noStock = r_.box[1] ? db::sqlText(u" AND \"l\".{} > 0", AL::ala_nbestand) : QString();
        // Batches grouped by article, place, width, length, thickness and date; the group's
        // latest batch gives charge, details and prices, its value is summed over the batches.
        q_.with(QStringLiteral("curlager"),
                sql(db::sqlText(u"SELECT \"l\".{} AS \"nartid\", \"l\".{} AS \"nlagid\", \"l\".{} AS \"nb\", "
                                u"\"l\".{} AS \"nh\", \"l\".{} AS \"ndick\", \"l\".{} AS \"ddatum\", "
                                u"SUM(\"l\".{}) AS \"bestand\", SUM(\"l\".{} * \"l\".{}) AS \"gewicht\", "
                                u"SUM(\"l\".{} * \"l\".{}) AS \"gp\", MAX(\"l\".{}) AS \"alaid\" "
                                u"FROM \"artlager\" \"l\" INNER JOIN \"artikel\" \"x\" ON \"x\".{} = \"l\".{} AND %1 "
                                u"WHERE %2 AND (%3 OR \"l\".{} <> 0) AND (%4 OR \"l\".{} <> 0)%5 "
                                u"GROUP BY \"l\".{}, \"l\".{}, \"l\".{}, \"l\".{}, \"l\".{}, \"l\".{}",
                                AL::ala_nartid, AL::ala_nlagid, AL::ala_nb,
                                AL::ala_nh, AL::ala_ndick, AL::ala_ddatum,
                                AL::ala_nbestand, AL::ala_nbestand, AL::ala_ngew,
                                AL::ala_nbestand, AL::ala_nep, AL::ala_nid,
                                FR::art_nid, AL::ala_nartid,
                                AL::ala_nh, AL::ala_nb,
                                AL::ala_nartid, AL::ala_nlagid, AL::ala_nb, AL::ala_nh, AL::ala_ndick, AL::ala_ddatum)
                        .arg(live(QStringLiteral("x")), live(QStringLiteral("l")), q_.isFalse(at("x", FR::art_lhoch)).text,
                             q_.isFalse(at("x", FR::art_lbreit)).text, noStock)));
        // An article appears once for each of its groups and not at all without one. Batches of 4
        // at 2.50 and 6 at 3.00 in one group give a stock of 10 and a value of 28. Batches without
        // a height are left out for articles flagged art_lhoch, and those without a width for
        // articles flagged art_lbreit.
        q_.joinLookup(true, QStringLiteral("curlager"), sql(QStringLiteral("\"curlager\".\"nartid\" = ") + ra(FR::art_nid)));
        // Joins the latest batch of the group by its id, so that texts and unit prices come from
        // one real row instead of a mixture of several.
        q_.join(false, QStringLiteral("artlager"), QStringLiteral("charge"),
                sql(db::sqlText(u"\"charge\".{} = \"curlager\".\"alaid\"", AL::ala_nid)));
        // A group whose storage place is not found drops out of the list.
        q_.join(true, QStringLiteral("lagerplatz"), {},
                sql(db::sqlText(u"\"lagerplatz\".{} = \"curlager\".\"nlagid\"", F::lagerplatz::lpl_nid)));
        unit(QStringLiteral("einheit"), FR::art_neinid);
        unit(QStringLiteral("einheit2"), FR::art_neinid2);
        // Has to come before the columns below that read the supplier through s() and sNumber().
        supplier();
        leftJoin(QStringLiteral("artgrp"), {}, ra(FR::art_nagrid) + db::sqlText(u" = \"artgrp\".{}", F::artgrp::agr_nid));
        surface();

        // Without the purchase right the columns remain and show 0. Leaving them out would shift
        // the later positions and break the match with the cells of freeStock().
        auto money = [&](const char* name, const QString& expr) { col(name, purchase() ? expr : QStringLiteral("0"), ColumnKind::Number); };
        a(FR::art_nnr);
        a(FR::art_crev);
        col("Bestellnr", s(F::artlief::arl_cartnr), ColumnKind::Text);
        a(FR::art_ckbez);
        a(FR::art_cwerks, "werkstoff");
        q_.field(QStringLiteral("oberfläche"), F::oberflaeche::obf_cbez, QStringLiteral("Oberfläche"));
        // The same supplier article number as in Bestellnr, shown a second time under another
        // name.
        col("Artikelnr_Lieferant", s(F::artlief::arl_cartnr), ColumnKind::Text);
        q_.field(QStringLiteral("lagerplatz"), F::lagerplatz::lpl_cbez, QStringLiteral("Lagerort"));
        col("lagerart", placeKind(q_.ref(QStringLiteral("lagerplatz"), F::lagerplatz::lpl_nlagart)), ColumnKind::Text);
        col("Länge", QStringLiteral("\"curlager\".\"nh\""), ColumnKind::Number);
        col("breite", QStringLiteral("\"curlager\".\"nb\""), ColumnKind::Number);
        // A thickness recorded in the batches goes first; when it is 0, the article's own
        // thickness is shown.
        col("stärke", QStringLiteral("(CASE WHEN \"curlager\".\"ndick\" > 0 THEN \"curlager\".\"ndick\" ELSE %1 END)").arg(ra(FR::art_ndick)),
            ColumnKind::Number);
        q_.field(QStringLiteral("charge"), F::artlager::ala_cser, QStringLiteral("Charge"));
        q_.field(QStringLiteral("charge"), F::artlager::ala_ctext, QStringLiteral("Details"));
        q_.field(QStringLiteral("artgrp"), F::artgrp::agr_cbez, QStringLiteral("Artikelgruppe"));
        col("Standardlieferant", s("standardlieferant"), ColumnKind::Text);
        col("Bestand", QStringLiteral("COALESCE(\"curlager\".\"bestand\", 0)"), ColumnKind::Number);
        // The list shows the same minimum stock under three names, and freeStock() supplies a 0
        // for each of them.
        for (const char* name : {"Mindestbestand", "Mindestbestand1", "Mindestbestand2"})
            a(FR::art_nmbest, name);
        // Bestand belongs to the group, while this figure belongs to the article and repeats on
        // each of its rows. Adding it up over the rows would count it several times.
        col("gesamtbestand", totalStock(), ColumnKind::Number);
        q_.field(QStringLiteral("einheit2"), F::mengeneinheit::ein_cbez, QStringLiteral("einheit2"));
        col("gewicht", QStringLiteral("COALESCE(\"curlager\".\"gewicht\", 0)"), ColumnKind::Number);
        q_.field(QStringLiteral("einheit"), F::mengeneinheit::ein_cbez, QStringLiteral("einheit"));
        col("bezugsart", supplyKind(), ColumnKind::Text);
        // EP is the price of the latest batch, but GP is summed over all batches of the group.
        // With 4 at 2.50 and then 6 at 3.00, EP is 3.00 and GP is 28, not 30.
        money("EP", q_.ref(QStringLiteral("charge"), AL::ala_nep));
        money("EP1", q_.ref(QStringLiteral("charge"), AL::ala_nek));
        money("GP", QStringLiteral("COALESCE(\"curlager\".\"gp\", 0)"));
        money("EP2", ra(FR::art_nek));
        a(FR::art_dpreis, "Preisstand");
        money("EP_vormonat", ra(FR::art_nek2));
        money("Legierungszuschlag", sNumber(F::artlief::arl_nlz));
        money("Legierungszuschlag_vorher", sNumber(F::artlief::arl_nlz2));
        money("EP_Liste", sNumber(F::artlief::arl_npreis2));
        money("EP_Liste_vorher", sNumber(F::artlief::arl_npreis3));
        money("EP_Liste_Rab", sNumber(F::artlief::arl_npreis));
        col("intern_alaid", QStringLiteral("\"curlager\".\"alaid\""), ColumnKind::Integer);
        a(FR::art_lerledigt, "intern_erledigt");
        // Must stay after the last column and before orderBy(): the added rows have to fill the
        // complete set of columns, and the sorting applies to both parts together.
        if (r_.on(QStringLiteral("freieslager")))
            freeStock();
        // Several groups of one article share the article id, so the id of the latest batch
        // decides their order.
        orderBy({"intern_alaid"});
    }
    // Takes an expression and not a field, so that the article rows and the free stock rows can
    // use the same wording. Any value other than 2 or 3, NULL included, gives Eigenlager.
    QString placeKind(const QString& kind) const {
        return QStringLiteral("(CASE %1 WHEN 2 THEN '%2' WHEN 3 THEN '%3' ELSE '%4' END)")
            .arg(kind, QStringLiteral("Konsilager"), QStringLiteral("Mischlager"), QStringLiteral("Eigenlager"));
    }
    // The first flag that is set decides: an article with both art_lfremd and art_leigen shows
    // Fremdbewirtschaftung. With none of the four set the text is empty.
    QString supplyKind() const {
        return QStringLiteral("(CASE WHEN %1 THEN '%5' WHEN %2 THEN '%6' WHEN %3 THEN '%7' WHEN %4 THEN '%8' ELSE '%9' END)")
            .arg(q_.isTrue(ra(FR::art_lfremd)).text, q_.isTrue(ra(FR::art_lbeistell)).text, q_.isTrue(ra(FR::art_leigen2)).text,
                 q_.isTrue(ra(FR::art_leigen)).text, QStringLiteral("Fremdbewirtschaftung"), QStringLiteral("Beistellteil"),
                 QStringLiteral("Eigenaufnahme"), QStringLiteral("Eigenfertigung"), QStringLiteral(""));
    }
    // Purchase positions without an article that lie in a stock place: one row each, in the
    // same columns, with the negated position id.
    void freeStock() {
        // The two engines need different type names and date conversions below.
        const bool pg = q_.engine() == db::Engine::PostgreSQL;
        auto d = [](const char* field) { return at("d", field); };
        // Follows the same rule as money in stock(), so that these rows do not show a price that
        // the article rows hide.
        const QString price = purchase() ? d(BD::bdt_npreiso) : QStringLiteral("0");
        const QString value = purchase() ? db::sqlText(u"\"d\".{} * \"d\".{}", BD::bdt_nbestand, BD::bdt_npreiso) : QStringLiteral("0");
        // Stands in the article number column. An order number 4711 with the integer position 2
        // reads 4711/2; the position has to be cast because it is joined to a text.
        const QString number = db::sqlText(u"TRIM(\"b\".{}) || '/' || CAST(\"d\".{} AS %1)", BE::bes_nextid, BD::bdt_npos)
                                   .arg(pg ? QStringLiteral("text") : QStringLiteral("TEXT"));
        // Cuts the value down to the bare date, as it goes into the Preisstand column.
        const QString day = (pg ? QStringLiteral("CAST(%1 AS date)") : QStringLiteral("date(%1)")).arg(d(BD::bdt_derst));
        const QString no = q_.boolLiteral(false);
        // In the order of stock()'s columns.
        const QStringList cells = {
            no, no, number, QStringLiteral("''"), d(BD::bdt_cartnr), d(BD::bdt_cprodukt),
            d(BD::bdt_cwerks), QStringLiteral("''"), QStringLiteral("''"), at("p", F::lagerplatz::lpl_cbez),
            placeKind(at("p", F::lagerplatz::lpl_nlagart)), d(BD::bdt_nhoch), d(BD::bdt_nbreit),
            d(BD::bdt_ndick), d(BD::bdt_ccharge), QStringLiteral("''"), QStringLiteral("''"),
            QStringLiteral("''"), d(BD::bdt_nbestand), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
            d(BD::bdt_nbestand), db::sqlText(u"COALESCE(\"e2\".{}, '')", ME::ein_cbez),
            db::sqlText(u"\"d\".{} * \"d\".{}", BD::bdt_nbestand, BD::bdt_ngew), db::sqlText(u"COALESCE(\"e1\".{}, '')", ME::ein_cbez),
            QStringLiteral("''"), price, price, value, price, day, price, QStringLiteral("0"), QStringLiteral("0"),
            QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), no, u'-' + d(BD::bdt_nid)};
        // Checks the number of cells, and only in debug builds. Their order and types have to be
        // kept by hand: a column added to stock() needs a cell at the same place here.
        Q_ASSERT(cells.size() == q_.resultNames().size());
        // Takes live positions with article id 0 and a stock above 0, whether or not the box for
        // empty stock is ticked. Order and place must exist, while a missing unit leaves its text
        // empty. Position 812 gets the id -812, which keeps it apart from the positive ids of
        // articles.
        q_.unionAll(sql(db::sqlText(u"SELECT %1 FROM \"bestelldetails\" \"d\" "
                                    u"INNER JOIN \"bestell\" \"b\" ON \"b\".{} = \"d\".{} AND %2 "
                                    u"INNER JOIN \"lagerplatz\" \"p\" ON \"p\".{} = \"d\".{} AND %3 "
                                    u"LEFT JOIN \"mengeneinheit\" \"e1\" ON \"e1\".{} = \"d\".{} AND %4 "
                                    u"LEFT JOIN \"mengeneinheit\" \"e2\" ON \"e2\".{} = \"d\".{} AND %5 "
                                    u"WHERE %6 AND \"d\".{} = 0 AND \"d\".{} > 0",
                                    BE::bes_nid, BD::bdt_nbesid, F::lagerplatz::lpl_nid, BD::bdt_nlplid, ME::ein_nid, BD::bdt_neinid,
                                    ME::ein_nid, BD::bdt_neinid2, BD::bdt_nartid, BD::bdt_nbestand)
                            .arg(cells.join(QStringLiteral(", ")), live(QStringLiteral("b")), live(QStringLiteral("p")),
                                 live(QStringLiteral("e1")), live(QStringLiteral("e2")), live(QStringLiteral("d")))));
    }

    // --- purchases per article and supplier in one year (-1002) --------------------------------------
    void purchases() {
        // Without a valid date in the request the current year is used.
        const int year = (r_.date.isValid() ? r_.date : QDate::currentDate()).year();
        s_.yearText = QString::number(year);
        // One row per article and supplier for live positions of orders with status 0 and without
        // the bes_lohne flag. The value takes off the order's discount: 10 pieces at 20 with 5
        // percent give 190. Each position is rounded before the sum. A quantity of 200 with weight
        // 7.5 gives 1.5 tonnes. The end of the period is excluded, so times on 31 December still
        // count.
        q_.with(QStringLiteral("curbespos"),
                sql(db::sqlText(u"SELECT \"d\".{} AS \"nartid\", \"b\".{} AS \"nadrid\", %1 AS \"jahr\", "
                                u"MAX(COALESCE(\"m\".{}, '')) AS \"lieferant\", SUM(\"d\".{}) AS \"menge\", "
                                u"%2 AS \"wert\", %3 AS \"tonnen\" "
                                u"FROM \"bestelldetails\" \"d\" INNER JOIN \"bestell\" \"b\" ON \"b\".{} = \"d\".{} AND %4 "
                                u"LEFT JOIN \"adresse\" \"m\" ON \"m\".{} = \"b\".{} AND %5 "
                                u"WHERE %6 AND \"b\".{} = 0 AND %7 AND \"b\".{} >= ? AND \"b\".{} < ? "
                                u"GROUP BY \"d\".{}, \"b\".{}, %1",
                                BD::bdt_nartid, BE::bes_nadrid, F::adresse::adr_cmatch, BD::bdt_nmenge, BE::bes_nid, BD::bdt_nbesid,
                                F::adresse::adr_nid, BE::bes_nadrid, BE::bes_nstatus, BE::bes_dbdate, BE::bes_dbdate, BD::bdt_nartid,
                                BE::bes_nadrid)
                        .arg(yearOf(q_, at("b", BE::bes_dbdate)),
                             rounded(q_, QStringLiteral("SUM(%1)").arg(rounded(
                                             q_, db::sqlText(u"\"d\".{} * \"d\".{} * (100 - \"b\".{}) / 100.0", BD::bdt_nmenge,
                                                             BD::bdt_npreis, BE::bes_nrab)))),
                             rounded(q_, db::sqlText(u"SUM(\"d\".{} * \"d\".{} / 1000.0)", BD::bdt_nmenge, BD::bdt_ngew), 3),
                             live(QStringLiteral("b")), live(QStringLiteral("m")), live(QStringLiteral("d")),
                             q_.isFalse(at("b", BE::bes_lohne)).text),
                    {QDate(year, 1, 1), QDate(year + 1, 1, 1)}));
        // Articles without purchases in the year drop out, and an article bought from two
        // suppliers stands in two rows.
        q_.joinLookup(true, QStringLiteral("curbespos"), sql(QStringLiteral("\"curbespos\".\"nartid\" = ") + ra(FR::art_nid)));
        col("Jahr", QStringLiteral("\"curbespos\".\"jahr\""), ColumnKind::Integer);
        col("Lieferant", QStringLiteral("\"curbespos\".\"lieferant\""), ColumnKind::Text);
        a(FR::art_nnr);
        a(FR::art_crev);
        a(FR::art_ckbez);
        col("Menge", QStringLiteral("\"curbespos\".\"menge\""), ColumnKind::Number);
        // The quantity and the tonnes are visible without the purchase right, the value is not.
        if (purchase())
            col("wert", QStringLiteral("\"curbespos\".\"wert\""), ColumnKind::Number);
        col("tonnen", QStringLiteral("\"curbespos\".\"tonnen\""), ColumnKind::Number);
        // Rows of one article share their year and id, so the supplier settles their order.
        orderBy({"Lieferant"});
    }

    // --- sales statistics (1062, 2062, 2063) ---------------------------------------------------------
    void salesStatistics() {
        const QDate d = r_.date.isValid() ? r_.date : QDate::currentDate();
        const bool month = type_ == 2063;
        // The period runs from its first day up to, but not including, the first day after it. For
        // 15 December 2024, type 2063 takes 1 December 2024 to 1 January 2025; the other two types
        // take the whole year from 1 January 2024.
        const QDate from = month ? QDate(d.year(), d.month(), 1) : QDate(d.year(), 1, 1);
        const QDate to = month ? from.addMonths(1) : QDate(d.year() + 1, 1, 1);
        s_.yearText = QString::number(d.year());
        // The box has no effect on the monthly list.
        const bool parts = r_.box[4] && type_ != 2063;  // "Stücklistenartikel"
        namespace K = F::auftrag;
        namespace P = F::auftragdetail;
        namespace U = F::stueckliste;
        // Status 51 turns the figures negative, so an invoice for 10 pieces and a credit note for
        // 2 add up to 8.
        const QString sign = db::sqlText(u"(CASE WHEN \"k\".{} = 51 THEN -1 ELSE 1 END)", K::auf_nstatus);
        // One row per invoice or credit-note position of the period (per line of its article's
        // bill of material with "Stücklistenartikel"), signed, with the unit production cost.
        QString body = db::sqlText(u"SELECT %1 AS \"jahr\", %2 AS \"vz\", \"k\".{} AS \"nadrid\", ", K::auf_nadrid)
                           .arg(yearOf(q_, at("k", K::auf_dbudat)), sign);
        // With parts, the quantity is the sold quantity times that of the bill line: 3 sold with 4
        // per piece give 12. The price is then the part's own art_nvk, and both article ids name
        // the part. The aliases u and c used here exist only through the joins added below under
        // the same condition.
        body += parts ? db::sqlText(u"\"p\".{} * \"u\".{} AS \"menge\", COALESCE(\"c\".{}, 0) AS \"preis\", "
                                    u"\"u\".{} AS \"nartid2\", \"u\".{} AS \"nartid\", ",
                                    P::adt_nmenge, U::stu_nmenge, FR::art_nvk, U::stu_nuartid, U::stu_nuartid)
                      : db::sqlText(u"\"p\".{} AS \"menge\", \"p\".{} AS \"preis\", \"p\".{} AS \"nartid2\", \"p\".{} AS \"nartid\", ",
                                    P::adt_nmenge, P::adt_nvk, P::adt_nartid2, P::adt_nartid);
        // A position without an adtzusatz row has production costs of 0 and still counts in
        // quantity and value.
        body += db::sqlText(u"COALESCE(\"z\".{}, 0) AS \"herkost\" FROM \"auftragdetail\" \"p\" "
                            u"INNER JOIN \"auftrag\" \"k\" ON \"k\".{} = \"p\".{} AND %1 "
                            u"LEFT JOIN \"adtzusatz\" \"z\" ON \"z\".{} = \"p\".{} AND %2 ",
                            F::adtzusatz::adz_nherkost, K::auf_nid, P::adt_naufid, F::adtzusatz::adz_nadtid, P::adt_nid)
                    .arg(live(QStringLiteral("k")), live(QStringLiteral("z")));
        // Positions whose article has no bill of material drop out here. A part whose article is
        // gone still passes this step with price 0. The text has to be appended before the WHERE
        // clause.
        if (parts)
            body += db::sqlText(u"INNER JOIN \"stueckliste\" \"u\" ON \"u\".{} = \"p\".{} AND %1 "
                                u"LEFT JOIN \"artikel\" \"c\" ON \"c\".{} = \"u\".{} AND %2 ",
                                U::stu_nartid, P::adt_nartid2, FR::art_nid, U::stu_nuartid)
                        .arg(live(QStringLiteral("u")), live(QStringLiteral("c")));
        // Positions without a sold article are left out. The two question marks take from and to,
        // in this order.
        body += db::sqlText(u"WHERE %1 AND \"k\".{} IN (13, 51) AND \"p\".{} <> 0 AND \"k\".{} >= ? AND \"k\".{} < ?",
                            K::auf_nstatus, P::adt_nartid2, K::auf_dbudat, K::auf_dbudat)
                    .arg(live(QStringLiteral("p")));
        // Extends the WHERE clause, so it must come after it. With this option, orders with an
        // auf_nrgtyp of 3 do not count.
        if (r_.on(QStringLiteral("ar_kumuliert")))
            body += db::sqlText(u" AND \"k\".{} <> 3", K::auf_nrgtyp);
        q_.with(QStringLiteral("curaufpos"), sql(body, {from, to}));
        // Summed per article (by either article id, 2062 by the sold one), customer and year.
        const bool perCustomer = type_ == 1062;
        const QString article = at("a", FR::art_nid);
        // A position whose two article ids differ, say 7 and 9, counts for both articles, except
        // in type 2062, which goes by nartid2 alone. If both ids are the same, the OR still
        // matches the article once, so nothing is counted twice.
        const QString match = type_ == 2062 ? article + QStringLiteral(" = \"p\".\"nartid2\"")
                                            : QStringLiteral("(%1 = \"p\".\"nartid2\" OR %1 = \"p\".\"nartid\")").arg(article);
        // Type 1062 gets a row per customer; the other two add up all customers of an article. The
        // customer must stand in the grouping whenever the select list contains it.
        const QString groupBy = article + (perCustomer ? QStringLiteral(", \"p\".\"nadrid\", \"p\".\"jahr\"") : QStringLiteral(", \"p\".\"jahr\""));
        // Reads the positions collected in curaufpos, so it is added after that lookup. The sign
        // is applied in all three sums, and positions of deleted articles fall away with the join.
        q_.with(QStringLiteral("curstatistik"),
                sql(db::sqlText(u"SELECT \"a\".{} AS \"nartid\", %1\"p\".\"jahr\" AS \"jahr\", "
                                u"SUM(\"p\".\"vz\" * \"p\".\"menge\") AS \"menge\", %2 AS \"wert\", %3 AS \"herkost\" "
                                u"FROM \"curaufpos\" \"p\" INNER JOIN \"artikel\" \"a\" ON %4 AND %5 GROUP BY %6",
                                FR::art_nid)
                        .arg(perCustomer ? QStringLiteral("\"p\".\"nadrid\" AS \"nadrid\", ") : QString(),
                             rounded(q_, QStringLiteral("SUM(\"p\".\"vz\" * \"p\".\"menge\" * \"p\".\"preis\")")),
                             rounded(q_, QStringLiteral("SUM(\"p\".\"vz\" * \"p\".\"menge\" * \"p\".\"herkost\")")), match,
                             live(QStringLiteral("a")), groupBy)));
        // Articles without sales in the period do not appear.
        q_.joinLookup(true, QStringLiteral("curstatistik"), sql(QStringLiteral("\"curstatistik\".\"nartid\" = ") + ra(FR::art_nid)));
        // The customer comes from the grouped figures and not from the article, so this join needs
        // curstatistik to be in the query already.
        if (perCustomer)
            leftJoin(QStringLiteral("adrmatch"), QStringLiteral("adrmatch"),
                     db::sqlText(u"\"adrmatch\".{} = \"curstatistik\".\"nadrid\"", F::adrmatch::adr_nid));

        const QString st = QStringLiteral("\"curstatistik\".");
        col("Jahr", st + QStringLiteral("\"jahr\""), ColumnKind::Integer);
        // The period covers a single month, so the name is a constant for all rows: a date in
        // March gives März.
        if (month) {
            const QString name = QLocale(QLocale::German, QLocale::Germany).standaloneMonthName(d.month());
            q_.column(QStringLiteral("monat"), textValue(q_, name), ColumnKind::Text);
        }
        if (perCustomer)
            q_.field(QStringLiteral("adrmatch"), F::adrmatch::adr_cmatch, QStringLiteral("Kunde"));
        // The monthly list keeps the field's own names for number and description; the yearly
        // lists rename them.
        a(FR::art_nnr, month ? "" : "nr");
        a(FR::art_crev);
        a(FR::art_ckbez, month ? "" : "artikel");
        col("Menge", st + QStringLiteral("\"menge\""), ColumnKind::Number);
        if (sales()) {
            // The average price per piece: a value of 250 for 10 pieces gives 25. If invoices and
            // credit notes cancel out to a quantity of 0, the price is 0 instead of a division by
            // zero. The factor 1.0 forces a decimal division.
            if (perCustomer)
                col("Einzelpreis",
                    QStringLiteral("(CASE WHEN %1\"menge\" <> 0 THEN %2 ELSE 0 END)")
                        .arg(st, rounded(q_, QStringLiteral("%1\"wert\" * 1.0 / %1\"menge\"").arg(st))),
                    ColumnKind::Number);
            col("wert", st + QStringLiteral("\"wert\""), ColumnKind::Number);
        }
        if (perCustomer && purchase())
            a(FR::art_nek, "EK");
        if (sales()) {
            // Production costs and margin depend on the sales price right, not on the purchase
            // price right.
            col("Herstellkosten", st + QStringLiteral("\"herkost\""), ColumnKind::Number);
            // A credit note lowers the margin: its value and its production costs count negative.
            col("Deckungsbeitrag", rounded(q_, QStringLiteral("%1\"wert\" - %1\"herkost\"").arg(st)), ColumnKind::Number);
        }
        // One article can have a row for each customer, so the customer name is added to the
        // sorting. The other two types set no order here.
        if (perCustomer)
            orderBy({"Kunde"});
    }

    // --- proposals (-3001, -3002) ----------------------------------------------------------------------
    void reorder() {
        // The option adds art_nprod to the need and brings two further columns into the list.
        const bool production = r_.on(QStringLiteral("Änderungen Produktion"));
        supplier();
        // In this list adrmatch stands for the supplier, not for the customer as in
        // customerMatch(). The condition reads the supplier lookup, so supplier() has to run
        // first.
        leftJoin(QStringLiteral("adrmatch"), QStringLiteral("adrmatch"),
                 db::sqlText(u"\"adrmatch\".{} = ", F::adrmatch::adr_nid) + s(AF::arl_nadrid));
        unit(QStringLiteral("einheit2"), FR::art_neinid2);
        // Adds what is required and takes off what is ordered or in stock. A minimum of 20,
        // art_naufbest 15, art_nschbedarf 5, art_nbestellt 10 and a stock of 8 give 22; with the
        // option and an art_nprod of 6 it is 28.
        QString need = QStringLiteral("(%1%2 + %3 + %4 - %5 - %6)")
                           .arg(ra(FR::art_nmbest), production ? QStringLiteral(" + ") + ra(FR::art_nprod) : QString(),
                                ra(FR::art_naufbest), ra(FR::art_nschbedarf), ra(FR::art_nbestellt), ra(FR::art_nbestand));
        a(FR::art_nnr);
        a(FR::art_crev);
        // Stands under the name of the field art_nbmenge but shows the proposal: a need of 22 with
        // an art_nbmenge of 50 gives 50.
        col(FR::art_nbmenge, bigger(need, ra(FR::art_nbmenge)), ColumnKind::Number);
        q_.field(QStringLiteral("einheit2"), F::mengeneinheit::ein_cbez, QStringLiteral("einheit"));
        a(FR::art_ckbez);
        q_.field(QStringLiteral("adrmatch"), F::adrmatch::adr_cmatch, QStringLiteral("Lieferant"));
        // Today plus the supplier's arl_nzeit in days; for an article without a standard supplier
        // this is today. The date fills the question mark inside the expression.
        col("lieferdatum", plusDays(q_, QStringLiteral("?"), sNumber(F::artlief::arl_nzeit)), ColumnKind::Date, {QDate::currentDate()});
        a(FR::art_nmbest);
        col("Gesamtbestand", totalStock(), ColumnKind::Number);
        a(FR::art_nbestellt);
        a(FR::art_naufbest);
        if (production) {
            a(FR::art_nprod);
            a(FR::art_nwbz);
        }
        // The supplier's address id, or 0 when the article has no standard supplier.
        col("interne_adrid", sNumber(F::artlief::arl_nadrid), ColumnKind::Integer);
        a(FR::art_cname, "interne_mpos");
        col("Bestellnr", s(F::artlief::arl_cartnr), ColumnKind::Text);
        a(FR::art_nschbedarf);
        // Articles marked as done get no proposal.
        q_.where(q_.isFalse(ra(FR::art_lerledigt)));
    }
    void production() {
        const bool changes = r_.on(QStringLiteral("Änderungen Produktion"));
        unit(QStringLiteral("einheit2"), FR::art_neinid2);
        // Unlike in reorder(), art_nprod lowers the need here. With a minimum of 20, art_naufbest
        // 15, art_nprod 10 and a stock of 12 the plain need is 13; with the option, an
        // art_nprodbedarf of 4 and an art_nbesbedarf of 3 raise it to 20.
        const QString need = changes ? QStringLiteral("(%1 + %2 + %3 + %4 - %5 - %6)")
                                           .arg(ra(FR::art_nmbest), ra(FR::art_naufbest), ra(FR::art_nprodbedarf),
                                                ra(FR::art_nbesbedarf), ra(FR::art_nprod), ra(FR::art_nbestand))
                                     : QStringLiteral("(%1 + %2 - %3 - %4)")
                                           .arg(ra(FR::art_nmbest), ra(FR::art_naufbest), ra(FR::art_nprod), ra(FR::art_nbestand));
        if (changes) {
            leftJoin(QStringLiteral("artzusatz"), QStringLiteral("artzusatz"),
                     ra(FR::art_nid) + db::sqlText(u" = \"artzusatz\".{}", F::artzusatz::arz_nartid));
            // The article table is joined a second time under its own alias, to show the number of
            // the article that arz_nartidprod points to. It depends on artzusatz, which is
            // therefore joined first.
            leftJoin(T, QStringLiteral("prodartikel"),
                     db::sqlText(u"\"artzusatz\".{} = \"prodartikel\".{}", F::artzusatz::arz_nartidprod, FR::art_nid));
        }
        a(FR::art_nnr);
        if (changes)
            q_.field(QStringLiteral("prodartikel"), FR::art_nnr, QStringLiteral("Produktionsartikelnr"));
        // Never below art_npmenge, even when stock and running production already cover the need.
        col("Produktionsmenge", bigger(need, ra(FR::art_npmenge)), ColumnKind::Number);
        a(FR::art_crev);
        q_.field(QStringLiteral("einheit2"), F::mengeneinheit::ein_cbez, QStringLiteral("einheit"));
        a(FR::art_ckbez);
        a(FR::art_nmbest);
        col("Gesamtbestand", totalStock(), ColumnKind::Number);
        a(FR::art_nprod);
        a(FR::art_naufbest);
        if (changes) {
            a(FR::art_nprodbedarf);
            a(FR::art_nbesbedarf);
        }
        a(FR::art_cname, "interne_mpos");
    }

    // --- stock values (-3003 to -3006) ---------------------------------------------------------------
    // One row per article: its stock and value summed over its batches.
    void stockValues() {
        // Summing before the join keeps one row per article; joining the batches directly would
        // repeat the article for each of them.
        q_.with(QStringLiteral("curbestand"),
                sql(db::sqlText(u"SELECT \"l\".{} AS \"nartid\", SUM(\"l\".{}) AS \"bestand\", "
                                u"SUM(\"l\".{} * \"l\".{}) AS \"wert\" FROM \"artlager\" \"l\" WHERE %1 GROUP BY \"l\".{}",
                                AL::ala_nartid, AL::ala_nbestand, AL::ala_nbestand, AL::ala_nvp, AL::ala_nartid)
                        .arg(live(QStringLiteral("l")))));
        // Articles without batches stay in the list with a stock of 0, unless the filter at the
        // end removes them.
        q_.joinLookup(false, QStringLiteral("curbestand"), sql(QStringLiteral("\"curbestand\".\"nartid\" = ") + ra(FR::art_nid)));
        unit(QStringLiteral("einheit"), FR::art_neinid);
        unit(QStringLiteral("einheit2"), FR::art_neinid2);
        const QString kept = q_.isTrue(ra(FR::art_llager)).text;
        const QString stock = QStringLiteral("(CASE WHEN %1 THEN COALESCE(\"curbestand\".\"bestand\", 0) ELSE 0 END)").arg(kept);
        a(FR::art_nnr);
        a(FR::art_crev);
        // Carries the name of the article's own stock field, but the figure comes from the batches
        // and is 0 for articles without the art_llager flag.
        col(FR::art_nbestand, stock, ColumnKind::Number);
        q_.field(QStringLiteral("einheit2"), F::mengeneinheit::ein_cbez, QStringLiteral("einheit"));
        a(FR::art_ckbez);
        q_.field(QStringLiteral("einheit"), F::mengeneinheit::ein_cbez, QStringLiteral("preiseinheit"));
        if (sales()) {
            a(FR::art_nvk, "Verkaufspreis");
            // The average value of one unit: 4 at 2.50 and 6 at 3.00 give 28 / 10 = 2.80. A stock
            // of 0 gives 0, which also avoids dividing by zero, and the factor 1.0 keeps the
            // division decimal.
            col("wert",
                QStringLiteral("(CASE WHEN COALESCE(\"curbestand\".\"bestand\", 0) <> 0 THEN %1 ELSE 0 END)")
                    .arg(rounded(q_, QStringLiteral("\"curbestand\".\"wert\" * 1.0 / \"curbestand\".\"bestand\""))),
                ColumnKind::Number);
            col("Gesamtwert", QStringLiteral("(CASE WHEN %1 THEN %2 ELSE 0 END)")
                                  .arg(kept, rounded(q_, QStringLiteral("COALESCE(\"curbestand\".\"wert\", 0)"))),
                ColumnKind::Number);
        }
        // Filters on the same expression that the stock column shows. Articles without the
        // art_llager flag and those with a negative stock therefore disappear along with the empty
        // ones.
        if (type_ == -3003 && r_.box[1])  // "Null-Bestände ausblenden"
            q_.where(sql(stock + QStringLiteral(" > 0")));
    }

    ListQuery& q_;
    const ListRequest& r_;
    CaseState& s_;
    int type_;
};

}  // namespace

// Runs the builder once on the caller's query; the columns, joins, filters and order it adds are
// its whole result, apart from the notes in state.
void articleCase(ListQuery& query, const ListRequest& request, CaseState& state) { Articles(query, request, state).run(); }

}  // namespace mivo::navigator::lists
