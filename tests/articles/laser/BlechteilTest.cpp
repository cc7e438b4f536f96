// The laser costing record in an article form's session: defaults, proposals from material and
// machine, what a recomputation writes, the transfers, the work-step grid, the cutting-parameter
// links; on both engines.
#include "tests/articles/bom/BomTenant.h"

#include "articles/KalkRefresh.h"
#include "articles/costing/Registration.h"
#include "articles/laser/Blechteil.h"
#include "articles/laser/Registration.h"
#include "articles/laser/Schneidzuordnungen.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "schema/Fields.h"

#include <QFile>

namespace mivo::test {
namespace {

using articles::Decimal;
using articles::laser::Blechteil;
namespace M = fields::masartikel;

// The parse result is dereferenced unchecked, so pass literals that are valid decimals. Taking
// text and not a double keeps expected values such as 0.05 exact.
Decimal d(const char* text) { return *Decimal::parse(QString::fromUtf8(text)); }
QString s(const char* t) { return QString::fromUtf8(t); }

// Fixture for the laser tests. The insert helpers write straight to the database and return ids.
// teil() then works inside a session, where changes stay pending until a commit or a transfer.
// Insert the rows a test needs before the Blechteil call that is to find them.
class Laser : public BomTenant {
protected:
    void SetUp() override {
        // The base goes first: db, folder and context are used right below.
        BomTenant::SetUp();
        createSchemaTables(*db, {"masartikel", "martikel", "artschneid", "maschinen", "plattenformat", "werkstoff",
                                 "oberfläche", "arbeitsschritte", "fertigungsstufe", "auftrag", "auftragdetail", "kalkpara",
                                 "bestell", "adresse", "artzusatz", "merkmale", "postexte", "adtzusatz", "zwerte", "zpositionen"});
        // The global settings file and the definition path lie in the test's own folder, so a
        // setting saved by a test stays out of other installations. The ini file is created empty
        // to make sure that it exists.
        context->context().paths.cmivoglobini = folder.filePath(s("mivoglob.ini"));
        context->context().paths.cdefpath = folder.path();
        QFile ini(folder.filePath(s("mivoglob.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.close();
        // Clears the grades the tables may bring along, so that a lookup by grade meets just those
        // a test inserts.
        db->exec(s("DELETE FROM werkstoff"));
        // Some tests reach the laser costing through KostenKalkulation and kalkDienste() and not
        // through Blechteil directly, so the services are registered before any test body runs.
        articles::costing::registerCostingServices();
        articles::laser::registerLaserServices();
    }
    // A sheet of 23.55 kg/m² at 2.00 per kg, its order size 3000 x 1500.
    qint64 blech(const QString& nr, QVariantMap v = {}) {
        // These values fill in just the keys the caller left out. A key passed with 0 counts as
        // given, which is how a test gets a sheet without an order size.
        const QVariantMap standard{{s("art_ngew"), 23.55}, {s("art_ngewart"), 3}, {s("art_nek"), 2},
                                   {s("art_nbbreit"), 1500}, {s("art_nbhoch"), 3000}};
        for (auto it = standard.begin(); it != standard.end(); ++it)
            if (!v.contains(it.key()))
                v.insert(it.key(), it.value());
        return artikel(nr, v);
    }
    // Without further values the machine has a name and nothing else; tests use this for a machine
    // that proposes no rates.
    qint64 maschine(const QString& name, QVariantMap v = {}) {
        v.insert(s("mas_cbez"), name);
        return insert(s("maschinen"), s("mas_nid"), v);
    }
    // Makes two rows: the parameter set of the machine in martikel, and the artschneid link that
    // ties it to the material. The return value is the id of the set, not of the link. Calling it
    // for two machines with one material gives that material two candidates.
    qint64 parameter(qint64 mas, qint64 material, QVariantMap v = {}) {
        v.insert(s("ma2_nmasid"), mas);
        v.insert(s("ma2_cbez"), s("Satz"));
        const qint64 id = insert(s("martikel"), s("ma2_nid"), v);
        insert(s("artschneid"), s("asc_nid"), {{s("asc_nartid"), material}, {s("asc_nma2id"), id}});
        return id;
    }
    // The production kind defaults to 5, a plain part. Tests that bind the article to an order
    // position pass 3 together with art_nadtid.
    qint64 laserteil(QVariantMap v = {}) {
        if (!v.contains(s("art_nfert")))
            v.insert(s("art_nfert"), 5);
        return artikel(s("L-1"), v);
    }
    // A part with a record of its defaults and a plate, costed for `menge`.
    std::unique_ptr<Blechteil> teil(db::DataSession& session, qint64 art, const char* menge = "20") {
        // The record must exist before its fields are set, and the quantity is left last, when
        // plate and part size are in place. For an article whose record is already saved,
        // datensatzAnlegen() adds none and the fields are simply set again. Nothing is committed
        // here. Plate, margins and part size feed the pieces per plate, so changing them shifts
        // expected weights such as the 0.54 in the component test.
        auto b = std::make_unique<Blechteil>(session, art);
        b->datensatzAnlegen();
        b->setFeld(M::mar_nplatteb, d("3000"));
        b->setFeld(M::mar_nplatteh, d("1500"));
        b->setFeld(M::mar_nzugabe2, d("10"));
        b->setFeld(M::mar_nzugabe, d("5"));
        b->setFeld(M::mar_nb, d("200"));
        b->setFeld(M::mar_nh, d("100"));
        b->mengeVerlassen(d(menge));
        return b;
    }
    // Reads the current row of the session's cursor, so uncommitted values show up here; scalar()
    // asks the database instead. The cursor is dereferenced unchecked: the alias must be open in
    // the session.
    Decimal wert(db::DataSession& session, const char* alias, const char* field) {
        return session.cursor(s(alias))->value(s(field)).toDecimal();
    }
};

TEST_P(Laser, ANewRecordHasItsDefaults) {
    // The discount of 3 sits on the order, not on the position. The bound case therefore has to go
    // from article to position to order to find it.
    const qint64 auf = insert(s("auftrag"), s("auf_nid"), {{s("auf_nsko"), 3}});
    const qint64 adt = insert(s("auftragdetail"), s("adt_nid"), {{s("adt_naufid"), auf}, {s("adt_nmenge"), 4}});
    struct Fall {
        const char* name;
        qint64 adtid;
        const char* matauf;  // workstation setting, empty = none
        const char* erwMatauf;
        const char* erwVt;
        const char* erwSkonto;
    };
    // The cases differ in one source each: no setting and no position, a stored surcharge of 12
    // that replaces the 15, and a position whose order brings the discount of 3.
    for (const Fall& f : {Fall{"plain part", 0, "", "15", "10", "0"}, Fall{"last typed surcharge", 0, "12", "12", "10", "0"},
                          Fall{"bound to a position", adt, "", "15", "10", "3"}}) {
        SCOPED_TRACE(f.name);
        // The settings are closed before their file is removed, then opened afresh and handed to
        // the context again, whose pointer would otherwise refer to the destroyed object. Without
        // this the 12 of the second case would still be there in the third, which expects 15.
        settings.reset();
        QFile::remove(folder.filePath(s("settings.db")));
        settings = frame::LocalSettings::open(folder.filePath(s("settings.db")));
        context->context().services.localSettings = settings.get();
        if (*f.matauf)
            frame::savesetting(s("mataufschlag"), s(f.matauf));
        const qint64 art = laserteil({{s("art_nfert"), f.adtid ? 3 : 5}, {s("art_nadtid"), f.adtid}});
        auto session = this->session();
        Blechteil b(*session, art);
        ASSERT_TRUE(b.datensatzAnlegen());
        // The second call must report false and leave the first record in place; teil() relies on
        // this when a test runs it again for the same article.
        EXPECT_FALSE(b.datensatzAnlegen()) << "one record per article";
        for (const char* eins : {M::mar_ns1, M::mar_ns2, M::mar_ns3, M::mar_ns4, M::mar_ns1a, M::mar_ns2a, M::mar_ns3a})
            EXPECT_EQ(b.feld(eins), d("1")) << eins;
        for (const char* zwei : {M::mar_ns5, M::mar_ns6, M::mar_ns4a, M::mar_ns5a})
            EXPECT_EQ(b.feld(zwei), d("2")) << zwei;
        EXPECT_EQ(b.feld(M::mar_nwege), d("5"));
        EXPECT_EQ(b.feld(M::mar_nmatauf), d(f.erwMatauf));
        EXPECT_EQ(b.feld(M::mar_nvt1), d(f.erwVt));
        EXPECT_EQ(b.feld(M::mar_nskonto), d(f.erwSkonto));
    }
}

TEST_P(Laser, MaterialAndMachineProposeTheirValues) {
    // The gas is an article of its own. Its purchase price of 0.05 reaches the record by way of
    // the machine's mas_nartid.
    const qint64 gas = artikel(s("GAS"), {{s("art_nek"), 0.05}});
    // The machine's 2 for mas_nanstech competes with the 1.5 of the parameter set below. The
    // expected 1.5 shows that the set wins over the machine.
    const qint64 m1 = maschine(s("Laser 1"), {{s("mas_nrkosten"), 60}, {s("mas_nprkosten"), 40}, {s("mas_nanstech"), 2},
                                              {s("mas_nrzeit"), 30}, {s("mas_nartid"), gas}});
    const qint64 m2 = maschine(s("Laser 2"));
    const qint64 einer = blech(s("B-1"));
    parameter(m1, einer, {{s("ma2_nstdsatz"), 120}, {s("ma2_ngeschw1"), 3}, {s("ma2_ngeschw2"), 6}, {s("ma2_nanstech"), 1.5}});
    const qint64 zwei = blech(s("B-2"));
    parameter(m1, zwei);
    parameter(m2, zwei);
    // The two zeros suppress the order size that blech() would fill in, so the plate has to come
    // from art_nbreit and art_nhoch.
    const qint64 mitLieferant = blech(s("B-3"), {{s("art_nbbreit"), 0}, {s("art_nbhoch"), 0}, {s("art_nbreit"), 1000},
                                                  {s("art_nhoch"), 2000}});
    // arl_lkz marks the standard supplier. His 2.4 differs from the purchase price of 2, so the
    // checks can tell which of the two was taken.
    insert(s("artlief"), s("arl_nid"), {{s("arl_nartid"), mitLieferant}, {s("arl_lkz"), true}, {s("arl_npreis"), 2.4}});
    const qint64 plt = insert(s("plattenformat"), s("plt_nid"), {{s("plt_nb"), 2500}, {s("plt_nh"), 1250}});

    auto session = this->session();
    auto b = teil(*session, laserteil());
    // One machine: taken at once with its rates, the set's speeds and the gas price.
    b->materialEintragen(einer);
    EXPECT_EQ(b->feld(M::mar_nmasid), Decimal(m1));
    EXPECT_EQ(b->feld(M::mar_nrk), d("60"));
    EXPECT_EQ(b->feld(M::mar_nstdsatz), d("120"));
    EXPECT_EQ(b->feld(M::mar_ngeschw1), d("3"));
    EXPECT_EQ(b->feld(M::mar_nanstech), d("1.5"));
    EXPECT_EQ(b->feld(M::mar_ngaspreis), d("0.05"));
    EXPECT_EQ(b->feld(M::mar_npreis), d("2"));
    // teil() had set the plate the other way round, 3000 wide and 1500 high, so these two checks
    // can hold only if entering the material wrote both sides.
    EXPECT_EQ(b->feld(M::mar_nplatteh), d("3000")) << "the order size without a format";
    EXPECT_EQ(b->feld(M::mar_nplatteb), d("1500"));
    EXPECT_EQ(wert(*session, "artikel", "art_cmat").isZero(), true);
    // Two machines: cleared, speeds 0.
    b->materialEintragen(zwei);
    // With two machines to choose from none is picked, and the machine taken for the sheet before
    // must not linger. An empty Decimal stands for the cleared field.
    EXPECT_EQ(b->feld(M::mar_nmasid), Decimal());
    EXPECT_EQ(b->feld(M::mar_ngeschw1), Decimal());
    EXPECT_EQ(b->maschinen().size(), 2u);
    // The standard supplier's price is costed, the proposal stays the purchase price.
    b->materialEintragen(mitLieferant);
    EXPECT_EQ(b->feld(M::mar_npreis), d("2.4"));
    EXPECT_TRUE(b->weichtAb(M::mar_npreis));
    EXPECT_EQ(b->feld(M::mar_nplatteh), d("2000")) << "length and width without an order size";
    // A chosen format keeps its plate.
    b->formatWaehlen(plt);
    b->materialEintragen(einer);
    EXPECT_EQ(b->feld(M::mar_nplatteb), d("2500"));
    EXPECT_EQ(b->feld(M::mar_nplatteh), d("1250"));
    // A machine without parameters for the material: told; its own rates still taken.
    messages.answerMessage(frame::ResultOk);
    b->maschineEintragen(m2);
    EXPECT_TRUE(messages.shownTexts().contains(s("Maschine ist diesem Artikel nicht zugeordnet")));
    // The 120 stems from the sheet's set for the first machine. The second has no set to supply a
    // new hourly rate, while its missing set-up rate does overwrite the old one.
    EXPECT_EQ(b->feld(M::mar_nstdsatz), d("120")) << "keeps its value";
    EXPECT_EQ(b->feld(M::mar_nrk), Decimal());
    b->maschineEintragen(99999);
    EXPECT_EQ(b->feld(M::mar_nmasid), Decimal(m2)) << "a machine that does not exist changes nothing";
}

TEST_P(Laser, ARateChangeMovesTheOtherRatesOnlyWhileOnTheirProposal) {
    // The values are chosen to agree with an hourly rate of 120: the set-up rate equals it, and 2
    // per minute is 120 / 60. All three rates thus start on their proposal.
    const qint64 m1 = maschine(s("Laser 1"), {{s("mas_nrkosten"), 120}, {s("mas_nanstech"), 2}, {s("mas_nanpuls"), 2}});
    const qint64 b1 = blech(s("B-1"));
    parameter(m1, b1, {{s("ma2_nstdsatz"), 120}});
    auto session = this->session();
    struct Fall {
        const char* name;
        const char* rk;  // set-up rate typed before, empty = the proposal
        const char* erwRk;
        const char* erwAnpuls;
    };
    // In the second case the typed 100 differs from the proposed 120 and stays. The other rate is
    // judged by itself and still moves from 2 to 90 / 60 = 1.50.
    for (const Fall& f : {Fall{"on their proposal", "", "90", "1.50"}, Fall{"set-up rate typed", "100", "100", "1.50"}}) {
        SCOPED_TRACE(f.name);
        auto b = teil(*session, laserteil());
        b->materialEintragen(b1);
        if (*f.rk)
            b->setFeld(M::mar_nrk, d(f.rk));
        b->stundensatzVerlassen(d("90"));
        EXPECT_EQ(b->feld(M::mar_nrk), d(f.erwRk));
        EXPECT_EQ(b->feld(M::mar_nanpuls2), d(f.erwAnpuls));
        // This rate did move: 1.5 is rounded to 2 on storing, which happens to equal the old
        // value.
        EXPECT_EQ(b->feld(M::mar_nanstech2), d("2")) << "2 x 60 = 120: on its proposal; 90 / 60 stored without decimals";
        // Both cases share one session, so the first case's pending record and article changes are
        // dropped before the next one starts.
        session->revertAll();
    }
}

TEST_P(Laser, MaterialByThicknessGradeAndSurfaceTakesTheLowerId) {
    const qint64 wer = insert(s("werkstoff"), s("wer_nid"), {{s("wer_cbez"), s("S235")}});
    const qint64 obf = insert(s("oberfläche"), s("obf_nid"), {{s("obf_cbez"), s("blank")}});
    // The sheet carries its grade as the text S235, while the record holds the id of the grade.
    // The lookup has to translate one into the other, hence the werkstoff row with the same name.
    const qint64 erst = blech(s("B-1"), {{s("art_ndick"), 2}, {s("art_nobfid"), obf}, {s("art_cwerks"), s("S235")}});
    // Same thickness, surface and grade as B-1; inserted later, it has the higher id and must
    // lose.
    blech(s("B-2"), {{s("art_ndick"), 2}, {s("art_nobfid"), obf}, {s("art_cwerks"), s("S235")}});
    auto session = this->session();
    auto b = teil(*session, laserteil());
    b->setFeld(M::mar_ndick, d("2"));
    b->setFeld(M::mar_nobfid, Decimal(obf));
    b->setFeld(M::mar_nwerid, Decimal(wer));
    b->refreshmaterial();
    EXPECT_EQ(b->feld(M::mar_nartid), Decimal(erst));
    // No sheet is 3 thick. The material found before must be cleared along with the message, or
    // the part would be costed with a sheet that does not match.
    b->setFeld(M::mar_ndick, d("3"));
    messages.answerMessage(frame::ResultOk);
    b->refreshmaterial();
    EXPECT_EQ(b->feld(M::mar_nartid), Decimal());
    EXPECT_TRUE(messages.shownTexts().contains(s("Es wurde kein Artikel mit den Eigenschaften gefunden!")));
}

TEST_P(Laser, ARecomputationStoresItsResultsAndOtherQuantitiesWriteNothing) {
    const qint64 arb = insert(s("arbeitsschritte"), s("arb_nid"), {{s("arb_ckbez"), s("Lasern")}, {s("arb_nferid"), 4}});
    // Set-up takes 40 minutes at 60 an hour. The linked work step supplies the production stage 4
    // expected in the time row below.
    const qint64 m1 = maschine(s("Laser 1"), {{s("mas_nrkosten"), 60}, {s("mas_nrzeit"), 40}, {s("mas_narbid"), arb}});
    const qint64 b1 = blech(s("B-1"));
    parameter(m1, b1, {{s("ma2_nstdsatz"), 60}, {s("ma2_ngeschw2"), 1}});
    const qint64 art = laserteil();
    {
        auto session = this->session();
        auto b = teil(*session, art, "50");
        b->materialEintragen(b1);
        b->setFeld(M::mar_nges, d("1000"));
        // 20 pieces per plate is set by hand and replaces what the geometry would give. As it is
        // below the quantity of 50, the set-up is spread over 20, which mar_nst2 shows.
        b->setFeld(M::mar_nstueck, d("20"));
        const auto r = b->berechnen();
        ASSERT_TRUE(r);
        EXPECT_EQ(b->feld(M::mar_nst2), d("20"));
        // The plate weighs 3 x 1.5 x 23.55 = 105.975 kg; divided by 20 that is 5.29875, stored as
        // 5.30.
        EXPECT_EQ(b->feld(M::mar_ngew), d("5.30")) << "3 x 1.5 x 23.55 / 20 rounded";
        EXPECT_EQ(wert(*session, "artikel", "art_nek"), r->summe);
        db::Cursor& z = *session->cursor(s("sollzeit"));
        ASSERT_EQ(z.rowCount(), 1) << "the machine's row";
        z.first();
        EXPECT_EQ(z.value(s("sol_nlasarbid")).toInt(), arb);
        EXPECT_EQ(z.value(s("sol_nte")).toDecimal(), r->minutenJeTeil);
        EXPECT_EQ(z.value(s("sol_ntr")).toDecimal(), d("40"));
        EXPECT_EQ(z.value(s("sol_nferid")).toInt(), 4);
        // After the commit the time row is a saved one. Recomputing must find and update it,
        // otherwise each recomputation would add the machine's time once more.
        ASSERT_TRUE(session->commitAll());
        EXPECT_EQ(b->berechnen()->summe, r->summe);
        EXPECT_EQ(z.rowCount(), 1) << "the same row again";
    }
    // Tiers through the article's costing: each quantity its own price, nothing written.
    auto session = this->session();
    // A new session with the article's page opened, so the tiers are costed from what was saved
    // and not from leftovers of the block above.
    seiteOeffnen(*session, art);
    articles::KostenKalkulation k(*session, art);
    // Before surcharges the set-up costs 40, which is 4 per piece for 10 pieces but 2 for both 50
    // and 100, since the spread stops at the 20 per plate.
    const Decimal p10 = k.neukalk(d("10")), p50 = k.neukalk(d("50")), p100 = k.neukalk(d("100"));
    EXPECT_GT(p10, p50) << "the set-up over fewer pieces";
    EXPECT_EQ(p50, p100) << "both spread over the 20 per plate";
    // Asking for tier prices must leave no trace: no pending change, the record's own quantity
    // still 50, and no further time row.
    EXPECT_FALSE(session->hasPendingChanges());
    EXPECT_EQ(scalar(s("SELECT mar_nst1 FROM masartikel")).toInt(), 50);
    EXPECT_EQ(scalar(s("SELECT COUNT(*) FROM sollzeit")).toInt(), 1);
    Blechteil b(*session, art);
    // For the record's own quantity the read-only path and the stored recomputation must agree.
    EXPECT_EQ(b.preisFuer(d("50")), db::fromVariant(scalar(s("SELECT art_nek FROM artikel WHERE art_nid = ?"), {art})).toDecimal());
}

TEST_P(Laser, ATooLargeUnitCostKeepsTheOldPrice) {
    auto session = this->session();
    const qint64 art = laserteil({{s("art_nek"), 7}});
    auto b = teil(*session, art, "1");
    // 9,000,000 per kg at 5 kg makes 45,000,000 of material for one piece, more than the article's
    // price takes.
    b->setFeld(M::mar_npreis, d("9000000"));
    b->setFeld(M::mar_ngew, d("5"));
    b->gewichtGetippt();
    messages.answerMessage(frame::ResultOk);
    // The computation itself succeeds and returns its result; just the write of the price is
    // refused, with a single message.
    ASSERT_TRUE(b->berechnen());
    EXPECT_EQ(wert(*session, "artikel", "art_nek"), d("7"));
    EXPECT_EQ(messages.shownTexts().size(), 1);
}

TEST_P(Laser, BadInputIsToldAndNothingWritten) {
    auto session = this->session();
    auto b = teil(*session, laserteil());
    // The limit is exclusive: 100 itself is refused. The check comes before any result is stored,
    // so the pieces per plate stay empty.
    b->setFeld(M::mar_nskonto, d("100"));
    messages.answerMessage(frame::ResultOk);
    EXPECT_FALSE(b->berechnen());
    EXPECT_TRUE(messages.shownTexts().contains(s("Skonto muss unter 100 % liegen")));
    EXPECT_EQ(b->feld(M::mar_nstueck), Decimal()) << "no figure stored";
    b->setFeld(M::mar_nskonto, d("0"));
    // With the discount valid again, the missing quantity is the one obstacle left. It is
    // uebernahme() that reports it.
    b->mengeVerlassen(Decimal());
    b->berechnen();
    messages.answerMessage(frame::ResultOk);
    EXPECT_FALSE(b->uebernahme());
    EXPECT_TRUE(messages.shownTexts().contains(s("Sie müssen eine Stückzahl eingeben")));
    // The record teil() created was pending in the session; the refused transfer must not have
    // committed it.
    EXPECT_EQ(scalar(s("SELECT COUNT(*) FROM masartikel")).toInt(), 0);
}

TEST_P(Laser, TransferIntoPositionPricesAndTheMachineSuppliersRow) {
    const qint64 lieferant = insert(s("adresse"), s("adr_nid"), {});
    const qint64 m1 = maschine(s("Laser 1"), {{s("mas_nadrid"), lieferant}});
    const qint64 b1 = blech(s("B-1"));
    parameter(m1, b1);
    struct Fall {
        const char* einstellung;
        int erwMenge;
    };
    // The setting decides whether quantities pass between calculation and position. With 0 the
    // position's 4 becomes the costed 20, with 1 it stays 4; the price is transferred in both
    // cases.
    for (const Fall& f : {Fall{"0", 20}, Fall{"1", 4}}) {
        SCOPED_TRACE(f.einstellung);
        ASSERT_TRUE(frame::saveglobsetting(s("menge_übernehmen"), s(f.einstellung)));
        const qint64 adt = insert(s("auftragdetail"), s("adt_nid"), {{s("adt_nmenge"), 4}});
        const qint64 art = laserteil({{s("art_nfert"), 3}, {s("art_nadtid"), adt}});
        // The second round opens a new session on the saved data, as if the form were opened
        // again. Article, record and supplier row exist by then, so the transfer has to update
        // them.
        for (int mal = 0; mal < 2; ++mal) {
            auto session = this->session();
            auto b = teil(*session, art);
            b->materialEintragen(b1);
            b->mengeVerlassen(d("20"));
            ASSERT_TRUE(b->uebernahme()) << messages.shownTexts().join(s("|")).toStdString();
            const Decimal preis = b->ergebnis().summe;
            EXPECT_TRUE(b->preisGeaendert());
            EXPECT_EQ(db::fromVariant(scalar(s("SELECT adt_nvk FROM auftragdetail WHERE adt_nid = ?"), {adt})).toDecimal(), preis);
            EXPECT_EQ(db::fromVariant(scalar(s("SELECT adt_nmenge FROM auftragdetail WHERE adt_nid = ?"), {adt})).toDecimal(),
                      Decimal(f.erwMenge));
            EXPECT_EQ(scalar(s("SELECT adt_nartid3 FROM auftragdetail WHERE adt_nid = ?"), {adt}).toLongLong(), b1);
            EXPECT_EQ(db::fromVariant(scalar(s("SELECT art_nvk FROM artikel WHERE art_nid = ?"), {art})).toDecimal(), preis);
            EXPECT_EQ(scalar(s("SELECT art_ngewart FROM artikel WHERE art_nid = ?"), {art}).toInt(), 1);
            // The supplier comes from the machine's mas_nadrid. The article gets one row for him,
            // and it is flagged as the standard supplier.
            EXPECT_EQ(scalar(s("SELECT COUNT(*) FROM artlief WHERE arl_nartid = ? AND arl_nadrid = ?"), {art, lieferant}).toInt(), 1)
                << "updated, not added, the second time";
            EXPECT_TRUE(scalar(s("SELECT arl_lkz FROM artlief WHERE arl_nartid = ?"), {art}).toBool());
        }
    }
}

TEST_P(Laser, ALineFromABillOfMaterialIsCostedForItsQuantityAndRestoredOnClosing) {
    const qint64 bg = artikel(s("BG-1"));
    const qint64 art = laserteil({{s("art_nmenge"), 7}, {s("art_nvk"), 3}, {s("art_nek"), 2}, {s("art_cteil"), s(" Z-1 ")}});
    // The line starts with article 0 and a quantity of 12; the transfer must enter the laser part
    // here.
    const qint64 line = zeile(bg, 0, 12, s("010"), {{s("stu_npreis"), 9}});
    ASSERT_TRUE(frame::saveglobsetting(s("menge_übernehmen"), s("0")));
    {
        auto session = this->session();
        Blechteil b(*session, art);
        b.datensatzAnlegen();
        ASSERT_TRUE(session->commitAll());
    }
    auto session = this->session();
    auto b = std::make_unique<Blechteil>(*session, art);
    // Quantity 7 is committed with the record, because zuruecksetzen() is expected to bring back
    // this state and not the one left by costing for the line.
    b->setFeld(M::mar_nst1, d("7"));
    b->setFeld(M::mar_nb, d("200"));
    b->setFeld(M::mar_nh, d("100"));
    ASSERT_TRUE(session->commitAll());
    // init() with a line takes the line's 12 in place of the record's 7, so it runs after the 7
    // has been saved.
    b->init(line, art);
    EXPECT_EQ(b->menge(), d("12"));
    EXPECT_EQ(b->feld(M::mar_nst1), d("12"));
    ASSERT_TRUE(b->uebernahme());
    EXPECT_EQ(scalar(s("SELECT stu_nuartid FROM stueckliste WHERE stu_nid = ?"), {line}).toLongLong(), art);
    EXPECT_EQ(scalar(s("SELECT stu_cteil FROM stueckliste WHERE stu_nid = ?"), {line}).toString().trimmed(), s("Z-1"));
    EXPECT_EQ(db::fromVariant(scalar(s("SELECT stu_nek FROM stueckliste WHERE stu_nid = ?"), {line})).toDecimal(),
              b->ergebnis().summe);
    EXPECT_EQ(db::fromVariant(scalar(s("SELECT stu_nmenge FROM stueckliste WHERE stu_nid = ?"), {line})).toDecimal(), d("12"));
    // The transfer has overwritten the article's quantity and prices and the record's quantity
    // with those for the line. Closing puts back 7, 3, 2 and 7, and the queries see it without a
    // further commit.
    b->zuruecksetzen();
    EXPECT_EQ(db::fromVariant(scalar(s("SELECT art_nmenge FROM artikel WHERE art_nid = ?"), {art})).toDecimal(), d("7"));
    EXPECT_EQ(db::fromVariant(scalar(s("SELECT art_nvk FROM artikel WHERE art_nid = ?"), {art})).toDecimal(), d("3"));
    EXPECT_EQ(db::fromVariant(scalar(s("SELECT art_nek FROM artikel WHERE art_nid = ?"), {art})).toDecimal(), d("2"));
    EXPECT_EQ(scalar(s("SELECT mar_nst1 FROM masartikel")).toInt(), 7);
}

TEST_P(Laser, TimesIntoTheAssemblyReplaceTheEarlierCopies) {
    const qint64 arb = insert(s("arbeitsschritte"), s("arb_nid"), {{s("arb_ckbez"), s("Lasern")}});
    const qint64 m1 = maschine(s("Laser 1"), {{s("mas_narbid"), arb}, {s("mas_nrzeit"), 25}});
    const qint64 bg = artikel(s("BG-1"));
    const qint64 art = laserteil();
    const qint64 line = zeile(bg, art, 3, s("010"));
    // A further work step of the part itself, besides the machine's. Both have to reach the
    // assembly.
    zeit(art, 1, {{s("sol_narbid"), 77}, {s("sol_nte"), 2}});
    auto session = this->session();
    auto b = teil(*session, art, "3");
    b->maschineEintragen(m1);
    // The line tells which assembly receives the times and in what quantity. The recomputation
    // after it produces the machine's time that is then copied.
    b->init(line, art);
    ASSERT_TRUE(b->berechnen());
    for (int mal = 0; mal < 2; ++mal) {
        ASSERT_TRUE(b->zeitInStueckliste());
        ASSERT_TRUE(session->commitAll());
        // Copies in the assembly are recognised by sol_nlasid, which holds the part's id. Rows
        // marked as deleted are left out of the count, so it gives just the copies in force: two
        // after the second round as after the first.
        EXPECT_EQ(scalar(s("SELECT COUNT(*) FROM sollzeit WHERE sol_nartid = ? AND sol_nlasid = ? AND row_deleted = ?"),
                         {bg, art, false})
                      .toInt(),
                  2)
            << "the machine's time and the further step, once";
    }
    EXPECT_EQ(db::fromVariant(scalar(s("SELECT sol_ntr FROM sollzeit WHERE sol_nartid = ? AND sol_narbid = ? AND row_deleted = ?"),
                                     {bg, arb, false}))
                  .toDecimal(),
              d("25"));
    EXPECT_EQ(db::fromVariant(scalar(s("SELECT sol_nmenge FROM sollzeit WHERE sol_nartid = ? AND sol_narbid = 77 AND row_deleted = ?"),
                                     {bg, false}))
                  .toDecimal(),
              d("3"));
    // This part has no record and was not opened from a line, so there is no assembly to copy
    // into.
    Blechteil ohne(*session, artikel(s("L-2"), {{s("art_nfert"), 5}}));
    messages.answerMessage(frame::ResultOk);
    EXPECT_FALSE(ohne.zeitInStueckliste());
    EXPECT_EQ(messages.shownTexts().back(), s("Fehler"));
}

TEST_P(Laser, WorkStepGridShowsTheUnitAndKeepsUnchangedMinutes) {
    // The work step's rate of 50 differs from the 60 in the part's own time row, so the grid check
    // shows that the row's rate is used.
    const qint64 arb = insert(s("arbeitsschritte"), s("arb_nid"),
                              {{s("arb_ckbez"), s("Entgraten")}, {s("arb_llaser"), true}, {s("arb_nstdsatz"), 50}});
    const qint64 art = laserteil();
    zeit(art, 1, {{s("sol_narbid"), arb}, {s("sol_nte"), 100}, {s("sol_nstdsatz"), 60}});
    auto session = this->session();
    auto b = teil(*session, art);
    // Unit 2 shows hours, while sollzeit keeps minutes: 100 / 60 appears as 1.67.
    b->setEinheit(2);
    auto& grid = b->lohn();
    ASSERT_EQ(grid.size(), 1u);
    EXPECT_EQ(grid[0].te, d("1.67"));
    EXPECT_EQ(grid[0].satz, d("60"));
    // Leaving the cell unchanged keeps 100 minutes (not 1.67 h = 100.2); a typed 1.5 h is 90.
    b->addlohn(0);
    // There is no commitAll() before these queries, so addlohn() itself must bring the value to
    // the database.
    EXPECT_EQ(db::fromVariant(scalar(s("SELECT sol_nte FROM sollzeit"))).toDecimal(), d("100"));
    // The grid is fetched anew after addlohn() instead of using the earlier reference, which might
    // not outlast a rebuild of the rows.
    b->lohn()[0].te = d("1.5");
    b->addlohn(0);
    EXPECT_EQ(db::fromVariant(scalar(s("SELECT sol_nte FROM sollzeit"))).toDecimal(), d("90"));
    EXPECT_EQ(b->lohn()[0].te, d("1.5"));
    b->lohn()[0].te = d("2");
    b->addlohn(0);
    EXPECT_EQ(db::fromVariant(scalar(s("SELECT sol_nte FROM sollzeit"))).toDecimal(), d("120"));
    EXPECT_EQ(b->feld(M::mar_nzk1), d("120.00")) << "2 h at 60 per part";
}

TEST_P(Laser, CuttingParameterLinksOfAnArticle) {
    const qint64 m1 = maschine(s("Laser 1"));
    const qint64 mat = blech(s("B-1"));
    const qint64 satz = parameter(m1, mat, {{s("ma2_nstdsatz"), 120}, {s("ma2_nduese"), 2}});
    auto session = this->session();
    articles::laser::Schneidzuordnungen z(*session, mat);
    ASSERT_EQ(z.neuaufbau().size(), 1u);
    EXPECT_EQ(z.zeilen()[0].maschine, s("Laser 1"));
    EXPECT_EQ(z.aktuell(), 0);
    EXPECT_EQ(z.werte()->duese, d("2"));
    // A new link shows empty columns and becomes current; a second keeps the earlier empty one.
    z.hinzufuegen();
    ASSERT_EQ(z.zeilen().size(), 2u);
    EXPECT_EQ(z.aktuell(), 1);
    EXPECT_TRUE(z.zeilen()[1].schneidparameter.isEmpty());
    EXPECT_FALSE(z.werte());
    // This call does append a row, as the three links counted further down show. The current one
    // stays the empty row 1, so the choice that follows fills that one first.
    z.hinzufuegen();
    EXPECT_EQ(z.aktuell(), 1);
    z.waehlen(satz);
    EXPECT_EQ(z.zeilen()[1].stundensatz, d("120"));
    // Deleting asks; No keeps the link, Yes drops it, the row itself stays.
    messages.answerMessage(frame::ResultNo);
    EXPECT_FALSE(z.loeschen());
    EXPECT_EQ(z.zeilen().size(), 3u);
    messages.answerMessage(frame::ResultYes);
    // Removes the current link. The commit afterwards must leave the parameter set in martikel,
    // since other materials can be linked to the same set.
    EXPECT_TRUE(z.loeschen());
    EXPECT_EQ(z.zeilen().size(), 2u);
    ASSERT_TRUE(session->commitAll());
    EXPECT_EQ(scalar(s("SELECT COUNT(*) FROM martikel")).toInt(), 1);
}

TEST_P(Laser, ABoundLaserCalculationTakesThePositionsQuantityOnlyWhenQuantitiesPass) {
    struct Fall {
        const char* einstellung;
        const char* erwMenge;
    };
    // Same setting as in the transfer, seen from the other direction: with 0 the calculation takes
    // the position's quantity, with 1 it keeps its own 7.
    for (const Fall& f : {Fall{"0", "4"}, Fall{"1", "7"}}) {
        SCOPED_TRACE(f.einstellung);
        ASSERT_TRUE(frame::saveglobsetting(s("menge_übernehmen"), s(f.einstellung)));
        // 4.4 is not a whole number on purpose: the calculation has to arrive at 4.
        const qint64 adt = insert(s("auftragdetail"), s("adt_nid"),
                                  {{s("adt_nmenge"), 4.4}, {s("adt_mpos"), s("Halter")}, {s("adt_czgnr"), s("Z-9")}});
        const qint64 art = laserteil({{s("art_nfert"), 3}, {s("art_nadtid"), adt}});
        auto session = this->session();
        Blechteil b(*session, art);
        b.datensatzAnlegen();
        b.setFeld(M::mar_nst1, d("7"));
        // init() without a line takes the position the article is bound to. Name and drawing
        // number come over under both settings; just the quantity depends on it.
        b.init();
        EXPECT_EQ(b.menge(), d(f.erwMenge)) << "whole pieces";
        EXPECT_EQ(b.feld(M::mar_nst1), d(f.erwMenge));
        EXPECT_EQ(session->cursor(s("artikel"))->value(s("art_cname")).toString(), s("Halter"));
        EXPECT_EQ(session->cursor(s("artikel"))->value(s("art_cteil")).toString().trimmed(), s("Z-9"));
    }
}

TEST_P(Laser, AFailedTransferWritesNothing) {
    const qint64 adt = insert(s("auftragdetail"), s("adt_nid"), {{s("adt_nmenge"), 4}, {s("adt_nvk"), 1}});
    const qint64 art = laserteil({{s("art_nfert"), 3}, {s("art_nadtid"), adt}});
    auto session = this->session();
    auto b = teil(*session, art);
    b->setFeld(M::mar_nzusch, d("5"));
    // Someone else changes the article meanwhile: its write conflicts, the position's is undone.
    ASSERT_TRUE(db->exec(s("UPDATE artikel SET art_nvk = 9, row_version = row_version + 1 WHERE art_nid = ?"), {art})
                    .isActive());
    messages.answerMessage(frame::ResultOk);
    EXPECT_FALSE(b->uebernahme());
    ASSERT_FALSE(messages.shownTexts().isEmpty());
    EXPECT_TRUE(messages.shownTexts().back().startsWith(s("Kalkulation konnte nicht übernommen werden\n")));
    // Position, supplier row and record succeed or fail together with the article. The 1 is the
    // price from before the transfer, and the record pending since teil() is not saved either.
    EXPECT_EQ(db::fromVariant(scalar(s("SELECT adt_nvk FROM auftragdetail WHERE adt_nid = ?"), {adt})).toDecimal(), d("1"));
    EXPECT_EQ(scalar(s("SELECT COUNT(*) FROM artlief")).toInt(), 0);
    EXPECT_EQ(scalar(s("SELECT COUNT(*) FROM masartikel")).toInt(), 0);
    EXPECT_FALSE(b->preisGeaendert());
}

TEST_P(Laser, CostingForAMultipliedQuantityLeavesTheOwnQuantitysFigures) {
    auto session = this->session();
    auto b = teil(*session, laserteil(), "10");
    // With 20 per plate and a quantity of 10 the set-up is spread over 10; doubling the quantity
    // spreads it over 20, so the two prices differ.
    b->setFeld(M::mar_nstueck, d("20"));
    b->setFeld(M::mar_nrk, d("60"));
    b->setFeld(M::mar_nrzeit, d("40"));
    b->setFeld(M::mar_nvt1, d("10"));
    const Decimal eigen = b->berechnen()->summe;
    // calculate() takes a factor, preisFuer() a quantity: 2 x 10 = 20. A factor of 1 must give
    // exactly the price stored before.
    EXPECT_EQ(b->calculate(d("2")), b->preisFuer(d("20")));
    EXPECT_EQ(b->calculate(d("1")), eigen);
    EXPECT_EQ(b->feld(M::mar_nst1), d("10")) << "the record keeps its own quantity";
    EXPECT_EQ(b->feld(M::mar_nst2), d("10"));
    EXPECT_EQ(wert(*session, "artikel", "art_nek"), eigen);
}

TEST_P(Laser, ALaserComponentBecomesALaserCalculationOfThePosition) {
    const qint64 b1 = blech(s("B-1"));
    const qint64 komponente = laserteil();
    {
        auto session = this->session();
        auto b = teil(*session, komponente);
        b->materialEintragen(b1);
        // The component is saved and its session closed, so the service in the second session has
        // to work from the database.
        ASSERT_TRUE(session->commitAll());
    }
    const qint64 adt = insert(s("auftragdetail"), s("adt_nid"), {{s("adt_nmenge"), 4}});
    auto session = this->session();
    const articles::LaserKalkulation l = articles::kalkDienste().laserKalkulation(*session, komponente, adt);
    ASSERT_NE(l.kalkulation, 0);
    // The component stays as it is; the position gets an article of its own with a copy of the
    // laser record, whose mar_nid is the new article's id.
    EXPECT_NE(l.kalkulation, komponente);
    EXPECT_EQ(l.blech, b1);
    // 105.975 kg per plate over 196 pieces is 0.5407, rounded to 0.54. No pieces per plate were
    // typed, so the 196 follows from the plate, margins and part size set in teil().
    EXPECT_EQ(l.gewicht, d("0.54")) << "3 x 1.5 x 23.55 / 196";
    EXPECT_EQ(scalar(s("SELECT art_nadtid FROM artikel WHERE art_nid = ?"), {l.kalkulation}).toLongLong(), adt);
    EXPECT_EQ(scalar(s("SELECT COUNT(*) FROM masartikel WHERE mar_nid = ?"), {l.kalkulation}).toInt(), 1);
}

// Runs the whole suite once per database engine, with the engine in the test name; a test must
// therefore not rely on the behaviour of one engine.
INSTANTIATE_TEST_SUITE_P(Engines, Laser, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
