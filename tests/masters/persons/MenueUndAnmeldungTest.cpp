/*
 * Checks two things against a scratch database: the menu locks of a person or group, and the list
 * of users logged in at the moment. The lock tests build a tick tree from a small menu table,
 * untick nodes, save the tree and read the locks back, either as a new tree or as locked entries
 * of the menu bar. The login tests register instances that hold record locks and expect the list
 * to show just those whose lock is still held. Both suites run once per database engine.
 */
#include "tests/masters/persons/PersonTenant.h"

#include "frame/login/OnlineUsers.h"
#include "frame/menu/UserMenu.h"
#include "masters/persons/AngemeldeteBenutzer.h"
#include "masters/persons/MenueSperren.h"
#include "platform/db/RecordLockService.h"

using namespace mivo;
using namespace mivo::masters::persons;
using mivo::test::s;

namespace {

// Column name1 names the popup a row sits in and umenu the one it opens, which chains the levels:
// B opens bearb, B2 in bearb opens weiter, W1 in weiter opens unten, and W2 lies there. B1 is a
// prefix of B10, so a lookup by anything but the whole number would mix them up.
std::vector<frame::MenuTableRow> menue() {
    return frame::parseMenuTable(s("nr;typ;menutext;name1;umenu;befehl;key;keytext;ldisabled;csystem\n"
                                   "B;D;\\<Bearbeiten;pad;bearb;;;;0;1\n"
                                   "B1;U;\\<Eins;bearb;;DO eins;;;0;1\n"
                                   "B10;U;Zehn;bearb;;DO zehn;;;0;1\n"
                                   "B2;U;\\<Weiteres;bearb;weiter;;;;0;1\n"
                                   "B3;U;\\-;bearb;;;;;0;1\n"
                                   "C;A;Verwaltung;pad;verw;;;;0;1\n"
                                   "C1;U;Sperren;verw;;DO sperren;;;0;1\n"
                                   "W1;U;Tief;weiter;unten;;;;0;1\n"
                                   "W2;U;Ganz tief;unten;;DO tief;;;0;1\n"));
}

// Returns the index of the first node with this tag, or -1. The callers cast the result straight
// to an index, so they may ask only for tags the tree holds; the separator B3 is not among them.
int knoten(const std::vector<SperrKnoten>& baum, const char* tag) {
    for (std::size_t i = 0; i < baum.size(); ++i)
        if (baum[i].tag == s(tag))
            return int(i);
    return -1;
}

// Collects the numbers of the locked entries of one popup in menu order. The popup must exist in
// the model, as the lookup result is dereferenced at once.
QStringList gesperrt(const frame::MenuBarModel& m, const char* popup) {
    QStringList out;
    for (const frame::MenuEntry& e : m.popup(s(popup))->entries)
        if (e.locked)
            out << e.nr;
    return out;
}

class MenueSperren : public test::PersonTenant {};

TEST_P(MenueSperren, TreeInTwoPassesWithoutSeparatorsAndTicksPassedOn) {
    // Nothing is stored for owner 5, so the tree starts fully ticked; the check on W2 further down
    // relies on that.
    std::vector<SperrKnoten> baum = sperrBaum(*db, menue(), 5);
    QStringList tags;
    for (const SperrKnoten& k : baum)
        tags << k.tag;
    // The top menus come first, then the entries in table order. B3 drops out as a separator.
    EXPECT_EQ(tags, (QStringList{s("B"), s("C"), s("B1"), s("B10"), s("B2"), s("C1"), s("W1"), s("W2")}));
    EXPECT_EQ(baum[std::size_t(knoten(baum, "B1"))].text, s("Eins"));
    EXPECT_TRUE(sperrBaum(*db, menue(), 0).empty());

    hakenSetzen(baum, knoten(baum, "B2"), false);  // its children only, not the level below
    EXPECT_FALSE(baum[std::size_t(knoten(baum, "W1"))].haken);
    EXPECT_TRUE(baum[std::size_t(knoten(baum, "W2"))].haken);
    hakenSetzen(baum, knoten(baum, "C"), false);  // a menu: the whole tree
    // C has only C1 below it, yet the nodes under B must change as well.
    for (const SperrKnoten& k : baum)
        EXPECT_FALSE(k.haken) << k.tag.toStdString();
    hakenSetzen(baum, knoten(baum, "C"), true);
    for (const SperrKnoten& k : baum)
        EXPECT_TRUE(k.haken) << k.tag.toStdString();
}

TEST_P(MenueSperren, PersonsLockOfB1LeavesB10AndAGroupsLockReachesItsMembers) {
    const qint64 anna = person("anna");
    const qint64 gruppe = this->gruppe();
    insert("katzuordnung", "akt_nid", {{s("akt_nzuord"), anna}, {s("akt_nkatid"), gruppe}, {s("akt_nstatus"), 8}});

    std::vector<SperrKnoten> baum = sperrBaum(*db, menue(), int(anna));
    baum[std::size_t(knoten(baum, "B1"))].haken = false;
    EXPECT_EQ(sperrenSpeichern(*db, int(anna), baum), QString());
    // A group's locks are stored under its negated id, in the same pers_nr column that holds
    // persons as positive numbers. Group 12 would be owner -12 and cannot collide with person 12.
    const int gruppenInhaber = sperrInhaber(0, int(gruppe));
    EXPECT_EQ(gruppenInhaber, -gruppe);
    std::vector<SperrKnoten> gb = sperrBaum(*db, menue(), gruppenInhaber);
    gb[std::size_t(knoten(gb, "C1"))].haken = false;
    EXPECT_EQ(sperrenSpeichern(*db, gruppenInhaber, gb), QString());

    // The stored locks come back in the tree.
    std::vector<SperrKnoten> wieder = sperrBaum(*db, menue(), int(anna));
    EXPECT_FALSE(wieder[std::size_t(knoten(wieder, "B1"))].haken);
    EXPECT_TRUE(wieder[std::size_t(knoten(wieder, "B10"))].haken);
    EXPECT_EQ(scalar(s("SELECT gesp_mname FROM tb_person WHERE pers_nr = ?"), {anna}).toString().trimmed(), s("BEARB"));

    // usermenu2 is not told the user; it depends on the login in the context, which therefore has
    // to change before the bar is built.
    context->context().user.nuserlogin = int(anna);  // the next login
    const frame::MenuBarModel bar = frame::usermenu2(*db, menue());
    // B1 comes from anna's own row, C1 in the next check from the group she was filed in above.
    // B10 stays open although its number begins with B1.
    EXPECT_EQ(gesperrt(bar, "bearb"), QStringList{s("B1")});
    EXPECT_EQ(gesperrt(bar, "verw"), QStringList{s("C1")});

    // Every node ticked: the owner keeps no rows, the group's stay.
    EXPECT_EQ(sperrenSpeichern(*db, int(anna), sperrBaum(*db, menue(), 9999)), QString());
    // Owner 9999 has no locks, so saving that tree under anna's number replaces her set by an
    // empty one.
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM tb_person WHERE pers_nr = ?"), {anna}), 0);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM tb_person WHERE pers_nr = ?"), {-gruppe}), 1);
}

// A commit step that refuses the lock row of one menu number.
class FailingSperrzeile : public db::CommitHook {
public:
    // Rows of tables without a gesp_mnr field pass, since fieldIndex then yields a negative index
    // that must not reach newValue.
    void beforeWrite(db::RowChange& change, db::CommitContext&) override {
        const int nr = change.fieldIndex(s("gesp_mnr"));
        if (nr >= 0 && change.newValue(nr).toString().trimmed() == s("B10"))
            throw db::DbError(db::DbErrorKind::Other, s("Schreibfehler"));
    }
};

TEST_P(MenueSperren, AFailedSaveKeepsTheOldSetAndSaysSo) {
    std::vector<SperrKnoten> baum = sperrBaum(*db, menue(), 5);
    baum[std::size_t(knoten(baum, "B1"))].haken = false;
    ASSERT_EQ(sperrenSpeichern(*db, 5, baum), QString());
    // The pipeline is given the hook's address, so the object must outlive the sessions it is
    // added to. Being static also lets the lambda use it without a capture.
    static FailingSperrzeile failing;
    // sperrenSpeichern receives the database and not a session, so the hook has to get in through
    // the setup for sessions opened later.
    db::DataSession::setSessionSetup([](db::DataSession& session) { session.pipeline().add(&failing); });
    // This save would drop B1 and add B2 and B10. As B10 fails, B1 must survive and B2 must not
    // appear, which holds only if the whole set is written as one unit.
    baum[std::size_t(knoten(baum, "B1"))].haken = true;
    baum[std::size_t(knoten(baum, "B2"))].haken = false;
    baum[std::size_t(knoten(baum, "B10"))].haken = false;
    const QString fehler = sperrenSpeichern(*db, 5, baum);
    // The setup is static state. Cleared before the first expectation, it cannot reach the
    // sessions of later tests.
    db::DataSession::setSessionSetup({});
    EXPECT_TRUE(fehler.startsWith(s("Die Menüsperren konnten nicht gespeichert werden"))) << fehler.toStdString();
    QSqlQuery q = db->exec(s("SELECT gesp_mnr FROM tb_person WHERE pers_nr = 5"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString().trimmed(), s("B1"));
    EXPECT_FALSE(q.next());
}

INSTANTIATE_TEST_SUITE_P(Engines, MenueSperren, ::testing::ValuesIn(test::engines()), test::EngineParamName());

class Anmeldeueberwachung : public test::PersonTenant {};

TEST_P(Anmeldeueberwachung, LiveRowsOnlyNewestFirstTheOwnMarked) {
    const qint64 anna = person("anna");
    const qint64 bert = person("bert");
    // A row left by an instance that ended without cleaning up.
    insert("useronline", "usr_nid", {{s("usr_login"), s("PC-ALT")}, {s("usr_nlogin"), bert}});
    auto l1 = db::RecordLockService::open(scratch->info());
    // Each registration has a lock service of its own, as separate program instances would.
    // Declared after its service, it is also destroyed before it.
    auto i1 = frame::OnlineInstance::registerInstance(*db, *l1, int(anna), s("PC-A"), QDateTime::currentDateTime());
    auto l2 = db::RecordLockService::open(scratch->info());
    auto i2 = frame::OnlineInstance::registerInstance(*db, *l2, int(anna), s("PC-A"), QDateTime::currentDateTime());
    auto l3 = db::RecordLockService::open(scratch->info());
    auto i3 = frame::OnlineInstance::registerInstance(*db, *l3, 0, s("PC-LEER"), QDateTime::currentDateTime());
    auto eigene = db::RecordLockService::open(scratch->info());

    const QVector<AngemeldeteZeile> zeilen = angemeldeteBenutzer(*db, *eigene, int(anna));
    // Four rows exist, but only three have a live lock; PC-ALT was inserted without one.
    ASSERT_EQ(zeilen.size(), 3);
    // With login 0 there is no person to show: the number stays empty and the machine name takes
    // the place of the name.
    EXPECT_EQ(zeilen[0].nummer, QString());
    EXPECT_EQ(zeilen[0].name, s("PC-LEER"));
    // The mark goes by user and not by instance, so both of anna's lines carry it.
    for (int i : {1, 2}) {
        EXPECT_EQ(zeilen[i].nummer, s("*") + QString::number(anna));
        EXPECT_EQ(zeilen[i].name, s("anna"));
        EXPECT_TRUE(zeilen[i].eigene);
    }
    // Seen by another user, anna's lines carry no mark.
    EXPECT_EQ(angemeldeteBenutzer(*db, *eigene, int(bert))[1].nummer, QString::number(anna));
    i2.reset();  // an instance killed: its lock is gone
    EXPECT_EQ(angemeldeteBenutzer(*db, *eigene, int(anna)).size(), 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, Anmeldeueberwachung, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
