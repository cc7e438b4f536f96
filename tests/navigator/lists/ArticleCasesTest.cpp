// The article lists: master lists with supplier and price groups, laser parts, the stock per
// place and batch with the free stock, purchases, sales statistics, proposals and stock values,
// on both engines.
#include "tests/navigator/lists/ListFixture.h"

#include "navigator/services/PeriodControls.h"

#include "frame/nav/MenuBaum.h"

#include <gtest/gtest.h>
#include <set>

namespace mivo::test {
namespace {

using navigator::lists::ListRequest;

// Drops article 5 of the test data, whose kind is 3, so the lists that use this filter expect 1,
// 2, 4, 3 where an unfiltered list expects 1, 2, 4, 3, 5.
const QString kArticles = QStringLiteral("NOT INLIST(art_nfert, 3, 4, 99)");

// Writes the data that the expected values in the tests are worked out from by hand. The ids are
// fixed and the tests name them, so a changed quantity, price or flag here shifts several
// expectations at once. It inserts fixed keys, so each tenant is filled just once.
void fill(ListTenant& t) {
    createSchemaTables(*t.db, {"artikel", "artlager", "lagerplatz", "artlief", "bestelldetails", "bestell", "mengeneinheit", "artgrp",
                               "oberfläche", "artpreis", "adrmatch", "artschneid", "martikel", "masartikel", "werkstoff",
                               "artzusatz", "stueckliste"});
    t.address(1, QStringLiteral("Alpha"), QStringLiteral("Alpha GmbH"));
    t.address(20, QStringLiteral("Stahl AG"), QStringLiteral("Stahl AG"));
    t.address(21, QStringLiteral("Eisen KG"), QStringLiteral("Eisen KG"));
    // Gives each of the three addresses its match name as well. Address 99, used by a supplier row
    // further down, gets neither.
    for (auto [id, match] : {std::pair{1, "Alpha"}, std::pair{20, "Stahl AG"}, std::pair{21, "Eisen KG"}})
        t.insert(QStringLiteral("adrmatch"), {{"adr_nid", id}, {"adr_cmatch", QString::fromUtf8(match)}});
    t.insert(QStringLiteral("person"), {{"per_nid", 7}, {"per_cname", QStringLiteral("Meier")}});
    t.insert(QStringLiteral("oberfläche"), {{"obf_nid", 1}, {"obf_cbez", QStringLiteral("verzinkt")}});
    t.insert(QStringLiteral("mengeneinheit"), {{"ein_nid", 1}, {"ein_cbez", QStringLiteral("Stk")}});
    t.insert(QStringLiteral("mengeneinheit"), {{"ein_nid", 2}, {"ein_cbez", QStringLiteral("kg")}});
    t.insert(QStringLiteral("artgrp"), {{"agr_nid", 1}, {"agr_cbez", QStringLiteral("Bleche")}});
    t.insert(QStringLiteral("werkstoff"), {{"wer_nid", 1}, {"wer_cbez", QStringLiteral("S235JR")}});
    // Two price groups are the least that make the article list show its columns Preisgruppe1 and
    // Preisgruppe2. The last check of the column test deletes the second one and expects both
    // columns to go.
    t.insert(QStringLiteral("preisgrp"), {{"pgp_nid", 1}, {"pgp_cbez", QStringLiteral("Handel")}});
    t.insert(QStringLiteral("preisgrp"), {{"pgp_nid", 2}, {"pgp_cbez", QStringLiteral("Industrie")}});
    t.insert(QStringLiteral("artpreis"), {{"apr_nid", 1}, {"apr_nartid", 1}, {"apr_npgpid", 1}, {"apr_nvk", 5}});
    t.insert(QStringLiteral("artpreis"), {{"apr_nid", 2}, {"apr_nartid", 1}, {"apr_npgpid", 2}, {"apr_nvk", 6}});
    // The storage kind decides the text in the stock list: 1 reads as Eigenlager, 2 as Konsilager.
    t.insert(QStringLiteral("lagerplatz"), {{"lpl_nid", 1}, {"lpl_cbez", QStringLiteral("Halle 1")}, {"lpl_nlagart", 1}});
    t.insert(QStringLiteral("lagerplatz"), {{"lpl_nid", 2}, {"lpl_cbez", QStringLiteral("Konsi")}, {"lpl_nlagart", 2}});
    // Adds an article with the common fields put in front of the special ones; `more` is taken by
    // value, so it can be extended in place. The expected list order follows the number, not the
    // id: A-1, A-2, L-4, P-3, X-5 gives 1, 2, 4, 3, 5.
    auto article = [&](qint64 id, const char* nr, int kind, std::vector<std::pair<QString, QVariant>> more) {
        more.insert(more.begin(), {{"art_nid", id}, {"art_nnr", QString::fromUtf8(nr)}, {"art_ckbez", QStringLiteral("Artikel %1").arg(id)},
                                   {"art_nfert", kind}, {"art_nerstuser", 7}, {"art_nuser", 7}, {"art_neinid", 1}, {"art_neinid2", 2}});
        t.insert(QStringLiteral("artikel"), more);
    };
    // The stock of 15 equals the sum of the article's three batches, 5 + 5 + 5. Order quantity 50
    // and batch size 20 both lie above the minimum stock of 5, so the proposals are expected to
    // show 50 and 20.
    article(1, "A-1", 0, {{"art_llager", true}, {"art_nbestand", 15}, {"art_nek", 2.5}, {"art_nvk", 4}, {"art_nmbest", 5},
                          {"art_nobfid", 1}, {"art_nagrid", 1}, {"art_ndick", 2}, {"art_dpreis", QDate(2024, 1, 1)}, {"art_nek2", 2.4},
                          {"art_nadrid", 1}, {"art_naufbest", 2}, {"art_nschbedarf", 1}, {"art_nbestellt", 3}, {"art_nbmenge", 50},
                          {"art_npmenge", 20}, {"art_nkalk", 30}, {"art_lfremd", true}, {"art_cmat", QStringLiteral("Stahl")}});
    // Counterpart to article 1 for the production proposal: the minimum stock of 100 lies above
    // the batch size of 10, and 100 is expected. It is also marked as done, so the article list
    // drops it once box 1 is set, and it asks for a length, which matters for its batches.
    article(2, "A-2", 0, {{"art_llager", true}, {"art_lhoch", true}, {"art_nmbest", 100}, {"art_nbmenge", 50}, {"art_npmenge", 10},
                          {"art_lerledigt", true}});
    article(3, "P-3", 1, {{"art_nvk", 50}});
    // A laser part, kind 5. It carries its own material text and, through the sheet row with the
    // same id further down, a sheet; a setting decides which of the two the laser list shows. The
    // split by kind leaves it out of the article list.
    article(4, "L-4", 5, {{"art_cmat", QStringLiteral("Alu")}, {"art_nmenge", 12}, {"art_nadrid", 1}});
    article(5, "X-5", 3, {});
    // Adds a batch with a weight of 2 per piece. `ep` feeds the purchase price columns of the
    // stock list and `vp` the stock values, so the two lists reach different totals from the same
    // batches.
    auto batch = [&](qint64 id, qint64 art, qint64 place, double width, double length, double stock, double ep, double vp,
                     const char* charge) {
        t.insert(QStringLiteral("artlager"), {{"ala_nid", id}, {"ala_nartid", art}, {"ala_nlagid", place}, {"ala_nb", width},
                                             {"ala_nh", length}, {"ala_nbestand", stock}, {"ala_ngew", 2}, {"ala_nep", ep},
                                             {"ala_nek", ep - 0.2}, {"ala_nvp", vp}, {"ala_cser", QString::fromUtf8(charge)},
                                             {"ala_ddatum", QDate(2024, 1, 10)}});
    };
    // Together with the next batch this makes one row of the stock list: stock 5 + 5 = 10, weight
    // 10 * 2 = 20, GP 5 * 3 + 5 * 4 = 35.
    batch(1, 1, 1, 1000, 2000, 5, 3, 2, "C1");
    batch(2, 1, 1, 1000, 2000, 5, 4, 2, "C2");  // same group as 1: summed, the latest gives charge and prices
    // Another place and no size, so it stays a row of its own. With it the stock value of article
    // 1 is 5 * 2 + 5 * 2 + 5 * 4 = 40, and the value per piece 40 / 15, expected as 2.67.
    batch(3, 1, 2, 0, 0, 5, 3, 4, "C3");
    // Has no length, so the stock list leaves it out, but the stock values still count it: article
    // 2 is expected there with a stock of 3.
    batch(4, 2, 1, 0, 0, 3, 1, 1, "ohne Länge");  // the article asks for a length
    // Has a length but no stock. It is the only row of article 2 in the stock list and goes when
    // box 1 hides empty batches, leaving 1, 1.
    batch(5, 2, 1, 0, 6000, 0, 1, 1, "leer");
    // The flag arl_lkz makes this the standard supplier. Its values turn up in several lists: the
    // discount of 10 as Rabatt, the 5 days as a delivery date five days from today, 0.5 as
    // Legierungszuschlag, 9 as EP_Liste and 8 as EP_Liste_Rab.
    t.insert(QStringLiteral("artlief"), {{"arl_nid", 1}, {"arl_nartid", 1}, {"arl_nadrid", 20}, {"arl_lkz", true}, {"arl_cartnr", QStringLiteral("S-1")},
                                        {"arl_nrab", 10}, {"arl_nzeit", 5}, {"arl_nlz", 0.5}, {"arl_npreis2", 9}, {"arl_npreis", 8}});
    // The second supplier of article 1, not flagged. The test for a changed standard supplier
    // moves the flag here and then expects Eisen KG with E-1.
    t.insert(QStringLiteral("artlief"), {{"arl_nid", 2}, {"arl_nartid", 1}, {"arl_nadrid", 21}, {"arl_lkz", false}, {"arl_cartnr", QStringLiteral("E-1")}});
    // The article must stay in the list with an empty supplier name; a join that needs the address
    // would lose it.
    t.insert(QStringLiteral("artlief"), {{"arl_nid", 3}, {"arl_nartid", 2}, {"arl_nadrid", 99}, {"arl_lkz", true}});  // supplier without address
    // Two cutting rows for the same article: the assemblies picker must still list article 1 once.
    t.insert(QStringLiteral("artschneid"), {{"asc_nid", 1}, {"asc_nartid", 1}, {"asc_nma2id", 1}});
    t.insert(QStringLiteral("artschneid"), {{"asc_nid", 2}, {"asc_nartid", 1}, {"asc_nma2id", 1}});
    t.insert(QStringLiteral("martikel"), {{"ma2_nid", 1}});
    // Belongs to article 4 by having the same id. Thickness 3, S235JR and verzinkt are expected in
    // the laser list when the setting switches from the material text to the sheet.
    t.insert(QStringLiteral("masartikel"), {{"mar_nid", 4}, {"mar_ndick", 3}, {"mar_nwerid", 1}, {"mar_nobfid", 1}});
    // Article 3 contains 4 pieces of article 1. Two sold pieces of article 3 therefore count as 2
    // * 4 = 8 of article 1 in the sales through the bill of material, with a value of 8 * 4 = 32.
    t.insert(QStringLiteral("stueckliste"), {{"stu_nid", 1}, {"stu_nartid", 3}, {"stu_nuartid", 1}, {"stu_nmenge", 4}});
    // Purchases: two suppliers of the year, one not deliverable, one of the year before, free stock.
    auto order = [&](qint64 id, qint64 supplier, const QDate& date, bool notDeliverable = false) {
        // The discount of 10 percent lowers the purchase value: 10 * 2 becomes 18 and 5 * 3
        // becomes 13.5. The order number ends in a blank, which the list has to trim, since the
        // free stock is expected as B-50/2.
        t.insert(QStringLiteral("bestell"), {{"bes_nid", id}, {"bes_nstatus", 0}, {"bes_nadrid", supplier}, {"bes_dbdate", date}, {"bes_nrab", 10},
                                            {"bes_lohne", notDeliverable}, {"bes_nextid", QStringLiteral("B-%1 ").arg(id)}});
    };
    order(50, 20, {2022, 1, 1});
    order(70, 20, {2024, 3, 1});
    // Same supplier and day as order 70 but marked as not deliverable. If it counted, the quantity
    // for Stahl AG would be 20 instead of 10.
    order(71, 20, {2024, 3, 1}, true);
    order(72, 20, {2023, 3, 1});
    order(73, 21, {2024, 4, 1});
    // Adds a purchase position with a weight of 3 per piece, so 10 pieces give 30, expected as
    // 0.03 in the column tonnen.
    auto position = [&](qint64 id, qint64 orderId, qint64 art, double quantity, double price, std::vector<std::pair<QString, QVariant>> more = {}) {
        more.insert(more.begin(), {{"bdt_nid", id}, {"bdt_nbesid", orderId}, {"bdt_nartid", art}, {"bdt_nmenge", quantity},
                                   {"bdt_npreis", price}, {"bdt_ngew", 3}});
        t.insert(QStringLiteral("bestelldetails"), more);
    };
    // Free stock: article id 0, a remaining stock and a place. The stock list shows it under the
    // negated id -60, with the number built from order and position, weight 4 * 3 = 12 and GP 4 *
    // 7 = 28.
    position(60, 50, 0, 4, 7, {{"bdt_npos", 2}, {"bdt_nbestand", 4}, {"bdt_nlplid", 1}, {"bdt_cartnr", QStringLiteral("X-9")},
                               {"bdt_cprodukt", QStringLiteral("Restblech")}, {"bdt_cwerks", QStringLiteral("S235")}, {"bdt_nhoch", 100},
                               {"bdt_nbreit", 200}, {"bdt_ndick", 3}, {"bdt_ccharge", QStringLiteral("F1")}, {"bdt_npreiso", 7},
                               {"bdt_neinid", 1}, {"bdt_derst", QDateTime(QDate(2024, 2, 1), QTime(10, 0))}});
    position(61, 50, 0, 4, 7, {{"bdt_nbestand", 0}, {"bdt_nlplid", 1}});  // used up
    position(62, 50, 1, 4, 7, {{"bdt_nbestand", 4}, {"bdt_nlplid", 1}});  // an article's: its batches count
    // From here on the positions serve the purchase statistics. Of these four, only 63 and 66
    // count for 2024, one row per supplier, which is why article 1 appears twice.
    position(63, 70, 1, 10, 2);
    position(64, 71, 1, 10, 2);
    position(65, 72, 1, 10, 2);
    position(66, 73, 1, 5, 3);
    // Sales of May 2024: an invoice, a credit note, a down-payment invoice; one of 2023.
    t.document(500, 13, QStringLiteral("R-500"), 1, {2024, 5, 3}, {{"auf_dbudat", QDate(2024, 5, 3)}});
    // Quantities and costs of this document are subtracted, although its lines are stored with
    // positive numbers.
    t.document(501, 51, QStringLiteral("G-501"), 1, {2024, 5, 20}, {{"auf_dbudat", QDate(2024, 5, 20)}});
    // The down-payment invoice counts in the sales by default and drops out with the setting
    // ar_kumuliert.
    t.document(502, 13, QStringLiteral("R-502"), 1, {2024, 5, 4}, {{"auf_dbudat", QDate(2024, 5, 4)}, {"auf_nrgtyp", 3}});
    // Lies in the year before; its quantity of 99 would stand out in any sum that took it in.
    t.document(503, 13, QStringLiteral("R-503"), 1, {2023, 5, 4}, {{"auf_dbudat", QDate(2023, 5, 4)}});
    // Adds a sales line and its cost row, which share the id. Expected for article 1: quantity 10
    // - 5 + 1 = 6, value 40 - 20 + 100 = 120, cost 15 - 7.5 = 7.5, margin 112.5. Without the down
    // payment: 5, 20 and 12.5.
    auto sold = [&](qint64 id, qint64 document, qint64 art, double quantity, double price, double cost) {
        t.insert(QStringLiteral("auftragdetail"), {{"adt_nid", id}, {"adt_naufid", document}, {"adt_nartid", art}, {"adt_nartid2", art},
                                                  {"adt_nmenge", quantity}, {"adt_nvk", price}});
        t.insert(QStringLiteral("adtzusatz"), {{"adz_nid", id}, {"adz_nadtid", id}, {"adz_nherkost", cost}});
    };
    sold(510, 500, 1, 10, 4, 1.5);
    sold(511, 500, 3, 2, 50, 20);
    sold(512, 501, 1, 5, 4, 1.5);
    sold(513, 502, 1, 1, 100, 0);
    sold(514, 503, 1, 99, 1, 0);
}

// The row of an entry whose `key` column reads `keyValue` (the first row of the entry without one).
int rowOf(const navigator::lists::ResultSet& rows, qint64 id, const char* key = nullptr, const QString& keyValue = {}) {
    for (int r = 0; r < rows.rowCount(); ++r)
        if (rows.id(r) == id && (!key || rows.value(r, rows.column(QString::fromUtf8(key))).toString() == keyValue))
            return r;
    // No such row. expectCell turns this into a failed check that names the entry and column.
    return -1;
}

// One expected value in a result. The type of `value` also picks the way it is compared, so write
// a date as a QDate and a flag as a bool. Lists that give an entry several rows, like the stock
// list, need `key` to name the row.
struct Cell {
    qint64 id;
    const char* column;
    QVariant value;       // numbers compare as numbers, dates as dates
    const char* key = nullptr;  // with several rows per entry: the row whose `key` reads `keyValue`
    QString keyValue;
};

// Returns void because the fatal assertion below needs that. The assertion leaves only this
// helper, so the calling test goes on with its other cells.
void expectCell(const navigator::lists::ResultSet& rows, const Cell& e) {
    const int r = rowOf(rows, e.id, e.key, e.keyValue), c = rows.column(QString::fromUtf8(e.column));
    // Stops here when row or column is missing, so that no negative index reaches the result.
    ASSERT_TRUE(r >= 0 && c >= 0) << e.id << " " << e.column;
    const QVariant v = rows.value(r, c);
    // Goes by the expected type, not the one delivered, so engines that return the same number in
    // different types pass alike. The narrow tolerance means rounding is checked too: 2.67 would
    // not match an unrounded 40 / 15. An expected empty text accepts null as well as an empty
    // string.
    switch (e.value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Int: EXPECT_NEAR(v.toDouble(), e.value.toDouble(), 1e-9) << e.id << " " << e.column; break;
    case QMetaType::QDate: EXPECT_EQ(v.toDate(), e.value.toDate()) << e.column; break;
    case QMetaType::Bool: EXPECT_EQ(v.toBool(), e.value.toBool()) << e.column; break;
    default: EXPECT_EQ(v.toString(), e.value.toString()) << e.id << " " << e.column;
    }
}

// Returns a change for a case that switches one setting on. The key is copied into the lambda and
// read as UTF-8, since some setting names contain umlauts.
auto setting(const char* key) {
    return [k = QString::fromUtf8(key)](ListRequest& r) { r.settings[k] = QStringLiteral("1"); };
}

// Runs every case on every engine in two ways: against the values worked out by hand, and whole
// rows against those of the first engine, which also catches differences in columns no cell names.
TEST(ArticleCasesTest, GoldenRowsOnEveryEngine) {
    struct Case {
        const char* what;
        int type;
        QString filter;
        std::function<void(ListRequest&)> change;
        std::vector<qint64> ids;  // in list order; empty: not compared
        std::vector<Cell> cells;
    };
    // Does nothing, but has to be there: the loop calls `change` for each case, and an empty
    // std::function would throw.
    auto none = [](ListRequest&) {};
    // The ids hold one entry per row, so an article with two rows appears twice, as in 1, 1, 2. To
    // add a case, work its numbers out from the data in fill().
    const std::vector<Case> cases = {
        {"articles with supplier, price groups and surface", 2, kArticles, none, {1, 2, 4, 3},
         {{1, "kunde", QStringLiteral("Alpha")}, {1, "Standardlieferant", QStringLiteral("Stahl AG")}, {1, "Bestellnr", QStringLiteral("S-1")},
          {1, "Preisgruppe1", 5.0}, {1, "Preisgruppe2", 6.0}, {1, "Rabatt", 10.0}, {1, "EK", 2.5}, {1, "Ersteller", QStringLiteral("Meier")},
          {1, "Oberfläche", QStringLiteral("verzinkt")}, {2, "Standardlieferant", QString()}, {2, "intern_erledigt", true}}},
        {"articles without the ones not to be used", 2, kArticles, [](ListRequest& r) { r.box[1] = true; }, {1, 4, 3}, {}},
        {"articles split by kind", 2, kArticles, setting("aufteilung_artikel"), {1, 2, 3}, {}},
        {"assemblies picker: only articles with cutting data, each once", 6002, {}, [](ListRequest& r) { r.picker = true; }, {1}, {}},
        {"laser parts with their material", 64, QStringLiteral("art_nfert = 5"), none, {4},
         {{4, "Kunde", QStringLiteral("Alpha")}, {4, "anzahl", 12}, {4, "Material", QStringLiteral("Alu")}, {4, "Bearbeiter", QStringLiteral("Meier")}}},
        {"laser parts with their sheet", 64, QStringLiteral("art_nfert = 5"), setting("Kein Material in Laserkalkulation"), {4},
         {{4, "mar_ndick", 3}, {4, "Werkstoff", QStringLiteral("S235JR")}, {4, "Oberfläche", QStringLiteral("verzinkt")}}},
        {"other article codes", 2002, {}, none, {1, 2, 4, 3, 5}, {{4, "Kunde", QStringLiteral("Alpha")}}},
        {"stock per place and batch", -2002, {}, none, {1, 1, 2},
         {{1, "Bestand", 10, "Charge", QStringLiteral("C2")}, {1, "gewicht", 20, "Charge", QStringLiteral("C2")},
          {1, "GP", 35, "Charge", QStringLiteral("C2")}, {1, "EP", 4, "Charge", QStringLiteral("C2")},
          {1, "lagerart", QStringLiteral("Eigenlager"), "Charge", QStringLiteral("C2")},
          {1, "lagerart", QStringLiteral("Konsilager"), "Charge", QStringLiteral("C3")},
          {1, "stärke", 2, "Charge", QStringLiteral("C3")}, {1, "gesamtbestand", 15}, {1, "einheit", QStringLiteral("Stk")},
          {1, "einheit2", QStringLiteral("kg")}, {1, "bezugsart", QStringLiteral("Fremdbewirtschaftung")},
          {1, "Legierungszuschlag", 0.5}, {1, "EP_Liste", 9}, {1, "EP_Liste_Rab", 8}, {1, "Artikelgruppe", QStringLiteral("Bleche")},
          {2, "Länge", 6000}, {2, "Bestand", 0}}},
        {"stock without empty batches", -2002, {}, [](ListRequest& r) { r.box[1] = true; }, {1, 1}, {}},
        {"stock with the free stock of purchase positions", -2002, {}, setting("freieslager"), {1, 1, 2, -60},
         {{-60, "art_nnr", QStringLiteral("B-50/2")}, {-60, "art_crev", QString()}, {-60, "Bestellnr", QStringLiteral("X-9")},
          {-60, "art_ckbez", QStringLiteral("Restblech")}, {-60, "werkstoff", QStringLiteral("S235")}, {-60, "Oberfläche", QString()},
          {-60, "Lagerort", QStringLiteral("Halle 1")}, {-60, "Länge", 100}, {-60, "breite", 200}, {-60, "Charge", QStringLiteral("F1")},
          {-60, "Bestand", 4}, {-60, "gesamtbestand", 4}, {-60, "Mindestbestand", 0}, {-60, "gewicht", 12}, {-60, "einheit", QStringLiteral("Stk")},
          {-60, "EP", 7}, {-60, "GP", 28}, {-60, "Preisstand", QDate(2024, 2, 1)}, {-60, "intern_alaid", 0}, {-60, "intern_erledigt", false},
          {-60, "bezugsart", QString()}, {-60, "Standardlieferant", QString()}}},
        {"stock without purchase prices: zeros, the price date stays", -2002, {},
         [](ListRequest& r) { r.purchasePriceVisible = false; r.settings[QStringLiteral("freieslager")] = QStringLiteral("1"); }, {},
         {{1, "EP", 0}, {1, "GP", 0}, {1, "EP_Liste", 0}, {1, "Preisstand", QDate(2024, 1, 1)}, {-60, "GP", 0}}},
        {"purchases per article and supplier", -1002, {}, none, {1, 1},
         {{1, "Menge", 10, "Lieferant", QStringLiteral("Stahl AG")}, {1, "wert", 18, "Lieferant", QStringLiteral("Stahl AG")},
          {1, "tonnen", 0.03, "Lieferant", QStringLiteral("Stahl AG")}, {1, "wert", 13.5, "Lieferant", QStringLiteral("Eisen KG")},
          {1, "Jahr", 2024}}},
        {"article sales per customer: a credit note lowers the margin", 1062, {}, none, {1, 3},
         {{1, "Menge", 6}, {1, "wert", 120}, {1, "Einzelpreis", 20}, {1, "Herstellkosten", 7.5}, {1, "Deckungsbeitrag", 112.5},
          {1, "Kunde", QStringLiteral("Alpha")}, {1, "EK", 2.5}, {3, "wert", 100}}},
        {"article sales without down payments", 1062, {}, setting("ar_kumuliert"), {1, 3},
         {{1, "Menge", 5}, {1, "wert", 20}, {1, "Deckungsbeitrag", 12.5}}},
        {"article sales through the bill of material", 1062, {}, [](ListRequest& r) { r.box[4] = true; }, {1},
         {{1, "Menge", 8}, {1, "wert", 32}}},
        {"article sales of the year", 2062, {}, none, {1, 3}, {{1, "Menge", 6}, {1, "Herstellkosten", 7.5}, {3, "Deckungsbeitrag", 60}}},
        {"article sales of the month", 2063, {}, [](ListRequest& r) { r.date = QDate(2024, 5, 31); }, {1, 3},
         {{1, "monat", QStringLiteral("Mai")}, {1, "wert", 120}}},
        {"article sales of another month", 2063, {}, [](ListRequest& r) { r.date = QDate(2024, 6, 1); }, {}, {}},
        {"reorder proposals never below the order quantity", -3001, QStringLiteral("art_llager"), none, {1},
         {{1, "art_nbmenge", 50}, {1, "Lieferant", QStringLiteral("Stahl AG")}, {1, "lieferdatum", QDate::currentDate().addDays(5)},
          {1, "interne_adrid", 20}, {1, "Gesamtbestand", 15}}},
        {"production proposals never below the batch size", -3002, {}, none, {1, 2, 4, 3, 5},
         {{1, "Produktionsmenge", 20}, {2, "Produktionsmenge", 100}}},
        {"production proposals with production changes", -3002, {}, setting("Änderungen Produktion"), {},
         {{1, "Produktionsmenge", 20}, {2, "Produktionsmenge", 100}}},
        {"stock values summed over the batches", -3003, {}, none, {1, 2, 4, 3, 5},
         {{1, "art_nbestand", 15}, {1, "Gesamtwert", 40}, {1, "wert", 2.67}, {2, "art_nbestand", 3}, {3, "art_nbestand", 0},
          {3, "Gesamtwert", 0}, {1, "einheit", QStringLiteral("kg")}, {1, "preiseinheit", QStringLiteral("Stk")}}},
        {"stock values without empty articles", -3003, {}, [](ListRequest& r) { r.box[1] = true; }, {1, 2}, {}},
    };
    std::vector<QStringList> first(cases.size());
    bool haveFirst = false;
    for (db::Engine engine : engines()) {
        // All cases of an engine share one filled tenant, so a case may change its request but not
        // the data.
        ListTenant t(engine);
        fill(t);
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const Case& c = cases[i];
            SCOPED_TRACE(engineName(engine) + ": " + c.what);
            ListRequest r = request(*t.db, c.type, QStringLiteral("artikel"), QStringLiteral("art_nid"), c.filter);
            // Runs after the request is built, so that the case overrides its defaults.
            c.change(r);
            const navigator::lists::ResultSet rows = runList(r);
            // Empty ids mean "not compared" only if the case has cells. With neither, as for the
            // sales of another month, the list itself must be empty.
            if (!c.ids.empty() || c.cells.empty()) {
                EXPECT_EQ(idsOf(rows), c.ids);
            }
            for (const Cell& e : c.cells)
                expectCell(rows, e);
            // The first engine only stores its rows; the following ones must deliver the same for
            // the same case index.
            if (haveFirst)
                EXPECT_EQ(rows.canonicalRows(), first[i]);
            else
                first[i] = rows.canonicalRows();
        }
        haveFirst = true;
    }
}

// The standard supplier is read anew at every build: a changed row shows at the next one.
TEST(ArticleCasesTest, ChangedStandardSupplierShowsAtTheNextBuild) {
    for (db::Engine engine : engines()) {
        SCOPED_TRACE(engineName(engine));
        ListTenant t(engine);
        fill(t);
        const ListRequest r = request(*t.db, 2, QStringLiteral("artikel"), QStringLiteral("art_nid"), kArticles);
        expectCell(runList(r), {1, "Standardlieferant", QStringLiteral("Stahl AG")});
        // The change comes in over a second connection, while the list keeps using its own.
        auto other = t.connect();
        // Moves the flag from one supplier row to the other, so that article 1 has exactly one
        // standard supplier again before the next build.
        other->exec(QStringLiteral("UPDATE artlief SET arl_lkz = ? WHERE arl_nid = 1"), {false});
        other->exec(QStringLiteral("UPDATE artlief SET arl_lkz = ? WHERE arl_nid = 2"), {true});
        const navigator::lists::ResultSet rows = runList(r);
        expectCell(rows, {1, "Standardlieferant", QStringLiteral("Eisen KG")});
        // The order number must come from the same supplier row as the name.
        expectCell(rows, {1, "Bestellnr", QStringLiteral("E-1")});
    }
}

// The month's article sales are read anew at every build: a sale booked since shows.
TEST(ArticleCasesTest, MonthSalesShowASaleBookedSinceTheLastBuild) {
    for (db::Engine engine : engines()) {
        SCOPED_TRACE(engineName(engine));
        ListTenant t(engine);
        fill(t);
        ListRequest r = request(*t.db, 2063, QStringLiteral("artikel"), QStringLiteral("art_nid"));
        r.date = QDate(2024, 5, 31);
        navigator::lists::ListCache cache(*t.db);
        const navigator::lists::BuiltList first = navigator::lists::buildList(r, navigator::lists::FolderSet());
        // The list has to declare itself not cacheable; the second show() below relies on it.
        EXPECT_FALSE(first.cacheable);
        expectCell(cache.show(first, {}), {1, "wert", 120});
        // Adds a line to the existing invoice 500 and leaves the invoice itself unchanged. One
        // piece at 10 raises the value from 120 to 130; the line has no cost row and must count
        // all the same.
        t.insert(QStringLiteral("auftragdetail"), {{"adt_nid", 520}, {"adt_naufid", 500}, {"adt_nartid", 1}, {"adt_nartid2", 1},
                                                  {"adt_nmenge", 1}, {"adt_nvk", 10}});
        // Goes through the same cache object as before, so a result kept from the first show()
        // would still read 120.
        expectCell(cache.show(navigator::lists::buildList(r, navigator::lists::FolderSet()), {}), {1, "wert", 130});
    }
}

// Builds the list with the given rights and returns its column names in order, without running the
// query.
QStringList columnsOf(db::Database& db, int type, bool sales, bool purchase, const char* setting = nullptr) {
    ListRequest r = request(db, type, QStringLiteral("artikel"), QStringLiteral("art_nid"));
    r.priceVisible = sales;
    r.purchasePriceVisible = purchase;
    if (setting)
        r.settings[QString::fromUtf8(setting)] = QStringLiteral("1");
    return navigator::lists::buildList(r, navigator::lists::FolderSet()).query->resultNames();
}

// Columns in order; without the sales or purchase right the price columns go (or stay as zeros
// where the list keeps its layout) and the others keep their order.
TEST(ArticleCasesTest, GoldenColumnsAndPeriodControls) {
    ListTenant t(db::Engine::SQLite);
    fill(t);
    // An empty text gives a list with one empty name, not an empty list. That does no harm below,
    // because no column has an empty name and removeAll then removes nothing.
    auto golden = [](const char* text) { return QString::fromUtf8(text).split(u','); };
    // The expected columns of a list with both rights, and the ones that go when a right is
    // missing. An empty text means that the columns stay as they are, as in the stock list, whose
    // prices then read zero.
    struct Golden {
        int type;
        const char* columns;
        const char* sales;     // left out without sales prices
        const char* purchase;  // left out without purchase prices
        const char* setting;
        bool yearBox;
        bool monthPicker;
    };
    const std::vector<Golden> all = {
        {2,
         "auswahl,interne_lnummer,art_nnr,art_crev,art_ckbez,kunde,art_cwerks,art_cdin,Standardlieferant,Bestellnr,Kalkzuschlag,vk,"
         "Preisgruppe1,Preisgruppe2,Rabatt,EK,Ersteller,Erstellungsdatum,intern_anhang,intern_erledigt,Oberfläche,interne_id",
         "Kalkzuschlag,vk,Preisgruppe1,Preisgruppe2", "Rabatt,EK", nullptr, false, false},
        {64,
         "auswahl,interne_lnummer,art_nnr,art_crev,art_ckbez,Kunde,anzahl,art_nvk,Bearbeiter,Erstellungsdatum,art_cean,art_cteil,"
         "intern_anhang,intern_erledigt,arz_cabmess,art_nbestand,Material,interne_id",
         "art_nvk", "", nullptr, false, false},
        {2002,
         "auswahl,interne_lnummer,art_nnr,art_crev,art_ckbez,Kunde,art_nvk,Bearbeiter,Erstellungsdatum,art_cean,art_cteil,art_erlkto,"
         "intern_anhang,intern_erledigt,interne_id",
         "art_nvk", "", nullptr, false, false},
        {-2002,
         "auswahl,interne_lnummer,art_nnr,art_crev,Bestellnr,art_ckbez,werkstoff,Oberfläche,Artikelnr_Lieferant,Lagerort,lagerart,Länge,"
         "breite,stärke,Charge,Details,Artikelgruppe,Standardlieferant,Bestand,Mindestbestand,Mindestbestand1,Mindestbestand2,"
         "gesamtbestand,einheit2,gewicht,einheit,bezugsart,EP,EP1,GP,EP2,Preisstand,EP_vormonat,Legierungszuschlag,"
         "Legierungszuschlag_vorher,EP_Liste,EP_Liste_vorher,EP_Liste_Rab,intern_alaid,intern_erledigt,interne_id",
         "", "", "freieslager", false, false},
        {-1002, "auswahl,interne_lnummer,Jahr,Lieferant,art_nnr,art_crev,art_ckbez,Menge,wert,tonnen,interne_id", "", "wert", nullptr,
         true, false},
        {1062,
         "auswahl,interne_lnummer,Jahr,Kunde,nr,art_crev,artikel,Menge,Einzelpreis,wert,EK,Herstellkosten,Deckungsbeitrag,interne_id",
         "Einzelpreis,wert,Herstellkosten,Deckungsbeitrag", "EK", nullptr, true, false},
        {2062, "auswahl,interne_lnummer,Jahr,nr,art_crev,artikel,Menge,wert,Herstellkosten,Deckungsbeitrag,interne_id",
         "wert,Herstellkosten,Deckungsbeitrag", "", nullptr, true, false},
        {2063,
         "auswahl,interne_lnummer,Jahr,monat,art_nnr,art_crev,art_ckbez,Menge,wert,Herstellkosten,Deckungsbeitrag,interne_id",
         "wert,Herstellkosten,Deckungsbeitrag", "", nullptr, false, true},
        {-3001,
         "auswahl,interne_lnummer,art_nnr,art_crev,art_nbmenge,einheit,art_ckbez,Lieferant,lieferdatum,art_nmbest,Gesamtbestand,"
         "art_nbestellt,art_naufbest,art_nprod,art_nwbz,interne_adrid,interne_mpos,Bestellnr,art_nschbedarf,interne_id",
         "", "", "Änderungen Produktion", false, false},
        {-3002,
         "auswahl,interne_lnummer,art_nnr,Produktionsmenge,art_crev,einheit,art_ckbez,art_nmbest,Gesamtbestand,art_nprod,"
         "art_naufbest,interne_mpos,interne_id",
         "", "", nullptr, false, false},
        {-3003,
         "auswahl,interne_lnummer,art_nnr,art_crev,art_nbestand,einheit,art_ckbez,preiseinheit,Verkaufspreis,wert,Gesamtwert,interne_id",
         "Verkaufspreis,wert,Gesamtwert", "", nullptr, false, false},
    };
    for (const Golden& g : all) {
        SCOPED_TRACE(g.type);
        const QStringList full = golden(g.columns);
        EXPECT_EQ(columnsOf(*t.db, g.type, true, true, g.setting).join(u','), full.join(u','));
        // Takes away one right at a time: true drops the sales prices and keeps the purchase
        // prices, false does the reverse.
        for (bool withoutSales : {true, false}) {
            QStringList reduced = full;
            for (const QString& hidden : golden(withoutSales ? g.sales : g.purchase))
                reduced.removeAll(hidden);
            // Compares the joined names, so the order counts as well, and a failure prints both
            // lists in full.
            EXPECT_EQ(columnsOf(*t.db, g.type, !withoutSales, withoutSales, g.setting).join(u','), reduced.join(u','))
                << (withoutSales ? "without sales prices" : "without purchase prices");
        }
        const navigator::PeriodShown shown = navigator::periodShown(g.type, 0, QDate(2024, 5, 15), 2024, QDate(2024, 5, 15));
        EXPECT_EQ(shown.yearBox, g.yearBox);
        EXPECT_EQ(navigator::showsMonthPicker(g.type), g.monthPicker);
    }
    // Fewer than two price groups, or a picker: no price-group columns.
    ListRequest picker = request(*t.db, 2, QStringLiteral("artikel"), QStringLiteral("art_nid"));
    // Checked while both price groups still exist, so it is the picker alone that removes the
    // columns.
    picker.picker = true;
    EXPECT_FALSE(navigator::lists::buildList(picker, navigator::lists::FolderSet()).query->resultNames().contains(QStringLiteral("Preisgruppe1")));
    // Has to come last: the comparisons above need both groups.
    t.db->exec(QStringLiteral("DELETE FROM preisgrp WHERE pgp_nid = 2"));
    EXPECT_FALSE(columnsOf(*t.db, 2, true, true).contains(QStringLiteral("Preisgruppe1")));
}

// Each shipped navigator node of these lists builds and runs its list, with the registry's filter.
TEST(ArticleCasesTest, ShippedNodesBuildTheirLists) {
    const nav::MenuBaumLoad load = nav::readMenuBaum(QStringLiteral(MIVO_SHIPPED_MENUBAUM));
    // The list types that must occur in the shipped tree. Types 2, 2002 and 6002 from the cases
    // above are not asked for here.
    std::set<int> wanted{64, -2002, -1002, 1062, 2062, 2063, -3001, -3002, -3003};
    for (db::Engine engine : engines()) {
        ListTenant t(engine);
        fill(t);
        std::set<int> found;
        for (const nav::MenuBaumRow& row : load.rows) {
            if (!wanted.count(row.nstatus))
                continue;
            SCOPED_TRACE(engineName(engine) + ": " + row.key.toStdString());
            found.insert(row.nstatus);
            EXPECT_EQ(row.table, QStringLiteral("artikel"));
            // Checks only that the node's own table, key field and filter build and run without an
            // exception; the rows are not compared.
            EXPECT_NO_THROW(runList(request(*t.db, row.nstatus, row.table, row.katfield, row.filter)));
        }
        // Each wanted type needs at least one node, so a type that vanished from the tree fails
        // here instead of being skipped unnoticed.
        EXPECT_EQ(found, wanted);
    }
}

}  // namespace
}  // namespace mivo::test
