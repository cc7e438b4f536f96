// The import assistant's window: titles and fields linked with the arrow button, a filter saved
// under a typed name and loaded again in a later window, a name with a folder part refused with
// nothing written, and OK leaving the caller's unsaved rows alone (both engines).
#include "exchange/forms/ImportassistentForm.h"
#include "frame/core/AppContext.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "tests/exchange/cad/LogikalAttrappe.h"
#include "tests/exchange/cad/LogikalFixture.h"
#include "ui/base/BaseButton.h"

#include <QComboBox>
#include <QDirIterator>
#include <QListWidget>
#include <QTemporaryDir>

using namespace mivo;
using namespace mivo::exchange::forms;

namespace {

QString u8(const char* t) { return QString::fromUtf8(t); }
namespace P = fields::preisklassen;

void waehle(QListWidget* liste, const QStringList& texte) {
    for (int i = 0; i < liste->count(); ++i)
        liste->item(i)->setSelected(texte.contains(liste->item(i)->text()));
}

class Importassi : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        settings = frame::LocalSettings::open(programm.filePath(u8("settings.db")));
        frame::appContext().services.localSettings = settings.get();
        ordnerVorher = frame::appContext().paths.cdefpath;
        frame::appContext().paths.cdefpath = programm.path();
        vorher = importassiDialoge();
        importassiDialoge().filtername = [this]() -> std::optional<QString> {
            if (namen.isEmpty())
                return std::nullopt;
            return namen.takeFirst();
        };
    }
    void TearDown() override {
        importassiDialoge() = vorher;
        frame::appContext().paths.cdefpath = ordnerVorher;
        frame::appContext().services.localSettings = nullptr;
    }
    std::unique_ptr<ImportassistentForm> fenster(db::Database& db, db::DataSession* geteilt = nullptr) {
        ui::FormSetup s;
        s.database = &db;
        s.sharedSession = geteilt;
        s.formName = u8("importassi");
        return std::make_unique<ImportassistentForm>(s, QStringList{u8("Pos"), QString(), u8("Länge"), u8("Breite")}, programm.path());
    }
    QStringList dateien() {
        QStringList d;
        for (QDirIterator it(programm.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            if (const QString f = it.next(); !f.contains(u8("settings")))
                d << QDir(programm.path()).relativeFilePath(f);
        return d;
    }

    QTemporaryDir programm;
    std::unique_ptr<frame::LocalSettings> settings;
    ImportassiDialoge vorher;
    QString ordnerVorher;
    QStringList namen;
    frame::ScriptedMessageService meldungen;
};

}  // namespace

TEST_P(Importassi, LinksAreSavedAsAFilterAndLoadedAgainInTheNextWindow) {
    db::Database& db = test::LogikalTenant::forEngine(GetParam()).db();
    auto form = fenster(db);
    EXPECT_EQ(form->windowTitle(), u8("Import"));
    EXPECT_EQ(form->felder->count(), 4);
    EXPECT_EQ(form->felder->item(1)->text(), QString()) << "an empty header cell stays in its place";
    EXPECT_EQ(form->mivoFelder->count(), 10);
    EXPECT_FALSE(form->verknuepfenKnopf->isEnabled());
    EXPECT_FALSE(form->entfernenKnopf->isEnabled());

    waehle(form->felder, {u8("Länge"), u8("Breite")});
    waehle(form->mivoFelder, {u8("Abmessungen")});
    form->verknuepfen();
    waehle(form->felder, {u8("Pos")});
    waehle(form->mivoFelder, {});
    form->verknuepfen();
    EXPECT_EQ(form->links(), (QStringList{u8("[Länge][Breite]->[Abmessungen]"), u8("[Pos]->")}));
    form->verknuepft->item(1)->setSelected(true);
    form->entfernen();
    EXPECT_EQ(form->links(), QStringList{u8("[Länge][Breite]->[Abmessungen]")});

    namen = {u8("Bleche.fil")};
    ASSERT_TRUE(form->speichern());
    EXPECT_EQ(form->importfilter->findText(u8("Bleche.fil")), -1) << "offered from the next window on";
    form->okClick();
    EXPECT_FALSE(form->labort);

    auto spaeter = fenster(db);
    const int i = spaeter->importfilter->findText(u8("Bleche.fil"));
    ASSERT_GE(i, 0);
    spaeter->importfilter->setCurrentIndex(i);
    emit spaeter->importfilter->textActivated(u8("Bleche.fil"));
    EXPECT_EQ(spaeter->links(), QStringList{u8("[Länge][Breite]->[Abmessungen]")});
    spaeter->cancelClick();
    EXPECT_TRUE(spaeter->labort);
}

TEST_P(Importassi, ANameWithAFolderPartIsRefusedInGermanAndNothingWritten) {
    db::Database& db = test::LogikalTenant::forEngine(GetParam()).db();
    auto form = fenster(db);
    form->verknuepft->addItem(u8("[Pos]->[Pos.-Nr.]"));
    for (const char* name : {"../raus.fil", "unter/raus.fil", "..\\raus.fil"}) {
        namen = {u8(name)};
        EXPECT_FALSE(form->speichern()) << name;
        ASSERT_FALSE(meldungen.shownTexts().isEmpty());
        EXPECT_TRUE(meldungen.shownTexts().back().contains(u8("darf keinen Ordner enthalten"))) << meldungen.shownTexts().back().toStdString();
    }
    namen.clear();
    EXPECT_FALSE(form->speichern()) << "a cancelled name saves nothing";
    EXPECT_TRUE(dateien().isEmpty()) << dateien().join(u8(", ")).toStdString();
    EXPECT_FALSE(QFileInfo::exists(QDir(programm.path()).filePath(u8("../raus.fil"))));
}

TEST_P(Importassi, OkLeavesTheCallersUnsavedRowsToTheCaller) {
    db::Database& db = test::LogikalTenant::forEngine(GetParam()).db();
    db::DataSession caller(db);
    db::Cursor& c = caller.openTable(u8(P::kTable), u8(P::kTable));
    c.appendWithDefaults();
    c.setValue(u8(P::prk_cbez), db::Value(u8("Standard")));
    auto form = fenster(db, &caller);
    form->okClick();
    EXPECT_FALSE(form->labort);
    EXPECT_TRUE(c.hasPendingChanges());
    EXPECT_EQ(db.scalar(db::sqlText(u"SELECT COUNT(*) FROM {}", P::kTable)).toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, Importassi, ::testing::ValuesIn(mivo::test::engines()), mivo::test::EngineParamName());
