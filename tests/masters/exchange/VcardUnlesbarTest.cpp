// Files that are no vCard or a broken one: each is named in a German message, nothing of it
// reaches the address, and the reading stays within a bounded memory whatever the file's size.
#include "masters/exchange/Vcard.h"
#include "masters/exchange/VcardLeser.h"

#include "platform/os/Einlesegrenze.h"
#include "tests/masters/exchange/VcardTenant.h"
#include "tests/support/Spitzenspeicher.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>

namespace mivo::masters::exchange {
namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

constexpr qint64 kMB = 1024 * 1024;
// What a read may take beyond the memory the process had: a few lines at their limit.
constexpr qint64 kSpeichergrenze = 48 * kMB;

class VcardUnlesbar : public test::Vcards {
protected:
    // A file of `groesse` bytes: `anfang`, then `muster` repeated, written in pieces; without a
    // pattern the rest is NUL bytes (a sparse file).
    QString grosseDatei(const QString& name, const QByteArray& anfang, qint64 groesse, const QByteArray& muster = {}) {
        const QString pfad = dateien.filePath(name);
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(anfang);
        if (muster.isEmpty()) {
            f.resize(groesse);
            return pfad;
        }
        QByteArray stueck;
        while (stueck.size() < kMB)
            stueck += muster;
        for (qint64 rest = groesse - anfang.size(); rest > 0; rest -= stueck.size())
            f.write(stueck.constData(), std::min<qint64>(rest, stueck.size()));
        return pfad;
    }
};

const QByteArray kGut = "BEGIN:VCARD\r\nVERSION:2.1\r\nN:M\xfcller;J\xf6rg;;Herr\r\nTEL;WORK;VOICE:030 1\r\n"
                        "NOTE;ENCODING=QUOTED-PRINTABLE:Zeile eins=0D=0A=\r\nZeile zwei\r\n"
                        "PHOTO;TYPE=JPEG;ENCODING=BASE64:\r\n /9j/4AAQ\r\n SkZJRg==\r\n\r\nEND:VCARD\r\n";

QByteArray gekippt(QByteArray b) {
    for (qsizetype i = 0; i < b.size(); i += 3)
        b[i] = char(b[i] ^ 0x5A);
    return b;
}

QByteArray ebcdic(const QByteArray& ascii) {
    // The letters, digits and signs of the card in code page 037, as a host would send it.
    static const QHash<char, char> tafel = {{'B', '\xC2'}, {'E', '\xC5'}, {'G', '\xC7'}, {'I', '\xC9'}, {'N', '\xD5'},
                                            {':', '\x7A'}, {'V', '\xE5'}, {'C', '\xC3'}, {'A', '\xC1'}, {'R', '\xD9'},
                                            {'D', '\xC4'}, {'\r', '\x0D'}, {'\n', '\x25'}};
    QByteArray out;
    for (char c : ascii)
        out += tafel.value(c, '\x40');
    return out;
}

QByteArray utf16Falsch() {
    // A little-endian mark before big-endian text: every character comes out as another one.
    QStringEncoder e(QStringConverter::Utf16BE);
    return QByteArray("\xFF\xFE") + QByteArray(e.encode(QString::fromLatin1(kGut)));
}

TEST_P(VcardUnlesbar, AHostileFileIsNamedNothingIsWrittenAndMemoryStaysBounded) {
    struct Fall {
        const char* name;
        std::function<QString()> datei;
        const char* grund;  // in the message
    };
    const std::vector<Fall> faelle = {
        {"truncated in the note", [&] { return datei(kGut.left(kGut.indexOf("Zeile zwei")), s("a.vcf")); }, "endet nicht mit END:VCARD"},
        {"truncated in the photo", [&] { return datei(kGut.left(kGut.indexOf("SkZJ")), s("b.vcf")); }, "endet nicht mit END:VCARD"},
        {"without its last line end", [&] { return datei(kGut.left(kGut.indexOf("END:VC") + 6), s("c.vcf")); }, "endet nicht mit END:VCARD"},
        {"bytes flipped", [&] { return datei(gekippt(kGut), s("d.vcf")); }, "beginnt nicht mit BEGIN:VCARD"},
        {"above the reading limit", [&] { return grosseDatei(s("e.vcf"), kGut, os::kEinlesegrenzeBytes + kMB); }, "größer als 64 MB"},
        {"the size of the report (100 MB)", [&] { return grosseDatei(s("f.vcf"), kGut, 100 * kMB); }, "größer als 64 MB"},
        {"one line of 40 MB", [&] { return grosseDatei(s("g.vcf"), "BEGIN:VCARD\r\nVERSION:3.0\r\nNOTE:", 40 * kMB, "x"); },
         "Zeile 3 ist länger als 8 MB"},
        {"a folded value of 40 MB", [&] { return grosseDatei(s("h.vcf"), "BEGIN:VCARD\r\nVERSION:3.0\r\nNOTE:x", 40 * kMB,
                                               "\r\n " + QByteArray(70, 'x')); },
         "länger als 8 MB"},
        {"endless numbers", [&] {
             QByteArray b = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Viel;Vera\r\n";
             for (int i = 0; i < kVcardEigenschaftenGrenze + 10; ++i)
                 b += "TEL;TYPE=CELL:0170 " + QByteArray::number(i) + "\r\n";
             return datei(b + "END:VCARD\r\n", s("i.vcf"));
         },
         "mehr als 5000 Einträge"},
        {"UTF-16 marked the wrong way round", [&] { return datei(utf16Falsch(), s("j.vcf")); }, "beginnt nicht mit BEGIN:VCARD"},
        {"EBCDIC", [&] { return datei(ebcdic("BEGIN:VCARD\r\nN:A\r\nEND:VCARD\r\n"), s("k.vcf")); }, "beginnt nicht mit BEGIN:VCARD"},
        {"NUL-filled", [&] { return grosseDatei(s("l.vcf"), {}, 20 * kMB); }, "Nullbyte"},
        {"NUL inside a card", [&] { QByteArray b = kGut; b[b.indexOf("030")] = '\0'; return datei(b, s("m.vcf")); }, "Zeile 4 enthält ein Nullbyte"},
        {"a photo that is no Base64", [&] { QByteArray b = kGut; b.replace("SkZJRg==", "Sk*JRg=="); return datei(b, s("n.vcf")); },
         "kein gültiges Base64"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString pfad = f.datei();
        auto sitzung = neueAdresse();
        const int vorher = messages.shownTexts().size();
        test::spitzeZuruecksetzen();
        const qint64 basis = test::spitzenspeicher();
        EXPECT_EQ(AppendFromVcfFile(*sitzung, pfad), 0);
        const qint64 spitze = test::spitzenspeicher();
        if (basis > 0) {
            EXPECT_LT(spitze - basis, kSpeichergrenze) << "peak " << (spitze - basis) / kMB << " MB";
        }
        const QStringList gezeigt = neueMeldungen(vorher);
        ASSERT_EQ(gezeigt.size(), 1) << gezeigt.join(u'|').toStdString();
        EXPECT_TRUE(gezeigt[0].contains(s(f.grund))) << gezeigt[0].toStdString();
        EXPECT_TRUE(gezeigt[0].contains(s("nichts übernommen"))) << gezeigt[0].toStdString();
        EXPECT_EQ(feld(*sitzung, "adr_cname"), QString());
        EXPECT_EQ(feld(*sitzung, "adr_canrede"), QString());
        EXPECT_EQ(feld(*sitzung, "adr_mbem"), QString());
        EXPECT_TRUE(nummern(*sitzung).isEmpty());
        QFile::remove(pfad);
    }
    EXPECT_FALSE(QDir(programm.path()).exists(s("Anhänge"))) << "no photo left behind";
}

TEST_P(VcardUnlesbar, ALargeFileOfManyCardsIsReadLineByLine) {
    // 60 MB of cards, just under the limit: the first is taken, the others counted, none held.
    const QByteArray karte = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Nummer;Nina\r\nTEL;TYPE=WORK,VOICE:030 1\r\n"
                             "EMAIL;TYPE=INTERNET:nina@example.org\r\nADR;TYPE=WORK:;;Weg 1;Ulm;;89073;D\r\nEND:VCARD\r\n";
    const QString pfad = dateien.filePath(s("viele.vcf"));
    qint64 karten = 0;
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray stueck;
        for (int i = 0; i < 1000; ++i)
            stueck += karte;
        while (f.size() + stueck.size() < 60 * kMB) {
            f.write(stueck);
            karten += 1000;
        }
    }
    auto sitzung = neueAdresse();
    const int vorher = messages.shownTexts().size();
    test::spitzeZuruecksetzen();
    const qint64 basis = test::spitzenspeicher();
    EXPECT_GT(AppendFromVcfFile(*sitzung, pfad), 0);
    if (basis > 0) {
        EXPECT_LT(test::spitzenspeicher() - basis, 16 * kMB);
    }
    EXPECT_EQ(feld(*sitzung, "adr_cname"), s("Nummer"));
    ASSERT_EQ(neueMeldungen(vorher).size(), 1);
    EXPECT_TRUE(neueMeldungen(vorher)[0].contains(s("enthält %1 Adressen").arg(karten))) << neueMeldungen(vorher)[0].toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, VcardUnlesbar, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::masters::exchange
