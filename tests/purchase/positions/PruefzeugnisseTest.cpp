// Material test certificates: linking a purchase position with its states and filing copies
// into the orders' folders.
#include "platform/db/SqlText.h"
#include "purchase/positions/Pruefzeugnisse.h"
#include "tests/purchase/positions/PositionsTest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace mivo;
using db::Value;
namespace F = mivo::fields;
namespace B = F::bestelldetails;
namespace S = F::bestell;
namespace Z = F::zeugnis;

namespace {

// Certificates are moved and filed through a session, while the states of positions and documents
// are read back from the tables with wert(). That way a test sees what was stored, not what a
// buffer still holds.
class PruefzeugnisseTest : public test::PositionsTest {
protected:
    // The certificate must be the current row before a function under test is called, since those
    // functions are given the session and not the certificate's id.
    db::Cursor& zeugnis(db::DataSession& s, qint64 id) {
        db::Cursor& c = s.openTable(n(Z::kTable), n(Z::kTable), db::OpenSpec::byKey(n(Z::zeu_nid), id));
        c.first();
        return c;
    }
    int status(qint64 pos) { return int(wert(B::kTable, pos, B::bdt_nzeugnis).toInt()); }
    int belegstatus(qint64 doc) { return int(wert(S::kTable, doc, S::bes_nzeugnis).toInt()); }
};

TEST_P(PruefzeugnisseTest, MovingACertificateBetweenPositions) {
    // Each case moves one certificate from A to B. A keeps state 2 if another certificate remains
    // on it and falls to 0 otherwise; B gets 3 when everything was received and 2 when not.
    const struct {
        const char* name;
        bool zweitesAufA;
        bool alleErhalten;
        int statusA, statusB;
    } faelle[] = {
        {"a second certificate keeps A", true, true, 2, 3},
        {"A alone loses its state", false, true, 0, 3},
        {"not all received", false, false, 0, 2},
    };
    for (const auto& fall : faelle) {
        // Each document has a single position, so its recomputed state can be derived from that
        // position alone.
        const qint64 docA = beleg(0, 0, {{S::bes_nzeugnis, Value(2)}});
        const qint64 docB = beleg(0, 0, {{S::bes_caufnr, Value("A-1; A-2")}});
        const qint64 a = position(docA, {{B::bdt_nzeugnis, Value(2)}});
        const qint64 b = position(docB, {{B::bdt_nzeugnis, Value(2)}});
        const qint64 z = f().insert(Z::kTable, {{Z::zeu_nbdtid, Value(a)}});
        if (fall.zweitesAufA)
            f().insert(Z::kTable, {{Z::zeu_nbdtid, Value(a)}});
        // No answer is queued because no message is expected; the texts are printed if the link
        // fails.
        frame::ScriptedMessageService messages;
        db::DataSession s(db());
        zeugnis(s, z);
        ASSERT_TRUE(purchase::positions::zeugnisVerknuepfen(s, b, fall.alleErhalten)) << fall.name << messages.shownTexts().join(QStringLiteral("|")).toStdString();
        EXPECT_EQ(status(a), fall.statusA) << fall.name;
        EXPECT_EQ(status(b), fall.statusB) << fall.name;
        // The table is read without a commit in the test, so the function has to store the link
        // itself.
        EXPECT_EQ(wert(Z::kTable, z, Z::zeu_nbdtid).toInt(), b) << fall.name;
        // The order numbers come from document B and are copied as written, separator included.
        EXPECT_EQ(wert(Z::kTable, z, Z::zeu_cauftrag).toString(), QStringLiteral("A-1; A-2")) << fall.name;
        // Both documents recomputed: A's only position state 0 gives 1, B's state as its position.
        EXPECT_EQ(belegstatus(docA), fall.statusA == 0 ? 1 : 2) << fall.name;
        EXPECT_EQ(belegstatus(docB), fall.statusB) << fall.name;
    }
}

TEST_P(PruefzeugnisseTest, MissingPositionRollsTheLinkBack) {
    const qint64 docA = beleg(0, 0, {{S::bes_nzeugnis, Value(2)}});
    const qint64 a = position(docA, {{B::bdt_nzeugnis, Value(2)}});
    // The certificate starts with its own order text, so an overwritten field would be noticed as
    // well as a changed link.
    const qint64 z = f().insert(Z::kTable, {{Z::zeu_nbdtid, Value(a)}, {Z::zeu_cauftrag, Value("A-7")}});
    frame::ScriptedMessageService messages;
    messages.answerMessage(frame::ResultOk);
    db::DataSession s(db());
    db::Cursor& c = zeugnis(s, z);
    EXPECT_FALSE(purchase::positions::zeugnisVerknuepfen(s, 4711, true));
    EXPECT_EQ(messages.shownTexts(), QStringList{QStringLiteral("Bestell-Position nicht gefunden")});
    // Buffer and table are both checked. A wrong link left in the buffer would be written by a
    // later commit of the same session.
    EXPECT_EQ(c.value(n(Z::zeu_nbdtid)).toInt(), a) << "the buffer keeps the old link";
    EXPECT_EQ(c.value(n(Z::zeu_cauftrag)).toString(), QStringLiteral("A-7"));
    EXPECT_EQ(wert(Z::kTable, z, Z::zeu_nbdtid).toInt(), a);
    EXPECT_EQ(status(a), 2);
    EXPECT_EQ(belegstatus(docA), 2);
}

TEST_P(PruefzeugnisseTest, SavingFilesCopiesIntoEveryOrderFolder) {
    QTemporaryDir ablage, quelle;
    const QString datei = QDir(quelle.path()).filePath(QStringLiteral("PZ-1.pdf"));
    {
        // The block ends the life of the QFile, which closes it and writes its content to disk
        // before anything is copied.
        QFile out(datei);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("Zeugnis");
    }
    // This path is never created, so the list holds one file that can be copied and one that
    // cannot.
    const QString weg = QDir(quelle.path()).filePath(QStringLiteral("weg.pdf"));
    const qint64 doc = beleg(0, 0, {{S::bes_caufnr, Value("A-1;A-2")}});
    const qint64 pos = position(doc, {{B::bdt_nzeugnis, Value(3)}});
    // The memo keeps one path per entry, separated by a carriage return.
    const qint64 z = f().insert(Z::kTable, {{Z::zeu_nbdtid, Value(pos)}, {Z::zeu_mdatei, Value::memo(datei + QStringLiteral("\r") + weg)}});
    db::DataSession s(db());
    zeugnis(s, z);
    {
        frame::ScriptedMessageService messages;
        messages.answerMessage(frame::ResultOk);
        ASSERT_TRUE(purchase::positions::zeugnisSpeichern(s, ablage.path()));
        // The missing file is named in a message, and after OK the remaining file is still filed.
        EXPECT_EQ(messages.shownTexts(), QStringList{QStringLiteral("Diese Dateien wurden nicht gefunden und werden nicht abgelegt:\n") + weg});
    }
    EXPECT_EQ(wert(Z::kTable, z, Z::zeu_mdatei).toString(), datei + QStringLiteral("\r") + weg) << "the stored list stays";
    for (const char* auftrag : {"A-1", "A-2"}) {
        // The target is the filing folder, then the order number, then Prüfzeugnisse. The
        // temporary folder starts empty, so the call has to create these levels.
        const QDir ordner(QDir(ablage.path()).filePath(QStringLiteral("%1/Prüfzeugnisse").arg(QString::fromUtf8(auftrag))));
        EXPECT_TRUE(QFile::exists(ordner.filePath(QStringLiteral("PZ-1.pdf")))) << auftrag;
        EXPECT_FALSE(QFile::exists(ordner.filePath(QStringLiteral("weg.pdf")))) << auftrag;
    }
    // The document was created without a certificate state, so the 3 must have been taken over
    // from its position by the save.
    EXPECT_EQ(belegstatus(doc), 3);
    // A position deleted meanwhile loses the link on OK and files nothing.
    db().exec(db::sqlText(u"UPDATE {} SET \"row_deleted\" = %1 WHERE {} = ?", B::kTable, B::bdt_nid).arg(db().trueLiteral()), {pos});
    // The position was marked as deleted outside the first session, so a new one reads the
    // certificate again.
    db::DataSession s2(db());
    zeugnis(s2, z);
    // Losing the link still counts as a successful save; the stored 0 shows that the link was
    // dropped.
    ASSERT_TRUE(purchase::positions::zeugnisSpeichern(s2, ablage.path()));
    EXPECT_EQ(wert(Z::kTable, z, Z::zeu_nbdtid).toInt(), 0);
}

TEST_P(PruefzeugnisseTest, FilingIntoOrderFoldersStopsAtAnUnknownOrder) {
    namespace A = F::auftrag;
    // A-1 and A-3 exist and A-2 does not, which puts the unknown order in the middle of the list.
    f().insert(A::kTable, {{A::auf_cfaufnr, Value("A-1")}});
    f().insert(A::kTable, {{A::auf_cfaufnr, Value("A-3")}});
    QTemporaryDir ablage, quelle;
    const QString datei = QDir(quelle.path()).filePath(QStringLiteral("PZ.pdf"));
    {
        QFile out(datei);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    }
    frame::ScriptedMessageService messages;
    messages.answerMessage(frame::ResultOk);
    db::DataSession s(db());
    // Orders are handled in the order given. A-1 is filed and counted, A-2 ends the run, and A-3
    // is not reached although it exists. The copy made for A-1 stays.
    EXPECT_EQ(purchase::positions::zeugnisInAuftragsordner(s, ablage.path(), QStringLiteral("A-1, A-2, A-3"), {datei}), 1);
    EXPECT_EQ(messages.shownTexts(), QStringList{QStringLiteral("Auftrag A-2 nicht gefunden, bitte prüfen Sie die Auftrags-Nr.")});
    EXPECT_TRUE(QFile::exists(QDir(ablage.path()).filePath(QStringLiteral("A-1/Prüfzeugnisse/PZ.pdf"))));
    EXPECT_FALSE(QFile::exists(QDir(ablage.path()).filePath(QStringLiteral("A-3/Prüfzeugnisse/PZ.pdf"))));
}

TEST(PruefzeugnisTexteTest, OrderNumbersAndFiles) {
    // Comma and semicolon both separate, blanks around a number are cut off, and the empty pieces
    // left by ";;" are dropped.
    EXPECT_EQ(purchase::positions::auftragsnummern(QStringLiteral(" A-1, A-2;A-3 ;; ")),
              (QStringList{QStringLiteral("A-1"), QStringLiteral("A-2"), QStringLiteral("A-3")}));
    // A line feed after the carriage return must not end up in the next path, and a trailing
    // separator must not add an empty entry.
    EXPECT_EQ(purchase::positions::zeugnisdateien(QStringLiteral("/a/x.pdf\r\n/b/y.pdf\r")), (QStringList{QStringLiteral("/a/x.pdf"), QStringLiteral("/b/y.pdf")}));
}

// PruefzeugnisTexteTest is a plain TEST without a database and therefore needs no engine.
INSTANTIATE_TEST_SUITE_P(Engines, PruefzeugnisseTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
