#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/EntryForms.h"
#include "frame/reminders/PopupScheduler.h"
#include "office/Aufgabe.h"
#include "office/AufgabenUebergabe.h"
#include "office/Messmittel.h"
#include "tests/office/AufgabenTenant.h"

#include <gtest/gtest.h>

using namespace mivo;
using namespace mivo::office;
using test::AufgabenTenant;

namespace {

constexpr qint64 kIch = 7, kSchulz = 8, kWeber = 9, kKunz = 10, kGruppe = 50;
const QDate kTag(2026, 3, 10);
QString s(const char* t) { return QString::fromUtf8(t); }

class AufgabeTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        for (auto [id, name] : {std::pair{kIch, "Meyer"}, {kSchulz, "Schulz"}, {kWeber, "Weber"}, {kKunz, "Kunz"}})
            t.insert(s("person"), {{s("per_nid"), id}, {s("per_cname"), s(name)}});
        t.insert(s("kategorien"), {{s("kat_nid"), kGruppe}, {s("kat_ctext"), s("Vertrieb")}, {s("kat_ntyp"), 8}});
        for (qint64 p : {kSchulz, kWeber, kKunz})
            t.insert(s("katzuordnung"), {{s("akt_nzuord"), p}, {s("akt_nkatid"), kGruppe}, {s("akt_nstatus"), 8}});
    }
    void TearDown() override { nav::unregisterEntryForm(s("urlaub")); }

    // A stored entry of `besitzer` from `von` to `bis` on kTag.
    qint64 eintrag(qint64 id, QTime von, QTime bis, qint64 besitzer = kIch, const QVariantMap& mehr = {}) {
        QVariantMap v{{s("auf_nid"), id},         {s("auf_ntyp"), 1},          {s("auf_ddate"), kTag},
                      {s("auf_ctime"), von.toString(s("HH:mm"))},             {s("auf_tdateend"), QDateTime(kTag, bis)},
                      {s("auf_nuser"), besitzer}, {s("auf_nuser2"), besitzer}, {s("auf_cbetreff"), s("Besprechung")},
                      {s("auf_tnotify"), QDateTime(kTag, von).addSecs(-900)}};
        for (auto it = mehr.begin(); it != mehr.end(); ++it)
            v[it.key()] = it.value();
        return t.insert(s("aufgaben"), v);
    }
    // A new entry from `von` to `bis` on kTag, as the editor makes it.
    std::unique_ptr<Aufgabe> neu(int art, QTime von, QTime bis, qint64 benutzer = kIch) {
        auto a = std::make_unique<Aufgabe>(t.db(), benutzer);
        AufgabeAufruf aufruf;
        aufruf.typ = art;
        aufruf.datum = kTag;
        aufruf.zeit = von.toString(s("HH:mm"));
        EXPECT_EQ(a->oeffnen(aufruf), AufgabeOeffnung::Offen);
        a->setEndeZeit(bis.toString(s("HH:mm")));
        a->zeile().setValue(s("auf_cbetreff"), db::Value(s("Abnahme")));
        return a;
    }
    std::unique_ptr<Aufgabe> offen(qint64 id, qint64 benutzer = kIch) {
        auto a = std::make_unique<Aufgabe>(t.db(), benutzer);
        AufgabeAufruf aufruf;
        aufruf.nid = id;
        EXPECT_EQ(a->oeffnen(aufruf), AufgabeOeffnung::Offen);
        return a;
    }
    int nachrichten(qint64 an) { return t.count(s("messages"), s("mes_nan = ?"), {an}); }

    AufgabenTenant& t = AufgabenTenant::forEngine(GetParam());
    test::AufgabenKontext kontext{t.db(), int(kIch)};
    frame::ScriptedMessageService meldungen;
    std::vector<KollisionZeile> gezeigt;
    Aufgabe::KollisionsFrage weiter = [this](const std::vector<KollisionZeile>& z) {
        gezeigt = z;
        return true;
    };
};

// ---- the editor

TEST_P(AufgabeTest, NewEntryTakesTheNextHalfHourAndLastsThirtyMinutes) {
    for (auto [jetzt, beginn, ende] : {std::tuple{QTime(10, 29), "10:30", QTime(11, 0)}, {QTime(10, 30), "11:00", QTime(11, 30)}}) {
        Aufgabe a(t.db(), kIch);
        ASSERT_EQ(a.oeffnen({}, QDateTime(kTag, jetzt)), AufgabeOeffnung::Offen);
        EXPECT_EQ(a.beginnZeit(), s(beginn));
        EXPECT_EQ(a.beginnDatum(), kTag);
        EXPECT_EQ(a.endeZeit(), ende.toString(s("HH:mm")));
        EXPECT_EQ(a.ueberschrift(), s("Neue Aufgabe"));
        EXPECT_EQ(a.zeile().value(s("auf_nprio")).toInt(), 2);
        ASSERT_EQ(a.mitarbeiter().size(), 1u);  // without aPerID: the logged-in user
        EXPECT_EQ(a.mitarbeiter().front().name, s("Meyer"));
    }
}

TEST_P(AufgabeTest, ChangingTheStartKeepsTheChosenDuration) {
    for (auto [wahl, ende] : {std::pair{2, "11:00"}, {0, "10:30"}}) {
        auto a = neu(1, QTime(9, 0), QTime(9, 30));
        ASSERT_TRUE(a->beginnZeitVerlassen(s("09:00")));
        a->setEndzeitWahl(wahl);
        if (wahl == 2) {
            EXPECT_EQ(a->endeZeit(), s("10:00"));
        }
        ASSERT_TRUE(a->beginnZeitVerlassen(s("10:00")));
        EXPECT_EQ(a->endeZeit(), s(ende)) << wahl;
        EXPECT_EQ(a->endzeiten().front(), s(ende));
    }
}

TEST_P(AufgabeTest, StoredLeadIsFoundOrKeptAndTheFollowUpKeepsItsTime) {
    const QDateTime beginn(kTag, QTime(10, 0));
    eintrag(1, QTime(10, 0), QTime(11, 0), kIch, {{s("auf_tnotify"), beginn.addDays(-3)}, {s("auf_lnotify"), true}});
    eintrag(2, QTime(10, 0), QTime(11, 0), kIch, {{s("auf_tnotify"), beginn.addSecs(-90 * 60)}, {s("auf_lnotify"), true}});
    const QDateTime wvl(kTag.addDays(5), QTime(8, 0));
    eintrag(3, QTime(10, 0), QTime(10, 30), kIch, {{s("auf_ntyp"), 101}, {s("auf_tnotify"), wvl}, {s("auf_lnotify"), true}});

    auto drei = offen(1);
    EXPECT_EQ(drei->vorlauf().eintraege[std::size_t(drei->vorlauf().index)].text, s(" 3 Tage"));
    auto neunzig = offen(2);
    EXPECT_EQ(neunzig->vorlauf().eintraege[std::size_t(neunzig->vorlauf().index)].text, s("90 Minuten"));
    ASSERT_TRUE(neunzig->speichern(weiter));
    EXPECT_EQ(t.value(s("aufgaben"), 2, s("auf_tnotify")).toDateTime(), beginn.addSecs(-90 * 60));

    auto folge = offen(3);
    EXPECT_EQ(folge->ueberschrift(), s("Wiedervorlage"));
    folge->setBeginnDatum(kTag.addDays(1));
    folge->beginnDatumVerlassen();
    ASSERT_TRUE(folge->beginnZeitVerlassen(s("14:00")));
    ASSERT_TRUE(folge->speichern(weiter));
    EXPECT_EQ(t.value(s("aufgaben"), 3, s("auf_tnotify")).toDateTime(), wvl);
}

TEST_P(AufgabeTest, PrivateEntryOpensForItsCreatorOnly) {
    eintrag(1, QTime(9, 0), QTime(10, 0), kSchulz, {{s("auf_lprivat"), true}, {s("auf_nuser2"), kIch}});
    Aufgabe ersteller(t.db(), kIch);
    EXPECT_EQ(ersteller.oeffnen({1}), AufgabeOeffnung::Offen);
    for (qint64 anderer : {kSchulz, kWeber}) {  // the owner is not the creator either
        Aufgabe a(t.db(), anderer);
        EXPECT_EQ(a.oeffnen({1}), AufgabeOeffnung::Privat);
    }
    EXPECT_EQ(meldungen.shownTexts().count(s("Dies ist ein privater Eintrag und darf nur vom Ersteller geändert und angesehen werden")), 2);
}

TEST_P(AufgabeTest, NewVacationAsksTheVacationFormInstead) {
    QVariantList gefragt;
    nav::registerEntryForm(s("urlaub"), [&](const nav::EntryFormCall& c) {
        gefragt = c.args;
        return true;
    });
    Aufgabe a(t.db(), kIch);
    AufgabeAufruf aufruf = aufgabeAufruf({0, 0, kTag, s("08:00"), 2});
    EXPECT_EQ(a.oeffnen(aufruf), AufgabeOeffnung::Urlaub);
    EXPECT_EQ(gefragt, (QVariantList{0, kTag, s("08:00"), kIch}));
    EXPECT_EQ(t.count(s("aufgaben")), 0);
}

TEST_P(AufgabeTest, DataObjectAssignsGivenPersonsAndMovesTheArticleLink) {
    t.insert(s("artikel"), {{s("art_nid"), 300}, {s("art_nnr"), s("M-1")}, {s("art_ckbez"), s("Schieblehre")}});
    eintrag(1, QTime(9, 0), QTime(10, 0), kIch, {{s("auf_mmemo"), s("Prüfen\r\n\r\nMessmittel:\r\nM-1 Schieblehre")}});
    t.insert(s("artikel_aufgaben"), {{s("ara_nid"), 1}, {s("ara_nartid"), 300}, {s("ara_naufid"), 1}});

    Aufgabe a(t.db(), kIch);
    const QVariantMap daten{{s("aPerID"), QVariantList{kSchulz, 0, kWeber}}, {s("nArtID"), 300}, {s("lPrivat"), true},
                            {s("cBetreff"), s("Termin für Kalibrierung")}};
    ASSERT_EQ(a.oeffnen(aufgabeAufruf({0, 0, 0, 0, 0, 0, 0, 0, 0, daten})), AufgabeOeffnung::Offen);
    std::vector<qint64> ids;
    for (const auto& m : a.mitarbeiter())
        ids.push_back(m.id);
    EXPECT_EQ(ids, (std::vector<qint64>{kSchulz, kWeber}));
    EXPECT_TRUE(a.zeile().value(s("auf_lprivat")).toBool());
    EXPECT_EQ(a.zeile().value(s("auf_mmemo")).toString(), s("Messmittel:\r\nM-1 Schieblehre"));
    EXPECT_EQ(t.count(s("artikel_aufgaben"), s("ara_naufid = 1")), 1);  // nothing stored before OK

    ASSERT_TRUE(a.speichern(weiter));
    EXPECT_EQ(t.count(s("artikel_aufgaben"), s("ara_naufid = 1")), 0);
    EXPECT_EQ(t.count(s("artikel_aufgaben"), s("ara_naufid = ? AND ara_nartid = 300"), {a.id()}), 1);
    EXPECT_EQ(t.value(s("aufgaben"), 1, s("auf_mmemo")).toString(), s("Prüfen"));
    EXPECT_EQ(t.value(s("aufgaben"), a.id(), s("auf_cbetreff")).toString().trimmed(), s("Termin für Kalibrierung"));
}

// ---- the save

TEST_P(AufgabeTest, CollisionsCountOneMinuteShortAndOnlyTheUsersOwn) {
    const struct {
        const char* fall;
        QTime bis;
        qint64 besitzer;
        std::size_t treffer;
    } faelle[] = {
        {"09-10 / 10-11", QTime(10, 0), kIch, 0},
        {"09-10:01 / 10-11", QTime(10, 1), kIch, 1},
        {"another owner's", QTime(10, 30), kSchulz, 0},
    };
    for (const auto& f : faelle) {
        t.db().exec(s("DELETE FROM aufgaben"));
        eintrag(1, QTime(9, 0), f.bis, f.besitzer);
        auto a = neu(1, QTime(10, 0), QTime(11, 0));
        a->mitarbeiterHinzufuegen({kSchulz});  // assigned to the other owner: still no collision
        gezeigt.clear();
        ASSERT_TRUE(a->speichern(weiter)) << f.fall;
        EXPECT_EQ(gezeigt.size(), f.treffer) << f.fall;
    }
    // "Abbrechen" in the list stops the save with nothing written.
    eintrag(5, QTime(10, 0), QTime(12, 0));
    auto a = neu(1, QTime(11, 0), QTime(11, 30));
    a->mitarbeiterHinzufuegen({kSchulz});
    const int vorher = t.count(s("aufgaben"));
    EXPECT_FALSE(a->speichern([](const std::vector<KollisionZeile>& z) { return z.empty(); }));
    EXPECT_EQ(t.count(s("aufgaben")), vorher);
    EXPECT_EQ(t.count(s("aufuser"), s("afu_naufid = ?"), {a->id()}), 0);
    EXPECT_EQ(t.count(s("messages"), s("mes_naufid = ?"), {a->id()}), 0);
    EXPECT_EQ(a->mitarbeiter().size(), 2u);  // the edits stay
}

TEST_P(AufgabeTest, GroupAndMemberGetOneReminderEachAndTheMemberTwoMessages) {
    auto a = neu(0, QTime(10, 0), QTime(11, 0));
    a->setErinnerung(true);
    a->mitarbeiterHinzufuegen({-kGruppe, kWeber});
    ASSERT_TRUE(a->mitarbeiterEntfernen(kIch));
    ASSERT_TRUE(a->speichern(weiter));
    EXPECT_EQ(t.count(s("auferinner"), s("eri_naufid = ?"), {a->id()}), 3);
    EXPECT_EQ(t.count(s("auferinner"), s("eri_naufid = ? AND eri_nperid = ?"), {a->id(), kWeber}), 1);
    EXPECT_EQ(nachrichten(kWeber), 2);
    EXPECT_EQ(nachrichten(kSchulz), 1);
    EXPECT_EQ(nachrichten(kIch), 0);  // a new entry made by its owner tells the owner nothing
    EXPECT_EQ(t.db().scalar(s("SELECT mes_text FROM messages WHERE mes_nan = ?"), {kSchulz}).toString(),
              s("Sie haben eine neue Aufgabe übertragen bekommen:\rAbnahme"));
    EXPECT_EQ(t.db().scalar(s("SELECT COUNT(*) FROM messages WHERE mes_nvon = ? AND mes_ntyp = 2 AND mes_naufid = ?"), {kIch, a->id()})
                  .toInt(),
              4);  // Schulz, Kunz, and Weber twice
}

TEST_P(AufgabeTest, AddingAUserTellsEveryAssignedButTheOwnerAndTheEditor) {
    eintrag(1, QTime(9, 0), QTime(10, 0), kSchulz, {{s("auf_ntyp"), 0}});
    for (qint64 p : {kSchulz, kWeber})
        t.insert(s("aufuser"), {{s("afu_naufid"), 1}, {s("afu_nperid"), p}});
    auto a = offen(1);  // the logged-in user edits Schulz's task
    a->mitarbeiterHinzufuegen({kKunz, kIch});
    ASSERT_TRUE(a->speichern(weiter));
    EXPECT_EQ(nachrichten(kWeber), 1);
    EXPECT_EQ(nachrichten(kKunz), 1);
    EXPECT_EQ(nachrichten(kSchulz), 0);
    EXPECT_EQ(nachrichten(kIch), 0);
}

TEST_P(AufgabeTest, NewFollowUpWithReminderOnGetsItsRowsUntouched) {
    auto a = neu(101, QTime(10, 0), QTime(10, 30));
    ASSERT_TRUE(a->erinnerung());
    ASSERT_TRUE(a->speichern(weiter));
    EXPECT_EQ(t.count(s("auferinner"), s("eri_naufid = ? AND eri_nperid = ?"), {a->id(), kIch}), 1);
}

TEST_P(AufgabeTest, DoneByAnotherTellsTheCreatorOnce) {
    eintrag(1, QTime(9, 0), QTime(10, 0), kSchulz);
    for (qint64 p : {kSchulz, kWeber, kKunz})
        t.insert(s("aufuser"), {{s("afu_naufid"), 1}, {s("afu_nperid"), p}});
    auto a = offen(1);
    a->zeile().setValue(s("auf_lerledigt"), db::Value(true));
    ASSERT_TRUE(a->speichern(weiter));
    EXPECT_EQ(t.count(s("messages")), 1);
    EXPECT_EQ(t.db().scalar(s("SELECT mes_text FROM messages WHERE mes_nan = ? AND mes_ntyp = 999"), {kSchulz}).toString(),
              s("Die Aufgabe wurde fertiggestellt\rBesprechung"));
}

TEST_P(AufgabeTest, ReminderOffDeletesSeriesRowsAndAnUntouchedSaveKeepsThem) {
    eintrag(1, QTime(9, 0), QTime(10, 0), kIch, {{s("auf_lnotify"), true}, {s("auf_lserie"), true}});
    t.insert(s("aufuser"), {{s("afu_naufid"), 1}, {s("afu_nperid"), kIch}});
    t.insert(s("auferinner"), {{s("eri_naufid"), 1}, {s("eri_nperid"), kIch}, {s("eri_tnotify"), QDateTime(kTag, QTime(8, 45))},
                               {s("eri_lisnotify"), true}});
    t.insert(s("auferinner"), {{s("eri_naufid"), 1}, {s("eri_nperid"), kIch}, {s("eri_tnotify"), QDateTime(kTag.addDays(7), QTime(8, 45))},
                               {s("eri_ddatum"), kTag.addDays(7)}});
    {
        auto a = offen(1);
        a->zeile().setValue(s("auf_cvermerk"), db::Value(s("nur Text")));
        ASSERT_TRUE(a->speichern(weiter));
    }
    EXPECT_EQ(t.count(s("auferinner"), s("eri_naufid = 1")), 2);
    EXPECT_EQ(t.count(s("auferinner"), s("eri_naufid = 1 AND eri_lisnotify = %1").arg(t.db().trueLiteral())), 1);
    auto a = offen(1);
    a->setErinnerung(false);
    ASSERT_TRUE(a->speichern(weiter));
    EXPECT_EQ(t.count(s("auferinner"), s("eri_naufid = 1")), 0);
}

TEST_P(AufgabeTest, AnotherWorkstationShowsTheReminderInOneRound) {
    auto zweite = t.zweiteVerbindung();
    frame::PopupScheduler runde;
    const QDateTime beginn = QDateTime::currentDateTime().addSecs(600);
    auto a = std::make_unique<Aufgabe>(t.db(), kIch);
    AufgabeAufruf aufruf;
    aufruf.datum = beginn.date();
    aufruf.zeit = beginn.toString(s("HH:mm"));
    ASSERT_EQ(a->oeffnen(aufruf), AufgabeOeffnung::Offen);
    a->mitarbeiterHinzufuegen({kSchulz});
    a->setErinnerung(true);  // 15 minutes ahead: due now
    EXPECT_TRUE(runde.poll(*zweite, int(kSchulz), QDateTime::currentDateTime()).reminders.empty());
    ASSERT_TRUE(a->speichern(weiter));
    const frame::PopupScheduler::Round r = runde.poll(*zweite, int(kSchulz), QDateTime::currentDateTime());
    ASSERT_EQ(r.reminders.size(), 1u);
    EXPECT_EQ(r.reminders.front().taskId, a->id());
    EXPECT_GT(r.message, 0);  // and the new-appointment message
}

TEST_P(AufgabeTest, YesTwiceDatesContactFirmAndAllContacts) {
    t.insert(s("adresse"), {{s("adr_nid"), 1}, {s("adr_nadrid"), 0}, {s("adr_cmatch"), s("FIRMA")}});
    for (qint64 k : {2, 3, 4})
        t.insert(s("adresse"), {{s("adr_nid"), k}, {s("adr_nadrid"), 1}, {s("adr_cmatch"), s("KONTAKT")}});
    t.insert(s("adresse"), {{s("adr_nid"), 9}, {s("adr_nadrid"), 0}, {s("adr_cmatch"), s("ANDERE")}});
    auto a = neu(1, QTime(10, 0), QTime(11, 0));
    a->zeile().setValue(s("auf_nadrid"), db::Value(qint64(2)));
    meldungen.answerMessage(frame::ResultYes);
    meldungen.answerMessage(frame::ResultYes);
    ASSERT_TRUE(a->speichern(weiter));
    for (qint64 adr : {1, 2, 3, 4})
        EXPECT_EQ(t.value(s("adresse"), adr, s("adr_dtermin")).toDate(), kTag) << adr;
    EXPECT_FALSE(t.value(s("adresse"), 9, s("adr_dtermin")).toDate().isValid());
    EXPECT_EQ(t.value(s("aufgaben"), a->id(), s("auf_nadrid2")).toInt(), 1);
}

TEST_P(AufgabeTest, BadInputIsToldAndEveryEditStays) {
    auto a = neu(1, QTime(10, 0), QTime(11, 0));
    a->mitarbeiterHinzufuegen({kSchulz});
    EXPECT_FALSE(a->beginnZeitVerlassen(s("zehn Uhr")));
    EXPECT_EQ(a->beginnZeit(), s("10:00"));
    a->setEndeZeit(s("99:99"));
    EXPECT_FALSE(a->speichern(weiter));
    a->setEndeZeit(s("09:00"));
    EXPECT_FALSE(a->speichern(weiter));
    const QStringList texte = meldungen.shownTexts();
    ASSERT_EQ(texte.size(), 3);
    EXPECT_TRUE(texte.at(0).contains(s("zehn Uhr")));
    EXPECT_TRUE(texte.at(1).contains(s("99:99")));
    EXPECT_EQ(texte.at(2), s("Das Enddatum liegt vor dem Beginn !"));
    EXPECT_EQ(meldungen.shown().back().title, s("Eingabefehler"));
    EXPECT_EQ(t.count(s("aufgaben")), 0);
    EXPECT_EQ(t.count(s("aufuser")), 0);
    a->setEndeZeit(s("11:00"));
    ASSERT_TRUE(a->speichern(weiter));
    EXPECT_EQ(t.count(s("aufuser"), s("afu_naufid = ?"), {a->id()}), 2);
}

TEST_P(AufgabeTest, MissingHandOverIsToldAndTheSaveGoesOn) {
    ASSERT_FALSE(aufgabenUebergabe().uebergeben);
    kontext.settings().savesetting(s("outlookaufgaben"), s("1"));
    auto a = neu(0, QTime(10, 0), QTime(11, 0));
    ASSERT_TRUE(a->speichern(weiter));
    EXPECT_EQ(meldungen.shownTexts(), QStringList{s("Aufgabenübergabe nicht verfügbar")});
    EXPECT_EQ(t.count(s("aufgaben")), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, AufgabeTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
