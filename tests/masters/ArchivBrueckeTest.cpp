#include "ArchivSchleife.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/errors/ErrorLog.h"
#include "masters/ArchivBruecke.h"
#include "platform/ini/Cp1252.h"
#include "platform/ini/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace mivo;
using namespace mivo::masters;

namespace {

const QChar P = kSatzTrenner;

class ArchivBrueckeTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame::AppContext& ctx = context.context();
        ctx.paths.cdefpath = programm.path();
        ctx.paths.cmivoglobini = programm.filePath(QStringLiteral("mivoglob.ini"));
        frame::setErrorLogLocation(programm.filePath(QStringLiteral("log")), QStringLiteral("mivo"));
        setzen(QStringLiteral("elopath"), bruecke.path());
    }
    void TearDown() override { setEloStruktur({}); }

    void setzen(const QString& key, const QString& value) {
        ini::IniFile ini = ini::IniFile::load(context.context().paths.cmivoglobini);
        ini.setValue(QStringLiteral("Systemeinstellungen"), key, value);
        ASSERT_TRUE(ini.saveAs(context.context().paths.cmivoglobini));
    }
    void schleifeAnlegen() { ASSERT_TRUE(test::archivSchleifeAnlegen(bruecke.path())); }
    void antwort(const QByteArray& text) { ASSERT_TRUE(test::archivAntwort(bruecke.path(), text)); }
    QString argument() { return test::archivArgument(bruecke.path()); }
    VerschlagwortenKontext kontext(const QString& cmatch, std::optional<QVector<bool>> art = QVector<bool>{true, false}) {
        VerschlagwortenKontext k;
        k.adresse = {42, cmatch, QStringLiteral("10042 "), QStringLiteral("70042")};
        k.aktTyp = 1;
        k.aktKategorie = QStringLiteral("Kunden ");
        k.tempOrdner = temp.path();
        k.anhangOrdner = adressAnhangOrdner(42);
        k.warteMs = 200;
        k.dokumentart = [art](const QVector<bool>& vorgabe) {
            EXPECT_EQ(vorgabe, (QVector<bool>{true, false})) << "Kunde ticked, Lieferant not";
            return art;
        };
        return k;
    }
    // The filing run to its end: the answer is awaited in the event loop, not in the call.
    VerschlagwortungsErgebnis verschlagworten(const VerschlagwortenKontext& k) {
        std::optional<VerschlagwortungsErgebnis> ergebnis;
        QObject besitzer;
        eloVerschlagworten(k, &besitzer, [&](const VerschlagwortungsErgebnis& e) { ergebnis = e; });
        QElapsedTimer uhr;
        uhr.start();
        while (!ergebnis && uhr.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_TRUE(ergebnis) << "the filing came to an end";
        return ergebnis.value_or(VerschlagwortungsErgebnis{});
    }
    QStringList ecdDateien(const QString& ordner) {
        return QDir(ordner).entryList({QStringLiteral("*.ecd")}, QDir::Files);
    }

    frame::ScopedAppContext context;
    frame::ScriptedMessageService messages;
    QTemporaryDir programm, bruecke, temp;
};

TEST_F(ArchivBrueckeTest, TheRecordHasItsThirtyOneFieldsWithoutBracketsAndQuotes) {
    VerschlagwortungsDaten d;
    d.adresse = {42, QStringLiteral(" O'Brien [Söhne] \"AG\" "), QStringLiteral("10042 "), QStringLiteral("70042")};
    d.aktTyp = 1;
    d.aktKategorie = QStringLiteral(" Kunden ");
    d.rueckgabeDatei = QStringLiteral("/tmp/ABCDEFGH.ecd");
    struct Fall {
        bool lieferant;
        QString konto, schluessel;
    };
    for (const Fall& f : {Fall{false, QStringLiteral("10042"), QStringLiteral("K42")}, Fall{true, QStringLiteral("70042"), QStringLiteral("L42")}}) {
        d.lieferant = f.lieferant;
        const QStringList felder = verschlagwortungsSatz(d).split(P);
        ASSERT_EQ(felder.size(), 31);
        QStringList erwartet(31);
        erwartet[0] = QStringLiteral("NoQuickscan");
        erwartet[1] = QStringLiteral("AUSWAHLABLAGE_Kunde");
        erwartet[4] = QStringLiteral("OBrien Söhne AG");
        erwartet[8] = f.konto;
        erwartet[11] = f.schluessel;
        erwartet[22] = QStringLiteral("1");
        erwartet[24] = QStringLiteral("Kunden");
        erwartet[25] = QStringLiteral("RETURNTO:/tmp/ABCDEFGH.ecd");
        EXPECT_EQ(felder, erwartet);
    }
}

TEST_F(ArchivBrueckeTest, ALongRecordGoesThroughACp1252FileNamedByDayAndSeconds) {
    const QDateTime jetzt(QDate(2026, 12, 27), QTime(1, 2, 3));
    const QString stamm = QString::number(QDate(2026, 12, 27).toJulianDay()) + QStringLiteral("3723");
    const QString kurz = QString(179, u'A') + P;
    EXPECT_EQ(brueckenArgument(kurz, bruecke.path(), jetzt, nullptr), kurz) << "180 characters stay on the command line";
    const QString lang = kurz + u'B';
    // The parameter files lie in the transfer folder the filed copies use, spelt alike.
    EXPECT_EQ(archivTransferOrdner(bruecke.path()), bruecke.filePath(QStringLiteral("elo-transfer")));
    const QDir tmp(bruecke.filePath(QStringLiteral("elo-transfer/tmp")));
    for (const QString& name : {stamm, stamm + u'1', stamm + QStringLiteral("11")}) {
        const QString arg = brueckenArgument(lang, bruecke.path(), jetzt, nullptr);
        EXPECT_EQ(arg, QStringLiteral("FILESTREAM:") + tmp.filePath(name + QStringLiteral(".tmp")));
        QFile f(tmp.filePath(name + QStringLiteral(".tmp")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_EQ(bytes.size(), 181);
        EXPECT_EQ(bytes.at(179), char(0xB6)) << "the separator is byte 182";
    }
}

TEST_F(ArchivBrueckeTest, TheCopyNameFollowsKEqualsWithoutForbiddenCharacters) {
    const QDateTime jetzt(QDate(2026, 12, 27), QTime(14, 5, 9));
    struct Fall {
        QString text;
        std::optional<QString> name;
    };
    for (const Fall& f : {Fall{QStringLiteral("ok\r\nK=Rechnung 4711\r\nX=1"), QStringLiteral("Rechnung 471120261227140509.ecd")},
                          Fall{QStringLiteral("k=a:b?c*d/e\\f;g|h<i>j\"k§l=m"), QStringLiteral("abcdefghijklm20261227140509.ecd")},
                          Fall{QStringLiteral("K=nur LF\nweiter"), QStringLiteral("nur LF20261227140509.ecd")},
                          Fall{QStringLiteral("Dokument ohne Namen"), std::nullopt}}) {
        EXPECT_EQ(kopieName(f.text, jetzt), f.name) << f.text.toStdString();
    }
}

TEST_F(ArchivBrueckeTest, AnAttachmentLineIsAddedOnceOnALineOfItsOwn) {
    const QString pfad = QStringLiteral("\\\\srv\\anh\\ADR42\\a.ecd");
    struct Fall {
        QString memo, ergebnis;
    };
    for (const Fall& f : {Fall{QString(), pfad + QStringLiteral("\r\n")},
                          Fall{QStringLiteral("x.pdf"), QStringLiteral("x.pdf\r\n") + pfad + QStringLiteral("\r\n")},
                          Fall{QStringLiteral("x.pdf\r\n"), QStringLiteral("x.pdf\r\n") + pfad + QStringLiteral("\r\n")},
                          Fall{pfad.toUpper() + QStringLiteral("\r\n"), pfad.toUpper() + QStringLiteral("\r\n")}}) {
        EXPECT_EQ(anhangZeileHinzufuegen(f.memo, pfad), f.ergebnis);
    }
}

TEST_F(ArchivBrueckeTest, TheAttachmentFolderFollowsTheFreeFolderSwitch) {
    const QString standard = QDir(programm.path()).filePath(QStringLiteral("Anhänge/ADR42"));
    struct Fall {
        const char* schalter;
        QString pfad, ordner;
    };
    for (const Fall& f : {Fall{"0", temp.path(), standard}, Fall{"1", QString(), standard},
                          Fall{"1", temp.path(), QDir(temp.path()).filePath(QStringLiteral("ADR42"))}}) {
        setzen(QStringLiteral("Freie Ordner für Anhänge"), QString::fromLatin1(f.schalter));
        setzen(QStringLiteral("DocumentPath"), f.pfad);
        EXPECT_EQ(adressAnhangOrdner(42), f.ordner) << f.schalter << " " << f.pfad.toStdString();
    }
}

TEST_F(ArchivBrueckeTest, TheStructureIsMadeForEachAccountAndAskedForWithoutOne) {
    std::vector<int> arten;
    setEloStruktur([&](qint64 adr, int art) {
        EXPECT_EQ(adr, 42);
        arten.push_back(art);
    });
    struct Fall {
        QString deb, kred;
        int antwort;  // 0: no question
        std::vector<int> arten;
    };
    for (const Fall& f : {Fall{QStringLiteral("10042"), QString(), 0, {1}}, Fall{QString(), QStringLiteral("70042"), 0, {2}},
                          Fall{QStringLiteral("10042"), QStringLiteral("70042"), 0, {1, 2}},
                          Fall{QStringLiteral(" "), QString(), frame::ResultYes, {1}}, Fall{QString(), QString(), frame::ResultNo, {2}}}) {
        arten.clear();
        const size_t vorher = messages.shown().size();
        if (f.antwort)
            messages.answerMessage(f.antwort);
        eloStrukturAnlegen({42, QStringLiteral("M"), f.deb, f.kred});
        EXPECT_EQ(arten, f.arten);
        EXPECT_EQ(messages.shown().size() - vorher, f.antwort ? 1u : 0u);
        if (f.antwort) {
            EXPECT_EQ(messages.shown().back().text, QStringLiteral("Kundenstruktur (JA) oder Lieferantenstruktur (NEIN) erzeugen ?"));
        }
    }
    setEloStruktur({});
    messages.answerMessage(frame::ResultOk);
    eloStrukturAnlegen({42, QStringLiteral("M"), QStringLiteral("1"), QString()});
    EXPECT_EQ(messages.shown().back().text, QStringLiteral("ELO-Struktur nicht verfügbar"));
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'|').toStdString();
}

TEST_F(ArchivBrueckeTest, ShowingTheArchivesDocumentsStartsTheBridgeWithTheAddressKey) {
    schleifeAnlegen();
    ASSERT_TRUE(eloDokumenteAnzeigen(42));
    for (int i = 0; i < 100 && argument().isEmpty(); ++i)
        QThread::msleep(20);
    EXPECT_EQ(argument(), QStringLiteral("Gotoeloid") + P + P + P + QStringLiteral("ELOINDEX=K42") + P);
}

struct VerschlagwortenFall {
    const char* name;
    int cmatchLaenge;       // the record's length is made this long (0: a short name with quotes)
    bool schleife;          // the bridge program is there
    const char* antwort;    // nullptr: the bridge never answers
    bool bestaetigt;
    bool artGewaehlt;
    Verschlagwortung ausgang;
    bool gestartet;
    const char* meldung;    // the message shown last, "" for none after the question
};

class VerschlagwortenTest : public ArchivBrueckeTest, public ::testing::WithParamInterface<VerschlagwortenFall> {};

TEST_P(VerschlagwortenTest, TheReturnFileDecidesWhatIsAttached) {
    const VerschlagwortenFall& f = GetParam();
    if (f.schleife)
        schleifeAnlegen();
    if (f.antwort)
        antwort(f.antwort);
    QString cmatch = QStringLiteral("O'Brien [GmbH]");
    if (f.cmatchLaenge) {
        VerschlagwortungsDaten d;
        d.adresse = kontext(QString()).adresse;
        d.adresse.cmatch.clear();
        d.aktTyp = 1;
        d.aktKategorie = QStringLiteral("Kunden");
        d.rueckgabeDatei = QDir(temp.path()).filePath(QStringLiteral("ABCDEFGH.ecd"));
        cmatch = QString(f.cmatchLaenge - verschlagwortungsSatz(d).size(), u'X');
    }
    messages.answerMessage(f.bestaetigt ? frame::ResultYes : frame::ResultNo);
    const QString memo = QStringLiteral("C:\\alt.pdf");
    VerschlagwortenKontext k = kontext(cmatch, f.artGewaehlt ? std::optional(QVector<bool>{true, false}) : std::nullopt);
    if (!f.antwort)
        k.warteMs = 20;  // all 45 waits run out
    k.memo = [&memo] { return memo; };
    const VerschlagwortungsErgebnis e = verschlagworten(k);

    EXPECT_EQ(e.ausgang, f.ausgang);
    EXPECT_EQ(messages.shown().front().text, QStringLiteral("Wirklich verschlagworten?"));
    if (*f.meldung) {
        EXPECT_TRUE(messages.shown().back().text.contains(QString::fromUtf8(f.meldung))) << messages.shown().back().text.toStdString();
    } else {
        EXPECT_EQ(messages.shown().size(), 1u);
    }
    const QString arg = argument();
    EXPECT_EQ(!arg.isEmpty(), f.gestartet);
    if (f.gestartet) {
        EXPECT_FALSE(arg.contains(u'\'') || arg.contains(u'[') || arg.contains(u']'));
        if (f.cmatchLaenge > kSatzKommandozeile) {
            EXPECT_TRUE(arg.startsWith(QStringLiteral("FILESTREAM:"))) << arg.toStdString();
        } else {
            EXPECT_EQ(arg.size(), f.cmatchLaenge ? f.cmatchLaenge : arg.size());
            EXPECT_TRUE(arg.startsWith(QStringLiteral("NoQuickscan") + P));
        }
    }
    EXPECT_TRUE(ecdDateien(temp.path()).isEmpty()) << "the return file is removed";
    const QStringList kopien = ecdDateien(adressAnhangOrdner(42));
    if (f.ausgang == Verschlagwortung::Angehaengt) {
        ASSERT_EQ(kopien.size(), 1);
        EXPECT_TRUE(kopien.first().startsWith(QStringLiteral("Rechnung 4711"))) << kopien.first().toStdString();
        EXPECT_EQ(e.kopie, QDir(adressAnhangOrdner(42)).filePath(kopien.first()));
        EXPECT_EQ(e.memo, memo + QStringLiteral("\r\n") + e.kopie + QStringLiteral("\r\n"));
        QFile kopie(e.kopie);
        ASSERT_TRUE(kopie.open(QIODevice::ReadOnly));
        EXPECT_EQ(kopie.readAll(), QByteArray(f.antwort));
    } else {
        EXPECT_TRUE(kopien.isEmpty());
        EXPECT_EQ(e.memo, memo);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, VerschlagwortenTest,
    ::testing::Values(
        VerschlagwortenFall{"Kurz", 0, true, "K=Rechnung 4711\r\n", true, true, Verschlagwortung::Angehaengt, true, ""},
        VerschlagwortenFall{"GenauHundertachtzig", 180, true, "K=Rechnung 4711", true, true, Verschlagwortung::Angehaengt, true, ""},
        VerschlagwortenFall{"HundertEinundachtzig", 181, true, "k=Rechnung 4711\r\n", true, true, Verschlagwortung::Angehaengt, true, ""},
        VerschlagwortenFall{"Abbruch", 0, true, "abbruch\r\nK=x", true, true, Verschlagwortung::Verworfen, true, ""},
        VerschlagwortenFall{"OhneName", 0, true, "Status=ok\r\n", true, true, Verschlagwortung::KeinName, true, "(K=)"},
        VerschlagwortenFall{"KeineAntwort", 0, true, nullptr, true, true, Verschlagwortung::KeineAntwort, true, "keine Rückgabedatei"},
        VerschlagwortenFall{"BrueckeFehlt", 0, false, nullptr, true, true, Verschlagwortung::NichtGestartet, false,
                            "Das Archivprogramm konnte nicht gestartet werden."},
        VerschlagwortenFall{"NichtBestaetigt", 0, true, "K=x", false, true, Verschlagwortung::Abgebrochen, false, ""},
        VerschlagwortenFall{"ArtAbgebrochen", 0, true, "K=x", true, false, Verschlagwortung::Abgebrochen, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
