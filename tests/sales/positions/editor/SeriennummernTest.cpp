#include "tests/sales/positions/editor/OptionenTenant.h"

#include "frame/core/AppContext.h"
#include "frame/rights/Rights.h"
#include "sales/positions/editor/PositionSpeichern.h"
#include "sales/positions/editor/Seriennummern.h"

namespace mivo::test {
namespace {

// A position of quantity 3 with a master article, and the one serial-number folder "SERX".
class Seriennummern : public OptionenTenant {
protected:
    void SetUp() override {
        OptionenTenant::SetUp();
        art = artikel("S-1");
        auf = dokument(11);
        p = pos(auf, "1", "3", {{s("adt_nartid2"), art}});
        ordner = insert("kategorien", "kat_nid", {{s("kat_ckey"), s("SERX")}, {s("kat_ntyp"), 5001}});
        range(s("SERX"), s("SN-####"), 1, 9999, 40);
        dienste([this](sales::PositionDienste& d) {
            d.eintragsOrdner = [this](int typ) -> std::optional<std::pair<QString, qint64>> {
                typen.push_back(typ);
                keyBeimWaehlen = frame::appContext().nav.akt_ckey;
                if (!wahl)
                    return std::nullopt;
                return wahl;
            };
        });
        frame::appContext().nav.akt_ckey = s("VORHER");
    }

public:
    int nummern() { return zeilen("seriennr", "ser_nadtid = ?", {p}); }

    qint64 art = 0, auf = 0, p = 0, ordner = 0;
    std::optional<std::pair<QString, qint64>> wahl = std::pair{s("SERX"), qint64(0)};
    std::vector<int> typen;
    QString keyBeimWaehlen;
};

// Quantity 3 proposes 3; answering 2 orders two numbers that the save draws consecutively, files
// in the chosen folder and links to document, position and article; the position lists them.
TEST_P(Seriennummern, TwoNumbersDrawnFiledAndLinkedBySave) {
    wahl->second = ordner;
    auto edit = editor(p);
    messages.answerInput(s("2"));
    ASSERT_TRUE(sales::neueSeriennummern(*edit));
    EXPECT_EQ(typen, std::vector<int>{5001});
    EXPECT_EQ(keyBeimWaehlen, s("SER1"));
    EXPECT_EQ(frame::appContext().nav.akt_ckey, s("VORHER"));
    EXPECT_EQ(nummern(), 0);  // nothing before the save
    EXPECT_EQ(counter(s("SERX")), 40);
    EXPECT_EQ(sales::offeneSeriennummern(*edit), 2);

    ASSERT_TRUE(sales::positionSpeichern(*edit));
    EXPECT_EQ(nummern(), 2);
    EXPECT_EQ(counter(s("SERX")), 42);
    EXPECT_EQ(zeilen("seriennr", "ser_cser IN ('SN-0041', 'SN-0042') AND ser_naufid = ? AND ser_nartid = ?", {auf, art}), 2);
    EXPECT_EQ(zeilen("katzuordnung", "akt_nkatid = ? AND akt_nstatus = 5001 AND akt_nzuord IN (SELECT ser_nid FROM seriennr)",
                     {ordner}),
              2);
    EXPECT_EQ(text("auftragdetail", "adt_cser", "adt_nid", p), s("SN-0041, SN-0042"));
    // A further save draws nothing again.
    ASSERT_TRUE(sales::positionSpeichern(*edit));
    EXPECT_EQ(nummern(), 2);
    EXPECT_EQ(sales::offeneSeriennummern(*edit), 0);
}

// The proposal taken as it stands is the quantity; without a folder (the type's registry key)
// the numbers get no folder link.
TEST_P(Seriennummern, ProposalWithoutFolderGivesNoLink) {
    auto edit = editor(p);
    ASSERT_TRUE(sales::neueSeriennummern(*edit));  // the dialog's default answer
    ASSERT_TRUE(sales::positionSpeichern(*edit));
    EXPECT_EQ(nummern(), 3);
    EXPECT_EQ(zeilen("katzuordnung", "akt_nstatus = 5001"), 0);
}

// Answers that end the action: nothing ordered and no picker for Cancel or an empty answer, a
// message for a count that is no positive number; a cancelled picker; every way out restores the key.
TEST_P(Seriennummern, AnswersThatOrderNothing) {
    struct Fall {
        const char* name;
        QVariant antwort;
        bool ordnerGewaehlt;
        bool meldung;
        bool picker;
        const char* key = "SERX";
    } faelle[] = {
        {"cancel", QVariant(), true, false, false},
        {"empty", QVariant(s("")), true, false, false},
        {"zero", QVariant(s("0")), true, true, false},
        {"letters", QVariant(s("zwei")), true, true, false},
        {"negative", QVariant(s("-2")), true, true, false},
        {"picker cancelled", QVariant(s("2")), false, false, true},
        {"no right 1 on the folder", QVariant(s("2")), true, true, true, "GESPERRT"},
    };
    insert("berechtigungen", "ber_nid", {{s("ber_cobjkey"), s("GESPERRT")}, {s("ber_nuser"), kUser}, {s("ber_nrecht"), 1}});
    frame::invalidateRights();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        typen.clear();
        wahl = f.ordnerGewaehlt ? std::optional(std::pair{s(f.key), ordner}) : std::nullopt;
        auto edit = editor(p);
        const int vorher = int(messages.shown().size());
        messages.answerInput(f.antwort);
        EXPECT_FALSE(sales::neueSeriennummern(*edit));
        EXPECT_EQ(int(messages.shown().size()) - vorher, f.meldung ? 2 : 1);
        if (f.picker && f.meldung) {
            EXPECT_EQ(messages.shownTexts().last(), s("Für diesen Vorgang haben Sie keine Berechtigung!"));
        }
        EXPECT_EQ(typen.size(), f.picker ? 1u : 0u);
        EXPECT_EQ(frame::appContext().nav.akt_ckey, s("VORHER"));
        ASSERT_TRUE(sales::positionSpeichern(*edit));
        EXPECT_EQ(nummern(), 0);
    }
}

// A save that fails after the first number gives it back; "Abbrechen" drops the order.
TEST_P(Seriennummern, FailedSaveAndCancelKeepNothing) {
    range(s("SERY"), s("Y-##"), 1, 41, 40);  // room for one number only
    wahl = std::pair{s("SERY"), ordner};
    auto edit = editor(p);
    messages.answerInput(s("2"));
    ASSERT_TRUE(sales::neueSeriennummern(*edit));
    EXPECT_FALSE(sales::positionSpeichern(*edit));
    EXPECT_EQ(nummern(), 0);
    EXPECT_EQ(zeilen("katzuordnung", "akt_nstatus = 5001"), 0);
    EXPECT_EQ(counter(s("SERY")), 40);

    for (const auto& zuruecknehmen : edit->beimAbbrechen)
        zuruecknehmen();
    edit->session().revertAll();
    EXPECT_EQ(sales::offeneSeriennummern(*edit), 0);
    ASSERT_TRUE(sales::positionSpeichern(*edit));
    EXPECT_EQ(nummern(), 0);
    EXPECT_EQ(counter(s("SERY")), 40);
}

// The old mode saves the editor first and opens the entry form in the chosen folder; without a
// folder it says so. Without the form nothing happens at all.
TEST_P(Seriennummern, OldModeOpensTheEntryForm) {
    ASSERT_TRUE(frame::savetestsetting(s("Alte Seriennummernverwaltung"), s("1")));
    auto edit = editor(p);
    EXPECT_FALSE(sales::neueSeriennummern(*edit));
    EXPECT_EQ(messages.shownTexts().last(), s("Seriennummern nicht verfügbar"));
    std::vector<QString> geoeffnet;
    dienste([&](sales::PositionDienste& d) {
        d.seriennummerFormular = [&](const QString& ckey, qint64 katid, qint64 aufid, qint64 adtid) {
            geoeffnet.push_back(QStringLiteral("%1 %2 %3 %4").arg(ckey).arg(katid).arg(aufid).arg(adtid));
        };
    });
    edit->position().setValue(s("adt_cprodukt"), db::Value(s("gespeichert")));
    wahl = std::pair{s("SERX"), ordner};
    ASSERT_TRUE(sales::neueSeriennummern(*edit));
    EXPECT_EQ(text("auftragdetail", "adt_cprodukt", "adt_nid", p), s("gespeichert"));
    ASSERT_EQ(geoeffnet.size(), 1u);
    EXPECT_EQ(geoeffnet[0], QStringLiteral("SERX %1 %2 %3").arg(ordner).arg(auf).arg(p));
    wahl.reset();
    EXPECT_FALSE(sales::neueSeriennummern(*edit));
    EXPECT_EQ(messages.shownTexts().last(), s("Sie haben keine Kategorie gewählt"));
    EXPECT_EQ(frame::appContext().nav.akt_ckey, s("VORHER"));
    EXPECT_EQ(geoeffnet.size(), 1u);
}

// The position's text lists its numbers as the buffers hold them, as many as fit 50 characters.
TEST_P(Seriennummern, PositionTextFollowsTheBuffers) {
    const qint64 weg = insert("seriennr", "ser_nid", {{s("ser_cser"), s("ALT-1")}, {s("ser_nadtid"), p}});
    for (int i = 0; i < 6; ++i)
        insert("seriennr", "ser_nid", {{s("ser_cser"), QStringLiteral("NUMMER-%1").arg(i)}, {s("ser_nadtid"), p}});
    auto edit = editor(p);
    db::Cursor& ser = edit->session().openTable(s("seriennr"), s("umgehaengt"), db::OpenSpec::byKey(s("ser_nid"), weg));
    ser.setValue(s("ser_nadtid"), db::Value(qint64(999)));
    sales::seriennummer(edit->session(), p);
    const QString t = edit->position().value(s("adt_cser")).toString();
    EXPECT_EQ(t, s("NUMMER-0, NUMMER-1, NUMMER-2, NUMMER-3, NUMMER-4"));  // whole numbers within 50
}

INSTANTIATE_TEST_SUITE_P(Engines, Seriennummern, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
