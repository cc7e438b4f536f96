/*
 * Checks which header fields are shown for a document kind, the suggestions for execution classes,
 * and what leaving the customer or the VAT key and pressing the text button do. Work beyond the
 * header itself goes through callbacks handed over with setBelegformDienste, which must be
 * installed before the handler is called. Where the needed callback is absent, the handler shows a
 * box, returns false and leaves the document as it was. Changes are checked in the document's
 * buffer, without a save.
 */
#include "tests/sales/documents/editor/KopfTenant.h"

#include "sales/documents/editor/Kopffelder.h"
#include "sales/documents/editor/Kopfkunde.h"

namespace mivo {
namespace {

using test::s;

class Kopffelder : public test::KopfTenant {};

TEST_P(Kopffelder, FieldsShownByKindAndSettings) {
    struct Fall {
        const char* name;
        int art;
        const char* caption;
        const char* bauvorhaben;
        const char* din;
        // buchungsdatum, vorgaengerBox, vorgaengerDatum, gewicht+abruf, bauvorhaben, angebotGueltig, schuecal, din
        const char* sichtbar;
        const char* bestellNr;
    };
    // The caption matters as well as the kind: toblin_din is "1" for offer, order and invoice, yet
    // the invoice's "R-1" caption leaves the last sign at "-". Booking dates appear for invoice
    // and credit note, the offer's validity for inquiry and offer.
    const Fall faelle[] = {
        {"inquiry", 9, "Anfragen", "0", "0", "---+++--", "Anfrage-Nr. (Kunde)"},
        {"offer", 10, "A-1 Angebote", "0", "1", "-+++++-+", "Anfrage-Nr. (Kunde)"},
        {"order with DIN", 11, "A-1 Aufträge", "0", "1", "-++++-++", "Bestell-Nr. (Kunde)"},
        {"invoice: caption hides DIN", 13, "R-1 RECHNUNGEN", "1", "1", "++++----", "Bestell-Nr. (Kunde)"},
        {"credit note", 51, "G-1 Gutschriften", "0", "0", "+++++---", "Bestell-Nr. (Kunde)"},
        {"template", 53, "Wiederkehrende", "0", "0", "--+++---", "Bestell-Nr. (Kunde)"},
        {"packing list", 1414, "Packzettel", "1", "0", "-++-----", "Bestell-Nr. (Kunde)"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // A "1" hides the field: the invoice and the packing list have "-" in the fifth place, the
        // rows with "0" have "+".
        frame::saveglobsetting(s("Bauvorhaben"), s(f.bauvorhaben));
        frame::saveglobsetting(s("toblin_din"), s(f.din));
        const sales::KopffelderAnsicht k = sales::kopffelderAnsicht(f.art, s(f.caption));
        QString ist;
        // Two flags share the fourth sign, so "+" proves both are on, while "-" proves just that
        // at least one is off.
        for (bool b : {k.buchungsdatum, k.vorgaengerBox, k.vorgaengerDatum, k.gewichtManuell && k.abruf, k.bauvorhaben,
                       k.angebotGueltig, k.schuecal, k.din})
            ist += b ? u'+' : u'-';
        EXPECT_EQ(ist, s(f.sichtbar));
        EXPECT_EQ(k.bestellNr, s(f.bestellNr));
    }
}

TEST_P(Kopffelder, ExecutionClassesOfferedMostUsedFirst) {
    EXPECT_TRUE(sales::dinVorschlaege().isEmpty());
    // EXC3 arrives three times, once with blanks around it, and EXC2 once. The result shows that
    // blanks are trimmed before counting, that the empty text is not kept, and that frequency
    // beats the order of entry.
    for (const char* w : {"EN 1090-2 EXC2", "EN 1090-2 EXC3", "EN 1090-2 EXC3", "", " EN 1090-2 EXC3 "})
        sales::dinMerken(s(w));
    EXPECT_EQ(sales::dinVorschlaege(), QStringList({s("EN 1090-2 EXC3"), s("EN 1090-2 EXC2")}));
}

TEST_P(Kopffelder, CustomerChangeTakesTheCustomersValuesOrGoesBack) {
    frame::saveglobsetting(s("Offene Rechnungen anzeigen"), s("1"));
    const qint64 neu = adresse("NEU");
    struct Fall {
        const char* name;
        int art;
        bool dienste;
        const char* aufrufe;
        // 0 stands for the customer the document had before.
        qint64 kundeDanach;
    };
    const Fall faelle[] = {
        {"order shows open invoices", 11, true, "werte,offen,notizen", neu},
        {"offer does not", 10, true, "werte,notizen", neu},
        {"without customer values: back to the old customer", 11, false, "", 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QStringList aufrufe;
        sales::BelegformDienste d;
        if (f.dienste) {
            // The callbacks record their names, so the joined text checks the order too: customer
            // values first, then open invoices, then notes.
            d.neueAdresse = [&](sales::SalesDocument&) { aufrufe << s("werte"); };
            d.offeneRechnungen = [&](sales::SalesDocument&, qint64 adrid) {
                EXPECT_EQ(adrid, neu);
                aufrufe << s("offen");
            };
            d.shownotes = [&](sales::SalesDocument&) { aufrufe << s("notizen"); };
        }
        // Replaces the whole set. In the last row this is an empty one, which removes the
        // callbacks of the rows before it.
        sales::setBelegformDienste(d);
        auto doc = oeffnen(dokument(f.art));
        setze(*doc, "auf_nadrid", db::Value(neu));
        if (!f.dienste)
            messages.answerMessage(frame::ResultOk);
        // The buffer already holds the new customer, so the old id has to be passed in; it is what
        // the handler puts back when the values cannot be taken over.
        EXPECT_EQ(sales::kundeVerlassen(*doc, kunde), f.dienste);
        EXPECT_EQ(aufrufe.join(u','), s(f.aufrufe));
        EXPECT_EQ(doc->auftrag().value(s("auf_nadrid")).toInt(), f.kundeDanach ? f.kundeDanach : kunde);
    }
    EXPECT_TRUE(messages.shownTexts().contains(s("Kundenwerte übernehmen nicht verfügbar")));
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'\n').toStdString();
}

TEST_P(Kopffelder, VatKeyChangeDeterminesTheRevenueAccount) {
    konto("8400");
    const qint64 k8300 = konto("8300");
    // The VAT key names its account by the number "8300", but the document must receive that
    // account's row id. The account 8400 exists so that a wrong pick would show.
    const qint64 ust7 = ust(1, QDate(2000, 1, 1), "7", "8300");
    auto doc = oeffnen(dokument(13));
    setze(*doc, "auf_nust", db::Value(ust7));
    sales::ustVerlassen(*doc);
    EXPECT_EQ(doc->auftrag().value(s("auf_nkonid")).toInt(), k8300);
}

TEST_P(Kopffelder, TextButtonOpensTheMemoEditorOnTheField) {
    auto doc = oeffnen(dokument(11));
    // This half has to run before the callback is installed below: without it the button reports a
    // box and returns false.
    messages.answerMessage(frame::ResultOk);
    EXPECT_FALSE(sales::textBearbeiten(*doc, s("auf_cbv")));
    EXPECT_EQ(messages.shown().back().text, s("Text bearbeiten nicht verfügbar"));
    QString feld;
    sales::BelegformDienste d;
    d.textBearbeiten = [&](sales::SalesDocument&, const QString& f) { feld = f; };
    sales::setBelegformDienste(d);
    EXPECT_TRUE(sales::textBearbeiten(*doc, s("auf_cliefer")));
    // The editor is given the field together with its table, "auftrag.auf_cliefer", although the
    // caller passed the bare field name.
    EXPECT_EQ(feld, s("auftrag.auf_cliefer"));
}

INSTANTIATE_TEST_SUITE_P(Engines, Kopffelder, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
