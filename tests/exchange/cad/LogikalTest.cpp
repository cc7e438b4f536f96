// The construction program's link over the recording library: login, the editor runs on new and
// stored positions, the position-tree functions, project information, the position description
// from a position data file (mdb-json stands in from the fixtures), and the print variants,
// machining-centre and section outputs of a position.
#include "exchange/cad/LogikalAufzeichnung.h"
#include "exchange/cad/LogikalLink.h"
#include "exchange/cad/LogikalListen.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/nav/EntryForms.h"
#include "exchange/cad/LogikalReports.h"
#include "platform/db/Cursor.h"
#include "sales/outside/Konstruktionselemente.h"
#include "sales/outside/PositionKonstruktion.h"
#include "sales/positions/Registration.h"
#include "sales/positions/editor/PositionEdit.h"
#include "sales/positions/editor/PositionOeffnen.h"
#include "tests/sales/outside/OutsideTenant.h"

#include <QFile>

namespace mivo::test {
namespace {

using exchange::cad::LogikalAufzeichnung;
using exchange::cad::LogikalLink;

const QString kFixtures = QStringLiteral(MIVO_CAD_FIXTURES);

struct MdbtoolsAttrappe {
    MdbtoolsAttrappe() : vorher(qgetenv("PATH")) { qputenv("PATH", QFile::encodeName(kFixtures + s("/mdbtools:")) + vorher); }
    ~MdbtoolsAttrappe() { qputenv("PATH", vorher); }
    QByteArray vorher;
};

class Logikal : public OutsideTenant {
protected:
    void SetUp() override {
        OutsideTenant::SetUp();
        bib = std::make_shared<LogikalAufzeichnung>();
        link = std::make_shared<LogikalLink>(bib);
        articles::costing::setKonstruktionsprogramm(link);
        // A stand-in for the program's take-back form under its name: it records what the link hands it.
        const auto rueckuebernahmeAttrappe = [this](const nav::EntryFormCall& c) {
            importe << s("%1 %2 %3").arg(c.args.value(0).toLongLong()).arg(c.args.value(1).toLongLong()).arg(QFileInfo(c.args.value(2).toString()).fileName());
            return true;
        };
        nav::registerEntryForm(s("logikalimport_3"), rueckuebernahmeAttrappe);
    }
    void TearDown() override {
        nav::unregisterEntryForm(s("logikalimport_3"));
        articles::costing::setKonstruktionsprogramm({});
        OutsideTenant::TearDown();
    }
    QString mlogi(qint64 id) { return db->scalar(s("SELECT \"adt_mlogi\" FROM \"auftragdetail\" WHERE \"adt_nid\" = ?"), {id}).toString(); }
    QStringList mit(const char* name) const { return bib->aufrufe.filter(s(name) + u'('); }

    std::shared_ptr<LogikalAufzeichnung> bib;
    std::shared_ptr<LogikalLink> link;
    QStringList importe;
    MdbtoolsAttrappe attrappe;
};

TEST_P(Logikal, LoginAsTheProgramIsFound) {
    struct Fall {
        const char* name;
        int angemeldet;
        const char* benutzer;
        bool com;
        QStringList aufrufe;
        bool ergebnis;
    } faelle[] = {
        {"logged in", 1, "", true, {"binden(C:\\logikal\\)", "logi_SetApplication()", "logi_IsLoggedIn()", "CreateObject()"}, true},
        {"the program's own login dialog", 0, "", true,
         {"binden(C:\\logikal\\)", "logi_SetApplication()", "logi_IsLoggedIn()", "CreateObject()", "logi_SetPath(C:\\logikal\\)",
          "logi_SetLanguage(1)", "CreateObject()", "setpath(C:\\logikal\\)", "login(1)"},
         true},
        {"the workstation's user", 0, "MEIER", true,
         {"binden(C:\\logikal\\)", "logi_SetApplication()", "logi_IsLoggedIn()", "CreateObject()", "logi_SetPath(C:\\logikal\\)",
          "logi_SetLanguage(1)", "CreateObject()", "setpath(C:\\logikal\\)", "loginuser(1, MEIER, ***)"},
         true},
        {"class not registered", 0, "", false, {"binden(C:\\logikal\\)", "logi_SetApplication()", "logi_IsLoggedIn()", "CreateObject()"}, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        bib = std::make_shared<LogikalAufzeichnung>();
        link->setBibliothek(bib);
        bib->antworten[s("logi_IsLoggedIn")] = {f.angemeldet};
        bib->comRegistriert = f.com;
        frame::savesetting(s("logiUsername"), s(f.benutzer));
        frame::savesetting(s("logiPasswort"), s("geheim"));
        const qsizetype vorher = messages.shownTexts().size();
        EXPECT_EQ(link->anmelden(), f.ergebnis);
        EXPECT_EQ(bib->aufrufe, f.aufrufe);
        EXPECT_EQ(messages.shownTexts().mid(vorher), f.ergebnis ? QStringList() : QStringList{s("Logikal Klasse nicht registriert!")});
        EXPECT_TRUE(QDir(pfad(s("logikal"))).exists());
    }
}

// The program's end logs out only a login that is there.
TEST_P(Logikal, TheProgramsEndLogsOutWhenLoggedIn) {
    for (int angemeldet : {0, 1}) {
        SCOPED_TRACE(angemeldet);
        bib->aufrufe.clear();
        bib->antworten[s("logi_IsLoggedIn")] = {angemeldet};
        link->programmende();
        EXPECT_EQ(bib->aufrufe.contains(s("logi_LogOut()")), angemeldet > 0);
    }
}

// A new position: the editor, the files taken back, the costing, and the files stored with the
// position only when both exist.
TEST_P(Logikal, NewPositionStoresItsFilesOnlyWhenBothExist) {
    const qint64 auf = dokument(10);
    struct Fall {
        const char* name;
        const char* ansicht;
        const char* testset;
        bool dateien;
        const char* sicht;
        bool kalkuliert;
    } faelle[] = {
        {"outside view with costing", "1", "0", true, "Outside", true},
        {"any other view is inside", "2", "0", true, "Inside", true},
        {"the switch off: no costing", "1", "1", true, "Outside", false},
        {"no files left: a plain position", "1", "0", false, "Outside", true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const qint64 id = insert("auftragdetail", "adt_nid", {{s("adt_naufid"), auf}, {s("adt_npos"), s("001")}, {s("adt_nmenge"), 3}});
        frame::savesetting(s("logiAnsicht"), s(f.ansicht));
        frame::savetestsetting(s("logikaltestset"), s(f.testset));
        bib->aufrufe.clear();
        bib->dateienSchreiben = f.dateien;
        bool kalkuliert = false;
        link->newPos(id, 13, kalkuliert);
        const QString blob = s("logikal/A%1P%2.blb").arg(auf).arg(id), daten = s("logikal/A%1P%2.mdb").arg(auf).arg(id);
        const QString projekt = s("logikal/A%1.orga").arg(auf);
        QStringList erwartet{"logi_IOEInit()", s("logi_POSetObjDataF(7, %1)").arg(projekt), s("logi_POSetStrParam(7, VIEW, %1)").arg(s(f.sicht)),
                             "logi_IOENewPosition(7, 13)", "logi_IOEExecute(7, 2)", s("logi_IOEGetReturnF(7, %1, %2)").arg(blob, daten),
                             s("logi_POGetObjDataF(7, %1)").arg(projekt), "logi_IOEDone(7)"};
        if (f.kalkuliert)
            erwartet << s("druckPos(%1, %2, 3, %3, %4)").arg(blob, daten).arg(id).arg(projekt);
        bib->aufrufe.removeAll(s("CreateObject()"));  // made once for the link
        EXPECT_EQ(bib->aufrufe, erwartet);
        EXPECT_EQ(kalkuliert, f.kalkuliert);
        EXPECT_EQ(mlogi(id), f.dateien ? pfad(blob) + u'\r' + pfad(daten) : QString());
    }
    // A position that is not there: told, nothing run.
    bib->aufrufe.clear();
    bool kalkuliert = false;
    link->newPos(999999, 1, kalkuliert);
    EXPECT_TRUE(bib->aufrufe.isEmpty());
    EXPECT_EQ(messages.shownTexts().last(), s("Die Position 999999 gibt es nicht."));
}

// A stored position: an editor closed without a change writes nothing back and costs nothing.
TEST_P(Logikal, StoredPositionTakesBackOnlyAChangedResult) {
    const qint64 auf = dokument(10);
    const QString blob = datei(s("logikal/A%1P5.blb").arg(auf), "alt"), daten = datei(s("logikal/A%1P5.mdb").arg(auf), "alt");
    const qint64 id = insert("auftragdetail", "adt_nid",
                             {{s("adt_naufid"), auf}, {s("adt_nmenge"), 2}, {s("adt_mlogi"), s("logikal\\A%1P5.blb\rlogikal\\A%1P5.mdb").arg(auf)}});
    for (int ergebnis : {0, 4}) {
        SCOPED_TRACE(ergebnis);
        bib->aufrufe.clear();
        bib->antworten[s("logi_IOEExecute")] = {ergebnis};
        bool kalkuliert = false;
        EXPECT_EQ(link->pos(id, kalkuliert), ergebnis);
        const QString b = s("logikal/A%1P5.blb").arg(auf), d = s("logikal/A%1P5.mdb").arg(auf), p = s("logikal/A%1.orga").arg(auf);
        QStringList erwartet{"logi_IOEInit()", s("logi_POSetObjDataF(7, %1)").arg(p), s("logi_IOESetPositionF(7, %1)").arg(b),
                             "logi_POSetStrParam(7, VIEW, Outside)", "logi_IOEExecute(7, 2)"};
        if (ergebnis != 0)
            erwartet << s("logi_IOEGetReturnF(7, %1, %2)").arg(b, d) << s("logi_POGetObjDataF(7, %1)").arg(p);
        erwartet << "logi_IOEDone(7)";
        if (ergebnis != 0)
            erwartet << s("druckPos(%1, %2, 2, %3, %4)").arg(b, d).arg(id).arg(p);
        bib->aufrufe.removeAll(s("CreateObject()"));
        EXPECT_EQ(bib->aufrufe, erwartet);
        EXPECT_EQ(kalkuliert, ergebnis != 0);
        EXPECT_EQ(lesen(blob), ergebnis == 0 ? s("alt") : s("aufgezeichnet"));
    }
}

// Each entry of the position tree's menu, chosen over two selected positions of which the
// second carries a calculation article.
TEST_P(Logikal, EachTreeMenuEntryRunsItsFunction) {
    const qint64 auf = dokument(10);
    const qint64 a = insert("auftragdetail", "adt_nid",
                            {{s("adt_naufid"), auf}, {s("adt_nmenge"), 2}, {s("adt_czgnr"), s("G-A ")}, {s("adt_mlogi"), s("logikal\\A%1P1.blb").arg(auf)}});
    const qint64 b = insert("auftragdetail", "adt_nid",
                            {{s("adt_naufid"), auf}, {s("adt_nmenge"), 5}, {s("adt_czgnr"), s("G-B")}, {s("adt_mlogi"), s("logikal\\A%1P2.blb").arg(auf)}});
    const qint64 art = artikel("K-1", {{s("art_nadtid"), b}, {s("art_nfert"), 4}});
    auto doc = geoeffnet(auf);
    const std::vector<std::pair<qint64, QString>> auswahl{{a, s("logikal\\A%1P1.blb").arg(auf)}, {b, s("logikal\\A%1P2.blb").arg(auf)}};
    const QString blobA = s("logikal/A%1P1.blb").arg(auf), blobB = s("logikal/A%1P2.blb").arg(auf);
    struct Fall {
        const char* eintrag;
        QStringList lauf;  // what runs after the project was handed over (ioeExecute or the output job)
        bool import;       // the bill of material of the linked position is taken back
    } faelle[] = {
        {"Position", {"logi_IOEExecute(7, 2)"}, true},
        {"Element", {"logi_IOEExecute(7, 645)"}, true},
        {"Zusatzartikel", {"logi_IOEExecute(7, 515)"}, true},
        {"Verglasung", {"logi_IOEExecute(7, 504)"}, true},
        {"Beschläge", {"logi_IOEExecute(7, 499)"}, true},
        {"BAZ-Bearbeitung", {"logi_IOEExecute(7, 643)"}, true},
        {"Weitere Daten", {"logi_IOEExecute(7, 516)"}, true},
        {"Positionseigenschaften", {"logi_IOEExecute(7, 641)"}, true},
        {"Serienwechsel", {"logi_IOEExecute(7, 514)"}, true},
        {"Statikdaten", {"logi_IOEExecute(7, 527)"}, false},
        {"CE-Daten", {"logi_IOEExecute(7, 653)"}, false},
        {"Schnittkonstruktion", {"logi_POBegin(2)", "logi_POExecuteIntersection(8, 1)"}, false},
        {"Maschinendatei erzeugen", {"logi_POBegin(1)", "logi_POExecuteCNC(8, 1)"}, false},
        {"Suchen und Ersetzen", {"addposioexw(7, G-A, " + blobA + ")", "addposioexw(7, G-B, " + blobB + ")", "logi_IOEExecute(7, 642)"}, true},
    };
    std::set<QString> gesehen;
    for (const sales::outside::KontextEintrag& e : sales::outside::kontextEintraege())
        gesehen.insert(s(e.text));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.eintrag);
        ASSERT_TRUE(gesehen.count(s(f.eintrag))) << "the menu offers it";
        bib->aufrufe.clear();
        importe.clear();
        sales::outside::kontextAusfuehren(*doc, s(f.eintrag), auswahl);
        QStringList lauf;
        for (const QString& r : bib->aufrufe)
            if (r.startsWith(u"logi_IOEExecute") || r.startsWith(u"logi_POBegin") || r.startsWith(u"logi_POExecute") || r.startsWith(u"addposioexw"))
                lauf << r;
        EXPECT_EQ(lauf, f.lauf);
        const bool suche = s(f.eintrag) == u"Suchen und Ersetzen";
        EXPECT_EQ(importe, f.import ? QStringList{s("%1 %2 A%3P2.mdb").arg(b).arg(art).arg(auf)} : QStringList());
        // The costing print precedes the take-back of a single position, not that of the search.
        EXPECT_EQ(mit("druckPos"), f.import && !suche ? QStringList{s("druckPos(%1, logikal/A%2P2.mdb, 1, %3, logikal/A%2.orga)").arg(blobB).arg(auf).arg(b)}
                                                      : QStringList());
        EXPECT_EQ(mit("setBlob").value(0), s("setBlob(logikal/A%1.orga, %2)").arg(auf).arg(doc->findCursor(sales::SalesDocument::kPositionen)->id() == b ? blobB : blobA));
    }
    // The machine file sends the current position's blob with the id and quantity of the first selected.
    bib->aufrufe.clear();
    sales::outside::kontextAusfuehren(*doc, s("Maschinendatei erzeugen"), auswahl);
    EXPECT_EQ(mit("addPosWEx").value(0).section(u',', 2), s(" %1, 2, true)").arg(a));
    // An editor closed without a change takes nothing back.
    bib->antworten[s("logi_IOEExecute")] = {0};
    importe.clear();
    bib->aufrufe.clear();
    sales::outside::kontextAusfuehren(*doc, s("Position"), auswahl);
    EXPECT_TRUE(importe.isEmpty());
    EXPECT_TRUE(mit("logi_IOEGetReturnF").isEmpty());
    // Nothing selected: false and no library call.
    bib->aufrufe.clear();
    EXPECT_FALSE(link->kontext({auf, QString(), {}}, 2, 0, false, true));
    EXPECT_TRUE(bib->aufrufe.isEmpty());
}

// The project information: the stored file is handed on unchanged; the new one stands in
// ".info2". Without the program the stored file is still read.
TEST_P(Logikal, ProjectInformationKeepsTheStoredFile) {
    bib->antworten[s("logi_IsLoggedIn")] = {1};
    bib->antworten[s("GetProjektInfo")] = {s("<PROJECT><GLASSES/></PROJECT>")};
    const QString neu = link->projektinfo(41);
    EXPECT_EQ(neu, pfad(s("logikal/A41.info")));
    EXPECT_EQ(lesen(neu), s("<PROJECT><GLASSES/></PROJECT>")) << "a first request copies the new information";
    datei(s("logikal/A42.info"), "<PROJECT>alt</PROJECT>");
    EXPECT_EQ(lesen(link->projektinfo(42)), s("<PROJECT>alt</PROJECT>"));
    EXPECT_EQ(lesen(pfad(s("logikal/A42.info2"))), s("<PROJECT><GLASSES/></PROJECT>"));

    link->setBibliothek(std::make_shared<exchange::cad::LogikalBibliothek>());
    EXPECT_EQ(link->projektinfo(42), pfad(s("logikal/A42.info")));
    EXPECT_EQ(link->projektinfo(43), QString());
    EXPECT_EQ(messages.shownTexts().last(), s("Logikal Klasse nicht registriert!"));
    EXPECT_FALSE(QFile::exists(pfad(s("logikal/A43.info2"))));
}

// The print variants by name in the library's order (one without a name keeps its place), and
// each output's calls for the position with its document's address.
TEST_P(Logikal, PrintVariantsAndMachineOutputsOfAPosition) {
    const qint64 kunde2 = adresse("SCHULZ", {{s("adr_canrede"), s("Frau")}, {s("adr_cname"), s("Schulz")}, {s("adr_cort"), s("Lohr")}});
    const qint64 auf = dokument(10, {{s("auf_nadrid"), kunde2}, {s("auf_cfaufnr"), s("AB-7")}});
    const qint64 id = insert("auftragdetail", "adt_nid", {{s("adt_naufid"), auf}, {s("adt_npos"), s("003")}, {s("adt_mlogi"), s("logikal\\A1P2.blb\rlogikal\\A1P2.mdb")}});
    bib->antworten[s("logi_POGetTypeCount")] = {3};
    bib->antworten[s("logi_POGetType")] = {5, 9, 2};
    bib->antworten[s("logi_POGetTypeName")] = {s("5=Stückliste"), s("2=Schnittliste")};
    EXPECT_EQ(exchange::cad::druckvarianten(), (QStringList{s("Stückliste"), QString(), s("Schnittliste")}));

    const QStringList kopf{"logi_POSetObjName(8, AB-7)", "logi_POSetAdress(8, Frau, , Schulz, , , Lohr, , , )", "logi_POAddPosF(8, logikal\\A1P2.blb, 003, 0, 1)"};
    struct Fall {
        const char* name;
        std::function<bool(db::DataSession&)> lauf;
        QStringList erwartet;
    } faelle[] = {
        {"the third variant", [&](db::DataSession& ss) { return exchange::cad::druckvarianteDrucken(ss, id, 2); },
         QStringList{"logi_POGetType(2)", "logi_POBegin(2)"} + kopf + QStringList{"logi_POSetStrParam(8, view, inside)", "logi_POExecute(8, 1)", "logi_POEnd(8)"}},
        {"BAZ", [&](db::DataSession& ss) { return exchange::cad::baz_logi(ss, id); },
         QStringList{"logi_POBegin(0)"} + kopf + QStringList{"logi_POExecuteCNC(8, 0)", "logi_POEnd(8)"}},
        {"Schnittkonstruktion", [&](db::DataSession& ss) { return exchange::cad::schnitt_logi(ss, id); },
         QStringList{"logi_POBegin(2)"} + kopf + QStringList{"logi_POExecuteIntersection(8, 0)", "logi_POEnd(8)"}},
    };
    db::DataSession ss(*db);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        bib->aufrufe.clear();
        EXPECT_TRUE(f.lauf(ss));
        const qsizetype beginn = bib->aufrufe.indexOf(f.erwartet.front());
        ASSERT_GE(beginn, 0) << bib->aufrufe.join(u'|').toStdString();
        EXPECT_EQ(bib->aufrufe.mid(beginn), f.erwartet);
    }
    // A failed login ends the machine outputs with false before any job.
    bib->comRegistriert = false;
    link->setBibliothek(bib);
    bib->aufrufe.clear();
    EXPECT_FALSE(exchange::cad::baz_logi(ss, id));
    EXPECT_TRUE(mit("logi_POBegin").isEmpty());
}

// The position editor's "Logikal" over the link: the editor's files stored with the position,
// its description from the data file in the editor's buffer, the bill of material taken back.
TEST_P(Logikal, ThePositionEditorsButtonMakesAConstructionPosition) {
    sales::registerPositionServices();
    const qint64 auf = dokument(10);
    const qint64 id = insert("auftragdetail", "adt_nid", {{s("adt_naufid"), auf}, {s("adt_npos"), s("001")}, {s("adt_nmenge"), 1}});
    // What the program leaves after its editor: the blob and the position data file.
    bib->dateienSchreiben = false;
    const QString daten = pfad(s("logikal/A%1P%2.mdb").arg(auf).arg(id));
    datei(s("logikal/A%1P%2.blb").arg(auf).arg(id), "blob");
    QDir().mkpath(daten + s(".d"));
    for (const char* t : {"", ".d/Elevations.jsonl", ".d/Insertions.jsonl"})
        ASSERT_TRUE(QFile::copy(kFixtures + s("/logikal/A12P34.mdb") + s(t), daten + s(t)));
    sales::PositionEdit edit(*db);
    sales::PositionAufruf aufruf;
    aufruf.nid = id;
    aufruf.naufid = auf;
    ASSERT_EQ(sales::positionOeffnen(edit, aufruf), sales::PositionOeffnung::Offen) << messages.shownTexts().join(u'|').toStdString();
    ASSERT_TRUE(sales::outside::positionKonstruieren(edit, 7));
    EXPECT_TRUE(bib->aufrufe.contains(s("logi_IOENewPosition(7, 7)")));
    EXPECT_EQ(mlogi(id), pfad(s("logikal/A%1P%2.blb").arg(auf).arg(id)) + u'\r' + daten);
    EXPECT_TRUE(edit.position().value(s("adt_mpos")).toString().startsWith(s("Fenster 2-flügelig 1250mm x 1480.5mm, bestehend aus 2 x ")));
    const qint64 artikel = db->scalar(s("SELECT \"art_nid\" FROM \"artikel\" WHERE \"art_nadtid\" = ?"), {id}).toLongLong();
    EXPECT_EQ(importe, QStringList{s("%1 %2 A%3P%1.mdb").arg(id).arg(artikel).arg(auf)}) << "costed: the import after the costing print";
}

// The settings page "Logikal" over the link: the report names from the automation object, the
// type numbers from the library, and the logout after reading them.
TEST_P(Logikal, TheSettingsPageReadsTheReportTypesAndLogsOut) {
    createSchemaTables(*db, {"reports_logikal"});
    bib->antworten[s("logi_POGetTypeCount")] = {3};
    bib->antworten[s("logi_POGetType")] = {0, 0, 4};
    bib->antworten[s("getname")] = {QString(), s("Angebot"), s("Stückliste")};
    db::DataSession ss(*db);
    EXPECT_FALSE(exchange::cad::reportsAktualisieren(ss).isEmpty());
    db::Cursor& c = exchange::cad::logikalReports(ss);
    QStringList namen;
    for (int r = 0; r < c.rowCount(); ++r)
        namen << c.value(r, c.fieldIndex(s("rel_cbez"))).toString().trimmed();
    EXPECT_EQ(namen, (QStringList{s("Angebot"), s("Stückliste (V7)")}));
    EXPECT_EQ(bib->aufrufe.last(), s("logout()"));
}

INSTANTIATE_TEST_SUITE_P(Engines, Logikal, ::testing::ValuesIn(engines()), EngineParamName());

// The position description from a position data file: insertions of types 1 and 3 counted by
// type, type 2 passed over; the first lines of the texts only.
TEST(LogikalDateien, DescriptionFromThePositionDataFile) {
    MdbtoolsAttrappe attrappe;
    LogikalLink link(std::make_shared<exchange::cad::LogikalBibliothek>());
    const auto daten = link.positionsdaten(kFixtures + s("/logikal/A12P34.mdb"));
    ASSERT_TRUE(daten);
    EXPECT_EQ(link.beschreibung(*daten), s("Fenster 2-flügelig 1250mm x 1480.5mm, bestehend aus 2 x Flügel rechts und 1 x Glas 4/16/4 "
                                           "\rProfilserie: Serie 75\rOberflächen: \rRAL 9016"));
    EXPECT_EQ(link.beschreibung({}), QString()) << "no elevation: no description";
    EXPECT_FALSE(link.positionsdaten(kFixtures + s("/logikal/kaputt.mdb"))) << "not an Access file";
    EXPECT_FALSE(link.positionsdaten(kFixtures + s("/logikal/fehlt.mdb")));
}

TEST(LogikalDateien, StoredNamesResolveBelowTheProgramFolder) {
    frame::ScopedAppContext context;
    context.context().paths.cdefpath = s("/opt/mivo");
    struct Fall {
        const char* name;
        const char* pfad;
    } faelle[] = {
        {"logikal\\A12P34.blb", "/opt/mivo/logikal/A12P34.blb"},
        {"/daten/logikal/A1P2.blb", "/daten/logikal/A1P2.blb"},
        {"", "/opt/mivo"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(exchange::cad::getbloborxml(s(f.name)), s(f.pfad)) << f.name;
    EXPECT_EQ(exchange::cad::logiDateiname(12, 34), s("logikal\\A12P34.blb"));
}

}  // namespace
}  // namespace mivo::test
