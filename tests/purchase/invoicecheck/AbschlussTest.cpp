// "OK" of the invoice check: what the finishing writes into positions, links, cost lines and the
// invoice, the refusals of bad input, the roll-back of a failed write, and two workstations.
#include "tests/purchase/invoicecheck/PruefFixture.h"

#include "frame/core/GlobalSettings.h"
#include "frame/locks/RecordLocks.h"
#include "platform/db/RecordLockService.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <variant>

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

// What one stored field must hold: texts trimmed, numbers by value, an invalid date for an empty one.
using Wert = std::variant<QString, qint64, bool, QDate, db::Decimal>;
struct Soll {
    const char* feld;
    Wert wert;
};
void vergleichen(PruefFixture& f, const char* tabelle, qint64 id, const std::vector<Soll>& soll) {
    for (const Soll& s : soll) {
        SCOPED_TRACE(s.feld);
        const Value v = f.wert(tabelle, id, s.feld);
        if (const QString* text = std::get_if<QString>(&s.wert))
            EXPECT_EQ(v.toString().trimmed(), *text);
        else if (const qint64* zahl = std::get_if<qint64>(&s.wert))
            EXPECT_EQ(v.toInt(), *zahl);
        else if (const bool* ja = std::get_if<bool>(&s.wert))
            EXPECT_EQ(v.toBool(), *ja);
        else if (const QDate* datum = std::get_if<QDate>(&s.wert))
            EXPECT_EQ(v.toDate(), *datum);
        else
            EXPECT_EQ(v.toDecimal(), std::get<db::Decimal>(s.wert)) << v.toString().toStdString();
    }
}

// The live cost line of the invoice for a position (0: difference and freight, told by name).
qint64 kostenzeile(PruefFixture& f, qint64 ergid, qint64 bdtid, const char* bezeichnung = nullptr) {
    QString where = db::sqlText(u"{} = ? AND {} = ? AND \"row_deleted\" = %1", M::maf_nergid, M::maf_nbdtid).arg(f.db().falseLiteral());
    QVariantList params{ergid, bdtid};
    if (bezeichnung) {
        where += db::sqlText(u" AND {} = ?", M::maf_cbez);
        params << PruefFixture::s(bezeichnung);
    }
    return f.db().scalar(db::sqlText(u"SELECT {} FROM {} WHERE ", M::maf_nid, M::kTable) + where, params).toLongLong();
}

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

// Two documents, every kind of row: a position with an article, weight surcharges, its own VAT
// and a sales position of another order; one without article on the order the document's order
// text names, with its discount edited; one with two links of which one is ticked; one left
// unticked. With difference and freight. Every value the finishing writes into the cost lines,
// the positions, the links and the invoice, as the rules give it.
TEST_P(Abschluss, EveryValueWrittenForEachKindOfRow) {
    namespace S = F::bestell;
    namespace A = F::auftrag;
    namespace D = F::auftragdetail;
    namespace R = F::artlief;
    namespace U = F::mengeneinheit;
    const auto auftrag = [&](const char* nummer) { return f_->insert(A::kTable, {{A::auf_nstatus, Value(qint64(11))}, {A::auf_cfaufnr, Value(nummer)}}); };
    const qint64 ordA = auftrag("A-1"), ordB = auftrag("A-77"), ordC = auftrag("A-3"), ordD = auftrag("A-4"), ordE = auftrag("A-5");
    const qint64 adtA = f_->insert(D::kTable, {{D::adt_naufid, Value(ordC)}});
    const qint64 adtB = f_->insert(D::kTable, {{D::adt_naufid, Value(ordD)}});
    const qint64 k5400 = konto("5400", 1);
    const qint64 stueck = db().scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = 4", U::ein_nid, U::kTable, U::ein_ntyp)).toLongLong();
    const qint64 flaeche = f_->insert(U::kTable, {{U::ein_ntyp, Value(qint64(2))}, {U::ein_cbez, Value("m²")}});
    const qint64 gruppe = f_->insert(F::stugrp::kTable, {{F::stugrp::grp_cbez, Value("Rohre")}});
    const qint64 rohr = f_->article(s("Rohr 40"), 1, {{F::artikel::art_ngrpid, Value(gruppe)}});
    f_->insert(R::kTable, {{R::arl_nartid, Value(rohr)}, {R::arl_nadrid, Value(lieferant_)}, {R::arl_lkz, Value(true)}, {R::arl_dpreis, Value(QDate(2026, 3, 1))}});
    f_->insert(R::kTable, {{R::arl_nartid, Value(rohr)}, {R::arl_nadrid, Value(lieferant_)}, {R::arl_lkz, Value(false)}, {R::arl_dpreis, Value(QDate(2026, 5, 1))}});
    const qint64 b1 = beleg(1500, {{S::bes_naufid, Value(ordA)}, {S::bes_nrab, Value::numeric(dec("5"), 2)}});
    const qint64 b2 = beleg(1501, {{S::bes_caufnr, Value("A-77")}, {S::bes_nkonid, Value(k5400)}});
    const qint64 p1 = position(b1, "001", "5", "5", "0", "0", "10",
                               {{B::bdt_nartid, Value(rohr)}, {B::bdt_neinid2, Value(flaeche)}, {B::bdt_ngew, Value::numeric(dec("2"), 3)},
                                {B::bdt_nbreit, Value::numeric(dec("100.5"), 2)}, {B::bdt_nhoch, Value::numeric(dec("20.2"), 2)},
                                {B::bdt_nvpe, Value(qint64(10))}, {B::bdt_lman, Value(true)}, {B::bdt_ckostst, Value("KS1")},
                                {B::bdt_ckonto, Value("4711")}, {B::bdt_nlz, Value::numeric(dec("1"), 2)}, {B::bdt_nsz, Value::numeric(dec("500"), 3)},
                                {B::bdt_nrab, Value::numeric(dec("10"), 2)}, {B::bdt_ntz, Value::numeric(dec("2"), 2)},
                                {B::bdt_ntza, Value::numeric(dec("0.5"), 4)}, {B::bdt_ntzb, Value::numeric(dec("0.25"), 4)},
                                {B::bdt_npreis2, Value::numeric(dec("9.5"), 3)}, {B::bdt_nust, Value(sieben_)}, {B::bdt_nadtid, Value(adtA)}});
    const qint64 p2 = position(b2, "002", "3", "2", "0", "0", "20",
                               {{B::bdt_nartid, Value(qint64(0))}, {B::bdt_mpos, Value::memo(s("Zuschnitt\r\nnach Zeichnung"))},
                                {B::bdt_ngrpid, Value(qint64(7))}, {B::bdt_npreis2, Value::numeric(dec("20"), 3)}});
    const qint64 p3 = position(b1, "003", "10", "10", "0", "0", "10", {{B::bdt_ckostst, Value("KS3")}, {B::bdt_ckonto, Value("4712")}});
    const qint64 l1 = link(p3, b1, "6", "6");
    const qint64 l2 = link(p3, b1, "4", "4");
    db().exec(db::sqlText(u"UPDATE {} SET {} = ? WHERE {} = ?", L::kTable, L::aub_nadtid, L::aub_nid), {adtB, l1});
    db().exec(db::sqlText(u"UPDATE {} SET {} = ? WHERE {} = ?", L::kTable, L::aub_naufid, L::aub_nid), {ordE, l2});
    const qint64 p4 = position(b2, "004", "4", "4");
    // Lines another check stored: the ticked row's is taken over, the unticked row's stays.
    const qint64 fremd1 = f_->insert(M::kTable, {{M::maf_nergid, Value(qint64(999))}, {M::maf_nbdtid, Value(-p1)}});
    const qint64 fremd4 = f_->insert(M::kTable, {{M::maf_nergid, Value(qint64(999))}, {M::maf_nbdtid, Value(-p4)}});
    messages->answerMessage(frame::ResultNo);  // not the other check's state
    auto p = oeffnen({b1, b2});
    ASSERT_TRUE(p) << messages->shownTexts().join(u'|').toStdString();
    ASSERT_EQ(p->zeilen().size(), 5u);
    kopfAusfuellen(*p, "RE-9");
    for (const qint64 pos : {p1, p2, p3})
        p->setzeHaken(zeile(*p, pos), true);
    Pruefzeile& z2 = p->zeilen()[std::size_t(zeile(*p, p2))];
    z2.rabatt = dec("3");
    z2.rechnung = s("TEIL-2");
    p->checkclick(zeile(*p, p2));
    p->kopf().ndiff = dec("3.5");
    p->kopf().nfracht = dec("12");
    p->kopfGeaendert(Kopfbetrag::Fracht);
    const Abschlussergebnis e = abschliessen(*p);
    ASSERT_TRUE(e.fertig) << e.fehler.toStdString();
    const qint64 erg = e.ergid;

    const std::vector<Soll> gemeinsam{{M::maf_nergid, erg}, {M::maf_nadrid, lieferant_}, {M::maf_clief, s("STAHL")}, {M::maf_cbukreis, s("01")}};
    struct Linie {
        const char* fall;
        qint64 id;
        std::vector<Soll> soll;
    };
    const Linie linien[] = {
        {"article, weight, own VAT, sales position",
         kostenzeile(*this, erg, p1),
         {{M::maf_naufid, ordC}, {M::maf_nadtid, adtA}, {M::maf_cregnr, s("RE-9")}, {M::maf_nkalk3, dec("-5")}, {M::maf_nmenge, dec("5")},
          {M::maf_nartid, rohr}, {M::maf_npreiso, dec("10")}, {M::maf_npreis, dec("12.68")}, {M::maf_npreisf, dec("12.0498")},
          {M::maf_nek, dec("9.5")}, {M::maf_neinid, stueck}, {M::maf_neinid2, flaeche}, {M::maf_ngrpid, gruppe}, {M::maf_cbez, s("Rohr 40")},
          {M::maf_mbez, s("Blech 2 mm\rverzinkt")}, {M::maf_b, dec("100.5")}, {M::maf_h, dec("20.2")}, {M::maf_dpreis, QDate(2026, 3, 1)},
          {M::maf_ckto, s("4711")}, {M::maf_ckostst, s("KS1")}, {M::maf_nbesid, b1}, {M::maf_ngew, dec("2")}, {M::maf_nvpe, qint64(10)},
          {M::maf_lman, true}, {M::maf_nlz, dec("1")}, {M::maf_nsz, dec("500")}, {M::maf_nrab, dec("10")}, {M::maf_ntz, dec("2")},
          {M::maf_ntza, dec("0.5")}, {M::maf_ntzb, dec("0.25")}, {M::maf_lfracht, false}, {M::maf_nust, sieben_}, {M::maf_naubid, qint64(0)}}},
        {"no article, order by the order text, discount edited",
         kostenzeile(*this, erg, p2),
         {{M::maf_naufid, ordB}, {M::maf_nadtid, qint64(0)}, {M::maf_cregnr, s("TEIL-2")}, {M::maf_nkalk3, dec("0")}, {M::maf_nmenge, dec("2")},
          {M::maf_nartid, qint64(0)}, {M::maf_npreiso, dec("20")}, {M::maf_npreis, dec("19.4")}, {M::maf_npreisf, dec("19.4")},
          {M::maf_nek, dec("20")}, {M::maf_neinid, stueck}, {M::maf_neinid2, stueck}, {M::maf_ngrpid, qint64(7)}, {M::maf_cbez, s("Zuschnitt")},
          {M::maf_mbez, s("Zuschnitt\r\nnach Zeichnung")}, {M::maf_dpreis, QDate()}, {M::maf_ckto, s("5400")}, {M::maf_ckostst, s("")},
          {M::maf_nbesid, b2}, {M::maf_nvpe, qint64(0)}, {M::maf_lman, false}, {M::maf_nrab, dec("3")}, {M::maf_lfracht, false},
          {M::maf_nust, neunzehn_}, {M::maf_naubid, qint64(0)}}},
        {"the ticked link: its sales position's order, the position's own account",
         kostenzeile(*this, erg, p3),
         {{M::maf_naufid, ordD}, {M::maf_nadtid, adtB}, {M::maf_cregnr, s("RE-9")}, {M::maf_nkalk3, dec("-5")}, {M::maf_nmenge, dec("6")},
          {M::maf_nartid, article_}, {M::maf_npreis, dec("10")}, {M::maf_npreisf, dec("9.5")}, {M::maf_cbez, s("Blech 2mm")},
          {M::maf_dpreis, QDate()}, {M::maf_ckto, s("4712")}, {M::maf_ckostst, s("KS3")}, {M::maf_nbesid, b1}, {M::maf_nust, neunzehn_},
          {M::maf_naubid, l1}}},
        {"difference: the last row's order and document, the difference account",
         kostenzeile(*this, erg, 0, "Differenz"),
         {{M::maf_naufid, ordB}, {M::maf_cregnr, s("")}, {M::maf_nmenge, dec("1")}, {M::maf_nartid, qint64(0)}, {M::maf_npreiso, dec("3.5")},
          {M::maf_npreis, dec("3.5")}, {M::maf_npreisf, dec("3.5")}, {M::maf_nek, dec("3.5")}, {M::maf_neinid, stueck},
          {M::maf_neinid2, stueck}, {M::maf_ngrpid, qint64(0)}, {M::maf_ckto, s("5400")}, {M::maf_ckostst, s("99999")}, {M::maf_nbesid, b2},
          {M::maf_lfracht, true}, {M::maf_nust, neunzehn_}}},
        {"freight: the VAT rate's freight account",
         kostenzeile(*this, erg, 0, "Fracht"),
         {{M::maf_naufid, ordB}, {M::maf_nmenge, dec("1")}, {M::maf_npreis, dec("12")}, {M::maf_nek, dec("12")}, {M::maf_ckto, s("4700")},
          {M::maf_ckostst, s("99999")}, {M::maf_nbesid, b2}, {M::maf_lfracht, true}, {M::maf_nust, neunzehn_}}},
    };
    for (const Linie& l : linien) {
        SCOPED_TRACE(l.fall);
        ASSERT_NE(l.id, 0);
        vergleichen(*this, M::kTable, l.id, gemeinsam);
        vergleichen(*this, M::kTable, l.id, l.soll);
    }
    EXPECT_EQ(anzahl(M::kTable, db::sqlText(u"{} = ?", M::maf_nergid) + lebend(db()), {erg}), 5) << "no line for the unticked rows";

    // A ticked row's position takes the invoiced quantity, the VAT and the invoice number; every
    // row writes its mark and, without a link, its cost centre and account. A position of two
    // rows keeps the mark of its last one.
    vergleichen(*this, B::kTable, p1,
                {{B::bdt_lgeprueft, true}, {B::bdt_nueber, dec("5")}, {B::bdt_nust, sieben_}, {B::bdt_crgnr, s("RE-9")},
                 {B::bdt_ckostst, s("KS1")}, {B::bdt_ckonto, s("4711")}, {B::bdt_npreiso, dec("10")}, {B::bdt_npreis, dec("10")},
                 {B::bdt_npreis2, dec("9.5")}, {B::bdt_nrab, dec("10")}, {B::bdt_ntz, dec("2")}, {B::bdt_ntza, dec("0.5")},
                 {B::bdt_ntzb, dec("0.25")}, {B::bdt_ngew, dec("2")}, {B::bdt_nlz, dec("1")}, {B::bdt_nsz, dec("500")}});
    vergleichen(*this, B::kTable, p2,
                {{B::bdt_lgeprueft, true}, {B::bdt_nueber, dec("2")}, {B::bdt_nust, neunzehn_}, {B::bdt_crgnr, s("TEIL-2")},
                 {B::bdt_ckostst, s("")}, {B::bdt_ckonto, s("5400")}, {B::bdt_nrab, dec("3")}, {B::bdt_npreis, dec("20")}});
    vergleichen(*this, B::kTable, p3,
                {{B::bdt_lgeprueft, false}, {B::bdt_nueber, dec("6")}, {B::bdt_nust, neunzehn_}, {B::bdt_crgnr, s("RE-9")},
                 {B::bdt_ckostst, s("KS3")}, {B::bdt_ckonto, s("4712")}});
    vergleichen(*this, B::kTable, p4,
                {{B::bdt_lgeprueft, false}, {B::bdt_nueber, dec("0")}, {B::bdt_nust, qint64(0)}, {B::bdt_crgnr, s("")},
                 {B::bdt_ckostst, s("")}, {B::bdt_ckonto, s("5400")}});
    vergleichen(*this, L::kTable, l1, {{L::aub_nueber, dec("6")}});
    vergleichen(*this, L::kTable, l2, {{L::aub_nueber, dec("0")}});

    // 60.25 + 38.80 + 57.00; VAT per rate: 4.22 + 7.37 + 10.83 and 2.95 on freight and difference.
    vergleichen(*this, E::kTable, erg,
                {{E::erg_nart, qint64(0)}, {E::erg_nadrid, lieferant_}, {E::erg_crgnr, s("RE-9")}, {E::erg_ddatum, QDate(2026, 12, 1)},
                 {E::erg_nust, neunzehn_}, {E::erg_nkonid, k5400}, {E::erg_nbesid, qint64(0)}, {E::erg_naufid, qint64(0)},
                 {E::erg_ckostst, s("99999")}, {E::erg_cbukreis, s("01")}, {E::erg_nrgnetto2, dec("156.05")}, {E::erg_nfracht, dec("12")},
                 {E::erg_ndiff, dec("3.5")}, {E::erg_nrgnetto, dec("171.55")}, {E::erg_nmwst, dec("25.37")}, {E::erg_nrgbrutto, dec("196.92")},
                 {E::erg_lfrei, true}, {E::erg_nperid, qint64(kUser)}, {E::erg_lp2, true}, {E::erg_nperidp2, qint64(kUser)}});
    namespace R2 = F::eingangsrg_bestell;
    for (const qint64 b : {b1, b2})
        EXPECT_EQ(anzahl(R2::kTable, db::sqlText(u"{} = ? AND {} = ?", R2::ebe_nergid, R2::ebe_nbesid) + lebend(db()), {erg, b}), 1);
    namespace Z = F::katzuordnung;
    EXPECT_EQ(anzahl(Z::kTable, db::sqlText(u"{} = ? AND {} = ? AND {} = 32", Z::akt_nzuord, Z::akt_nkatid, Z::akt_nstatus), {erg, ordner_}), 1);
    for (const qint64 b : {b1, b2})
        EXPECT_FALSE(wert(S::kTable, b, S::bes_lueber).toBool()) << "neither document is invoiced in full";
    EXPECT_EQ(anzahl(M::kTable, db::sqlText(u"{} = ?", M::maf_nid) + lebend(db()), {fremd1}), 0);
    EXPECT_EQ(anzahl(M::kTable, db::sqlText(u"{} = ?", M::maf_nid) + lebend(db()), {fremd4}), 1);
    EXPECT_TRUE(messages->problems().isEmpty()) << messages->problems().join(u'|').toStdString();
}

// "Preise im Artikelstamm aktualisieren" takes the position's prices as the finishing stored
// them into the supplier's price row: the repriced ones, or those stored before when the
// document's prices are not to be changed.
TEST_P(Abschluss, PricesIntoTheSupplierPriceRow) {
    namespace R = F::artlief;
    const struct {
        const char* fall;
        bool bestellung, artikel;
        const char *npreis, *npreis2, *nlz;  // of the price row; nullptr: none made
    } faelle[] = {{"both", true, true, "15", "12", "2"}, {"the document's prices kept", false, true, "10", "7", "0"}, {"neither", true, false, nullptr, nullptr, nullptr}};
    int nummer = 1600;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        const qint64 art = f_->article(QStringLiteral("Rohr %1").arg(nummer));
        const qint64 b = beleg(nummer++);
        const qint64 pos = position(b, "001", "2", "2", "0", "0", "10",
                                    {{B::bdt_nartid, Value(art)}, {B::bdt_ngew, Value::numeric(dec("1.5"), 3)}, {B::bdt_npreis2, Value::numeric(dec("7"), 3)}});
        auto p = oeffnen({b});
        ASSERT_TRUE(p);
        p->preiseBestellung = f.bestellung;
        p->preiseArtikel = f.artikel;
        p->setzeHaken(0, true);
        p->zeilen()[0].preis = dec("12");
        p->zeilen()[0].lz = dec("2");
        p->checkclick(0);
        kopfAusfuellen(*p);
        const Abschlussergebnis e = abschliessen(*p);
        ASSERT_TRUE(e.fertig) << e.fehler.toStdString();
        EXPECT_EQ(wert(B::kTable, pos, B::bdt_npreis).toDecimal(), dec(f.bestellung ? "15" : "10"));
        const qint64 zeile = db().scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ?", R::arl_nid, R::kTable, R::arl_nartid, R::arl_nadrid),
                                         {art, lieferant_})
                                 .toLongLong();
        if (!f.npreis) {
            EXPECT_EQ(zeile, 0);
            continue;
        }
        ASSERT_NE(zeile, 0);
        vergleichen(*this, R::kTable, zeile,
                    {{R::arl_npreis, dec(f.npreis)}, {R::arl_npreis2, dec(f.npreis2)}, {R::arl_nlz, dec(f.nlz)}, {R::arl_dpreis, QDate::currentDate()}});
    }
}

// A check stored and finished at its next opening becomes the invoice its interim row was: the
// same id as an invoice with positive references, filed once, its interim lines gone.
TEST_P(Abschluss, AResumedCheckFinishesItsStoredInvoice) {
    const qint64 b = beleg(1700);
    const qint64 pos = position(b, "001", "4", "4");
    qint64 zwischen = 0;
    {
        auto p = oeffnen({b});
        ASSERT_TRUE(p);
        p->setzeHaken(0, true);
        kopfAusfuellen(*p, "RE-17");
        ASSERT_TRUE(p->speichern(false));
        zwischen = p->kopf().ergid;
    }
    namespace Z = F::katzuordnung;
    EXPECT_EQ(anzahl(Z::kTable, db::sqlText(u"{} = ?", Z::akt_nzuord), {zwischen}), 0) << "the interim state is filed nowhere";
    messages->answerMessage(frame::ResultYes);
    auto p = oeffnen({b});
    ASSERT_TRUE(p);
    ASSERT_TRUE(p->geladen());
    const Abschlussergebnis e = abschliessen(*p);
    ASSERT_TRUE(e.fertig) << e.fehler.toStdString();
    EXPECT_EQ(e.ergid, zwischen);
    vergleichen(*this, E::kTable, zwischen, {{E::erg_nart, qint64(0)}, {E::erg_nbesid, b}, {E::erg_crgnr, s("RE-17")}});
    EXPECT_EQ(anzahl(Z::kTable, db::sqlText(u"{} = ? AND {} = ?", Z::akt_nzuord, Z::akt_nkatid), {zwischen, ordner_}), 1);
    EXPECT_EQ(anzahl(M::kTable, db::sqlText(u"{} < 0", M::maf_nbdtid) + lebend(db())), 0);
    EXPECT_EQ(anzahl(M::kTable, db::sqlText(u"{} = ? AND {} = ?", M::maf_nergid, M::maf_nbdtid) + lebend(db()), {zwischen, pos}), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, Abschluss, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
