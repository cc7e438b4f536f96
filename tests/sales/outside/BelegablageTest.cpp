// Filing a sales document into the archive: the filing text, how it reaches the bridge (a
// stand-in program started with one argument), and what the bridge's return file leaves in the
// commercial attachment list.
#include "tests/sales/outside/OutsideTenant.h"

#include "platform/ini/Cp1252.h"
#include "sales/outside/Belegablage.h"

#include <QRegularExpression>

namespace mivo::test {
namespace {

using sales::outside::BelegVerschlagworten;
using Ausgang = masters::Verschlagwortung;

class BelegablageTest : public OutsideTenant {
protected:
    void SetUp() override {
        OutsideTenant::SetUp();
        QDir().mkpath(pfad(s("elo")));
        brueckenOrdner = pfad(s("elo"));
        const QString programm = QDir(brueckenOrdner).filePath(s("trovik2.exe"));
        ASSERT_TRUE(QFile::copy(s(MIVO_ARCHIV_STANDIN), programm));
        QFile::setPermissions(programm, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        frame::saveglobsetting(s("elopath"), brueckenOrdner);
        ctx().tenant.cmandant = s("Nord");
    }

    struct Lauf {
        bool gewartet = false;
        BelegVerschlagworten::Ergebnis ergebnis;
    };
    Lauf ablegen(sales::SalesDocument& doc, int typ) {
        QObject besitzer;
        BelegVerschlagworten v;
        v.warteMs = 200;  // up to 9 s for the stand-in to start on a loaded machine; ends when its file is there
        v.tempOrdner = pfad(s("tmp"));
        Lauf lauf;
        bool fertig = false;
        QEventLoop schleife;
        lauf.gewartet = v.starten(doc, typ, s("Eingang"), &besitzer, [&](const BelegVerschlagworten::Ergebnis& e) {
            lauf.ergebnis = e;
            fertig = true;
            schleife.quit();
        });
        if (!fertig)
            schleife.exec();
        return lauf;
    }
    // The arguments the stand-in was started with; empty when it never ran.
    QStringList argumente() {
        const QString t = lesen(QDir(brueckenOrdner).filePath(s("arguments.txt")));
        QStringList z = t.split(QLatin1Char('\n'));
        return t.isEmpty() ? QStringList() : z.mid(1, z.value(0).toInt());
    }
    QString brueckenOrdner;
};

TEST_P(BelegablageTest, TheFilingTextHasItsThirtyOneFieldsWithoutBracketsAndQuotes) {
    db->exec(s("UPDATE \"adresse\" SET \"adr_cmatch\" = ?, \"adr_cdeb\" = ? WHERE \"adr_nid\" = ?"),
             {s("Meyer [Nord] \"Bau\" 'Süd'"), s("10001"), kunde});
    const qint64 auftrag = dokument(11, {{s("auf_cfaufnr"), s("A-7")}});
    const qint64 angebot = dokument(10, {{s("auf_cfaufnr"), s("AN-3")}, {s("auf_cprojnr"), s("A-7")}, {s("auf_cbetreff"), s("Tor")}});
    auto doc = geoeffnet(angebot);
    const QStringList f = sales::outside::ablageText(sales::outside::ablageWerte(*doc, false, s(" Eingang "), s("Nord"), s("/tmp/R.ecd")))
                              .split(masters::kSatzTrenner);
    ASSERT_EQ(f.size(), 31);
    const QStringList erwartet{s("NoQuickscan"), s("AUSWAHLABLAGE_Kunde"), {}, {}, s("Meyer Nord Bau Süd"), s("AN-3"), {},
                               s("A-7"), s("10001"), {}, s("Tor"), s("K%1").arg(kunde), s("Nord")};
    EXPECT_EQ(f.mid(0, erwartet.size()), erwartet);
    EXPECT_EQ(f.mid(13, 9), QStringList(9, QString()));
    EXPECT_EQ(f.mid(22, 4), (QStringList{s("10"), QString::number(auftrag), s("Eingang"), s("RETURNTO:") + QDir::toNativeSeparators(s("/tmp/R.ecd"))}));
    EXPECT_EQ(f.mid(26), QStringList(5, QString()));
}

// 180 characters go on the command line, one more through a cp1252 transfer file that stays.
TEST_P(BelegablageTest, AFilingTextLongerThanOneHundredEightyCharactersGoesThroughATransferFile) {
    for (const int laenge : {180, 181}) {
        SCOPED_TRACE(laenge);
        // A shell would run what the subject holds; the bridge gets it as text.
        const qint64 id = dokument(10, {{s("auf_cbetreff"), s("Tür $(touch gehackt); echo")}});
        auto doc = geoeffnet(id);
        // The match code fills the text to the length wanted.
        db->exec(s("UPDATE \"adresse\" SET \"adr_cmatch\" = '' WHERE \"adr_nid\" = ?"), {kunde});
        const int ohne = int(sales::outside::ablageText(sales::outside::ablageWerte(*doc, false, s("Eingang"), s("Nord"),
                                                                                  QDir(pfad(s("tmp"))).filePath(s("ABCDEFGH.ecd"))))
                                 .size());
        db->exec(s("UPDATE \"adresse\" SET \"adr_cmatch\" = ? WHERE \"adr_nid\" = ?"),
                 {QString(laenge - ohne, QLatin1Char('m')), kunde});
        const Lauf lauf = ablegen(*doc, 10);
        ASSERT_TRUE(lauf.gewartet);
        const QStringList a = argumente();
        ASSERT_EQ(a.size(), 1) << "one argument, no shell";
        EXPECT_FALSE(QFileInfo::exists(QDir(brueckenOrdner).filePath(s("gehackt"))));
        if (laenge == 180) {
            EXPECT_EQ(a.front().size(), 180);
            EXPECT_TRUE(a.front().startsWith(s("NoQuickscan")));
            EXPECT_TRUE(a.front().contains(s("Tür $(touch gehackt); echo")));
        } else {
            ASSERT_TRUE(a.front().startsWith(s("FILESTREAM:"))) << a.front().toStdString();
            QFile transfer(QDir::fromNativeSeparators(a.front().mid(11)));
            EXPECT_EQ(QFileInfo(transfer).path(), QDir(brueckenOrdner).filePath(s("elo-transfer/tmp")));
            ASSERT_TRUE(transfer.open(QIODevice::ReadOnly)) << "the transfer file stays";
            const QString inhalt = ini::decodeCp1252(transfer.readAll());
            EXPECT_EQ(inhalt.size(), 181);
            EXPECT_TRUE(inhalt.contains(s("Tür $(touch gehackt); echo")));
        }
        EXPECT_EQ(lauf.ergebnis.ausgang, Ausgang::Angehaengt);
    }
}

TEST_P(BelegablageTest, TheReturnFileDecidesWhatIsAttached) {
    struct Fall {
        const char* betreff;
        Ausgang ausgang;
        const char* name;  // pattern of the copy's name; empty: nothing attached
    };
    const Fall faelle[] = {
        {"Tor", Ausgang::Angehaengt, "^4711\\d{14}\\.ecd$"},
        {"OHNEKEY", Ausgang::Angehaengt, "^\\d{14}\\.ecd$"},
        {"ABBRUCH", Ausgang::Verworfen, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.betreff);
        const qint64 id = dokument(10, {{s("auf_cbetreff"), s(f.betreff)}, {s("auf_manhang"), s("/srv/alt.pdf")}});
        auto doc = geoeffnet(id);
        const Lauf lauf = ablegen(*doc, 10);
        EXPECT_EQ(lauf.ergebnis.ausgang, f.ausgang);
        EXPECT_TRUE(QDir(pfad(s("tmp"))).entryList({s("*.ecd")}, QDir::Files).isEmpty()) << "the return file is removed";
        const QStringList zeilen = text(*doc, "auf_manhang").split(QRegularExpression(s("\r\n|\r|\n")), Qt::SkipEmptyParts);
        if (!*f.name) {
            EXPECT_EQ(zeilen, QStringList{s("/srv/alt.pdf")});
            continue;
        }
        ASSERT_EQ(zeilen.size(), 2);
        EXPECT_EQ(QFileInfo(zeilen.at(1)).path(), pfad(s("Anhänge/AU%1").arg(id)));
        EXPECT_TRUE(QRegularExpression(s(f.name)).match(QFileInfo(zeilen.at(1)).fileName()).hasMatch()) << zeilen.at(1).toStdString();
        EXPECT_TRUE(QFileInfo::exists(zeilen.at(1)));
    }
}

TEST_P(BelegablageTest, AnOrderIsFiledUnderTheOrderOrTheCustomerAsTheUserSays) {
    const qint64 id = dokument(11, {{s("auf_cfaufnr"), s("A-9")}});
    auto doc = geoeffnet(id);
    messages.answerMessage(frame::ResultCancel);
    EXPECT_FALSE(ablegen(*doc, 11).gewartet);
    EXPECT_TRUE(argumente().isEmpty()) << "cancelled before the bridge";

    messages.answerMessage(frame::ResultYes);
    ASSERT_TRUE(ablegen(*doc, 11).gewartet);
    QStringList f = argumente().value(0).split(masters::kSatzTrenner);
    ASSERT_EQ(f.size(), 31);
    EXPECT_EQ(f.at(1), s("AUSWAHLABLAGE_Auftrag"));
    EXPECT_EQ(f.at(11), s("A%1").arg(id));
    EXPECT_EQ(f.at(23), QString::number(id)) << "an order is its own root";

    messages.answerMessage(frame::ResultNo);
    ASSERT_TRUE(ablegen(*doc, 11).gewartet);
    f = argumente().value(0).split(masters::kSatzTrenner);
    EXPECT_EQ(f.value(1), s("AUSWAHLABLAGE_Kunde"));
    EXPECT_EQ(f.value(11), s("K%1").arg(kunde));
}

TEST_P(BelegablageTest, ABridgeThatDoesNotStartIsReportedAndNothingIsAttached) {
    frame::saveglobsetting(s("elopath"), pfad(s("fehlt")));
    const qint64 id = dokument(10);
    auto doc = geoeffnet(id);
    const Lauf lauf = ablegen(*doc, 10);
    EXPECT_FALSE(lauf.gewartet);
    EXPECT_EQ(lauf.ergebnis.ausgang, Ausgang::NichtGestartet);
    EXPECT_TRUE(text(*doc, "auf_manhang").isEmpty());
}

TEST(BelegArchivArgument, AnOrderIsShownByItselfOtherKindsByTheirCustomer) {
    const QString p = masters::kSatzTrenner;
    EXPECT_EQ(sales::outside::belegArchivArgument(11, 4711, s(" A-7 "), 12),
              s("Gotoeloid") + p + p + p + s("ELOINDEX=A4711||ZMIVOID=A-7") + p);
    EXPECT_EQ(sales::outside::belegArchivArgument(13, 4711, s("R-1"), 12),
              s("Gotoeloid") + p + p + p + s("ELOINDEX=K12||ELOINDEX=L12") + p);
}

INSTANTIATE_TEST_SUITE_P(Engines, BelegablageTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
