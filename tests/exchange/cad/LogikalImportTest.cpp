// The position import on both engines: a position XML becomes the calculation article's bill
// of material with merged lines, matched or new articles filed in their folders, cut data,
// sub-profiles and coatings numbered below their profile, glasses by name and height, set times
// and the position's price; a second import replaces, a bad file or export changes nothing.
// What a line's view shows of its cut data, and which XML the take-backs read for a data file.
#include "exchange/cad/LogikalImport.h"
#include "exchange/cad/LogikalZeilendaten.h"
#include "frame/forms/AuswahlSubsystem.h"
#include "frame/nav/Subsystems.h"
#include "tests/frame/forms/DialogDriver.h"
#include "tests/exchange/cad/LogikalFixture.h"

#include <QRegularExpression>
#include <QTableView>
#include <QTest>

using namespace mivo;
using namespace mivo::exchange::cad;

namespace {

namespace F = mivo::fields;
namespace A = F::artikel;
namespace S = F::stueckliste;
namespace SL = F::stueckliste_logikal;
using test::u8;
using db::Value;

// The data holds one case per rule. The two P600 entries agree in number, length and cuts and
// merge to 2 + 1 = 3 pieces, although just the first carries notches. The profile with an empty
// number leaves no line behind. The first two glasses share name and height but differ in width,
// while the third differs in height. Lengths are in metres here and in millimetres in the bill of
// material: 1.2 becomes 1200.
const char* const kPosition = R"(<?xml version="1.0"?>
<Export><Position>
<Profiles>
  <Profile Number="P600" Name="Blendrahmen" Qty="2" Length="1.2" PieceId="A1" CutLeft="45" CutLeft2="0" CutRight="90" CutRight2="0" Arched="0" NotchLeft="3" NotchRight="4"/>
  <Profile Number="P600" Name="Blendrahmen" Qty="1" Length="1.2" PieceId="A2" CutLeft="45" CutLeft2="0" CutRight="90" CutRight2="0" Arched="0"/>
  <Profile Number="PV" Name="Verbund" Qty="1" Length="2.5" PieceId="B1" CutLeft="90" CutLeft2="0" CutRight="90" CutRight2="0" Arched="1">
    <Subprofile Number="S1" Name="Innen" Weight="0.7" Perimeter="0.1" VisibleSurface="0.02" Position="1"/>
    <Subprofile Number="S2" Name="Aussen" Weight="0.8" Perimeter="0.12" VisibleSurface="0.03" Position="2"/>
    <BiColor TypeInside="coated" Inside="RAL 9016" TypeOutside="coated" Outside="DB 703"/>
  </Profile>
  <Profile Number="" Name="ohne Nummer" Qty="5" Length="1"/>
</Profiles>
<Fittings><Fitting Number="B100" Name="Griff" Qty="2"/><Fitting Number="D21" Name="Dichtung" Qty="4"/></Fittings>
<Accessories><Piece Number="Z50" Name="Schraube" Qty="8"/><Length Number="Z60" Name="Band" Length="3.5"/><Note Number="Z70" Name="Hinweis"/></Accessories>
<Glasses>
  <Glass Name="ISO 24" Strength="24" Qty="1" WidthMM="800" HeightMM="1200"/>
  <Glass Name="ISO 24" Strength="24" Qty="1" WidthMM="600" HeightMM="1200"/>
  <Glass Name="ISO 24" Strength="24" Qty="1" WidthMM="600" HeightMM="900"/>
</Glasses>
<Calculation Price="1234.50"><WagePrices><Manufacturing1 Minutes="30"/><manufacturing2 Minutes="0"/><Other Minutes="99"/></WagePrices></Calculation>
</Position></Export>)";

// One row of the bill of material in a form that can be compared with a literal table. Database
// ids of lines are unknown before the import, so references between lines are held as position
// texts.
struct Zeile {
    QString pos;
    qint64 uartid = 0;
    double menge = 0, hoch = 0, breit = 0;
    qint64 grp = 0;
    // An empty text means the reference is 0 or points to a line outside the article that was
    // read.
    QString parent, zu;  // position texts of the parent and of the line the outside work is for; "-1" heads
    QString text;
};

// Every test starts with one calculation article, one order position and one old line in the
// article's bill of material. The counts the tests expect build on these rows, so a row added in
// SetUp shifts them.
class LogikalImport : public test::LogikalFixture {
protected:
    void SetUp() override {
        LogikalFixture::SetUp();
        namespace E = F::mengeneinheit;
        namespace G = F::stugrp;
        namespace K = F::kategorien;
        // The map key is the exact text, including the blank in "m ". A lookup with another
        // spelling would not fail but insert 0 through operator[], and the comparison would then
        // run against 0.
        for (const char* e : {"kg", "m ", "Stück", "Stk"})
            einheit[e] = f->insert(E::kTable, {{E::ein_cbez, Value(u8(e))}});
        // The coating lines are expected to carry this cost type. It and the next one are the two
        // cost types that exist before an import.
        fremd = f->insert(G::kTable, {{G::grp_cbez, Value(u8("Fremdarbeit"))}, {G::grp_nart, Value(3)}});
        // The name merely begins with "Profile", and the profile lines are still expected to use
        // this cost type instead of a newly made one.
        profileGrp = f->insert(G::kTable, {{G::grp_cbez, Value(u8("Profile Alu"))}});
        // "glas" is in lower case and still has to be found for the glasses. There is deliberately
        // no folder for accessories, so their articles must import without being filed.
        for (const char* o : {"Profile", "Beschlag", "glas"})
            ordner[o] = f->insert(K::kTable, {{K::kat_ctext, Value(u8(o))}});
        kalk = f->insert(A::kTable, {{A::art_nfert, Value(4)}, {A::art_ckbez, Value(u8("Fenster 1"))}});
        pos = f->insert(F::auftragdetail::kTable, {{F::auftragdetail::adt_nartid, Value(kalk)}});
        // This old line shows which way an import went: after a successful one it is gone, after a
        // failed one it is still the article's single line.
        alt = f->insert(S::kTable, {{S::stu_nartid, Value(kalk)}, {S::stu_cpos, Value(u8("alt"))}});
        datei = programm.filePath(u8("pos.xml"));
        schreiben(QString::fromUtf8(kPosition));
    }
    // The file is closed when x goes out of scope, so the content is on disk before the import
    // opens it. A failed ASSERT leaves this helper but not the calling test, which would go on
    // with the former file.
    void schreiben(const QString& text) {
        QFile x(datei);
        ASSERT_TRUE(x.open(QIODevice::WriteOnly | QIODevice::Truncate));
        x.write(text.toUtf8());
    }
    // Runs the import with the standard position unless nid names another; 0 stands for the
    // standard one. The progress list is emptied first, so after a second import it holds that run
    // alone.
    bool importieren(qint64 nid = 0) {
        // The answer has to be queued before the call, because the question is asked while the
        // import is running.
        messages->answerMessage(frame::ResultNo);  // the stock-part question
        fortschritt.clear();
        return logikalimport(*session, nid ? nid : pos, kalk, datei, [this](int i, int letzter, const QString& text) {
            // The section text is filled in last, so a percent sign with a digit inside it could
            // not be taken for a marker of the numbers.
            fortschritt << QStringLiteral("%1/%2 %3").arg(i).arg(letzter).arg(text);
        });
    }
    QStringList fortschritt;
    // Finds a live article by its number. RTRIM lets a number match even if the column pads it
    // with blanks, and the literal for false comes from the database because the test runs on more
    // than one engine.
    qint64 art(const char* nr) {
        return eins(QStringLiteral("SELECT art_nid FROM artikel WHERE RTRIM(art_nnr) = ? AND row_deleted = %1").arg(db().falseLiteral()), {u8(nr)})
            .toLongLong();
    }
    // Reads the article's live lines in position order. A child's position begins with its
    // parent's, so sorting by text puts "002.001" between "002" and "003" and the result reads as
    // the tree.
    std::vector<Zeile> zeilen(qint64 artid) {
        std::vector<Zeile> r;
        QSqlQuery q = db().exec(QStringLiteral("SELECT stu_cpos, stu_nuartid, stu_nmenge, stu_nhoch, stu_nbreit, stu_ngrpid, stu_nstuid2, "
                                               "stu_nstuid, stu_cartbez, stu_nid FROM stueckliste WHERE stu_nartid = ? AND row_deleted = %1 "
                                               "ORDER BY stu_cpos")
                                    .arg(db().falseLiteral()),
                                {artid});
        // The references are resolved in a second pass: a line may refer to one that comes later
        // in the order, whose position text is not known while the rows are still being read.
        QHash<qint64, QString> posVon;
        std::vector<std::pair<qint64, qint64>> bezuege;
        while (q.next()) {
            r.push_back({q.value(0).toString().trimmed(), q.value(1).toLongLong(), q.value(2).toDouble(), q.value(3).toDouble(),
                         q.value(4).toDouble(), q.value(5).toLongLong(), {}, {}, q.value(8).toString().trimmed()});
            // Filled in step with r, so the same index belongs to the same line in both.
            bezuege.emplace_back(q.value(6).toLongLong(), q.value(7).toLongLong());
            posVon.insert(q.value(9).toLongLong(), r.back().pos);
        }
        // References by position text, so that the expected table reads as the tree.
        for (std::size_t i = 0; i < r.size(); ++i) {
            // A negative parent id becomes "-1", the mark of a heading line such as 002. An id of
            // 0 finds nothing in the hash and gives an empty text, as for 001.
            r[i].parent = bezuege[i].first < 0 ? u8("-1") : posVon.value(bezuege[i].first);
            r[i].zu = posVon.value(bezuege[i].second);
        }
        return r;
    }
    // Finds a cost type by the beginning of its name; the order by key puts the oldest key first
    // when several match. It looks at deleted rows too, unlike art and zeilen.
    qint64 grp(const char* name) {
        return eins(QStringLiteral("SELECT grp_nid FROM stugrp WHERE grp_cbez LIKE ? ORDER BY grp_nid"), {u8(name) + u8("%")}).toLongLong();
    }
    qint64 fremd = 0, profileGrp = 0, kalk = 0, pos = 0, alt = 0;
    std::map<std::string, qint64> ordner, einheit;
    QString datei;
};

}  // namespace

TEST_P(LogikalImport, PositionBecomesBillOfMaterial) {
    ASSERT_TRUE(importieren()) << messages->shownTexts().join(u8(" | ")).toStdString();
    // These articles are made by the import, so their ids can be read only after it. Glasses carry
    // no number in the XML and are found by their short name instead.
    const qint64 p600 = art("P600"), pv = art("PV"), s1 = art("S1"), s2 = art("S2"), glas = eins(u8("SELECT art_nid FROM artikel WHERE RTRIM(art_ckbez) = 'ISO 24'")).toLongLong();
    const qint64 beschlag = grp("Beschlag"), zubehoer = grp("Zubeh"), glasGrp = grp("Glas");
    const std::vector<Zeile> z = zeilen(kalk);
    // How the less obvious rows arise: the sub-profiles take their profile's length, 2.5 m giving
    // 2500. Each colour appears twice, once below the shell it belongs to (Position 1 takes the
    // inside colour, Position 2 the outside) and once below the profile, numbered after the shells
    // as 002.003 and 002.004. Z60 has its length 3.5 as quantity, and the note Z70 has 0. The
    // glasses of height 1200 merge to 2 pieces and keep the first one's width 800; the one of
    // height 900 stays separate.
    const std::vector<Zeile> erwartet = {
        {u8("001"), p600, 3, 1200, 0, profileGrp, {}, {}, {}},
        {u8("002"), pv, 1, 2500, 0, profileGrp, u8("-1"), {}, {}},
        {u8("002.001"), s1, 1, 2500, 0, profileGrp, u8("002"), {}, {}},
        {u8("002.001.001"), 0, 1, 0, 0, fremd, u8("002.001"), u8("002.001"), u8("Oberfläche : RAL 9016")},
        {u8("002.002"), s2, 1, 2500, 0, profileGrp, u8("002"), {}, {}},
        {u8("002.002.001"), 0, 1, 0, 0, fremd, u8("002.002"), u8("002.002"), u8("Oberfläche : DB 703")},
        {u8("002.003"), 0, 1, 0, 0, fremd, u8("002"), u8("002"), u8("Oberfläche : RAL 9016")},
        {u8("002.004"), 0, 1, 0, 0, fremd, u8("002"), u8("002"), u8("Oberfläche : DB 703")},
        {u8("003"), art("B100"), 2, 0, 0, beschlag, {}, {}, {}},
        {u8("004"), art("D21"), 4, 0, 0, beschlag, {}, {}, {}},
        {u8("005"), art("Z50"), 8, 0, 0, zubehoer, {}, {}, {}},
        {u8("006"), art("Z60"), 3.5, 0, 0, zubehoer, {}, {}, {}},
        {u8("007"), art("Z70"), 0, 0, 0, zubehoer, {}, {}, {}},
        {u8("008"), glas, 2, 1200, 800, glasGrp, {}, {}, {}},
        {u8("009"), glas, 1, 900, 600, glasGrp, {}, {}, {}},
    };
    // This has to stop the test, because the loop reads erwartet with the indexes of z and would
    // run past its end if the import made more lines.
    ASSERT_EQ(z.size(), erwartet.size());
    for (std::size_t i = 0; i < z.size(); ++i) {
        // The position text is added to the messages below because the loop index alone would not
        // tell which line differs.
        const Zeile &a = z[i], &e = erwartet[i];
        EXPECT_EQ(a.pos, e.pos);
        EXPECT_EQ(a.uartid, e.uartid) << e.pos.toStdString();
        EXPECT_EQ(a.menge, e.menge) << e.pos.toStdString();
        EXPECT_EQ(a.hoch, e.hoch) << e.pos.toStdString();
        EXPECT_EQ(a.breit, e.breit) << e.pos.toStdString();
        EXPECT_EQ(a.grp, e.grp) << e.pos.toStdString();
        EXPECT_EQ(a.parent, e.parent) << e.pos.toStdString();
        EXPECT_EQ(a.zu, e.zu) << e.pos.toStdString();
        EXPECT_EQ(a.text, e.text) << e.pos.toStdString();
    }
    // The long text holds one more line than the short text compared above, parted by a carriage
    // return. On the profile itself it says which shell the coating is for.
    EXPECT_EQ(wert(S::kTable, eins(u8("SELECT stu_nid FROM stueckliste WHERE stu_cpos = '002.004'")).toLongLong(), S::stu_martbez).toString(),
              u8("Oberfläche : DB 703\rNur Außenschale!"));
    EXPECT_EQ(wert(S::kTable, eins(u8("SELECT stu_nid FROM stueckliste WHERE stu_cpos = '001'")).toLongLong(), S::stu_npreis).toDouble(), 12.0);
    EXPECT_EQ(wert(A::kTable, art("D21"), A::art_ngrpid).toInt(), grp("Dichtungen")) << "the seal's article, not its line";
    EXPECT_EQ(wert(A::kTable, art("Z60"), A::art_neinid).toInt(), einheit["m "]) << "sold by length";
    EXPECT_EQ(wert(A::kTable, art("Z60"), A::art_neinid2).toInt(), einheit["Stück"]) << "the first unit of pieces";
    EXPECT_EQ(wert(A::kTable, art("Z70"), A::art_neinid).toInt(), 0);
    EXPECT_EQ(wert(A::kTable, glas, A::art_ndick).toDouble(), 24.0);

    // The profile article's own bill of material, the cut data and the shells.
    EXPECT_EQ(zeilen(pv).size(), 2u);
    // The four rows belong to 001, 002, 002.001 and 002.002. The merged P600 entries share one
    // row, and fittings, accessories, glasses and coatings have none.
    EXPECT_EQ(anzahl(SL::kTable), 4);
    const qint64 erste = eins(u8("SELECT stu_nid FROM stueckliste WHERE stu_cpos = '001'")).toLongLong();
    EXPECT_EQ(eins(u8("SELECT stl_ncutl1 FROM stueckliste_logikal WHERE stl_nstuid = ?"), {erste}).toDouble(), 45.0);
    // The 4 comes from the first P600 entry. The second one has no notch attributes and must not
    // overwrite it with 0 when the two merge.
    EXPECT_EQ(eins(u8("SELECT stl_nnotchr FROM stueckliste_logikal WHERE stl_nstuid = ?"), {erste}).toDouble(), 4.0);
    const qint64 zweite = eins(u8("SELECT stu_nid FROM stueckliste WHERE stu_cpos = '002'")).toLongLong();
    // PV has no notch attributes in the XML, and an absent attribute is stored as 0.
    EXPECT_EQ(eins(u8("SELECT stl_nnotchl FROM stueckliste_logikal WHERE stl_nstuid = ?"), {zweite}).toDouble(), 0.0);
    // The shell's Position attribute is kept in the side row. The view later derives the words for
    // inner and outer shell from it.
    EXPECT_EQ(eins(u8("SELECT stl_npos FROM stueckliste_logikal WHERE stl_nstuid = (SELECT stu_nid FROM stueckliste WHERE stu_cpos = '002.002')"))
                  .toInt(),
              2);

    // Folders, set times and the position.
    EXPECT_EQ(anzahl("katzuordnung", u8("akt_nkatid = ?"), {ordner["Profile"]}), 2) << "sub-profiles are not filed";
    EXPECT_EQ(anzahl("katzuordnung", u8("akt_nkatid = ?"), {ordner["glas"]}), 1);
    // The five are P600 and PV under profiles, B100 and D21 under fittings, and the glass.
    EXPECT_EQ(anzahl("katzuordnung"), 5) << "no folder Zubehör: its articles are filed nowhere";
    // Of the three wage entries just the first leaves a row: the second has 0 minutes, and the 99
    // minutes of "Other" are not taken over.
    EXPECT_EQ(anzahl("sollzeit"), 1) << "minutes 0 give no set time";
    EXPECT_EQ(eins(u8("SELECT sol_nte FROM sollzeit")).toDouble(), 30.0);
    EXPECT_EQ(wert("auftragdetail", pos, "adt_nvk").toDouble(), 1234.5);
    // The position holds hours where the set time holds minutes: 30 / 60 = 0.5.
    EXPECT_EQ(wert("auftragdetail", pos, "adt_nsoll_te").toDouble(), 0.5);
    EXPECT_EQ(anzahl("arbeitsschritte", u8("arb_cbez = 'Fertigung'")), 1);
    EXPECT_TRUE(messages->shownTexts().contains(u8("Wollen sie Lagerteile setzen?")));
    // The second number is the last index counted from zero, not the number of elements. The four
    // Profile elements, the one without a number among them, therefore run from 0/3 to 3/3, and
    // the two fittings run from 0/1 to 1/1.
    EXPECT_EQ(fortschritt, (QStringList{u8("0/3 0 von 3 Profilen"), u8("1/3 1 von 3 Profilen"), u8("2/3 2 von 3 Profilen"),
                                        u8("3/3 3 von 3 Profilen"), u8("0/1 0 von 1 Beschlägen"), u8("1/1 1 von 1 Beschlägen"),
                                        u8("0/2 0 von 2 Zubehörteilen"), u8("1/2 1 von 2 Zubehörteilen"), u8("2/2 2 von 2 Zubehörteilen"),
                                        u8("0/2 0 von 2 Gläsern"), u8("1/2 1 von 2 Gläsern"), u8("2/2 2 von 2 Gläsern"),
                                        u8("0/0 0 von 0 Zeiten")}))
        << "one element: 0 of 0";

    // A second import replaces the lines and set times and finds the articles again.
    const int artikel = anzahl(A::kTable);
    // The calculation article plus ten made by the import: P600, PV, S1, S2, B100, D21, Z50, Z60,
    // Z70 and the glass.
    EXPECT_EQ(artikel, 11);
    ASSERT_TRUE(importieren());
    EXPECT_EQ(zeilen(kalk).size(), erwartet.size());
    EXPECT_EQ(anzahl(A::kTable), artikel) << "no duplicate articles";
    EXPECT_EQ(zeilen(pv).size(), 2u) << "the profile article's own lines stay";
    EXPECT_EQ(anzahl(SL::kTable), 4) << "side rows go with their lines";
    EXPECT_EQ(anzahl("sollzeit"), 1);
    EXPECT_EQ(anzahl("katzuordnung"), 5);
    // Two cost types come from SetUp. The import adds four, for fittings, accessories, glasses and
    // seals, and the second run has to find those again.
    EXPECT_EQ(anzahl("stugrp"), 6) << "\"Profile Alu\" counts; the others are made once";
}

TEST_P(LogikalImport, TheLinesConstructionDataAsTheViewShowsThem) {
    ASSERT_TRUE(importieren()) << messages->shownTexts().join(u8(" | ")).toStdString();
    // Restricted to the calculation article, because the profile article PV has lines of its own
    // in the same table.
    const auto zeile = [&](const char* cpos) {
        return eins(u8("SELECT stu_nid FROM stueckliste WHERE stu_cpos = ? AND stu_nartid = ?"), {u8(cpos), kalk}).toLongLong();
    };
    using W = std::vector<std::pair<QString, QString>>;
    // The line ids are looked up while the table is being built, so the import has to come before
    // it. zeile says whether the line was found, vorhanden whether it has cut data; the fitting
    // shows that the first can hold without the second.
    const struct {
        const char* name;
        qint64 stuid;
        bool zeile, vorhanden;
        const char* artikel;
        // Compared as a list, so the order of the captions counts as well as their values. Numbers
        // are expected as text with a decimal comma and two places, 45 as "45,00". A shell shows
        // one single entry in place of the cuts.
        W werte;
    } faelle[] = {
        {"a profile with notches", zeile("001"), true, true, "P600 Blendrahmen",
         {{u8("Schnitt links 1"), u8("45,00")}, {u8("Schnitt links 2"), u8("0,00")}, {u8("Schnitt rechts 1"), u8("90,00")},
          {u8("Schnitt rechts 2"), u8("0,00")}, {u8("Kerbe links"), u8("3,00")}, {u8("Kerbe rechts"), u8("4,00")},
          {u8("Gewölbt"), u8("Nein")}}},
        {"an arched profile", zeile("002"), true, true, "PV Verbund",
         {{u8("Schnitt links 1"), u8("90,00")}, {u8("Schnitt links 2"), u8("0,00")}, {u8("Schnitt rechts 1"), u8("90,00")},
          {u8("Schnitt rechts 2"), u8("0,00")}, {u8("Kerbe links"), u8("0,00")}, {u8("Kerbe rechts"), u8("0,00")},
          {u8("Gewölbt"), u8("Ja")}}},
        {"the inner shell", zeile("002.001"), true, true, "S1 Innen", {{u8("Schale"), u8("Innenschale")}}},
        {"the outer shell", zeile("002.002"), true, true, "S2 Aussen", {{u8("Schale"), u8("Außenschale")}}},
        {"a fitting has none", zeile("003"), true, false, "B100 Griff", {}},
        {"no line", 0, false, false, "", {}},
    };
    // Inside the loop f is the case and hides the fixture's f, which inserts rows.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const LogikalZeilendaten d = logikalZeilendaten(db(), f.stuid);
        EXPECT_EQ(d.zeile, f.zeile);
        EXPECT_EQ(d.vorhanden, f.vorhanden);
        EXPECT_EQ(d.artikel, u8(f.artikel));
        W werte;
        for (const LogikalZeilenwert& w : d.werte)
            werte.emplace_back(w.bezeichnung, w.wert);
        EXPECT_EQ(werte, f.werte);
    }
}

// Checks which file is read for a given path: the XML of the same base name beside the data file,
// or the XML itself when that is what was named. The path comes back empty if the XML does not
// exist or no path was given.
TEST_P(LogikalImport, TheTakeBacksReadThePositionXmlBesideTheDataFile) {
    QDir(programm.path()).mkpath(u8("logikal"));
    const QString mdb = programm.filePath(u8("logikal/A7P9.mdb")), xml = programm.filePath(u8("logikal/A7P9.xml"));
    // Creates an empty data file; the temporary object closes it at the end of the statement. Its
    // content plays no part here, just its path.
    QFile(mdb).open(QIODevice::WriteOnly);
    const struct {
        const char* name;
        QString datei;
        bool mitXml;
        QString erwartet;
    } faelle[] = {
        {"the data file without export", mdb, false, {}},
        {"the data file with its export", mdb, true, xml},
        {"the position XML itself", xml, true, xml},
        {"no file", {}, true, {}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // The cases share one folder. Without this the first case, run after another with an
        // export, would find that export, and QFile::copy does not replace a file that exists.
        QFile::remove(xml);
        // The source of the copy is the fixture's datei, the position XML written in SetUp, and
        // not the field of the same name in the case.
        if (f.mitXml)
            QFile::copy(datei, xml);
        EXPECT_EQ(logikalPositionsexport(f.datei), f.erwartet);
    }
}

// Each case breaks one input: the position's id, the XML's form, a required section or the article
// export. The import has to return false, show a text naming the cause and leave the rows of SetUp
// as they were.
TEST_P(LogikalImport, BadInputChangesNothing) {
    struct Fall {
        const char* name;
        std::function<void()> vorbereiten;
        // 0 stands for the fixture's position; another value is passed on as it is.
        qint64 nid;
        const char* meldung;
    };
    // The export's fault last: each case starts from the good position file.
    const Fall faelle[] = {
        {"Position fehlt", [] {}, 999999, "position nicht gefunden"},
        {"nicht wohlgeformt", [&] { schreiben(u8("<Export><Position><Profiles>")); }, 0, "kann nicht gelesen werden"},
        {"ohne Gläser", [&] { schreiben(QString::fromUtf8(kPosition).replace(QRegularExpression(u8("<Glasses>.*</Glasses>"), QRegularExpression::DotMatchesEverythingOption), {})); }, 0,
         "fehlt der Abschnitt „Glasses“"},
        {"Export unlesbar",
         [&] {
             // The loop rewrites the position file before each case but not this one, so a case
             // placed after this would fail on the export and not on its own fault.
             QFile m(programm.filePath(u8("articles.mdb")));
             ASSERT_TRUE(m.open(QIODevice::WriteOnly | QIODevice::Truncate));
             m.write("kein Access");
         },
         0, "articles.mdb"},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        // Undoes the change of the case before, and has to come before vorbereiten, which may
        // replace the file again.
        schreiben(QString::fromUtf8(kPosition));
        c.vorbereiten();
        // A fresh service for each case, so that a text shown in an earlier case cannot satisfy
        // the check for this one.
        messages = std::make_unique<frame::ScriptedMessageService>();
        EXPECT_FALSE(logikalimport(*session, c.nid ? c.nid : pos, kalk, datei));
        EXPECT_TRUE(messages->shownTexts().join(u8(" ")).contains(u8(c.meldung))) << messages->shownTexts().join(u8(" | ")).toStdString();
        // The one line is the old one from SetUp. Together with the single article and the two
        // cost types below, it shows that nothing made on the way to the fault remains.
        EXPECT_EQ(zeilen(kalk).size(), 1u) << "the former bill of material stays";
        EXPECT_EQ(anzahl(A::kTable), 1);
        EXPECT_EQ(anzahl("stugrp"), 2);
    }
}

// An import with an empty file name succeeds and just clears the article. The second half imports
// into the emptied article and answers yes to the stock-part question.
TEST_P(LogikalImport, EmptyFileClearsAndStockPartsAreTicked) {
    // SetUp makes no set time, so one is needed here to show that clearing reaches this table too.
    f->insert("sollzeit", {{"sol_nartid", Value(kalk)}, {"sol_nte", Value(5)}});
    EXPECT_TRUE(logikalimport(*session, pos, kalk, {}));
    EXPECT_TRUE(zeilen(kalk).empty());
    EXPECT_EQ(anzahl("sollzeit"), 0);
    EXPECT_EQ(anzahl("stugrp"), 2) << "no cost type made without a file";

    // The program's pick list: the user ticks B100 and confirms.
    frame::registerAuswahlSubsystems();
    // Filled inside the dialog and checked after the import. The handler takes them by reference,
    // which holds because the dialog is closed before logikalimport returns.
    QString titel, dritte;
    int angeboten = 0;
    // Has to be set up before the import, since the modal dialog blocks inside that call and
    // nothing after it could reach the dialog.
    test::whenModalOpens([&](QWidget* dialog) {
        auto* grid = dialog->findChild<QTableView*>(u8("grid"));
        titel = dialog->windowTitle();
        angeboten = grid->model()->rowCount();
        dritte = grid->model()->index(2, 1).data().toString().trimmed();
        // The click makes the third row's second column current, the left key moves to the first
        // column and the space bar ticks it. The row is addressed by position, so dritte records
        // its text to prove that it was B100.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(2, 1)).center());
        QTest::keyClick(grid, Qt::Key_Left);
        QTest::keyClick(grid, Qt::Key_Space);
        test::click(dialog, "ok");
    });
    messages->answerMessage(frame::ResultYes);
    EXPECT_TRUE(logikalimport(*session, pos, kalk, datei));
    // The registration is global and would outlast this test, so the three names are set back to
    // empty ones for the tests that follow.
    for (const char* name : {"auswahl", "auswahl2", "auswahl3"})
        nav::registerSubsystem(u8(name), {});
    // The import makes ten articles; without S1 and S2 eight are offered.
    EXPECT_EQ(angeboten, 8) << "the created articles without the sub-profiles";
    EXPECT_EQ(dritte, u8("B100"));
    EXPECT_EQ(titel, u8("Lagerteile setzen"));
    // The count shows that no other article was ticked, and the next check that the ticked one is
    // B100.
    EXPECT_EQ(anzahl(A::kTable, u8("art_llager = ?"), {true}), 1);
    EXPECT_TRUE(wert(A::kTable, art("B100"), A::art_llager).toBool());
}

INSTANTIATE_TEST_SUITE_P(Engines, LogikalImport, ::testing::ValuesIn(test::engines()), test::EngineParamName());
