// Retentions of a document: the list from the positions buffer, the retention form writing its
// one row at once in the document's buffer (or its own), deleting, and a document never saved
// being saved before a retention can name it.
#include "sales/panels/Einbehalt.h"

#include "frame/core/GlobalSettings.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "tests/sales/panels/AbschlagTenant.h"

namespace mivo::test {
namespace {

namespace panels = sales::panels;

class Einbehalt : public AbschlagTenant {
public:
    QString satz(qint64 adt) { return amount("auftragdetail", "adt_nparam1", "adt_nid", adt); }
};

// Only the document's live retentions are listed, as the buffer holds them.
TEST_P(Einbehalt, ListReadsTheBuffer) {
    const qint64 auf = dokument(sales::belegart::kRechnung);
    const qint64 fremd = dokument(sales::belegart::kRechnung);
    position(auf, "100", "1", {{s("adt_cprodukt"), s("Ware")}});
    const qint64 fuenf = einbehaltPosition(auf, "5", "Gewährleistung");
    const qint64 weg = einbehaltPosition(auf, "3", "alt");
    einbehaltPosition(fremd, "7", "fremd");
    auto doc = geoeffnet(auf);
    db::Cursor& pos = doc->cursor(sales::SalesDocument::kPositionen);
    ASSERT_TRUE(pos.locateById(weg));
    pos.markDeleted();
    ASSERT_TRUE(pos.locateById(fuenf));
    pos.setValue(s("adt_nparam1"), db::Value(db::Decimal(6)));
    const std::vector<panels::EinbehaltZeile> z = panels::einbehalte(*doc);
    ASSERT_EQ(z.size(), 1u);
    EXPECT_EQ(z[0].id, fuenf);
    EXPECT_EQ(z[0].satz, db::Decimal(6));
    EXPECT_EQ(z[0].zweck, s("Gewährleistung"));
    doc->stand.nid = 0;
    EXPECT_TRUE(panels::einbehalte(*doc).empty()) << "the form's id 0 lists nothing";
}

// The form in the document's session: a new retention and an edit each commit their one row;
// the document's other buffered edits stay pending. Bad rates and foreign rows are refused.
TEST_P(Einbehalt, FormWritesOneRowOfTheDocumentBuffer) {
    const qint64 auf = dokument(sales::belegart::kRechnung);
    const qint64 ware = position(auf, "100", "1");
    auto doc = geoeffnet(auf);
    db::Cursor& pos = doc->cursor(sales::SalesDocument::kPositionen);
    ASSERT_TRUE(pos.locateById(ware));
    pos.setValue(s("adt_nvk"), db::Value(db::Decimal(80)));

    panels::Einbehalt neu(*db, doc->session());
    ASSERT_TRUE(neu.oeffnen(0, auf));
    neu.werte().setValue(s("adt_nparam1"), db::Value(db::Decimal(150)));
    EXPECT_FALSE(neu.ok());
    EXPECT_EQ(messages.shownTexts().back(), s("Bitte geben Sie einen Satz zwischen 0 und 100 % ein."));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"auftragdetail\"")), 1);
    neu.werte().setValue(s("adt_nparam1"), db::Value(db::Decimal(5)));
    neu.werte().setValue(s("adt_cprodukt"), db::Value(s("Sicherheit")));
    ASSERT_TRUE(neu.ok());
    const qint64 id = neu.gespeichert();
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"auftragdetail\" WHERE \"adt_nid\" = ? AND \"adt_naufid\" = ? AND \"adt_labzugpos\" = ?"
                      " AND \"adt_cprodukt\" = 'Sicherheit' AND \"adt_neinid\" = ?"),
                    {id, auf, true, abzug}),
              1);
    EXPECT_EQ(satz(id), s("5.00"));
    EXPECT_EQ(amount("auftragdetail", "adt_nvk", "adt_nid", ware), s("100.00")) << "the other edit is not committed";
    EXPECT_TRUE(pos.locateById(ware) && pos.rowHasChanges(pos.position()));
    ASSERT_EQ(panels::einbehalte(*doc).size(), 1u) << "the buffer knows the new row";

    panels::Einbehalt bearbeiten(*db, doc->session());
    ASSERT_TRUE(bearbeiten.oeffnen(id, auf));
    EXPECT_EQ(bearbeiten.werte().value(s("adt_cprodukt")).toString().trimmed(), s("Sicherheit"));
    bearbeiten.werte().setValue(s("adt_nparam1"), db::Value(db::Decimal(3)));
    ASSERT_TRUE(bearbeiten.ok());
    EXPECT_EQ(satz(id), s("3.00"));
    EXPECT_EQ(panels::einbehalte(*doc).front().satz, db::Decimal(3));

    struct Fall {
        qint64 adt;
        qint64 auf;
        const char* meldung;
    };
    for (const Fall& f : {Fall{ware, auf, "Der Einbehalt wurde nicht gefunden."}, Fall{id, auf + 1000, "Der Einbehalt wurde nicht gefunden."},
                          Fall{0, 0, "Ein Einbehalt kann nur zu einem gespeicherten Beleg angelegt werden."}}) {
        panels::Einbehalt e(*db, doc->session());
        EXPECT_FALSE(e.oeffnen(f.adt, f.auf));
        EXPECT_EQ(messages.shownTexts().back(), s(f.meldung));
    }
}

// On its own the form opens the row by key in a session of its own.
TEST_P(Einbehalt, FormStandsAlone) {
    const qint64 auf = dokument(sales::belegart::kRechnung);
    const qint64 alt = einbehaltPosition(auf, "2", "alt");
    panels::Einbehalt e(*db);
    ASSERT_TRUE(e.oeffnen(alt, auf));
    e.werte().setValue(s("adt_nparam1"), db::Value(db::Decimal(4)));
    ASSERT_TRUE(e.ok());
    EXPECT_EQ(satz(alt), s("4.00"));
    panels::Einbehalt n(*db);
    ASSERT_TRUE(n.oeffnen(0, auf));
    n.werte().setValue(s("adt_nparam1"), db::Value(db::Decimal(1)));
    ASSERT_TRUE(n.ok());
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"auftragdetail\" WHERE \"adt_naufid\" = ? AND \"adt_labzugpos\" = ?"), {auf, true}), 2);
}

// Deleting commits the one row at once; id 0 and positions that are no retention stay.
TEST_P(Einbehalt, DeleteCommitsOnlyThatRow) {
    const qint64 auf = dokument(sales::belegart::kRechnung);
    const qint64 ware = position(auf, "100", "1");
    const qint64 r = einbehaltPosition(auf, "5", "x");
    auto doc = geoeffnet(auf);
    db::Cursor& pos = doc->cursor(sales::SalesDocument::kPositionen);
    ASSERT_TRUE(pos.locateById(ware));
    pos.setValue(s("adt_nvk"), db::Value(db::Decimal(80)));
    EXPECT_FALSE(panels::einbehaltLoeschen(*doc, 0));
    EXPECT_FALSE(panels::einbehaltLoeschen(*doc, ware));
    EXPECT_FALSE(geloescht("auftragdetail", "adt_nid", ware));
    EXPECT_TRUE(panels::einbehaltLoeschen(*doc, r));
    EXPECT_TRUE(geloescht("auftragdetail", "adt_nid", r));
    EXPECT_TRUE(panels::einbehalte(*doc).empty());
    EXPECT_EQ(amount("auftragdetail", "adt_nvk", "adt_nid", ware), s("100.00"));
    EXPECT_FALSE(panels::einbehaltLoeschen(*doc, r)) << "gone already";
}

// A new document is saved before its retention form opens, so the retention names its id;
// a refused save opens nothing; without a form nothing happens.
TEST_P(Einbehalt, UnsavedDocumentIsSavedFirst) {
    EXPECT_FALSE(panels::einbehaltBearbeiten(*geoeffnet(dokument(13)), 0, {}));
    EXPECT_EQ(messages.shownTexts().back(), s("Einbehalt nicht verfügbar"));

    std::vector<std::pair<qint64, qint64>> aufrufe;
    const panels::EinbehaltFormular formular = [&](sales::SalesDocument&, qint64 adt, qint64 aufid) {
        aufrufe.emplace_back(adt, aufid);
        panels::Einbehalt e(*db);
        if (!e.oeffnen(adt, aufid))
            return false;
        e.werte().setValue(s("adt_nparam1"), db::Value(db::Decimal(5)));
        return e.ok();
    };
    frame::saveglobsetting(s("Pflichteingabe Betreff"), s("1"));
    auto abgelehnt = neu(sales::belegart::kRechnung, kunde);
    EXPECT_FALSE(panels::einbehaltBearbeiten(*abgelehnt, 0, formular));
    EXPECT_TRUE(aufrufe.empty()) << "a refused save opens nothing";
    frame::saveglobsetting(s("Pflichteingabe Betreff"), s("0"));

    auto doc = neu(sales::belegart::kRechnung, kunde);
    ASSERT_EQ(doc->stand.nid, 0);
    ASSERT_TRUE(panels::einbehaltBearbeiten(*doc, 0, formular));
    ASSERT_EQ(aufrufe.size(), 1u);
    EXPECT_NE(aufrufe[0].second, 0);
    EXPECT_EQ(aufrufe[0].second, doc->stand.nid);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"auftrag\" WHERE \"auf_nid\" = ?"), {doc->stand.nid}), 1);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"auftragdetail\" WHERE \"adt_naufid\" = 0")), 0);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"auftragdetail\" WHERE \"adt_naufid\" = ?"), {doc->stand.nid}), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, Einbehalt, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
