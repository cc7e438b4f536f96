// The pages "Dokumente" and "Ordner" of the sales document form: which lists show for whom,
// the transfer between them, and the document folder shown, walked and copied into.
#include "tests/sales/documents/forms/FormTenant.h"

#include "frame/core/GlobalSettings.h"
#include "sales/documents/editor/PositionBefehle.h"
#include "sales/documents/forms/BelegSeitenrahmen.h"
#include "sales/outside/forms/DokumentePanel.h"
#include "sales/outside/forms/OrdnerPanel.h"
#include "ui/base/BaseAnhang.h"
#include "ui/base/BaseButton.h"

#include <QAbstractButton>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QThread>
#include <QToolButton>
#include <QTreeView>

namespace mivo::test {
namespace {

namespace forms = sales::forms;
using sales::outside::forms::DokumentePanel;
using sales::outside::forms::OrdnerPanel;

class AussenSeitenTest : public FormTenant {
protected:
    void SetUp() override {
        FormTenant::SetUp();
        forms::registerBelegPanel(s("dokumente"), [](forms::BelegSeitenKontext& k, QWidget* parent) {
            return static_cast<forms::BelegSeite*>(new DokumentePanel(k, parent));
        });
        forms::registerBelegPanel(s("ordner"), [](forms::BelegSeitenKontext& k, QWidget* parent) {
            return static_cast<forms::BelegSeite*>(new OrdnerPanel(k, parent));
        });
        // The tick list as the user leaves it: every entry picked.
        sales::setPositionsListe([](db::DataSession&, const QString&) { return false; });
        ctx().nav.akt_ntyp = 11;
    }
    void TearDown() override {
        forms::registerBelegPanel(s("dokumente"), {});
        forms::registerBelegPanel(s("ordner"), {});
        sales::setPositionsListe({});
        OrdnerPanel::setDateiwahl({});
        FormTenant::TearDown();
    }
    template <class P>
    P* seite(forms::AuftragForm& f, const char* caption) {
        if (!f.seitenrahmen()->zeigen(s(caption)))
            return nullptr;
        return f.seitenrahmen()->inhalt(s(caption))->template findChild<P*>();
    }
    static QStringList eintraege(ui::BaseAnhang* a) {
        QStringList l;
        for (int i = 0; a && i < a->files()->count(); ++i)
            l << a->files()->item(i)->text();
        return l;
    }
    static QStringList tabs(QTabWidget* t) {
        QStringList l;
        for (int i = 0; i < t->count(); ++i)
            l << t->tabText(i);
        return l;
    }
    QString datei(const QString& relativ) {
        const QString p = folder.filePath(relativ);
        QDir().mkpath(QFileInfo(p).path());
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        f.write("x");
        return p;
    }
};

TEST_P(AussenSeitenTest, TheDocumentsPageShowsTheListsOfTheDocumentOrItsCase) {
    const QString a = datei(s("d/angebot.pdf")), b = datei(s("d/zeichnung.dxf")), v = datei(s("d/vorgang.pdf"));
    const qint64 auf = belegMitZusatz(11, {{s("auf_manhang"), a + s("\r\n")}, {s("auf_manhang2"), b + s("\r\n")}});
    const qint64 p1 = position(auf, "10", "1");
    const qint64 lieferung = belegMitZusatz(14);
    position(lieferung, "10", "1", {{s("adt_nadtid3"), p1}});
    insert("aufgaben", "auf_nid", {{s("auf_naufid"), lieferung}, {s("auf_ddate"), QDate(2026, 4, 1)}, {s("auf_cbetreff"), s("Versand")},
                                   {s("auf_manhang"), datei(s("d/lieferschein.pdf"))}});
    auto doc = geoeffnet(auf);
    auto f = form(*doc);
    ASSERT_TRUE(f->geoeffnet());
    f->show();
    DokumentePanel* p = seite<DokumentePanel>(*f, "Dokumente");
    ASSERT_TRUE(p);
    EXPECT_EQ(tabs(p->seiten()), (QStringList{s("kaufmännische Dokumente"), s("technische Dokumente"), s("Postausgang")}));
    EXPECT_EQ(eintraege(p->anhang(0)), QStringList{s("angebot.pdf")});
    EXPECT_TRUE(p->anhang(0)->elo) << "an order's commercial files go to the archive too";
    EXPECT_TRUE(p->eloVerschlagworten->isEnabled());
    p->seiten()->setCurrentIndex(1);
    EXPECT_EQ(eintraege(p->anhang(1)), QStringList{s("zeichnung.dxf")});
    EXPECT_FALSE(p->anhang(1)->elo);
    p->seiten()->setCurrentIndex(2);
    EXPECT_EQ(eintraege(p->anhang(2)), QStringList{s("lieferschein.pdf")});
    EXPECT_TRUE(QDir(folder.filePath(s("Anhänge/AU%1").arg(auf))).exists());

    p->seiten()->setCurrentIndex(0);
    p->findChild<QWidget*>(s("Page1"))->findChild<ui::BaseButton*>(s("Command1"))->click();
    EXPECT_TRUE(eintraege(p->anhang(0)).isEmpty()) << "moved to the technical documents";
    EXPECT_EQ(doc->auftrag().value(s("auf_manhang2")).toString(), b + s("\r\n") + a + s("\r\n"));

    // A member of a case shows the case's lists.
    const qint64 fall = belegMitZusatz(1111, {{s("auf_cfaufnr"), s("V-1")}, {s("auf_manhang"), v}});
    auto mitglied = geoeffnet(belegMitZusatz(10, {{s("auf_cvorgang"), s("V-1")}, {s("auf_manhang"), a}}));
    auto g = form(*mitglied);
    ASSERT_TRUE(g->geoeffnet());
    g->show();
    DokumentePanel* q = seite<DokumentePanel>(*g, "Dokumente");
    ASSERT_TRUE(q);
    EXPECT_EQ(eintraege(q->anhang(0)), QStringList{s("vorgang.pdf")});
    EXPECT_TRUE(QDir(folder.filePath(s("Anhänge/AU%1").arg(fall))).exists());
    EXPECT_TRUE(g->abbrechenClick());
    f->abbrechenClick();
}

TEST_P(AussenSeitenTest, WithoutPriceRightsOnlyTheTechnicalDocumentsShowAndOtherKindsHaveNoArchive) {
    ctx().user.ldarfnichtpreis = true;
    ctx().nav.akt_ntyp = 12;
    auto doc = geoeffnet(belegMitZusatz(10));
    auto f = form(*doc);
    ASSERT_TRUE(f->geoeffnet());
    f->show();
    DokumentePanel* p = seite<DokumentePanel>(*f, "Dokumente");
    ASSERT_TRUE(p);
    EXPECT_EQ(tabs(p->seiten()), QStringList{s("technische Dokumente")});
    for (ui::BaseButton* b : {p->eloAnzeigen, p->eloVerschlagworten, p->eloStruktur}) {
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
        EXPECT_TRUE(b->isVisible());
    }
    f->abbrechenClick();
}

TEST_P(AussenSeitenTest, TheFolderPageShowsTheDocumentFolderAndCopiesIntoIt) {
    frame::saveglobsetting(s("documentpath"), folder.filePath(s("ablage")));
    const QString quelle = datei(s("eingang/plan.pdf"));
    const qint64 auf = belegMitZusatz(10, {{s("auf_cfaufnr"), s("AN-7")}});
    auto doc = geoeffnet(auf);
    auto f = form(*doc);
    ASSERT_TRUE(f->geoeffnet());
    f->show();
    OrdnerPanel* p = seite<OrdnerPanel>(*f, "Ordner");
    ASSERT_TRUE(p);
    const QString ordner = folder.filePath(s("ablage/AN-7"));
    EXPECT_TRUE(QDir(ordner).exists()) << "made on showing";
    EXPECT_EQ(QDir::fromNativeSeparators(p->pfad()), ordner);
    EXPECT_EQ(p->modell()->rootPath(), ordner);
    EXPECT_EQ(QDir::fromNativeSeparators(field("auftrag", "auf_mordner", "auf_nid", auf).toString()), ordner)
        << "the document was saved with its folder";
    EXPECT_EQ(p->hinzufuegenKnopf()->toolTip(), s("Hinzufügen"));
    EXPECT_EQ(p->scanKnopf()->toolTip(), s("Scannen"));

    OrdnerPanel::setDateiwahl([&](QWidget*, const QString&) { return quelle; });
    p->hinzufuegenKnopf()->click();
    EXPECT_TRUE(QFileInfo::exists(QDir(ordner).filePath(s("plan.pdf"))));
    EXPECT_EQ(QDir::fromNativeSeparators(frame::getsetting(s("letzterordner")).toString()), folder.filePath(s("eingang")));

    p->zurueckKnopf()->click();
    EXPECT_EQ(QDir::fromNativeSeparators(p->pfad()), folder.filePath(s("ablage")));
    f->abbrechenClick();
}

// The folder view speaks German without Qt's translations and whatever the system's language:
// its column captions, kinds, sizes and dates. A read-only document is shown without a save:
// its change stamp and its stored folder stay as they were.
TEST_P(AussenSeitenTest, TheFolderPageSpeaksGermanAndLeavesAReadOnlyDocumentUnsaved) {
    frame::saveglobsetting(s("documentpath"), folder.filePath(s("ablage")));
    const QString ordner = folder.filePath(s("ablage/AN-8"));
    datei(s("ablage/AN-8/Zeichnung.pdf"));
    QDir().mkpath(folder.filePath(s("ablage/AN-8/Fotos")));
    {
        QFile plan(folder.filePath(s("ablage/AN-8/Zeichnung.pdf")));
        ASSERT_TRUE(plan.open(QIODevice::ReadWrite));
        ASSERT_TRUE(plan.setFileTime(QDateTime(QDate(2026, 12, 29), QTime(14, 5)), QFileDevice::FileModificationTime));
    }
    const qint64 auf = belegMitZusatz(10, {{s("auf_cfaufnr"), s("AN-8")}});
    const QVariant gestempelt = field("auftrag", "auf_dlaen", "auf_nid", auf);
    auto doc = geoeffnet(auf);
    doc->lreadonly = true;
    auto f = form(*doc);
    ASSERT_TRUE(f->geoeffnet());
    f->show();
    OrdnerPanel* p = seite<OrdnerPanel>(*f, "Ordner");
    ASSERT_TRUE(p);
    EXPECT_EQ(QDir::fromNativeSeparators(p->pfad()), ordner);
    EXPECT_EQ(field("auftrag", "auf_dlaen", "auf_nid", auf), gestempelt) << "nothing saved";
    EXPECT_TRUE(field("auftrag", "auf_mordner", "auf_nid", auf).toString().trimmed().isEmpty()) << "no folder written";
    EXPECT_FALSE(doc->session().hasPendingChanges());

    QFileSystemModel* m = p->modell();
    for (int i = 0; i < 200 && m->rowCount(m->index(ordner)) < 2; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    QStringList spalten;
    for (int c = 0; c < 4; ++c)
        spalten << m->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(spalten, (QStringList{s("Name"), s("Größe"), s("Typ"), s("Änderungsdatum")}));
    const QModelIndex plan = m->index(QDir(ordner).filePath(s("Zeichnung.pdf")));
    const QModelIndex fotos = m->index(QDir(ordner).filePath(s("Fotos")));
    ASSERT_TRUE(plan.isValid() && fotos.isValid());
    EXPECT_EQ(plan.siblingAtColumn(3).data().toString(), s("29.12.2026 14:05"));
    EXPECT_EQ(plan.siblingAtColumn(2).data().toString(), s("PDF-Datei"));
    EXPECT_EQ(plan.siblingAtColumn(1).data().toString(), s("1 Byte"));
    EXPECT_EQ(fotos.siblingAtColumn(2).data().toString(), s("Dateiordner"));
    f->abbrechenClick();
}

// Pictures of the two pages (MIVO_SHOT_DOKUMENTE and MIVO_SHOT_ORDNER name the files; under Xvfb).
TEST_P(AussenSeitenTest, Screenshots) {
    const QString dokumente = qEnvironmentVariable("MIVO_SHOT_DOKUMENTE");
    const QString ordner = qEnvironmentVariable("MIVO_SHOT_ORDNER");
    if ((dokumente.isEmpty() && ordner.isEmpty()) || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "no screenshot asked";
    // The program's German texts of the Qt widgets (the folder view's columns).
    QTranslator deutsch;
    if (deutsch.load(QLocale(QLocale::German, QLocale::Germany), s("qtbase"), s("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&deutsch);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    frame::saveglobsetting(s("documentpath"), folder.filePath(s("ablage")));
    const QString liste = datei(s("d/Angebot AN-7.pdf")) + s("\r\n") + datei(s("d/Auftragsbestätigung.pdf")) + s("\r\n") +
                          datei(s("d/Aufmaß Halle 3.xlsx")) + s("\r\n");
    const qint64 auf = belegMitZusatz(11, {{s("auf_cfaufnr"), s("A-7")}, {s("auf_manhang"), liste}});
    datei(s("ablage/A-7/Zeichnung Tor 1.dxf"));
    datei(s("ablage/A-7/Scan vom 03.03.2026 10_15_00.PDF"));
    QDir().mkpath(folder.filePath(s("ablage/A-7/Fotos")));
    auto doc = geoeffnet(auf);
    auto f = form(*doc);
    ASSERT_TRUE(f->geoeffnet());
    f->move(0, 0);
    f->show();
    ASSERT_TRUE(seite<DokumentePanel>(*f, "Dokumente"));
    if (!dokumente.isEmpty())
        bildschirmfoto(dokumente);
    OrdnerPanel* p = seite<OrdnerPanel>(*f, "Ordner");
    ASSERT_TRUE(p);
    if (!ordner.isEmpty())
        bildschirmfoto(ordner);
    for (QLabel* l : f->findChildren<QLabel*>())
        if (l->isVisible() && !l->text().isEmpty()) {
            EXPECT_GE(l->width(), l->minimumSizeHint().width()) << l->text().toStdString();
        }
    f->abbrechenClick();
    QCoreApplication::removeTranslator(&deutsch);
    QLocale::setDefault(QLocale::c());
}

INSTANTIATE_TEST_SUITE_P(Engines, AussenSeitenTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
