#include "masters/exchange/Kontaktordner.h"
#include "masters/exchange/Kundennummern.h"
#include "masters/exchange/Serienbrief.h"
#include "masters/exchange/Wiedervorlagen.h"

#include "platform/os/Einlesegrenze.h"
#include "tests/masters/MastersTenant.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace mivo::masters::exchange {
namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

class AdressBefehle : public test::MastersTenant {
protected:
    void SetUp() override {
        MastersTenant::SetUp();
        test::createSchemaTables(*db, {"kommunikation", "aufgaben", "auferinner", "ntabelle"});
    }
    qint64 adresse(const char* kurz) { return address({{s("adr_cmatch"), s(kurz)}, {s("adr_cname"), s(kurz)}}); }
    void block(qint64 adr, int stans, bool brief, const char* text) {
        insert(s("anschrift"), s("ans_nid"),
               {{s("ans_nadrid"), adr}, {s("ans_nstans"), stans}, {s("ans_lsbrief"), brief}, {s("ans_mans"), s(text)},
                {s("ans_cbranrede"), s("Sehr geehrte Damen und Herren")}});
    }
    void mail(qint64 adr, const char* wert, bool serie, int lfd = 1) {
        insert(s("kommunikation"), s("kom_nid"),
               {{s("kom_nadrid"), adr}, {s("kom_nart"), 5}, {s("kom_nartlfd"), lfd}, {s("kom_cwert"), s(wert)}, {s("kom_lsemail"), serie}});
    }
    static std::vector<qint64> ids(const std::vector<Briefzeile>& z) {
        std::vector<qint64> out;
        for (const Briefzeile& b : z)
            out.push_back(b.adrid);
        return out;
    }
};

TEST_P(AdressBefehle, SerialLettersLeaveOutBlocksWithoutTheFlagUnlessPicked) {
    const qint64 a = adresse("A"), b = adresse("B"), c = adresse("C");
    block(a, 0, true, "A-Post");
    block(b, 0, false, "B-Post");  // its only block receives no serial letters
    block(c, 0, true, "C-Post");
    block(c, 1, false, "C-Lieferung");
    const std::vector<Listenzeile> markiert = {{c, 1, {}}, {b, 2, {}}, {a, 3, {}}};
    Serienbriefdaten d = serienbriefDaten(*db, markiert);
    ASSERT_EQ(d.ohneBrief.size(), 2u);
    EXPECT_EQ(ids(d.ohneBrief), (std::vector<qint64>{c, b}));
    EXPECT_FALSE(d.ohneBrief[1].auswahl) << "offered unmarked";
    EXPECT_EQ(ids(briefe(d)), (std::vector<qint64>{c, a})) << "left unmarked: no letter, list order kept";
    d.ohneBrief[1].auswahl = true;
    const std::vector<Briefzeile> mit = briefe(d);
    EXPECT_EQ(ids(mit), (std::vector<qint64>{c, b, a}));
    EXPECT_EQ(mit[1].anschrift, s("B-Post"));
}

TEST_P(AdressBefehle, BulkMailGivesOneRowPerFlaggedAddress) {
    const qint64 a = adresse("A"), b = adresse("B"), c = adresse("C");
    block(a, 0, true, "A-Post");
    block(b, 1, true, "B-Lieferung");  // no postal block
    block(c, 0, true, "C-Post");
    mail(a, "a1@example.org", true);
    mail(a, "a2@example.org", true, 2);
    mail(a, "privat@example.org", false, 3);
    mail(b, "b@example.org", true);
    const std::vector<Mailzeile> m = serienmailDaten(*db, {c, a, b});
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].email, s("a1@example.org"));
    EXPECT_EQ(m[1].email, s("a2@example.org"));
    EXPECT_EQ(m[0].such, s("A"));
    EXPECT_EQ(m[0].anschrift, s("A-Post"));
}

TEST_P(AdressBefehle, ASecondContactExportUpdatesTheCardOfTheAddress) {
    const qint64 a = adresse("Nord"), b = adresse("Süd");
    QTemporaryDir ordner;
    // A card of another program without UID, and one of an id that only begins like ours.
    QFile fremd(QDir(ordner.path()).filePath(s("Nord.vcf")));
    ASSERT_TRUE(fremd.open(QIODevice::WriteOnly));
    fremd.write("BEGIN:VCARD\r\nVERSION:2.1\r\nN:Fremd\r\nEND:VCARD");
    fremd.close();
    QFile aehnlich(QDir(ordner.path()).filePath(s("x.vcf")));
    ASSERT_TRUE(aehnlich.open(QIODevice::WriteOnly));
    aehnlich.write("BEGIN:VCARD\r\nUID:" + QByteArray::number(a) + "0\r\nN:Aehnlich\r\nEND:VCARD");
    aehnlich.close();

    const Kontaktexport erst = kontakteExportieren(*db, {a, b, 999}, ordner.path());
    EXPECT_EQ(erst.neu, 2);
    EXPECT_EQ(erst.aktualisiert, 0);
    EXPECT_EQ(erst.fehler.size(), 1);
    db->exec(s("UPDATE adresse SET adr_cname = ? WHERE adr_nid = ?"), {s("Nordneu"), a});
    const Kontaktexport zweit = kontakteExportieren(*db, {a}, ordner.path());
    EXPECT_EQ(zweit.neu, 0);
    EXPECT_EQ(zweit.aktualisiert, 1);
    const QStringList dateien = QDir(ordner.path()).entryList({s("*.vcf")}, QDir::Files);
    EXPECT_EQ(dateien.size(), 4) << dateien.join(u',').toStdString();
    int mitNeu = 0;
    for (const QString& d : dateien) {
        QFile f(QDir(ordner.path()).filePath(d));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray inhalt = f.readAll();
        mitNeu += inhalt.contains("N:Nordneu;");
        if (d == s("Nord.vcf") || d == s("x.vcf")) {
            EXPECT_FALSE(inhalt.contains("N:Nord")) << d.toStdString() << " is not ours";
        }
    }
    EXPECT_EQ(mitNeu, 1);
}

// The cards of the folder are read bounded: one above the size limit and one that is no text
// are not read, so they stay as they are even with an address's UID in them, and say so; a good
// card of another program's spelling ("uid:" in a 3.0 card) is updated in place.
TEST_P(AdressBefehle, AContactExportLeavesFilesItCannotReadAsTheyAre) {
    const qint64 a = adresse("A"), b = adresse("B"), c = adresse("C");
    QTemporaryDir ordner;
    const QDir dir(ordner.path());
    const auto schreiben = [&](const char* name, const QByteArray& inhalt, qint64 groesse = 0) {
        QFile f(dir.filePath(s(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        if (groesse > 0) {
            EXPECT_TRUE(f.resize(groesse));  // sparse: nothing of its size is written
        }
    };
    const QByteArray grossKopf = "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:" + QByteArray::number(a) + "\r\nN:Gross\r\n";
    const qint64 grossGroesse = os::kEinlesegrenzeBytes + 1;
    schreiben("gross.vcf", grossKopf, grossGroesse);
    schreiben("gut.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nuid: " + QByteArray::number(b) + "\r\nN:Alt\r\nEND:VCARD\r\n");
    const QByteArray nullInhalt = "BEGIN:VCARD\r\nN:" + QByteArray(2, '\0') + "\r\nUID:" + QByteArray::number(c) + "\r\nEND:VCARD\r\n";
    schreiben("null.vcf", nullInhalt);

    const Kontaktexport r = kontakteExportieren(*db, {a, b, c}, ordner.path());
    EXPECT_EQ(r.fehler, (QStringList{s("Die Datei \"gross.vcf\" ist größer als 64 MB und wird nicht eingelesen. Sie bleibt unverändert."),
                                     s("Die Datei \"null.vcf\" wird nicht eingelesen: Zeile 2 enthält ein Nullbyte: die Datei ist keine "
                                       "Textdatei. Sie bleibt unverändert.")}));
    EXPECT_EQ(r.aktualisiert, 1);
    EXPECT_EQ(r.neu, 2) << "A and C as cards of their own";
    const auto inhalt = [&](const char* name) {
        QFile f(dir.filePath(s(name)));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        return f.read(1024);
    };
    EXPECT_EQ(QFileInfo(dir.filePath(s("gross.vcf"))).size(), grossGroesse);
    EXPECT_TRUE(inhalt("gross.vcf").startsWith(grossKopf));
    EXPECT_EQ(inhalt("null.vcf"), nullInhalt);
    EXPECT_TRUE(inhalt("gut.vcf").contains("N:B;")) << inhalt("gut.vcf").toStdString();
    EXPECT_EQ(QDir(ordner.path()).entryList({s("*.vcf")}, QDir::Files).size(), 5);
}

TEST_P(AdressBefehle, RenumberingStopsWhereAskedWithoutHistory) {
    insert(s("nummern"), s("num_nid"),
           {{s("num_ckey"), s("KUNDEN")}, {s("num_cmaske"), s("K####")}, {s("num_nvon"), 1}, {s("num_nbis"), 9999}, {s("num_ntyp"), 1}});
    std::vector<qint64> alle;
    for (const char* k : {"A", "B", "C", "D", "E"})
        alle.push_back(address({{s("adr_cmatch"), s(k)}, {s("adr_ckdnr"), s("ALT")}}));
    const int vorher = count(s("SELECT COUNT(*) FROM histuser"));
    auto session = this->session();
    const int n = neueKundennummern(*session, alle, s("KUNDEN"), [](int erledigt, const QString&) { return erledigt < 3; });
    EXPECT_EQ(n, 3);
    QStringList nummern;
    for (qint64 id : alle)
        nummern << scalar(s("SELECT adr_ckdnr FROM adresse WHERE adr_nid = ?"), {id}).toString().trimmed();
    EXPECT_EQ(nummern, (QStringList{s("K0001"), s("K0002"), s("K0003"), s("ALT"), s("ALT")}));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM histuser")), vorher) << "no change history for the run";
}

TEST_P(AdressBefehle, FollowUpsMakeTaskReminderAndDateOrNothing) {
    const qint64 a = adresse("A"), b = adresse("B");
    Wiedervorlage w{true, QDateTime(QDate(2025, 3, 4), QTime(9, 30)), s("Wiedervorlage"), s("angebot.pdf"), 5};
    auto session = this->session();
    Wiedervorlage aus = w;
    aus.lnotify = false;
    EXPECT_EQ(wiedervorlagenAnlegen(*session, {a, b}, aus), 0);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM aufgaben")), 0) << "cancelled: no task";
    EXPECT_EQ(wiedervorlagenAnlegen(*session, {a, b}, w), 2);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM aufgaben WHERE auf_ntyp = 101 AND auf_nprio = 2 AND auf_nuser = 5 AND auf_cbetreff = ?"),
                    {s("Wiedervorlage")}),
              2);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM auferinner e JOIN aufgaben t ON t.auf_nid = e.eri_naufid WHERE e.eri_nperid = 5")), 2);
    for (qint64 id : {a, b})
        EXPECT_EQ(scalar(s("SELECT adr_dwvl FROM adresse WHERE adr_nid = ?"), {id}).toDate(), QDate(2025, 3, 4));
}

INSTANTIATE_TEST_SUITE_P(Engines, AdressBefehle, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::masters::exchange
