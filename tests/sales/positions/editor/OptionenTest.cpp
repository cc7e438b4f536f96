/*
 * Runs the position editor's free functions against a tenant database, once for each entry of
 * engines(). The tests insert documents and positions, open one position through editor(), call a
 * sales function on it and check its result together with the edited record, the messages shown or
 * the table rows. Where a result has to be stored, the tables are read only after
 * positionSpeichern, because the functions work on the record in memory first. Answers to dialogs
 * are queued in messages before the call that asks, so the order of those lines matters. Replaced
 * position services last until the fixture's TearDown empties the registry.
 */
#include "frame/core/AppEvents.h"
#include "tests/sales/positions/editor/OptionenTenant.h"

#include "frame/dialogs/MessageService.h"
#include "sales/positions/editor/PositionOptionen.h"
#include "stock/PrepaymentLock.h"
#include "sales/documents/Registration.h"
#include "sales/positions/editor/PositionSpeichern.h"

namespace mivo::test {
namespace {

using Optionen = OptionenTenant;

// "ohne Berechnung" on the last charged position marks the document once, with one journal
// entry stored by the save; never in an offer, never while another position is charged.
TEST_P(Optionen, WithoutChargeOnTheLastChargedPosition) {
    struct Fall {
        const char* name;
        int art;
        bool andereBerechnet;
        bool markiert;
    } faelle[] = {
        {"order, last charged position", 11, false, true},
        {"delivery note", 14, false, true},
        {"order with another charged position", 11, true, false},
        {"offer", 10, false, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const qint64 auf = dokument(f.art);
        // The flag means "without charge", hence the negation: andereBerechnet false gives the
        // first position adt_lober true, so position 2 is the last one still charged.
        pos(auf, "1", "1", {{s("adt_lober"), !f.andereBerechnet}});
        auto edit = editor(pos(auf, "2", "1"));
        // Set in the editor only. Nothing has been saved yet, so the function has to take this
        // position's state from the edited record.
        edit->position().setValue(s("adt_lober"), db::Value(true));
        EXPECT_EQ(sales::dokumentOhneBerechnung(*edit), f.markiert);
        // A second click, and clearing the box, change nothing further.
        EXPECT_FALSE(sales::dokumentOhneBerechnung(*edit));
        edit->position().setValue(s("adt_lober"), db::Value(false));
        EXPECT_FALSE(sales::dokumentOhneBerechnung(*edit));
        EXPECT_EQ(zeilen("journal", "jou_naufid = ?", {auf}), 0);  // written with the save
        ASSERT_TRUE(sales::positionSpeichern(*edit));
        // The box is already cleared again at the save, yet the document keeps its mark. The exact
        // journal count also shows that the repeated calls queued no second entry.
        EXPECT_EQ(field("auftrag", "auf_lohne", "auf_nid", auf).toBool(), f.markiert);
        EXPECT_EQ(zeilen("journal", "jou_naufid = ?", {auf}), f.markiert ? 1 : 0);
    }
}

// A credit note's position posted twice raises the stock once: the first posting is reversed.
TEST_P(Optionen, CreditNoteStockPostingTwiceRaisesStockOnce) {
    sales::registerDocumentServices();
    // The destructor empties the process-wide prepayment lock on every way out of the test, so
    // that no lock from here reaches the next test.
    struct Weg {
        ~Weg() { stock::setPrepaymentLock({}); }
    } weg;
    // Location and article carry the same nlagart value 1, and the credit note below names this
    // location in auf_nlplid.
    const qint64 platz = insert("lagerplatz", "lpl_nid", {{s("lpl_cbez"), s("Haupt")}, {s("lpl_lstd"), true}, {s("lpl_nlagart"), 1}});
    const qint64 art = artikel("L-7", {{s("art_llager"), true}, {s("art_nlagart"), 1}});
    const qint64 gs = dokument(51, {{s("auf_nlplid"), platz}, {s("auf_cfaufnr"), s("GS-1")}});
    // A position without adt_nartid is refused before anything is booked. This case has to come
    // first, since its message is expected at index 0 of the shown texts.
    auto ohne = editor(pos(gs, "1", "5"));
    EXPECT_FALSE(sales::lagerbewegungBuchen(*ohne));
    EXPECT_EQ(messages.shownTexts().value(0), s("Kein Artikel"));

    auto edit = editor(pos(gs, "2", "5", {{s("adt_nartid"), art}}));
    // Answering No leaves the stock at 0, which is also the starting point for the rounds below.
    messages.answerMessage(frame::ResultNo);
    EXPECT_FALSE(sales::lagerbewegungBuchen(*edit));
    EXPECT_EQ(zahl("artikel", "art_nbestand", "art_nid", art), s("0"));
    // Each round needs its own two answers, Yes and then Ok. The stock goes from 0 to 5 in the
    // first round; in the second it goes 5 - 5 + 5 = 5, where a posting without the reversal would
    // give 10.
    for (int i = 0; i < 2; ++i) {
        messages.answerMessage(frame::ResultYes);
        messages.answerMessage(frame::ResultOk);
        EXPECT_TRUE(sales::lagerbewegungBuchen(*edit)) << messages.shownTexts().join(s(" | ")).toStdString();
        EXPECT_EQ(zahl("artikel", "art_nbestand", "art_nid", art), s("5"));
    }
    EXPECT_EQ(messages.shownTexts().last(), s("Gebucht"));
}

// The drawing search finds the number in other inquiries, offers and orders only, newest first.
TEST_P(Optionen, DrawingNumberSearch) {
    // The older offer is inserted before the newer order, so a result in insertion order would
    // fail the checks on treffer[0] and treffer[1].
    const qint64 alt = dokument(10, {{s("auf_deing"), QDate(2024, 1, 5)}, {s("auf_cfaufnr"), s("AN-1")}});
    const qint64 neu = dokument(11, {{s("auf_deing"), QDate(2024, 3, 1)}, {s("auf_cfaufnr"), s("AU-9")}});
    const qint64 anfrage = dokument(9, {{s("auf_deing"), QDate(2024, 2, 1)}});
    // Quantity 2 at 12.50 yields the gesamtpreis of 25.00 expected below.
    position(alt, "12.50", "2", {{s("adt_npos"), s("1")}, {s("adt_czgnr"), s("Z-100")}, {s("adt_cprodukt"), s("Welle")}});
    pos(neu, "3", "1", {{s("adt_czgnr"), s("Z-100")}});
    pos(anfrage, "1", "1", {{s("adt_czgnr"), s("Z-1000")}});  // longer number: no hit
    pos(dokument(14), "1", "1", {{s("adt_czgnr"), s("Z-100")}});
    pos(dokument(2), "1", "1", {{s("adt_czgnr"), s("Z-LS")}});
    // The trailing blank must not prevent the match with "Z-100". The edited position lies in neu
    // itself, beside position 3: that order still counts as a hit, but the edited position must
    // not add a third one.
    auto edit = editor(pos(neu, "1", "1", {{s("adt_czgnr"), s("Z-100 ")}}));
    const auto treffer = sales::zeichnungSuchen(*edit);
    ASSERT_EQ(treffer.size(), 2);
    EXPECT_EQ(treffer[0].aufid, neu);
    EXPECT_EQ(treffer[0].art, s("Auftrag"));
    EXPECT_EQ(treffer[1].art, s("Angebot"));
    EXPECT_EQ(treffer[1].nummer, s("AN-1"));
    EXPECT_EQ(treffer[1].artikel, s("Welle"));
    EXPECT_EQ(treffer[1].gesamtpreis, dez("25.00"));

    edit->position().setValue(s("adt_czgnr"), db::Value(s("Z-LS")));
    EXPECT_TRUE(sales::zeichnungSuchen(*edit).isEmpty());  // only a kind that is not searched
    // A number of blanks only counts as no number. The optional out parameter tells this case
    // apart from a search without hits, as both return an empty list.
    edit->position().setValue(s("adt_czgnr"), db::Value(s("  ")));
    bool leer = false;
    EXPECT_TRUE(sales::zeichnungSuchen(*edit, &leer).isEmpty());
    EXPECT_TRUE(leer);
    EXPECT_EQ(messages.shownTexts().last(), s("Bitte geben Sie eine Zeichnungsnummer ein!"));
}

// The copy keeps number, document, week and fix flag, takes texts and prices, names its source
// and deletes this position's calculation first; the question restricts the picker to the customer.
TEST_P(Optionen, CopyFromAnotherPosition) {
    const qint64 quellBeleg = dokument(10);
    // The source differs from the target in number, week and fix flag (7, 22, true against 3, 5,
    // false), so a value copied by mistake shows up in the checks after the save.
    const qint64 quelle = position(quellBeleg, "9.90", "4",
                              {{s("adt_npos"), s("7")}, {s("adt_mpos"), s("Langtext\nder Quelle")}, {s("adt_nkw"), 22},
                               {s("adt_lfix"), true}, {s("adt_cprodukt"), s("Quelle")}});
    const qint64 auf = dokument(11);
    const qint64 p = pos(auf, "3", "1", {{s("adt_nkw"), 5}});
    auto edit = editor(p);
    std::vector<qint64> gefragt;
    int geloescht = 0;
    // Captured by reference: 0 stands for a cancelled choice, and assigning quelle later changes
    // what the installed picker returns.
    qint64 antwort = 0;
    dienste([&](sales::PositionDienste& d) {
        d.quellpositionWaehlen = [&](qint64 kunde) {
            gefragt.push_back(kunde);
            return antwort;
        };
        d.kalkloeschen = [&](sales::PositionEdit&) { ++geloescht; };
    });
    // With No the picker receives 0, meaning no restriction. As it returns 0 too, the copy stops
    // before the calculation is deleted.
    messages.answerMessage(frame::ResultNo);
    EXPECT_FALSE(sales::vonPositionKopieren(*edit));  // nothing chosen
    EXPECT_EQ(geloescht, 0);
    antwort = quelle;
    messages.answerMessage(frame::ResultYes);
    QStringList status;
    const auto verbindung = QObject::connect(&frame::appEvents(), &frame::AppEvents::statusTextChanged,
                                             [&status](const QString& text) { status << text; });
    ASSERT_TRUE(sales::vonPositionKopieren(*edit));
    QObject::disconnect(verbindung);
    EXPECT_EQ(status, QStringList{s("Die Werte der Position 7 wurden übernommen.")}) << "the copy is told";
    // Yes passes the customer's id negated, No passes 0. Here kunde is the fixture's customer, not
    // the lambda parameter of the same name.
    EXPECT_EQ(gefragt, (std::vector<qint64>{0, -kunde}));
    EXPECT_EQ(geloescht, 1);
    // The editor holds the source id in ncopy until the save; afterwards the stored row names it
    // in adt_ncpyid.
    EXPECT_EQ(edit->ncopy, quelle);
    ASSERT_TRUE(sales::positionSpeichern(*edit));
    EXPECT_EQ(text("auftragdetail", "adt_mpos", "adt_nid", p), s("Langtext\nder Quelle"));
    EXPECT_EQ(text("auftragdetail", "adt_cprodukt", "adt_nid", p), s("Quelle"));
    EXPECT_EQ(zahl("auftragdetail", "adt_nmenge", "adt_nid", p), s("4"));
    EXPECT_EQ(zahl("auftragdetail", "adt_nvk", "adt_nid", p), s("9.9"));
    EXPECT_EQ(text("auftragdetail", "adt_npos", "adt_nid", p), s("3"));
    EXPECT_EQ(field("auftragdetail", "adt_naufid", "adt_nid", p).toLongLong(), auf);
    EXPECT_EQ(field("auftragdetail", "adt_nkw", "adt_nid", p).toInt(), 5);
    EXPECT_FALSE(field("auftragdetail", "adt_lfix", "adt_nid", p).toBool());
    EXPECT_EQ(field("auftragdetail", "adt_ncpyid", "adt_nid", p).toLongLong(), quelle);
}

// A unit of kind 6 makes a deduction position and disables the production start.
TEST_P(Optionen, DeductionUnit) {
    const qint64 abzug = insert("mengeneinheit", "ein_nid", {{s("ein_cbez"), s("Abzug")}, {s("ein_ntyp"), 6}});
    auto edit = editor(pos(dokument(11), "1", "1", {{s("adt_neinid"), abzug}}));
    // The return value tells whether the production start stays enabled, so false is the expected
    // result for a deduction unit, not a failure.
    EXPECT_FALSE(sales::abzugspositionAbgleichen(*edit));
    EXPECT_TRUE(edit->position().value(s("adt_labzugpos")).toBool());
    // Changing back to an ordinary unit must clear the flag as well. The function therefore has to
    // run after each change of unit, and it needs no save in between.
    edit->position().setValue(s("adt_neinid"), db::Value(stueck));
    EXPECT_TRUE(sales::abzugspositionAbgleichen(*edit));
    EXPECT_FALSE(edit->position().value(s("adt_labzugpos")).toBool());
}

// The suite name has to be the alias used in the TEST_P lines, not OptionenTenant, or the tests
// would not be instantiated.
INSTANTIATE_TEST_SUITE_P(Engines, Optionen, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
