/*
 * Checks the document search: finding a document by kind and number or by id, choosing among the
 * customer's communication entries, building web and mail addresses, and opening the result. Each
 * test starts with one customer who has an order and an invoice of the same number. Opening ends
 * in an entry form registered by the fixture, which only records the id and the read-only mark.
 * Rights are taken away by inserting rows, so a test starts with everything allowed and narrows it
 * step by step.
 */
#include "frame/core/AppContext.h"
#include "frame/rights/Rights.h"
#include "sales/documents/editor/Belegsuche.h"
#include "tests/sales/documents/BelegTenant.h"
#include "navigator/services/StartForm.h"

namespace mivo::test {
namespace {

class BelegsucheTest : public BelegTenant {
protected:
    void SetUp() override {
        BelegTenant::SetUp();
        kunde = insert("adresse", "adr_nid",
                       {{s("adr_cmatch"), s("MEYER ")}, {s("adr_cvname"), s("Anna")}, {s("adr_cname"), s("Meyer")},
                        {s("adr_cstrasse"), s("Hauptstr. 1")}, {s("adr_cplz"), s("12345")}, {s("adr_cort"), s("Musterstadt")},
                        {s("adr_cland"), s("D")}});
        // Both documents carry the number AU-100 on purpose, so that only the kind can tell them
        // apart.
        auftrag = beleg(11, {{s("auf_cfaufnr"), s("AU-100")}, {s("auf_nadrid"), kunde}});
        rechnung = beleg(13, {{s("auf_cfaufnr"), s("AU-100")}, {s("auf_nadrid"), kunde}});
        // The callback captures the fixture, so TearDown must unregister it before the fixture
        // goes away.
        nav::registerEntryForm(s("auftrag"), [this](const nav::EntryFormCall& c) {
            geoeffnet.emplace_back(c.args.value(0).toLongLong(), c.readOnly);
            return true;
        });
    }
    void TearDown() override {
        nav::unregisterEntryForm(s("auftrag"));
        BelegTenant::TearDown();
    }

public:
    // Adds one communication row for the customer: `art` is the kind, 1 to 6, and `platz` its
    // place within the kind, 1 or 2.
    void komm(int art, int platz, const char* wert) {
        insert("kommunikation", "kom_nid", {{s("kom_nadrid"), kunde}, {s("kom_nart"), art}, {s("kom_nartlfd"), platz}, {s("kom_cwert"), s(wert)}});
    }
    // A row in this table withholds the right for the key. The cached rights are dropped
    // afterwards so that the next check sees it.
    void verweigern(const char* key, int recht) {
        insert("berechtigungen", "ber_nid", {{s("ber_cobjkey"), s(key)}, {s("ber_nuser"), kUser}, {s("ber_nrecht"), recht}});
        frame::invalidateRights();
    }

    qint64 kunde = 0, auftrag = 0, rechnung = 0;
    // Id and read-only mark of each opened form, in the order of opening. Tests clear it between
    // steps.
    std::vector<std::pair<qint64, bool>> geoeffnet;
};

TEST_P(BelegsucheTest, FindsTheDocumentOfTheChosenKindWithItsCustomer) {
    EXPECT_EQ(sales::suchArtCode(1), 11);
    EXPECT_EQ(sales::suchArtCode(4), 13);
    // A choice without a document kind gives 0.
    EXPECT_EQ(sales::suchArtCode(6), 0);

    // Blanks around the typed number are ignored, and the stored match code "MEYER " comes back
    // trimmed as well.
    const auto a = sales::sucheBeleg(*db, sales::suchArtCode(1), s(" AU-100 "));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->aufid, auftrag);
    EXPECT_EQ(a->nummer, s("AU-100"));
    EXPECT_EQ(a->name, s("Meyer"));
    EXPECT_EQ(a->match, s("MEYER"));
    EXPECT_EQ(a->ort, s("Musterstadt"));
    // The same number among the invoices is the invoice.
    EXPECT_EQ(sales::sucheBeleg(*db, sales::suchArtCode(4), s("AU-100"))->aufid, rechnung);
    // Unknown numbers, an empty text and a kind without documents find nothing.
    for (const char* nr : {"AU-999", "", "AU-100' OR '1'='1"})
        EXPECT_FALSE(sales::sucheBeleg(*db, 11, s(nr))) << nr;
    EXPECT_FALSE(sales::sucheBeleg(*db, 51, s("AU-100")));
    // The cast picks the overload that searches by id. Id 0 finds nothing, and a real id needs no
    // kind.
    EXPECT_FALSE(sales::sucheBeleg(*db, qint64(0)));
    EXPECT_EQ(sales::sucheBeleg(*db, rechnung)->nummer, s("AU-100"));
}

// Each kind starts on its first place that has a row, so a lone entry on place 2 is shown without
// the user choosing it.
TEST_P(BelegsucheTest, CommunicationKindsStartOnTheirFirstRowAndChooseByPlace) {
    komm(1, 2, "030 2222");
    komm(5, 1, "info@meyer.de");
    komm(5, 2, "anna@meyer.de");
    sales::Kommunikationen k = sales::kommunikationen(*db, kunde);
    EXPECT_EQ(k.gewaehlt(1), 2);  // only a second business phone: the list on "Telefon gesch.2"
    EXPECT_EQ(k.wert(1), s("030 2222"));
    // A place without a row may be chosen too; its value is then empty and doesn't fall back to
    // the other place.
    k.waehlen(1, 1);
    EXPECT_EQ(k.wert(1), QString());
    EXPECT_EQ(k.wert(5), s("info@meyer.de"));
    k.waehlen(5, 2);
    EXPECT_EQ(k.wert(5), s("anna@meyer.de"));
    // A customer without rows: six empty boxes on their first entries.
    const sales::Kommunikationen leer = sales::kommunikationen(*db, kunde + 100);
    for (int art = 1; art <= 6; ++art) {
        EXPECT_EQ(leer.gewaehlt(art), 1);
        EXPECT_TRUE(leer.wert(art).isEmpty());
        EXPECT_EQ(sales::Kommunikationen::eintraege(art).size(), 2);
    }
    EXPECT_EQ(sales::Kommunikationen::eintraege(2), (QStringList{s("Telefon privat"), s("Telefon privat 2")}));
}

TEST_P(BelegsucheTest, WebAndMailAddresses) {
    const std::pair<const char*, const char*> web[] = {
        {" www.meyer.de ", "http://www.meyer.de"},
        {" HTTP://meyer.de ", "HTTP://meyer.de"},
        {"https://meyer.de", "https://meyer.de"},
        {"  ", ""},
    };
    for (const auto& [ein, aus] : web)
        EXPECT_EQ(sales::webAdresse(s(ein)), s(aus)) << ein;
    EXPECT_EQ(sales::mailAdresse(s(" info@meyer.de ")), s("mailto:info@meyer.de"));
    EXPECT_EQ(sales::mailAdresse(s(" ")), QString());
}

// Opening passes several gates in turn: a chosen document, right 8 on "A", right 24 to open at
// all, and right 2 to edit. For rights 24 and 2 it is enough to hold them on either "A3" or the
// document's folder.
TEST_P(BelegsucheTest, OpenModeChecksTheRightsAndRefusesAMissingChoice) {
    const QString keinRecht = s("Sie haben hierfür keine Berechtigung");
    // No document chosen: refused, id 0 never reaches the form.
    EXPECT_FALSE(sales::belegsucheOeffnen(*db, 0));
    EXPECT_EQ(messages.shownTexts(), QStringList{s("Bitte wählen Sie zuerst einen Beleg aus.")});
    EXPECT_TRUE(geoeffnet.empty());

    // All rights: opens for editing.
    EXPECT_TRUE(sales::belegsucheOeffnen(*db, auftrag));
    EXPECT_EQ(geoeffnet, (std::vector<std::pair<qint64, bool>>{{auftrag, false}}));

    // Right 2 missing on "A3" and the order's folder: read-only. An invoice is checked against
    // the order folders all the same.
    const qint64 ordner = insert("kategorien", "kat_nid", {{s("kat_ckey"), s("A_7")}, {s("kat_ntyp"), 11}});
    insert("katzuordnung", "akt_nid", {{s("akt_nkatid"), ordner}, {s("akt_nzuord"), rechnung}, {s("akt_nstatus"), 13}});
    // Right 2 has to be withheld in both places, since either one would still allow editing.
    verweigern("A3", 2);
    verweigern("A_7", 2);
    geoeffnet.clear();
    EXPECT_TRUE(sales::belegsucheOeffnen(*db, rechnung));
    EXPECT_EQ(geoeffnet, (std::vector<std::pair<qint64, bool>>{{rechnung, true}}));

    // Right 24 on the folder alone suffices; without it anywhere nothing opens.
    verweigern("A3", 24);
    geoeffnet.clear();
    EXPECT_TRUE(sales::belegsucheOeffnen(*db, rechnung));
    EXPECT_EQ(geoeffnet.size(), 1u);
    verweigern("A_7", 24);
    geoeffnet.clear();
    EXPECT_FALSE(sales::belegsucheOeffnen(*db, rechnung));
    EXPECT_TRUE(geoeffnet.empty());
    EXPECT_EQ(messages.shownTexts().last(), keinRecht);

    // Right 8 missing on "A": refused before the folders are looked at.
    db->exec(s("DELETE FROM \"berechtigungen\""));
    verweigern("A", 8);
    EXPECT_FALSE(sales::belegsucheOeffnen(*db, auftrag));
    EXPECT_TRUE(geoeffnet.empty());
    EXPECT_EQ(messages.shownTexts().last(), keinRecht);
}

INSTANTIATE_TEST_SUITE_P(Engines, BelegsucheTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
