// "OK" of the invoice check: what the finishing writes into positions, links, cost lines and the
// invoice, the refusals of bad input, the roll-back of a failed write, and two workstations.
#include "tests/purchase/invoicecheck/PruefFixture.h"

#include "frame/core/GlobalSettings.h"
#include "frame/locks/RecordLocks.h"
#include "platform/db/RecordLockService.h"
#include "schema/Fields.h"

namespace mivo::test {
namespace {

namespace F = mivo::fields;
namespace B = F::bestelldetails;
namespace L = F::auftragbestell;
namespace M = F::materf;
namespace E = F::eingangsrg;
using db::Value;
using namespace purchase::invoicecheck;

using Abschluss = PruefFixture;

QString lebend(db::Database& d) { return QStringLiteral(" AND row_deleted = %1").arg(d.falseLiteral()); }

// Two documents: a row ticked, a row ticked by an earlier partial invoice and now unticked, a
// row whose discount is edited with the price left as it was.
TEST_P(Abschluss, PositionsLinksAndCostLinesOfTwoDocuments) {
    namespace S = F::bestell;
    const qint64 b1 = beleg(500, {{S::bes_ckostst, Value("K1")}});
    const qint64 b2 = beleg(501);
    const qint64 a = position(b1, "001", "10", "10");
    const qint64 frueher = position(b1, "002", "10", "10", "0", "4", "10", {{B::bdt_lgeprueft, Value(true)}});
    const qint64 rabatt = position(b2, "001", "5", "5", "0", "0", "20", {{B::bdt_npreis, Value::numeric(dec("20"), 2)}});
    auto p = oeffnen({b1, b2});
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->zeilen()[std::size_t(zeile(*p, frueher))].geprueft) << "ticked by the earlier partial invoice";
    p->setzeHaken(zeile(*p, a), true);
    p->setzeHaken(zeile(*p, frueher), false);
    Pruefzeile& r = p->zeilen()[std::size_t(zeile(*p, rabatt))];
    p->setzeHaken(zeile(*p, rabatt), true);
    r.rabatt = dec("10");
    r.zuschlag1 = dec("1.5");
    p->checkclick(zeile(*p, rabatt));
    kopfAusfuellen(*p);
    const Abschlussergebnis e = abschliessen(*p);
    ASSERT_TRUE(e.fertig) << e.fehler.toStdString();

    EXPECT_EQ(wert(B::kTable, a, B::bdt_nueber).toDecimal(), dec("10"));
    EXPECT_TRUE(wert(B::kTable, a, B::bdt_lgeprueft).toBool());
    EXPECT_EQ(wert(B::kTable, a, B::bdt_crgnr).toString().trimmed(), s("RE-1"));
    EXPECT_FALSE(wert(B::kTable, frueher, B::bdt_lgeprueft).toBool()) << "unticked: the mark cleared";
    EXPECT_EQ(wert(B::kTable, frueher, B::bdt_nueber).toDecimal(), dec("4")) << "and the quantity kept";
    EXPECT_EQ(wert(B::kTable, frueher, B::bdt_ckostst).toString().trimmed(), s("K1")) << "the document's cost centre";
    EXPECT_EQ(wert(B::kTable, rabatt, B::bdt_nrab).toDecimal(), dec("10"));
    EXPECT_EQ(wert(B::kTable, rabatt, B::bdt_ntza).toDecimal(), dec("1.5"));
    EXPECT_EQ(wert(B::kTable, rabatt, B::bdt_npreis).toDecimal(), dec("20")) << "the net price stays with the price unchanged";

    const qint64 erg = e.ergid;
    EXPECT_EQ(wert(E::kTable, erg, E::erg_nart).toInt(), 0);
    EXPECT_EQ(wert(E::kTable, erg, E::erg_nbesid).toInt(), 0);
    EXPECT_TRUE(wert(E::kTable, erg, E::erg_lfrei).toBool());
    EXPECT_EQ(wert(E::kTable, erg, E::erg_nperidp2).toInt(), kUser);
    EXPECT_EQ(anzahl(F::eingangsrg_bestell::kTable, QStringLiteral("ebe_nergid = ?") + lebend(db()), {erg}), 2) << "one per document";
    EXPECT_EQ(anzahl(M::kTable, QStringLiteral("maf_nergid = ? AND maf_nbdtid > 0") + lebend(db()), {erg}), 2);
    EXPECT_EQ(anzahl(M::kTable, QStringLiteral("maf_nbdtid < 0") + lebend(db())), 0) << "the interim lines are gone";
    EXPECT_EQ(anzahl(M::kTable, QStringLiteral("maf_nbdtid = 0") + lebend(db())), 0) << "difference and freight 0: no lines";
    const int linie = anzahl(M::kTable, QStringLiteral("maf_nbdtid = ? AND maf_npreis = 19.5 AND maf_nmenge = 5 AND maf_nkalk3 = 0") + lebend(db()), {rabatt});
    EXPECT_EQ(linie, 1) << "20 less 10 % plus 1.50";
    EXPECT_EQ(anzahl(F::katzuordnung::kTable, QStringLiteral("akt_nzuord = ? AND akt_nkatid = ?"), {erg, ordner_}), 1);
    EXPECT_TRUE(wert(S::kTable, b2, S::bes_lueber).toBool()) << "the document invoiced in full is marked";
    EXPECT_FALSE(wert(S::kTable, b1, S::bes_lueber).toBool());
}

// An edited price reprices the position: the net price from the new price with the position's
// unit weight for the alloy surcharge, the price per price unit as the new price over the
// quantity of one unit in the price unit. Where that quantity is 0 (an area unit without
// dimensions) the price per price unit is taken as it was.
TEST_P(Abschluss, EditedPriceReprices) {
    namespace U = F::mengeneinheit;
    const qint64 flaeche = f_->insert(U::kTable, {{U::ein_ntyp, Value(qint64(2))}, {U::ein_cbez, Value("m²")}});
    const qint64 blech = f_->article(s("Blech m²"), 1, {{F::artikel::art_neinid, Value(flaeche)}});
    const struct {
        const char* fall;
        qint64 artikel;
        const char* preis2;
    } faelle[] = {{"Stück", article_, "12"}, {"Fläche ohne Maße", blech, "7"}};
    int nummer = 1000;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        const qint64 b = beleg(nummer++);
        const qint64 pos = position(b, "001", "2", "2", "0", "0", "10",
                                    {{B::bdt_nartid, Value(f.artikel)}, {B::bdt_ngew, Value::numeric(dec("1.5"), 3)},
                                     {B::bdt_lman, Value(true)}, {B::bdt_npreis2, Value::numeric(dec("7"), 3)}});
        auto p = oeffnen({b});
        ASSERT_TRUE(p);
        p->setzeHaken(0, true);
        p->zeilen()[0].preis = dec("12");
        p->zeilen()[0].lz = dec("2");
        p->checkclick(0);
        kopfAusfuellen(*p);
        const Abschlussergebnis e = abschliessen(*p);
        ASSERT_TRUE(e.fertig) << e.fehler.toStdString();
        EXPECT_EQ(wert(B::kTable, pos, B::bdt_npreiso).toDecimal(), dec("12"));
        EXPECT_EQ(wert(B::kTable, pos, B::bdt_npreis).toDecimal(), dec("15")) << "12 + 1.5 kg × 2";
        EXPECT_EQ(wert(B::kTable, pos, B::bdt_npreis2).toDecimal(), dec(f.preis2));
        EXPECT_EQ(anzahl(M::kTable, QStringLiteral("maf_nbdtid = ? AND maf_npreiso = 12 AND maf_nek = ?"), {pos, f.preis2}), 1);
    }
}

// Quantities of 10,000 and more and row totals above 999,999.99 are stored whole, in the
// interim state and in the finished invoice's cost line.
TEST_P(Abschluss, WideQuantitiesAndTotalsAreStoredWhole) {
    const qint64 b = beleg(1100);
    const qint64 pos = position(b, "001", "20000", "20000", "0", "0", "60");
    auto p = oeffnen({b});
    ASSERT_TRUE(p);
    p->setzeHaken(0, true);
    kopfAusfuellen(*p);
    ASSERT_TRUE(p->speichern(false));
    EXPECT_EQ(anzahl(M::kTable, QStringLiteral("maf_nbdtid = ? AND maf_nmenge = 20000"), {-pos}), 1);
    const Abschlussergebnis e = abschliessen(*p);
    ASSERT_TRUE(e.fertig) << e.fehler.toStdString();
    EXPECT_EQ(anzahl(M::kTable, QStringLiteral("maf_nbdtid = ? AND maf_nmenge = 20000 AND maf_npreis = 60") + lebend(db()), {pos}), 1);
    EXPECT_EQ(wert(E::kTable, e.ergid, E::erg_nrgnetto2).toDecimal(), dec("1200000"));
    EXPECT_EQ(wert(E::kTable, e.ergid, E::erg_nrgbrutto).toDecimal(), dec("1428000"));
    EXPECT_EQ(wert(B::kTable, pos, B::bdt_nueber).toDecimal(), dec("20000"));
}

// Rows per link write each link's quantity and sum them into the position; one row per
// position invoiced in full marks every link invoiced in full.
TEST_P(Abschluss, LinkQuantities) {
    for (const bool jeAuftrag : {true, false}) {
        SCOPED_TRACE(jeAuftrag);
        const qint64 b = beleg(jeAuftrag ? 600 : 601);
        const qint64 pos = position(b, "001", "10", "10");
        const qint64 l1 = link(pos, b, "6", "6");
        const qint64 l2 = link(pos, b, "4", "4");
        auto p = oeffnen({b}, nullptr, jeAuftrag);
        ASSERT_TRUE(p);
        ASSERT_EQ(p->zeilen().size(), jeAuftrag ? 2u : 1u);
        for (int i = 0; i < int(p->zeilen().size()); ++i)
            p->setzeHaken(i, true);
        if (jeAuftrag) {
            EXPECT_EQ(p->zeilen()[0].menge, dec("6")) << "a link row proposes from the link's quantities";
            p->zeilen()[1].menge = dec("3");
            p->checkclick(1);
        }
        kopfAusfuellen(*p);
        ASSERT_TRUE(abschliessen(*p).fertig);
        EXPECT_EQ(wert(L::kTable, l1, L::aub_nueber).toDecimal(), dec("6"));
        EXPECT_EQ(wert(L::kTable, l2, L::aub_nueber).toDecimal(), dec(jeAuftrag ? "3" : "4"));
        EXPECT_EQ(wert(B::kTable, pos, B::bdt_nueber).toDecimal(), dec(jeAuftrag ? "9" : "10"));
    }
}

// The switch against the approval, and the difference and freight lines.
TEST_P(Abschluss, ApprovalAndExtraLines) {
    const struct {
        const char* nosetautopruef;
        const char *differenz, *fracht;
        bool frei;
        int zusatz;
    } faelle[] = {{"0", "0", "0", true, 0}, {"1", "0", "0", false, 0}, {"0", "5", "7", true, 2}};
    int nummer = 700;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.nosetautopruef);
        frame::saveglobsetting(s("nosetautopruef"), s(f.nosetautopruef));
        const qint64 b = beleg(nummer++);
        position(b, "001", "2", "2");
        auto p = oeffnen({b});
        ASSERT_TRUE(p);
        p->setzeHaken(0, true);
        p->kopf().ndiff = dec(f.differenz);
        p->kopf().nfracht = dec(f.fracht);
        p->kopfGeaendert(Kopfbetrag::Fracht);
        kopfAusfuellen(*p);
        const Abschlussergebnis e = abschliessen(*p);
        ASSERT_TRUE(e.fertig);
        EXPECT_EQ(wert(E::kTable, e.ergid, E::erg_lfrei).toBool(), f.frei);
        EXPECT_EQ(wert(E::kTable, e.ergid, E::erg_lp2).toBool(), f.frei);
        EXPECT_EQ(anzahl(M::kTable, QStringLiteral("maf_nergid = ? AND maf_nbdtid = 0 AND maf_lfracht = %1").arg(db().trueLiteral()), {e.ergid}), f.zusatz);
        if (f.zusatz) {
            EXPECT_EQ(anzahl(M::kTable, QStringLiteral("maf_nergid = ? AND maf_cbez = 'Fracht' AND maf_ckto = '4700' AND maf_npreis = 7"), {e.ergid}), 1);
        }
    }
}

// Bad input stops the finishing with the message; from the interim state's store on, the check
// stays stored.
TEST_P(Abschluss, BadInputStops) {
    const qint64 alt = beleg(800);
    const qint64 altpos = position(alt, "001", "1", "1");
    f_->insert(M::kTable, {{M::maf_nergid, Value(f_->insert(E::kTable, {{E::erg_nart, Value(qint64(0))}, {E::erg_nadrid, Value(lieferant_)},
                                                                         {E::erg_crgnr, Value("DOPPELT")}}))},
                           {M::maf_nbdtid, Value(altpos)}});
    const struct {
        const char* fall;
        std::function<void(Rechnungspruefung&)> aendern;
        const char* meldung;
        bool gespeichert;
    } faelle[] = {
        {"keine Nummer", [](Rechnungspruefung& p) { p.kopf().crgnr.clear(); }, "Bitte geben Sie eine Rechnungs-Nr. ein", false},
        {"kein Datum", [](Rechnungspruefung& p) { p.kopf().ddatum = QDate(); }, "Bitte geben Sie ein Rechnungs-Datum ein", false},
        {"kein Buchungskreis", [](Rechnungspruefung& p) { p.kopf().cbukreis.clear(); }, "Bitte geben Sie einen Buchungskreis ein", false},
        {"doppelt", [](Rechnungspruefung& p) { p.kopf().crgnr = QStringLiteral("DOPPELT"); },
         "Bitte geben Sie eine andere Rechnungsnummer ein, da diese schon vorhanden ist.", false},
        {"nichts", [](Rechnungspruefung& p) { p.setzeHaken(0, false); }, "Sie haben nichts ausgewählt", true},
    };
    frame::saveglobsetting(s("EingangDoppelteRechnungsnummer"), s("1"));
    int nummer = 810;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        messages = std::make_unique<frame::ScriptedMessageService>();
        const qint64 b = beleg(nummer++);
        const qint64 pos = position(b, "001", "3", "3");
        auto p = oeffnen({b});
        ASSERT_TRUE(p);
        p->setzeHaken(0, true);
        kopfAusfuellen(*p);
        f.aendern(*p);
        const Abschlussergebnis e = abschliessen(*p);
        EXPECT_FALSE(e.fertig);
        EXPECT_TRUE(messages->shownTexts().contains(s(f.meldung))) << messages->shownTexts().join(u'|').toStdString();
        EXPECT_TRUE(wert(B::kTable, pos, B::bdt_nueber).toDecimal().isZero());
        EXPECT_EQ(p->kopf().gespeichert, f.gespeichert);
        if (f.gespeichert) {
            EXPECT_EQ(wert(E::kTable, p->kopf().ergid, E::erg_nart).toInt(), -10);
        }
    }
}

// A ticked row booked on an account of another tax kind stops at the list; cancelled after
// that, the next opening offers the stored check.
TEST_P(Abschluss, WrongTaxKindStopsAndLeavesTheStoredCheck) {
    konto("3400", 2);
    const qint64 b = beleg(900);
    position(b, "001", "2", "2", "0", "0", "10", {{B::bdt_ckonto, Value("3400")}});
    {
        auto p = oeffnen({b});
        ASSERT_TRUE(p);
        p->setzeHaken(0, true);
        kopfAusfuellen(*p);
        const Abschlussergebnis e = abschliessen(*p);
        EXPECT_FALSE(e.fertig);
        ASSERT_EQ(e.steuerFehler.size(), 1);
        EXPECT_TRUE(e.steuerFehler.front().endsWith(kFalscheSteuerart));
        EXPECT_EQ(messages->shown().back().title, s("Falsche Steuerart"));
    }
    messages = std::make_unique<frame::ScriptedMessageService>();
    messages->answerMessage(frame::ResultYes);
    auto p = oeffnen({b});
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->geladen());
    EXPECT_TRUE(p->zeilen()[0].geprueft);
    EXPECT_EQ(p->kopf().crgnr, s("RE-1"));
}

// A write failing inside the finishing rolls every write of it back, says so, and leaves the
// check stored for the next opening.
TEST_P(Abschluss, FailedWriteRollsBackWhole) {
    const bool pg = GetParam() == db::Engine::PostgreSQL;
    if (pg) {
        db().exec(s("CREATE OR REPLACE FUNCTION kaputt() RETURNS trigger AS $$ BEGIN IF NEW.maf_nbdtid > 0 THEN "
                    "RAISE EXCEPTION 'Datenträger voll'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
        db().exec(s("CREATE TRIGGER kaputt BEFORE INSERT ON materf FOR EACH ROW EXECUTE FUNCTION kaputt()"));
    } else {
        db().exec(s("CREATE TRIGGER kaputt BEFORE INSERT ON materf WHEN NEW.maf_nbdtid > 0 BEGIN SELECT RAISE(ABORT, 'Datenträger voll'); END"));
    }
    const qint64 b = beleg(950);
    const qint64 pos = position(b, "001", "4", "4");
    auto p = oeffnen({b});
    ASSERT_TRUE(p);
    p->setzeHaken(0, true);
    kopfAusfuellen(*p);
    const Abschlussergebnis e = abschliessen(*p);
    db().exec(pg ? s("DROP TRIGGER kaputt ON materf") : s("DROP TRIGGER kaputt"));
    EXPECT_FALSE(e.fertig);
    EXPECT_TRUE(e.fehler.startsWith(s("Die Rechnung wurde nicht angelegt; es wurde nichts geändert."))) << e.fehler.toStdString();
    EXPECT_TRUE(wert(B::kTable, pos, B::bdt_nueber).toDecimal().isZero());
    EXPECT_FALSE(wert(B::kTable, pos, B::bdt_lgeprueft).toBool());
    EXPECT_EQ(wert(E::kTable, e.ergid, E::erg_nart).toInt(), -10) << "the stored check stays";
    EXPECT_EQ(anzahl(F::eingangsrg_bestell::kTable), 0);
    // Once the fault is gone the same check finishes.
    const Abschlussergebnis zweites = abschliessen(*p);
    ASSERT_TRUE(zweites.fertig) << zweites.fehler.toStdString();
    EXPECT_EQ(wert(B::kTable, pos, B::bdt_nueber).toDecimal(), dec("4"));
}

// Two workstations check one order: the second is told the check is open elsewhere; after the
// first finished, the order is invoiced once and offers nothing more.
TEST_P(Abschluss, TwoWorkstationsCheckingOneOrder) {
    const qint64 b = beleg(990);
    const qint64 pos = position(b, "001", "8", "8");
    auto dienstA = db::RecordLockService::open(tenant_->scratch().info());
    auto dienstB = db::RecordLockService::open(tenant_->scratch().info());
    frame::RecordLocks platzA(db(), *dienstA), platzB(db(), *dienstB);
    auto a = oeffnen({b}, &platzA);
    ASSERT_TRUE(a);
    EXPECT_FALSE(oeffnen({b}, &platzB));
    EXPECT_TRUE(messages->shownTexts().join(u'|').contains(s("ist bereits an einem anderen Arbeitsplatz geöffnet (Prüfer)")))
        << messages->shownTexts().join(u'|').toStdString();
    a->setzeHaken(0, true);
    kopfAusfuellen(*a);
    ASSERT_TRUE(abschliessen(*a).fertig);
    a.reset();
    messages = std::make_unique<frame::ScriptedMessageService>();
    EXPECT_FALSE(oeffnen({b}, &platzB));
    EXPECT_TRUE(messages->shownTexts().contains(s("Rechnung wurde bereits geprüft!")));
    EXPECT_EQ(wert(B::kTable, pos, B::bdt_nueber).toDecimal(), dec("8"));
    EXPECT_EQ(anzahl(E::kTable, QStringLiteral("erg_nart = 0")), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, Abschluss, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
