/*
 * Runs the commands that give an order its delivery address, and the one that gives it a newly
 * entered customer, once for each engine from test::engines(). The dialogs behind these commands
 * are callbacks in BelegformDienste, so a test scripts the user's choice through gewaehlt or its
 * own callbacks, calls the command on a SalesDocument and then compares document fields, lieferans
 * rows, shown messages and navigation state. The service set is read, changed and set back as a
 * whole, which keeps the callbacks a test does not touch.
 */
#include "tests/sales/documents/editor/KundenTenant.h"

#include "frame/dialogs/MessageService.h"
#include "frame/rights/Rights.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "sales/documents/editor/Lieferanschrift.h"

#include <optional>

namespace mivo {
namespace {

using sales::SalesDocument;
using test::s;

// Stands in for the address picker: a test writes the id to be picked into gewaehlt before it
// calls a command. The class is public where the lambdas in UnknownCountryChangesNothing need it,
// because they reach gewaehlt through a reference to the fixture.
class Lieferanschrift : public test::KundenTenant {
protected:
    void SetUp() override {
        KundenTenant::SetUp();
        // The codes D and A must be in the country table before a test takes an address that uses
        // them, since an unknown code is refused.
        insert("isoland", "iso_nid", {{s("iso_ckz"), s("D")}, {s("iso_cland"), s("Deutschland")}});
        insert("isoland", "iso_nid", {{s("iso_ckz"), s("A")}, {s("iso_cland"), s("Österreich")}});
        // The lambda reads gewaehlt at the moment of the call, so a test can change the pick
        // between two commands without installing the picker again.
        pickt([this](SalesDocument&) { return gewaehlt; });
    }

public:
    void pickt(std::function<qint64(SalesDocument&)> picker) {
        sales::BelegformDienste d = sales::belegformDienste();
        d.adressePicken = std::move(picker);
        sales::setBelegformDienste(d);
    }
    // Counts rows, not distinct addresses: the same address assigned twice gives 2. The customer
    // is in lia_nadrid, the delivery address in lia_nliefid.
    int zuordnungen() { return count(s("SELECT COUNT(*) FROM \"lieferans\" WHERE \"lia_nadrid\" = ?"), {kunde}); }
    qint64 gewaehlt = 0;
};

// The plus button assigns the picked address to the customer at once (it stays after a cancel),
// shows the chooser and takes the address's postal block; a second assignment adds a row while
// the chooser lists the address once.
TEST_P(Lieferanschrift, AssignedDeliveryAddressStaysWithTheCustomer) {
    const qint64 lager = adresse("LAGER", {{s("adr_cname"), s("Lager Nord")}, {s("adr_cort"), s("Kiel")}, {s("adr_cland"), s("D")}});
    const qint64 id = dokument(sales::belegart::kAuftrag, {{s("auf_mans"), s("alt")}});
    auto doc = vorhanden(id);
    EXPECT_TRUE(doc->lieferadressen.isEmpty());

    gewaehlt = lager;
    EXPECT_EQ(sales::lieferanschriftHinzufuegen(*doc), lager);
    EXPECT_EQ(doc->lieferadressen, QVector<qint64>{lager});
    EXPECT_TRUE(text(*doc, "auf_mans").contains(s("Lager Nord")));
    EXPECT_EQ(field("lieferans", "lia_nliefid", "lia_nadrid", kunde).toLongLong(), lager);
    EXPECT_EQ(field("lieferans", "lia_nuser", "lia_nadrid", kunde).toInt(), kUser);
    // Dropping the document's pending changes must not take the assignment with it: the lieferans
    // row remains while auf_mans in the database still reads "alt".
    doc->session().revertAll();
    EXPECT_EQ(zuordnungen(), 1);
    EXPECT_EQ(field("auftrag", "auf_mans", "auf_nid", id).toString(), s("alt"));

    EXPECT_EQ(sales::lieferanschriftHinzufuegen(*vorhanden(id)), lager);
    EXPECT_EQ(zuordnungen(), 2);
    // The list is checked on a freshly opened document, so it comes from the two stored rows and
    // shows that they collapse into one entry.
    auto wieder = vorhanden(id);
    EXPECT_EQ(wieder->lieferadressen, QVector<qint64>{lager});

    // The chooser takes the chosen address's block; nothing else is stored.
    doc = vorhanden(id);
    EXPECT_TRUE(sales::lieferanschriftGewaehlt(*doc, lager));
    EXPECT_TRUE(text(*doc, "auf_mans").contains(s("Kiel")));
    EXPECT_FALSE(sales::lieferanschriftGewaehlt(*doc, 0));

    // Picking nothing changes nothing.
    gewaehlt = -1;
    EXPECT_EQ(sales::lieferanschriftHinzufuegen(*doc), 0);
    EXPECT_EQ(zuordnungen(), 2);
}

// "Lieferanschrift" takes any address's stored postal block, or an empty text; nothing assigned.
TEST_P(Lieferanschrift, DeliveryBlockFromAnyAddress) {
    const qint64 mit = adresse("MIT");
    // Two blocks under different numbers show which one is taken: the one stored under 0, not the
    // one under 2.
    block(mit, 2, "Lieferblock");
    block(mit, 0, "Postblock");
    const qint64 ohne = adresse("OHNE", {{s("adr_cname"), s("Ohne")}});
    struct Fall {
        const char* name;
        qint64 adresse;
        bool genommen;
        const char* block;
    };
    // Each round starts with "alt" in auf_mans. An address without a block therefore has to
    // overwrite it with an empty text and still count as taken, whereas -1 leaves "alt" standing.
    const Fall faelle[] = {
        {"stored postal block", mit, true, "Postblock"},
        {"no block: empty", ohne, true, ""},
        {"nothing picked", -1, false, "alt"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        auto doc = neu(sales::belegart::kAuftrag, kunde);
        doc->auftrag().setValue(s("auf_mans"), s("alt"));
        gewaehlt = f.adresse;
        EXPECT_EQ(sales::lieferanschriftAusAdresse(*doc), f.genommen);
        EXPECT_EQ(text(*doc, "auf_mans"), s(f.block));
    }
    EXPECT_EQ(zuordnungen(), 0);
}

// A country code the country table does not hold ("d" for "D") is refused by every way of
// taking a delivery address: message, nothing changed, nothing assigned.
TEST_P(Lieferanschrift, UnknownCountryChangesNothing) {
    const qint64 falsch = adresse("KLEIN", {{s("adr_cname"), s("Klein")}, {s("adr_cland"), s("d")}});
    // The address has a stored block, so the refusal can only come from the country code and not
    // from a lack of text to take.
    block(falsch, 0, "Klein\nd-12345 Ort");
    const qint64 richtig = adresse("WIEN", {{s("adr_cname"), s("Wien")}, {s("adr_cland"), s("A")}});
    const QString meldung = s("Das Länderkürzel \"d\" der Adresse \"KLEIN\" ist unbekannt. Die Lieferanschrift bleibt unverändert.");
    // Brings the three commands to one signature that returns whether the address was taken. The
    // first two get the address through the picker, the third as an argument.
    const std::function<bool(Lieferanschrift&, SalesDocument&, qint64)> wege[] = {
        [](Lieferanschrift& t, SalesDocument& d, qint64 a) { t.gewaehlt = a; return sales::lieferanschriftHinzufuegen(d) != 0; },
        [](Lieferanschrift& t, SalesDocument& d, qint64 a) { t.gewaehlt = a; return sales::lieferanschriftAusAdresse(d); },
        [](Lieferanschrift&, SalesDocument& d, qint64 a) { return sales::lieferanschriftGewaehlt(d, a); },
    };
    for (const auto& weg : wege) {
        auto doc = neu(sales::belegart::kAuftrag, kunde);
        doc->auftrag().setValue(s("auf_mans"), s("alt"));
        // Taken anew in each round, because the accepted address at the end of the first round
        // leaves an assignment behind for the following rounds.
        const int zugeordnet = zuordnungen();
        const std::size_t vorher = messages.shown().size();
        EXPECT_FALSE(weg(*this, *doc, falsch));
        ASSERT_EQ(messages.shown().size(), vorher + 1);
        EXPECT_EQ(messages.shown().back().text, meldung);
        EXPECT_EQ(text(*doc, "auf_mans"), s("alt"));
        EXPECT_EQ(zuordnungen(), zugeordnet);
        // A code of the table passes.
        EXPECT_TRUE(weg(*this, *doc, richtig));
        // Only a change is asked for, as the ways differ in the text they leave: WIEN has no
        // stored block, so lieferanschriftAusAdresse empties the field.
        EXPECT_NE(text(*doc, "auf_mans"), s("alt"));
    }
}

// "neuer Kunde": every way out gives akt_ckey back; only a saved new address becomes the
// customer, with everything that follows from it.
TEST_P(Lieferanschrift, NewCustomerThroughTheAddressForm) {
    const qint64 term = zahlungsziel("2", 14, 30, "2 % 14 Tage");
    ordner("A_1", "Kunden", 1);
    // This row makes A_9 the refused folder, while A_1 gets none here and is let through. The
    // rights are invalidated afterwards so that the new row counts.
    insert("berechtigungen", "ber_nid", {{s("ber_cobjkey"), s("A_9")}, {s("ber_nuser"), kUser}, {s("ber_nrecht"), 1}});
    frame::invalidateRights();
    struct Fall {
        const char* name;
        // Distinguishes a cancelled picker (nullopt) from a chosen folder with a blank key; both
        // must end in the same message.
        std::optional<QString> ordnerKey;
        bool formularGeoeffnet;
        bool gespeichert;
        // A nullptr here means that no message may appear at all. An empty titel only skips the
        // title check.
        const char* meldung;
        const char* titel;
    };
    const Fall faelle[] = {
        {"picker cancelled", std::nullopt, false, false, "Sie haben keine Kategorie gewählt", ""},
        {"no folder key", s(" "), false, false, "Sie haben keine Kategorie gewählt", ""},
        {"no right 1", s("A_9"), false, false, "Sie haben für diesen Vorgang keine Berechtigung", "Keine Berechtigung"},
        {"address form cancelled", s("A_1"), true, false, nullptr, ""},
        {"address saved", s("A_1"), true, true, nullptr, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // A new document for each case, since the saved case changes customer and payment text for
        // good.
        const qint64 id = dokument(sales::belegart::kAuftrag, {{s("auf_mzahltxt"), s("bisher")}});
        auto doc = vorhanden(id);
        ctx().nav.akt_ckey = s("AU");
        QString keyImFormular, keyBeiWahl;
        bool geoeffnet = false;
        qint64 neu = 0;
        sales::BelegformDienste d = sales::belegformDienste();
        d.kundenOrdnerWaehlen = [&](SalesDocument&) -> std::optional<std::pair<QString, qint64>> {
            keyBeiWahl = ctx().nav.akt_ckey;
            if (!f.ordnerKey)
                return std::nullopt;
            return std::pair{*f.ordnerKey, qint64(12)};
        };
        d.neueAdresseErfassen = [&](SalesDocument&, qint64 ordnerId) -> qint64 {
            geoeffnet = true;
            keyImFormular = ctx().nav.akt_ckey;
            EXPECT_EQ(ordnerId, 12);
            // The form must start with no current address. The cancelled case returns this 0
            // unchanged, which is how neuerKunde learns that nothing was saved.
            EXPECT_EQ(ctx().nav.akt_nid, 0);
            if (!f.gespeichert)
                return ctx().nav.akt_nid;
            // The new address carries its own payment term, so the text "2 % 14 Tage" on the
            // document proves that the customer's terms were taken along with the id.
            neu = adresse("NEUKUNDE", {{s("adr_nskoid1"), term}});
            ctx().nav.akt_nid = neu;
            return neu;
        };
        sales::setBelegformDienste(d);
        const std::size_t vorher = messages.shown().size();
        EXPECT_EQ(sales::neuerKunde(*doc), f.gespeichert);
        EXPECT_EQ(ctx().nav.akt_ckey, s("AU"));
        // While the folder is being chosen the key is "0_", and in the form it is the chosen
        // folder's key; afterwards "AU" has to be back in every case.
        EXPECT_EQ(keyBeiWahl, s("0_"));
        EXPECT_EQ(geoeffnet, f.formularGeoeffnet);
        if (geoeffnet) {
            EXPECT_EQ(keyImFormular, s("A_1"));
        }
        if (f.meldung) {
            ASSERT_EQ(messages.shown().size(), vorher + 1);
            EXPECT_EQ(messages.shown().back().text, s(f.meldung));
            if (*f.titel) {
                EXPECT_EQ(messages.shown().back().title, s(f.titel));
            }
        } else {
            EXPECT_EQ(messages.shown().size(), vorher);
        }
        EXPECT_EQ(feld(*doc, "auf_nadrid").toLongLong(), f.gespeichert ? neu : kunde);
        EXPECT_EQ(text(*doc, "auf_mzahltxt"), f.gespeichert ? s("2 % 14 Tage") : s("bisher"));
        // The address cursor has to move together with auf_nadrid, otherwise the document would
        // show one customer and store another.
        EXPECT_EQ(doc->cursor(SalesDocument::kAdresse).id(), f.gespeichert ? neu : kunde);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Lieferanschrift, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
