// The open-items overview: its lines and balance against the documents behind them, the
// remaining values it corrects (and those it must leave alone), and the form's boxes.
#include "exchange/forms/OffenePostenForm.h"
#include "exchange/statistics/OffenePosten.h"
#include "exchange/statistics/Registration.h"
#include "frame/locks/RecordLocks.h"
#include "platform/db/Cursor.h"
#include "platform/db/RecordLockService.h"
#include "tests/sales/documents/BelegTenant.h"
#include "ui/base/BaseButton.h"

#include <QLineEdit>

namespace mivo::test {
namespace {

namespace st = exchange::statistics;
using db::Decimal;

// Amounts are parsed from text so that they are exact decimals and not rounded doubles. The parse
// result is dereferenced unchecked, so the text must be a valid decimal with a point.
Decimal d(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }

// Runs the overview and its lists in one session, `caller`. Documents are inserted first, then
// `rechnen` computes the figures, and the lists are opened from that result in the same session,
// where the tests read the cursors.
class OffenePostenTest : public BelegTenant {
protected:
    void SetUp() override {
        BelegTenant::SetUp();
        // These tables come on top of what BelegTenant::SetUp prepared, which has to run first
        // because `db` is used here.
        createSchemaTables(*db, {"eingangsrg", "artikel", "artlager", "lagerplatz", "istzeit", "arbeitszeitist"});
        // Tests that set no valuation of their own, such as
        // TheRegisteredValuationCountsLotsOnExistingPlaces, rely on this registration for their
        // stock value.
        exchange::statistics::registerStatisticsServices();
        kunde = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("Becker")}});
        lieferant = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("Stahl AG")}});
        caller = session();
    }
    void TearDown() override {
        // The valuation hook is reached through a free function and does not belong to the
        // fixture. Emptying it keeps a lambda set by one test from serving the next one.
        st::offenePostenBestand() = {};
        // The session was opened on the tenant's database, so it is given up before the base class
        // tears that down.
        caller.reset();
        BelegTenant::TearDown();
    }
    // A document of the customer at a fixed price: its amount is its net value.
    qint64 dok(int art, const char* nr, const char* wert, const char* rest = nullptr, const char* rest2 = nullptr, QVariantMap v = {}) {
        v.insert(s("auf_cfaufnr"), s(nr));
        v.insert(s("auf_lfestpreis"), true);
        v.insert(s("auf_nwert"), s(wert));
        // A caller may name another customer, which the test uses for an internal one and for a
        // key without an address row. Number, value and remaining value in `v` are overwritten by
        // the arguments instead.
        if (!v.contains(s("auf_nadrid")))
            v.insert(s("auf_nadrid"), kunde);
        // Without `rest` the document starts with its full value still open, as if no payment had
        // been deducted. `rest2`, the gross counterpart, is left out of the row when it is not
        // given.
        v.insert(s("auf_nrestwert"), s(rest ? rest : wert));
        if (rest2)
            v.insert(s("auf_nrestwert2"), s(rest2));
        v.insert(s("auf_deing"), QDate(2026, 3, 2));
        return beleg(art, v);
    }
    // `feld` decides what the payment belongs to: `buc_naufid` links it to a sales document,
    // `buc_nergid` to an incoming invoice.
    void buchung(const char* feld, qint64 id, const char* netto, const char* brutto) {
        insert("buchungen", "buc_nid", {{s(feld), id}, {s("buc_nbetragnetto"), s(netto)}, {s("buc_nbetragbrutto"), s(brutto)}});
    }
    // `art` is 0 for an invoice and 1 for a credit note. The supplier and the date are fixed,
    // while `v` can add columns such as the payment date.
    qint64 eingang(int art, const char* nr, const char* netto, QVariantMap v = {}) {
        v.insert(s("erg_nart"), art);
        v.insert(s("erg_crgnr"), s(nr));
        v.insert(s("erg_nrgnetto"), s(netto));
        v.insert(s("erg_nadrid"), lieferant);
        v.insert(s("erg_ddatum"), QDate(2026, 2, 10));
        return insert("eingangsrg", "erg_nid", v);
    }
    // Taken before and after a run, the row version shows whether a row was written at all, even
    // if its amounts came out the same.
    int version(qint64 id) { return field("auftrag", "row_version", "auf_nid", id).toInt(); }
    // The default options carry no locks and no progress callback.
    st::OffenePosten rechnen(st::OffenePostenOptionen o = {}) { return st::offenePostenBerechnen(*caller, o); }
    // The sum of a list's `summe` less, for documents that count their remaining value, what the list's totals row says.
    Decimal listensumme(const st::OffenePosten& p, st::OffenePostenListe liste, const char* spalte) {
        // Opening a list replaces the `details` cursor in `caller`, so a test that inspects rows
        // afterwards sees the list opened last.
        st::offenePostenDetails(*caller, p, liste);
        db::Cursor& c = *caller->cursor(s("details"));
        Decimal summe;
        for (int r = 0; r < c.rowCount(); ++r)
            summe = *Decimal::add(summe, c.value(r, c.fieldIndex(s(spalte))).toDecimal());
        return summe;
    }

    std::unique_ptr<db::DataSession> caller;
    qint64 kunde = 0, lieferant = 0;
};

// Each invoice below stands for one case: counted, part paid, flagged, or left out. The left-out
// sales invoices are worth 700.00 each, so one counted by mistake would shift the totals visibly.
TEST_P(OffenePostenTest, LinesAndBalanceMatchTheirLists) {
    const qint64 intern = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("Eigen")}, {s("adr_lintern"), true}});
    const qint64 ohne = dok(13, "R-1", "1000.00", "1000.00", "1190.00");          // no bookings: full amount, untouched
    const qint64 teil = dok(13, "R-2", "500.00", "500.00", "595.00");             // part payment 200/238
    buchung("buc_naufid", teil, "200.00", "238.00");
    // Net 100 - 60 = 40 and gross 119 - 60 = 59 are what the correction would compute, so nothing
    // is left to write for this row.
    const qint64 passt = dok(13, "R-3", "100.00", "40.00", "59.00");              // values already right
    buchung("buc_naufid", passt, "60.00", "60.00");
    const qint64 auel = dok(13, "R-4", "400.00", nullptr, nullptr, {{s("auf_laül"), true}});
    buchung("buc_naufid", auel, "100.00", "119.00");
    dok(14, "L-1", "300.00", "150.00");
    const qint64 lsAuel = dok(14, "L-2", "80.00", "80.00", nullptr, {{s("auf_laül"), true}});  // in the list, in no line
    dok(51, "G-1", "80.00");
    dok(114, "B-1", "90.00", "60.00");
    dok(13, "R-5", "700.00", nullptr, nullptr, {{s("auf_nadrid"), intern}});     // internal customer
    dok(13, "R-6", "700.00", nullptr, nullptr, {{s("auf_nadrid"), 99999}});      // customer gone
    dok(13, "R-7", "700.00", nullptr, nullptr, {{s("auf_lber"), true}});         // paid
    dok(13, "R-8", "700.00", nullptr, nullptr, {{s("auf_lstorno"), true}});
    eingang(0, "E-1", "300.00");
    // The blanks around the number are deliberate: the message expected further down names the
    // invoice as E-2 without them.
    const qint64 ueber = eingang(0, " E-2 ", "100.00");
    buchung("buc_nergid", ueber, "120.00", "142.80");
    // Only 100 of 500 is booked, but the payment date closes the invoice, so the missing 400 must
    // not appear in `einrg`.
    const qint64 bezahlt = eingang(0, "E-3", "500.00", {{s("erg_dbezahlt"), QDate(2026, 3, 1)}});
    buchung("buc_nergid", bezahlt, "100.00", "119.00");
    eingang(1, "EG-1", "50.00");
    // Must be read before the overview runs, because the run itself writes the corrected remaining
    // values.
    const int versionPasst = version(passt), versionOhne = version(ohne);

    const st::OffenePosten p = rechnen();

    // R-1, R-2 and R-3 with their full values: 1000 + 500 + 100. Payments do not lower this line;
    // they are gathered in `tz`.
    EXPECT_EQ(p.ausrg, d("1600.00"));
    // 200 booked on R-2 plus 60 on R-3. The 100 on the flagged R-4 goes to `tz2`, just as its
    // value goes to `ausrg2`.
    EXPECT_EQ(p.tz, d("260.00"));
    EXPECT_EQ(p.ausrg2, d("400.00"));
    EXPECT_EQ(p.tz2, d("100.00"));
    // Delivery notes count with what remains, 150 of the 300 on L-1. L-2 carries `auf_laül` and
    // adds nothing here.
    EXPECT_EQ(p.ls, d("150.00"));
    EXPECT_EQ(p.bls, d("60.00"));
    EXPECT_EQ(p.ausgu, d("80.00"));
    EXPECT_EQ(p.einrg, d("280.00")) << "300 + 100 - 120 booked on the overpaid one";
    EXPECT_EQ(p.eingu, d("50.00"));
    // 1600 + 400 + 150 + 60 + 50 - 80 - 280 - 260 - 100
    EXPECT_EQ(p.saldo(), d("1540.00"));
    // An overpayment is reported together with the key of the invoice. E-2 has 120 booked against
    // 100, while its -20 still enters the sum.
    ASSERT_EQ(p.fehler.size(), 1u);
    EXPECT_EQ(p.fehler[0].first, s("Überzahlung bei Rechnung E-2"));
    EXPECT_EQ(p.fehler[0].second, ueber);

    // Corrected: 500 - 200 and 595.00 - 238; 400 - 100 and 476.00 - 119. Untouched: no bookings, or already right.
    EXPECT_EQ(amount("auftrag", "auf_nrestwert", "auf_nid", teil), s("300.00"));
    EXPECT_EQ(amount("auftrag", "auf_nrestwert2", "auf_nid", teil), s("357.00"));
    EXPECT_EQ(amount("auftrag", "auf_nrestwert2", "auf_nid", auel), s("357.00"));
    // An unchanged version proves that neither row was written, which comparing amounts alone
    // would not show for R-3.
    EXPECT_EQ(version(passt), versionPasst);
    EXPECT_EQ(version(ohne), versionOhne);
    // R-2 and R-4 are the two corrected ones.
    EXPECT_EQ(p.korrigiert, 2);
    EXPECT_TRUE(p.nichtKorrigiert.isEmpty());

    // Each line equals the sum over its list; the delivery-note lists hold the flagged ones too.
    using L = st::OffenePostenListe;
    EXPECT_EQ(listensumme(p, L::Ausgangsrechnungen, "summe"), p.ausrg);
    EXPECT_EQ(listensumme(p, L::AuelRechnungen, "summe"), p.ausrg2);
    // 150 from L-1 plus 80 from the flagged L-2, so this list adds up to more than `p.ls`.
    EXPECT_EQ(listensumme(p, L::Lieferscheine, "restwert"), d("230.00"));
    EXPECT_EQ(listensumme(p, L::Beschichtungslieferscheine, "restwert"), p.bls);
    EXPECT_EQ(listensumme(p, L::GutschriftenKunden, "summe"), p.ausgu);
    EXPECT_EQ(listensumme(p, L::Eingangsrechnungen, "restwert"), p.einrg);
    EXPECT_EQ(listensumme(p, L::GutschriftenLieferanten, "restwert"), p.eingu) << "a credit note's remaining value is its net";
    // The return value is the type code of the list. The call also reopens `details`, which the
    // row checks below depend on.
    EXPECT_EQ(st::offenePostenDetails(*caller, p, L::Lieferscheine), 14);
    db::Cursor& liste = *caller->cursor(s("details"));
    ASSERT_EQ(liste.rowCount(), 2);
    EXPECT_EQ(liste.value(1, liste.fieldIndex(s("id"))).toInt(), lsAuel);
    EXPECT_EQ(liste.value(1, liste.fieldIndex(s("lfd"))).toInt(), 2);
    db::Cursor& summen = *caller->cursor(s("cursummen"));
    EXPECT_EQ(summen.value(s("name")).toString().trimmed(), s("Summen"));
    EXPECT_EQ(summen.value(s("restwert")).toDecimal(), d("230.00"));
    // Incoming invoices have the type code 32, and the two rows are E-1 and E-2.
    EXPECT_EQ(st::offenePostenDetails(*caller, p, L::Eingangsrechnungen), 32);
    EXPECT_EQ(caller->cursor(s("details"))->rowCount(), 2) << "the fully paid invoice is not open";
}

// With this option the booked 200 still reaches `tz`, but the stored remaining value stays at
// 500.00 although 300.00 would follow from the booking.
TEST_P(OffenePostenTest, CumulativeDownPaymentsSumPartPaymentsButCorrectNothing) {
    const qint64 teil = dok(13, "R-2", "500.00", "500.00", "595.00");
    buchung("buc_naufid", teil, "200.00", "238.00");
    const int vorher = version(teil);
    st::OffenePostenOptionen o;
    o.abschlagKumuliert = true;
    const st::OffenePosten p = rechnen(o);
    EXPECT_EQ(p.tz, d("200.00"));
    EXPECT_EQ(p.korrigiert, 0);
    EXPECT_EQ(version(teil), vorher);
    EXPECT_EQ(amount("auftrag", "auf_nrestwert", "auf_nid", teil), s("500.00"));
}

TEST_P(OffenePostenTest, MissingVatRowGivesGrossWithoutVat) {
    // No VAT row has the key 4711, so the gross is taken as the net 500, and 500 - 100 = 400.
    // Starting from the stored 595.00 would give 495.00 instead.
    const qint64 r = dok(13, "R-9", "500.00", "500.00", "595.00", {{s("auf_nust"), 4711}});
    buchung("buc_naufid", r, "100.00", "100.00");
    rechnen();
    EXPECT_EQ(amount("auftrag", "auf_nrestwert2", "auf_nid", r), s("400.00"));
}

// An invoice someone holds open, or one changed by another workstation after the overview read
// it, keeps its values and is named; the others are corrected.
TEST_P(OffenePostenTest, HeldOrConcurrentlyChangedInvoicesAreSkippedAndNamed) {
    const qint64 offen = dok(13, "R-10", "500.00", "500.00", "595.00");
    const qint64 geaendert = dok(13, "R-11", "500.00", "500.00", "595.00");
    const qint64 frei = dok(13, "R-12", "500.00", "500.00", "595.00");
    for (qint64 id : {offen, geaendert, frei})
        buchung("buc_naufid", id, "100.00", "119.00");
    auto dienst = db::RecordLockService::open(scratch->info());
    frame::RecordLocks sperren(*db, *dienst);
    // The lock is claimed for the same user and through the same object that the run gets below.
    // An invoice therefore counts as being edited even when its holder is the one who opens the
    // overview.
    ASSERT_EQ(sperren.claim(s("auftrag"), offen, kUser, QDateTime::currentDateTime()).status, frame::RecordLocks::Status::Held);
    // The other workstation needs a connection of its own, and it has to live until the callback
    // has run.
    auto zweite = connect();
    st::OffenePostenOptionen o;
    o.sperren = &sperren;
    o.benutzer = kUser;
    // While the first step's progress shows, a second workstation books on R-11.
    o.fortschritt = [&](int wert, const QString&) {
        // Progress is reported with several values; acting on 1 alone places the change after the
        // invoices were read and before they are corrected.
        if (wert != 1)
            return;
        auto andere = session(zweite.get());
        andere->updateWhere(s("auftrag"), {{s("auf_nrestwert"), s("123.00")}}, s("\"auf_nid\" = ?"), {geaendert});
    };
    const st::OffenePosten p = rechnen(o);
    EXPECT_EQ(p.korrigiert, 1);
    // The messages are joined before the search so that the test does not depend on their order.
    ASSERT_EQ(p.nichtKorrigiert.size(), 2);
    EXPECT_TRUE(p.nichtKorrigiert.join(QLatin1Char('|')).contains(s("Rechnung R-10: wird gerade bearbeitet")));
    EXPECT_TRUE(p.nichtKorrigiert.join(QLatin1Char('|')).contains(s("Rechnung R-11: inzwischen geändert")));
    EXPECT_EQ(amount("auftrag", "auf_nrestwert", "auf_nid", offen), s("500.00"));
    EXPECT_EQ(amount("auftrag", "auf_nrestwert", "auf_nid", geaendert), s("123.00")) << "the other workstation's value stays";
    // 500 - 100. The two skipped invoices do not stop the run from correcting this one.
    EXPECT_EQ(amount("auftrag", "auf_nrestwert", "auf_nid", frei), s("400.00"));
    EXPECT_TRUE(sperren.holds(s("auftrag"), offen)) << "the holder keeps its lock";
    EXPECT_FALSE(sperren.holds(s("auftrag"), frei)) << "the correction gives its own lock back";
}

TEST_P(OffenePostenTest, StockAndWorkInProgressComeFromTheValuation) {
    // SetUp has registered a valuation, so it is taken away to see the overview without one: the
    // stock counts as zero and a note says why.
    st::offenePostenBestand() = {};
    {
        const st::OffenePosten p = rechnen();
        EXPECT_EQ(p.lager, Decimal());
        EXPECT_EQ(p.hinweis, QString::fromUtf8(st::kBestandNichtVerfuegbar));
    }
    st::offenePostenBestand() = [](db::Database&) {
        st::Bestandsbewertung b;
        // There are no documents here, so the balance is just 1234.567 - 10.5 = 1224.067, with the
        // third decimal kept.
        b.lager = d("1234.567");
        b.teilfertig = d("-10.5");
        b.lose.push_back({s("A-1"), QDate(2026, 1, 5), s("Blech"), d("3"), d("411.522333"), d("1234.567"), 42});
        b.positionen.push_back({s("AU-7/1"), d("2"), d("3"), d("0"), d("1"), d("5"), d("2"), 77});
        return b;
    };
    const st::OffenePosten p = rechnen();
    EXPECT_TRUE(p.hinweis.isEmpty());
    EXPECT_EQ(p.saldo(), d("1224.067")) << "the valuation is not rounded";
    EXPECT_EQ(st::offenePostenDetails(*caller, p, st::OffenePostenListe::Lagerbestand), 2);
    // The key comes from the lot built above, which shows that the list is filled from the result
    // in `p` and not from stock tables.
    EXPECT_EQ(caller->cursor(s("details"))->value(s("id")).toInt(), 42);
    // The stock list has no totals row. The check is meaningful because this session has opened no
    // other list before.
    EXPECT_FALSE(caller->isOpen(s("cursummen")));
    EXPECT_EQ(st::offenePostenDetails(*caller, p, st::OffenePostenListe::Teilfertig), 11);
    EXPECT_EQ(caller->cursor(s("details"))->value(s("nr")).toString().trimmed(), s("AU-7/1"));
}

// The registered valuation is the key figures' stock value in the overview's variant: lots on an
// existing place with a unit value, not rounded, each with its article.
TEST_P(OffenePostenTest, TheRegisteredValuationCountsLotsOnExistingPlaces) {
    const qint64 platz = insert("lagerplatz", "lpl_nid", {{s("lpl_cbez"), s("Halle")}});
    const qint64 blech = insert("artikel", "art_nid", {{s("art_nnr"), s("A-1")}, {s("art_ckbez"), s("Blech")}, {s("art_llager"), true}});
    insert("artlager", "ala_nid", {{s("ala_nartid"), blech}, {s("ala_nlagid"), platz}, {s("ala_nbestand"), s("3")}, {s("ala_nep"), s("2.25")}});
    insert("artlager", "ala_nid", {{s("ala_nartid"), blech}, {s("ala_nlagid"), platz + 99}, {s("ala_nbestand"), s("5")}, {s("ala_nep"), s("1")}});
    insert("artlager", "ala_nid", {{s("ala_nartid"), blech}, {s("ala_nlagid"), platz}, {s("ala_nbestand"), s("4")}, {s("ala_nep"), s("0")}});
    const st::OffenePosten p = rechnen();
    EXPECT_TRUE(p.hinweis.isEmpty());
    // 3 × 2.25 = 6.75. The second lot lies on a place that does not exist and the third has a unit
    // value of 0; counting the second would give 11.75.
    EXPECT_EQ(p.lager, d("6.75")) << "only the lot on an existing place with a unit value";
    EXPECT_EQ(st::offenePostenDetails(*caller, p, st::OffenePostenListe::Lagerbestand), 2);
    // The row carries the key of the article and not that of the lot.
    EXPECT_EQ(caller->cursor(s("details"))->value(s("id")).toInt(), int(blech));
    EXPECT_EQ(caller->cursor(s("details"))->value(s("name")).toString().trimmed(), s("Blech"));
}

TEST_P(OffenePostenTest, FormShowsAmountsAndANegativeBalanceInRed) {
    // A credit note to a customer is money owed, so on its own it turns the balance negative.
    dok(51, "G-1", "1234.50");
    exchange::forms::OffenePostenForm form(ui::FormSetup{db.get(), nullptr, s("stats3"), 0}, {});
    EXPECT_EQ(form.felder.at(s("sum_ausgu"))->text(), QString::fromUtf8("1.234,50 €"));
    EXPECT_EQ(form.felder.at(s("summe"))->text(), QString::fromUtf8("-1.234,50 €"));
    EXPECT_EQ(form.felder.at(s("summe"))->palette().color(QPalette::Text), QColor(Qt::red));
    dok(13, "R-1", "2000.00");
    // The form has already calculated while opening, so the new invoice appears only after a
    // refresh: 2000.00 - 1234.50 = 765.50.
    form.aktualisieren->click();
    EXPECT_EQ(form.felder.at(s("summe"))->text(), QString::fromUtf8("765,50 €"));
    EXPECT_EQ(form.felder.at(s("summe"))->palette().color(QPalette::Text), QColor(Qt::black));
    // -1 is no type the list returns here, so it would remain visible if the button did not reach
    // the callback.
    int typ = -1;
    exchange::forms::OffenePostenForm mitListe(ui::FormSetup{db.get(), nullptr, s("stats3"), 0},
                                               [&](db::DataSession& ses, int t) {
                                                   typ = t;
                                                   EXPECT_EQ(ses.cursor(s("details"))->rowCount(), 1);
                                               });
    // The click runs the callback before it returns, so `typ` can be checked right after. The
    // credit note is not in this list, which leaves one row.
    mitListe.details.at(st::OffenePostenListe::Ausgangsrechnungen)->click();
    EXPECT_EQ(typ, 13);
}

// Runs each test of the fixture once for every database engine that `engines()` returns.
INSTANTIATE_TEST_SUITE_P(Engines, OffenePostenTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
