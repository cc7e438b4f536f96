// The page "Logikal" of the sales document form: the price classes under their three tabs and
// the project data tree whose nodes run the construction program's objects (a recording
// stand-in for the program), and the selection list of the tender take-over.
#include "tests/sales/documents/forms/FormTenant.h"

#include "articles/costing/Konstruktionsprogramm.h"
#include "frame/forms/LoeschenDialogs.h"
#include "sales/documents/forms/BelegSeitenrahmen.h"
#include "sales/outside/Ausschreibung.h"
#include "sales/outside/AusschreibungUebernahme.h"
#include "sales/outside/forms/LogikalPanel.h"
#include "ui/base/BaseGrid.h"

#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>

namespace mivo::test {
namespace {

namespace forms = sales::forms;
using sales::outside::forms::LogikalPanel;

class Programm : public articles::costing::Konstruktionsprogramm {
public:
    bool anmelden() override { return true; }
    qint64 poBegin(int) override { return 1; }
    void poSetObjName(qint64, const QString&) override {}
    void poSetAdress(qint64, const QStringList&) override {}
    void poAddPosF(qint64, const QString&, const QString&, int, int) override {}
    void poSetStrParam(qint64, const QString&, const QString&) override {}
    void poExecute(qint64, int) override {}
    void poEnd(qint64) override {}
    QString projektinfo(qint64) override { return info; }
    void setPara(qint64, const QString& modus, const QString& guid) override { laeufe << modus + u' ' + guid; }
    int programsExecuteObj(qint64, int objekt) override { return laeufe << QString::number(objekt), 0; }
    bool projectBlobHasChanged(qint64) override { return true; }
    QString info;
    QStringList laeufe;
};

class KonstruktionSeiteTest : public FormTenant {
protected:
    void SetUp() override {
        FormTenant::SetUp();
        createSchemaTables(*db, {"aufgaeb"});
        forms::registerBelegPanel(s("logikal"), [](forms::BelegSeitenKontext& k, QWidget* parent) {
            return static_cast<forms::BelegSeite*>(new LogikalPanel(k, parent));
        });
        programm = std::make_shared<Programm>();
        articles::costing::setKonstruktionsprogramm(programm);
        ctx().nav.akt_ntyp = 10;
    }
    void TearDown() override {
        forms::registerBelegPanel(s("logikal"), {});
        articles::costing::setKonstruktionsprogramm({});
        sales::outside::setAusschreibungsleser({});
        FormTenant::TearDown();
    }
    LogikalPanel* seite(forms::AuftragForm& f) {
        if (!f.seitenrahmen()->zeigen(s("Logikal")))
            return nullptr;
        return f.seitenrahmen()->inhalt(s("Logikal"))->findChild<LogikalPanel*>();
    }
    QString infodatei() {
        const QString p = folder.filePath(s("logikal/A.info"));
        QDir().mkpath(QFileInfo(p).path());
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        f.write("<PROJECT><RESIDUALLENGTHS><R GUID=\"{g1}\" KEY=\"K1\" DESC=\"Rahmen\" COLOR=\"weiß\" DATA=\"1200\"/>"
                "<R GUID=\"{g2}\" KEY=\"K2\" DESC=\"Flügel\" COLOR=\"grau\" DATA=\"800\"/></RESIDUALLENGTHS>"
                "<FILLINGCOLOURS><F NAME1=\"Glas klar\" STRENGTH=\"24\"/></FILLINGCOLOURS>"
                "<GLASSES><G>Iso 4/16/4</G><G>Ornament 504</G></GLASSES>"
                "<APPORTIONCOSTS><C NAME=\"Montage\" PRICE=\"450\"/></APPORTIONCOSTS></PROJECT>");
        return p;
    }
    static QTreeWidgetItem* knoten(QTreeWidget* baum, const char* text) {
        const QList<QTreeWidgetItem*> l = baum->findItems(s(text), Qt::MatchExactly | Qt::MatchRecursive);
        return l.isEmpty() ? nullptr : l.front();
    }
    std::shared_ptr<Programm> programm;
};

TEST_P(KonstruktionSeiteTest, ThePriceClassesShowUnderTheirTabs) {
    for (int status : {1, 1, 2, 3})
        insert("preisklassen", "prk_nid",
               {{s("prk_cbez"), s("PK%1").arg(status)}, {s("prk_nstatus"), status}, {s("prk_nrab"), 5}, {s("prk_crabcode"), s("R%1").arg(status)}});
    const qint64 auf = belegMitZusatz(10);
    auto doc = geoeffnet(auf);
    auto f = form(*doc);
    ASSERT_TRUE(f->geoeffnet());
    f->show();
    LogikalPanel* p = seite(*f);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->seiten()->tabText(0), s("Preisklassen"));
    EXPECT_EQ(p->status()->tabText(2), s("Oberflächen"));
    EXPECT_EQ(p->preisklassen()->model()->rowCount(), 2) << "the document's rows of lengths and pieces";
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"preisklasse_auftrag\" WHERE \"pka_naufid\" = ?"), {auf}), 4);
    p->status()->setCurrentIndex(1);
    EXPECT_EQ(p->preisklassen()->model()->rowCount(), 1);
    QAbstractItemModel* m = p->preisklassen()->model();
    EXPECT_EQ(m->headerData(4, Qt::Horizontal).toString(), s("Preis/m²"));
    // Name and discount code come from the global class; an edited code goes there with the save.
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), s("Preisklasse"));
    EXPECT_EQ(m->headerData(5, Qt::Horizontal).toString(), s("Rabatt Code"));
    EXPECT_EQ(m->data(m->index(0, 0)).toString(), s("PK2"));
    EXPECT_EQ(m->data(m->index(0, 5)).toString(), s("R2"));
    ASSERT_TRUE(m->flags(m->index(0, 5)) & Qt::ItemIsEditable);
    ASSERT_TRUE(m->setData(m->index(0, 5), s("X9"), Qt::EditRole));
    ASSERT_TRUE(f->okClick()) << messages.shownTexts().join(s(" | ")).toStdString();
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"preisklassen\" WHERE \"prk_crabcode\" = 'X9' AND \"prk_cbez\" = 'PK2'")), 1);
}

TEST_P(KonstruktionSeiteTest, TheTreeRunsTheProgramAndKeepsItsExpandedNodes) {
    programm->info = infodatei();
    auto doc = geoeffnet(belegMitZusatz(10));
    auto f = form(*doc);
    ASSERT_TRUE(f->geoeffnet());
    f->show();
    LogikalPanel* p = seite(*f);
    ASSERT_TRUE(p);
    p->seiten()->setCurrentIndex(1);
    QTreeWidget* baum = p->baum();
    ASSERT_EQ(baum->topLevelItemCount(), 5);
    QTreeWidgetItem* rest = knoten(baum, "Restlängen (Neu)");
    ASSERT_TRUE(rest);
    rest->setExpanded(true);
    baum->setCurrentItem(rest->child(1));
    p->findChild<QPushButton*>(s("Basebutton3"))->click();  // "Löschen"
    EXPECT_EQ(programm->laeufe, (QStringList{s("DELETEGUID {g2}"), s("10144")}));
    // The program changed the project: the tree is built again, the group still expanded.
    EXPECT_TRUE(knoten(baum, "Restlängen (Neu)")->isExpanded());
    EXPECT_FALSE(knoten(baum, "Füllungen (Bearbeiten)")->isExpanded());
    programm->laeufe.clear();
    baum->setCurrentItem(knoten(baum, "Projektdaten"));
    p->ausfuehren(s("EDITGUID"));
    EXPECT_TRUE(programm->laeufe.isEmpty());
    f->abbrechenClick();
}

TEST_P(KonstruktionSeiteTest, Screenshots) {
    const QString logikal = qEnvironmentVariable("MIVO_SHOT_LOGIKAL");
    const QString auswahl = qEnvironmentVariable("MIVO_SHOT_GAEBAUSWAHL");
    if ((logikal.isEmpty() && auswahl.isEmpty()) || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "no screenshot asked";
    programm->info = infodatei();
    auto doc = geoeffnet(belegMitZusatz(11, {{s("auf_cfaufnr"), s("A-7")}}));
    auto f = form(*doc);
    ASSERT_TRUE(f->geoeffnet());
    f->move(0, 0);
    f->show();
    LogikalPanel* p = seite(*f);
    ASSERT_TRUE(p);
    p->seiten()->setCurrentIndex(1);
    knoten(p->baum(), "Restlängen (Neu)")->setExpanded(true);
    knoten(p->baum(), "Projektgläser (Bearbeiten)")->setExpanded(true);
    if (!logikal.isEmpty())
        bildschirmfoto(logikal);
    f->hide();
    sales::outside::setAusschreibungsleser([](db::DataSession&) {
        sales::outside::Ausschreibung a;
        const auto zeile = [](const char* eltern, const char* ordinal, const char* kurz, int level, bool gruppe, const char* menge,
                              const char* me) {
            sales::outside::AusschreibungsZeile z;
            z.projekt = s("Schule Nord");
            z.name = s("Neubau Turnhalle");
            z.eltern = s(eltern);
            z.ordinal = s(ordinal);
            z.kurztext = s(kurz);
            z.menge = *db::Decimal::parse(s(menge));
            z.einheit = s(me);
            z.level = level;
            z.gruppe = gruppe;
            return z;
        };
        a.zeilen = {zeile("", "01.", "Fenster", 0, true, "0", ""),
                    zeile("", "H1", "Hinweistext", 0, false, "0", ""),
                    zeile("01.", "01.01.", "Holzfenster", 1, true, "0", ""),
                    zeile("01.01.", "01.01.0010.", "Fenster einflügelig, Kiefer, 1230 x 1480 mm", 2, false, "4", "St"),
                    zeile("01.01.", "01.01.0020.", "Fenster zweiflügelig, Kiefer, 1760 x 1480 mm", 2, false, "2", "St"),
                    zeile("", "02.", "Türen", 0, true, "0", ""),
                    zeile("02.", "02.0010.", "Haustür Aluminium mit Seitenteil", 1, false, "1", "Psch")};
        return std::optional<sales::outside::Ausschreibung>(a);
    });
    sales::outside::ausschreibungUebernehmen(*doc, [&](db::DataSession& session, const QString& caption) {
        frame::LoeschenDialog d(*session.cursor(s("curloeschen")), caption, false);
        d.move(0, 0);
        d.resize(1000, 420);
        d.show();
        if (!auswahl.isEmpty())
            bildschirmfoto(auswahl);
        return true;
    });
    f->abbrechenClick();
}

INSTANTIATE_TEST_SUITE_P(Engines, KonstruktionSeiteTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
