/*
 * Tests the values a document takes from its customer: payment term, defaults, tax and revenue
 * account, text blocks, postal blocks and important notes. Master data has to be inserted before
 * the document is opened, because the opening already fills a new document from it. Some tests
 * only look at that result, others change a buffered field and call a single routine again. The
 * text block test also exchanges the registered services, which the base SetUp puts back for the
 * next test.
 */
#include "tests/sales/documents/editor/KundenTenant.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "sales/documents/editor/Kundenwerte.h"

#include <optional>

namespace mivo {
namespace {

using sales::SalesDocument;
using test::s;

class Kundenwerte : public test::KundenTenant {
protected:
    void SetUp() override {
        KundenTenant::SetUp();
        // The languages are added only to an empty table. The row with the highest id is then
        // taken as English, so a table filled beforehand must have English last.
        if (count(s("SELECT COUNT(*) FROM \"sprachen\"")) == 0) {
            insert("sprachen", "spr_nid", {{s("spr_csprache"), s("DEU")}, {s("spr_clang"), s("Deutsch")}});
            insert("sprachen", "spr_nid", {{s("spr_csprache"), s("ENG")}, {s("spr_clang"), s("Englisch")}});
        }
        englisch = db->scalar(s("SELECT MAX(\"spr_nid\") FROM \"sprachen\"")).toLongLong();
    }

public:
    qint64 englisch = 0;
};

// A new document takes the customer's first payment term and commercial defaults; the text is
// that of the document's language when the term has one.
TEST_P(Kundenwerte, NewDocumentTakesTheCustomersTermsAndDefaults) {
    struct Fall {
        const char* name;
        bool englischerKunde;
        const char* uebersetzung;  // null: no row of the term in English
        const char* text;
    };
    const Fall faelle[] = {
        {"default language", false, "Net 30 days", "3 % Skonto bei Zahlung in 10 Tagen, 30 Tage netto"},
        {"English with its text", true, "3 % within 10 days, net 30 days", "3 % within 10 days, net 30 days"},
        {"English without a text", true, nullptr, "3 % Skonto bei Zahlung in 10 Tagen, 30 Tage netto"},
        {"English with an empty text", true, "   ", "3 % Skonto bei Zahlung in 10 Tagen, 30 Tage netto"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const qint64 term = zahlungsziel("3", 10, 30, "3 % Skonto bei Zahlung in 10 Tagen, 30 Tage netto");
        // A null pointer means no translation row, while blanks create a row with an empty text.
        // Both must fall back to the term's own text.
        if (f.uebersetzung)
            insert("skontolng", "sks_nid", {{s("sks_nskoid"), term}, {s("sks_nsprid"), englisch}, {s("sks_mtxt"), s(f.uebersetzung)}});
        // Each default gets a different number, so a value copied into the wrong field shows up.
        const qint64 k = adresse("KUNDE", {{s("adr_nskoid1"), term}, {s("adr_nrab"), s("5")}, {s("adr_nrab2"), s("2.5")},
                                            {s("adr_nvtrid1"), 4}, {s("adr_nprv1"), s("1.5")}, {s("adr_npgpid"), 3},
                                            {s("adr_nvsdid"), 6}, {s("adr_nlbdid"), 8},
                                            {s("adr_nsprid"), f.englischerKunde ? englisch : qint64(0)}});
        auto doc = neu(sales::belegart::kAngebot, k);
        EXPECT_EQ(zahl(*doc, "auf_nsko"), 3);
        EXPECT_EQ(zahl(*doc, "auf_nsktag"), 10);
        EXPECT_EQ(zahl(*doc, "auf_nsko2"), 0);
        EXPECT_EQ(zahl(*doc, "auf_nsktag2"), 0);
        EXPECT_EQ(zahl(*doc, "auf_nnetto"), 30);
        // The document keeps the id of the term next to its copied percentages and days.
        EXPECT_EQ(feld(*doc, "auf_nskonid").toLongLong(), term);
        EXPECT_EQ(text(*doc, "auf_mzahltxt"), s(f.text));
        EXPECT_EQ(zahl(*doc, "auf_nrab"), 5);
        EXPECT_EQ(zahl(*doc, "auf_nrab2"), 2.5);
        EXPECT_EQ(feld(*doc, "auf_nvtrid1").toLongLong(), 4);
        EXPECT_EQ(zahl(*doc, "auf_nprv1"), 1.5);
        EXPECT_EQ(feld(*doc, "auf_npgpid").toLongLong(), 3);
        EXPECT_EQ(feld(*doc, "auf_nvsdid").toLongLong(), 6);
        EXPECT_EQ(feld(*doc, "auf_nlbdid").toLongLong(), 8);
        // A customer without a language, stored as 0, gives the document language 1.
        EXPECT_EQ(feld(*doc, "auf_nsprid").toLongLong(), f.englischerKunde ? englisch : 1);
    }
}

// The customer lookup's change: every customer-dependent value follows the new customer, the
// former customer's contacts go, and a blocked customer is warned about.
TEST_P(Kundenwerte, CustomerChangeFollowsTheNewCustomer) {
    const qint64 ust2 = ust(2, QDate(2001, 1, 1), "7", "8300");
    // Needs this-> because the new local variable already hides the fixture method of the same
    // name in its own initialiser.
    const qint64 konto = this->konto("8300");
    const qint64 term = zahlungsziel("2", 14, 45, "2 % bei 14 Tagen");
    // Tax kind 2 leads to the tax row above, whose account number 8300 leads to konto. That chain
    // gives the expected auf_nust and auf_nkonid.
    const qint64 neuer = adresse("NEU", {{s("adr_nskoid1"), term}, {s("adr_numsart"), 2}, {s("adr_nrab"), s("3")},
                                          {s("adr_lsperre"), true}, {s("adr_msperre"), s("Zahlungsverzug")}});
    block(neuer, 0, "Neu GmbH\nWeg 1");
    const qint64 liefer = adresse("LAGER");
    insert("lieferans", "lia_nid", {{s("lia_nadrid"), neuer}, {s("lia_nliefid"), liefer}});
    const qint64 alter = zahlungsziel("3", 10, 30, "alt");
    // The stored values all differ from those of the new customer, so one that is left over makes
    // a check fail.
    const qint64 id = dokument(sales::belegart::kAuftrag, {{s("auf_nskonid"), alter}, {s("auf_mzahltxt"), s("alt")},
                                                           {s("auf_nsko"), 3}, {s("auf_nrab"), 9},
                                                           {s("auf_cansprech"), s("Herr Alt")}, {s("auf_nadrid3"), 77}});
    auto doc = vorhanden(id);
    // Sets only the customer id in the buffer; the dependent values change in neueAdresse.
    doc->auftrag().setValue(s("auf_nadrid"), neuer);
    sales::neueAdresse(*doc);
    EXPECT_EQ(feld(*doc, "auf_nust").toLongLong(), ust2);
    EXPECT_EQ(feld(*doc, "auf_nkonid").toLongLong(), konto);
    EXPECT_EQ(feld(*doc, "auf_nskonid").toLongLong(), term);
    EXPECT_EQ(zahl(*doc, "auf_nsko"), 2);
    EXPECT_EQ(zahl(*doc, "auf_nnetto"), 45);
    EXPECT_EQ(text(*doc, "auf_mzahltxt"), s("2 % bei 14 Tagen"));
    EXPECT_EQ(zahl(*doc, "auf_nrab"), 3);
    EXPECT_EQ(text(*doc, "auf_cansprech"), QString());
    EXPECT_EQ(feld(*doc, "auf_nadrid3").toLongLong(), 0);
    EXPECT_EQ(text(*doc, "auf_mrans"), s("Neu GmbH\nWeg 1"));
    EXPECT_EQ(doc->lieferadressen, QVector<qint64>{liefer});
    // The reason entered at the customer follows the fixed first line of the warning.
    EXPECT_TRUE(gezeigt(s("Kunde ist gesperrt\nZahlungsverzug"), s("Sperre")));
    // Only buffered: the stored order is as it was until a save.
    EXPECT_EQ(field("auftrag", "auf_nadrid", "auf_nid", id).toLongLong(), kunde);

    // A customer without a payment term leaves no tiers and no text of the former one.
    const qint64 ohne = adresse("OHNE");
    // The second change runs on the same document, so the term, text and delivery address taken
    // from NEU have to disappear again.
    doc->auftrag().setValue(s("auf_nadrid"), ohne);
    sales::neueAdresse(*doc);
    EXPECT_EQ(feld(*doc, "auf_nskonid").toLongLong(), 0);
    EXPECT_EQ(zahl(*doc, "auf_nsko"), 0);
    EXPECT_EQ(zahl(*doc, "auf_nnetto"), 0);
    EXPECT_EQ(text(*doc, "auf_mzahltxt"), QString());
    EXPECT_TRUE(doc->lieferadressen.isEmpty());
    // Without a term the terms text is not touched.
    doc->auftrag().setValue(s("auf_mzahltxt"), s("von Hand"));
    // On its own this routine returns false and leaves the text, whereas neueAdresse above emptied
    // it for the same customer.
    EXPECT_FALSE(sales::zahlungsbedingungen(*doc));
    EXPECT_EQ(text(*doc, "auf_mzahltxt"), s("von Hand"));
}

// The revenue account by invoice kind; a number that is no account leaves the account alone.
TEST_P(Kundenwerte, RevenueAccountFollowsInvoiceKind) {
    const qint64 standard = konto("8400");
    const qint64 abschlag = konto("8410");
    struct Fall {
        const char* name;
        int rgtyp;
        const char* art3;
        std::optional<qint64> konto;  // nullopt: not found, unchanged
    };
    // Type 3 uses ums_cerlkontoart3 and falls back to ums_cerlkto only when that is empty. "9999"
    // is filled in but no such account exists, so the call fails instead of falling back to 8400.
    const Fall faelle[] = {
        {"down-payment invoice", 3, "8410", abschlag},
        {"down-payment invoice without its own account", 3, "", standard},
        {"ordinary invoice", 1, "8410", standard},
        {"down-payment account missing", 3, "9999", std::nullopt},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const qint64 satz = insert("umsatzsteuer", "ums_nid",
                                   {{s("ums_nart"), 1}, {s("ums_nsatz"), 19}, {s("ums_cerlkto"), s("8400")}, {s("ums_cerlkontoart3"), s(f.art3)}});
        auto doc = neu(sales::belegart::kRechnung, kunde);
        doc->auftrag().setValue(s("auf_nust"), satz);
        doc->auftrag().setValue(s("auf_nrgtyp"), f.rgtyp);
        // A marker that must survive when no account is found.
        doc->auftrag().setValue(s("auf_nkonid"), 55);
        EXPECT_EQ(sales::erloeskontoSetzen(*doc), f.konto.has_value());
        EXPECT_EQ(feld(*doc, "auf_nkonid").toLongLong(), f.konto.value_or(55));
    }
}

// Text blocks: each kind's blocks from the text master in the document's language; an inquiry
// has none; without the text routine nothing is overwritten.
TEST_P(Kundenwerte, TextBlocksOfTheKind) {
    QStringList gerufen;
    // Works on a copy of the registered services, which keeps the customer routines from SetUp and
    // adds only the text routine.
    sales::BelegformDienste d = sales::belegformDienste();
    // Builds its result from the arguments, so the expected text shows what was passed: "T8
    // txt_lang 1" is text kind 8, the offer flag and language 1.
    d.gettext = [&](int art, const QString& flagge, qint64 sprid, int, int) {
        gerufen << flagge;
        return s("T%1 %2 %3").arg(art).arg(flagge).arg(sprid);
    };
    sales::setBelegformDienste(d);
    // Pairs each text field of the document with the kind number the text routine must be asked
    // for.
    const std::pair<const char*, int> bloecke[] = {{"auf_mvort", 1},    {"auf_mendt", 2},    {"auf_mpreist", 8},
                                                   {"auf_mpreisb", 10}, {"auf_mgrusst", 11}, {"auf_mglobal", 12},
                                                   {"auf_mbautxt", 13}, {"auf_msonst1", 14}, {"auf_msonst2", 15}};
    auto angebot = neu(sales::belegart::kAngebot, kunde);
    for (const auto& [feld, art] : bloecke)
        EXPECT_EQ(text(*angebot, feld), s("T%1 txt_lang 1").arg(art)) << feld;
    // The same field on an invoice is requested with the flag txt_lreg instead of txt_lang.
    auto rechnung = neu(sales::belegart::kRechnung, kunde);
    EXPECT_EQ(text(*rechnung, "auf_mvort"), s("T1 txt_lreg 1"));

    // The documents opened above have filled the list, so it is cleared to record the inquiry
    // alone.
    gerufen.clear();
    auto anfrage = neu(sales::belegart::kAnfrage, kunde);
    // For an inquiry the text typed by hand is removed, unlike below, where a missing text routine
    // leaves it.
    anfrage->auftrag().setValue(s("auf_mvort"), s("von Hand"));
    sales::texte(*anfrage);
    for (const auto& [feld, art] : bloecke)
        EXPECT_EQ(text(*anfrage, feld), QString()) << feld;
    EXPECT_TRUE(gerufen.isEmpty());

    // An empty function stands for the missing routine. It also drops the lambda, which refers to
    // the local list gerufen.
    d.gettext = {};
    sales::setBelegformDienste(d);
    angebot->auftrag().setValue(s("auf_mvort"), s("von Hand"));
    sales::texte(*angebot);
    EXPECT_EQ(text(*angebot, "auf_mvort"), s("von Hand"));
    EXPECT_TRUE(angebot->nichtVerfuegbar.contains(s("Textbausteine")));
}

// Postal blocks: the invoice and delivery addresses where the address has them, else its postal
// block; with the contact flag the commercial contact's; an address without blocks gets the
// block of its fields.
TEST_P(Kundenwerte, PostalBlocksOfCustomerOrContact) {
    struct Fall {
        const char* name;
        std::vector<std::pair<int, const char*>> bloecke;  // of the customer
        bool kontakt;
        const char* kunde;
        const char* liefer;
    };
    // A delivery block of blanks counts as none, so the postal block is used. The contact has only
    // a postal block, which serves both fields.
    const Fall faelle[] = {
        {"postal block only", {{0, "Post"}}, false, "Post", "Post"},
        {"invoice and delivery address", {{0, "Post"}, {1, "Rechnung"}, {2, "Lieferung"}}, false, "Rechnung", "Lieferung"},
        {"empty delivery address", {{0, "Post"}, {2, "  "}}, false, "Post", "Post"},
        {"the contact's", {{0, "Post"}}, true, "Kontakt", "Kontakt"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const qint64 k = adresse("K");
        for (const auto& [art, t] : f.bloecke)
            block(k, art, t);
        const qint64 ap = kontakt(k, "Herr", "Max", "Muster");
        block(ap, 0, "Kontakt");
        auto doc = neu(sales::belegart::kAuftrag, k);
        // The contact is linked in all rows, so the flag and not the link decides whose block is
        // taken.
        doc->auftrag().setValue(s("auf_nadrid3"), ap);
        sales::anschrift(*doc, f.kontakt);
        EXPECT_EQ(text(*doc, "auf_mrans"), s(f.kunde));
        EXPECT_EQ(text(*doc, "auf_mans"), s(f.liefer));
    }
    // No block is stored here, so the text must come from the name and town of the address;
    // contains() leaves the layout open.
    const qint64 ohne = adresse("OHNE", {{s("adr_cname"), s("Ohne Block GmbH")}, {s("adr_cort"), s("Ulm")}});
    auto doc = neu(sales::belegart::kAuftrag, ohne);
    EXPECT_TRUE(text(*doc, "auf_mrans").contains(s("Ohne Block GmbH")));
    EXPECT_TRUE(text(*doc, "auf_mans").contains(s("Ulm")));
}

// Important notes of an order: the customer's and its predecessor offer's that carry the order
// flag and have text.
TEST_P(Kundenwerte, ImportantNotesOfCustomerAndFamily) {
    const qint64 angebot = dokument(sales::belegart::kAngebot);
    // auf_ndach points to the offer, and through it the offer's notes reach the order.
    const qint64 auftrag = dokument(sales::belegart::kAuftrag, {{s("auf_ndach"), angebot}});
    // Takes the map by value because it adds the common fields to it.
    const auto notiz = [&](QVariantMap v, const char* t, bool wichtig, bool lauf) {
        v.insert(s("not_text"), s(t));
        v.insert(s("not_wichtig"), wichtig);
        v.insert(s("not_lauf"), lauf);
        v.insert(s("not_datum"), QDate(2026, 3, 1));
        v.insert(s("not_cuserkz"), s("AB"));
        insert("notizen", "not_nid", v);
    };
    // Of these five notes only the first two count for the order. The third lacks the order flag
    // not_lauf, the fourth has only blanks and the fifth is not important.
    notiz({{s("not_nadrid"), kunde}}, "Zahlt spät", true, true);
    notiz({{s("not_naufid"), angebot}}, "Preis zugesagt", true, true);
    notiz({{s("not_nadrid"), kunde}, {s("not_lang"), true}}, "nur bei Angeboten", true, false);
    notiz({{s("not_nadrid"), kunde}}, "   ", true, true);
    notiz({{s("not_nadrid"), kunde}}, "unwichtig", false, true);
    auto doc = vorhanden(auftrag);
    const sales::Hinweise h = sales::wichtigeHinweise(*doc);
    EXPECT_EQ(h.anzahl, 2);
    EXPECT_EQ(h.caption(), s("Wichtige Hinweise (2)"));
    const QString strich = QString(49, QLatin1Char('-'));
    // Each note is a line with date and user, its text and a line of 49 dashes, the last note
    // included. The customer's note comes before the offer's.
    EXPECT_EQ(h.text, s("01.03.2026 AB\nZahlt spät\n") + strich + s("\n01.03.2026 AB\nPreis zugesagt\n") + strich + s("\n"));

    // An unsaved new order has no family yet; an offer shows the offer notes.
    auto neuer = neu(sales::belegart::kAuftrag, kunde);
    // Only "Zahlt spät" remains, as this order has no link to the offer.
    EXPECT_EQ(sales::wichtigeHinweise(*neuer).anzahl, 1);
    auto offer = vorhanden(angebot);
    // "Preis zugesagt" belongs to this very offer but is missing here, because it carries the
    // order flag and not the offer flag not_lang.
    EXPECT_EQ(sales::wichtigeHinweise(*offer).text, s("01.03.2026 AB\nnur bei Angeboten\n") + strich + s("\n"));
}

INSTANTIATE_TEST_SUITE_P(Engines, Kundenwerte, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
