// The construction program's project data of a sales document: the tree from the project
// information file and its kept expanded state, the program objects run from its nodes, and the
// project's elements taken over as positions; the program is a recording stand-in that leaves
// the files a real one would.
#include "tests/sales/outside/OutsideTenant.h"

#include "articles/costing/Konstruktionsprogramm.h"
#include "platform/db/StoredValues.h"
#include "sales/outside/Konstruktionselemente.h"
#include "sales/outside/PositionKonstruktion.h"
#include "sales/outside/Registration.h"
#include "sales/positions/Registration.h"
#include "sales/positions/editor/Editorbefehle.h"
#include "sales/positions/editor/PositionEdit.h"
#include "sales/positions/editor/PositionOeffnen.h"
#include "sales/outside/Projektdaten.h"

#include <QSqlQuery>

namespace mivo::test {
namespace {

using namespace sales::outside;

// Most calls are written to rufe_ in the order they arrive, and the answers come from the public
// fields, which a test sets beforehand. Paths are cut to their file names so that the expected
// lists don't depend on the tenant's folder. The methods with an empty body leave no trace, so a
// missing entry for them in an expected list proves nothing.
class Aufzeichnung : public articles::costing::Konstruktionsprogramm {
public:
    bool anmelden() override { return angemeldet; }
    // The comma operator records the call first and then yields 5, the job handle. It shows up
    // again in "poEnd 5", which proves that the caller passes on the handle it was given.
    qint64 poBegin(int art) override { return rufe(s("poBegin %1").arg(art)), 5; }
    void poSetObjName(qint64, const QString&) override {}
    void poSetAdress(qint64, const QStringList&) override {}
    void poAddPosF(qint64, const QString&, const QString&, int, int) override {}
    void poSetStrParam(qint64, const QString&, const QString&) override {}
    void poExecute(qint64, int) override {}
    void poEnd(qint64 job) override { rufe(s("poEnd %1").arg(job)); }
    QString projektinfo(qint64) override { return info; }
    void poSetObjDataF(qint64, const QString& d) override { rufe(s("poSetObjDataF ") + QFileInfo(d).fileName()); }
    void poGetObjDataF(qint64, const QString& d) override { rufe(s("poGetObjDataF ") + QFileInfo(d).fileName()); }
    void addPosWEx(qint64, const QString& blob, const QString& id, int, bool) override {
        rufe(s("addPosWEx %1 %2").arg(QFileInfo(blob).fileName(), id));
    }
    void setPara(qint64, const QString& modus, const QString& guid) override { rufe(s("setPara %1 %2").arg(modus, guid)); }
    void getPosF(qint64, int index, const QString& blob) override { rufe(s("getPosF %1 %2").arg(index).arg(QFileInfo(blob).fileName())); }
    void getProjektInfo(qint64, const QString& d) override { rufe(s("getProjektInfo ") + QFileInfo(d).fileName()); }
    // The returned number stands for changed positions: with 0 the caller fetches no position
    // back, with 1 it calls getPosF for the positions it had added.
    int programsExecuteObj(qint64, int objekt) override { return rufe(s("execute %1").arg(objekt)), positionenGeaendert; }
    bool projectBlobHasChanged(qint64) override { return projektGeaendert; }
    // A handle other than poBegin's 5, so a mix-up of the two kinds of job would show in the
    // recorded calls.
    qint64 ioeInit() override { return rufe(s("ioeInit")), 9; }
    void ioeNewPosition(qint64, int typ) override { rufe(s("ioeNewPosition %1").arg(typ)); }
    int ioeExecute(qint64, int f) override { return rufe(s("ioeExecute %1").arg(f)), elementDialog; }
    void ioeGetReturnF(qint64, const QString& blob, const QString& xml) override {
        rufe(s("ioeGetReturnF %1 %2").arg(QFileInfo(blob).fileName(), QFileInfo(xml).fileName()));
    }
    void ioeDone(qint64 h) override { rufe(s("ioeDone %1").arg(h)); }
    void poAddPosFEx(qint64 job, const QString& blob, const QString& position, const QString&, int, double menge) override {
        // The quantity is a double printed in the short default format, so 2.0 gives "2": job 5,
        // A1P1.blb, position 001 and quantity 2 become "poAddPosFEx 5 A1P1.blb 001 2".
        rufe(s("poAddPosFEx %1 %2 %3 %4").arg(job).arg(QFileInfo(blob).fileName(), position).arg(menge));
    }
    void poGetLOBFile(qint64 job, const QString& datei, int) override { rufe(s("poGetLOBFile %1 %2").arg(job).arg(QFileInfo(datei).fileName())); }
    bool druckPos(const QString&, const QString& daten, double menge, qint64 adtid, const QString&) override {
        rufe(s("druckPos %1 %2 %3").arg(QFileInfo(daten).fileName()).arg(menge).arg(adtid));
        return true;
    }
    // The file is not opened; its base name becomes the description, so E1.mdb gives "E1" and a
    // test can tell from the text which file was handed in. The answer is the same for a file that
    // does not exist.
    std::optional<Positionsdaten> positionsdaten(const QString& datei) override {
        Positionsdaten d;
        d.elevations.push_back({{s("autodescription"), QFileInfo(datei).completeBaseName()}});
        return d;
    }
    // The second line after the carriage return lets the tests tell fields that take the whole
    // text from those that take the first line. front() needs at least one elevation, which
    // positionsdaten above supplies.
    QString beschreibung(const Positionsdaten& d) override {
        return s("Element ") + d.elevations.front().value(s("autodescription")).toString() + s("\rzweite Zeile");
    }
    void stuecklisteUebernehmen(bool kalkuliert, qint64 adtid, qint64 artid, const QString&) override {
        rufe(s("stueckliste %1 %2 %3").arg(kalkuliert).arg(adtid).arg(artid));
    }

    // Stores the two construction paths straight in the position's row, past any editor buffer
    // that is open, so the caller must read adt_mlogi from the database afterwards. db must be set
    // before this is called.
    void newPos(qint64 adtid, int art, bool& kalkuliert) override {
        rufe(s("newPos %1").arg(art));
        kalkuliert = true;
        // One arg() call replaces both places of %1, so position 42 gets "logikal/A1P42.blb" and
        // "logikal/A1P42.mdb", parted by a carriage return.
        db->exec(s("UPDATE \"auftragdetail\" SET \"adt_mlogi\" = ? WHERE \"adt_nid\" = ?"),
                 {s("logikal/A1P%1.blb\rlogikal/A1P%1.mdb").arg(adtid), adtid});
    }
    int pos(qint64, bool&) override { return rufe(s("pos")), posErgebnis; }
    void rufe(const QString& r) { rufe_ << r; }
    // Not owned. It stays null unless a test sets it, and newPos is the one method that uses it.
    db::Database* db = nullptr;
    int posErgebnis = 1;
    QStringList rufe_;
    QString info;
    // The defaults describe a program that is available, whose dialog is confirmed and which
    // changes nothing; a test sets just the field it wants to differ.
    bool angemeldet = true, projektGeaendert = false;
    int positionenGeaendert = 0, elementDialog = 1;
};

class KonstruktionTest : public OutsideTenant {
protected:
    void SetUp() override {
        OutsideTenant::SetUp();
        programm = std::make_shared<Aufzeichnung>();
        articles::costing::setKonstruktionsprogramm(programm);
    }
    void TearDown() override {
        articles::costing::setKonstruktionsprogramm({});
        OutsideTenant::TearDown();
    }
    // Searches depth first and returns the first node with exactly this text, or null. The pointer
    // leads into the given tree, so it holds only while that tree lives and its vectors are not
    // changed.
    static const ProjektKnoten* finde(const std::vector<ProjektKnoten>& baum, const QString& text) {
        for (const ProjektKnoten& k : baum) {
            if (k.text == text)
                return &k;
            if (const ProjektKnoten* u = finde(k.kinder, text))
                return u;
        }
        return nullptr;
    }
    static QStringList texte(const std::vector<ProjektKnoten>& knoten) {
        QStringList r;
        for (const ProjektKnoten& k : knoten)
            r << k.text;
        return r;
    }
    std::shared_ptr<Aufzeichnung> programm;
};

// The sections differ on purpose: entries with an identifier and four further attributes, with an
// identifier and a key, with two or three attributes and no identifier, and one with plain element
// text. APPORTIONCOSTS is left out to test a group without entries.
const char* const kProjektinfo =
    "<?xml version=\"1.0\"?><PROJECT>"
    "<RESIDUALLENGTHS><R GUID=\"{g1}\" KEY=\"K1\" DESC=\"Rahmen\" COLOR=\"weiß\" DATA=\"1200\"/>"
    "<R GUID=\"{g2}\" KEY=\"K2\" DESC=\"Flügel\" COLOR=\"grau\" DATA=\"800\"/></RESIDUALLENGTHS>"
    "<RESIDUALAMOUNTS><A GUID=\"{m1}\" KEY=\"M1\"/><A GUID=\"{m2}\" KEY=\"M2\"/></RESIDUALAMOUNTS>"
    "<FILLINGCOLOURS><F NAME1=\"Glas klar\" STRENGTH=\"24\"/></FILLINGCOLOURS>"
    "<GLASSES><G>Iso 4/16/4</G></GLASSES>"
    "<BARLENGHTS><B KEY=\"L1\" DESC=\"Stab\" COLOR=\"roh\"/></BARLENGHTS>"
    "</PROJECT>";

TEST_P(KonstruktionTest, TheProjectInformationBecomesTheTree) {
    programm->info = datei(s("logikal/A1.info"), kProjektinfo);
    const std::vector<ProjektKnoten> baum = projektbaum(1, {});
    EXPECT_EQ(texte(baum), (QStringList{s("Projektkalkulation (Bearbeiten)"), s("Statik (Bearbeiten)"), s("BAZ-Projektstandard (Bearbeiten)"),
                                        s("BAZ-Projektbearbeitung (Bearbeiten)"), s("Projektdaten")}));
    ASSERT_EQ(baum.size(), 5u);
    EXPECT_TRUE(baum[4].offen);
    const std::vector<ProjektKnoten>& gruppen = baum[4].kinder;
    ASSERT_EQ(gruppen.size(), 10u);
    // The number in a group's key is the program object it runs: "_10144" leads to "execute 10144"
    // in the test of the nodes below.
    EXPECT_EQ(gruppen[0].schluessel, s("_10144"));
    ASSERT_EQ(gruppen[0].kinder.size(), 2u);
    EXPECT_EQ(gruppen[0].kinder[1].text, s("K2 Flügel grau 800")) << "four attributes: no blank after the last";
    EXPECT_EQ(gruppen[0].kinder[1].tag, s("{g2}"));
    EXPECT_EQ(objektnummer(gruppen[0].kinder[1].schluessel), 0) << "an item key holds no object number";
    // Every remaining quantity carries its own identifier, the group none.
    EXPECT_TRUE(gruppen[1].tag.isEmpty());
    EXPECT_EQ(gruppen[1].kinder[0].tag, s("{m1}"));
    EXPECT_EQ(gruppen[1].kinder[1].tag, s("{m2}"));
    // Both are the first item of their group, so a key made from the item's place within the group
    // alone would collide.
    EXPECT_NE(gruppen[1].kinder[0].schluessel, gruppen[0].kinder[0].schluessel);
    // Each value is followed by a blank while fewer than four are present: NAME1 and STRENGTH give
    // "Glas klar 24 " with a blank at the end, whereas the four values of a residual length end
    // without one.
    EXPECT_EQ(gruppen[4].kinder[0].text, s("Glas klar 24 "));
    EXPECT_TRUE(gruppen[4].kinder[0].tag.isEmpty());
    EXPECT_EQ(gruppen[5].kinder[0].text, s("Iso 4/16/4"));
    EXPECT_EQ(gruppen[8].kinder[0].text, s("L1 Stab roh "));
    EXPECT_EQ(gruppen[9].text, s("Umlagekosten (Bearbeiten)"));
    EXPECT_TRUE(gruppen[9].kinder.empty()) << "no APPORTIONCOSTS in the file";
    EXPECT_TRUE(messages.shownTexts().isEmpty());
}

TEST_P(KonstruktionTest, TheExpandedStateSurvivesARebuild) {
    programm->info = datei(s("logikal/A1.info"), kProjektinfo);
    std::vector<ProjektKnoten> baum = projektbaum(1, {});
    // The tree is plain data, so setting offen here stands for the user expanding a node. The old
    // tree then goes into projektbaum as its second argument, and the new one takes the state over
    // from it.
    baum[4].kinder[0].offen = true;  // "Restlängen (Neu)"
    baum[0].offen = true;
    const std::vector<ProjektKnoten> neu = projektbaum(1, baum);
    EXPECT_TRUE(finde(neu, s("Restlängen (Neu)"))->offen);
    EXPECT_TRUE(neu[0].offen);
    EXPECT_FALSE(finde(neu, s("Restmengen (Neu)"))->offen);
    EXPECT_FALSE(finde(neu, s("Statik (Bearbeiten)"))->offen);
}

TEST_P(KonstruktionTest, NoOrAnUnreadableFileIsToldAndLeavesTheTopNodesAtMost) {
    // info is still empty here, so there is no file to read and not even the top nodes are made.
    // The broken XML below does leave the five top nodes, with nothing under the last.
    EXPECT_TRUE(projektbaum(1, {}).empty());
    EXPECT_EQ(messages.shownTexts().value(0), s("Projektinfo konnte nicht erstellt werden!"));
    programm->info = datei(s("logikal/A1.info"), "<PROJECT><GLASSES></PROJECT>");
    const std::vector<ProjektKnoten> baum = projektbaum(1, {});
    EXPECT_EQ(baum.size(), 5u);
    EXPECT_TRUE(baum[4].kinder.empty());
    EXPECT_TRUE(messages.shownTexts().value(1).startsWith(s("XML-Datei konnte nicht eingelesen werden\nGrund:")))
        << messages.shownTexts().join(u'|').toStdString();
    // The fixed text up to "Grund:" is 47 characters long, so more than 50 means that a reason
    // from the parser really follows it.
    EXPECT_GT(messages.shownTexts().value(1).size(), 50);
}

TEST_P(KonstruktionTest, ANodeRunsItsObjectOrItsGroupsWithTheItemsIdentifier) {
    programm->info = datei(s("logikal/A1.info"), kProjektinfo);
    const std::vector<ProjektKnoten> baum = projektbaum(1, {});
    const ProjektKnoten& rest = baum[4].kinder[0];
    // A position's construction is stored as the blob path and the data path, parted by a carriage
    // return. The first has both with backslashes, the second has nothing after the separator; in
    // both cases the blob name alone must reach addPosWEx.
    const std::vector<LogiPosition> pos{{11, s("logikal\\A1P11.blb\rlogikal\\A1P11.mdb")}, {12, s("logikal\\A1P12.blb\r")}};
    // The group heading: its object without an identifier; the program changes nothing.
    EXPECT_TRUE(openlogikalprogdata(1, s("EDITGUID"), rest, baum[4].schluessel, pos));
    EXPECT_EQ(programm->rufe_, (QStringList{s("poBegin 0"), s("poSetObjDataF A1.orga"), s("addPosWEx A1P11.blb 11"),
                                            s("addPosWEx A1P12.blb 12"), s("execute 10144"), s("poEnd 5")}));
    // An item: the group's object with the item's identifier; changed positions and project are written.
    programm->rufe_.clear();
    programm->positionenGeaendert = 1;
    programm->projektGeaendert = true;
    bool geaendert = false;
    // An item has no object number of its own, so the key of its group is passed along and
    // supplies 10144, while the item's tag supplies the identifier {g2}.
    EXPECT_TRUE(openlogikalprogdata(1, s("DELETEGUID"), rest.kinder[1], rest.schluessel, pos, &geaendert));
    EXPECT_TRUE(geaendert);
    // The first four calls, from poBegin to the second addPosWEx, are the same as for the group
    // and are skipped. The changed positions are fetched by their zero-based place in pos, then
    // the project's own data and a fresh information file, all before the job is closed.
    EXPECT_EQ(programm->rufe_.mid(4), (QStringList{s("setPara DELETEGUID {g2}"), s("execute 10144"), s("getPosF 0 A1P11.blb"),
                                                   s("getPosF 1 A1P12.blb"), s("poGetObjDataF A1.orga"), s("getProjektInfo A1.info"),
                                                   s("poEnd 5")}));
    // "Projektdaten" and "Projektprofile (Bearbeiten)" with its items run nothing.
    programm->rufe_.clear();
    const ProjektKnoten* profile = finde(baum, s("Projektprofile (Bearbeiten)"));
    // False together with an empty call list shows that such a node is turned away before a job is
    // begun, so there is none to close.
    EXPECT_FALSE(openlogikalprogdata(1, s("EDITGUID"), baum[4], {}, pos));
    EXPECT_FALSE(openlogikalprogdata(1, s("EDITGUID"), *profile, baum[4].schluessel, pos));
    EXPECT_TRUE(programm->rufe_.isEmpty());
}

// Three elements into an order whose highest position is 007.
TEST_P(KonstruktionTest, TheProjectsElementsBecomePositionsAfterTheHighest) {
    const qint64 auf = dokument(11);
    // The highest number is inserted before the lower one, so numbering on from the last row
    // instead of the maximum would give 003 and fail.
    insert("auftragdetail", "adt_nid", {{s("adt_naufid"), auf}, {s("adt_npos"), s("007")}});
    insert("auftragdetail", "adt_nid", {{s("adt_naufid"), auf}, {s("adt_npos"), s("002")}});
    // The recorder writes no files, so what the real program would have exported is laid out
    // beforehand: a blob and a data file per element here, the element descriptions and the
    // project's list below.
    for (const char* e : {"E1", "E2", "E3"}) {
        datei(s("export/%1.blb").arg(s(e)), "blob");
        datei(s("export/%1.mdb").arg(s(e)), "mdb");
    }
    datei(s("export/E1.xml"), "<Element><Position Width=\"1230\" Height=\"1480.5\"/><InsideView>"
                              + QByteArray("EMF-Bild").toBase64() + "</InsideView></Element>");
    // No size and no inside view: the import must still make this position, with width 0 and no
    // picture path.
    datei(s("export/E2.xml"), "<Element><Position/></Element>");
    datei(s("export/E3.xml"), "<Element><Position Width=\"900\" Height=\"2100\"/></Element>");
    // The name must carry the document's id, because the import asks ioeGetReturnF to write to
    // A<id>.xml and then reads that file. The .dat files named in FILE are not created; the .blb,
    // .mdb and .xml files share their base name.
    datei(s("logikal/A%1.xml").arg(auf), "<PROJECT><ELEVATIONS>"
                                          "<E NAME=\"Pos 1\" FILE=\"export/E1.dat\" BLOB=\"export/E1.blb\" COUNT=\"2\"/>"
                                          "<E NAME=\"Pos 2\" FILE=\"export/E2.dat\" BLOB=\"export/E2.blb\" COUNT=\"1\"/>"
                                          "<E NAME=\"Pos 3\" FILE=\"export/E3.dat\" BLOB=\"export/E3.blb\" COUNT=\"4\"/>"
                                          "</ELEVATIONS></PROJECT>");
    auto doc = geoeffnet(auf);
    QString titel;
    // The callback notes the caption and returns false, which means not cancelled. It unticks
    // nothing, so all three elements are taken.
    ASSERT_TRUE(elementeImportieren(*doc, [&](db::DataSession&, const QString& t) { return titel = t, false; }))
        << messages.shownTexts().join(u'|').toStdString();
    EXPECT_EQ(titel, s("Auswahl der Positionen"));
    // The numbers are text compared as text, which works because they are padded to three digits:
    // "010" sorts after "009" and above "007". The two rows made at the start fall out of the
    // result.
    QSqlQuery q = db->exec(s("SELECT \"adt_nid\", \"adt_npos\", \"adt_cposlv\", \"adt_lintpos\", \"adt_neinid\", \"adt_nmenge\", "
                             "\"adt_mlogi\", \"adt_cprodukt\", \"adt_nbreit\", \"adt_nhoch\", \"adt_mdatei\", \"adt_mpos\" FROM "
                             "\"auftragdetail\" WHERE \"adt_naufid\" = ? AND \"adt_npos\" > '007' ORDER BY \"adt_npos\""),
                           {auf});
    QStringList nummern;
    std::vector<qint64> ids;
    while (q.next()) {
        const qint64 id = q.value(0).toLongLong();
        ids.push_back(id);
        nummern << q.value(1).toString().trimmed();
        // The number was appended just above, so size() counts from 1 and matches the element: the
        // first row is checked against "Pos 1" and, further down, "Element E1".
        EXPECT_EQ(q.value(2).toString().trimmed(), s("Pos %1").arg(nummern.size()));
        EXPECT_TRUE(db::storedBool(q.value(3)));
        EXPECT_EQ(q.value(4).toInt(), 26);
        // The exported files are copied under a name made of document id and position id, so the
        // position's row has to exist before its files can be named.
        const QString name = s("logikal/A%1P%2").arg(auf).arg(id);
        EXPECT_EQ(q.value(6).toString(), name + s(".blb\r") + name + s(".mdb"));
        EXPECT_TRUE(QFile::exists(pfad(name + s(".mdb"))));
        EXPECT_EQ(lesen(pfad(name + s(".blb"))), s("blob"));
        EXPECT_EQ(q.value(7).toString().trimmed(), s("Element E%1").arg(nummern.size()));
        EXPECT_EQ(q.value(11).toString(), s("Element E%1\rzweite Zeile").arg(nummern.size()));
        if (nummern.size() == 1) {
            EXPECT_DOUBLE_EQ(q.value(5).toDouble(), 2);
            EXPECT_DOUBLE_EQ(q.value(8).toDouble(), 1230);
            EXPECT_DOUBLE_EQ(q.value(9).toDouble(), 1480.5);
            EXPECT_EQ(q.value(10).toString().trimmed(), s("logikal/bild%1.EMF").arg(id));
            // The picture arrives as Base64 in the element's XML; reading the plain text back
            // shows that it was decoded before it was written.
            EXPECT_EQ(lesen(pfad(s("logikal/bild%1.EMF").arg(id))), s("EMF-Bild"));
        } else if (nummern.size() == 2) {
            EXPECT_DOUBLE_EQ(q.value(8).toDouble(), 0) << "no width in the element's file";
            EXPECT_TRUE(q.value(10).toString().trimmed().isEmpty()) << "no inside view";
        }
    }
    EXPECT_EQ(nummern, (QStringList{s("008"), s("009"), s("010")}));
    ASSERT_EQ(ids.size(), 3u);
    // The calculation article is tied to its position by art_nadtid and marked by art_nfert 4. Its
    // id must turn up in the bill of material call, so the article has to be made before that
    // call.
    const qint64 artikel = db->scalar(s("SELECT \"art_nid\" FROM \"artikel\" WHERE \"art_nadtid\" = ? AND \"art_nfert\" = 4"), {ids[0]}).toLongLong();
    EXPECT_NE(artikel, 0);
    EXPECT_TRUE(programm->rufe_.contains(s("stueckliste 1 %1 %2").arg(ids[0]).arg(artikel))) << programm->rufe_.join(u'|').toStdString();
    EXPECT_EQ(programm->rufe_.mid(0, 4), (QStringList{s("ioeInit"), s("ioeNewPosition 11"), s("ioeExecute 2"),
                                                       s("ioeGetReturnF A%1.blb A%1.xml").arg(auf)}));
    EXPECT_EQ(programm->rufe_.last(), s("ioeDone 9"));
}

// Without the program, or when its dialog returns 0, nothing is made.
TEST_P(KonstruktionTest, WithoutTheProgramOrItsDialogNothingIsImported) {
    const qint64 auf = dokument(10);
    auto doc = geoeffnet(auf);
    const auto liste = [](db::DataSession&, const QString&) { return false; };
    programm->elementDialog = 0;
    EXPECT_FALSE(elementeImportieren(*doc, liste));
    // The handle from ioeInit is given back even though the dialog was left with 0; this path
    // shows no message, as the single text expected below proves.
    EXPECT_EQ(programm->rufe_.last(), s("ioeDone 9"));
    articles::costing::setKonstruktionsprogramm({});
    EXPECT_FALSE(elementeImportieren(*doc, liste));
    EXPECT_EQ(messages.shownTexts(), QStringList{s("Konstruktionsprogramm nicht verfügbar")});
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"auftragdetail\" WHERE \"adt_naufid\" = ?"), {auf}), 0);
}

// "Export Pos.": the positions with a construction offered, the ticked ones added with their number
// and quantity, the file named by the user written; a cancelled file choice writes nothing.
TEST_P(KonstruktionTest, ChosenPositionsAreExportedIntoOneExchangeFile) {
    const qint64 auf = dokument(10);
    // This number becomes the suggested file name, "AU-26-0007.lob".
    db->exec(s("UPDATE \"auftrag\" SET \"auf_cfaufnr\" = 'AU-26-0007' WHERE \"auf_nid\" = ?"), {auf});
    // Hides the tenant's helper of the same name, since these rows need a construction path and a
    // description.
    const auto position = [&](const char* nr, const char* mlogi, int menge) {
        return insert("auftragdetail", "adt_nid", {{s("adt_naufid"), auf}, {s("adt_npos"), s(nr)}, {s("adt_mlogi"), s(mlogi)},
                                                   {s("adt_nmenge"), menge}, {s("adt_mpos"), s("Fenster %1").arg(s(nr))}});
    };
    position("001", "logikal/A1P1.blb\rlogikal/A1P1.mdb", 2);
    position("002", "", 1);
    position("003", "logikal/A1P3.blb\rlogikal/A1P3.mdb", 4);
    position("004", "logikal/A1P4.blb\rlogikal/A1P4.mdb", 1);
    auto doc = geoeffnet(auf);
    QStringList angeboten;
    QString titel;
    const auto liste = [&](db::DataSession& session, const QString& caption) {
        titel = caption;
        db::Cursor& c = *session.cursor(s("curloeschen"));
        for (int r = 0; r < c.rowCount(); ++r) {
            angeboten << c.value(r, c.fieldIndex(s("pos"))).toString().trimmed();
            // Row 1 is the second row offered, which is position 003, because 002 has no
            // construction and never enters the list. So 001 and 004 remain for the export.
            if (r == 1)
                c.setValue(r, c.fieldIndex(s("auswahl")), db::Value(false));
        }
        return false;
    };
    QString vorschlag;
    const auto ziel = [&](const QString& v) -> std::optional<QString> {
        vorschlag = v;
        return pfad(s("export.lob"));
    };
    ASSERT_TRUE(positionenExportieren(*doc, liste, ziel));
    EXPECT_EQ(titel, s("Auswahl Positionen"));
    EXPECT_EQ(angeboten, (QStringList{s("001"), s("003"), s("004")})) << "only positions with a construction";
    EXPECT_EQ(vorschlag, s("AU-26-0007.lob"));
    EXPECT_EQ(programm->rufe_, (QStringList{s("poBegin 0"), s("poAddPosFEx 5 A1P1.blb 001 2"), s("poAddPosFEx 5 A1P4.blb 004 1"),
                                            s("poGetLOBFile 5 export.lob"), s("poEnd 5")}));
    // A cancelled file choice writes nothing; without the program nothing is asked.
    programm->rufe_.clear();
    // The job is begun before the file is asked for, so a cancelled choice must still end in
    // poEnd, or the handle would stay open.
    EXPECT_FALSE(positionenExportieren(*doc, liste, [](const QString&) { return std::optional<QString>(); }));
    EXPECT_FALSE(programm->rufe_.join(u'|').contains(s("poGetLOBFile")));
    EXPECT_EQ(programm->rufe_.last(), s("poEnd 5"));
    articles::costing::setKonstruktionsprogramm({});
    EXPECT_FALSE(positionenExportieren(*doc, liste, ziel));
    EXPECT_EQ(messages.shownTexts().last(), s("Konstruktionsprogramm nicht verfügbar"));
}

// The position editor's "Logikal": a new construction of the chosen kind, then its result taken
// into the editor's buffer and the position's calculation article; a second press edits.
TEST_P(KonstruktionTest, APositionsConstructionIsMadeOrOpenedAndTakenIn) {
    sales::registerPositionServices();
    programm->db = db.get();
    const qint64 auf = dokument(10);
    // adt_mlogi is left empty, which is what makes the first press call newPos; once newPos has
    // stored the paths, the next press calls pos instead.
    const qint64 id = insert("auftragdetail", "adt_nid", {{s("adt_naufid"), auf}, {s("adt_npos"), s("001")},
                                                         {s("adt_mdatei"), s("a.pdf\rb.pdf")}});
    // newPos stores only the paths, so the data file it names must already be there under the
    // position's id. No .xml is laid out beside it, hence the height of 0 checked below.
    datei(s("logikal/A1P%1.mdb").arg(id), "mdb");
    sales::PositionEdit edit(*db);
    sales::PositionAufruf aufruf;
    aufruf.nid = id;
    aufruf.naufid = auf;
    ASSERT_EQ(sales::positionOeffnen(edit, aufruf), sales::PositionOeffnung::Offen) << messages.shownTexts().join(u'|').toStdString();
    // The editor's button reaches the link through the outside data's registration.
    registerOutsideServices();
    // The kind passed here reaches the program as 13. The call goes through the editor's own entry
    // point and therefore needs the registration just made; the later presses call
    // positionKonstruieren directly.
    ASSERT_TRUE(sales::konstruieren(edit, kTuerpaket));
    EXPECT_EQ(programm->rufe_.value(0), s("newPos 13"));
    // The values are read from the editor's buffer and not from the table, since the result is
    // taken into the open edit.
    db::Cursor& pos = edit.position();
    EXPECT_EQ(pos.value(s("adt_mpos")).toString(), s("Element A1P%1\rzweite Zeile").arg(id));
    EXPECT_EQ(pos.value(s("adt_cprodukt")).toString().trimmed(), s("Element A1P%1").arg(id)) << "the first line only";
    EXPECT_EQ(pos.value(s("adt_mdatei")).toString(), s("logikal/bild%1.EMF").arg(id)) << "only the picture path stays";
    EXPECT_DOUBLE_EQ(pos.value(s("adt_nhoch")).toDouble(), 0);
    const qint64 artikel = db->scalar(s("SELECT \"art_nid\" FROM \"artikel\" WHERE \"art_nadtid\" = ? AND \"art_nfert\" = 4"), {id}).toLongLong();
    EXPECT_TRUE(programm->rufe_.contains(s("stueckliste 1 %1 %2").arg(id).arg(artikel)));
    // The second press edits the stored construction; the kind is not used, no second article is made.
    programm->rufe_.clear();
    ASSERT_TRUE(positionKonstruieren(edit, kMaterialposition));
    EXPECT_EQ(programm->rufe_.value(0), s("pos"));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"artikel\" WHERE \"art_nadtid\" = ?"), {id}), 1);
    // A data file that cannot be read: the message, the fields stay.
    QFile::remove(pfad(s("logikal/A1P%1.mdb").arg(id)));
    // The call still succeeds when the data file is gone: the failed take-over is told by the
    // message and not by the return value.
    ASSERT_TRUE(positionKonstruieren(edit));
    EXPECT_EQ(messages.shownTexts().last(), s("Position wurde nicht importiert"));
}

// Runs every test of the fixture once for each database engine that engines() returns, with the
// engine in the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, KonstruktionTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
