// The production list of a position on both engines: the header-only list, sub-positions per
// unit, the choices asked once per run, amounts, categories and where the times stand, the sort
// orders, the list of one production stage, the construction program's print order and the
// layouts as they lay out.
#include "articles/costing/Konstruktionsprogramm.h"
#include "output/PrintContext.h"
#include "output/ReportRun.h"
#include "platform/report/Rows.h"
#include "production/papers/FertigungslisteLogi.h"
#include "tests/production/papers/FertigungslisteTenant.h"

#include <QFile>

namespace mivo {
namespace {

using namespace production::papers;
using test::FertigungslisteTenant;

class Fertigungsliste_ : public FertigungslisteTenant {};

// Nothing to list: the header-only layout, one row per existing CAD file, the caller's quantity.
TEST_P(Fertigungsliste_, APositionWithoutDataGivesTheHeaderOnlyList) {
    const QString a = folder.filePath(t("a.dxf")), b = folder.filePath(t("b.dxf"));
    for (const QString& f : {a, b}) {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const qint64 p = position("1", 3, {{t("adt_mdatei"), a + t("\n") + folder.filePath(t("fehlt.dxf")) + t("\n") + b}, {t("adt_mpos"), t("Tor")}});
    const auto l = bauen(p, 5);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->art, Fertigliste::Art::Kopf);
    EXPECT_EQ(l->bericht, t("fertigung_o"));
    EXPECT_EQ(spalte(*l, "cfile"), (QStringList{a.left(50), b.left(50)}));
    EXPECT_EQ(spalte(*l, "adt_nmenge"), (QStringList{t("5"), t("5")}));
    EXPECT_EQ(spalte(*l, "gesamt"), (QStringList{t("3"), t("3")}));
    EXPECT_EQ(spalte(*l, "adr_cmatch").first(), t("MEYER"));
    EXPECT_EQ(fragen, 2);  // the choices come before the data are known
}

// Listed sub-positions carry their quantity per unit of the position; 0 counts as 1; deeper
// levels and the ".000" position are not direct sub-positions.
TEST_P(Fertigungsliste_, SubPositionsAreDividedByThePositionQuantity) {
    setzen("subpos", "1");
    struct Fall {
        double posmenge;
        const char* produktion;  // feature switch: the production quantity counts
        const char* erwartet;
    } faelle[] = {{4, "0", "0.5"}, {0, "0", "2"}, {4, "1", "1.5"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.posmenge);
        frame::savetestsetting(t("Änderungen Produktion"), t(f.produktion));
        db->exec(t("DELETE FROM auftragdetail"));
        const qint64 p = position("1", f.posmenge);
        position("1.1", 2, {{t("adt_cprodukt"), t("Rahmen")}, {t("adt_nprodmenge"), 6}});
        position("1.1.1", 7);
        position("1.000", 9);
        position("2.1", 9);
        lauf = {};
        const auto l = bauen(p);
        ASSERT_TRUE(l);
        ASSERT_EQ(l->art, Fertigliste::Art::Liste);
        EXPECT_EQ(spalte(*l, "adt_npos"), QStringList{t("1")});
        EXPECT_EQ(spalte(*l, "stu_nmenge"), QStringList{t(f.erwartet)});
        EXPECT_EQ(spalte(*l, "kategorie"), QStringList{t("Baugruppen")});
        EXPECT_EQ(spalte(*l, "stu_cartbez"), QStringList{t("Rahmen")});
    }
    // Without the switch the sub-positions are not listed, and with no times nothing is left.
    setzen("subpos", "0");
    lauf = {};
    db->exec(t("DELETE FROM auftragdetail"));
    const qint64 p = position("1", 1);
    position("1.1", 2);
    EXPECT_FALSE(bauen(p));
    EXPECT_EQ(messages.shownTexts().last(), t("Im Auftrag ist keine Stückliste hinterlegt!"));
}

// The choices are asked at the first call of a run and reused; a cancel prints nothing.
TEST_P(Fertigungsliste_, ChoicesAreAskedOncePerRun) {
    const qint64 kalk1 = artikel("K1"), kalk2 = artikel("K2"), blech = artikel("BLECH");
    const qint64 p1 = position("1", 1), p2 = position("2", 1);
    db->exec(t("UPDATE artikel SET art_nadtid = ? WHERE art_nid = ?"), {p1, kalk1});
    db->exec(t("UPDATE artikel SET art_nadtid = ? WHERE art_nid = ?"), {p2, kalk2});
    zeile(kalk1, blech, "1", 2);
    zeile(kalk2, blech, "1", 3);
    ASSERT_TRUE(bauen(p1));
    ASSERT_TRUE(bauen(p2));
    EXPECT_EQ(fragen, 2);
    lauf = {};
    abbrechen = true;
    EXPECT_FALSE(bauen(p1));
    EXPECT_EQ(fragen, 3);
    EXPECT_FALSE(lauf.arten);
}

class Stueckliste : public FertigungslisteTenant {
protected:
    void SetUp() override {
        FertigungslisteTenant::SetUp();
        const qint64 blech = insert("stugrp", "grp_nid", {{t("grp_cbez"), t("Blech")}});
        const qint64 rohr = insert("stugrp", "grp_nid", {{t("grp_cbez"), t("Rohr")}});
        stufe = insert("fertigungsstufe", "fer_nid", {{t("fer_cbez"), t("Schweißen")}});
        schritt = insert("arbeitsschritte", "arb_nid", {{t("arb_ckbez"), t("Sägen")}});
        kalk = artikel("KALK");
        pos = position("1", 4, {{t("adt_mpos"), t("Geländer")}});
        db->exec(t("UPDATE artikel SET art_nadtid = ? WHERE art_nid = ?"), {pos, kalk});
        const qint64 baugruppe = artikel("BG"), platte = artikel("PLATTE", {{t("art_cwerks"), t("S235")}, {t("art_cdin"), t("EN 10025")}});
        stange = artikel("STANGE");
        // Line 1 (sort 1): 2 plates at 10.00 with 10 % extra, factor 1.5, 3 kg each at 2.00/kg.
        zeileBlech = zeile(kalk, platte, "1", 2,
                           {{t("stu_ngrpid"), blech}, {t("stu_npreis"), 10}, {t("stu_nkalk4"), 10}, {t("stu_nkalk1"), 1.5}, {t("stu_ngew"), 3},
                            {t("stu_nkalk2"), 2}});
        // Line 2 (sort 2): an assembly of 3 bars each.
        zeileBaugruppe = zeile(kalk, baugruppe, "2", 1, {{t("stu_ngrpid"), rohr}});
        zeileStange = zeile(baugruppe, stange, "1", 3, {{t("stu_ngrpid"), rohr}});
        zeitBlech = zeit(kalk, zeileBlech, 30, 0, 60, {{t("sol_nferid"), stufe}, {t("sol_narbid"), schritt}, {t("sol_npos"), 2}});
        zeitEigen = zeit(kalk, 0, 15, 30, 40, {{t("sol_npos"), 1}});
        zeitStange = zeit(baugruppe, 0, 6, 0, 60, {{t("sol_npos"), 3}});
    }
    const std::vector<expr::Value>* zeileMit(const Fertigliste& l, qint64 stuid) const {
        const int i = l.spalte(t("stu_nid"));
        for (const auto& z : l.zeilen)
            if (z[std::size_t(i)].asDecimal() == db::Decimal(stuid))
                return &z;
        return nullptr;
    }
    QString wert(const Fertigliste& l, qint64 stuid, const char* spalte) const {
        const auto* z = zeileMit(l, stuid);
        if (!z)
            return t("<fehlt>");
        const expr::Value v = l.wert(std::size_t(z - l.zeilen.data()), t(spalte));
        return v.isNumber() ? v.asDecimal().shortest() : v.isText() ? v.asText().trimmed() : QString();
    }
    qint64 stange = 0, kalk = 0, pos = 0, stufe = 0, schritt = 0, zeileBlech = 0, zeileBaugruppe = 0, zeileStange = 0, zeitBlech = 0, zeitEigen = 0,
           zeitStange = 0;
};

// Amounts per unit of the costed article, categories from the cost types, the component's grade.
TEST_P(Stueckliste, MaterialRowsCarryAmountsPerUnitAndTheirCategory) {
    const auto l = bauen(pos, 6);
    ASSERT_TRUE(l);
    ASSERT_EQ(l->art, Fertigliste::Art::Liste);
    EXPECT_EQ(l->bericht, t("fertigung2_morvik"));
    EXPECT_EQ(wert(*l, zeileBlech, "ekpreis"), t("22"));     // 10 × 2 × 1.1
    EXPECT_EQ(wert(*l, zeileBlech, "vkpreis"), t("33"));     // × 1.5
    EXPECT_EQ(wert(*l, zeileBlech, "gewicht"), t("6"));
    EXPECT_EQ(wert(*l, zeileBlech, "gewpreis"), t("12"));
    EXPECT_EQ(wert(*l, zeileBlech, "lohnkosten"), t("-21"));
    EXPECT_EQ(wert(*l, zeileBlech, "werkstoff"), t("S235 EN 10025"));
    EXPECT_EQ(wert(*l, zeileBlech, "kategorie"), t("Blech"));
    EXPECT_EQ(wert(*l, zeileStange, "kategorie"), t("Rohr"));
    EXPECT_EQ(wert(*l, zeileStange, "stufe"), t("1"));
    EXPECT_EQ(wert(*l, zeileStange, "stu_nsort"), t("2"));  // of the top-level line it stands below
    EXPECT_EQ(wert(*l, zeileStange, "stu_nmenge"), t("3"));
    // The caller's quantity stands on every row; nothing is scaled by it.
    EXPECT_EQ(spalte(*l, "adt_nmenge"), QStringList(l->zeilen.size(), t("6")));
    // Parent-line marks are not written without an article passed; the explosion changed nothing.
    EXPECT_EQ(db->scalar(t("SELECT COUNT(*) FROM stueckliste WHERE stu_nstuid2 = -1")).toInt(), 0);
}

// Time rows of a listed line stand with it (level 99999); of an unlisted line at the very end;
// the article's own follow the last line. The stage names the category.
TEST_P(Stueckliste, TimeRowsStandWithTheirLines) {
    struct Fall {
        const char* abgewaehlt;
        const char* blechSort;
        const char* eigenSort;
    } faelle[] = {{"", "1", "3"}, {"Material", "9999999999", "1"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.abgewaehlt);
        lauf = {};
        abwaehlen = {t(f.abgewaehlt)};
        const auto l = bauen(pos);
        ASSERT_TRUE(l);
        EXPECT_EQ(wert(*l, -zeitBlech, "stu_nsort"), t(f.blechSort));
        EXPECT_EQ(wert(*l, -zeitEigen, "stu_nsort"), t(f.eigenSort));
        EXPECT_EQ(wert(*l, -zeitBlech, "kategorie"), t("Schweißen"));
        EXPECT_EQ(wert(*l, -zeitEigen, "kategorie"), t("Vorgabezeiten"));
        EXPECT_EQ(wert(*l, -zeitBlech, "Arbeitsschritt"), t("Sägen"));
        EXPECT_EQ(wert(*l, -zeitEigen, "lohn"), t("30"));  // (30 + 15) / 60 h × 40
    }
}

// Sort orders: by bill of material, by article (category first), by wage position; an
// unknown one is refused. Times not at the end take their line's number.
TEST_P(Stueckliste, SortOrdersAndNumbers) {
    // Both orders give these three lines in this order (sort 2: "Blech" before "Rohr", then the name).
    const std::vector<qint64> folge = {zeileBlech, zeileBaugruppe, zeileStange};
    for (const int s : {1, 2}) {
        SCOPED_TRACE(s);
        lauf = {};
        sortierung = s;
        const auto l = bauen(pos);
        ASSERT_TRUE(l);
        const QStringList typ = spalte(*l, "typ");
        EXPECT_EQ(typ.indexOf(t("2")), 3);  // material first
        for (std::size_t i = 0; i < folge.size(); ++i)
            EXPECT_EQ(wert(*l, folge[i], "pos"), QString::number(i + 1));
    }
    lauf = {};
    sortierung = 5;
    {
        const auto l = bauen(pos);
        ASSERT_TRUE(l);
        const QStringList ids = spalte(*l, "stu_nid");
        EXPECT_LT(ids.indexOf(QString::number(-zeitEigen)), ids.indexOf(QString::number(-zeitBlech)));
        EXPECT_LT(ids.indexOf(QString::number(zeileStange)), ids.indexOf(QString::number(-zeitEigen)));
    }
    lauf = {};
    sortierung = 1;
    zeitenAmEnde = false;
    {
        const auto l = bauen(pos);
        ASSERT_TRUE(l);
        EXPECT_EQ(wert(*l, -zeitBlech, "pos"), wert(*l, zeileBlech, "pos"));
    }
    lauf = {};
    lauf.arten = Artenwahl{true, true, 9};
    lauf.ohneKategorien = QSet<QString>();
    const int gefragt = fragen;
    EXPECT_FALSE(bauen(pos));
    EXPECT_EQ(messages.shownTexts().last(), t("Sortierung nicht ok"));
    EXPECT_EQ(fragen, gefragt);  // fixed choices ask nothing
}

// An unticked category drops its rows; a time of such a line, times not at the end, takes the
// number and category of the listed line above.
TEST_P(Stueckliste, AnUntickedCategoryHandsItsTimesToTheParentLine) {
    db->exec(t("UPDATE stueckliste SET stu_ngrpid = (SELECT grp_nid FROM stugrp WHERE grp_cbez = 'Blech') WHERE stu_nid = ?"), {zeileBaugruppe});
    const qint64 zeitStab = zeit(stange, 0, 2, 0, 60);  // belongs to the bar's line
    abwaehlen = {t("Rohr")};
    zeitenAmEnde = false;
    const auto l = bauen(pos);
    ASSERT_TRUE(l);
    EXPECT_EQ(zeileMit(*l, zeileStange), nullptr);
    EXPECT_NE(wert(*l, zeileBaugruppe, "pos"), QString());
    EXPECT_EQ(wert(*l, -zeitStab, "pos"), wert(*l, zeileBaugruppe, "pos"));
    EXPECT_EQ(wert(*l, -zeitStab, "kategorie"), t("Blech"));
}

// The list of one production stage: its time rows and the lines they belong to.
TEST_P(Stueckliste, TheStageListHoldsTheStagesTimesAndTheirLines) {
    const auto l = stufenliste(*sitzung, pos, stufe);
    ASSERT_TRUE(l);
    EXPECT_EQ(spalte(*l, "stu_nid"), (QStringList{QString::number(zeileBlech), QString::number(-zeitBlech)}));
    EXPECT_EQ(fragen, 0);
}

// Marks on the passed article's lines: -1 on a line others name as parent, 0 on the others.
TEST_P(Stueckliste, ParentLinesOfThePassedArticleAreMarked) {
    const qint64 unter = zeile(kalk, artikel("SCHRAUBE"), "3", 1, {{t("stu_nstuid2"), zeileBlech}});
    production::papers::FertiglisteAufruf a;
    a.adtid = pos;
    a.artid = kalk;
    ASSERT_TRUE(fertiglisteBauen(*sitzung, a, lauf));
    const auto mark = [&](qint64 id) { return db->scalar(t("SELECT stu_nstuid2 FROM stueckliste WHERE stu_nid = ?"), {id}).toInt(); };
    EXPECT_EQ(mark(zeileBlech), -1);
    EXPECT_EQ(mark(zeileBaugruppe), 0);
    EXPECT_EQ(mark(unter), int(zeileBlech));
}

// Both layouts lay out over their tables.
TEST_P(Stueckliste, TheLayoutsLayOut) {
    const qint64 leer = position("9", 2);
    for (qint64 p : {pos, leer}) {
        lauf = {};
        const auto l = bauen(p);
        ASSERT_TRUE(l) << messages.shownTexts().join(t(" | ")).toStdString();
        output::PrintContext druck;
        druck.programFolder = t(MIVO_SOURCE_DIR);
        berichtswerte(*l, druck);
        const report::Rows rows = berichtszeilen(*l);
        output::ReportData data;
        data.rows = &rows;
        output::ReportArgs args;
        args.creport = t("reports\\") + l->bericht;
        QString fehler;
        const auto doc = output::renderPreview(druck, data, args, fehler);
        ASSERT_TRUE(doc) << fehler.toStdString();
        EXPECT_FALSE(doc->pages.empty());
    }
}

// The construction program gets the print order in its order, with the position's file.
class Aufzeichnung : public articles::costing::Konstruktionsprogramm {
public:
    bool anmelden() override {
        log << QStringLiteral("login");
        return login;
    }
    qint64 poBegin(int art) override { return log << QStringLiteral("begin %1").arg(art), 17; }
    void poSetObjName(qint64 job, const QString& name) override { log << QStringLiteral("name %1 %2").arg(job).arg(name); }
    void poSetAdress(qint64, const QStringList& a) override { log << QStringLiteral("adresse ") + a.join(QLatin1Char('|')); }
    void poAddPosF(qint64, const QString& datei, const QString& pos, int x, int y) override {
        log << QStringLiteral("pos %1 %2 %3 %4").arg(datei, pos).arg(x).arg(y);
    }
    void poSetStrParam(qint64, const QString& n, const QString& w) override { log << n + QLatin1Char('=') + w; }
    void poExecute(qint64, int m) override { log << QStringLiteral("execute %1").arg(m); }
    void poEnd(qint64) override { log << QStringLiteral("end"); }
    QStringList log;
    bool login = true;
};

TEST_P(Fertigungsliste_, APositionOfTheConstructionProgramIsHandedOver) {
    const qint64 p = position("3", 1, {{t("adt_mlogi"), t("C:\\logi\\pos3.blob\nC:\\logi\\pos3.xml")}});
    Aufzeichnung link;
    Fertiglistendienste d = fertiglistendienste();
    d.logi = [&](db::DataSession& s, qint64 adtid) { return fertiglisteLogi(s, adtid, &link); };
    setFertiglistendienste(d);
    const auto l = bauen(p);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->art, Fertigliste::Art::Abgegeben);
    EXPECT_EQ(fragen, 0);
    EXPECT_EQ(link.log, (QStringList{t("login"), t("begin 0"), t("name 17 4711"), t("adresse ||Meyer GmbH|||Bremen|||"),
                                     t("pos C:\\logi\\pos3.blob 3 0 1"), t("view=inside"), t("execute 1"), t("end")}));
    // A failed login ends the hand-over; the list still counts as done.
    link.log.clear();
    link.login = false;
    EXPECT_TRUE(bauen(p));
    EXPECT_EQ(link.log, QStringList{t("login")});
    // Without a link: said so, nothing else.
    EXPECT_FALSE(fertiglisteLogi(*sitzung, p, nullptr));
    EXPECT_EQ(messages.shownTexts().last(), t("Konstruktionsprogramm nicht verfügbar"));
}

INSTANTIATE_TEST_SUITE_P(Engines, Fertigungsliste_, ::testing::ValuesIn(test::engines()), test::EngineParamName());
INSTANTIATE_TEST_SUITE_P(Engines, Stueckliste, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
