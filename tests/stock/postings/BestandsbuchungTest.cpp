// The manual posting's run over a small stock: the modes, the refusals in their order, the
// fixed parcel, transfers tested whole and booked in one transaction.
#include "frame/dialogs/MessageService.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "stock/postings/AuftragsPosition.h"
#include "stock/postings/Bestandsbuchung.h"
#include "stock/postings/Lagerposten.h"
#include "tests/stock/postings/PostingsFixture.h"

#include <functional>

using namespace mivo;
using namespace mivo::test;
using db::Value;
namespace F = mivo::fields;
namespace L = F::lagerbewegungen;
namespace A = F::artlager;
namespace O = F::auftrag;
using stock::postings::BestandsbuchungEingabe;
using stock::postings::BestandsbuchungMeldung;
using stock::postings::Buchungsart;

namespace {

// What a case's setup and check share beyond the input. The test makes a new one for each case, so
// nothing carries over to the next.
struct Stand {
    qint64 p1 = 0;  // 10 of the screw in Halle 1
    frame::ScriptedMessageService* messages = nullptr;
    // Reads the article's parcels from the database at the moment of the call, so a setup has to
    // create its parcel first. With too few parcels at() throws instead of returning a wrong row.
    stock::postings::Lagerposten zeile(Lager& x, qint64 artikel, int i = 0) {
        return stock::postings::lagerposten(x.f.db(), artikel).at(std::size_t(i));
    }
};

// One run of the manual posting. setup changes an input that already names the screw and "Halle
// 1", meldung is the exact text the run must end with, and check looks at what the database holds
// afterwards.
struct Fall {
    const char* name;
    std::function<void(Lager&, BestandsbuchungEingabe&, Stand&)> setup;
    QString meldung;
    std::function<void(Lager&, const BestandsbuchungMeldung&, Stand&)> check;
};

// TRIM makes the comparison independent of blanks stored around the text; the parameter itself
// must come without them.
QString lagText(const char* feld) { return db::sqlText(u"TRIM({}) = ?", feld); }
QString gleich(const char* feld) { return db::sqlText(u"{} = ?", feld); }

// The common check of the refusals. It relies on the parcel p1 having been created with 10 and
// without a movement, so one movement row anywhere in the table already means that something was
// posted.
void nichtsGebucht(Lager& x, const BestandsbuchungMeldung& m, Stand& s) {
    EXPECT_TRUE(m.abgelehnt);
    EXPECT_EQ(m.icon, frame::IconStop);
    EXPECT_EQ(x.f.stock(s.p1), dec("10"));
    EXPECT_EQ(x.bewegungen(), 0);
}

// Creates an order and one position of the screw on it, and returns the id of the position, not of
// the order. kopf adds fields to the order header, such as a lock or a payment term, for the cases
// that need the order refused.
qint64 auftragsposition(Lager& x, const char* nummer, const stock::FieldValues& kopf = {}) {
    namespace D = F::auftragdetail;
    stock::FieldValues o{{O::auf_nstatus, Value(11)}, {O::auf_cfaufnr, Value(nummer)}};
    o.insert(o.end(), kopf.begin(), kopf.end());
    const qint64 auf = x.f.insert(O::kTable, o);
    return x.f.insert(D::kTable, {{D::adt_naufid, Value(auf)}, {D::adt_nartid2, Value(x.schraube)}, {D::adt_npos, Value("1")}});
}

const QString kGebucht = QStringLiteral("gebucht");

// The cases are independent of each other and of their order. Those that do not set e.art run in
// the default mode, which issues. The cases from "no article" to the locked document also leave
// the quantity unset and still expect their own text, so these checks have to come before the one
// for the quantity.
std::vector<Fall> faelle() {
    return {
        {"mode 1 issues the quantity as \"Abgang\"", [](Lager&, BestandsbuchungEingabe& e, Stand&) { e.menge = dec("5"); }, kGebucht,
         [](Lager& x, const BestandsbuchungMeldung& m, Stand& s) {
             EXPECT_EQ(m.icon, frame::IconInformation);
             // 10 in the parcel less 5 issued leaves 5.
             EXPECT_EQ(x.f.stock(s.p1), dec("5"));
             EXPECT_EQ(x.bewegungen(lagText(L::lag_nlnr), {QStringLiteral("Abgang")}), 1);
         }},
        {"mode 1 with -5 receives 5 as \"Zugang\"", [](Lager&, BestandsbuchungEingabe& e, Stand&) { e.menge = dec("-5"); }, kGebucht,
         [](Lager& x, const BestandsbuchungMeldung&, Stand& s) {
             // Issuing -5 turns into receiving 5, so 10 becomes 15, and the default text follows
             // the real direction rather than the chosen mode.
             EXPECT_EQ(x.f.stock(s.p1), dec("15"));
             EXPECT_EQ(x.bewegungen(lagText(L::lag_nlnr), {QStringLiteral("Zugang")}), 1);
         }},
        {"mode 2 with -5 receives 5",
         [](Lager&, BestandsbuchungEingabe& e, Stand&) {
             // In this mode the sign does not turn the direction round: -5 still raises the stock
             // from 10 to 15. Compare mode 1, where the same -5 changes an issue into a receipt.
             e.art = Buchungsart::InsLager;
             e.menge = dec("-5");
             e.buchungstext = QStringLiteral("Fund");
         },
         kGebucht,
         [](Lager& x, const BestandsbuchungMeldung&, Stand& s) {
             EXPECT_EQ(x.f.stock(s.p1), dec("15"));
             EXPECT_EQ(x.bewegungen(lagText(L::lag_nlnr), {QStringLiteral("Fund")}), 1) << "the entered text";
         }},
        {"no article", [](Lager&, BestandsbuchungEingabe& e, Stand&) { e.artikel = 0; }, QStringLiteral("Bitte gültigen Artikel eingeben"),
         nichtsGebucht},
        {"an unknown place", [](Lager&, BestandsbuchungEingabe& e, Stand&) { e.lagerort = QStringLiteral("Halle 9"); },
         QStringLiteral("Lagerort nicht gefunden"), nichtsGebucht},
        {"two places of the typed name",
         [](Lager& x, BestandsbuchungEingabe& e, Stand&) {
             // The two names differ only in a trailing blank and the typed one has a leading
             // blank, so all three are equal once trimmed. The run must refuse rather than pick
             // one of the places.
             x.f.place(QStringLiteral("Halle 1 "));
             e.lagerort = QStringLiteral(" Halle 1");
         },
         QStringLiteral("Bezeichnung des Lagerortes nicht eindeutig"), nichtsGebucht},
        {"the position's document is locked",
         [](Lager& x, BestandsbuchungEingabe& e, Stand&) {
             // The lock sits on the order header, while the input names only the position, so the
             // run has to go from the position to its order to find it.
             e.nadtid = auftragsposition(x, "A-9", {{O::auf_lsperre2, Value(true)}});
         },
         stock::postings::kAuftragGesperrt,
         [](Lager& x, const BestandsbuchungMeldung& m, Stand& s) {
             // Besides the usual refusal, this message has its own title and a display time of 5
             // seconds.
             nichtsGebucht(x, m, s);
             EXPECT_EQ(m.titel, QStringLiteral("Gesperrt"));
             EXPECT_EQ(m.sekunden, 5);
         }},
        {"no quantity", [](Lager&, BestandsbuchungEingabe&, Stand&) {}, QStringLiteral("Bitte geben Sie eine Menge ein"), nichtsGebucht},
        {"mode 3 from a listed parcel: out of it, into a parcel of the target place",
         [](Lager& x, BestandsbuchungEingabe& e, Stand& s) {
             e.art = Buchungsart::UmbuchenLagerort;
             // Taken from the listing as the form would do it, so the issue is bound to this
             // parcel and not just to the place.
             e.gewaehlt = s.zeile(x, x.schraube);
             e.lagerort2 = QStringLiteral("Halle 2");
             e.menge = dec("4");
         },
         kGebucht,
         [](Lager& x, const BestandsbuchungMeldung&, Stand& s) {
             // 4 of the 10 leave the parcel, 6 stay, and the 4 lie in a new parcel at "Halle 2".
             // The article's total is therefore still 10.
             EXPECT_EQ(x.f.stock(s.p1), dec("6"));
             EXPECT_EQ(x.f.count(A::kTable, gleich(A::ala_nlagid), {x.halle2}), 1);
             EXPECT_EQ(x.bestand(x.schraube), dec("10")) << "a transfer never changes the stock";
             // Only the issue refers to p1; the receipt belongs to the parcel at the target place.
             EXPECT_EQ(x.bewegungen(gleich(L::lag_nalaid), {s.p1}), 1);
         }},
        {"mode 3 with a negative quantity is refused",
         [](Lager&, BestandsbuchungEingabe& e, Stand&) {
             // Source and target place both exist here, so only the sign can be the cause of the
             // refusal.
             e.art = Buchungsart::UmbuchenLagerort;
             e.lagerort2 = QStringLiteral("Halle 2");
             e.menge = dec("-4");
         },
         QStringLiteral("Negative Mengen können nicht umgebucht werden. Bitte geben Sie die Menge positiv ein und wählen Sie die "
                        "Richtung über die Lagerorte."),
         nichtsGebucht},
        {"mode 3 to an unknown target place is refused before the issue",
         [](Lager&, BestandsbuchungEingabe& e, Stand&) {
             // The source could supply the 4, so the refusal comes from the target place alone,
             // and p1 must still hold its 10.
             e.art = Buchungsart::UmbuchenLagerort;
             e.lagerort2 = QStringLiteral("Halle 9");
             e.menge = dec("4");
         },
         QStringLiteral("Lagerort nicht gefunden"), nichtsGebucht},
        {"mode 4 through one parcel, from the source to the target position",
         [](Lager& x, BestandsbuchungEingabe& e, Stand& s) {
             e.art = Buchungsart::UmbuchenAuftrag;
             e.gewaehlt = s.zeile(x, x.schraube);
             // Two separate orders, so that the check can tell by the order number which side of
             // the transfer a movement belongs to.
             e.nadtid = auftragsposition(x, "A-1");
             e.nadtid2 = auftragsposition(x, "A-2");
             e.menge = dec("3");
         },
         kGebucht,
         [](Lager& x, const BestandsbuchungMeldung&, Stand& s) {
             // The parcel gives 3 and takes 3 back, so it ends at 10. The two movements on it are
             // the only trace of the transfer.
             EXPECT_EQ(x.f.stock(s.p1), dec("10"));
             EXPECT_EQ(x.bewegungen(gleich(L::lag_nalaid), {s.p1}), 2);
             EXPECT_EQ(x.f.count(A::kTable), 1) << "no other parcel";
             // Goes from the movement to its position and on to the order number. The negative
             // quantity picks the issue, which must lie on A-1, the source; swapped positions
             // would give 0 here although stock and movement count were right.
             EXPECT_EQ(x.bewegungen(db::sqlText(u"{} < 0 AND {} IN (SELECT {} FROM {} WHERE {} IN (SELECT {} FROM {} WHERE TRIM({}) = ?))",
                                                L::lag_nmenge, L::lag_nadtid, F::auftragdetail::adt_nid, F::auftragdetail::kTable,
                                                F::auftragdetail::adt_naufid, O::auf_nid, O::kTable, O::auf_cfaufnr),
                                    {QStringLiteral("A-1")}),
                       1)
                 << "the issue on the source position";
         }},
        {"mode 4 with the target field left empty: the receipt goes without a position",
         [](Lager& x, BestandsbuchungEingabe& e, Stand& s) {
             // nadtid2 keeps its default, which stands for an empty target field and is no reason
             // to refuse.
             e.art = Buchungsart::UmbuchenAuftrag;
             e.gewaehlt = s.zeile(x, x.schraube);
             e.nadtid = auftragsposition(x, "A-4");
             e.menge = dec("2");
         },
         kGebucht,
         [](Lager& x, const BestandsbuchungMeldung&, Stand& s) {
             EXPECT_EQ(x.f.stock(s.p1), dec("10"));
             // The receipt is stored with position 0, while the issue keeps the position of A-4.
             EXPECT_EQ(x.bewegungen(db::sqlText(u"{} > 0 AND {} = 0", L::lag_nmenge, L::lag_nadtid)), 1);
             EXPECT_EQ(x.bewegungen(db::sqlText(u"{} < 0 AND {} <> 0", L::lag_nmenge, L::lag_nadtid)), 1);
         }},
        {"mode 4 whose target order awaits its prepayment: no issue is left",
         [](Lager& x, BestandsbuchungEingabe& e, Stand& s) {
             // A payment term with the prepayment flag set; the order refers to it through
             // auf_nskonid, and that alone makes the target position refuse the receipt.
             const qint64 vorkasse = x.f.insert(F::skonto::kTable, {{F::skonto::sko_lvorkasse, Value(true)}});
             e.art = Buchungsart::UmbuchenAuftrag;
             e.gewaehlt = s.zeile(x, x.schraube);
             // Only the target is given, so the refusal cannot come from the source. The message
             // wraps the order's own reason in the sentence about the transfer, and nichtsGebucht
             // shows that the issue has not stayed behind.
             e.nadtid2 = auftragsposition(x, "A-3", {{O::auf_nskonid, Value(vorkasse)}});
             e.menge = dec("3");
         },
         QStringLiteral("Die Umbuchung wurde nicht durchgeführt: Der Auftrag \"A-3\" muss erst bezahlt werden!\rAls "
                        "Zahlungsbedingung ist Vorkasse hinterlegt!"),
         nichtsGebucht},
        {"a non-stock article answered No: \"Kein Lagerteil\"",
         [](Lager& x, BestandsbuchungEingabe& e, Stand& s) {
             e.artikel = x.dienst;
             e.menge = dec("1");
             // Queued here, ahead of the answer the test adds after setup, because the question
             // comes before the closing message.
             s.messages->answerMessage(frame::ResultNo);
         },
         QStringLiteral("Kein Lagerteil"),
         [](Lager& x, const BestandsbuchungMeldung& m, Stand& s) {
             nichtsGebucht(x, m, s);
             // Answering No must also leave the article itself unchanged.
             EXPECT_FALSE(x.f.value(F::artikel::kTable, x.dienst, F::artikel::art_llager).toBool());
         }},
        {"a non-stock article answered Yes becomes one and is booked",
         [](Lager& x, BestandsbuchungEingabe& e, Stand& s) {
             e.artikel = x.dienst;
             // In the default mode -2 is a receipt, so the article, which has no stock yet, can be
             // booked and ends at 2.
             e.menge = dec("-2");
             s.messages->answerMessage(frame::ResultYes);
         },
         kGebucht,
         [](Lager& x, const BestandsbuchungMeldung&, Stand&) {
             EXPECT_TRUE(x.f.value(F::artikel::kTable, x.dienst, F::artikel::art_llager).toBool());
             EXPECT_EQ(x.bestand(x.dienst), dec("2"));
         }},
        {"a parcel taken, then its length changed: the routine posts beside it",
         [](Lager& x, BestandsbuchungEingabe& e, Stand& s) {
             // The parcel is 6000 long and holds 2. The input chooses it but then asks for 3000,
             // so the chosen parcel no longer fits the entered measures.
             x.f.parcel(x.profil, x.halle1, "2", {}, {}, {{A::ala_nh, Value::numeric(dec("6000"), 2)}});
             e.artikel = x.profil;
             e.gewaehlt = s.zeile(x, x.profil);
             e.laenge = dec("3000");
             e.art = Buchungsart::InsLager;
             e.menge = dec("1");
         },
         kGebucht,
         [](Lager& x, const BestandsbuchungMeldung&, Stand&) {
             // The piece of 3000 gets a parcel of its own instead of being added to the one of
             // 6000: two parcels, 2 + 1 = 3 in total.
             EXPECT_EQ(x.f.parcelsOf(x.profil).size(), 2u);
             EXPECT_EQ(x.bestand(x.profil), dec("3"));
         }},
    };
}

}  // namespace

TEST_P(PostingsTest, ManualPostingRunsItsModeOrNamesTheRefusal) {
    for (const Fall& c : faelle()) {
        SCOPED_TRACE(c.name);
        // A new stock for each case. The checks count over whole tables, so rows left by the case
        // before would make them fail.
        Lager x(StockTenant::forEngine(GetParam()).db());
        Stand s;
        s.messages = &messages;
        // The only parcel at the start. Several checks depend on this and on the quantity of 10.
        s.p1 = x.f.parcel(x.schraube, x.halle1, "10");
        BestandsbuchungEingabe e;
        e.artikel = x.schraube;
        e.lagerort = QStringLiteral("Halle 1");
        e.datum = QDate(2026, 5, 4);
        // Runs before the closing answer is queued, so that answers a setup has scripted are used
        // first.
        c.setup(x, e, s);
        messages.answerMessage(frame::ResultOk);
        const BestandsbuchungMeldung m = stock::postings::bestandsbuchungBuchen(ctx, e);
        EXPECT_EQ(m.text, c.meldung);
        // back() on an empty list is undefined, so the test stops here if no message came.
        ASSERT_FALSE(messages.shown().empty());
        EXPECT_EQ(messages.shown().back().text, c.meldung) << "the one message ending the run";
        c.check(x, m, s);
        // Checked after refusals as well: a refused run must not leave stock and movements
        // disagreeing.
        x.invariantenPruefen();
    }
}

// The receiving half of a transfer between places cannot be written: its issue goes back too.
TEST_P(PostingsTest, ManualTransferWhoseReceiptFailsLeavesNoIssue) {
    Lager x(db());
    const qint64 p1 = x.f.parcel(x.schraube, x.halle1, "10");
    BestandsbuchungEingabe e;
    e.art = Buchungsart::UmbuchenLagerort;
    e.artikel = x.schraube;
    e.lagerort = QStringLiteral("Halle 1");
    e.lagerort2 = QStringLiteral("Halle 2");
    e.menge = dec("4");
    // Switched on only after the parcel exists and only for the target place, so the issue at
    // "Halle 1" can still be written and there is something to take back.
    bewegungenScheiternAuf(db(), x.halle2);
    messages.answerMessage(frame::ResultOk);
    const BestandsbuchungMeldung m = stock::postings::bestandsbuchungBuchen(ctx, e);
    // Ended before the checks, so that an assertion failing below cannot leave the failure
    // switched on.
    scheiternBeenden(db());
    EXPECT_TRUE(m.abgelehnt);
    // Only the beginning is compared: the rest gives the reason, here a failed write, whose
    // wording depends on the engine.
    EXPECT_TRUE(m.text.startsWith(QStringLiteral("Die Umbuchung wurde nicht durchgeführt: "))) << m.text.toStdString();
    EXPECT_EQ(x.f.stock(p1), dec("10"));
    EXPECT_EQ(x.bewegungen(), 0);
    x.invariantenPruefen();
}

TEST_P(PostingsTest, EarlierPostingTextsAreOfferedMostUsedFirst) {
    Lager x(db());
    // "Bruch" counts three times because the blanks around one of them are ignored, "Fund" and
    // "Muster" once each, and the empty text is dropped. The two with equal counts still have a
    // fixed order in the expected list.
    for (const char* text : {"Bruch", "Fund", "Bruch", " Bruch ", "", "Muster"})
        x.f.insert(L::kTable, {{L::lag_nartid, Value(x.schraube)}, {L::lag_nlnr, Value(text)}});
    // Differs from the rows above by its lag_nbtdid, which alone keeps the text out of the list.
    x.f.insert(L::kTable, {{L::lag_nartid, Value(x.schraube)}, {L::lag_nlnr, Value("Wareneingang")}, {L::lag_nbtdid, Value(5)}});
    EXPECT_EQ(stock::postings::fruehereBuchungstexte(db()),
              (QStringList{QStringLiteral("Bruch"), QStringLiteral("Fund"), QStringLiteral("Muster")}))
        << "texts of purchase postings are not offered";
}
