/*
 * Checks that the rows a Rechteseite saves to berechtigungen are the ones frame::RightsChecker
 * decides by. A test loads a page for a key, changes holders and rights in memory, saves it and
 * asks darf for the outcome. Other tests call rechteSchreiben, rechteLesen and nachkommen
 * directly, and the last one checks which rights the catalogue offers by type code. A stored right
 * consists of user, group and number: user 0 with group -1 is Jeder, number 0 grants, and the
 * other numbers deny the right they name.
 */
#include "PropertiesTenant.h"

#include "frame/rights/Rights.h"
#include "masters/properties/Rechtekatalog.h"
#include "masters/properties/Rechteseite.h"

using namespace mivo;
using namespace mivo::masters::properties;
using test::s;

namespace {

class Rechte : public test::PropertiesTenant {
public:
    void SetUp() override {
        PropertiesTenant::SetUp();
        // It has to be the first person stored: if a test's own person got id 1, the denials
        // expected below would not hold for it.
        person("ADMIN");  // person 1 holds every right
    }
    qint64 person(const char* name, bool notJeder = false) {
        return insert("person", "per_nid", {{s("per_cname"), s(name)}, {s("per_lnotjeder"), notJeder}});
    }
    // A group is a folder of type 8 below PER, so the id returned is a kat_nid, the one used in
    // membership and rights rows.
    qint64 gruppe(const char* name) { return ordner(s("G") + s(name), s("PER"), 8, s(name)); }
    void mitglied(qint64 person, qint64 gruppe) {
        // The membership's status 8 matches the type that gruppe gives the folder.
        insert("katzuordnung", "akt_nid", {{s("akt_nzuord"), person}, {s("akt_nkatid"), gruppe}, {s("akt_nstatus"), 8}});
    }
    // The rights check as a fresh session sees it.
    bool darf(const QString& key, int recht, qint64 user, bool notJeder = false) {
        frame::RightsChecker checker(*db);
        return checker.check(key, recht, int(user), notJeder, 0);
    }
    void speichern(Rechteseite& seite, bool vererben = false) {
        // The second argument is the overwrite flag. With false, a change made by someone else
        // since loading comes back in r.konflikt instead of being overwritten.
        const RechteSpeichern r = seite.speichern(vererben, false, kUser);
        // A failed ASSERT leaves only this helper, so the calling test still runs on after a save
        // that went wrong.
        ASSERT_TRUE(r.ok) << r.konflikt.toStdString() << r.fehler.toStdString();
    }
    int zeilen(const QString& key) {
        // Counts live rows only. The literal for false comes from the database object because the
        // engines may write it differently.
        return count(s("SELECT COUNT(*) FROM berechtigungen WHERE ber_cobjkey = ? AND row_deleted = ") + db->falseLiteral(), {key});
    }
    const Inhaber jeder{Inhaber::Gruppe, kJeder, s("Jeder")};
};

TEST_P(Rechte, TheRowsOfTheWorkingCopyAreWhatTheRightsCheckReads) {
    const qint64 anna = person("anna");
    const qint64 bernd = person("bernd");
    const qint64 lager = gruppe("Lager");
    const qint64 buero = gruppe("Büro");
    mitglied(bernd, lager);
    mitglied(bernd, buero);
    const QString key = s("11_");
    EXPECT_TRUE(darf(key, 3, anna)) << "no rows: granted";

    Rechteseite seite(*db, key);
    ASSERT_EQ(seite.inhaber().size(), 1u);
    EXPECT_EQ(seite.inhaber().back().name, s("Jeder"));
    // setzen with false stores a denial, while hinzufuegen gives the holder a right-0 row. After
    // these calls Jeder is denied 3, anna and Büro have right 0, and Lager is denied 2. Since
    // bernd is in both groups, his answers show how the group rows are weighed against each other.
    seite.setzen(jeder, 3, false);
    seite.hinzufuegen(Inhaber{Inhaber::Benutzer, anna, {}});
    seite.hinzufuegen(Inhaber{Inhaber::Gruppe, lager, {}});
    seite.setzen(Inhaber{Inhaber::Gruppe, lager, {}}, 2, false);
    seite.hinzufuegen(Inhaber{Inhaber::Gruppe, buero, {}});
    EXPECT_TRUE(seite.geaendert());
    speichern(seite);

    EXPECT_FALSE(darf(key, 3, person("carla"))) << "everybody is denied right 3";
    EXPECT_TRUE(darf(key, 3, anna)) << "the user's right-0 row is above the everybody denial";
    EXPECT_FALSE(darf(key, 2, bernd)) << "within the group level a denial beats another group's right 0";
    EXPECT_TRUE(darf(key, 3, bernd)) << "the group's right 0 grants what everybody was denied";

    // Loaded by a new page: the holders were added with empty names, so the names seen here were
    // looked up from the stored persons and folders.
    const std::vector<Inhaber> liste = Rechteseite(*db, key).inhaber();
    ASSERT_EQ(liste.size(), 4u);
    EXPECT_EQ(liste[0].name, s("anna")) << "users first";
    EXPECT_EQ(liste[1].name, s("Büro"));
    EXPECT_EQ(liste[2].name, s("Lager"));
    EXPECT_EQ(liste[3].name, s("Jeder")) << "Jeder last";
}

TEST_P(Rechte, NotEverybodyNeedsARightZeroRowOfItsOwn) {
    const qint64 dora = person("dora", true);
    const QString key = s("12_");
    EXPECT_TRUE(darf(key, 1, dora, true)) << "an empty table grants";
    // Neither this key nor right 5 is asked about below. The row only has to exist, because the
    // flag notJeder starts to count once the table is no longer empty.
    Rechteseite andere(*db, s("99_"));
    andere.setzen(jeder, 5, false);
    speichern(andere);
    EXPECT_FALSE(darf(key, 1, dora, true)) << "once any row exists, the flag denies without an own right-0 row";
    Rechteseite seite(*db, key);
    seite.hinzufuegen(Inhaber{Inhaber::Benutzer, dora, {}});
    seite.setzen(Inhaber{Inhaber::Benutzer, dora, {}}, 3, false);
    speichern(seite);
    // The denial of right 3 is stored beside dora's right-0 row and does not replace it, so right
    // 1 stays granted.
    EXPECT_TRUE(darf(key, 1, dora, true));
    EXPECT_FALSE(darf(key, 3, dora, true));
}

TEST_P(Rechte, PassingOnRewritesEveryDescendantInOneSave) {
    ordner(s("20_"), s("ROOT"));
    ordner(s("21_"), s("20_"));
    ordner(s("22_"), s("21_"));
    ordner(s("23_"), s("22_"));
    ordner(s("30_"), s("ROOT"));
    // Gives a grandchild a row of its own first, to show that a save without passing on keeps it
    // and one with passing on replaces it.
    Rechteseite alt(*db, s("22_"));
    alt.setzen(jeder, 7, false);
    speichern(alt);

    Rechteseite nein(*db, s("20_"));
    nein.setzen(jeder, 4, false);
    speichern(nein, false);
    EXPECT_EQ(zeilen(s("21_")), 0) << "No leaves the descendants";
    EXPECT_EQ(zeilen(s("22_")), 1);

    Rechteseite ja(*db, s("20_"));
    ja.setzen(jeder, 6, false);
    speichern(ja, true);
    for (const char* k : {"20_", "21_", "22_", "23_"}) {
        // The new page for 20_ loads the stored denial of 4 and adds 6, which makes two rows. The
        // descendants get the same two, so 22_ goes from its single 7 to 4 and 6.
        EXPECT_EQ(zeilen(s(k)), 2) << k;
        // person stores a new person at each call, one without rows or groups, so only the rows of
        // Jeder decide the answer.
        EXPECT_FALSE(darf(s(k), 6, person(k)));
        EXPECT_TRUE(darf(s(k), 7, person(k))) << "the descendant's own rows are replaced";
    }
    EXPECT_EQ(zeilen(s("30_")), 0) << "a sibling is no descendant";
}

TEST_P(Rechte, TheSecondOfTwoAdministratorsIsToldWhatChanged) {
    const QString key = s("40_");
    Rechteseite erster(*db, key);
    auto zweiteVerbindung = connect();
    // Both pages have to be loaded before the first save. Only then does the second hold a copy
    // that knows nothing of the first one's row.
    Rechteseite zweiter(*zweiteVerbindung, key);
    erster.setzen(jeder, 3, false);
    speichern(erster);
    zweiter.setzen(jeder, 4, false);
    const RechteSpeichern r = zweiter.speichern(false, false, kUser);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.konflikt.contains(s("Jeder: Recht 3 (neu)"))) << r.konflikt.toStdString();
    EXPECT_EQ(zeilen(key), 1) << "nothing overwritten before the user chose to";
    // The refused page keeps its changes and can be saved again with the overwrite flag. Its
    // single denial of 4 then takes the place of the denial of 3, so the count stays at 1.
    ASSERT_TRUE(zweiter.speichern(false, true, kUser).ok);
    EXPECT_EQ(zeilen(key), 1);
    EXPECT_FALSE(darf(key, 4, person("eva")));
    EXPECT_TRUE(darf(key, 3, person("fritz"))) << "the overwrite is the second administrator's copy";
}

// One stored row of a key as the table holds it, deleted ones included.
struct Gespeichert {
    qint64 user = 0;
    qint64 gruppe = 0;
    int recht = 0;
    bool geloescht = false;
};

// One case of writing a target set over the rows a key already has.
struct SchreibFall {
    const char* name;
    std::vector<Gespeichert> vorher;
    Rechtesatz soll;
    int zeilenNachher;          // rows of the key in the table, deleted ones included
    std::vector<int> behalten;  // places in `vorher` whose row (its id) is live afterwards
};

TEST_P(Rechte, WritingASetReusesTheRowsItCan) {
    // Rows are given as user, group, right and, where needed, a deleted mark. Example: with 4
    // deleted and 9 live, asking for 4 alone brings the old row back under its id and marks 9 as
    // deleted, so the table still holds 2 rows. With 7 and 8 live, asking for 3 marks both and
    // adds one, which makes 3.
    const std::vector<SchreibFall> faelle = {
        {"empty key gets every row", {}, {{0, -1, 3}, {5, 0, 0}}, 2, {}},
        {"equal set writes nothing", {{0, -1, 3}, {5, 0, 0}}, {{0, -1, 3}, {5, 0, 0}}, 2, {0, 1}},
        {"rows not in the set are deleted, not removed", {{0, -1, 7}, {0, -1, 8}}, {{0, -1, 3}}, 3, {}},
        {"a second copy of a row goes", {{0, -1, 3}, {0, -1, 3}}, {{0, -1, 3}}, 2, {0}},
        {"a deleted row asked for again is recalled", {{0, -1, 4, true}, {0, -1, 9}}, {{0, -1, 4}}, 2, {0}},
        {"of two deleted copies one is recalled", {{0, 4, 2, true}, {0, 4, 2, true}}, {{0, 4, 2}}, 2, {0}},
        {"user and group rows stay apart", {{4, 0, 2}}, {{0, 4, 2}}, 2, {}},
    };
    int nr = 0;
    for (const SchreibFall& f : faelle) {
        // Each case gets its own key, 501_ to 507_, so the counts of one do not mix with those of
        // another in the shared table.
        const QString key = QStringLiteral("%1_").arg(500 + ++nr);
        std::vector<qint64> ids;
        for (const Gespeichert& g : f.vorher)
            ids.push_back(insert("berechtigungen", "ber_nid",
                                 {{s("ber_cobjkey"), key}, {s("ber_ntyp"), 1}, {s("ber_nuser"), g.user}, {s("ber_nuserg"), g.gruppe},
                                  {s("ber_nrecht"), g.recht}, {s("row_deleted"), g.geloescht}}));
        {
            // rechteSchreiben works inside the transaction its caller opens; the commit is the
            // caller's part too.
            db::Transaction tx(*db, db::Database::TxMode::Immediate);
            rechteSchreiben(*db, {key}, f.soll, kUser);
            tx.commit();
        }
        // rechteLesen returns live rows only, so cases that leave deleted rows behind still read
        // back as the bare target set.
        EXPECT_EQ(rechteLesen(*db, key), f.soll) << f.name;
        EXPECT_EQ(count(s("SELECT COUNT(*) FROM berechtigungen WHERE ber_cobjkey = ?"), {key}), f.zeilenNachher) << f.name;
        for (const int i : f.behalten)
            EXPECT_EQ(count(s("SELECT COUNT(*) FROM berechtigungen WHERE ber_nid = ? AND row_deleted = ") + db->falseLiteral(), {ids.at(i)}), 1)
                << f.name << ": row " << i;
        // Rows added by the write have to carry ber_ntyp 1, like those the test put in.
        EXPECT_EQ(count(s("SELECT COUNT(*) FROM berechtigungen WHERE ber_cobjkey = ? AND ber_ntyp <> 1"), {key}), 0) << f.name;
    }
}

TEST_P(Rechte, PassingOnReachesEveryLevelPastOneStatementsWorthOfKeys) {
    // 450 folders below one child: their keys take more than one statement on both levels.
    ordner(s("60_"), s("ROOT"));
    ordner(s("61_"), s("60_"));
    QStringList unten;
    for (int i = 0; i < 450; ++i) {
        unten << QStringLiteral("%1_").arg(1000 + i);
        ordner(unten.back(), s("61_"));
    }
    // Hangs below the last of the 450, so it is found only if the search goes on past the first
    // portion of keys.
    ordner(s("2000_"), unten.back());
    insert("berechtigungen", "ber_nid",
           {{s("ber_cobjkey"), unten.front()}, {s("ber_ntyp"), 1}, {s("ber_nuser"), 0}, {s("ber_nuserg"), -1}, {s("ber_nrecht"), 9}});
    const QStringList alle = nachkommen(*db, s("60_"));
    // 61_, the 450 folders and 2000_ make 452; the starting folder is not in its own list.
    ASSERT_EQ(alle.size(), 452);
    EXPECT_EQ(alle.front(), s("61_")) << "level by level";
    EXPECT_EQ(alle.back(), s("2000_"));
    EXPECT_EQ(alle.mid(1, 450), unten) << "a level in the order the folders were made";

    Rechteseite seite(*db, s("60_"));
    seite.setzen(jeder, 5, false);
    seite.hinzufuegen(Inhaber{Inhaber::Benutzer, 3, {}});
    speichern(seite, true);
    const Rechtesatz soll{{0, -1, 5}, {3, 0, 0}};
    for (const QString& k : QStringList{s("60_"), s("61_"), unten.front(), unten.back(), s("2000_")})
        EXPECT_EQ(rechteLesen(*db, k), soll) << k.toStdString();
    // The 452 descendants and 60_ itself have two live rows each, 906 in all. The denial of 9
    // stored beforehand is the one row more in the next count.
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM berechtigungen WHERE row_deleted = ") + db->falseLiteral()), 2 * 453);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM berechtigungen")), 2 * 453 + 1) << "the replaced row stays as deleted";
}

INSTANTIATE_TEST_SUITE_P(Engines, Rechte, ::testing::ValuesIn(test::engines()), test::EngineParamName());

TEST(Rechtekatalog, OffersByTypeCode) {
    const Rechtekatalog k = Rechtekatalog::laden(s(MIVO_SHIPPED_TABLES));
    ASSERT_TRUE(k.fehler().isEmpty()) << k.fehler().toStdString();
    // Reduces the offered rights to their numbers, so that whole lists can be compared and single
    // numbers looked up.
    const auto nummern = [](const std::vector<KatalogRecht>& r) {
        QList<int> n;
        for (const KatalogRecht& x : r)
            n << x.nid;
        return n;
    };
    EXPECT_EQ(nummern(k.angeboten(-2)), QList<int>{26}) << "a print definition offers right 26 alone";
    const QList<int> ordner = nummern(k.angeboten(1));
    for (int r : {1, 2, 3, 8, 11, 12, 24, 40})
        EXPECT_TRUE(ordner.contains(r)) << r;
    EXPECT_FALSE(ordner.contains(26));
    EXPECT_FALSE(ordner.contains(15)) << "the order checks only on type 11";
    // Right 15 is missing for type 1 and offered for type 11, so the offer follows from the type
    // code and is not one fixed list.
    EXPECT_TRUE(nummern(k.angeboten(11)).contains(15));
    for (const KatalogRecht& r : k.alle())
        EXPECT_FALSE(r.bez.isEmpty()) << r.nid;
}

}  // namespace
