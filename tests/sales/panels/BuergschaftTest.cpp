// Guarantees: the lists of the conditions page (the order's) and of the page "Bürgschaft" (the
// document's), deleting after the question, the opening of the guarantee form with the entry
// type and key set meanwhile, and the guarantee form's own rules.
#include "sales/panels/Buergschaft.h"
#include "sales/panels/Buergschaftsliste.h"

#include "frame/core/GlobalSettings.h"
#include "platform/db/Cursor.h"
#include "tests/sales/panels/AbschlagTenant.h"
#include "navigator/services/StartForm.h"

namespace mivo::test {
namespace {

namespace panels = sales::panels;

// Named like the form class it tests: inside this namespace a plain Buergschaft is this fixture,
// so the form has to be written panels::Buergschaft throughout.
class Buergschaft : public AbschlagTenant {
protected:
    void TearDown() override {
        // FormOpensWithTypeAndKeyRestored registers a handler that holds a reference to a local
        // vector of its test body. TearDown also runs when an ASSERT leaves the body early, so the
        // handler cannot outlive that vector into the next test.
        nav::unregisterEntryForm(s("bürgschaft"));
        AbschlagTenant::TearDown();
    }
};

TEST_P(Buergschaft, KindAndPercentTexts) {
    // 0 and 1 share one text; a value outside 0 to 3, on either side, gives an empty text and no
    // error.
    const std::vector<std::pair<int, const char*>> arten = {
        {0, "Gewährleistung"}, {1, "Gewährleistung"}, {2, "Vorauszahlung"}, {3, "Vertragserfüllung"}, {4, ""}, {-1, ""}};
    for (const auto& [art, text] : arten)
        EXPECT_EQ(panels::buergschaftsArt(art), s(text)) << art;
    // Whole percents, with halves going up: 4.5 gives 5% (rounding to even would give 4%), while
    // 12.49 stays at 12%. The text is not capped, so 150.25 shows as 150%.
    const std::vector<std::pair<const char*, const char*>> prozente = {
        {"5", "5%"}, {"4.5", "5%"}, {"12.49", "12%"}, {"0", "0%"}, {"99.5", "100%"}, {"100", "100%"}, {"150.25", "150%"}};
    for (const auto& [wert, text] : prozente)
        EXPECT_EQ(panels::prozentText(*db::Decimal::parse(s(wert))), s(text)) << wert;
}

// The order of an order is itself, of an invoice its family's order (0 without one); every other
// kind lists none. The list holds the order's live guarantees only.
TEST_P(Buergschaft, OrderListOfTheConditionsPage) {
    const qint64 auftrag = dokument(sales::belegart::kAuftrag);
    const qint64 rechnung = dokument(sales::belegart::kRechnung, {{s("auf_ndach"), auftrag}});
    const qint64 allein = dokument(sales::belegart::kRechnung);
    const qint64 angebot = dokument(sales::belegart::kAngebot);
    EXPECT_EQ(panels::buergschaftsAuftrag(*geoeffnet(auftrag)), std::optional<qint64>(auftrag));
    EXPECT_EQ(panels::buergschaftsAuftrag(*geoeffnet(rechnung)), std::optional<qint64>(auftrag));
    // 0 and nullopt differ: 0 is a kind that has the list but belongs to no order, nullopt is a
    // kind without the list, as the offer below.
    EXPECT_EQ(panels::buergschaftsAuftrag(*geoeffnet(allein)), std::optional<qint64>(0));
    EXPECT_EQ(panels::buergschaftsAuftrag(*geoeffnet(angebot)), std::nullopt);

    // Entered on the invoice but naming the order, so the row is found by its order and not by the
    // document it hangs on. 10.4 comes back as "10%" in the list.
    const qint64 a = buergschaft(rechnung, auftrag, 2, "B-1", {{s("brg_ngprozent"), s("5")}, {s("brg_nsprozent"), s("10.4")}});
    // Kind 4 has no text; the row must still be listed, with an empty kind.
    const qint64 b = buergschaft(auftrag, auftrag, 4, "B-2");
    // Carries order 0, so it must stay out of the order's list and also out of the list asked for
    // with order 0 at the end.
    buergschaft(rechnung, 0, 1, "ohne Auftrag");
    buergschaft(rechnung, auftrag, 1, "weg", {{s("row_deleted"), true}});
    const std::vector<panels::AuftragsBuergschaft> liste = panels::auftragsBuergschaften(*db, auftrag);
    ASSERT_EQ(liste.size(), 2u);
    EXPECT_EQ(liste[0].id, a);
    EXPECT_EQ(liste[0].status, 2);
    EXPECT_EQ(liste[0].art, s("Vorauszahlung"));
    EXPECT_EQ(liste[0].belegnr, s("B-1"));
    EXPECT_EQ(liste[0].einbehalt, s("5%"));
    EXPECT_EQ(liste[0].sicher, s("10%"));
    EXPECT_EQ(liste[1].id, b);
    EXPECT_TRUE(liste[1].art.isEmpty());
    EXPECT_TRUE(panels::auftragsBuergschaften(*db, 0).empty());
}

// The document's guarantees with the guarantor's match code, empty when the address is gone;
// deleting asks first and commits at once.
TEST_P(Buergschaft, DocumentListAndDelete) {
    const qint64 rechnung = dokument(sales::belegart::kRechnung, {{s("auf_nrgtyp"), 2}});
    const qint64 bank = adresse("BANK");
    const qint64 mit = buergschaft(rechnung, 0, 1, "G-1", {{s("brg_nadrid"), bank}});
    // No address has this id; the guarantee must stay in the list with an empty guarantor, not
    // drop out for want of a match.
    const qint64 ohne = buergschaft(rechnung, 0, 1, "G-2", {{s("brg_nadrid"), 99999}});
    buergschaft(dokument(13), 0, 1, "fremd");
    std::vector<panels::BelegBuergschaft> liste = panels::belegBuergschaften(*db, rechnung);
    ASSERT_EQ(liste.size(), 2u);
    EXPECT_EQ(liste[0].id, mit);
    EXPECT_EQ(liste[0].belegnr, s("G-1"));
    EXPECT_EQ(liste[0].buergschaftsgeber, s("BANK"));
    EXPECT_EQ(liste[1].id, ohne);
    EXPECT_TRUE(liste[1].buergschaftsgeber.isEmpty());
    EXPECT_TRUE(panels::belegBuergschaften(*db, 0).empty());

    // The count is taken first because the return value alone cannot tell "nothing to delete" from
    // "asked and declined".
    const size_t gefragt = messages.shown().size();
    EXPECT_FALSE(panels::buergschaftLoeschen(*db, 0));
    EXPECT_EQ(messages.shown().size(), gefragt) << "an empty row asks nothing";
    // The answer has to be set before the call, since the question is put and answered inside
    // buergschaftLoeschen.
    messages.answerMessage(frame::ResultNo);
    EXPECT_FALSE(panels::buergschaftLoeschen(*db, mit));
    EXPECT_EQ(messages.shownTexts().back(), s("Möchten Sie wirklich löschen?"));
    EXPECT_FALSE(geloescht("bürgschaft", "brg_nid", mit));
    messages.answerMessage(frame::ResultYes);
    EXPECT_TRUE(panels::buergschaftLoeschen(*db, mit));
    EXPECT_TRUE(geloescht("bürgschaft", "brg_nid", mit));
    // Even with a Yes the result is false, because the row already carries its deletion mark: true
    // means that this call deleted something.
    messages.answerMessage(frame::ResultYes);
    EXPECT_FALSE(panels::buergschaftLoeschen(*db, mit)) << "deleted meanwhile: nothing found";
    EXPECT_EQ(panels::belegBuergschaften(*db, rechnung).size(), 1u);
}

// The form opens with type 8000 and key "BRG" set and the caller's values back afterwards.
// "Neu" saves a document never saved first (one that cannot be saved opens nothing) and hands
// the form its id; "Bearbeiten" opens by id alone, nothing for an empty row.
TEST_P(Buergschaft, FormOpensWithTypeAndKeyRestored) {
    // Type, key and arguments as they stand at the moment the form is called; afterwards the first
    // two are already restored and could not be checked.
    std::vector<std::tuple<int, QString, QVariantList>> gesehen;
    nav::registerEntryForm(s("bürgschaft"), [&](const nav::EntryFormCall& call) {
        // Type and key are put back as soon as the call returns, so the form must be finished by
        // then, which only a modal one is.
        EXPECT_TRUE(call.modal);
        gesehen.emplace_back(ctx().nav.akt_ntyp, ctx().nav.akt_ckey, call.args);
        return true;
    });
    // Values other than 8000 and "BRG", so that a missing restore shows.
    ctx().nav.akt_ntyp = 11;
    ctx().nav.akt_ckey = s("AU");
    const qint64 rechnung = dokument(sales::belegart::kRechnung);
    EXPECT_TRUE(panels::buergschaftOeffnen(*geoeffnet(rechnung), {7, 0, 0, 2}));
    ASSERT_EQ(gesehen.size(), 1u);
    EXPECT_EQ(std::get<0>(gesehen[0]), 8000);
    EXPECT_EQ(std::get<1>(gesehen[0]), s("BRG"));
    EXPECT_EQ(std::get<2>(gesehen[0]), (QVariantList{7, 0, 0, 2}));
    EXPECT_EQ(ctx().nav.akt_ntyp, 11);
    EXPECT_EQ(ctx().nav.akt_ckey, s("AU"));

    EXPECT_FALSE(panels::buergschaftBearbeiten(*geoeffnet(rechnung), 0));
    EXPECT_TRUE(panels::buergschaftBearbeiten(*geoeffnet(rechnung), 9));
    EXPECT_EQ(std::get<2>(gesehen.back()), (QVariantList{9}));

    // With a subject required, the new document, which has none, cannot be saved; buergschaftNeu
    // then returns false before the form is called.
    frame::saveglobsetting(s("Pflichteingabe Betreff"), s("1"));
    const size_t vorher = gesehen.size();
    EXPECT_FALSE(panels::buergschaftNeu(*neu(sales::belegart::kRechnung, kunde), false));
    EXPECT_EQ(gesehen.size(), vorher);
    frame::saveglobsetting(s("Pflichteingabe Betreff"), s("0"));
    auto doc = neu(sales::belegart::kRechnung, kunde);
    EXPECT_TRUE(panels::buergschaftNeu(*doc, false));
    EXPECT_NE(doc->stand.nid, 0);
    // Third place is the document's id, which exists only once the save has run; the save
    // therefore has to come before the argument list is built.
    EXPECT_EQ(std::get<2>(gesehen.back()), (QVariantList{0, 0, doc->stand.nid}));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"auftrag\" WHERE \"auf_nid\" = ?"), {doc->stand.nid}), 1);
    EXPECT_EQ(ctx().nav.akt_ntyp, 11);
    EXPECT_EQ(ctx().nav.akt_ckey, s("AU"));
}

// A new guarantee of an invoice names the document, its family's order and that order's number;
// OK checks the percents and the period, then commits; an edit opens the row by key.
TEST_P(Buergschaft, FormRules) {
    const qint64 auftrag = dokument(sales::belegart::kAuftrag, {{s("auf_cfaufnr"), s("AU-7")}});
    const qint64 rechnung = dokument(sales::belegart::kRechnung, {{s("auf_ndach"), auftrag}, {s("auf_cbv"), s("Halle 3")}});
    // The argument list by place: the third is the document, the fourth the kind, here 3, which
    // ends up in brg_nstatus.
    const std::optional<panels::BuergschaftAufruf> aufruf = panels::buergschaftAufruf({0, 0, rechnung, 3});
    ASSERT_TRUE(aufruf);
    panels::Buergschaft b(*db);
    ASSERT_TRUE(b.oeffnen(*aufruf));
    db::Cursor& z = b.zeile();
    EXPECT_EQ(z.value(s("brg_naufid")).toInt(), rechnung);
    EXPECT_EQ(z.value(s("brg_naufid2")).toInt(), auftrag);
    EXPECT_EQ(z.value(s("brg_nstatus")).toInt(), 3);
    EXPECT_EQ(z.value(s("brg_caufnr")).toString().trimmed(), s("AU-7"));
    // Taken from the invoice's own auf_cbv; the order has none set here.
    EXPECT_EQ(z.value(s("brg_cvorhaben")).toString().trimmed(), s("Halle 3"));

    struct Fall {
        const char* g;
        const char* sicher;
        QDate beginn, ende;
        const char* meldung;
    };
    // The first two cases show that both percents are checked and share one message. The third has
    // valid percents, so that the check of the period is reached.
    for (const Fall& f : {Fall{"-5", "0", {}, {}, "Bitte geben Sie einen Einbehalt zwischen 0 und 100 % ein."},
                          Fall{"5", "-1", {}, {}, "Bitte geben Sie einen Einbehalt zwischen 0 und 100 % ein."},
                          Fall{"5", "3", QDate(2027, 2, 1), QDate(2027, 1, 1), "Das Ende der Bürgschaft liegt vor ihrem Beginn."}}) {
        // All cases work on the same open row, so each sets all four fields; otherwise a value
        // left by the case before could cause the refusal.
        z.setValue(s("brg_ngprozent"), db::Value(*db::Decimal::parse(s(f.g))));
        z.setValue(s("brg_nsprozent"), db::Value(*db::Decimal::parse(s(f.sicher))));
        z.setValue(s("brg_dbeginn"), db::Value(f.beginn));
        z.setValue(s("brg_dende"), db::Value(f.ende));
        EXPECT_FALSE(b.ok()) << f.meldung;
        EXPECT_EQ(messages.shownTexts().back(), s(f.meldung));
    }
    // A refused OK leaves the new row in the cursor only; nothing has reached the table.
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"bürgschaft\"")), 0);
    // The last case left 5 %, 3 % and a start of 2027-02-01, so moving the end to 2029-02-01 is
    // enough to make the row valid.
    z.setValue(s("brg_dende"), db::Value(QDate(2029, 2, 1)));
    z.setValue(s("brg_cbelegnr"), db::Value(s("BG-9")));
    ASSERT_TRUE(b.ok());
    const qint64 id = z.id();
    // Created from the invoice, yet found under the order through brg_naufid2.
    EXPECT_EQ(panels::auftragsBuergschaften(*db, auftrag).size(), 1u);

    panels::Buergschaft e(*db);
    // A list with a single value is the key of an existing row, the same shape
    // buergschaftBearbeiten passes.
    ASSERT_TRUE(e.oeffnen(*panels::buergschaftAufruf({id})));
    EXPECT_EQ(e.zeile().value(s("brg_cbelegnr")).toString().trimmed(), s("BG-9"));
    EXPECT_FALSE(panels::Buergschaft(*db).oeffnen({id + 100, 0, 0}));
    EXPECT_EQ(messages.shownTexts().back(), s("Die Bürgschaft wurde nicht gefunden."));
    // A first argument that is not a number gives no call at all, unlike the empty list below,
    // which is a valid call for a new guarantee without a document.
    EXPECT_FALSE(panels::buergschaftAufruf({s("x")}));

    panels::Buergschaft frei(*db);
    ASSERT_TRUE(frei.oeffnen(*panels::buergschaftAufruf({})));
    EXPECT_EQ(frei.zeile().value(s("brg_naufid")).toInt(), 0);
}

// Runs every TEST_P above once for each database engine that engines() returns.
INSTANTIATE_TEST_SUITE_P(Engines, Buergschaft, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
