// Adding, inserting, copying and deleting lines; outside-work targets and laser parts; the new
// part and the assembly update; the rules of the position calculation's line editor.
#include "tests/articles/bom/BomTenant.h"

#include "articles/bom/BaugruppeAktualisieren.h"
#include "articles/bom/Editorzeilen.h"
#include "articles/bom/Fremdleistungen.h"
#include "articles/bom/Neuteil.h"
#include "articles/bom/ZeilenDienste.h"
#include "articles/bom/Zeilenliste.h"
#include "articles/bom/Zeilenoperationen.h"
#include "frame/core/GlobalSettings.h"
#include "frame/data/SaveRoutine.h"
#include "stock/Registration.h"

namespace mivo::test {
namespace {

using namespace articles::bom;
// Converts UTF-8 text to QString, for the SQL snippets and setting names below.
QString s(const char* t) { return QString::fromUtf8(t); }

// Runs the line operations against a session and then reads the tables to see what was really
// saved. The helpers feld and lebend go past the session's buffer, so changes still held there
// must be written with mivo_tblupdate before they show up.
class Zeilenoperationen : public BomTenant {
protected:
    void SetUp() override {
        BomTenant::SetUp();
        createSchemaTables(*db, {"bestell", "auftrag", "auftragdetail", "adtzusatz", "auftragzusatz", "artlager", "lagerplatz",
                                 "adrmatch", "stubestell", "masartikel", "artschneid", "merkmale", "postexte", "kalkpara",
                                 "artzusatz", "zwerte", "zpositionen"});
        context->context().paths.cmivoglobini = folder.filePath(s("mivoglob.ini"));
        context->context().paths.cdefpath = folder.path();
        stock::registerStockServices();
        owner = artikel("P-1", {{"art_nfert", 1}});
    }
    void TearDown() override {
        // The services are set for the whole process. Clearing them keeps one test's callbacks
        // from being called in the next.
        setZeilenDienste({});
        BomTenant::TearDown();
    }
    // Opens a new session with the owner's lines loaded and the list built for cost type 0. The
    // caller owns the session, and cursors taken from it end with it. Lines added directly to the
    // table must be there before this call.
    std::unique_ptr<db::DataSession> oeffnen() {
        auto x = session();
        seiteOeffnen(*x, owner);
        zeilenlisteAufbauen(*x, owner, 0, false);
        return x;
    }
    // The column name is put into the SQL text, as a name cannot be bound as a parameter; the id
    // is bound.
    QVariant feld(qint64 id, const char* f) {
        return scalar(s("SELECT %1 FROM stueckliste WHERE stu_nid = ?").arg(s(f)), {id});
    }
    // Deleted lines stay in the table with row_deleted set, so a plain count would include them.
    // The condition is appended to the query, and p supplies the values for its question marks in
    // order.
    int lebend(const QString& where, const QVariantList& p = {}) {
        return scalar(s("SELECT COUNT(*) FROM stueckliste WHERE row_deleted = %1 AND ").arg(db->falseLiteral()) + where, p).toInt();
    }
    qint64 owner = 0;
};

TEST_P(Zeilenoperationen, AddAndInsertGiveSortNumbersAndPositionTexts) {
    NeueZeileEinstellungen e;
    {
        auto x = oeffnen();
        // The braces hold the owner, the cost type, the line to insert in front of (0 for the end)
        // and the customer's overhead. The fields can be read right away, so the new line itself
        // is already saved.
        const qint64 id = neueZeile(*x, {owner, -1, 0, {}}, e);
        EXPECT_EQ(feld(id, "stu_nsort").toInt(), 1) << "empty bill";
        EXPECT_EQ(feld(id, "stu_cpos").toString().trimmed(), "001");
        EXPECT_DOUBLE_EQ(feld(id, "stu_nmenge").toDouble(), 1.0);
        EXPECT_EQ(feld(id, "stu_ngrpid").toInt(), 0) << "\"Gesamt\" gives no cost type";
        EXPECT_EQ(feld(id, "stu_nuartid").toInt(), 0);
    }
    // Starts over with seven lines numbered alike in stu_nsort and stu_cpos, so that the two can
    // be seen to part when a line is inserted.
    db->exec(s("DELETE FROM stueckliste"));
    std::vector<qint64> z;
    for (int i = 1; i <= 7; ++i)
        z.push_back(zeile(owner, 0, 1, QString("%1").arg(i, 3, 10, QChar('0')), {{"stu_nsort", i}}));
    auto x = oeffnen();
    const qint64 acht = neueZeile(*x, {owner, 0, 0, {}}, e);
    EXPECT_EQ(feld(acht, "stu_nsort").toInt(), 8);
    EXPECT_EQ(feld(acht, "stu_cpos").toString().trimmed(), "008");
    x->cursor("stueckliste")->locateById(acht);
    // Takes the eighth line out again, first in the buffer, then in the table, and rebuilds the
    // list, so the insert below starts from the seven lines.
    x->cursor("stueckliste")->markDeleted();
    frame::mivo_tblupdate(*x, "stueckliste");
    zeilenlisteAufbauen(*x, owner, 0, false);

    const qint64 neu = neueZeile(*x, {owner, 0, z[4], {}}, e);
    // The raised numbers of the other lines are still in the buffer; without this update the reads
    // below would find the old ones.
    ASSERT_TRUE(frame::mivo_tblupdate(*x, "stueckliste", true));
    EXPECT_EQ(feld(neu, "stu_nsort").toInt(), 5);
    EXPECT_EQ(feld(neu, "stu_cpos").toString().trimmed(), "005");
    for (int i = 4; i < 7; ++i) {
        EXPECT_EQ(feld(z[i], "stu_nsort").toInt(), i + 2) << "raised";
        EXPECT_EQ(feld(z[i], "stu_cpos").toString().trimmed(), QString("%1").arg(i + 1, 3, 10, QChar('0'))) << "keeps its text";
    }
    EXPECT_EQ(feld(z[3], "stu_nsort").toInt(), 4);

    // In front of a line with sort number 0 the new line goes to the end.
    const qint64 null = zeile(owner, 0, 1, "", {{"stu_nsort", 0}});
    // A new session is needed because the line with sort number 0 was inserted past the first one.
    auto y = oeffnen();
    const qint64 ende = neueZeile(*y, {owner, 0, null, {}}, e);
    // Nine lines are in the bill and the highest sort number is 8. The result 10 fits the number
    // of lines plus one, not the highest number plus one, which would be 9.
    EXPECT_EQ(feld(ende, "stu_nsort").toInt(), 10);
}

TEST_P(Zeilenoperationen, OnACostTypeTabAnInsertRaisesOnlyThatTabsLines) {
    const qint64 lack = insert("stugrp", "grp_nid", {{"grp_cbez", "Lack"}});
    const qint64 a = zeile(owner, 0, 1, "001", {{"stu_nsort", 1}, {"stu_ngrpid", lack}});
    const qint64 b = zeile(owner, 0, 1, "002", {{"stu_nsort", 2}});
    const qint64 c = zeile(owner, 0, 1, "003", {{"stu_nsort", 3}, {"stu_ngrpid", lack}});
    // Not through oeffnen, because the list has to be built for the cost type. The insert works on
    // the lines of that tab.
    auto x = session();
    seiteOeffnen(*x, owner);
    zeilenlisteAufbauen(*x, owner, lack, false);
    const qint64 neu = neueZeile(*x, {owner, lack, a, {}}, NeueZeileEinstellungen{});
    ASSERT_TRUE(frame::mivo_tblupdate(*x, "stueckliste", true));
    EXPECT_EQ(feld(neu, "stu_nsort").toInt(), 1);
    EXPECT_EQ(feld(neu, "stu_ngrpid").toLongLong(), lack);
    EXPECT_EQ(feld(a, "stu_nsort").toInt(), 2);
    // Lines a and b now both have the sort number 2. Sort numbers are therefore unique at most
    // within a cost type, not across the bill.
    EXPECT_EQ(feld(b, "stu_nsort").toInt(), 2) << "another cost type keeps its number";
    EXPECT_EQ(feld(c, "stu_nsort").toInt(), 4);

    // The deletion list offers the tab's lines, the current one ticked.
    zeilenlisteAufbauen(*x, owner, lack, false);
    loeschlisteAufbauen(*x, c);
    // The new line, a and c are offered; b belongs to another cost type and cannot be deleted from
    // this tab.
    EXPECT_EQ(x->cursor("curloeschen")->rowCount(), 3);
    EXPECT_EQ(angekreuzt(*x), std::vector<qint64>{c});
}

TEST_P(Zeilenoperationen, NewLineFactorsFollowTheSettingsInTurn) {
    // One row of the table below: the settings, the customer's overhead in percent and the waste
    // factor expected from the two.
    struct Fall {
        const char* name;
        NeueZeileEinstellungen e;
        const char* ngk;
        const char* kalk1;
    };
    // Each of these settings copies the one before it and adds a value, so the cases show which
    // step overrides which.
    NeueZeileEinstellungen null;
    null.kalk1 = "0";
    NeueZeileEinstellungen zehn = null;
    zehn.defkalk4 = "10";
    NeueZeileEinstellungen eins = zehn;
    eins.kalk_1 = "1";
    NeueZeileEinstellungen login;
    login.login = "KMunt";
    // The steps run in turn and the later one wins: a 0 becomes 1, defkalk4 10 makes it 1.1, a
    // customer overhead of 8 replaces that with 1.08 instead of adding to it, and kalk_1 sets it
    // back to 1. Without any setting the factor is 1.25.
    const Fall faelle[] = {{"kalk1 0 counts as 1", null, "0", "1"},
                           {"defkalk4 10", zehn, "0", "1.1"},
                           {"customer overhead 8 after defkalk4", zehn, "8", "1.08"},
                           {"kalk_1 forces 1", eins, "8", "1"},
                           {"start value", {}, "0", "1.25"},
                           {"start value of the two logins", login, "0", "1"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(neueZeileFaktoren(f.e, dec(f.ngk)).kalk1.normalized().toString(), f.kalk1);
        // None of the settings tried here touches the second factor; it stays at 1.5.
        EXPECT_EQ(neueZeileFaktoren(f.e, dec(f.ngk)).kalk2.normalized().toString(), "1.5");
    }
    // With false as the last argument neither defkalk4 nor the customer's overhead is applied, so
    // the factor stays at the 1 that kalk1 0 stands for.
    EXPECT_EQ(neueZeileFaktoren(zehn, dec("8"), false).kalk1.normalized().toString(), "1") << "the import skips both";

    // A cost type's rate wins over every setting.
    const qint64 grp = insert("stugrp", "grp_nid", {{"grp_cbez", "Lack"}, {"grp_nsatz", 15}});
    auto x = oeffnen();
    // The settings used here would force 1 and the overhead would give 1.08, but the cost type's
    // 15 % leads to 1.15.
    const qint64 id = neueZeile(*x, {owner, grp, 0, dec("8")}, eins);
    EXPECT_DOUBLE_EQ(feld(id, "stu_nkalk1").toDouble(), 1.15);
    EXPECT_EQ(feld(id, "stu_ngrpid").toInt(), grp);
}

TEST_P(Zeilenoperationen, CopyClearsItsOwnFieldsAndGivesALaserLineItsOwnPart) {
    // art_nfert 5 marks a laser part. Such a component is duplicated with the line, so changing
    // the copy's part later does not change the source's.
    const qint64 laser = artikel("L-1", {{"art_nfert", 5}});
    const qint64 teil = artikel("T-1");
    // The source line has a value in the fields that a copy must clear and in those it must keep,
    // so a field treated the wrong way shows up below.
    const qint64 quelle = zeile(owner, laser, 2, "001",
                                {{"stu_nsort", 1}, {"stu_mbem", "Bem"}, {"stu_nbdtid", 5}, {"stu_lerledigt", true}, {"stu_nadrid", 9},
                                 {"stu_nbeskz", 3}, {"stu_nadtid2", 4}, {"stu_mformel1", "L*2"}});
    zeile(laser, teil, 3, "001");
    auto x = oeffnen();
    // Returns the id of the new line, or 0 on failure; the messages and the error log are then
    // added to the test's output.
    const qint64 kopie = zeileKopieren(*x, owner, quelle);
    ASSERT_NE(kopie, 0) << messages.shownTexts().join("|").toStdString() << errorLogText().toStdString();
    EXPECT_EQ(feld(kopie, "stu_nsort").toInt(), 2);
    EXPECT_EQ(feld(kopie, "stu_cpos").toString().trimmed(), "002");
    EXPECT_EQ(feld(kopie, "stu_mbem").toString(), "");
    EXPECT_EQ(feld(kopie, "stu_mformel1").toString(), "");
    // The link to the purchase position and the done mark belong to the source's own order. A copy
    // that kept them would look as if it had been ordered already. Supplier, kind of order and
    // sales link are carried over.
    EXPECT_EQ(feld(kopie, "stu_nbdtid").toInt(), 0);
    EXPECT_FALSE(feld(kopie, "stu_lerledigt").toBool());
    EXPECT_EQ(feld(kopie, "stu_nadrid").toInt(), 9);
    EXPECT_EQ(feld(kopie, "stu_nbeskz").toInt(), 3);
    EXPECT_EQ(feld(kopie, "stu_nadtid2").toInt(), 4);
    const qint64 neuesTeil = feld(kopie, "stu_nuartid").toLongLong();
    EXPECT_NE(neuesTeil, laser) << "a laser part of its own";
    EXPECT_NE(neuesTeil, 0);
    EXPECT_EQ(feld(quelle, "stu_nuartid").toLongLong(), laser) << "the source keeps its part";
    // The new part's bill, with T-1 in it, is also stored as a sub-line under the copied line.
    EXPECT_EQ(lebend(s("stu_nstuid2 = ?"), {kopie}), 1) << "the component's bill beneath the copy";
}

TEST_P(Zeilenoperationen, DeleteTakesSubLinesSetTimesAndBoundQuantitiesInOneGo) {
    // Starts with a bound quantity of 99, which no line in this test accounts for. A recalculation
    // is thus visible as a drop to 0, and an article left alone keeps the 99.
    const auto bestand = [&](const char* nr) {
        return artikel(nr, {{"art_naufbest", 99}, {"art_llager", true}});
    };
    const qint64 k = bestand("K"), u1 = bestand("U1"), u2 = bestand("U2");
    // The -1 in stu_nstuid2 marks a top-level line that has sub-lines; a sub-line holds the id of
    // its line in the same field.
    const qint64 l = zeile(owner, k, 1, "001", {{"stu_nsort", 1}, {"stu_nstuid2", -1}});
    zeile(owner, u1, 1, "001.001", {{"stu_nstuid2", l}});
    zeile(owner, u2, 1, "001.002", {{"stu_nstuid2", l}});
    const qint64 bleibt = zeile(owner, 0, 1, "002", {{"stu_nsort", 2}});
    // Set times can point to a line through sol_nstuid or sol_nstuid2, and both have to go with
    // it. The third belongs to no line and must stay.
    const qint64 t1 = zeit(owner, 1, {{"sol_nstuid", l}}), t2 = zeit(owner, 1, {{"sol_nstuid2", l}}), t3 = zeit(owner, 1);
    auto x = oeffnen();
    x->openTable("sollzeit", "sollzeit", db::OpenSpec::byKey("sol_nartid", owner));
    // One call removes the line, its two sub-lines and the linked set times, leaving one of the
    // four lines.
    ASSERT_TRUE(zeilenLoeschen(*x, owner, {l}, true));
    EXPECT_EQ(lebend(s("stu_nartid = ?"), {owner}), 1) << "three rows gone";
    EXPECT_EQ(feld(bleibt, "row_deleted").toBool(), false);
    const auto zeitLebt = [&](qint64 id) {
        return scalar(s("SELECT COUNT(*) FROM sollzeit WHERE sol_nid = ? AND row_deleted = %1").arg(db->falseLiteral()), {id}).toInt() == 1;
    };
    EXPECT_FALSE(zeitLebt(t1));
    EXPECT_FALSE(zeitLebt(t2));
    EXPECT_TRUE(zeitLebt(t3));
    const auto aufbest = [&](qint64 a) { return scalar(s("SELECT art_naufbest FROM artikel WHERE art_nid = ?"), {a}).toDouble(); };
    EXPECT_DOUBLE_EQ(aufbest(u1), 0.0) << "recomputed";
    EXPECT_DOUBLE_EQ(aufbest(u2), 0.0);
    EXPECT_DOUBLE_EQ(aufbest(k), 99.0) << "the line's own component is not";
}

TEST_P(Zeilenoperationen, ALineDeletedElsewhereStopsTheWholeDeletion) {
    const qint64 a = zeile(owner, 0, 1, "001", {{"stu_nsort", 1}});
    zeile(owner, 0, 1, "001.001", {{"stu_nstuid2", a}});
    const qint64 b = zeile(owner, 0, 1, "002", {{"stu_nsort", 2}});
    auto x = oeffnen();
    // The second session deletes line b after x has loaded it, so x still believes that the line
    // exists.
    auto anderer = session();
    anderer->deleteWhere("stueckliste", "stu_nid = ?", {b});
    // Line a comes first in the list and could be deleted, but b is no longer there. The call is
    // all or nothing: a and its sub-line are restored in the table and in the buffer.
    EXPECT_FALSE(zeilenLoeschen(*x, owner, {a, b}, true));
    EXPECT_TRUE(messages.shownTexts().contains("Bitte wählen Sie einen Datensatz zum Löschen aus"));
    EXPECT_EQ(lebend(s("stu_nartid = ?"), {owner}), 2) << "the line before it and its sub-line stay";
    // Marks left in the buffer would delete line a with the next save, long after the user was
    // told that the deletion had failed.
    EXPECT_FALSE(x->cursor("stueckliste")->hasPendingChanges()) << "the buffer holds the lines again";
    EXPECT_TRUE(x->cursor("stueckliste")->locateById(a));
}

TEST_P(Zeilenoperationen, OutsideWorkTargetsAndTheLaserButton) {
    const qint64 fremd = insert("stugrp", "grp_nid", {{"grp_cbez", "Fremdleistungen"}, {"grp_nart", 3}});
    const qint64 mat = insert("stugrp", "grp_nid", {{"grp_cbez", "Material"}, {"grp_nart", 1}});
    const qint64 teil = artikel("Blech");
    // Two outside-work lines are in the bill. The second is no possible target for the first,
    // since outside work is done on a part, not on other outside work.
    const qint64 fl = zeile(owner, 0, 1, "001", {{"stu_ngrpid", fremd}, {"stu_cartbez", "Verzinken"}});
    const qint64 andere = zeile(owner, 0, 1, "002", {{"stu_ngrpid", fremd}, {"stu_cartbez", "Lackieren"}});
    const qint64 blech = zeile(owner, teil, 1, "003", {{"stu_ngrpid", mat}});
    zeile(owner, 0, 1, "004", {{"stu_ngrpid", mat}});  // no name: left out
    auto x = oeffnen();
    const auto ziele = fremdleistungsZiele(*x, owner, fl);
    // The result is optional: no value hides the box, while a list, even a short one, shows it. It
    // has to be checked before it is dereferenced below.
    ASSERT_TRUE(ziele);
    ASSERT_EQ(ziele->size(), 3u);
    EXPECT_EQ((*ziele)[0].name, "Blech");
    EXPECT_EQ((*ziele)[0].stuid, blech);
    EXPECT_EQ((*ziele)[1].name, "P-1");
    // A positive number is a line, a negative one the finished article itself, and 0 the last
    // entry, which points at nothing.
    EXPECT_EQ((*ziele)[1].stuid, -owner) << "the owner negated";
    EXPECT_EQ((*ziele)[2].stuid, 0);
    EXPECT_FALSE(fremdleistungsZiele(*x, owner, blech)) << "another kind hides the box";
    Q_UNUSED(andere);

    // A laser part can be made from a line without a component or edited on a line that already
    // has one, art_nfert 5. A component of another kind rules it out.
    EXPECT_FALSE(laserteilMoeglich(*x, teil)) << "a material component";
    EXPECT_TRUE(laserteilMoeglich(*x, 0)) << "a free text";
    EXPECT_TRUE(laserteilMoeglich(*x, artikel("L", {{"art_nfert", 5}})));
}

TEST_P(Zeilenoperationen, NewPartTakesTheFolderKindAndTheDocumentsCustomer) {
    // The customer reaches the article form through the document: its auf_nadrid 42 must arrive
    // there as kunde.
    const qint64 beleg = insert("auftrag", "auf_nid", {{"auf_nadrid", 42}});
    frame::appContext().nav.akt_ckey = "S1";
    // The type of the chosen folder decides the kind of the new part: 63 gives 2, 64 gives 5, and
    // a type without a rule, such as 2, gives 0.
    struct Fall {
        int typ;
        int art;
    };
    for (const Fall f : {Fall{63, 2}, Fall{64, 5}, Fall{2, 0}}) {
        SCOPED_TRACE(f.typ);
        ArtikelformAufruf gesehen;
        // The three ways replace the folder picker, the permission check and the article form, so
        // the order of the steps can be followed without a window.
        TeilWege w;
        w.ordner = [&](int typ, bool, const OrdnerAntwort&) {
            EXPECT_EQ(typ, 997);
            EXPECT_EQ(frame::appContext().nav.akt_ckey, "S1");
            return OrdnerAntwort{"S9", 77, f.typ, false};
        };
        w.berechtigung = [](const QString&, int) { return true; };
        w.artikelform = [&](const ArtikelformAufruf& a) {
            gesehen = a;
            // The folder key is switched to the chosen one just while the article form is open.
            // The picker before it still sees the old key, and the caller finds the old key again
            // afterwards.
            EXPECT_EQ(frame::appContext().nav.akt_ckey, "S9");
            return qint64(555);
        };
        EXPECT_EQ(neuesTeil(*db, beleg, w), 555);
        EXPECT_EQ(gesehen.art, f.art);
        EXPECT_EQ(gesehen.ordner, 77);
        EXPECT_EQ(gesehen.kunde, 42);
        EXPECT_EQ(frame::appContext().nav.akt_ckey, "S1") << "the folder key comes back";
    }
    // Cancelled in the article form: nothing for the line; the picker cancelled: the message.
    TeilWege w;
    w.ordner = [](int, bool, const OrdnerAntwort&) { return OrdnerAntwort{"S9", 77, 63, false}; };
    w.artikelform = [](const ArtikelformAufruf&) { return qint64(0); };
    // A result of 0 means that no part was made, whatever the reason. The folder key must be
    // restored on this way out too.
    EXPECT_EQ(neuesTeil(*db, 0, w), 0);
    EXPECT_EQ(frame::appContext().nav.akt_ckey, "S1");
    // The fourth field of the answer says that the picker was cancelled.
    w.ordner = [](int, bool, const OrdnerAntwort&) { return OrdnerAntwort{{}, 0, 0, true}; };
    EXPECT_EQ(neuesTeil(*db, 0, w), 0);
    EXPECT_TRUE(messages.shownTexts().contains("Sie haben keine Kategorie gewählt"));
    w.ordner = [](int, bool, const OrdnerAntwort&) { return OrdnerAntwort{"S9", 77, 63, false}; };
    w.berechtigung = [](const QString&, int) { return false; };
    EXPECT_EQ(neuesTeil(*db, 0, w), 0);
    EXPECT_TRUE(messages.shownTexts().contains("Sie haben für diesen Vorgang keine Berechtigung"));
}

TEST_P(Zeilenoperationen, AssemblyUpdateMarksOnlyLinesWhoseComponentHasLines) {
    const qint64 baugruppe = artikel("BG"), einzeln = artikel("E");
    // BG has a line of its own, E has none. That alone decides which of the owner's lines are
    // marked and get sub-lines.
    zeile(baugruppe, einzeln, 2, "001");
    const qint64 mit = zeile(owner, baugruppe, 1, "001");
    const qint64 ohne = zeile(owner, einzeln, 1, "002");
    const qint64 frei = zeile(owner, 0, 1, "003", {{"stu_nstuid2", 0}});
    // A left-over sub-line under a line whose component has no lines. The update removes old
    // sub-lines before it writes the new ones.
    const qint64 alt = zeile(owner, einzeln, 1, "009.001", {{"stu_nstuid2", ohne}});
    auto x = oeffnen();
    ASSERT_TRUE(baugruppenAktualisieren(*x, owner));
    // The mark is -1 if sub-lines were written beneath the line, otherwise 0.
    EXPECT_EQ(feld(mit, "stu_nstuid2").toInt(), -1);
    EXPECT_EQ(feld(ohne, "stu_nstuid2").toInt(), 0);
    EXPECT_EQ(feld(frei, "stu_nstuid2").toInt(), 0);
    EXPECT_TRUE(feld(alt, "row_deleted").toBool()) << "old sub-lines go";
    EXPECT_EQ(lebend(s("stu_nstuid2 = ?"), {mit}), 1);

    // A component whose bill holds the owner fails: the whole update rolls back.
    zeile(einzeln, owner, 1, "001");
    // The owner now lies in the bill of its own component E, a circle that could not be exploded
    // to an end. The count taken here must be the same after the failed update.
    const int vorher = lebend(s("stu_nartid = ?"), {owner});
    EXPECT_FALSE(baugruppenAktualisieren(*x, owner));
    // The first line's sub-lines are removed and rewritten before the circle is met, so keeping
    // them takes a rollback of the whole update, not just of the failing line.
    EXPECT_EQ(lebend(s("stu_nartid = ?"), {owner}), vorher) << "the sub-lines of the first line are still there";
    EXPECT_EQ(feld(mit, "stu_nstuid2").toInt(), -1);
}

TEST_P(Zeilenoperationen, LineEditorAddCopyDeleteAndPurchaseProgress) {
    // The setting is saved before the line is added, because the new line's third factor is read
    // from it.
    ASSERT_TRUE(frame::saveglobsetting(s("defkalk3"), s("12")));
    unit("m", 1);
    const qint64 stueck = unit("Stck", 4);
    auto x = oeffnen();
    editorListeAufbauen(*x, owner, kEditorGesamt);
    EXPECT_EQ(x->cursor(kCurStueckliste)->rowCount(), 0);
    const qint64 id = editorNeueZeile(*x, owner, kEditorGesamt);
    ASSERT_NE(id, 0);
    EXPECT_EQ(feld(id, "stu_nsort").toInt(), 1);
    EXPECT_DOUBLE_EQ(feld(id, "stu_nmenge").toDouble(), 1.0);
    // Both unit fields take "Stck", although "m" was created first, so the unit is not just the
    // first one in the table.
    EXPECT_EQ(feld(id, "stu_neinid").toLongLong(), stueck);
    EXPECT_EQ(feld(id, "stu_neinid2").toLongLong(), stueck);
    EXPECT_DOUBLE_EQ(feld(id, "stu_nkalk1").toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(feld(id, "stu_nkalk2").toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(feld(id, "stu_nkalk3").toDouble(), 12.0);
    EXPECT_EQ(feld(id, "stu_ngrpid").toInt(), 0);

    // The note is in the buffer and not saved yet. The copy is made from the current row of the
    // buffer, so the note comes along.
    x->cursor("stueckliste")->setValue("stu_mbem", db::Value::memo("Notiz"));
    const qint64 kopie = editorKopieren(*x);
    ASSERT_TRUE(frame::mivo_tblupdate(*x, "stueckliste", true));
    // Unlike zeileKopieren, the editor's copy clears nothing and keeps the sort number, so it is
    // listed next to its source.
    EXPECT_EQ(feld(kopie, "stu_nsort").toInt(), 1) << "beside its source";
    EXPECT_EQ(feld(kopie, "stu_mbem").toString(), "Notiz") << "every field";
    editorListeAufbauen(*x, owner, kEditorGesamt);
    ASSERT_EQ(x->cursor(kCurStueckliste)->rowCount(), 2);

    // A line that is not found is reported by its id and skipped; the others are still deleted.
    // The return value counts the lines really removed.
    EXPECT_EQ(editorLoeschen(*x, {kopie, 999999}), 1);
    EXPECT_TRUE(messages.shownTexts().contains("Löschen fehlgeschlagen 999999"));

    // A line ordered whose purchase document is done shows "Wareneingang".
    const qint64 besid = insert("bestell", "bes_nid", {{"bes_lbestellt", true}, {"bes_lerledigt", true}});
    const qint64 bdtid = insert("bestelldetails", "bdt_nid", {{"bdt_nbesid", besid}});
    db::Cursor& l = *x->cursor("stueckliste");
    ASSERT_TRUE(l.locateById(id));
    l.setValue("stu_nbeskz", db::Value(qint64(3)));
    l.setValue("stu_nhoch", db::Value::numeric(dec("250"), 2));
    // Kind 3 sets the order mark and takes stu_nhoch over into stu_nbhoch as the height to order.
    editorBestellart(*x);
    EXPECT_TRUE(l.value("stu_lbeskz").toBool());
    EXPECT_EQ(l.value("stu_nbhoch").toDecimal(), dec("250"));
    l.setValue("stu_nbdtid", db::Value(bdtid));
    const int stand = editorFortschritt(*x);
    EXPECT_EQ(stand, 3);
    // Progress levels count from 1, with 0 for none, while the list of texts counts from 0, hence
    // the minus one.
    EXPECT_EQ(editorFortschrittTexte(3).value(stand - 1), "Wareneingang");
    l.setValue("stu_nbdtid", db::Value(qint64(123456)));
    EXPECT_EQ(editorFortschritt(*x), 0) << "a purchase position gone";
    // Asking for the progress also changes the line: a link to a position that no longer exists is
    // set to 0.
    EXPECT_EQ(l.value("stu_nbdtid").toInt(), 0);
    l.setValue("stu_nbeskz", db::Value(qint64(1)));
    editorBestellart(*x);
    EXPECT_FALSE(l.value("stu_lbeskz").toBool());
    EXPECT_EQ(l.value("stu_nbhoch").toDecimal(), dec("250")) << "\"keine\" clears only the mark";
}

TEST_P(Zeilenoperationen, LineEditorPurchasePriceUpdateCountsSupplierPrices) {
    const qint64 a = artikel("A", {{"art_nek", 7}}), b = artikel("B", {{"art_nek", 3}});
    insert("artlief", "arl_nid", {{"arl_nartid", a}, {"arl_nadrid", 5}, {"arl_npreis", 9}});
    // The three lines cover the three sources: a price from the line's supplier, the article's own
    // price, and a free text without either.
    const qint64 za = zeile(owner, a, 1, "001", {{"stu_nadrid", 5}, {"stu_nek", 1}});
    const qint64 zb = zeile(owner, b, 1, "002", {{"stu_nek", 1}});
    const qint64 zf = zeile(owner, 0, 1, "003", {{"stu_nek", 4}});
    auto x = oeffnen();
    // Two prices are raised and one is cleared, yet the result is 1: just the 9 taken from the
    // supplier counts, ahead of the article's 7.
    EXPECT_EQ(editorEkPreiseAktualisieren(*x, owner), 1);
    ASSERT_TRUE(frame::mivo_tblupdate(*x, "stueckliste", true));
    EXPECT_DOUBLE_EQ(feld(za, "stu_nek").toDouble(), 9.0);
    EXPECT_DOUBLE_EQ(feld(zb, "stu_nek").toDouble(), 3.0) << "the article's price, not counted";
    EXPECT_DOUBLE_EQ(feld(zf, "stu_nek").toDouble(), 0.0) << "free text";
    // The message has its own wording for none and for one; the number appears from the plural on.
    EXPECT_EQ(editorEkPreiseMeldung(0), "Es wurde kein Preis angepasst !!");
    EXPECT_EQ(editorEkPreiseMeldung(1), "Es wurde ein Preis angepasst");
    EXPECT_EQ(editorEkPreiseMeldung(3), "Es wurden 3 Preise angepasst");
}

INSTANTIATE_TEST_SUITE_P(Engines, Zeilenoperationen, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
