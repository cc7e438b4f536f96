// Purchase orders and price requests from marked list rows: one document per supplier with its
// own number, the shared number of a request to several suppliers, positions from planning rows,
// the price formula, the refusals, and that an error leaves no document of the run.
#include "purchase/fromlist/Anfragen.h"
#include "tests/purchase/fromlist/FromListFixture.h"

#include "frame/dialogs/MessageService.h"
#include "frame/core/GlobalSettings.h"
#include "platform/db/SqlText.h"

#include <QSqlQuery>

namespace mivo::test {
namespace {

namespace F = mivo::fields;
namespace B = F::bestell;
namespace D = F::bestelldetails;
using db::Value;
using purchase::fromlist::anfragen;

// gross = list price x q / packing unit + alloy + scrap; price = gross - discount % + surcharge %.
TEST(Positionspreis, Formula) {
    struct Fall {
        const char *liste, *q, *vpe, *lz, *sz, *rabatt, *zuschlag, *brutto, *preis;
    };
    const Fall faelle[] = {
        {"10", "2", "1", "0", "0", "10", "5", "20", "18.9"},
        {"10", "2", "2", "0", "0", "10", "5", "10", "9.45"},
        {"10", "2", "0", "0", "0", "0", "0", "20", "20"},           // packing unit 0 counts as 1
        {"10", "2", "1", "1.255", "150", "0", "0", "22.81", "22.81"},  // alloy 2.51, scrap 0.3
        {"7.5", "1.333", "1", "0", "0", "3", "0", "9.998", "9.698"},  // 9.9975 -> 9.998; 9.697575 -> 9.698
    };
    for (const Fall& f : faelle) {
        const auto p = purchase::fromlist::positionspreis(dec(f.liste), dec(f.q), dec(f.vpe), dec(f.lz), dec(f.sz), dec(f.rabatt),
                                                          dec(f.zuschlag));
        EXPECT_EQ(p.brutto.normalized().toString(), dec(f.brutto).normalized().toString()) << f.liste << " q " << f.q << " vpe " << f.vpe;
        EXPECT_EQ(p.preis.normalized().toString(), dec(f.preis).normalized().toString()) << f.liste << " q " << f.q << " vpe " << f.vpe;
    }
}

class Anfragen : public FromListFixture {
protected:
    void SetUp() override {
        FromListFixture::SetUp();
        namespace A = F::adresse;
        stahl = f->insert(A::kTable, {{A::adr_cmatch, u8("STAHL")}});
        rohr = f->insert(A::kTable, {{A::adr_cmatch, u8("ROHR")}});
        blech = f->insert(A::kTable, {{A::adr_cmatch, u8("BLECH")}});
        bestellordner = ordner(12, "B1");
        anfrageordner = ordner(19, "P1");
        art1 = f->insert(F::artikel::kTable, {{F::artikel::art_cname, u8("Flachstahl")}, {F::artikel::art_nnr, u8("A-1")}});
        art2 = f->insert(F::artikel::kTable, {{F::artikel::art_cname, u8("Rundrohr")}, {F::artikel::art_nnr, u8("A-2")}});
        art3 = f->insert(F::artikel::kTable, {{F::artikel::art_cname, u8("Winkel")}, {F::artikel::art_nnr, u8("A-3")}});
    }
    QVariantMap zeile(qint64 art, qint64 lieferant, const char* menge = "3", QDate lieferdatum = {}) {
        return {{u8("interne_id"), art},         {u8("interne_adrid"), lieferant}, {u8("art_nbmenge"), u8(menge)},
                {u8("lieferdatum"), lieferdatum}, {u8("interne_mpos"), u8("Text")}, {u8("art_ckbez"), u8("Kurz")}};
    }
    purchase::fromlist::AnfragenErgebnis lauf(int ntyp, int liste, const std::vector<QVariantMap>& rows, std::initializer_list<int> antworten,
                                              qint64 ordnerId, const char* key) {
        for (int a : antworten)
            messages->answerMessage(a);
        ordnerAntwort = {{u8("nwohin"), ordnerId}, {u8("ckey"), u8(key)}, {u8("labort"), false}};
        db::DataSession s(db());
        if (hook)
            s.pipeline().add(hook.get());
        auto e = anfragen(s, ntyp, liste, rows);
        if (hook)
            s.pipeline().remove(hook.get());
        return e;
    }
    std::vector<QString> positionen(qint64 besid) {
        std::vector<QString> out;
        for (qint64 id : ids(D::kTable, D::bdt_nid, db::sqlText(u"{} = ?", D::bdt_nbesid), {besid}))
            out.push_back(wert(D::kTable, id, D::bdt_npos).toString().trimmed());
        return out;
    }
    QString text() const { return messages->shownTexts().join(u'|'); }

    qint64 stahl = 0, rohr = 0, blech = 0, bestellordner = 0, anfrageordner = 0, art1 = 0, art2 = 0, art3 = 0;
    std::unique_ptr<db::CommitHook> hook;
};

// Three rows of two suppliers: two orders numbered separately, positions "01", "02" and "01",
// each filed in the chosen folder, the supplier's earliest date, priced from its supplier row.
TEST_P(Anfragen, RowsOfTwoSuppliersMakeTwoOrders) {
    namespace AL = F::artlief;
    f->insert(AL::kTable, {{AL::arl_nartid, art1}, {AL::arl_nadrid, stahl}, {AL::arl_npreis2, dec("10")}, {AL::arl_nrab, dec("10")},
                           {AL::arl_ntz, dec("5")}, {AL::arl_nvpe, dec("1")}, {AL::arl_cartnr, u8("ST-77")}});
    const auto e = lauf(12, -3001,
                        {zeile(art1, stahl, "3", QDate(2027, 3, 10)), zeile(art2, rohr), zeile(art3, stahl, "4", QDate(2027, 3, 5))},
                        {frame::ResultNo}, bestellordner, "B1");
    ASSERT_FALSE(e.abgebrochen) << text().toStdString();
    ASSERT_EQ(e.belege.size(), 2u);
    const qint64 a = e.belege[0], b = e.belege[1];
    EXPECT_EQ(wert(B::kTable, a, B::bes_nadrid).toInt(), stahl);
    EXPECT_EQ(wert(B::kTable, b, B::bes_nadrid).toInt(), rohr);
    EXPECT_EQ(positionen(a), (std::vector<QString>{u8("01"), u8("02")}));
    EXPECT_EQ(positionen(b), (std::vector<QString>{u8("01")}));
    EXPECT_NE(wert(B::kTable, a, B::bes_nextid).toString(), wert(B::kTable, b, B::bes_nextid).toString());
    EXPECT_TRUE(wert(B::kTable, a, B::bes_nextid).toString().startsWith(u8("B-")));
    EXPECT_EQ(wert(B::kTable, a, B::bes_dldate).toDate(), QDate(2027, 3, 5)) << "the group's earliest date";
    EXPECT_EQ(wert(B::kTable, b, B::bes_dldate).toDate(), QDate::currentDate().addDays(1)) << "none given: tomorrow";
    EXPECT_EQ(wert(B::kTable, a, B::bes_nstatus).toInt(), 0);
    EXPECT_EQ(wert(B::kTable, a, B::bes_nbearb).toInt(), kUser);
    EXPECT_EQ(anzahl(F::katzuordnung::kTable, u8("akt_nkatid = ? AND akt_nstatus = 12"), {bestellordner}), 2);
    const qint64 p = ids(D::kTable, D::bdt_nid, u8("bdt_nbesid = ? AND bdt_nartid = ?"), {a, art1}).front();
    EXPECT_EQ(wert(D::kTable, p, D::bdt_nmenge).toDecimal(), dec("3"));
    EXPECT_EQ(wert(D::kTable, p, D::bdt_npreis2).toDecimal(), dec("10"));
    EXPECT_EQ(wert(D::kTable, p, D::bdt_nrab).toDecimal(), dec("10"));
    EXPECT_EQ(wert(D::kTable, p, D::bdt_cartnr).toString().trimmed(), u8("ST-77"));
    EXPECT_EQ(wert(D::kTable, p, D::bdt_cprodukt).toString().trimmed(), u8("Kurz"));
    EXPECT_EQ(wert(F::artikel::kTable, art3, F::artikel::art_nbestellt).toDecimal(), dec("4")) << "the ordered quantity";
    EXPECT_EQ(frame::appContext().nav.akt_ckey, u8("VORHER")) << "the folder key given back";
    EXPECT_TRUE(geoeffnet.empty()) << "No to the closing question";
}

// One supplier, a price request, Yes to further suppliers, two more chosen: three requests of
// one number, each with every marked row; the closing question opens one of them.
TEST_P(Anfragen, RequestToThreeSuppliersSharesOneNumber) {
    weitere = {rohr, blech, stahl};  // the first supplier chosen again is not doubled
    const auto e = lauf(19, -3001, {zeile(art1, stahl), zeile(art2, stahl)}, {frame::ResultYes, frame::ResultYes}, anfrageordner, "P1");
    ASSERT_FALSE(e.abgebrochen) << text().toStdString();
    ASSERT_EQ(e.belege.size(), 3u);
    const QString nummer = wert(B::kTable, e.belege[0], B::bes_nextid).toString();
    EXPECT_TRUE(nummer.startsWith(u8("P-")));
    for (qint64 id : e.belege) {
        EXPECT_EQ(wert(B::kTable, id, B::bes_nextid).toString(), nummer);
        EXPECT_EQ(wert(B::kTable, id, B::bes_nstatus).toInt(), 1);
        EXPECT_EQ(positionen(id), (std::vector<QString>{u8("01"), u8("02")}));
    }
    EXPECT_EQ(wert(B::kTable, e.belege[1], B::bes_nadrid).toInt(), rohr);
    EXPECT_EQ(wert(B::kTable, e.belege[2], B::bes_nadrid).toInt(), blech);
    EXPECT_EQ(geoeffnet.size(), 1u);
    EXPECT_TRUE(text().contains(u8("Möchten Sie die Preisanfrage an weitere Lieferanten stellen")));
    EXPECT_TRUE(text().contains(u8("Möchten Sie die Preisanfragen öffnen ?")));
}

// The planning list: one document without supplier, positions "001" and "002" copied from the
// sales positions, a drawing number ending the text, each planning row linked to the document.
TEST_P(Anfragen, PlanningRowsCopySalesPositions) {
    namespace A = F::auftrag;
    namespace P = F::auftragdetail;
    namespace PL = F::planung;
    const qint64 auf = f->insert(A::kTable, {{A::auf_nstatus, 11}, {A::auf_cfaufnr, u8("4711")}});
    const qint64 p1 = f->insert(P::kTable, {{P::adt_naufid, auf}, {P::adt_mpos, Value::memo(u8("Konsole"))}, {P::adt_nmenge, dec("5")},
                                            {P::adt_nartid, art1}, {P::adt_czgnr, u8("Z-17")}, {P::adt_mdatei, Value::memo(u8("k.dxf"))}});
    const qint64 p2 = f->insert(P::kTable, {{P::adt_naufid, auf}, {P::adt_mpos, Value::memo(u8("Halter"))}, {P::adt_nmenge, dec("2")},
                                            {P::adt_cmaterial, u8("S235")}});
    const qint64 plan1 = f->insert(PL::kTable, {{PL::pla_nadtid, p1}});
    const QVariantMap r1{{u8("interne_adtid"), p1}, {u8("interne_id"), plan1}};
    const QVariantMap r2{{u8("interne_adtid"), p2}, {u8("interne_id"), QVariant()}};
    const auto e = lauf(12, 40, {r1, r2}, {frame::ResultNo}, bestellordner, "B1");
    ASSERT_EQ(e.belege.size(), 1u) << text().toStdString();
    const qint64 b = e.belege.front();
    EXPECT_EQ(wert(B::kTable, b, B::bes_nadrid).toInt(), 0);
    EXPECT_EQ(wert(B::kTable, b, B::bes_manhang).toString(), u8("k.dxf"));
    EXPECT_EQ(positionen(b), (std::vector<QString>{u8("001"), u8("002")}));
    const qint64 erste = ids(D::kTable, D::bdt_nid, u8("bdt_nadtid = ?"), {p1}).front();
    EXPECT_EQ(wert(D::kTable, erste, D::bdt_mpos).toString(), u8("Konsole\rZeichnung-Nr.:Z-17\r"));
    EXPECT_EQ(wert(D::kTable, erste, D::bdt_nmenge).toDecimal(), dec("5"));
    EXPECT_EQ(wert(D::kTable, erste, D::bdt_caufnr).toString().trimmed(), u8("4711"));
    const qint64 zweite = ids(D::kTable, D::bdt_nid, u8("bdt_nadtid = ?"), {p2}).front();
    EXPECT_EQ(wert(D::kTable, zweite, D::bdt_cwerks).toString().trimmed(), u8("S235"));
    EXPECT_EQ(wert(PL::kTable, plan1, PL::pla_nbesid).toInt(), b);
}

// Without a supplier row the article's purchase price under "standardpreis"; the stock place of
// the batch with the most stock, else the one place of all batches; an article's attachment
// joins the document once on Yes.
TEST_P(Anfragen, PriceWithoutSupplierRowPlaceAndAttachment) {
    namespace R = F::artikel;
    namespace LA = F::artlager;
    frame::saveglobsetting(u8("standardpreis"), u8("1"));
    db().exec(u8("UPDATE artikel SET art_nek = 4.5, art_cdatei = 'plan.pdf' WHERE art_nid = ?"), {art1});
    db().exec(u8("UPDATE artikel SET art_cdatei = 'PLAN.PDF' WHERE art_nid = ?"), {art2});
    const qint64 halle = f->place(u8("Halle"));
    const qint64 hof = f->place(u8("Hof"));
    f->insert(LA::kTable, {{LA::ala_nartid, art1}, {LA::ala_nlagid, hof}, {LA::ala_nbestand, dec("2")}});
    f->insert(LA::kTable, {{LA::ala_nartid, art1}, {LA::ala_nlagid, halle}, {LA::ala_nbestand, dec("7")}});
    f->insert(LA::kTable, {{LA::ala_nartid, art2}, {LA::ala_nlagid, hof}, {LA::ala_nbestand, dec("0")}});
    f->insert(LA::kTable, {{LA::ala_nartid, art2}, {LA::ala_nlagid, hof}, {LA::ala_nbestand, dec("0")}});
    f->insert(LA::kTable, {{LA::ala_nartid, art3}, {LA::ala_nlagid, hof}, {LA::ala_nbestand, dec("0")}});
    f->insert(LA::kTable, {{LA::ala_nartid, art3}, {LA::ala_nlagid, halle}, {LA::ala_nbestand, dec("0")}});
    const auto e = lauf(12, -3001, {zeile(art1, stahl, "2"), zeile(art2, stahl), zeile(art3, stahl)}, {frame::ResultYes, frame::ResultNo},
                        bestellordner, "B1");
    frame::saveglobsetting(u8("standardpreis"), u8("0"));
    ASSERT_EQ(e.belege.size(), 1u) << text().toStdString();
    const qint64 b = e.belege.front();
    EXPECT_EQ(wert(B::kTable, b, B::bes_manhang).toString(), u8("plan.pdf")) << "asked once: PLAN.PDF is there already";
    EXPECT_EQ(messages->shownTexts().count(u8("Es sind Anhänge bei diesem Artikel vorhanden, möchten Sie diese auch hier hinzufügen?")), 1);
    const auto pos = [&](qint64 art) { return ids(D::kTable, D::bdt_nid, u8("bdt_nbesid = ? AND bdt_nartid = ?"), {b, art}).front(); };
    EXPECT_EQ(wert(D::kTable, pos(art1), D::bdt_npreis2).toDecimal(), dec("4.5"));
    EXPECT_EQ(wert(D::kTable, pos(art1), D::bdt_cartnr).toString().trimmed(), u8("A-1")) << "the own article number";
    EXPECT_EQ(wert(D::kTable, pos(art1), D::bdt_nlplid).toInt(), halle);
    EXPECT_EQ(wert(D::kTable, pos(art2), D::bdt_nlplid).toInt(), hof) << "no stock, one place";
    EXPECT_EQ(wert(D::kTable, pos(art3), D::bdt_nlplid).toInt(), 0) << "no stock, two places";
}

// Under "Änderungen Produktion" the order proposal decides: the quantity is the sum of its
// rows of the article other than "artikel", each such row linked to the new position; without
// the proposal dialog nothing is made.
TEST_P(Anfragen, TheOrderProposalDecidesUnderTheProductionSwitch) {
    namespace AB = F::auftragbestell;
    frame::savetestsetting(u8("Änderungen Produktion"), u8("1"));
    const auto aus = [] { frame::savetestsetting(u8("Änderungen Produktion"), u8("0")); };
    auto e = lauf(12, -3001, {zeile(art1, stahl)}, {}, bestellordner, "B1");
    EXPECT_TRUE(e.abgebrochen);
    EXPECT_TRUE(text().contains(u8("nicht verfügbar"))) << text().toStdString();
    EXPECT_EQ(anzahl(B::kTable), 0);
    const auto vorschlag = [](qint64 art, const char* typ, const char* menge, qint64 auf, qint64 adt) {
        return QVariantMap{{u8("cur_nartid"), art}, {u8("typ"), u8(typ)}, {u8("menge"), u8(menge)}, {u8("cur_naufid"), auf},
                           {u8("cur_nadtid"), adt}};
    };
    const QVariantList werte{vorschlag(art1, " Auftrag ", "2", 40, 41), vorschlag(art1, "Artikel", "7", 0, 0),
                             vorschlag(art1, "auftrag", "3", 50, 51), vorschlag(art2, "auftrag", "9", 60, 61)};
    nav::registerSubsystem(u8("bestellvorschlag"), [&](const QVariantMap&, QVariantMap& answer) {
        answer = {{u8("ok"), true}, {u8("curValues"), werte}};
        return true;
    });
    messages = std::make_unique<frame::ScriptedMessageService>();
    e = lauf(12, -3001, {zeile(art1, stahl)}, {frame::ResultNo}, bestellordner, "B1");
    nav::registerSubsystem(u8("bestellvorschlag"), {});
    aus();
    ASSERT_EQ(e.belege.size(), 1u) << text().toStdString();
    const qint64 p = ids(D::kTable, D::bdt_nid, u8("bdt_nbesid = ?"), {e.belege.front()}).front();
    EXPECT_EQ(wert(D::kTable, p, D::bdt_nmenge).toDecimal(), dec("5"));
    EXPECT_EQ(anzahl(AB::kTable, u8("aub_nbdtid = ? AND aub_nbesid = ?"), {p, e.belege.front()}), 2);
    EXPECT_EQ(anzahl(AB::kTable, u8("aub_nbdtid = ? AND aub_naufid = 50 AND aub_nadtid = 51 AND aub_nmenge = 3"), {p}), 1);
}

// Every stop leaves no document and gives the folder key back.
TEST_P(Anfragen, StopsLeaveNothing) {
    struct Fall {
        const char* name;
        std::vector<QVariantMap> zeilen;
        bool ordnerAbgebrochen;
        const char* meldung;
    };
    const std::vector<Fall> faelle = {
        {"nothing marked", {}, false, "Sie haben nichts ausgewählt"},
        {"quantity 0", {zeile(art1, stahl), zeile(art2, stahl, "0")}, false, "Es gibt 1 Artikel mit Bestellmenge 0"},
        {"folder cancelled", {zeile(art1, stahl)}, true, nullptr},
    };
    for (const Fall& c : faelle) {
        messages = std::make_unique<frame::ScriptedMessageService>();
        ordnerFragen.clear();
        db::DataSession s(db());
        ordnerAntwort = {{u8("labort"), c.ordnerAbgebrochen}};
        const auto e = anfragen(s, 12, -3001, c.zeilen);
        EXPECT_TRUE(e.abgebrochen) << c.name;
        EXPECT_EQ(anzahl(B::kTable), 0) << c.name;
        EXPECT_EQ(frame::appContext().nav.akt_ckey, u8("VORHER")) << c.name;
        if (c.meldung) {
            EXPECT_TRUE(text().contains(u8(c.meldung))) << c.name << ": " << text().toStdString();
        }
        EXPECT_EQ(ordnerFragen.empty(), c.meldung != nullptr) << c.name << ": the folder is chosen after the checks";
    }
}

// A position that cannot be written takes the whole run back: no document of it stays, and the
// numbers it drew are free again.
TEST_P(Anfragen, ErrorLeavesNoDocumentOfTheRun) {
    hook = std::make_unique<FailingInsert>(D::kTable, 3);
    const auto e = lauf(12, -3001, {zeile(art1, stahl), zeile(art2, stahl), zeile(art3, rohr)}, {}, bestellordner, "B1");
    EXPECT_TRUE(e.abgebrochen);
    EXPECT_EQ(anzahl(B::kTable), 0);
    EXPECT_EQ(anzahl(D::kTable), 0);
    EXPECT_EQ(anzahl(F::katzuordnung::kTable), 0);
    EXPECT_TRUE(text().contains(u8("es wurde nichts gespeichert"))) << text().toStdString();
    hook.reset();
    messages = std::make_unique<frame::ScriptedMessageService>();
    const auto wieder = lauf(12, -3001, {zeile(art3, rohr)}, {frame::ResultNo}, bestellordner, "B1");
    ASSERT_EQ(wieder.belege.size(), 1u);
    EXPECT_EQ(wert(B::kTable, wieder.belege.front(), B::bes_nextid).toString().trimmed(), u8("B-0001"));
}

INSTANTIATE_TEST_SUITE_P(Engines, Anfragen, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
