// The construction program's last report filed with an order on both engines: the copy in the
// order's folder below the document folder (order number without its special characters, the
// report's name with a time stamp), else the program's attachment folder, and one task of the
// order pointing at it; nothing without a program, a report or an order.
#include "exchange/cad/LogikalReport.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "tests/exchange/cad/LogikalAttrappe.h"
#include "tests/exchange/cad/LogikalFixture.h"

#include <QSqlQuery>
#include <QTemporaryDir>

using namespace mivo;
using namespace mivo::exchange::cad;

namespace {

namespace A = fields::auftrag;
namespace T = fields::aufgaben;
// A fixed time makes the results predictable: the file name gets the stamp 20241220084705 and the
// task the time 08:47:05.
const QDateTime kJetzt(QDate(2024, 12, 20), QTime(8, 47, 5));

// Prepares an order, a report file and the filing settings, but no construction program and no
// target folder. Each test adds these itself, as they decide where the report goes and whether it
// is filed.
class Berichtablage : public ::testing::TestWithParam<db::Engine> {
protected:
    Berichtablage() : db(test::LogikalTenant::forEngine(GetParam()).db()) {
        // The number contains a hyphen and a slash, so the folder name AB2417 proves that both are
        // removed. The address 55 is stored in the order and nowhere else, so a task that has it
        // must have read the order.
        db.exec(db::sqlText(u"INSERT INTO {} ({}, {}, {}) VALUES (?, ?, ?)", A::kTable, A::auf_nid, A::auf_cfaufnr, A::auf_nadrid),
                {kAuftrag, QStringLiteral("AB-24/17"), 55});
        bericht = QDir(wurzel.path()).filePath(QStringLiteral("logikal/Kalk.pdf"));
        // QFile does not create folders, so opening the report would fail without this.
        QDir().mkpath(QFileInfo(bericht).absolutePath());
        QFile f(bericht);
        f.open(QIODevice::WriteOnly);
        f.write("%PDF-1.4 Kalkulation");
        ablage.programmordner = QDir(wurzel.path()).filePath(QStringLiteral("programm"));
        ablage.benutzer = 9;
        ablage.jetzt = kJetzt;
    }
    db::DataSession& session() { return sitzung; }
    int aufgaben() { return db.scalar(db::sqlText(u"SELECT COUNT(*) FROM {}", T::kTable)).toInt(); }

    static constexpr qint64 kAuftrag = 4242;
    // Has to stay above sitzung: members are initialised in the order of their declaration, and
    // the session is built from this reference.
    db::Database& db;
    db::DataSession sitzung{db};
    QTemporaryDir wurzel;
    QString bericht;
    Berichtsablage ablage;
    frame::ScriptedMessageService meldungen;
};

}  // namespace

TEST_P(Berichtablage, TheReportGoesIntoTheOrdersFolderAndBecomesATask) {
    // Puts the test's program in place for as long as this object lives.
    test::LogikalEingesetzt logikal;
    // The path is given with the platform's separators, as opposed to the forward slashes of Qt
    // used elsewhere in the test.
    logikal.programm->bericht = QDir::toNativeSeparators(bericht);
    ablage.documentpath = QDir(wurzel.path()).filePath(QStringLiteral("auftraege"));
    QString ziel;
    ASSERT_TRUE(addreport(session(), kAuftrag, QStringLiteral("Kalkulation Logikal"), ablage, &ziel));
    EXPECT_EQ(ziel, QDir(ablage.documentpath).filePath(QStringLiteral("AB2417/Kalk20241220084705.pdf")));
    // Reading the copy back shows that the content arrived and not merely a file of that name.
    QFile kopie(ziel);
    ASSERT_TRUE(kopie.open(QIODevice::ReadOnly));
    EXPECT_EQ(kopie.readAll(), QByteArray("%PDF-1.4 Kalkulation"));

    // The checks below go by column index, so the order of this list and theirs have to be changed
    // together.
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {}, {}, {} FROM {}", T::auf_ntyp, T::auf_nprio, T::auf_ddate,
                                      T::auf_ctime, T::auf_cbetreff, T::auf_mmemo, T::auf_manhang, T::auf_nadrid, T::auf_naufid,
                                      T::auf_nuser2, T::kTable));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
    EXPECT_EQ(q.value(1).toInt(), 2);
    EXPECT_EQ(q.value(2).toDate(), kJetzt.date());
    EXPECT_EQ(q.value(3).toString().trimmed(), QStringLiteral("08:47:05"));
    EXPECT_EQ(q.value(4).toString().trimmed(), QStringLiteral("Kalkulation Logikal"));
    EXPECT_EQ(q.value(5).toString(), QStringLiteral("Kalkulation Logikal"));
    // The task stores the path with native separators, while addreport returns it with forward
    // slashes.
    EXPECT_EQ(q.value(6).toString(), QDir::toNativeSeparators(ziel));
    EXPECT_EQ(q.value(7).toLongLong(), 55);
    EXPECT_EQ(q.value(8).toLongLong(), kAuftrag);
    EXPECT_EQ(q.value(9).toLongLong(), 9);
    // One filing makes exactly one task.
    EXPECT_FALSE(q.next());
}

// With both folders set, the one for prints wins. With both empty, the report goes below the
// program folder, into a folder named after the order's key (AU4242) and not its number.
TEST_P(Berichtablage, TheFolderForPrintsComesFirstAndWithoutBothTheOrdersAttachments) {
    test::LogikalEingesetzt logikal;
    logikal.programm->bericht = bericht;
    ablage.ausdrucke = QDir(wurzel.path()).filePath(QStringLiteral("ausdrucke"));
    ablage.documentpath = QDir(wurzel.path()).filePath(QStringLiteral("auftraege"));
    QString ziel;
    ASSERT_TRUE(addreport(session(), kAuftrag, QStringLiteral("K"), ablage, &ziel));
    EXPECT_TRUE(ziel.startsWith(ablage.ausdrucke + QStringLiteral("/AB2417/"))) << ziel.toStdString();
    ablage.ausdrucke.clear();
    ablage.documentpath.clear();
    ASSERT_TRUE(addreport(session(), kAuftrag, QStringLiteral("K"), ablage, &ziel));
    EXPECT_EQ(ziel, QDir(ablage.programmordner).filePath(QStringLiteral("Anhänge/AU4242/Kalk20241220084705.pdf")));
    // Each of the two filings made its own task.
    EXPECT_EQ(aufgaben(), 2);
}

TEST_P(Berichtablage, NothingIsFiledWithoutProgramReportOrOrder) {
    ablage.documentpath = QDir(wurzel.path()).filePath(QStringLiteral("auftraege"));
    {
        // The inner block ends this object's life before the next one puts a program in place; the
        // two must not overlap.
        test::LogikalEingesetzt ohne(false);
        EXPECT_FALSE(addreport(session(), kAuftrag, QStringLiteral("K"), ablage));
        EXPECT_TRUE(meldungen.shownTexts().contains(QStringLiteral("Konstruktionsprogramm nicht verfügbar")));
    }
    test::LogikalEingesetzt logikal;
    // Two ways of having no report: the program names none, or it names a file that does not
    // exist.
    for (const QString& genannt : {QString(), QDir(wurzel.path()).filePath(QStringLiteral("fehlt.pdf"))}) {
        logikal.programm->bericht = genannt;
        EXPECT_FALSE(addreport(session(), kAuftrag, QStringLiteral("K"), ablage)) << genannt.toStdString();
    }
    logikal.programm->bericht = bericht;
    // The program and the report are valid at this point, so the refusal can come only from the
    // unknown order.
    EXPECT_FALSE(addreport(session(), kAuftrag + 1, QStringLiteral("K"), ablage)) << "no such order";
    EXPECT_EQ(aufgaben(), 0);
    // The folder was set but never created, so a refused filing leaves no empty folders behind
    // either.
    EXPECT_FALSE(QFileInfo::exists(ablage.documentpath));
}

INSTANTIATE_TEST_SUITE_P(Engines, Berichtablage, ::testing::ValuesIn(test::engines()), test::EngineParamName());
