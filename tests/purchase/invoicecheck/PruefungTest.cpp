// The check of an invoice against purchase positions: which rows are listed and what each
// proposes, the header's VAT over two rates, the refusals at opening, the interim state.
#include "tests/purchase/invoicecheck/PruefFixture.h"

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

INSTANTIATE_TEST_SUITE_P(Engines, Pruefung, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
