// The check of an invoice against purchase positions: which rows are listed and what each
// proposes, the header's VAT over two rates, the refusals at opening, the interim state.
#include "tests/purchase/invoicecheck/PruefFixture.h"

#include "frame/core/GlobalSettings.h"
#include "frame/nav/Subsystems.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

namespace mivo::test {
namespace {

namespace F = mivo::fields;
using db::Value;
using namespace purchase::invoicecheck;

using Pruefung = PruefFixture;

// Three orders of one supplier: what a ticked row proposes (delivered − invoiced, else ordered −
// invoiced; the claimed quantity is not subtracted) and that a position invoiced in full but
// delivered beyond the order is still listed.
TEST_P(Pruefung, ProposalsOfTickedRows) {
    const struct {
        const char *bestellt, *geliefert, *reklamiert, *berechnet, *vorschlag;
    } faelle[] = {
        {"10", "10", "2", "4", "6"},   // delivered 10, invoiced 4, claimed 2
        {"10", "0", "0", "4", "6"},    // nothing delivered
        {"10", "12", "0", "10", "2"},  // invoiced in full, 2 delivered beyond
    };
    std::vector<std::pair<qint64, const char*>> positionen;
    QList<qint64> belege;
    for (const auto& f : faelle) {
        const qint64 b = beleg(100 + belege.size());
        belege << b;
        positionen.push_back({position(b, "001", f.bestellt, f.geliefert, f.reklamiert, f.berechnet), f.vorschlag});
    }
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto p = oeffnen({belege[i]});
        ASSERT_TRUE(p) << messages->shownTexts().join(u'|').toStdString();
        const int z = zeile(*p, positionen[std::size_t(i)].first);
        ASSERT_GE(z, 0);
        p->setzeHaken(z, true);
        EXPECT_EQ(p->zeilen()[std::size_t(z)].menge, dec(positionen[std::size_t(i)].second));
        // Cleared to 0 while ticked: the proposal again when the cell is left.
        p->zeilen()[std::size_t(z)].menge = db::Decimal();
        p->checkclick(z);
        EXPECT_EQ(p->zeilen()[std::size_t(z)].menge, dec(positionen[std::size_t(i)].second));
        p->setzeHaken(z, false);
        EXPECT_TRUE(p->zeilen()[std::size_t(z)].menge.isZero());
        EXPECT_TRUE(p->kopf().nrgnetto.isZero()) << "no ticked row: no net, not even freight";
    }
}

// Rows at 19 % and 7 % under a 19 % header with freight, difference and a discount: the VAT is
// each row's VAT plus freight and difference at 19 %, not reduced by the discount; the shown
// gross total applies it to each row. Row totals beyond 999,999.99 and quantities from 10,000
// are kept whole.
TEST_P(Pruefung, VatPerRateAndWideAmounts) {
    namespace S = F::bestell;
    const qint64 b = beleg(200, {{S::bes_nrab, Value::numeric(dec("10"), 2)}, {S::bes_nfracht, Value::numeric(dec("50"), 2)}});
    const qint64 a = position(b, "001", "10", "10", "0", "0", "100");
    const qint64 c = position(b, "002", "20000", "20000", "0", "0", "60");
    auto p = oeffnen({b});
    ASSERT_TRUE(p);
    EXPECT_EQ(p->kopf().nrab, dec("10")) << "one document: its discount";
    EXPECT_EQ(p->kopf().nfracht, dec("50"));
    p->setzeHaken(zeile(*p, a), true);
    p->setzeHaken(zeile(*p, c), true);
    ASSERT_TRUE(p->zeilenUst(zeile(*p, c), sieben_));
    p->kopf().ndiff = dec("10");
    p->kopfGeaendert(Kopfbetrag::Differenz);
    EXPECT_EQ(p->zeilen()[std::size_t(zeile(*p, c))].gesamtpreis, dec("1200000.00"));
    EXPECT_EQ(p->kopf().nrgnetto2, dec("1201000.00"));
    EXPECT_EQ(p->kopf().nrgnetto, dec("1080960.00"));  // 1,201,000 × 0.9 + 50 + 10
    // 1,000 × 19 % + 1,200,000 × 7 % + 60 × 19 %
    EXPECT_EQ(p->kopf().nmwst, dec("84201.40"));
    EXPECT_EQ(p->kopf().nrgbrutto, dec("1165161.40"));
    const Summen sum = p->summen();
    EXPECT_EQ(sum.ausgewaehlt, dec("1201000.00"));
    EXPECT_EQ(sum.brutto, dec("1156742.40"));  // (1,190 + 1,284,000) × 0.9 + 59.50 + 11.90
}

// Accounts of another tax kind than the invoice VAT: the expense account is cleared, a VAT
// chosen in the header is cleared (and every row takes the header's VAT), a difference account
// is not taken.
TEST_P(Pruefung, AccountsOfAnotherTaxKind) {
    const qint64 anders = konto("3400", 2);
    const qint64 passend = konto("3401", 1);
    const qint64 b = beleg(250, {{F::bestell::bes_nkonid, Value(anders)}});
    position(b, "001", "1", "1");
    auto p = oeffnen({b});
    ASSERT_TRUE(p);
    EXPECT_EQ(p->kopf().nkonid, anders);
    p->ustGewaehlt(neunzehn_);
    EXPECT_EQ(p->kopf().nust, 0) << "the VAT is cleared on a mismatch";
    EXPECT_EQ(p->zeilen()[0].ust, 0);
    EXPECT_EQ(messages->shownTexts().count(s("Die Steuerart des Kontos passt nicht zu der angegebenen Umsatzsteuer")), 1);
    p->kopf().nust = neunzehn_;
    EXPECT_EQ(p->kontopruefen(true), 1);
    EXPECT_EQ(p->kopf().nkonid, 0) << "the account is cleared";
    EXPECT_FALSE(p->differenzKontoWaehlen(anders));
    EXPECT_EQ(p->differenzKonto, 0);
    EXPECT_TRUE(p->differenzKontoWaehlen(passend));
    EXPECT_EQ(p->differenzKonto, passend);
}

TEST_P(Pruefung, RefusedOpenings) {
    namespace S = F::bestell;
    const qint64 geprueft = beleg(300, {{S::bes_lueber, Value(true)}});
    position(geprueft, "001", "10", "10");
    const qint64 rueck = beleg(301, {{S::bes_nstatus, Value(qint64(2))}, {S::bes_lerledigt, Value(true)}});
    position(rueck, "001", "10", "10");
    const qint64 berechnet = beleg(302);
    position(berechnet, "001", "10", "10", "0", "10");
    const qint64 fremd = f_->insert(F::adresse::kTable, {{F::adresse::adr_cname, Value("Anderer")}});
    const qint64 andere = beleg(303, {{S::bes_nadrid, Value(fremd)}});
    position(andere, "001", "5", "5");
    const struct {
        QList<qint64> belege;
        const char* meldung;
    } faelle[] = {{{geprueft}, "Rechnung wurde bereits geprüft!"},
                  {{rueck}, "Rücksendung wurde bereits geprüft!"},
                  {{berechnet}, "Alle Positionen wurden bereits berechnet!"},
                  {{berechnet, andere}, "Nur für Bestellungen desselben Lieferanten möglich"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.meldung);
        messages = std::make_unique<frame::ScriptedMessageService>();
        EXPECT_FALSE(oeffnen(f.belege));
        EXPECT_TRUE(messages->shownTexts().contains(s(f.meldung))) << messages->shownTexts().join(u'|').toStdString();
    }
    EXPECT_EQ(anzahl(F::eingangsrg::kTable), 0) << "a refused opening stores nothing";
}

// "Speichern" over two documents keeps the check apart from every reader of invoices and cost
// lines; opening either document offers it and brings both back with the stored rows.
TEST_P(Pruefung, StoredTwoDocumentCheckLoadsFromEither) {
    namespace E = F::eingangsrg;
    namespace M = F::materf;
    const qint64 b1 = beleg(400, {{F::bestell::bes_nrab, Value::numeric(dec("5"), 2)}});
    const qint64 b2 = beleg(401);
    const qint64 p1 = position(b1, "001", "10", "10");
    const qint64 p2 = position(b2, "001", "4", "4", "0", "0", "25");
    position(b2, "002", "3", "3");
    {
        auto p = oeffnen({b1, b2});
        ASSERT_TRUE(p);
        EXPECT_TRUE(p->mehrere());
        EXPECT_TRUE(p->kopf().nrab.isZero()) << "several documents discount per row";
        EXPECT_EQ(p->zeilen()[std::size_t(zeile(*p, p1))].pos, s("400/001"));
        p->setzeHaken(zeile(*p, p1), true);
        p->setzeHaken(zeile(*p, p2), true);
        p->zeilen()[std::size_t(zeile(*p, p2))].menge = dec("3");
        p->checkclick(zeile(*p, p2));
        EXPECT_EQ(p->zeilen()[std::size_t(zeile(*p, p1))].gesamtpreis, dec("95.00")) << "the document's discount as rabatt2";
        p->kopf().crgnr = s("RE-77");
        ASSERT_TRUE(p->speichern(true)) << messages->shownTexts().join(u'|').toStdString();
        EXPECT_TRUE(messages->shownTexts().join(u'|').contains(s("Eine Eingangsrechnung wird erst angelegt, wenn Sie auf OK klicken!")));
        // Storing twice keeps one line per ticked row.
        p->setzeHaken(zeile(*p, p1), false);
        ASSERT_TRUE(p->speichern(false));
        p->setzeHaken(zeile(*p, p1), true);
        ASSERT_TRUE(p->speichern(false));
    }
    EXPECT_EQ(anzahl(E::kTable, QStringLiteral("erg_nart = -10 AND erg_nbesid = 0")), 1);
    EXPECT_EQ(anzahl(E::kTable, QStringLiteral("erg_nart IN (0, 1)")), 0) << "no incoming invoice yet";
    EXPECT_EQ(anzahl(M::kTable, QStringLiteral("maf_nbdtid < 0 AND row_deleted = %1").arg(db().falseLiteral())), 2);
    EXPECT_EQ(anzahl(M::kTable, QStringLiteral("maf_nbdtid > 0 OR maf_naufid <> 0")), 0);
    for (const qint64 von : {b1, b2}) {
        SCOPED_TRACE(von);
        messages = std::make_unique<frame::ScriptedMessageService>();
        messages->answerMessage(frame::ResultYes);
        auto p = oeffnen({von});
        ASSERT_TRUE(p);
        EXPECT_TRUE(messages->shownTexts().contains(s("Die Rechnungsprüfung wurde schon einmal begonnen!\rSollen die bisherigen Änderungen geladen werden?")));
        EXPECT_EQ(p->belege().size(), 2) << "both documents back";
        EXPECT_TRUE(p->geladen());
        EXPECT_EQ(p->kopf().crgnr, s("RE-77"));
        EXPECT_EQ(p->kopf().art, 0);
        ASSERT_GE(zeile(*p, p2), 0);
        EXPECT_TRUE(p->zeilen()[std::size_t(zeile(*p, p2))].geprueft);
        EXPECT_EQ(p->zeilen()[std::size_t(zeile(*p, p2))].menge, dec("3"));
        EXPECT_EQ(p->kopf().nrgnetto2, dec("170.00"));  // 95 + 75
    }
}

// A new check of two documents: the heading, the address and the defaults of the invoice
// header from the first and the last document, the freight less what an earlier check charged,
// the amounts over every row before any is ticked, the cash discount and its dates. Terms that
// differ between the documents are told; the first document's stand.
TEST_P(Pruefung, HeaderOfANewCheckOfTwoDocuments) {
    namespace S = F::bestell;
    namespace M = F::materf;
    const qint64 k5400 = konto("5400", 1);
    db().exec(db::sqlText(u"UPDATE {} SET {} = ? WHERE {} = ?", F::adresse::kTable, F::adresse::adr_ckdkund, F::adresse::adr_nid), {s("K-42"), lieferant_});
    const auto bedingungen = [](int tage2) {
        return stock::FieldValues{{S::bes_nsk1, Value::numeric(dec("2"), 2)}, {S::bes_nskt1, Value(qint64(10))},
                                  {S::bes_nsk2, Value::numeric(dec("1"), 2)}, {S::bes_nskt2, Value(qint64(tage2))}};
    };
    stock::FieldValues erstes = bedingungen(20), zweites = bedingungen(21);
    erstes.insert(erstes.end(), {{S::bes_nfracht, Value::numeric(dec("10"), 2)}, {S::bes_mans, Value::memo(s("Anschrift 1"))},
                                 {S::bes_nbearb, Value(qint64(3))}});
    zweites.insert(zweites.end(), {{S::bes_nfracht, Value::numeric(dec("5"), 2)}, {S::bes_mans, Value::memo(s("Anschrift 2"))},
                                   {S::bes_nbearb, Value(qint64(4))}, {S::bes_nkonid, Value(k5400)}, {S::bes_nust, Value(sieben_)},
                                   {S::bes_nrab, Value::numeric(dec("10"), 2)}});
    const qint64 b1 = beleg(600, erstes);
    const qint64 b2 = beleg(601, zweites);
    position(b1, "001", "10", "10");
    position(b2, "001", "4", "4", "0", "0", "25");
    f_->insert(M::kTable, {{M::maf_lfracht, Value(true)}, {M::maf_nbesid, Value(b1)}, {M::maf_npreis, Value::numeric(dec("6"), 2)}});
    auto p = oeffnen({b1, b2});
    ASSERT_TRUE(p) << messages->shownTexts().join(u'|').toStdString();
    EXPECT_TRUE(messages->shownTexts().contains(
        s("In den Bestellungen wurden unterschiedliche Zahlungsbedingungen hinterlegt!\r\rBitte kontrollieren Sie die Zahlungsbedingungen!")));
    EXPECT_EQ(p->belege(), QList<qint64>({b1, b2}));
    EXPECT_EQ(p->ueberschrift(), s("Rechnungsprüfung 600, 601"));
    EXPECT_EQ(p->anschrift(), s("Anschrift 2"));
    EXPECT_EQ(p->kreditor(), s("70001"));
    EXPECT_FALSE(p->gutschrift());
    EXPECT_EQ(p->differenzKonto, k5400);
    EXPECT_EQ(p->nettotage, 30);
    EXPECT_EQ(p->ordner, ordner_);
    const QDate heute = QDate::currentDate();
    EXPECT_EQ(p->skontodatum1, heute.addDays(10));
    EXPECT_EQ(p->skontodatum2, heute.addDays(20));
    const Rechnungskopf& k = p->kopf();
    EXPECT_EQ(k.art, 0);
    EXPECT_EQ(k.adrid, lieferant_);
    EXPECT_EQ(k.nust, sieben_) << "the last document's VAT";
    EXPECT_EQ(k.nkonid, k5400);
    EXPECT_EQ(k.nperid2, 4);
    EXPECT_EQ(k.nbesid, 0) << "several documents";
    EXPECT_EQ(k.ddatum2, heute);
    EXPECT_EQ(k.dnetto, heute.addDays(30));
    EXPECT_EQ(k.nskonto1, dec("2"));
    EXPECT_EQ(k.nskt1, 10);
    EXPECT_EQ(k.nskonto2, dec("1"));
    EXPECT_EQ(k.nskt2, 20);
    EXPECT_EQ(k.nfracht, dec("9")) << "15 less the 6 charged before";
    EXPECT_TRUE(k.nrab.isZero());
    EXPECT_EQ(k.nrgnetto2, dec("190")) << "100 + 100 less the second document's 10 %";
    EXPECT_EQ(k.nrgnetto, dec("199"));
    EXPECT_EQ(k.nmwst, dec("37.81")) << "at the first document's rate";
    EXPECT_EQ(k.nrgbrutto, dec("236.81"));
    EXPECT_EQ(k.nskb1, dec("4.74"));
    EXPECT_EQ(k.nskb2, dec("2.37"));
    EXPECT_EQ(k.cverwend2, s("Kd-Nr.K-42"));
    EXPECT_EQ(k.cverwend3, s("./.2,00% Skonto"));
    EXPECT_EQ(k.ckostst, s("99999"));
    EXPECT_EQ(k.ckosttr, s("99999"));
    EXPECT_EQ(k.cbukreis, s("01"));
}

// The header's cost centre and booking area: the one all rows share, else the default; the
// default is "99999" unless cost centre and cost unit are kept apart.
TEST_P(Pruefung, CostCentreAndBookingAreaShared) {
    const struct {
        const char* einstellung;
        const char *kostenstelle1, *kostenstelle2, *kostenstelle;
        const char *kreis1, *kreis2, *kreis;
    } faelle[] = {
        {"0", "K7", "K7", "K7", "02", "02", "02"},
        {"0", "K7", "K8", "99999", "02", "03", "01"},
        {"1", "K7", "K8", "", "", "", "01"},
        {"0", "", "", "99999", "03", "03", "03"},
        {"1", "", "", "", "02", "", "01"},
    };
    int nummer = 650;
    for (const auto& f : faelle) {
        SCOPED_TRACE(nummer);
        frame::saveglobsetting(s("Kostenstelle und Kostenträger"), s(f.einstellung));
        namespace B = F::bestelldetails;
        const qint64 b = beleg(nummer++);
        position(b, "001", "1", "1", "0", "0", "10", {{B::bdt_ckostst, Value(f.kostenstelle1)}, {B::bdt_cbukreis, Value(f.kreis1)}});
        position(b, "002", "1", "1", "0", "0", "10", {{B::bdt_ckostst, Value(f.kostenstelle2)}, {B::bdt_cbukreis, Value(f.kreis2)}});
        auto p = oeffnen({b});
        ASSERT_TRUE(p);
        EXPECT_EQ(p->kopf().ckostst, s(f.kostenstelle));
        EXPECT_EQ(p->kopf().cbukreis, s(f.kreis));
    }
}

// The folder a new check is filed in: the navigator's current one, the only one of the type,
// else the picker's choice among those of the type; none refuses the opening.
TEST_P(Pruefung, FolderOfTheCheck) {
    namespace K = F::kategorien;
    const qint64 gutschriften = db().scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = 1032", K::kat_nid, K::kTable, K::kat_ntyp)).toLongLong();
    const struct {
        const char* fall;
        std::vector<const char*> ordner;  // folders of type 32
        int wahl;   // the picker's answer: index into `ordner`; -1 cancelled, -2 a folder of another type, -3 no picker asked
        int soll;   // index of the folder taken; -1 refused
    } faelle[] = {
        {"the navigator's folder", {"Zweiter", "Eingang"}, -3, 1},
        {"the only folder", {"Anders"}, -3, 0},
        {"the picker's choice", {"A", "B"}, 1, 1},
        {"the picker cancelled", {"A", "B"}, -1, -1},
        {"a choice of another type", {"A", "B"}, -2, -1},
        {"no folder", {}, -3, -1},
    };
    const qint64 b = beleg(670);
    position(b, "001", "1", "1");
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        messages = std::make_unique<frame::ScriptedMessageService>();
        db().exec(db::sqlText(u"DELETE FROM {} WHERE {} = 32", K::kTable, K::kat_ntyp));
        std::vector<qint64> ids;
        for (const char* name : f.ordner)
            ids.push_back(f_->insert(K::kTable, {{K::kat_ntyp, Value(qint64(32))}, {K::kat_ctext, Value(name)}}));
        int gefragt = 0;
        nav::registerSubsystem(s("ordner"), [&](const QVariantMap& args, QVariantMap& antwort) {
            ++gefragt;
            EXPECT_EQ(args.value(s("typ")).toInt(), 32);
            antwort[s("labort")] = f.wahl == -1;
            antwort[s("nwohin")] = f.wahl >= 0 ? ids[std::size_t(f.wahl)] : gutschriften;
            return true;
        });
        auto p = oeffnen({b});
        nav::registerSubsystem(s("ordner"), {});
        EXPECT_EQ(gefragt, f.wahl == -3 ? 0 : 1);
        if (f.soll < 0) {
            EXPECT_FALSE(p);
            EXPECT_TRUE(messages->shownTexts().contains(s("Sie haben keine Kategorie gewählt")));
            continue;
        }
        ASSERT_TRUE(p);
        EXPECT_EQ(p->ordner, ids[std::size_t(f.soll)]);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Pruefung, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
