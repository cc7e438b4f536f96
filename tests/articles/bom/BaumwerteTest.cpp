// The tree page's data: the nodes of a rebuild with their cells, levels and marks, a
// calculation article's stored sub-lines, and the user's columns kept in the workstation settings.
#include "tests/articles/bom/BomTenant.h"

#include "articles/bom/Baumspalten.h"
#include "articles/bom/Baumwerte.h"

namespace mivo::test {
namespace {

using namespace articles::bom;
QString t(const char* s) { return QString::fromUtf8(s); }

class Baumwerte : public BomTenant {
protected:
    void SetUp() override {
        BomTenant::SetUp();
        createSchemaTables(*db, {"bestell"});
        owner = artikel("P-1", {{"art_nfert", 1}});
    }
    BaumAufbau bauen(BaumAufruf a = {}) {
        s = session();
        seiteOeffnen(*s, a.owner ? a.owner : owner);
        if (!a.owner)
            a.owner = owner;
        if (a.spalten.isEmpty())
            a.spalten = sichtbareSpalten(ladecolumn(standardspalten({true, a.revision, a.extraSpalten})));
        return baumAufbauen(*s, a);
    }
    static QString zelle(const BaumAufbau& b, int knoten, const QString& spalte, const QStringList& spalten) {
        return b.knoten[std::size_t(knoten)].zellen.value(int(spalten.indexOf(spalte)));
    }
    std::unique_ptr<db::DataSession> s;
    qint64 owner = 0;
};

TEST_P(Baumwerte, NodesCarryCellsLevelsFontsAndThePriceMark) {
    const qint64 schraube = artikel("S-1", {{"art_nek", 10.004}, {"art_nbestand", 12345.5}, {"art_crev", "B"}});
    const qint64 mutter = artikel("M-1", {{"art_nek", 2}});
    const qint64 unterbg = artikel("UB-1", {{"art_nfert", 2}});
    const qint64 bg = artikel("BG-1", {{"art_nfert", 2}, {"art_nek", 7.01}});
    zeile(unterbg, mutter, 3, "1");
    zeile(bg, schraube, 2, "1", {{"stu_cartbez", "Schraube; verzinkt"}});
    zeile(bg, unterbg, 2, "2");
    zeile(owner, schraube, 1, "001", {{"stu_nsort", 1}, {"stu_nek", 10}, {"stu_npreis", 10}, {"stu_nkalk1", 1}});
    zeile(owner, bg, 1, "002", {{"stu_nsort", 2}, {"stu_nek", 7}, {"stu_npreis", 7}, {"stu_nkalk1", 1}, {"stu_lneurev", true}});
    zeile(owner, 0, 1, "003", {{"stu_nsort", 3}, {"stu_cartbez", "Montage"}});
    zeile(owner, 0, 1, "004", {{"stu_nsort", 4}, {"stu_cartbez", "Erledigt"}, {"stu_lerledigt", true}});
    const qint64 weg = artikel("W-1", {{"art_nfert", 2}, {"art_nek", 9}});
    zeile(weg, mutter, 1, "1");
    zeile(owner, weg, 1, "005", {{"stu_nsort", 5}, {"stu_cartbez", "Entfallen"}, {"stu_nek", 1}});
    db->exec("UPDATE artikel SET row_deleted = ? WHERE art_nid = ?", {true, weg});
    BaumAufruf a;
    a.revision = true;
    a.neueRevFarblich = true;
    const BaumAufbau b = bauen(a);
    const QStringList sp = sichtbareSpalten(ladecolumn(standardspalten({true, true, false})));
    ASSERT_EQ(b.knoten.size(), 8u);
    QStringList ebenen;
    for (const Baumknoten& k : b.knoten)
        ebenen << QString::number(k.ebene) + ":" + QString::number(k.eltern);
    EXPECT_EQ(ebenen, (QStringList{"1:-1", "1:-1", "2:1", "2:1", "3:3", "1:-1", "1:-1", "1:-1"})) << "each sub-node under the nearest lower level";
    struct Fall {
        int knoten;
        const char* spalte;
        const char* text;
    } faelle[] = {
        {0, "Menge", "1,00"},        {0, "Bestand", "12.345,50"}, {0, "Rev", "B"},
        {2, "Bezeichnung", "Schraube, verzinkt"}, {2, "Menge", "2,00"}, {2, "Rev", "B"},
        {4, "Menge", "6,00"},       {4, "Nr", "M-1"},            {5, "Bezeichnung", "Montage"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(zelle(b, f.knoten, t(f.spalte), sp), t(f.text)) << f.knoten << " " << f.spalte;
    EXPECT_EQ(b.knoten[0].fracht, "O") << "a difference beyond the cent";
    EXPECT_EQ(b.knoten[1].fracht, "X") << "one cent";
    EXPECT_TRUE(b.knoten[1].fett);
    EXPECT_TRUE(b.knoten[1].rot);
    EXPECT_FALSE(b.knoten[0].fett);
    EXPECT_TRUE(b.knoten[5].unterstrichen);
    EXPECT_TRUE(b.knoten[6].durchgestrichen);
    EXPECT_FALSE(b.knoten[6].unterstrichen) << "done: struck through, not underlined";
    EXPECT_EQ(b.letzterOberknoten, 7);
    // A component no longer there: the line's own text, no number, no sub-nodes, no price mark.
    EXPECT_EQ(zelle(b, 7, "Bezeichnung", sp), "Entfallen");
    EXPECT_EQ(zelle(b, 7, "Nr", sp), "");
    EXPECT_EQ(zelle(b, 7, "Bestand", sp), "0,00");
    EXPECT_EQ(b.knoten[7].fracht, "O");
    EXPECT_FALSE(b.knoten[7].fett);
    EXPECT_EQ(b.knoten[0].pa, 1);
    EXPECT_EQ(b.knoten[2].bs, 1);
}

TEST_P(Baumwerte, ACalculationShowsItsStoredSubLinesAndLabourComesFromTheCosting) {
    const qint64 kalk = artikel("K-1", {{"art_nfert", 4}});
    const qint64 teil = artikel("T-1");
    const qint64 bg = artikel("BG-1", {{"art_nfert", 2}});
    zeile(bg, teil, 9, "1");
    const qint64 oben = zeile(kalk, bg, 2, "001", {{"stu_nsort", 1}, {"stu_npreis", 5}, {"stu_nkalk1", 1}});
    const qint64 unter = zeile(kalk, teil, 4, "001.1", {{"stu_nstuid2", oben}, {"stu_npreis", 1}, {"stu_nkalk1", 1}});
    BaumAufruf a;
    a.owner = kalk;
    a.extraSpalten = true;
    std::vector<std::pair<qint64, QString>> gefragt;
    a.lohn = [&](qint64 id, const db::Decimal& menge) {
        gefragt.push_back({id, menge.normalized().toString()});
        return db::Decimal(3);
    };
    const BaumAufbau b = bauen(a);
    const QStringList sp = sichtbareSpalten(ladecolumn(standardspalten({true, false, true})));
    ASSERT_EQ(b.knoten.size(), 2u) << "the stored sub-line, not the component's bill";
    EXPECT_EQ(b.knoten[1].id, unter);
    EXPECT_EQ(b.knoten[1].ebene, 3);
    EXPECT_EQ(b.knoten[1].eltern, 0);
    EXPECT_EQ(zelle(b, 0, "Lohn", sp), "3,00");
    EXPECT_EQ(zelle(b, 0, "Herstellkosten", sp), "13,00") << "labour plus 2 x 5";
    EXPECT_EQ(zelle(b, 1, "Herstellkosten", sp), "7,00");
    EXPECT_EQ(gefragt, (std::vector<std::pair<qint64, QString>>{{oben, "2"}, {unter, "4"}}));
}

TEST_P(Baumwerte, TheCostTypeFilterAndAHiddenPurchaseColumn) {
    const qint64 blech = insert("stugrp", "grp_nid", {{"grp_cbez", "Blech"}});
    const qint64 teil = artikel("T-1");
    const qint64 bg = artikel("BG-1", {{"art_nfert", 2}});
    zeile(bg, teil, 1, "1", {{"stu_lbeskz", true}});
    zeile(owner, bg, 1, "001", {{"stu_nsort", 1}, {"stu_lbeskz", true}});
    zeile(owner, teil, 1, "002", {{"stu_nsort", 2}, {"stu_ngrpid", blech}});
    BaumAufruf a;
    a.grpid = blech;
    EXPECT_EQ(bauen(a).knoten.size(), 1u) << "only the tab's lines";
    a.grpid = insert("stugrp", "grp_nid", {{"grp_cbez", "leer"}});
    EXPECT_TRUE(bauen(a).knoten.empty());
    std::vector<Baumspalte> liste = ladecolumn(standardspalten({}));
    for (Baumspalte& sp : liste)
        sp.sichtbar = sp.bezeichnung != u"BS";
    a.grpid = -1;
    a.spalten = sichtbareSpalten(liste);
    const BaumAufbau b = bauen(a);
    ASSERT_EQ(b.knoten.size(), 3u);
    EXPECT_EQ(b.bsSpalte, -1);
    EXPECT_EQ(b.paSpalte, 6);
    for (const Baumknoten& k : b.knoten) {
        EXPECT_EQ(k.bs, 0) << "no purchase-order picture in any column";
        EXPECT_EQ(k.pa, 1);
        EXPECT_EQ(k.zellen.size(), a.spalten.size());
    }
}

TEST_P(Baumwerte, ColumnsAreKeptPerWorkstationAndChosenInTheDialog) {
    const std::vector<Standardspalte> standard = standardspalten({});
    std::vector<Baumspalte> liste = ladecolumn(standard);
    ASSERT_EQ(liste.size(), 13u);
    EXPECT_EQ(liste.front().bezeichnung, "Pos");
    EXPECT_EQ(standardspalten({false, false, false}).front().name, "Pos.") << "without the optimisation";
    EXPECT_EQ(spaltenweite("Bezeichnung", standard), 200);
    EXPECT_EQ(spaltenweite("Unbekannt", standard), 70);
    EXPECT_TRUE(rechtsbuendig("Menge", standard));

    // Moving "Menge" first, then "Preis" first: the second dialog lists what the first left.
    const auto bewegen = [&](const char* name) {
        std::vector<frame::ColumnInfo> neu;
        neu.push_back({true, t(name), true, 1, {}});
        for (const Baumspalte& b : liste)
            if (b.bezeichnung != t(name))
                neu.push_back({b.bezeichnung != u"BS", b.bezeichnung, true, 0, {}});
        messages.answerSpalten(frame::ColumnChoice{neu, false});
    };
    bewegen("Menge");
    EXPECT_EQ(spaltenDialog(liste, standard, {{"Pos", 90}}), SpaltenAusgang::Ok);
    bewegen("Preis");
    EXPECT_EQ(spaltenDialog(liste, standard, {}), SpaltenAusgang::Ok);
    QStringList erste;
    for (int i = 0; i < 3; ++i)
        erste << liste[std::size_t(i)].bezeichnung;
    EXPECT_EQ(erste, (QStringList{"Preis", "Menge", "Pos"}));
    liste = ladecolumn(standard);
    EXPECT_EQ(liste[0].bezeichnung, "Preis") << "stored and loaded again";
    EXPECT_FALSE(sichtbareSpalten(liste).contains("BS"));
    EXPECT_EQ(spaltenweite("Pos", standard), 90) << "the width of the tree's column";

    messages.answerSpalten(std::nullopt);
    EXPECT_EQ(spaltenDialog(liste, standard, {}), SpaltenAusgang::Abbruch);
    EXPECT_EQ(liste[0].bezeichnung, "Preis") << "cancel keeps the earlier change";

    QStringList gesetzt;
    messages.answerSpalten(frame::ColumnChoice{{}, true});
    EXPECT_EQ(spaltenDialog(liste, standard, {{"pos ", 90}, {"Preis", 10}}, [&](const QString& k, int w) { gesetzt << k + "=" + QString::number(w); }),
              SpaltenAusgang::Standardwerte);
    EXPECT_EQ(gesetzt, (QStringList{"pos =65", "Preis=70"})) << "the shown columns get their standard widths at once";
    EXPECT_EQ(sichtbareSpalten(liste).size(), 13);
    EXPECT_EQ(liste[0].bezeichnung, "Pos");
    EXPECT_EQ(spaltenweite("Pos", standard), 65);

    frame::savesetting("Revweite", "33");
    EXPECT_EQ(ladecolumn(standard).size(), 13u) << "a column no longer standard is not listed";
    EXPECT_EQ(frame::getsetting("Revweite", "").toString(), "33") << "and its setting stays";
}

INSTANTIATE_TEST_SUITE_P(Engines, Baumwerte, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
