// DSTV-NC header blocks into the saw optimiser's cutting list: the fields of the ST block with
// comments and any line end, the parts from 800 mm, the records byte for byte against a list
// rendered apart from this code, the bar lengths, the order number of a first file naming none,
// and files or values the list cannot take.
#include "exchange/cad/DstvNc.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mivo::exchange::cad;

namespace {

// The macro has to expand to a string literal, because QStringLiteral builds the text at compile
// time.
const QString kFixtures = QStringLiteral(MIVO_CAD_FIXTURES);
QString nc() { return kFixtures + QStringLiteral("/nc"); }

// A file that cannot be opened reads as empty, so a comparison with its content means something
// only where the other side is known to hold bytes.
QByteArray datei(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE returns from the function it stands in, which is why this helper is void. When it
// fails the test is marked as failed, but the calling test runs on after the call.
void schreiben(const QString& pfad, const QByteArray& inhalt) {
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

QVector<NcTeil> alle() {
    NcOrdner o = ncOrdnerLesen(ncDateien(nc()), [](const QString&) {});
    EXPECT_TRUE(o.fehler.isEmpty()) << o.fehler.toStdString();
    return o.teile;
}

// An ST block with `kopf` lines after "ST" (a full header has 24), then a BO block.
QByteArray kopf(int zeilen, const char* laenge = "1000.00") {
    QByteArray b = "ST\n";
    for (int i = 2; i <= zeilen + 1; ++i)
        b += i == 10 ? QByteArray("  ") + laenge + "\n" : i == 8 ? QByteArray("  HEA100\n") : QByteArray("  1\n");
    return b + "BO\n  v 10.00\nEN\n";
}

}  // namespace

TEST(DstvNc, FolderListsNcAndNc1FilesInAnyCase) {
    QStringList namen;
    for (const QString& d : ncDateien(nc()))
        namen << QFileInfo(d).fileName();
    EXPECT_EQ(namen, (QStringList{"t1.nc", "t2.NC1", "t3.nc", "t4.nc", "t5.nc", "t6.nc"}));
}

TEST(DstvNc, HeaderFieldsSkipCommentsAndKeepTheFileBytes) {
    const NcLesung l = ncDateiLesen(nc() + QStringLiteral("/t1.nc"));
    ASSERT_TRUE(l.teil) << l.fehler.toStdString();
    const NcTeil& t = *l.teil;
    EXPECT_EQ(t.auftragsnr, "4711");
    EXPECT_EQ(t.zeichnungsnr, "Z-101");
    EXPECT_EQ(t.posnr, "101");
    EXPECT_EQ(t.werkstoff, "S235JR");
    EXPECT_EQ(t.anzahl, 2);
    EXPECT_EQ(t.profil, "HEA200");
    EXPECT_EQ(t.profilart, "I");
    EXPECT_DOUBLE_EQ(t.laenge, 9591.0) << "the comment between the header lines shifts nothing";
    EXPECT_DOUBLE_EQ(t.breite, 190.0);
    EXPECT_DOUBLE_EQ(t.bd, 6.5);
    EXPECT_DOUBLE_EQ(t.gewicht, 42.3);
    EXPECT_EQ(t.info1, QString::fromUtf8("Stütze Achse A"));
    EXPECT_EQ(t.info3, "Halle 3");
    for (const char* name : {"/t2.NC1", "/t3.nc"}) {  // LF and CR alone
        const NcLesung andere = ncDateiLesen(nc() + QString::fromLatin1(name));
        ASSERT_TRUE(andere.teil) << name;
        EXPECT_EQ(andere.teil->profil, "HEA200") << name;
    }
}

TEST(DstvNc, PartsFrom800MillimetresByProfileSteelAndLength) {
    QStringList reihe;
    for (const NcTeil& t : ncSchnittteile(alle()))
        reihe << t.posnr;
    EXPECT_EQ(reihe, (QStringList{"104", "102", "101", "106", "105"})) << "799.99 mm left out, 800 mm kept";
}

TEST(DstvNc, CuttingListEqualsTheRenderedList) {
    const QVector<NcTeil> teile = ncSchnittteile(alle());
    // The second argument is the index of the part whose order number goes into the list.
    const OptiDatei o = optiSchreiben(teile, 0);
    ASSERT_TRUE(o.fehler.isEmpty()) << o.fehler.toStdString();
    EXPECT_EQ(o.inhalt, datei(kFixtures + QStringLiteral("/schnittliste.opti")));
    // No line breaks: $0, $1, four parts (the plate has none), one bar kind (the longest IPE
    // part fits no bar), $9.
    EXPECT_EQ(o.inhalt.size(), 21 + 79 + 120 * 4 + 151 * 1 + 2);
    EXPECT_FALSE(o.inhalt.contains('\n'));
    // The records have fixed widths, so places can be counted: $0 and $1 take 21 + 79 = 100 bytes,
    // the first part starts at 100 and the second at 220. 800 mm gives 80000, five digits after
    // two blanks.
    EXPECT_EQ(o.inhalt.mid(100 + 7, 7), "  80000") << "length × 100 right-aligned in seven places";
    EXPECT_EQ(o.inhalt.mid(220 + 7, 7), " 959100") << "one leading blank for six digits";
}

TEST(DstvNc, BarLengthIsTheFirstGreaterThanPartClampAndCut) {
    const struct {
        double teil;
        // The pairs sit on both sides of each switch. A whole-number allowance of 409 mm fits
        // them: 9590 + 409 = 9999 is below 10000, while 9591 + 409 = 10000 is not, so the next bar
        // is taken. A result of 0 means that no bar is long enough.
        int stange;
    } faelle[] = {{800, 10000}, {9590, 10000}, {9591, 12000}, {11590, 12000}, {11591, 15000}, {17590, 18000}, {17591, 0}, {20000, 0}};
    for (const auto& f : faelle)
        EXPECT_EQ(stangenlaenge(f.teil), f.stange) << f.teil;
}

TEST(DstvNc, FirstFileWithoutOrderNumberTakesTheSettingOrNothing) {
    QTemporaryDir ordner;
    for (const QString& d : ncDateien(nc()))
        QFile::copy(d, ordner.filePath(QFileInfo(d).fileName()));
    QByteArray erste = datei(ordner.filePath(QStringLiteral("t1.nc")));
    erste.replace("  4711\r\n", "-\r\n");
    // QFile::copy can carry the permissions of the fixture over, and a read-only copy could not be
    // opened for writing. Removing it first lets the changed content go into a new file.
    QFile::remove(ordner.filePath(QStringLiteral("t1.nc")));
    schreiben(ordner.filePath(QStringLiteral("t1.nc")), erste);

    // The $1 record starts at byte 21, after $0. Its first nine bytes are "$1" and the order
    // number filled with zeros to seven digits, so 815 becomes 0000815 and an empty setting
    // 0000000.
    for (const auto& [einstellung, satz] : {std::pair{QString(), QByteArray("$10000000")}, std::pair{QStringLiteral("815"), QByteArray("$10000815")}}) {
        // Read again in each pass, because ncAuftragsnrErsetzen changes the parts in place and the
        // second setting needs the numbers as the files give them.
        NcOrdner o = ncOrdnerLesen(ncDateien(ordner.path()), [](const QString&) {});
        ncAuftragsnrErsetzen(o.teile, einstellung);
        for (const NcTeil& t : o.teile)
            EXPECT_EQ(t.auftragsnr, einstellung) << "every row, not only the first file's";
        const OptiDatei l = optiSchreiben(ncSchnittteile(o.teile), 0);
        EXPECT_EQ(l.inhalt.mid(21, 9), satz);
    }
    // Without a setting the list is the rendered one with zeros for the order.
    NcOrdner o = ncOrdnerLesen(ncDateien(ordner.path()), [](const QString&) {});
    ncAuftragsnrErsetzen(o.teile, QString());
    EXPECT_EQ(optiSchreiben(ncSchnittteile(o.teile), 0).inhalt, datei(kFixtures + QStringLiteral("/schnittliste_ohne_auftrag.opti")));
}

TEST(DstvNc, ValuesTooLargeForTheirFieldRefuseTheListNamingThePart) {
    const QVector<NcTeil> gut = ncSchnittteile(alle());
    const struct {
        const char* was;
        // A plain function pointer is enough, as the lambdas below capture nothing. The length of
        // 100000 mm fails because times 100 it has eight digits and its field has seven places.
        void (*aendern)(NcTeil&);
    } faelle[] = {
        {"Die Länge", [](NcTeil& t) { t.laenge = 100000; }},
        {"Die Profilhöhe", [](NcTeil& t) { t.breite = 1000; }},
        {"Die Anzahl", [](NcTeil& t) { t.anzahl = 100000; }},
    };
    for (const auto& f : faelle) {
        // Each case changes its own copy, so one oversized value does not carry into the next.
        // Index 1 is part 102 in the sorted order checked above, hence the number expected in the
        // message.
        QVector<NcTeil> teile = gut;
        f.aendern(teile[1]);
        const OptiDatei o = optiSchreiben(teile, 0);
        EXPECT_TRUE(o.inhalt.isEmpty()) << f.was;
        EXPECT_TRUE(o.fehler.contains(QStringLiteral("Das Teil 102"))) << o.fehler.toStdString();
        EXPECT_TRUE(o.fehler.contains(QString::fromUtf8(f.was))) << o.fehler.toStdString();
    }
    QVector<NcTeil> teile = gut;
    // Eight digits are one more than the order field of the $1 record holds.
    teile[0].auftragsnr = QStringLiteral("12345678");
    EXPECT_TRUE(optiSchreiben(teile, 0).fehler.contains(QStringLiteral("Die Auftragsnummer")));
    EXPECT_TRUE(optiSchreiben(teile, 1).fehler.isEmpty()) << "only the part the grid stands on gives the order number";
}

TEST(DstvNc, ShortOrMissingHeaderNamesFileAndLineAndTakesNothing) {
    QTemporaryDir ordner;
    schreiben(ordner.filePath(QStringLiteral("a.nc")), kopf(24));
    schreiben(ordner.filePath(QStringLiteral("b.nc")), kopf(20));
    schreiben(ordner.filePath(QStringLiteral("c.nc")), "** nur Kommentar\nBO\n");
    EXPECT_TRUE(ncDateiLesen(ordner.filePath(QStringLiteral("a.nc"))).teil);

    const NcLesung kurz = ncDateiLesen(ordner.filePath(QStringLiteral("b.nc")));
    EXPECT_FALSE(kurz.teil);
    EXPECT_TRUE(kurz.fehler.contains(QDir::toNativeSeparators(ordner.filePath(QStringLiteral("b.nc")))));
    EXPECT_TRUE(kurz.fehler.contains(QStringLiteral("Zeile 22"))) << kurz.fehler.toStdString();
    EXPECT_TRUE(kurz.fehler.contains(QStringLiteral("nur 21 von 25"))) << kurz.fehler.toStdString();

    EXPECT_TRUE(ncDateiLesen(ordner.filePath(QStringLiteral("c.nc"))).fehler.contains(QStringLiteral("Zeile 2")));
    EXPECT_FALSE(ncDateiLesen(ordner.filePath(QStringLiteral("fehlt.nc"))).fehler.isEmpty());

    // a.nc is good and was read alone above, so an empty result here shows that parts already read
    // are dropped when a later file fails.
    const NcOrdner o = ncOrdnerLesen(ncDateien(ordner.path()), [](const QString&) {});
    EXPECT_TRUE(o.teile.isEmpty()) << "a bad file stops the read: nothing is taken over";
    EXPECT_TRUE(o.fehler.contains(QStringLiteral("b.nc")));
}
