/*
 * Tests what happens when the user leaves the contact fields or the customer's order number on a
 * document head. Each table row sets the settings, opens a document, writes the field into the
 * buffer, queues an answer if a question is expected and calls the leaving routine. The number of
 * dialogs is compared with the count taken just before, since the list keeps growing over the
 * rows. Nothing here saves the document, so values found in the position table were written by the
 * routine itself.
 */
#include "tests/sales/documents/editor/KundenTenant.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "sales/documents/editor/Kundenkontakte.h"

namespace mivo {
namespace {

using sales::SalesDocument;
using test::s;

const QString kFrage = QStringLiteral("Möchten Sie die Anschrift des Ansprechpartners verwenden?");
const QString kUebernehmen = QStringLiteral("Soll die geänderte Bestell-Nr. in alle Positionen übernommen werden ?");

class Kundenkontakte : public test::KundenTenant {};

// The two contact fields link the contact of equal display text; "Firma" names the commercial
// contact by its short name only. The address question follows a changed commercial text
// unless a "keinansprech" setting says no.
TEST_P(Kundenkontakte, ContactFieldsLinkByTheirDisplayTexts) {
    // The short name differs from first and last name, so a match shows which of the two display
    // texts was compared.
    const qint64 firma = insert("adresse", "adr_nid",
                                {{s("adr_nadrid"), kunde}, {s("adr_canrede"), s("Firma")}, {s("adr_cvname"), s("Hans")},
                                 {s("adr_cname"), s("Schmidt")}, {s("adr_cmatch"), s("Schmidt Technik")}});
    const qint64 herr = kontakt(kunde, "Herr", "Max", "Muster");
    block(herr, 0, "Max Muster\nPostfach 9");
    // Has the same display text as herr but does not belong to the customer, so it must neither
    // appear in the list nor be linked.
    adresse("FREMD", {{s("adr_nadrid"), 0}, {s("adr_canrede"), s("Herr")}, {s("adr_cvname"), s("Max")}, {s("adr_cname"), s("Muster")}});

    // The document is a temporary that is gone after this statement, while the list is still read
    // below.
    const auto liste = sales::kontakte(*neu(sales::belegart::kAuftrag, kunde), true);
    ASSERT_EQ(liste.size(), 2u);
    // Display texts are padded with blanks to 50 characters, so comparing them with a typed text
    // has to disregard the padding.
    EXPECT_EQ(liste[0].text, s("Schmidt Technik").leftJustified(50));
    EXPECT_EQ(liste[1].text, s("Herr Max Muster").leftJustified(50));

    enum Ziel { Keiner, DieFirma, DerHerr };
    struct Fall {
        const char* name;
        bool kaufmaennisch;
        const char* text;
        bool geaendert;
        const char* globalKeinansprech;
        const char* platzKeinansprech;
        int antwort;  // 0: no question expected
        Ziel ziel;
        const char* lieferblock;  // empty: the delivery block stays
    };
    // "Firma Hans Schmidt" links only in the technical list and "Schmidt Technik" only in the
    // commercial one. Without a match the link becomes 0, but a changed commercial text still
    // brings up the question.
    const Fall faelle[] = {
        {"Firma by short name", true, " Schmidt Technik ", true, "0", "0", frame::ResultNo, DieFirma, ""},
        {"Firma by its name is no commercial link", true, "Firma Hans Schmidt", true, "0", "0", frame::ResultNo, Keiner, ""},
        {"technical list names Firma by its name", false, "Firma Hans Schmidt", true, "0", "0", 0, DieFirma, ""},
        {"technical list ignores the short name", false, "Schmidt Technik", true, "0", "0", 0, Keiner, ""},
        {"one character off, still asked", true, "Herr Max Mustr", true, "0", "0", frame::ResultNo, Keiner, ""},
        {"unchanged text, no question", true, "Herr Max Muster", false, "0", "0", 0, DerHerr, ""},
        {"global keinansprech", true, "Herr Max Muster", true, "1", "0", 0, DerHerr, ""},
        {"workstation keinansprech", true, "Herr Max Muster", true, "0", "1", 0, DerHerr, ""},
        {"Yes takes the contact's address", true, "Herr Max Muster", true, "0", "0", frame::ResultYes, DerHerr,
         "Max Muster\nPostfach 9"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        frame::saveglobsetting(s("keinansprech"), s(f.globalKeinansprech));
        frame::savesetting(s("keinansprech"), s(f.platzKeinansprech));
        auto doc = neu(sales::belegart::kAuftrag, kunde);
        // A marker text: if it is still there at the end, the delivery block was not touched.
        doc->auftrag().setValue(s("auf_mans"), s("vorher"));
        const char* feldname = f.kaufmaennisch ? "auf_cansprech" : "auf_cansprech2";
        doc->auftrag().setValue(s(feldname), s(f.text));
        // A link left from before. Expecting 0 in the rows without a match proves that it is
        // cleared and not just left unset.
        doc->auftrag().setValue(s(f.kaufmaennisch ? "auf_nadrid3" : "auf_nadrid4"), 999);
        const std::size_t vorher = messages.shown().size();
        // The value 0 doubles as "no question", so the result constants used in the table must not
        // be 0.
        if (f.antwort)
            messages.answerMessage(f.antwort);
        if (f.kaufmaennisch) {
            // True is returned only when the question was asked and answered with Yes; a
            // successful link alone gives false.
            EXPECT_EQ(sales::kaufmKontaktVerlassen(*doc, f.geaendert), f.antwort == frame::ResultYes);
        } else {
            sales::techKontaktVerlassen(*doc);
        }
        // The commercial text auf_cansprech goes with the link auf_nadrid3, the technical text
        // auf_cansprech2 with auf_nadrid4.
        EXPECT_EQ(feld(*doc, f.kaufmaennisch ? "auf_nadrid3" : "auf_nadrid4").toLongLong(), f.ziel == DieFirma ? firma : f.ziel == DerHerr ? herr : 0);
        EXPECT_EQ(messages.shown().size() - vorher, f.antwort ? 1u : 0u);
        if (f.antwort) {
            EXPECT_EQ(messages.shown().back().text, kFrage);
        }
        EXPECT_EQ(text(*doc, "auf_mans"), *f.lieferblock ? s(f.lieferblock) : s("vorher"));
    }
}

// The customer's order number: duplicates among the orders warn (never block), the number is
// offered to the positions.
TEST_P(Kundenkontakte, OrderNumberDuplicatesWarn) {
    const qint64 andere = adresse("ANDERE");
    // Stored in lower case with blanks around it, so finding it as "ABC-1" needs a comparison that
    // ignores both. The next three documents each differ in one respect: another customer, a
    // production order, an offer.
    dokument(sales::belegart::kAuftrag, {{s("auf_ckonr"), s(" abc-1 ")}, {s("auf_cfaufnr"), s("A-7")}});
    dokument(sales::belegart::kAuftrag, {{s("auf_nadrid"), andere}, {s("auf_ckonr"), s("FREMD-1")}, {s("auf_cfaufnr"), s("A-8")}});
    dokument(sales::belegart::kAuftrag, {{s("auf_ckonr"), s("PROD-1")}, {s("auf_lprod"), true}, {s("auf_cfaufnr"), s("A-9")}});
    dokument(sales::belegart::kAngebot, {{s("auf_ckonr"), s("ANG-1")}, {s("auf_cfaufnr"), s("B-1")}});
    struct Fall {
        const char* name;
        const char* nummer;
        bool geaendert;
        const char* uebergreifend;
        const char* warnungAus;
        std::vector<const char*> gemeldet;
    };
    // The search across customers runs in addition to the one for the own customer. A-7 is found
    // by both and reported twice, A-8 only by the wider one.
    const Fall faelle[] = {
        {"same number in another case and blanks", "ABC-1", true, "0", "0", {"A-7"}},
        {"across customers too: reported twice", "abc-1", true, "1", "0", {"A-7", "A-7"}},
        {"only at another customer, across", "fremd-1", true, "1", "0", {"A-8"}},
        {"only at another customer", "FREMD-1", true, "0", "0", {}},
        {"only a production order", "PROD-1", true, "1", "0", {}},
        {"only an offer", "ANG-1", true, "1", "0", {}},
        {"not changed", "ABC-1", false, "0", "0", {}},
        {"warning switched off", "ABC-1", true, "1", "1", {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Going by the rows, "1" here switches the search across customers on, while "1" in the
        // next setting switches the warning off.
        frame::saveglobsetting(s("KeineDoppelteBestellnummerAdressuebergreifend"), s(f.uebergreifend));
        frame::saveglobsetting(s("WarnungDoppelteBestellnummer"), s(f.warnungAus));
        // The document stays unsaved, so its number is no duplicate for the rows that follow.
        auto doc = neu(sales::belegart::kAuftrag, kunde);
        doc->auftrag().setValue(s("auf_ckonr"), s(f.nummer));
        const std::size_t vorher = messages.shown().size();
        // Duplicates never turn the result to true; in the test below, true stands for a Yes to
        // the question about the positions.
        EXPECT_FALSE(sales::bestellnummerVerlassen(*doc, f.geaendert));
        // Must be an ASSERT, because the loop below indexes the dialogs by the expected count and
        // would run past the end if fewer were shown.
        ASSERT_EQ(messages.shown().size() - vorher, f.gemeldet.size());
        for (std::size_t i = 0; i < f.gemeldet.size(); ++i) {
            const frame::ShownDialog& d = messages.shown()[vorher + i];
            EXPECT_EQ(d.text, s("Diese Bestellnummer wird bereits für Auftrag \"%1\" verwendet!").arg(s(f.gemeldet[i])));
            EXPECT_EQ(d.title, s("mivo"));
        }
        EXPECT_EQ(text(*doc, "auf_ckonr"), s(f.nummer).trimmed());
    }
}

// Yes writes the number into every position at once; an emptied number empties them; No, an
// unchanged field or the settings leave them.
TEST_P(Kundenkontakte, OrderNumberIntoPositions) {
    struct Fall {
        const char* name;
        const char* nummer;
        bool geaendert;
        int antwort;  // 0: not asked
        const char* platz;
        const char* abfrageAus;
        const char* erwartet;
    };
    // Either setting at "1" suppresses the question, and then the positions keep "ALT": no
    // question means no transfer, not a silent one.
    const Fall faelle[] = {
        {"Yes", "B-42", true, frame::ResultYes, "0", "0", "B-42"},
        {"emptied and Yes", "", true, frame::ResultYes, "0", "0", ""},
        {"No", "B-42", true, frame::ResultNo, "0", "0", "ALT"},
        {"unchanged", "B-42", false, 0, "0", "0", "ALT"},
        {"workstation asks nothing", "B-42", true, 0, "1", "0", "ALT"},
        {"global asks nothing", "B-42", true, 0, "0", "1", "ALT"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        frame::savesetting(s("Keine Abfrage für Positionen"), s(f.platz));
        frame::saveglobsetting(s("AbfrageGeänderteBestellnummer"), s(f.abfrageAus));
        // Each row gets its own order and positions, because a Yes changes the stored positions
        // for good.
        const qint64 id = dokument(sales::belegart::kAuftrag, {{s("auf_ckonr"), s("ALT")}});
        const qint64 p1 = position(id, "10", "1", {{s("adt_ckonr"), s("ALT")}});
        const qint64 p2 = position(id, "20", "2", {{s("adt_ckonr"), s("ALT")}});
        auto doc = vorhanden(id);
        doc->auftrag().setValue(s("auf_ckonr"), s(f.nummer));
        if (f.antwort)
            messages.answerMessage(f.antwort);
        const std::size_t vorher = messages.shown().size();
        EXPECT_EQ(sales::bestellnummerVerlassen(*doc, f.geaendert), f.antwort == frame::ResultYes);
        // The position count is expected in each row, including those where nothing is
        // transferred.
        EXPECT_EQ(doc->anzpos, 2);
        EXPECT_EQ(messages.shown().size() - vorher, f.antwort ? 1u : 0u);
        if (f.antwort) {
            EXPECT_EQ(messages.shown().back().text, kUebernehmen);
            EXPECT_EQ(messages.shown().back().title, s("Übernehmen"));
        }
        // Reads the stored rows although no save was called, which shows that Yes writes them
        // immediately.
        for (qint64 p : {p1, p2})
            EXPECT_EQ(field("auftragdetail", "adt_ckonr", "adt_nid", p).toString().trimmed(), s(f.erwartet));
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Kundenkontakte, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
