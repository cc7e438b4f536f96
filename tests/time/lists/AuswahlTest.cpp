// The report frame: the period label, the default periods, the choice after the picker on
// each form, the persons a choice counts and the frame kinds' lines.
#include "tests/time/lists/ListenTenant.h"

#include "platform/db/SqlText.h"
#include "time/lists/Auswahl.h"

using namespace mivo;
namespace L = mivo::time::lists;

namespace mivo::test {
namespace {

TEST(ZeitAuswahl, PeriodLabelIsTheMonthOnlyForAWholeMonth) {
    // Only a span from the first to the last day of one month gets the short form, without a
    // leading zero. One day short, a shifted month and May 2024 to May 2025 fall back to both
    // dates; in 2024 February has to end on the 29th.
    const struct {
        QDate von, bis;
        const char* text;
    } faelle[] = {
        {QDate(2024, 5, 1), QDate(2024, 5, 31), "5/2024"},
        {QDate(2024, 5, 1), QDate(2024, 5, 30), "01.05.2024 - 30.05.2024"},
        {QDate(2024, 5, 2), QDate(2024, 6, 1), "02.05.2024 - 01.06.2024"},
        {QDate(2024, 2, 1), QDate(2024, 2, 29), "2/2024"},
        {QDate(2024, 5, 1), QDate(2025, 5, 31), "01.05.2024 - 31.05.2025"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(L::cbereich(f.von, f.bis), t(f.text)) << f.text;
}

TEST(ZeitAuswahl, DefaultPeriodsOfTheForms) {
    const QDate heute(2024, 3, 1);
    // This form covers the month before today: 1 March 2024 gives 1 to 29 February.
    const auto z4 = L::vorgabeZeitraum(L::Auswertung::Uebersicht, heute);
    EXPECT_EQ(z4.von, QDate(2024, 2, 1));
    EXPECT_EQ(z4.bis, QDate(2024, 2, 29));
    // The stamp times cover yesterday alone, here across the start of a month.
    const auto z9 = L::vorgabeZeitraum(L::Auswertung::Stempelzeiten, heute);
    EXPECT_EQ(z9.von, QDate(2024, 2, 29));
    EXPECT_EQ(z9.bis, QDate(2024, 2, 29));
    // The cost centres take the current month in full, so on 15 January the days still to come are
    // included.
    const auto zk = L::vorgabeZeitraum(L::Auswertung::Kostenstellen, QDate(2024, 1, 15));
    EXPECT_EQ(zk.von, QDate(2024, 1, 1));
    EXPECT_EQ(zk.bis, QDate(2024, 1, 31));
}

TEST(ZeitAuswahl, FrameKindsDrawTheirLines) {
    using L2 = output::Zellformat::Linie;
    // Builds a fresh 3 x 3 sheet per case, so the lines of one kind cannot remain for the next.
    // The cells get text first, since the check below dereferences what zelle() returns.
    const auto rand = [](int art) {
        output::Tabellenblatt b(t("x"));
        for (int z = 0; z < 3; ++z)
            for (int s = 0; s < 3; ++s)
                b.text(z, s, t("a"));
        L::rahmenArt(b, {0, 0, 2, 2}, art);
        return b;
    };
    // Each row names a kind, one cell and the four lines expected on it, with cells chosen where
    // the kinds differ. Kind 1 leaves the middle cell 1/1 bare and gives corner 0/0 its left and
    // top lines; kind 4 draws all four on 1/1.
    const struct {
        int art;
        int zeile, spalte;
        L2 links, oben, rechts, unten;
    } faelle[] = {
        {0, 1, 1, L2::Duenn, L2::Keine, L2::Duenn, L2::Keine},    // inner verticals only
        {1, 1, 1, L2::Keine, L2::Keine, L2::Keine, L2::Keine},    // the outer frame
        {1, 0, 0, L2::Duenn, L2::Duenn, L2::Keine, L2::Keine},
        {3, 2, 2, L2::Keine, L2::Keine, L2::Duenn, L2::Duenn},    // unlisted: as 1
        {2, 2, 1, L2::Keine, L2::Keine, L2::Keine, L2::Doppelt},  // double bottom
        {4, 1, 1, L2::Duenn, L2::Duenn, L2::Duenn, L2::Duenn},    // full grid
        {5, 2, 1, L2::Keine, L2::Keine, L2::Keine, L2::Duenn},    // the bottom line only
        {5, 0, 0, L2::Keine, L2::Keine, L2::Keine, L2::Keine},
        {6, 1, 0, L2::Dick, L2::Keine, L2::Keine, L2::Keine},     // a thick left line only
        {6, 1, 1, L2::Keine, L2::Keine, L2::Keine, L2::Keine},
    };
    for (const auto& f : faelle) {
        const output::Tabellenblatt b = rand(f.art);
        const output::Zellformat& z = b.zelle(f.zeile, f.spalte)->format;
        EXPECT_EQ(z.links, f.links) << f.art << " " << f.zeile << "/" << f.spalte;
        EXPECT_EQ(z.oben, f.oben) << f.art << " " << f.zeile << "/" << f.spalte;
        EXPECT_EQ(z.rechts, f.rechts) << f.art << " " << f.zeile << "/" << f.spalte;
        EXPECT_EQ(z.unten, f.unten) << f.art << " " << f.zeile << "/" << f.spalte;
    }
}

class ZeitAuswahlTenant : public ListenTenant {};

TEST_P(ZeitAuswahlTenant, PickerResultsByForm) {
    const qint64 anna = mitarbeiter("Adler", "Anna", 0);
    const qint64 gruppe = insert("kategorien", "kat_nid", {{t("kat_ctext"), t("Montage")}, {t("kat_ntyp"), 8}});
    using A = L::Auswertung;
    // The refused group at the end of the table shows what survives of this earlier choice: the
    // text stays, but the person does not, so nuser becomes 0.
    const L::Wahl vorher{anna, 0, t("Adl")};
    const struct {
        A form;
        // The answer holds a person and a group, of which the cases set at most one. An empty
        // answer means nobody was chosen, and then the form and the login decide.
        L::Pickerantwort antwort;
        int login;
        bool personalabteilung;
        qint64 nuser, nuserg;
        const char* text;
        bool meldung;
    } faelle[] = {
        {A::Uebersicht, {anna, 0}, 5, false, anna, 0, "Adl", false},
        {A::Stempelzeiten, {0, gruppe}, 5, false, 0, gruppe, "Montage", false},
        {A::Kostenstellen, {0, gruppe}, 1, false, 0, gruppe, "Montage", false},
        // nobody chosen: user 1 gets everybody, anyone else himself; the stamp times also give
        // the personnel department everybody
        {A::Uebersicht, {}, 1, false, 0, 0, "Jeder", false},
        {A::Uebersicht, {}, 5, false, 5, 0, "meyer", false},
        {A::Uebersicht, {}, 5, true, 5, 0, "meyer", false},
        {A::Kostenstellen, {}, 5, false, 5, 0, "meyer", false},
        {A::Stempelzeiten, {}, 1, false, 0, 0, "Jeder", false},
        {A::Stempelzeiten, {}, 5, true, 0, 0, "Jeder", false},
        {A::Stempelzeiten, {}, 5, false, 5, 0, "meyer", false},
        {A::Urlaubsplanung, {}, 5, false, 0, 0, "", false},
        // a group where only persons are allowed: refused, no one chosen, the box unchanged
        {A::Urlaubsplanung, {0, gruppe}, 1, false, 0, 0, "Adl", true},
    };
    for (const auto& f : faelle) {
        QString meldung;
        const L::Wahl w = L::pickerUebernehmen(*db, f.form, vorher, f.antwort, {f.login, t("meyer"), f.personalabteilung}, &meldung);
        const std::string fall = L::formname(f.form).toStdString() + " " + f.text + " " + std::to_string(f.login);
        EXPECT_EQ(w.nuser, f.nuser) << fall;
        EXPECT_EQ(w.nuserg, f.nuserg) << fall;
        EXPECT_EQ(w.text, t(f.text)) << fall;
        EXPECT_EQ(meldung, f.meldung ? t(L::kKeineGruppen) : QString()) << fall;
    }
}

TEST_P(ZeitAuswahlTenant, InitialChoiceFollowsTheListUser) {
    const qint64 anna = mitarbeiter("Adler", "Anna", 0);
    using A = L::Auswertung;
    const L::Angemeldeter meyer{5, t("meyer"), false}, personal{6, t("pa"), true}, eins{1, t("admin"), false};
    EXPECT_EQ(L::anfangswahl(*db, A::Uebersicht, anna, meyer).nuser, anna);
    // The same missing person is treated differently by form: this one falls back to 0, while the
    // vacation planning below keeps the id 999 and only leaves the text empty.
    EXPECT_EQ(L::anfangswahl(*db, A::Uebersicht, 999, meyer).nuser, 0) << "a missing list user: everybody";
    EXPECT_EQ(L::anfangswahl(*db, A::Uebersicht, 999, meyer).text, QString());
    EXPECT_EQ(L::anfangswahl(*db, A::Urlaubsplanung, 999, meyer).nuser, 999);
    EXPECT_EQ(L::anfangswahl(*db, A::Urlaubsplanung, 999, meyer).text, QString());
    // The stamp times: everybody only for whom his rights allow it, else his own.
    const struct {
        L::Angemeldeter wer;
        qint64 nuser;
        const char* text;
    } stempel[] = {{eins, 0, "Jeder"}, {personal, 0, "Jeder"}, {meyer, 5, "meyer"}};
    for (const auto& f : stempel) {
        // Anna is passed as the list user in all three cases and never comes out: for the stamp
        // times only the logged-in user decides.
        const L::Wahl w = L::anfangswahl(*db, A::Stempelzeiten, anna, f.wer);
        EXPECT_EQ(w.nuser, f.nuser) << f.text;
        EXPECT_EQ(w.text, t(f.text)) << f.wer.nuserlogin;
    }
}

TEST_P(ZeitAuswahlTenant, AGroupCountsItsMembersOnly) {
    const qint64 anna = mitarbeiter("Adler", "Anna", 0), bert = mitarbeiter("Berg", "Bert", 0), carl = mitarbeiter("Cramer", "Carl", 0);
    const qint64 gruppe = insert("kategorien", "kat_nid", {{t("kat_ctext"), t("Montage")}, {t("kat_ntyp"), 8}});
    // Membership is a katzuordnung row with the group, the person and status 8, the same number as
    // the group's kat_ntyp. Bert gets none, so he must be missing from the group's result.
    for (qint64 p : {anna, carl})
        insert("katzuordnung", "akt_nid", {{t("akt_nkatid"), gruppe}, {t("akt_nzuord"), p}, {t("akt_nstatus"), 8}});
    const auto ids = [&](const L::Personenkreis& k) {
        QVariantList p;
        // personenBedingung() returns SQL that continues an existing WHERE and puts its bind
        // values into p, so the text must be built before p goes to read(). Leaving out kUser
        // keeps the fixture's own user from appearing among everybody.
        const QString sql = t("SELECT per_nid FROM person WHERE per_nid <> %1").arg(kUser) + L::personenBedingung(*db, k, t("per_nid"), p) +
                            t(" ORDER BY per_nid");
        QList<qint64> r;
        db->read(sql, p, [&](QSqlQuery& q) {
            while (q.next())
                r << q.value(0).toLongLong();
            return 0;
        });
        return r;
    };
    EXPECT_EQ(ids({0, gruppe}), (QList<qint64>{anna, carl}));
    EXPECT_EQ(ids({bert, 0}), (QList<qint64>{bert}));
    // An empty circle adds no restriction. The lists are compared in order, hence the sort by
    // per_nid.
    EXPECT_EQ(ids({}), (QList<qint64>{anna, bert, carl}));
}

// Runs the database tests once per engine; the plain ZeitAuswahl tests need no tenant and run
// once.
INSTANTIATE_TEST_SUITE_P(Engines, ZeitAuswahlTenant, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
