// The field mapping as the outside-data form's "Feldzuordnung" opens it: over a view that is a
// stored query on its own connection, offering the columns that query gives; a source that
// cannot be reached keeps the form shut and says why.
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/EntryForms.h"
#include "masters/catalogues/forms/FeldzuordnungForm.h"
#include "office/documents/ExternDaten.h"
#include "tests/app/program/ProgramTenant.h"
#include "ui/base/BaseButton.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>

namespace mivo::test {
namespace {

QString s(const char* t) { return QString::fromUtf8(t); }
namespace od = office::documents;

class FeldzuordnungCallers : public ProgramTenant {
protected:
    void SetUp() override {
        ProgramTenant::SetUp();
        ASSERT_TRUE(QFile::link(s(MIVO_SOURCE_DIR "/menu"), home.filePath(s("menu"))));
    }
    // A small outside database: its rows read over ODBC, never through the tenant.
    QString altbestand() {
        const QString datei = home.filePath(s("altbestand.db"));
        {
            QSqlDatabase alt = QSqlDatabase::addDatabase(s("QSQLITE"), s("feldzuordnung-altbestand"));
            alt.setDatabaseName(datei);
            EXPECT_TRUE(alt.open());
            QSqlQuery q(alt);
            EXPECT_TRUE(q.exec(s("CREATE TABLE kunden (kname VARCHAR(40), kort VARCHAR(40), ktage INTEGER)")));
            EXPECT_TRUE(q.exec(s("INSERT INTO kunden VALUES ('Altkunde', 'Hof', 14)")));
            alt.close();
        }
        QSqlDatabase::removeDatabase(s("feldzuordnung-altbestand"));
        return datei;
    }
    void ansichtAnlegen(const QString& datenquelle) {
        od::ExterneVerbindung v;
        v.name = s("Altbestand");
        v.datenquelle = datenquelle;
        od::ExterneAnsicht a = od::ansichtOeffnen(*db, s("ANSICHT_ALTKUNDEN"));
        a.verbindung = od::verbindungSpeichern(*db, v, false);
        a.sql = s("SELECT kort, kname FROM kunden");
        od::ansichtSpeichern(*db, a);
    }
};

TEST_P(FeldzuordnungCallers, AnOutsideViewOffersTheColumnsOfItsQuery) {
    frame::ScriptedMessageService messages;
    ansichtAnlegen(s("Driver=SQLite3;Database=%1;").arg(altbestand()));
    QStringList spalten;
    bool gesehen = false;
    QTimer::singleShot(0, [&] {
        if (auto* f = qobject_cast<masters::catalogues::FeldzuordnungForm*>(QApplication::activeModalWidget())) {
            gesehen = true;
            for (int i = 0; i < f->spalten->count(); ++i)
                spalten << f->spalten->itemText(i);
            f->ok->click();
        }
    });
    EXPECT_TRUE(nav::openEntryForm({s("feldzuordnung"), {s(" ANSICHT_ALTKUNDEN "), 1}, true, false}));
    ASSERT_TRUE(gesehen) << messages.shownTexts().join(u'\n').toStdString();
    EXPECT_EQ(spalten, (QStringList{s("kort"), s("kname")})) << "the query's columns in its order";
}

TEST_P(FeldzuordnungCallers, AnUnreachableSourceKeepsTheFormShutAndSaysWhy) {
    frame::ScriptedMessageService messages;
    ansichtAnlegen(s("Driver=SQLite3;Database=%1;NoCreat=1;").arg(home.filePath(s("fehlt/altbestand.db"))));
    bool gesehen = false;
    QTimer::singleShot(0, [&] {
        if (auto* f = qobject_cast<masters::catalogues::FeldzuordnungForm*>(QApplication::activeModalWidget())) {
            gesehen = true;
            f->ok->click();
        }
    });
    EXPECT_FALSE(nav::openEntryForm({s("feldzuordnung"), {s("ANSICHT_ALTKUNDEN"), 1}, true, false}));
    QApplication::processEvents();
    EXPECT_FALSE(gesehen);
    ASSERT_FALSE(messages.shown().empty());
    const QString text = messages.shown().back().text;
    EXPECT_TRUE(text.startsWith(s("Die Ansicht „ANSICHT_ALTKUNDEN“ kann nicht geöffnet werden.\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(s("Altbestand"))) << "the connection is named: " << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, FeldzuordnungCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
