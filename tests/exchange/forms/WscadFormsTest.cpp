// The four WS-Cad forms on both engines, with mdbtools' mdb-json standing in from the fixtures:
// the import's file checks, suppliers and project check, one order per ticked supplier opened in
// its form; the search handing its choice; the browser's positions and search; the stored name
// of the parts database.
#include "app/CadForms.h"
#include "exchange/forms/WscadForms.h"
#include "frame/core/LocalSettings.h"
#include "tests/purchase/fromlist/FromListFixture.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseComboText.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>

using namespace mivo;
using namespace mivo::exchange::forms;
using test::u8;

namespace {

namespace F = mivo::fields;
const QString kFixtures = QStringLiteral(MIVO_CAD_FIXTURES);
QString mdb(const char* name) { return kFixtures + QStringLiteral("/wscad/") + u8(name); }

class WscadFormulare : public test::FromListFixture {
protected:
    void SetUp() override {
        FromListFixture::SetUp();
        pfad = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(kFixtures + QStringLiteral("/mdbtools:")) + pfad);
        settings = frame::LocalSettings::open(data.filePath(u8("settings.db")));
        frame::appContext().services.localSettings = settings.get();
        frame::appContext().paths.cdefpath = data.path();
        frame::appContext().paths.capplication = u8("mivo");
        vorher = wscadDialoge().mdbDatei;
        wscadDialoge().mdbDatei = [this](const QString& start) {
            gestartet = start;
            return gewaehlt;
        };
        app::registerCadForms();
        namespace A = F::auftrag;
        projekt = f->insert(A::kTable, {{A::auf_nstatus, 777}, {A::auf_cfaufnr, u8("P-2026-1")}});
        ordnerAntwort = {{u8("nwohin"), ordner(12, "B1")}, {u8("ckey"), u8("B1")}, {u8("labort"), false}};
    }
    void TearDown() override {
        wscadDialoge().mdbDatei = vorher;
        frame::appContext().services.localSettings = nullptr;
        settings.reset();
        qputenv("PATH", pfad);
        nav::registerSubsystem(u8("wscad2"), {});
        FromListFixture::TearDown();
    }
    ui::FormSetup setup(const char* name) {
        ui::FormSetup s;
        s.database = &db();
        s.formName = u8(name);
        return s;
    }
    QStringList texte() const { return messages->shownTexts(); }

    QByteArray pfad;
    std::unique_ptr<frame::LocalSettings> settings;
    std::function<QString(const QString&)> vorher;
    QString gewaehlt, gestartet;
    qint64 projekt = 0;
};

TEST_P(WscadFormulare, ImportOpensOnlyOnAWsCadFile) {
    EXPECT_FALSE(wscadImportForm(setup("wscad"))) << "nothing chosen";
    EXPECT_EQ(gestartet, data.path()) << "no stored folder: the program folder";
    gewaehlt = data.filePath(u8("fehlt.mdb"));
    EXPECT_FALSE(wscadImportForm(setup("wscad")));
    EXPECT_TRUE(texte().contains(u8("Datei ") + QDir::toNativeSeparators(gewaehlt) + u8(" wurde nicht gefunden"))) << texte().join(u8("|")).toStdString();
    EXPECT_EQ(frame::getsetting(u8("lastmdbpath"), QString()).toString(), data.path()) << "the folder of the choice is kept";
    QFile kein(data.filePath(u8("kein.mdb")));
    ASSERT_TRUE(kein.open(QIODevice::WriteOnly));
    kein.write("kein Access");
    kein.close();
    gewaehlt = kein.fileName();
    EXPECT_FALSE(wscadImportForm(setup("wscad")));
    EXPECT_TRUE(texte().contains(u8("Keine gültige WS-Cad Datei")));
}

TEST_P(WscadFormulare, TwoOfThreeSuppliersTickedGiveTwoOrdersEachOpened) {
    gewaehlt = mdb("projekt.mdb");
    auto form = wscadImportForm(setup("wscad"));
    ASSERT_TRUE(form);
    ASSERT_EQ(form->grid->rowCount(), 3);
    EXPECT_EQ(form->grid->item(1, 0)->text(), u8("Kabel Süd"));
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(form->grid->item(r, 1)->checkState(), Qt::Checked);
    EXPECT_TRUE(form->preise->isChecked());
    form->grid->item(1, 1)->setCheckState(Qt::Unchecked);

    EXPECT_FALSE(form->okClick());
    EXPECT_TRUE(texte().contains(u8("Bitte wählen Sie ein Projekt")));
    EXPECT_EQ(anzahl(F::bestell::kTable), 0);

    form->projekt->setValue(projekt);
    EXPECT_TRUE(form->okClick());
    ASSERT_EQ(form->bestellungen().size(), 2u);
    EXPECT_EQ(geoeffnet, form->bestellungen()) << "each order opened in its form";
    EXPECT_EQ(frame::appContext().nav.akt_ckey, u8("VORHER")) << "the folder key given back";
    ASSERT_EQ(ordnerFragen.size(), 1u);
    EXPECT_EQ(ordnerFragen[0].value(u8("typ")).toInt(), 12);
    namespace B = F::bestell;
    EXPECT_EQ(wert(B::kTable, form->bestellungen()[1], B::bes_mans).toVariant().toString(), u8("Schaltbau"));
    EXPECT_EQ(wert(B::kTable, form->bestellungen()[0], B::bes_naufid).toVariant().toLongLong(), projekt);
}

TEST_P(WscadFormulare, CancelledFolderChoiceWritesNothing) {
    gewaehlt = mdb("projekt.mdb");
    auto form = wscadImportForm(setup("wscad"));
    ASSERT_TRUE(form);
    form->projekt->setValue(projekt);
    ordnerAntwort = {{u8("labort"), true}};
    EXPECT_FALSE(form->okClick());
    EXPECT_EQ(anzahl(F::bestell::kTable), 0);
    EXPECT_EQ(frame::appContext().nav.akt_ckey, u8("VORHER"));
}

TEST_P(WscadFormulare, SearchListsPartsWithoutRemarkAndHandsTheChoice) {
    frame::savesetting(u8("lastmdbpath2"), u8("\"") + mdb("projekt.mdb") + u8("\""));
    WscadSucheForm form(setup("wscad2"), QString());
    form.suchen();
    EXPECT_EQ(form.grid->rowCount(), 14) << "all four fields empty";
    form.nummer->setText(u8("nym"));
    form.suchen();
    ASSERT_EQ(form.grid->rowCount(), 1);
    EXPECT_EQ(form.grid->item(0, 2)->text(), u8("49.90"));
    form.okClick();
    ASSERT_TRUE(form.gewaehlt);
    const QVariantMap a = wscadAntwort(*form.gewaehlt);
    EXPECT_EQ(a.value(u8("cartikel")).toString(), u8("Kabel NYM\rLapp"));
    EXPECT_EQ(a.value(u8("cnr")).toString(), u8("NYM3"));
    EXPECT_DOUBLE_EQ(a.value(u8("npreis")).toDouble(), 49.9);

    WscadSucheForm nichts(setup("wscad2"), mdb("projekt.mdb"));
    nichts.hersteller->setText(u8("Siemens"));
    nichts.suchen();
    EXPECT_TRUE(texte().contains(u8("Es wurde nichts gefunden!")));
    nichts.okClick();
    EXPECT_FALSE(nichts.gewaehlt) << "OK without a row leaves the caller's values";
}

TEST_P(WscadFormulare, BrowserStepsToTheEmptyPositionsAndSearches) {
    EXPECT_FALSE(wscadBrowserForm(setup("wscad3"))) << "no parts database named";
    frame::savesetting(u8("lastmdbpath2"), mdb("projekt.mdb"));
    auto form = wscadBrowserForm(setup("wscad3"));
    ASSERT_TRUE(form);
    EXPECT_EQ(form->artikel->text(), u8("Schütz 1 "));
    EXPECT_TRUE(form->artikel->isReadOnly());
    form->letzter();
    EXPECT_EQ(form->position(), 14);
    form->naechster();
    EXPECT_EQ(form->position(), 15);
    EXPECT_TRUE(form->artikel->text().isEmpty());
    EXPECT_EQ(form->preis->text(), u8("0.00"));
    form->naechster();
    EXPECT_EQ(form->position(), 15) << "no further";
    form->erster();
    form->voriger();
    EXPECT_EQ(form->position(), -1);
    form->voriger();
    EXPECT_EQ(form->position(), -1);

    QString gefragt;
    nav::registerSubsystem(u8("wscad2"), [&](const QVariantMap& args, QVariantMap& antwort) {
        gefragt = args.value(u8("datei")).toString();
        antwort = {{u8("cartikel"), u8("Sockel\rHager")}, {u8("cnr"), u8("SO1")}, {u8("npreis"), 3.5}};
        return true;
    });
    form->suchen();
    EXPECT_EQ(gefragt, mdb("projekt.mdb")) << "the search runs on the browser's database";
    EXPECT_EQ(form->artikel->text(), u8("Sockel"));
    nav::registerSubsystem(u8("wscad2"), [](const QVariantMap&, QVariantMap& antwort) {
        antwort = {{u8("cartikel"), u8("Unbekannt\rX")}};
        return true;
    });
    form->letzter();
    form->suchen();
    EXPECT_TRUE(texte().contains(u8("nix gefunden")));
    EXPECT_EQ(form->position(), 0);
}

TEST_P(WscadFormulare, DeletedPartsDatabaseShowsEmptyAndOkEmptiesTheSetting) {
    frame::savesetting(u8("lastmdbpath2"), data.filePath(u8("geloescht.mdb")));
    WscadDateienForm form(setup("wscad4"));
    EXPECT_TRUE(form.gesamtliste->text().isEmpty());
    form.okClick();
    EXPECT_TRUE(frame::getsetting(u8("lastmdbpath2"), u8("x")).toString().isEmpty());
    gewaehlt = mdb("projekt.mdb");
    WscadDateienForm wieder(setup("wscad4"));
    wieder.waehlen();
    wieder.okClick();
    EXPECT_EQ(wscadGesamtliste(), mdb("projekt.mdb"));
}

INSTANTIATE_TEST_SUITE_P(Engines, WscadFormulare, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
