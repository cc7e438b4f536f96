#include "tests/sales/shipping/VersandTenant.h"

#include "frame/procs/WebLinks.h"

#include <QDate>
#include <QUrl>

namespace mivo::test {
namespace {

namespace versand = sales::versand;

using VersandseiteTest = VersandTenant;

// The first showing makes exactly one shipment in the buffer from the document; showing it again
// keeps it; OK stores it; a later showing keeps the first date and takes the document's method
// and terms as they are now, and leaves an unchanged shipment without pending changes.
TEST_P(VersandseiteTest, ShipmentRowFromTheDocument) {
    const qint64 auf = auftrag(spedition);
    auto doc = mitVersand(auf);
    versand::versand(doc->session(), doc->auftrag());
    db::Cursor& v = sendung(*doc);
    EXPECT_EQ(v.rowCount(), 1);
    EXPECT_EQ(v.value(s("ver_naufid")).toInt(), auf);
    EXPECT_EQ(v.value(s("ver_nadrid")).toInt(), kunde);
    EXPECT_EQ(v.value(s("ver_ddatum")).toDate(), QDate::currentDate());
    EXPECT_EQ(v.value(s("ver_mkans")).toString(), s("MEYER GmbH\r\nRingstr. 1\r\n10115 Berlin"));
    EXPECT_EQ(v.value(s("ver_mlans")).toString(), s("MEYER GmbH\r\nWerk 2\r\n14467 Potsdam"));
    EXPECT_EQ(v.value(s("ver_msans")).toString(), s("Spedition Nord\r\nHafenstr. 3\r\n20457 Hamburg"));
    EXPECT_EQ(v.value(s("ver_nvsdid")).toInt(), spedition);
    EXPECT_EQ(v.value(s("ver_nlbdid")).toInt(), frei);
    EXPECT_EQ(summen(*doc), std::pair(s("0"), s("0")));
    EXPECT_EQ(gespeichert("versand", "ver_naufid", auf), 0) << "nothing is written before OK";
    ASSERT_TRUE(doc->session().commitAll().ok);
    EXPECT_EQ(gespeichert("versand", "ver_naufid", auf), 1);

    // Another day, another method and terms on the document.
    db->exec(s("UPDATE \"versand\" SET \"ver_ddatum\" = ? WHERE \"ver_naufid\" = ?"), {QDate(2020, 3, 2), auf});
    const qint64 post = methode("Post");
    const qint64 ab = insert("lieferbedingungen", "lbd_nid", {{s("lbd_cbez"), s("ab Werk")}});
    db->exec(s("UPDATE \"auftrag\" SET \"auf_nvsdid\" = ?, \"auf_nlbdid\" = ? WHERE \"auf_nid\" = ?"), {post, ab, auf});
    auto wieder = mitVersand(auf);
    db::Cursor& w = sendung(*wieder);
    EXPECT_EQ(w.rowCount(), 1);
    EXPECT_EQ(w.value(s("ver_ddatum")).toDate(), QDate(2020, 3, 2));
    EXPECT_EQ(w.value(s("ver_nvsdid")).toInt(), post);
    EXPECT_EQ(w.value(s("ver_nlbdid")).toInt(), ab);
    EXPECT_EQ(w.value(s("ver_msans")).toString(), s("Spedition Nord\r\nHafenstr. 3\r\n20457 Hamburg")) << "kept until the method is changed on the page";
    ASSERT_TRUE(wieder->session().commitAll().ok);
    auto unveraendert = mitVersand(auf);
    EXPECT_FALSE(unveraendert->session().hasPendingChanges());
}

// A document without a method, or with one that is gone, gets an empty forwarder's block.
TEST_P(VersandseiteTest, NewShipmentWithoutAMethod) {
    for (qint64 vsdid : {qint64(0), qint64(999)}) {
        SCOPED_TRACE(vsdid);
        auto doc = mitVersand(auftrag(vsdid));
        EXPECT_EQ(sendung(*doc).value(s("ver_msans")).toString(), QString());
        EXPECT_FALSE(versand::trackingMoeglich(doc->session(), doc->auftrag()));
    }
}

// Packages and their totals; added and deleted packages stay in the buffer with the document:
// OK stores them with the totals, cancel drops them all.
TEST_P(VersandseiteTest, PackagesAndTotalsGoWithTheDocument) {
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "cancel");
        const qint64 auf = auftrag(spedition);
        auto doc = mitVersand(auf);
        versand::paketHinzufuegen(doc->session());
        EXPECT_EQ(pakete(*doc).value(s("vdt_nmenge")).toDecimal().normalized().toString(), s("1"));
        EXPECT_EQ(pakete(*doc).value(s("vdt_ngewicht")).toDecimal().normalized().toString(), s("0"));
        EXPECT_EQ(pakete(*doc).value(s("vdt_naufid")).toInt(), auf);
        EXPECT_EQ(summen(*doc), std::pair(s("1"), s("0")));
        pakete(*doc).markDeleted();  // start from no package
        versand::summen(doc->session());

        paket(*doc, "1", "10");
        const qint64 zweites = paket(*doc, "2", "20.5");
        paket(*doc, "1", "0");
        EXPECT_EQ(summen(*doc), std::pair(s("4"), s("30.5")));
        ASSERT_TRUE(pakete(*doc).locateById(zweites));
        EXPECT_TRUE(versand::paketLoeschen(doc->session()));
        EXPECT_EQ(summen(*doc), std::pair(s("2"), s("10")));
        EXPECT_EQ(gespeichert("versanddetail", "vdt_naufid", auf), 0) << "packages wait for the document's OK";

        if (ok) {
            ASSERT_TRUE(doc->session().commitAll().ok);
            EXPECT_EQ(gespeichert("versanddetail", "vdt_naufid", auf), 2);
            EXPECT_EQ(amount("versand", "ver_ngesmng", "ver_naufid", auf), s("2.00"));
            EXPECT_EQ(amount("versand", "ver_ngewicht", "ver_naufid", auf), s("10.00"));
            auto wieder = mitVersand(auf);
            EXPECT_EQ(pakete(*wieder).rowCount(), 2);
            EXPECT_EQ(summen(*wieder), std::pair(s("2"), s("10")));
        } else {
            doc->session().revertAll();
            EXPECT_EQ(gespeichert("versand", "ver_naufid", auf), 0);
            EXPECT_EQ(gespeichert("versanddetail", "vdt_naufid", auf), 0);
        }
    }
}

// Another document's packages never count; deleting without a package does nothing.
TEST_P(VersandseiteTest, PackagesOfTheShipmentOnly) {
    const qint64 andere = auftrag(spedition);
    {
        auto doc = mitVersand(andere);
        paket(*doc, "5", "50");
        ASSERT_TRUE(doc->session().commitAll().ok);
    }
    auto doc = mitVersand(auftrag(spedition));
    EXPECT_EQ(pakete(*doc).rowCount(), 0);
    EXPECT_EQ(summen(*doc), std::pair(s("0"), s("0")));
    EXPECT_FALSE(versand::paketLoeschen(doc->session()));
}

// The packagings typed before, the most frequently used first; blank and deleted ones never.
TEST_P(VersandseiteTest, PackagingSuggestions) {
    const qint64 auf = auftrag(spedition);
    for (const auto& [verpack, weg] : {std::pair{"Palette", false}, std::pair{"Karton", false}, std::pair{"Karton", false},
                                       std::pair{"  ", false}, std::pair{"Kiste", true}, std::pair{"Kiste", true}})
        insert("versanddetail", "vdt_nid", {{s("vdt_naufid"), auf}, {s("vdt_cverpack"), s(verpack)}, {s("row_deleted"), weg}});
    EXPECT_EQ(versand::verpackungen(*db), (QStringList{s("Karton"), s("Palette")}));
}

// A changed method resets the printout and takes the new method's block, empty when it has
// none or is gone.
TEST_P(VersandseiteTest, MethodChangeReplacesTheForwarderBlock) {
    struct Fall {
        const char* name;
        qint64 neu;
        QString block;
    };
    const qint64 ohne = methode("Abholung");
    const qint64 mit = methode("Kurier", "Kurier GmbH\r\nBahnhofstr. 9");
    for (const Fall& f : {Fall{"method with a block", mit, s("Kurier GmbH\r\nBahnhofstr. 9")}, Fall{"method without one", ohne, {}},
                          Fall{"method gone", 999, {}}}) {
        SCOPED_TRACE(f.name);
        auto doc = mitVersand(auftrag(spedition));
        sendung(*doc).setValue(s("ver_nausdruckid"), db::Value(77));
        doc->auftrag().setValue(s("auf_nvsdid"), db::Value(f.neu));
        versand::versandartGewechselt(doc->session(), doc->auftrag());
        EXPECT_EQ(sendung(*doc).value(s("ver_msans")).toString(), f.block);
        EXPECT_EQ(sendung(*doc).value(s("ver_nausdruckid")).toInt(), 0);
    }
}

// The delivery block from a picked address: its postal block, empty without one.
TEST_P(VersandseiteTest, DeliveryBlockFromAPickedAddress) {
    const qint64 mit = adresse("LAGER");
    insert("anschrift", "ans_nid", {{s("ans_nadrid"), mit}, {s("ans_nstans"), 1}, {s("ans_mans"), s("Rechnungsblock")}});
    insert("anschrift", "ans_nid", {{s("ans_nadrid"), mit}, {s("ans_nstans"), 0}, {s("ans_mans"), s("Lager Süd\r\nAm Hafen 1")}});
    const qint64 ohne = adresse("OHNE");
    insert("anschrift", "ans_nid", {{s("ans_nadrid"), ohne}, {s("ans_nstans"), 2}, {s("ans_mans"), s("nur Lieferadresse")}});
    auto doc = mitVersand(auftrag(spedition));
    versand::lieferanschriftGewaehlt(doc->session(), mit);
    EXPECT_EQ(sendung(*doc).value(s("ver_mlans")).toString(), s("Lager Süd\r\nAm Hafen 1"));
    versand::lieferanschriftGewaehlt(doc->session(), ohne);
    EXPECT_EQ(sendung(*doc).value(s("ver_mlans")).toString(), QString());
}

// The tracking button needs a number and a link of the document's method; the link carries
// the trimmed number.
TEST_P(VersandseiteTest, TrackingLink) {
    QList<QUrl> geoeffnet;
    frame::setUrlOpener([&](const QUrl& u) {
        geoeffnet << u;
        return true;
    });
    const qint64 ohneLink = methode("Abholung");
    struct Fall {
        const char* name;
        qint64 methode;
        const char* nummer;
        QString link;
    };
    for (const Fall& f : {Fall{"blank number", spedition, "   ", {}}, Fall{"method without a link", ohneLink, "4711", {}},
                          Fall{"number and link", spedition, " 4711 ", s("http://track.example/?id=4711")}}) {
        SCOPED_TRACE(f.name);
        auto doc = mitVersand(auftrag(f.methode));
        sendung(*doc).setValue(s("ver_ctrack"), db::Value(s(f.nummer)));
        EXPECT_EQ(versand::trackingMoeglich(doc->session(), doc->auftrag()), !f.link.isEmpty());
        EXPECT_EQ(versand::trackingLink(doc->session(), doc->auftrag()), f.link);
        EXPECT_EQ(versand::sendungVerfolgen(doc->session(), doc->auftrag()), !f.link.isEmpty());
    }
    ASSERT_EQ(geoeffnet.size(), 1);
    EXPECT_EQ(geoeffnet.front().toString(), s("http://track.example/?id=4711"));
    frame::setUrlOpener({});
}

INSTANTIATE_TEST_SUITE_P(Engines, VersandseiteTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
