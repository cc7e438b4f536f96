// The article sync before the start on both engines: the cost type "Profile" looked up in any
// case, the previous export kept as articles.old, the fresh one made through the library and
// checked for being readable; each stop writes its protocol (lines ended CR CR LF, last line
// "Abbruch") and leaves an export that is in use, or could not be replaced, where it was.
#include "exchange/cad/Logisync.h"
#include "platform/db/SqlText.h"
#include "platform/os/ByteRangeLock.h"
#include "schema/Fields.h"
#include "tests/exchange/cad/LogikalAttrappe.h"
#include "tests/exchange/cad/LogikalFixture.h"

#include <QTemporaryDir>

using namespace mivo;
using namespace mivo::exchange::cad;

namespace {

namespace G = fields::stugrp;
const QString kFixtures = QStringLiteral(MIVO_CAD_FIXTURES);
// Fixed so that the protocol's file name can be predicted; the one-digit hour and second also show
// the zero padding: 8:47:05 becomes "08_47_05".
const QDateTime kJetzt(QDate(2024, 12, 20), QTime(8, 47, 5));

// Puts the fixtures' mdbtools folder ahead of the existing search path, so its tools are found
// first. The old PATH is saved in the initialiser, before the body changes it, and put back on
// destruction.
struct MdbtoolsAttrappe {
    MdbtoolsAttrappe() : vorher(qgetenv("PATH")) { qputenv("PATH", QFile::encodeName(kFixtures + QStringLiteral("/mdbtools:")) + vorher); }
    ~MdbtoolsAttrappe() { qputenv("PATH", vorher); }
    QByteArray vorher;
};

// Reads raw bytes without text translation, so a doubled CR stays visible. A file that can't be
// opened gives the same empty result as an empty one, hence the separate existence checks in the
// tests.
QByteArray inhalt(const QString& datei) {
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Logisync : public ::testing::TestWithParam<db::Engine> {
protected:
    Logisync() : db(test::LogikalTenant::forEngine(GetParam()).db()) {}
    void kostenart(const char* name) {
        // The counter belongs to the fixture and runs on over loop passes, so no id is used twice
        // within a test.
        db.exec(db::sqlText(u"INSERT INTO {} ({}, {}) VALUES (?, ?)", G::kTable, G::grp_nid, G::grp_cbez),
                {++nid, QString::fromUtf8(name)});
    }
    QString datei(const char* name) const { return programm.filePath(QString::fromUtf8(name)); }
    // A missing "Logisync" folder lists as empty, so "no protocol" holds whether or not the folder
    // was made.
    QStringList protokolle() const { return QDir(datei("Logisync")).entryList(QDir::Files); }

    db::Database& db;
    QTemporaryDir programm;
    MdbtoolsAttrappe attrappe;
    int nid = 0;
};

}  // namespace

TEST_P(Logisync, WithoutAProfileCostTypeItStopsAndTouchesNothing) {
    test::LogikalEingesetzt logikal;
    kostenart("Beschläge");
    // A near miss: "Profil" lacks the final e, so a search for "Profile" must not accept it.
    kostenart("Profil");
    test::schreibeExport(datei("articles.mdb"));
    const QByteArray vorher = inhalt(datei("articles.mdb"));

    const Logisynclauf lauf = logisync(db, programm.path(), kJetzt);
    EXPECT_FALSE(lauf.bereit);
    EXPECT_EQ(lauf.protokoll, QStringLiteral("Keine Kostenart Profile gefunden\r\r\nAbbruch\r\r\n"));
    EXPECT_EQ(protokolle(), QStringList{QStringLiteral("Protokoll_20.12.2024 08_47_05.txt")});
    EXPECT_EQ(inhalt(lauf.protokolldatei), lauf.protokoll.toLatin1());
    EXPECT_EQ(inhalt(datei("articles.mdb")), vorher);
    EXPECT_FALSE(QFileInfo::exists(datei("articles.old")));
    // The cost type is checked before the library is used at all, so not even a login is recorded.
    EXPECT_TRUE(logikal.programm->aufrufe.isEmpty());
}

TEST_P(Logisync, AnyCostTypeContainingProfileInAnyCaseCounts) {
    // The word at the end of a compound, in lower case inside one, and all in capitals. The passes
    // share one program folder, so the later ones start with the export of the pass before.
    for (const char* name : {"Alu-Profile", "stahlprofile", "PROFILE"}) {
        test::LogikalTenant::forEngine(GetParam()).db();
        test::LogikalEingesetzt logikal;
        kostenart(name);
        const Logisynclauf lauf = logisync(db, programm.path(), kJetzt);
        EXPECT_TRUE(lauf.bereit) << name << lauf.protokoll.toStdString();
    }
}

TEST_P(Logisync, AFreshExportReplacesThePreviousOneWhichIsKept) {
    test::LogikalEingesetzt logikal;
    kostenart("Alu-Profile");
    test::schreibeExport(datei("articles.mdb"), "{\"id\":1,\"nummer\":\"alt\"}\n");
    // With an articles.old already there, keeping the previous export has to replace it:
    // afterwards it holds "alt", and "uralt" is gone.
    test::schreibeExport(datei("articles.old"), "{\"id\":0,\"nummer\":\"uralt\"}\n");
    const QByteArray vorher = inhalt(datei("articles.mdb"));

    const Logisynclauf lauf = logisync(db, programm.path(), kJetzt);
    EXPECT_TRUE(lauf.bereit) << lauf.protokoll.toStdString();
    EXPECT_TRUE(lauf.protokoll.isEmpty());
    EXPECT_TRUE(protokolle().isEmpty()) << "a run that ends normally leaves no protocol";
    EXPECT_EQ(inhalt(datei("articles.old")), vorher);
    EXPECT_TRUE(QFileInfo::exists(datei("articles.mdb")));
    // Comparing the whole list fixes the order too: login first, the export inside the job, and
    // the job ended after it.
    EXPECT_EQ(logikal.programm->aufrufe,
              (QStringList{"anmelden", "poBegin(0)", "poSetObjDataF(7, p2.blb)", "exportExecuteEx(7, 0, 1, articles.mdb)", "poEnd(7)"}));
}

struct Abbruchfall {
    const char* name;
    bool programm, anmeldung, exportSchreibt, vorhanden, gesperrt;
    const char* grund;
    bool exportDanach;  // articles.mdb in place after the run
};

TEST_P(Logisync, EachStopWritesItsProtocolAndKeepsAnExportInPlace) {
    const Abbruchfall faelle[] = {
        {"in use", true, true, true, true, true, "Datenbank kann nicht umbenannt werden, wird noch verwendet", true},
        {"no program", false, true, true, true, false, "Konstruktionsprogramm nicht verfügbar", true},
        {"login fails", true, false, true, true, false, "Anmeldung an das Logikal fehlgeschlagen", true},
        {"login fails, none before", true, false, true, false, false, "Anmeldung an das Logikal fehlgeschlagen", false},
        {"export writes nothing", true, true, false, false, false, "Keine Verbindung zur Access Datenbank", false},
    };
    for (const Abbruchfall& f : faelle) {
        SCOPED_TRACE(f.name);
        // A new folder for each case: the fixed time gives every protocol the same name, and a
        // leftover export would falsify the cases that start without one.
        QTemporaryDir ordner;
        test::LogikalTenant::forEngine(GetParam()).db();
        kostenart("Profile");
        test::LogikalEingesetzt logikal(f.programm);
        logikal.programm->anmeldungGelingt = f.anmeldung;
        logikal.programm->exportSchreibt = f.exportSchreibt;
        const QString mdb = QDir(ordner.path()).filePath(QStringLiteral("articles.mdb"));
        if (f.vorhanden)
            test::schreibeExport(mdb);
        const QByteArray vorher = inhalt(mdb);
        // Another process reading the export holds a lock on it.
        os::ByteRangeLockFile leser;
        // The lock object is declared outside this block so that it outlives it and is still there
        // while logisync runs.
        if (f.gesperrt) {
            ASSERT_TRUE(leser.open(mdb));
            ASSERT_TRUE(leser.tryLock(0, 1, false));
        }
        const Logisynclauf lauf = logisync(db, ordner.path(), kJetzt);
        EXPECT_FALSE(lauf.bereit);
        EXPECT_EQ(lauf.protokoll, QString::fromUtf8(f.grund) + QStringLiteral("\r\r\nAbbruch\r\r\n"));
        EXPECT_TRUE(QFileInfo::exists(lauf.protokolldatei));
        EXPECT_EQ(QFileInfo::exists(mdb), f.exportDanach);
        if (f.vorhanden) {
            EXPECT_EQ(inhalt(mdb), vorher) << "the previous export stays usable";
        }
        // Holds for failed logins as well: the previous export must end up under its own name,
        // with no second copy left as articles.old.
        EXPECT_FALSE(QFileInfo::exists(QDir(ordner.path()).filePath(QStringLiteral("articles.old"))));
        // In the "in use" case the program is available, so an empty call list shows that the file
        // is tested before the login.
        if (f.gesperrt || !f.programm) {
            EXPECT_TRUE(logikal.programm->aufrufe.isEmpty());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Logisync, ::testing::ValuesIn(test::engines()), test::EngineParamName());
