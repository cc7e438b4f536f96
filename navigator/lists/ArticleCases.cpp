// The article lists over `artikel`: the master lists, laser parts and other article codes, the
// stock per place and batch (-2002, with the free stock of purchase positions), the purchases
// per article (-1002), the sales statistics (1062, 2062, 2063), the reorder and production
// proposals (-3001, -3002) and the stock values (-3003 to -3006). Grouped figures come from
// prepared lookups joined to the article, so each row stands on a stated row (the latest batch,
// the standard supplier's latest row) and the listed table needs no grouping.
#include "platform/db/Database.h"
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

const QString T = QStringLiteral("artikel");
const QString SUPPLIER = QStringLiteral("curArtlief");

class Articles {
public:
    Articles(ListQuery& q, const ListRequest& r, CaseState& s) : q_(q), r_(r), s_(s), type_(r.typeCode) {}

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
    void a(const QString& f, const char* name = "") { q_.field(T, f, QString::fromUtf8(name)); }
    void col(const char* name, const QString& expr, ColumnKind kind, QVariantList params = {}) {
        q_.column(QString::fromUtf8(name), sql(expr, std::move(params)), kind);
    }
    bool sales() const { return r_.priceVisible; }
    bool purchase() const { return r_.purchasePriceVisible; }
    QString live(const QString& alias) const {
        return db::Database::quote(alias) + QStringLiteral(".\"row_deleted\" = ") + q_.boolLiteral(false);
    }
    void leftJoin(const QString& table, const QString& alias, const QString& on) { q_.join(false, table, alias, sql(on)); }
    QString totalStock() const {
        return QStringLiteral("(CASE WHEN %1 THEN %2 ELSE 0 END)").arg(q_.isTrue(ra(FR::art_llager)).text, ra(FR::art_nbestand));
    }
    // The first column and the id, then the named result columns: rows of one article stand
    // in the same order on every engine.
    void orderBy(std::initializer_list<const char*> names) {
        const QStringList result = q_.resultNames();
        QStringList terms{QStringLiteral("3"), QString::number(q_.idColumn() + 1)};
        for (const char* name : names)
            terms << QString::number(result.indexOf(QString::fromUtf8(name)) + 1);
        q_.setOrder(terms);
    }
    QString bigger(const QString& need, const QString& least) const {
        return QStringLiteral("(CASE WHEN %1 < %2 THEN %2 ELSE %1 END)").arg(need, least);
    }

    // The standard supplier of each article: its latest standard row whose supplier has an
    // address, with the supplier's short name. Read at every build, so a changed row shows.
    void supplier() {
        if (q_.hasAlias(SUPPLIER))
            return;
        q_.with(SUPPLIER,
                sql(QStringLiteral("SELECT * FROM (SELECT \"l\".*, \"m\".\"adr_cmatch\" AS \"standardlieferant\", "
                                   "ROW_NUMBER() OVER (PARTITION BY \"l\".\"arl_nartid\" ORDER BY \"l\".\"arl_nid\" DESC) AS \"platz\" "
                                   "FROM \"artlief\" \"l\" INNER JOIN \"adresse\" \"m\" ON \"m\".\"adr_nid\" = \"l\".\"arl_nadrid\" AND %1 "
                                   "WHERE %2 AND %3) \"s\" WHERE \"s\".\"platz\" = 1")
                        .arg(live(QStringLiteral("m")), live(QStringLiteral("l")),
                             q_.isTrue(QStringLiteral("\"l\".\"arl_lkz\"")).text)));
        q_.joinLookup(false, SUPPLIER, sql(QStringLiteral("\"curArtlief\".\"arl_nartid\" = ") + ra(FR::art_nid)));
    }
    QString s(const char* field) const { return QStringLiteral("\"curArtlief\".\"%1\"").arg(QString::fromUtf8(field)); }
    QString sNumber(const char* field) const { return QStringLiteral("COALESCE(%1, 0)").arg(s(field)); }
    void surface() {
        leftJoin(QStringLiteral("oberfläche"), QStringLiteral("oberfläche"),
                 ra(FR::art_nobfid) + QStringLiteral(" = \"oberfläche\".\"obf_nid\""));
    }
    void users(bool creator) {
        const QString alias = creator ? QStringLiteral("curuser") : QStringLiteral("curuser2");
        leftJoin(QStringLiteral("person"), alias,
                 ra(creator ? FR::art_nerstuser : FR::art_nuser) + QStringLiteral(" = ") + db::Database::quote(alias) +
                     QStringLiteral(".\"per_nid\""));
    }
    void unit(const QString& alias, const QString& field) {
        leftJoin(QStringLiteral("mengeneinheit"), alias,
                 ra(field) + QStringLiteral(" = ") + db::Database::quote(alias) + QStringLiteral(".\"ein_nid\""));
    }
    void customerMatch() {
        leftJoin(QStringLiteral("adrmatch"), QStringLiteral("adrmatch"), ra(FR::art_nadrid) + QStringLiteral(" = \"adrmatch\".\"adr_nid\""));
    }

    // --- the master lists (2, 6002, 62, 63) ------------------------------------------------------
    void master() {
        supplier();
        surface();
        leftJoin(QStringLiteral("adresse"), QStringLiteral("adresse"), ra(FR::art_nadrid) + QStringLiteral(" = \"adresse\".\"adr_nid\""));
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
        if (type_ == 6002 && r_.picker)
            // Only articles with cutting data (each article once).
            q_.where(sql(QStringLiteral("EXISTS (SELECT 1 FROM \"artschneid\" \"c\" INNER JOIN \"martikel\" \"m\" "
                                        "ON \"m\".\"ma2_nid\" = \"c\".\"asc_nma2id\" AND %1 WHERE \"c\".\"asc_nartid\" = %2 AND %3)")
                             .arg(live(QStringLiteral("m")), ra(FR::art_nid), live(QStringLiteral("c")))));
        if (r_.on(QStringLiteral("aufteilung_artikel"))) {
            s_.replacesBaseFilter = true;
            q_.where(sql(QStringLiteral("%1 IN (0, 1, 2) AND %2 = 0").arg(ra(FR::art_nfert), ra(FR::art_nadtid))));
        }
    }
    // The sales prices of the first two price groups, in the main window when there are two.
    void priceGroups() {
        if (r_.picker || !r_.db)
            return;
        QSqlQuery groups = r_.db->exec(QStringLiteral("SELECT \"pgp_nid\" FROM \"preisgrp\" WHERE \"row_deleted\" = ? ORDER BY \"pgp_nid\""),
                                       {false});
        QList<qint64> ids;
        while (groups.next() && ids.size() < 2)
            ids << groups.value(0).toLongLong();
        if (ids.size() < 2)
            return;
        for (int i = 0; i < 2; ++i)
            col(i == 0 ? "Preisgruppe1" : "Preisgruppe2",
                QStringLiteral("COALESCE((SELECT \"p\".\"apr_nvk\" FROM \"artpreis\" \"p\" WHERE \"p\".\"apr_nartid\" = %1 "
                               "AND \"p\".\"apr_npgpid\" = ? AND %2 ORDER BY \"p\".\"apr_nid\" LIMIT 1), 0)")
                    .arg(ra(FR::art_nid), live(QStringLiteral("p"))),
                ColumnKind::Number, {ids[i]});
    }

    // --- laser parts and the other codes -----------------------------------------------------------
    void laserParts() {
        customerMatch();
        users(false);
        leftJoin(QStringLiteral("artzusatz"), QStringLiteral("artzusatz"), ra(FR::art_nid) + QStringLiteral(" = \"artzusatz\".\"arz_nartid\""));
        const bool sheet = r_.on(QStringLiteral("Kein Material in Laserkalkulation"));
        if (sheet) {
            q_.join(true, QStringLiteral("masartikel"), {}, sql(QStringLiteral("\"masartikel\".\"mar_nid\" = ") + ra(FR::art_nid)));
            leftJoin(QStringLiteral("werkstoff"), {}, QStringLiteral("\"masartikel\".\"mar_nwerid\" = \"werkstoff\".\"wer_nid\""));
            leftJoin(QStringLiteral("oberfläche"), {}, QStringLiteral("\"masartikel\".\"mar_nobfid\" = \"oberfläche\".\"obf_nid\""));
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
            a(FR::art_cmat, "Material");
        }
    }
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
        const QString noStock = r_.box[1] ? QStringLiteral(" AND \"l\".\"ala_nbestand\" > 0") : QString();
        // Batches grouped by article, place, width, length, thickness and date; the group's
        // latest batch gives charge, details and prices, its value is summed over the batches.
        q_.with(QStringLiteral("curlager"),
                sql(QStringLiteral("SELECT \"l\".\"ala_nartid\" AS \"nartid\", \"l\".\"ala_nlagid\" AS \"nlagid\", \"l\".\"ala_nb\" AS \"nb\", "
                                   "\"l\".\"ala_nh\" AS \"nh\", \"l\".\"ala_ndick\" AS \"ndick\", \"l\".\"ala_ddatum\" AS \"ddatum\", "
                                   "SUM(\"l\".\"ala_nbestand\") AS \"bestand\", SUM(\"l\".\"ala_nbestand\" * \"l\".\"ala_ngew\") AS \"gewicht\", "
                                   "SUM(\"l\".\"ala_nbestand\" * \"l\".\"ala_nep\") AS \"gp\", MAX(\"l\".\"ala_nid\") AS \"alaid\" "
                                   "FROM \"artlager\" \"l\" INNER JOIN \"artikel\" \"x\" ON \"x\".\"art_nid\" = \"l\".\"ala_nartid\" AND %1 "
                                   "WHERE %2 AND (%3 OR \"l\".\"ala_nh\" <> 0) AND (%4 OR \"l\".\"ala_nb\" <> 0)%5 "
                                   "GROUP BY \"l\".\"ala_nartid\", \"l\".\"ala_nlagid\", \"l\".\"ala_nb\", \"l\".\"ala_nh\", "
                                   "\"l\".\"ala_ndick\", \"l\".\"ala_ddatum\"")
                        .arg(live(QStringLiteral("x")), live(QStringLiteral("l")),
                             q_.isFalse(QStringLiteral("\"x\".\"art_lhoch\"")).text,
                             q_.isFalse(QStringLiteral("\"x\".\"art_lbreit\"")).text, noStock)));
        q_.joinLookup(true, QStringLiteral("curlager"), sql(QStringLiteral("\"curlager\".\"nartid\" = ") + ra(FR::art_nid)));
        q_.join(false, QStringLiteral("artlager"), QStringLiteral("charge"), sql(QStringLiteral("\"charge\".\"ala_nid\" = \"curlager\".\"alaid\"")));
        q_.join(true, QStringLiteral("lagerplatz"), {}, sql(QStringLiteral("\"lagerplatz\".\"lpl_nid\" = \"curlager\".\"nlagid\"")));
        unit(QStringLiteral("einheit"), FR::art_neinid);
        unit(QStringLiteral("einheit2"), FR::art_neinid2);
        supplier();
        leftJoin(QStringLiteral("artgrp"), {}, ra(FR::art_nagrid) + QStringLiteral(" = \"artgrp\".\"agr_nid\""));
        surface();

        auto money = [&](const char* name, const QString& expr) { col(name, purchase() ? expr : QStringLiteral("0"), ColumnKind::Number); };
        a(FR::art_nnr);
        a(FR::art_crev);
        col("Bestellnr", s(F::artlief::arl_cartnr), ColumnKind::Text);
        a(FR::art_ckbez);
        a(FR::art_cwerks, "werkstoff");
        q_.field(QStringLiteral("oberfläche"), F::oberflaeche::obf_cbez, QStringLiteral("Oberfläche"));
        col("Artikelnr_Lieferant", s(F::artlief::arl_cartnr), ColumnKind::Text);
        q_.field(QStringLiteral("lagerplatz"), F::lagerplatz::lpl_cbez, QStringLiteral("Lagerort"));
        col("lagerart", placeKind(QStringLiteral("\"lagerplatz\".\"lpl_nlagart\"")), ColumnKind::Text);
        col("Länge", QStringLiteral("\"curlager\".\"nh\""), ColumnKind::Number);
        col("breite", QStringLiteral("\"curlager\".\"nb\""), ColumnKind::Number);
        col("stärke", QStringLiteral("(CASE WHEN \"curlager\".\"ndick\" > 0 THEN \"curlager\".\"ndick\" ELSE %1 END)").arg(ra(FR::art_ndick)),
            ColumnKind::Number);
        q_.field(QStringLiteral("charge"), F::artlager::ala_cser, QStringLiteral("Charge"));
        q_.field(QStringLiteral("charge"), F::artlager::ala_ctext, QStringLiteral("Details"));
        q_.field(QStringLiteral("artgrp"), F::artgrp::agr_cbez, QStringLiteral("Artikelgruppe"));
        col("Standardlieferant", s("standardlieferant"), ColumnKind::Text);
        col("Bestand", QStringLiteral("COALESCE(\"curlager\".\"bestand\", 0)"), ColumnKind::Number);
        for (const char* name : {"Mindestbestand", "Mindestbestand1", "Mindestbestand2"})
            a(FR::art_nmbest, name);
        col("gesamtbestand", totalStock(), ColumnKind::Number);
        q_.field(QStringLiteral("einheit2"), F::mengeneinheit::ein_cbez, QStringLiteral("einheit2"));
        col("gewicht", QStringLiteral("COALESCE(\"curlager\".\"gewicht\", 0)"), ColumnKind::Number);
        q_.field(QStringLiteral("einheit"), F::mengeneinheit::ein_cbez, QStringLiteral("einheit"));
        col("bezugsart", supplyKind(), ColumnKind::Text);
        money("EP", QStringLiteral("\"charge\".\"ala_nep\""));
        money("EP1", QStringLiteral("\"charge\".\"ala_nek\""));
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
        if (r_.on(QStringLiteral("freieslager")))
            freeStock();
        orderBy({"intern_alaid"});
    }
    QString placeKind(const QString& kind) const {
        return QStringLiteral("(CASE %1 WHEN 2 THEN '%2' WHEN 3 THEN '%3' ELSE '%4' END)")
            .arg(kind, QStringLiteral("Konsilager"), QStringLiteral("Mischlager"), QStringLiteral("Eigenlager"));
    }
    QString supplyKind() const {
        return QStringLiteral("(CASE WHEN %1 THEN '%5' WHEN %2 THEN '%6' WHEN %3 THEN '%7' WHEN %4 THEN '%8' ELSE '%9' END)")
            .arg(q_.isTrue(ra(FR::art_lfremd)).text, q_.isTrue(ra(FR::art_lbeistell)).text, q_.isTrue(ra(FR::art_leigen2)).text,
                 q_.isTrue(ra(FR::art_leigen)).text, QStringLiteral("Fremdbewirtschaftung"), QStringLiteral("Beistellteil"),
                 QStringLiteral("Eigenaufnahme"), QStringLiteral("Eigenfertigung"), QStringLiteral(""));
    }
    // Purchase positions without an article that lie in a stock place: one row each, in the
    // same columns, with the negated position id.
    void freeStock() {
        const bool pg = q_.engine() == db::Engine::PostgreSQL;
        const QString price = purchase() ? QStringLiteral("\"d\".\"bdt_npreiso\"") : QStringLiteral("0");
        const QString value = purchase() ? QStringLiteral("\"d\".\"bdt_nbestand\" * \"d\".\"bdt_npreiso\"") : QStringLiteral("0");
        const QString number = QStringLiteral("TRIM(\"b\".\"bes_nextid\") || '/' || CAST(\"d\".\"bdt_npos\" AS %1)")
                                   .arg(pg ? QStringLiteral("text") : QStringLiteral("TEXT"));
        const QString day = pg ? QStringLiteral("CAST(\"d\".\"bdt_derst\" AS date)") : QStringLiteral("date(\"d\".\"bdt_derst\")");
        const QString no = q_.boolLiteral(false);
        // In the order of stock()'s columns.
        const QStringList cells = {
            no, no, number, QStringLiteral("''"), QStringLiteral("\"d\".\"bdt_cartnr\""), QStringLiteral("\"d\".\"bdt_cprodukt\""),
            QStringLiteral("\"d\".\"bdt_cwerks\""), QStringLiteral("''"), QStringLiteral("''"), QStringLiteral("\"p\".\"lpl_cbez\""),
            placeKind(QStringLiteral("\"p\".\"lpl_nlagart\"")), QStringLiteral("\"d\".\"bdt_nhoch\""), QStringLiteral("\"d\".\"bdt_nbreit\""),
            QStringLiteral("\"d\".\"bdt_ndick\""), QStringLiteral("\"d\".\"bdt_ccharge\""), QStringLiteral("''"), QStringLiteral("''"),
            QStringLiteral("''"), QStringLiteral("\"d\".\"bdt_nbestand\""), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
            QStringLiteral("\"d\".\"bdt_nbestand\""), QStringLiteral("COALESCE(\"e2\".\"ein_cbez\", '')"),
            QStringLiteral("\"d\".\"bdt_nbestand\" * \"d\".\"bdt_ngew\""), QStringLiteral("COALESCE(\"e1\".\"ein_cbez\", '')"),
            QStringLiteral("''"), price, price, value, price, day, price, QStringLiteral("0"), QStringLiteral("0"),
            QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), no, QStringLiteral("-\"d\".\"bdt_nid\"")};
        Q_ASSERT(cells.size() == q_.resultNames().size());
        q_.unionAll(sql(QStringLiteral("SELECT %1 FROM \"bestelldetails\" \"d\" "
                                       "INNER JOIN \"bestell\" \"b\" ON \"b\".\"bes_nid\" = \"d\".\"bdt_nbesid\" AND %2 "
                                       "INNER JOIN \"lagerplatz\" \"p\" ON \"p\".\"lpl_nid\" = \"d\".\"bdt_nlplid\" AND %3 "
                                       "LEFT JOIN \"mengeneinheit\" \"e1\" ON \"e1\".\"ein_nid\" = \"d\".\"bdt_neinid\" AND %4 "
                                       "LEFT JOIN \"mengeneinheit\" \"e2\" ON \"e2\".\"ein_nid\" = \"d\".\"bdt_neinid2\" AND %5 "
                                       "WHERE %6 AND \"d\".\"bdt_nartid\" = 0 AND \"d\".\"bdt_nbestand\" > 0")
                            .arg(cells.join(QStringLiteral(", ")), live(QStringLiteral("b")), live(QStringLiteral("p")),
                                 live(QStringLiteral("e1")), live(QStringLiteral("e2")), live(QStringLiteral("d")))));
    }

    // --- purchases per article and supplier in one year (-1002) --------------------------------------
    void purchases() {
        const int year = (r_.date.isValid() ? r_.date : QDate::currentDate()).year();
        s_.yearText = QString::number(year);
        q_.with(QStringLiteral("curbespos"),
                sql(QStringLiteral("SELECT \"d\".\"bdt_nartid\" AS \"nartid\", \"b\".\"bes_nadrid\" AS \"nadrid\", %1 AS \"jahr\", "
                                   "MAX(COALESCE(\"m\".\"adr_cmatch\", '')) AS \"lieferant\", SUM(\"d\".\"bdt_nmenge\") AS \"menge\", "
                                   "%2 AS \"wert\", %3 AS \"tonnen\" "
                                   "FROM \"bestelldetails\" \"d\" INNER JOIN \"bestell\" \"b\" ON \"b\".\"bes_nid\" = \"d\".\"bdt_nbesid\" AND %4 "
                                   "LEFT JOIN \"adresse\" \"m\" ON \"m\".\"adr_nid\" = \"b\".\"bes_nadrid\" AND %5 "
                                   "WHERE %6 AND \"b\".\"bes_nstatus\" = 0 AND %7 AND \"b\".\"bes_dbdate\" >= ? AND \"b\".\"bes_dbdate\" < ? "
                                   "GROUP BY \"d\".\"bdt_nartid\", \"b\".\"bes_nadrid\", %1")
                        .arg(yearOf(q_, QStringLiteral("\"b\".\"bes_dbdate\"")),
                             rounded(q_, QStringLiteral("SUM(%1)").arg(rounded(
                                             q_, QStringLiteral("\"d\".\"bdt_nmenge\" * \"d\".\"bdt_npreis\" * (100 - \"b\".\"bes_nrab\") / 100.0")))),
                             rounded(q_, QStringLiteral("SUM(\"d\".\"bdt_nmenge\" * \"d\".\"bdt_ngew\" / 1000.0)"), 3),
                             live(QStringLiteral("b")), live(QStringLiteral("m")), live(QStringLiteral("d")),
                             q_.isFalse(QStringLiteral("\"b\".\"bes_lohne\"")).text),
                    {QDate(year, 1, 1), QDate(year + 1, 1, 1)}));
        q_.joinLookup(true, QStringLiteral("curbespos"), sql(QStringLiteral("\"curbespos\".\"nartid\" = ") + ra(FR::art_nid)));
        col("Jahr", QStringLiteral("\"curbespos\".\"jahr\""), ColumnKind::Integer);
        col("Lieferant", QStringLiteral("\"curbespos\".\"lieferant\""), ColumnKind::Text);
        a(FR::art_nnr);
        a(FR::art_crev);
        a(FR::art_ckbez);
        col("Menge", QStringLiteral("\"curbespos\".\"menge\""), ColumnKind::Number);
        if (purchase())
            col("wert", QStringLiteral("\"curbespos\".\"wert\""), ColumnKind::Number);
        col("tonnen", QStringLiteral("\"curbespos\".\"tonnen\""), ColumnKind::Number);
        orderBy({"Lieferant"});
    }

    // --- sales statistics (1062, 2062, 2063) ---------------------------------------------------------
    void salesStatistics() {
        const QDate d = r_.date.isValid() ? r_.date : QDate::currentDate();
        const bool month = type_ == 2063;
        const QDate from = month ? QDate(d.year(), d.month(), 1) : QDate(d.year(), 1, 1);
        const QDate to = month ? from.addMonths(1) : QDate(d.year() + 1, 1, 1);
        s_.yearText = QString::number(d.year());
        const bool parts = r_.box[4] && type_ != 2063;  // "Stücklistenartikel"
        const QString sign = QStringLiteral("(CASE WHEN \"k\".\"auf_nstatus\" = 51 THEN -1 ELSE 1 END)");
        // One row per invoice or credit-note position of the period (per line of its article's
        // bill of material with "Stücklistenartikel"), signed, with the unit production cost.
        QString body = QStringLiteral("SELECT %1 AS \"jahr\", %2 AS \"vz\", \"k\".\"auf_nadrid\" AS \"nadrid\", ")
                           .arg(yearOf(q_, QStringLiteral("\"k\".\"auf_dbudat\"")), sign);
        body += parts ? QStringLiteral("\"p\".\"adt_nmenge\" * \"u\".\"stu_nmenge\" AS \"menge\", COALESCE(\"c\".\"art_nvk\", 0) AS \"preis\", "
                                       "\"u\".\"stu_nuartid\" AS \"nartid2\", \"u\".\"stu_nuartid\" AS \"nartid\", ")
                      : QStringLiteral("\"p\".\"adt_nmenge\" AS \"menge\", \"p\".\"adt_nvk\" AS \"preis\", "
                                       "\"p\".\"adt_nartid2\" AS \"nartid2\", \"p\".\"adt_nartid\" AS \"nartid\", ");
        body += QStringLiteral("COALESCE(\"z\".\"adz_nherkost\", 0) AS \"herkost\" FROM \"auftragdetail\" \"p\" "
                               "INNER JOIN \"auftrag\" \"k\" ON \"k\".\"auf_nid\" = \"p\".\"adt_naufid\" AND %1 "
                               "LEFT JOIN \"adtzusatz\" \"z\" ON \"z\".\"adz_nadtid\" = \"p\".\"adt_nid\" AND %2 ")
                    .arg(live(QStringLiteral("k")), live(QStringLiteral("z")));
        if (parts)
            body += QStringLiteral("INNER JOIN \"stueckliste\" \"u\" ON \"u\".\"stu_nartid\" = \"p\".\"adt_nartid2\" AND %1 "
                                   "LEFT JOIN \"artikel\" \"c\" ON \"c\".\"art_nid\" = \"u\".\"stu_nuartid\" AND %2 ")
                        .arg(live(QStringLiteral("u")), live(QStringLiteral("c")));
        body += QStringLiteral("WHERE %1 AND \"k\".\"auf_nstatus\" IN (13, 51) AND \"p\".\"adt_nartid2\" <> 0 "
                               "AND \"k\".\"auf_dbudat\" >= ? AND \"k\".\"auf_dbudat\" < ?")
                    .arg(live(QStringLiteral("p")));
        if (r_.on(QStringLiteral("ar_kumuliert")))
            body += QStringLiteral(" AND \"k\".\"auf_nrgtyp\" <> 3");
        q_.with(QStringLiteral("curaufpos"), sql(body, {from, to}));
        // Summed per article (by either article id, 2062 by the sold one), customer and year.
        const bool perCustomer = type_ == 1062;
        const QString match = type_ == 2062 ? QStringLiteral("\"a\".\"art_nid\" = \"p\".\"nartid2\"")
                                            : QStringLiteral("(\"a\".\"art_nid\" = \"p\".\"nartid2\" OR \"a\".\"art_nid\" = \"p\".\"nartid\")");
        const QString groupBy = perCustomer ? QStringLiteral("\"a\".\"art_nid\", \"p\".\"nadrid\", \"p\".\"jahr\"")
                                            : QStringLiteral("\"a\".\"art_nid\", \"p\".\"jahr\"");
        q_.with(QStringLiteral("curstatistik"),
                sql(QStringLiteral("SELECT \"a\".\"art_nid\" AS \"nartid\", %1\"p\".\"jahr\" AS \"jahr\", "
                                   "SUM(\"p\".\"vz\" * \"p\".\"menge\") AS \"menge\", %2 AS \"wert\", %3 AS \"herkost\" "
                                   "FROM \"curaufpos\" \"p\" INNER JOIN \"artikel\" \"a\" ON %4 AND %5 GROUP BY %6")
                        .arg(perCustomer ? QStringLiteral("\"p\".\"nadrid\" AS \"nadrid\", ") : QString(),
                             rounded(q_, QStringLiteral("SUM(\"p\".\"vz\" * \"p\".\"menge\" * \"p\".\"preis\")")),
                             rounded(q_, QStringLiteral("SUM(\"p\".\"vz\" * \"p\".\"menge\" * \"p\".\"herkost\")")), match,
                             live(QStringLiteral("a")), groupBy)));
        q_.joinLookup(true, QStringLiteral("curstatistik"), sql(QStringLiteral("\"curstatistik\".\"nartid\" = ") + ra(FR::art_nid)));
        if (perCustomer)
            leftJoin(QStringLiteral("adrmatch"), QStringLiteral("adrmatch"), QStringLiteral("\"adrmatch\".\"adr_nid\" = \"curstatistik\".\"nadrid\""));

        const QString st = QStringLiteral("\"curstatistik\".");
        col("Jahr", st + QStringLiteral("\"jahr\""), ColumnKind::Integer);
        if (month) {
            const QString name = QLocale(QLocale::German, QLocale::Germany).standaloneMonthName(d.month());
            q_.column(QStringLiteral("monat"), textValue(q_, name), ColumnKind::Text);
        }
        if (perCustomer)
            q_.field(QStringLiteral("adrmatch"), F::adrmatch::adr_cmatch, QStringLiteral("Kunde"));
        a(FR::art_nnr, month ? "" : "nr");
        a(FR::art_crev);
        a(FR::art_ckbez, month ? "" : "artikel");
        col("Menge", st + QStringLiteral("\"menge\""), ColumnKind::Number);
        if (sales()) {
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
            col("Herstellkosten", st + QStringLiteral("\"herkost\""), ColumnKind::Number);
            // A credit note lowers the margin: its value and its production costs count negative.
            col("Deckungsbeitrag", rounded(q_, QStringLiteral("%1\"wert\" - %1\"herkost\"").arg(st)), ColumnKind::Number);
        }
        if (perCustomer)
            orderBy({"Kunde"});
    }

    // --- proposals (-3001, -3002) ----------------------------------------------------------------------
    void reorder() {
        const bool production = r_.on(QStringLiteral("Änderungen Produktion"));
        supplier();
        leftJoin(QStringLiteral("adrmatch"), QStringLiteral("adrmatch"), QStringLiteral("\"adrmatch\".\"adr_nid\" = \"curArtlief\".\"arl_nadrid\""));
        unit(QStringLiteral("einheit2"), FR::art_neinid2);
        QString need = QStringLiteral("(%1%2 + %3 + %4 - %5 - %6)")
                           .arg(ra(FR::art_nmbest), production ? QStringLiteral(" + ") + ra(FR::art_nprod) : QString(),
                                ra(FR::art_naufbest), ra(FR::art_nschbedarf), ra(FR::art_nbestellt), ra(FR::art_nbestand));
        a(FR::art_nnr);
        a(FR::art_crev);
        col(FR::art_nbmenge, bigger(need, ra(FR::art_nbmenge)), ColumnKind::Number);
        q_.field(QStringLiteral("einheit2"), F::mengeneinheit::ein_cbez, QStringLiteral("einheit"));
        a(FR::art_ckbez);
        q_.field(QStringLiteral("adrmatch"), F::adrmatch::adr_cmatch, QStringLiteral("Lieferant"));
        col("lieferdatum", plusDays(q_, QStringLiteral("?"), sNumber(F::artlief::arl_nzeit)), ColumnKind::Date, {QDate::currentDate()});
        a(FR::art_nmbest);
        col("Gesamtbestand", totalStock(), ColumnKind::Number);
        a(FR::art_nbestellt);
        a(FR::art_naufbest);
        if (production) {
            a(FR::art_nprod);
            a(FR::art_nwbz);
        }
        col("interne_adrid", sNumber(F::artlief::arl_nadrid), ColumnKind::Integer);
        a(FR::art_cname, "interne_mpos");
        col("Bestellnr", s(F::artlief::arl_cartnr), ColumnKind::Text);
        a(FR::art_nschbedarf);
        q_.where(q_.isFalse(ra(FR::art_lerledigt)));
    }
    void production() {
        const bool changes = r_.on(QStringLiteral("Änderungen Produktion"));
        unit(QStringLiteral("einheit2"), FR::art_neinid2);
        const QString need = changes ? QStringLiteral("(%1 + %2 + %3 + %4 - %5 - %6)")
                                           .arg(ra(FR::art_nmbest), ra(FR::art_naufbest), ra(FR::art_nprodbedarf),
                                                ra(FR::art_nbesbedarf), ra(FR::art_nprod), ra(FR::art_nbestand))
                                     : QStringLiteral("(%1 + %2 - %3 - %4)")
                                           .arg(ra(FR::art_nmbest), ra(FR::art_naufbest), ra(FR::art_nprod), ra(FR::art_nbestand));
        if (changes) {
            leftJoin(QStringLiteral("artzusatz"), QStringLiteral("artzusatz"),
                     ra(FR::art_nid) + QStringLiteral(" = \"artzusatz\".\"arz_nartid\""));
            leftJoin(T, QStringLiteral("prodartikel"), QStringLiteral("\"artzusatz\".\"arz_nartidprod\" = \"prodartikel\".\"art_nid\""));
        }
        a(FR::art_nnr);
        if (changes)
            q_.field(QStringLiteral("prodartikel"), FR::art_nnr, QStringLiteral("Produktionsartikelnr"));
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
        q_.with(QStringLiteral("curbestand"),
                sql(QStringLiteral("SELECT \"l\".\"ala_nartid\" AS \"nartid\", SUM(\"l\".\"ala_nbestand\") AS \"bestand\", "
                                   "SUM(\"l\".\"ala_nbestand\" * \"l\".\"ala_nvp\") AS \"wert\" FROM \"artlager\" \"l\" WHERE %1 "
                                   "GROUP BY \"l\".\"ala_nartid\"")
                        .arg(live(QStringLiteral("l")))));
        q_.joinLookup(false, QStringLiteral("curbestand"), sql(QStringLiteral("\"curbestand\".\"nartid\" = ") + ra(FR::art_nid)));
        unit(QStringLiteral("einheit"), FR::art_neinid);
        unit(QStringLiteral("einheit2"), FR::art_neinid2);
        const QString kept = q_.isTrue(ra(FR::art_llager)).text;
        const QString stock = QStringLiteral("(CASE WHEN %1 THEN COALESCE(\"curbestand\".\"bestand\", 0) ELSE 0 END)").arg(kept);
        a(FR::art_nnr);
        a(FR::art_crev);
        col(FR::art_nbestand, stock, ColumnKind::Number);
        q_.field(QStringLiteral("einheit2"), F::mengeneinheit::ein_cbez, QStringLiteral("einheit"));
        a(FR::art_ckbez);
        q_.field(QStringLiteral("einheit"), F::mengeneinheit::ein_cbez, QStringLiteral("preiseinheit"));
        if (sales()) {
            a(FR::art_nvk, "Verkaufspreis");
            col("wert",
                QStringLiteral("(CASE WHEN COALESCE(\"curbestand\".\"bestand\", 0) <> 0 THEN %1 ELSE 0 END)")
                    .arg(rounded(q_, QStringLiteral("\"curbestand\".\"wert\" * 1.0 / \"curbestand\".\"bestand\""))),
                ColumnKind::Number);
            col("Gesamtwert", QStringLiteral("(CASE WHEN %1 THEN %2 ELSE 0 END)")
                                  .arg(kept, rounded(q_, QStringLiteral("COALESCE(\"curbestand\".\"wert\", 0)"))),
                ColumnKind::Number);
        }
        if (type_ == -3003 && r_.box[1])  // "Null-Bestände ausblenden"
            q_.where(sql(stock + QStringLiteral(" > 0")));
    }

    ListQuery& q_;
    const ListRequest& r_;
    CaseState& s_;
    int type_;
};

}  // namespace

void articleCase(ListQuery& query, const ListRequest& request, CaseState& state) { Articles(query, request, state).run(); }

}  // namespace mivo::navigator::lists
