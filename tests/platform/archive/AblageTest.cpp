// The description file's bytes, reading it back, and filing pairs: names in sequence, two
// filings at once, failures that must leave nothing behind.
#include "platform/archive/Ablage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <thread>

namespace mivo::archive {
namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

QString schreibe(const QDir& d, const QString& name, const QByteArray& inhalt = "%PDF") {
    QFile f(d.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
    return f.fileName();
}

QByteArray lies(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(Beschreibung, LinesAreCp1252WithCrLfAndCloseWithHash) {
    struct Fall {
        const char* wert;
        QByteArray zeile;
    } const faelle[] = {
        {"Rücksendung", QByteArray("Doktyp=R\xFC" "cksendung\r\n")},
        {"Halle 3\r\nNord\nSüd", QByteArray("Doktyp=Halle 3  Nord S\xFC" "d\r\n")},  // a line break would start a new key
        {"Preis 5 € – 日本", QByteArray("Doktyp=Preis 5 \x80 \x96 ??\r\n")},          // no cp1252 byte: "?"
        {"", QByteArray("Doktyp=\r\n")},
    };
    for (const Fall& f : faelle) {
        const QByteArray b = beschreibungBytes({{s("Firma"), s("ACME")}, {s("Doktyp"), s(f.wert)}});
        EXPECT_EQ(b, QByteArray("Firma=ACME\r\n") + f.zeile + "#\r\n") << f.wert;
        const std::optional<Beschreibung> zurueck = beschreibungAusBytes(b);
        ASSERT_TRUE(zurueck) << f.wert;
        EXPECT_EQ(zurueck->size(), 2);
        EXPECT_EQ(wert(*zurueck, s("Firma")), s("ACME"));
    }
}

TEST(Beschreibung, AnUnreadableOrUnclosedFileIsNoDescription) {
    QTemporaryDir tmp;
    const QDir d(tmp.path());
    QString fehler;
    EXPECT_FALSE(beschreibungLesen(d.filePath(s("fehlt.EID")), &fehler));
    EXPECT_TRUE(fehler.contains(s("lässt sich nicht lesen"))) << fehler.toStdString();
    EXPECT_FALSE(beschreibungLesen(schreibe(d, s("halb.EID"), "Firma=ACME\r\nNummer=4"), &fehler));  // cut off while written
    EXPECT_TRUE(fehler.contains(s("keine gültige Beschreibung"))) << fehler.toStdString();
}

Beschreibung inhalt(const QString& stamm) { return {{s("Dateiname"), stamm}}; }

TEST(Ablage, NamesFollowInSequenceAndOnlyTheStemCounts) {
    QTemporaryDir tmp;
    const QDir quelle(tmp.filePath(s("q"))), ziel(tmp.filePath(s("elo-transfer")));
    QDir().mkpath(quelle.path());
    const QString report = schreibe(quelle, s("report.pdf"));
    QStringList staemme;
    for (int i = 0; i < 3; ++i) {
        QString fehler;
        const std::optional<Ablage> a = ablegen(report, ziel.path(), inhalt, &fehler);
        ASSERT_TRUE(a) << fehler.toStdString();
        staemme << a->stamm;
        EXPECT_EQ(lies(a->kopie), QByteArray("%PDF"));
        EXPECT_EQ(lies(a->beschreibung), QByteArray("Dateiname=") + a->stamm.toLatin1() + "\r\n#\r\n");
    }
    EXPECT_EQ(staemme, (QStringList{s("report"), s("report_2"), s("report_3")}));
    ablegen(schreibe(quelle, s("A.pdf")), ziel.path(), inhalt, nullptr);
    const std::optional<Ablage> tif = ablegen(schreibe(quelle, s("A.tif")), ziel.path(), inhalt, nullptr);
    ASSERT_TRUE(tif);
    EXPECT_EQ(QFileInfo(tif->kopie).fileName(), s("A_2.tif"));
    EXPECT_EQ(QFileInfo(tif->beschreibung).fileName(), s("A_2.EID"));
    EXPECT_TRUE(ziel.entryList({s("*.tmp")}, QDir::Files).isEmpty());
}

TEST(Ablage, TwoFilingsAtOnceClaimDistinctNames) {
    QTemporaryDir tmp;
    const QDir quelle(tmp.filePath(s("q")));
    QDir().mkpath(quelle.path());
    const QString ziel = tmp.filePath(s("elo-transfer"));
    const QString a = schreibe(quelle, s("report.pdf"), "erster");
    constexpr int kJe = 40;
    QStringList namen[2];
    auto arbeitsplatz = [&](int n) {
        for (int i = 0; i < kJe; ++i)
            if (const auto r = ablegen(a, ziel, inhalt, nullptr))
                namen[n] << r->stamm;
    };
    std::thread eins(arbeitsplatz, 0), zwei(arbeitsplatz, 1);
    eins.join();
    zwei.join();
    QStringList alle = namen[0] + namen[1];
    EXPECT_EQ(alle.size(), 2 * kJe);
    alle.removeDuplicates();
    EXPECT_EQ(alle.size(), 2 * kJe) << "a name was given twice";
    const QDir d(ziel);
    EXPECT_EQ(d.entryList({s("*.EID")}, QDir::Files).size(), 2 * kJe);
    EXPECT_EQ(d.entryList({s("*.pdf")}, QDir::Files).size(), 2 * kJe);
    for (const QString& stamm : alle)
        EXPECT_EQ(lies(d.filePath(stamm + s(".EID"))), QByteArray("Dateiname=") + stamm.toLatin1() + "\r\n#\r\n");
}

TEST(Ablage, AFailedFilingLeavesNothing) {
    QTemporaryDir tmp;
    const QString ziel = tmp.filePath(s("elo-transfer"));
    QDir().mkpath(ziel);
    struct Fall {
        const char* name;
        QString quelle;
        const char* meldung;
    } const faelle[] = {
        {"vanished source", tmp.filePath(s("weg.pdf")), "nicht gefunden"},
        {"a folder, not a file", tmp.path(), "nicht gefunden"},
    };
    for (const Fall& f : faelle) {
        QString fehler;
        EXPECT_FALSE(ablegen(f.quelle, ziel, inhalt, &fehler)) << f.name;
        EXPECT_TRUE(fehler.contains(s(f.meldung))) << f.name << ": " << fehler.toStdString();
        EXPECT_TRUE(QDir(ziel).entryList(QDir::Files).isEmpty()) << f.name;
    }
    // The copy's target cannot be written: neither copy nor description stays.
    const QString quelle = schreibe(QDir(tmp.path()), s("brief.pdf"));
    QDir(ziel).mkdir(s("brief.pdf"));  // the name is a folder, the copy fails
    const std::optional<Ablage> a = ablegen(quelle, ziel, inhalt, nullptr);
    ASSERT_TRUE(a) << "a taken copy name moves on";
    EXPECT_EQ(a->stamm, s("brief_2"));
    // The copy breaks off (files may grow to 16 bytes only, as on a full disk): no copy, no description.
    const QString gross = schreibe(QDir(tmp.path()), s("gross.pdf"), QByteArray(4096, 'x'));
    struct rlimit vorher {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &vorher), 0);
    const auto alt = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit klein = vorher;
    klein.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &klein), 0);
    QString fehler;
    const bool abgelegt = ablegen(gross, ziel, inhalt, &fehler).has_value();
    setrlimit(RLIMIT_FSIZE, &vorher);
    std::signal(SIGXFSZ, alt);
    EXPECT_FALSE(abgelegt);
    EXPECT_TRUE(fehler.contains(s("lässt sich nicht"))) << fehler.toStdString();
    EXPECT_TRUE(QDir(ziel).entryList({s("gross*")}, QDir::Files).isEmpty());
}

}  // namespace
}  // namespace mivo::archive
