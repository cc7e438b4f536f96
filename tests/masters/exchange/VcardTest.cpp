#include "masters/exchange/Vcard.h"
#include "masters/exchange/VcardDatenobjekt.h"
#include "masters/exchange/VcardXml.h"

#include "platform/db/Cursor.h"
#include "tests/masters/exchange/VcardTenant.h"

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QStringEncoder>
#include <QXmlStreamReader>
#include <QTemporaryDir>

namespace mivo::masters::exchange {
namespace {

class Vcards : public test::Vcards {};

// A card as other address books write it: a folded name, a quoted-printable note over two lines,
// a photo in indented Base64 lines closed by an empty line.
const QList<QByteArray> kKarte = {
    "BEGIN:VCARD", "VERSION:2.1", "N;CHARSET=Windows-1252:M\xfcller;J\xf6rg;;Frau", "FN:M\xfc", " ller Bau",
    "ORG:M\xfcller Bau;Einkauf", "BDAY:12.05.1970", "TEL;WORK:030 123", "ADR:;;Hauptstr. 1;Berlin;;10115;D",
    "NOTE;CHARSET=Windows-1252;ENCODING=QUOTED-PRINTABLE:Gro=DFkunde=", "=0D=0Aseit 1990",
    "PHOTO;TYPE=JPEG;ENCODING=BASE64:", " /9j/4AAQ", " SkZJRg==", "", "EMAIL;PREF;INTERNET:weg@example.org",
    "END:VCARD"};

QByteArray utf16(const QString& text, QStringConverter::Encoding art, bool bom) {
    QStringEncoder e(art, bom ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
    return e.encode(text);
}

TEST_P(Vcards, AnyLineEndKeepsNamesNumbersNotePhotoAndBirthday) {
    struct Case {
        const char* name;
        QByteArray inhalt;
    };
    const std::vector<Case> cases = {
        {"CR LF", lines(kKarte, "\r\n")},
        {"LF only", lines(kKarte, "\n")},
        {"CR only", lines(kKarte, "\r")},
        {"UTF-8 with BOM", "\xEF\xBB\xBF" + QString::fromLatin1(lines(kKarte, "\r\n")).toUtf8()},
        {"UTF-16 LE with BOM", utf16(QString::fromLatin1(lines(kKarte, "\r\n")), QStringConverter::Utf16LE, true)},
        {"UTF-16 BE without BOM", utf16(QString::fromLatin1(lines(kKarte, "\r\n")), QStringConverter::Utf16BE, false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = neueAdresse();
        const qint64 id = s->cursor(QStringLiteral("adresse"))->id();
        ASSERT_EQ(AppendFromVcfFile(*s, datei(c.inhalt)), id);
        EXPECT_EQ(feld(*s, "adr_cname"), QStringLiteral("Müller"));
        EXPECT_EQ(feld(*s, "adr_cvname"), QStringLiteral("Jörg"));
        EXPECT_EQ(feld(*s, "adr_canrede"), QStringLiteral("Frau"));
        EXPECT_EQ(feld(*s, "adr_cmatch"), QStringLiteral("Müller Bau")) << "folded line";
        EXPECT_EQ(feld(*s, "adr_cabteil"), QStringLiteral("Einkauf"));
        EXPECT_EQ(s->cursor(QStringLiteral("adresse"))->value(QStringLiteral("adr_dgeb")).toDate(), QDate(1970, 5, 12));
        // "TEL;WORK" is a business phone (voice is the default type), no fax.
        EXPECT_EQ(nummern(*s), (QStringList{QStringLiteral("1:030 123"), QStringLiteral("5:weg@example.org")}));
        EXPECT_EQ(feld(*s, "adr_ctel1"), QStringLiteral("030 123"));
        EXPECT_EQ(feld(*s, "adr_cfax"), QString());
        EXPECT_EQ(feld(*s, "adr_cstrasse"), QStringLiteral("Hauptstr. 1"));
        EXPECT_EQ(feld(*s, "adr_cplz"), QStringLiteral("10115"));
        EXPECT_EQ(feld(*s, "adr_cland"), QStringLiteral("D"));
        EXPECT_EQ(feld(*s, "adr_cmail"), QStringLiteral("weg@example.org")) << "EMAIL;PREF;INTERNET is an e-mail address";
        EXPECT_EQ(feld(*s, "adr_mbem"), QStringLiteral("Großkunde\r\nseit 1990"));
        const QString foto = QDir(programm.path()).filePath(QStringLiteral("Anhänge/ADR%1/Foto.JPG").arg(id));
        EXPECT_EQ(QDir::fromNativeSeparators(feld(*s, "adr_manhang")), foto);
        QFile f(foto);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray::fromBase64("/9j/4AAQSkZJRg=="));
    }
}

TEST_P(Vcards, AWrittenCardReadsBackWhole) {
    const qint64 id = address({{QStringLiteral("adr_cname"), QStringLiteral("Weiß")},
                               {QStringLiteral("adr_cvname"), QStringLiteral("Anna")},
                               {QStringLiteral("adr_cmatch"), QStringLiteral("Weiß; Partner")},
                               {QStringLiteral("adr_cfirma"), QStringLiteral("Weiß KG")},
                               {QStringLiteral("adr_cposition"), QStringLiteral("Leitung")},
                               {QStringLiteral("adr_dgeb"), QDate(1970, 5, 12)},
                               {QStringLiteral("adr_cstrasse"), QStringLiteral("Ring 2")},
                               {QStringLiteral("adr_cort"), QStringLiteral("Köln")},
                               {QStringLiteral("adr_cplz"), QStringLiteral("50667")}});
    test::insertKeyedRow(*db, QStringLiteral("kommunikation"), QStringLiteral("kom_nid"),
                         {{QStringLiteral("kom_nadrid"), id}, {QStringLiteral("kom_nart"), 1}, {QStringLiteral("kom_nartlfd"), 1},
                          {QStringLiteral("kom_cwert"), QStringLiteral("0221 5")}});
    test::insertKeyedRow(*db, QStringLiteral("kommunikation"), QStringLiteral("kom_nid"),
                         {{QStringLiteral("kom_nadrid"), id}, {QStringLiteral("kom_nart"), 5}, {QStringLiteral("kom_nartlfd"), 1},
                          {QStringLiteral("kom_cwert"), QStringLiteral("anna@example.org")}});
    const QString text = vcardText(*db, id);
    EXPECT_TRUE(text.startsWith(QStringLiteral("BEGIN:VCARD\r\nVERSION:2.1\r\nN:Weiß;Anna;;\r\nFN:Weiß\\; Partner\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nBDAY:1970-05-12\r\n")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("z\r\nEND:VCARD")));
    EXPECT_FALSE(text.contains(QStringLiteral("UID:")));
    EXPECT_TRUE(vcardText(*db, id, true).contains(QStringLiteral("\r\nUID:%1\r\n").arg(id)));
    EXPECT_EQ(vcardText(*db, 999), QString());
    EXPECT_EQ(CreateVcfFile(*db, 999), QString()) << "no file for an address that is gone";

    const QString pfad = CreateVcfFile(*db, id, dateien.filePath(QStringLiteral("aus.vcf")));
    ASSERT_FALSE(pfad.isEmpty());
    auto s = neueAdresse();
    ASSERT_GT(AppendFromVcfFile(*s, pfad), 0);
    for (const auto& [f, v] : std::vector<std::pair<const char*, QString>>{{"adr_cname", QStringLiteral("Weiß")},
                                                                          {"adr_cvname", QStringLiteral("Anna")},
                                                                          {"adr_cmatch", QStringLiteral("Weiß; Partner")},
                                                                          {"adr_cfirma", QStringLiteral("Weiß KG")},
                                                                          {"adr_cposition", QStringLiteral("Leitung")},
                                                                          {"adr_cort", QStringLiteral("Köln")},
                                                                          {"adr_canrede", QStringLiteral("Herr")},
                                                                          {"adr_ctel1", QStringLiteral("0221 5")},
                                                                          {"adr_cmail", QStringLiteral("anna@example.org")}})
        EXPECT_EQ(feld(*s, f), v) << f;
    EXPECT_EQ(s->cursor(QStringLiteral("adresse"))->value(QStringLiteral("adr_dgeb")).toDate(), QDate(1970, 5, 12));
    EXPECT_EQ(nummern(*s), (QStringList{QStringLiteral("1:0221 5"), QStringLiteral("5:anna@example.org")}));
    ASSERT_TRUE(s->commitAll().ok);
}

TEST_P(Vcards, TwoAddressesOfOneShortNameGetTwoFiles) {
    const qint64 a = address({{QStringLiteral("adr_cmatch"), QStringLiteral("Meier/Bau")}, {QStringLiteral("adr_cname"), QStringLiteral("Erster")}});
    const qint64 b = address({{QStringLiteral("adr_cmatch"), QStringLiteral("Meier/Bau")}, {QStringLiteral("adr_cname"), QStringLiteral("Zweiter")}});
    const qint64 leer = address({});
    const QStringList files = createVcfFiles(*db, {a, b, 999, leer}, dateien.path());
    ASSERT_EQ(files.size(), 3);
    EXPECT_EQ(QFileInfo(files[0]).fileName(), QStringLiteral("MeierBau.vcf"));
    EXPECT_EQ(QFileInfo(files[1]).fileName(), QStringLiteral("MeierBau (2).vcf"));
    EXPECT_EQ(QFileInfo(files[2]).fileName(), QStringLiteral("Adresse.vcf"));
    for (const auto& [file, name] : {std::pair{0, "N:Erster;"}, std::pair{1, "N:Zweiter;"}}) {
        QFile f(files[file]);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll().contains(name));
    }
    // Without a path the temporary folder holds one file per call, never one another call wrote.
    const QByteArray tmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", programm.path().toUtf8());
    const QString erste = CreateVcfFile(*db, a), zweite = CreateVcfFile(*db, b);
    qputenv("TMPDIR", tmp);
    EXPECT_FALSE(erste.isEmpty());
    EXPECT_NE(erste, zweite);
}

TEST_P(Vcards, ABrokenCardIsNamedAndNothingIsTaken) {
    QList<QByteArray> ohneEnde = kKarte;
    ohneEnde.removeLast();
    QList<QByteArray> kaputtesFoto = kKarte;
    kaputtesFoto[12] = " /9j/4A*Q";
    struct Case {
        const char* name;
        QByteArray inhalt;
        bool vorhanden = true;
    };
    const std::vector<Case> cases = {
        {"no vCard", "Name;Vorname\r\nMüller;Jörg\r\n"},
        {"no end", lines(ohneEnde, "\r\n")},
        {"photo no Base64", lines(kaputtesFoto, "\r\n")},
        {"empty", ""},
        {"missing", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = neueAdresse();
        const QString pfad = c.vorhanden ? datei(c.inhalt, QStringLiteral("kaputt.vcf")) : dateien.filePath(QStringLiteral("fehlt.vcf"));
        const int vorher = messages.shownTexts().size();
        EXPECT_EQ(AppendFromVcfFile(*s, pfad), 0);
        ASSERT_EQ(messages.shownTexts().size(), vorher + 1);
        EXPECT_TRUE(messages.shownTexts().last().contains(QDir::toNativeSeparators(pfad)));
        EXPECT_EQ(feld(*s, "adr_cname"), QString());
        EXPECT_EQ(feld(*s, "adr_canrede"), QString());
        EXPECT_TRUE(nummern(*s).isEmpty());
        QFile::remove(pfad);
    }
    EXPECT_FALSE(QDir(programm.path()).exists(QStringLiteral("Anhänge"))) << "no photo left behind";
}

TEST_P(Vcards, TheDragTextReadsBackIntoANewAddress) {
    const qint64 alt = address({{QStringLiteral("adr_cmatch"), QStringLiteral("ALT")}});
    const qint64 id = address({{QStringLiteral("adr_cmatch"), QStringLiteral("Kunz")},
                               {QStringLiteral("adr_cname"), QStringLiteral("Kunz")},
                               {QStringLiteral("adr_dgeb"), QDate(1975, 1, 31)},
                               {QStringLiteral("adr_mbem"), QStringLiteral("Zeile 1\r\nZeile 2")}});
    for (const auto& [art, lfd, wert] : {std::tuple{5, 1, "k@example.org"}, std::tuple{5, 2, "k2@example.org"}, std::tuple{1, 1, "089 1"}})
        test::insertKeyedRow(*db, QStringLiteral("kommunikation"), QStringLiteral("kom_nid"),
                             {{QStringLiteral("kom_nadrid"), id}, {QStringLiteral("kom_nart"), art}, {QStringLiteral("kom_nartlfd"), lfd},
                              {QStringLiteral("kom_cwert"), QString::fromLatin1(wert)}});
    QMimeData data;
    WriteIntoDataObject(data, *db, id);
    const QStringList zeilen = data.text().split(u'\r');
    ASSERT_EQ(zeilen.size(), 2);
    EXPECT_EQ(zeilen[0].split(u'\t').size(), 26);
    EXPECT_TRUE(zeilen[0].startsWith(QStringLiteral("Angezeigter Name\tFax\tVorname")));
    EXPECT_TRUE(zeilen[1].contains(QStringLiteral("\t31.01.1975\t")));
    EXPECT_TRUE(zeilen[1].contains(QStringLiteral("Zeile 1\\r\\nZeile 2")));

    auto s = neueAdresse();
    s->close(QStringLiteral("adresse"));
    const qint64 neu = ReadFromDataObject(data, *s);
    EXPECT_GT(neu, std::max(id, alt)) << "a key of its own";
    EXPECT_EQ(feld(*s, "adr_cmatch"), QStringLiteral("Kunz"));
    EXPECT_EQ(s->cursor(QStringLiteral("adresse"))->value(QStringLiteral("adr_dgeb")).toDate(), QDate(1975, 1, 31));
    EXPECT_EQ(feld(*s, "adr_mbem"), QStringLiteral("Zeile 1\r\nZeile 2")) << "the note once, though written under two titles";
    EXPECT_EQ(feld(*s, "adr_cmail"), QStringLiteral("k@example.org"));
    EXPECT_EQ(nummern(*s), (QStringList{QStringLiteral("1:089 1"), QStringLiteral("5:k@example.org"), QStringLiteral("5:k2@example.org")}));
    ASSERT_TRUE(s->commitAll().ok);

    QMimeData fremd;
    fremd.setText(QStringLiteral("Name\tVorname\rX\tY"));
    auto s2 = neueAdresse();
    const int zeilenVorher = s2->cursor(QStringLiteral("adresse"))->rowCount();
    EXPECT_EQ(ReadFromDataObject(fremd, *s2), 0);
    EXPECT_EQ(s2->cursor(QStringLiteral("adresse"))->rowCount(), zeilenVorher);
}

TEST_P(Vcards, TheXmlExportTakesEachGroupOnceHeadsFirst) {
    const qint64 kopf = address({{QStringLiteral("adr_cmatch"), QStringLiteral("KOPF")}});
    const qint64 k1 = address({{QStringLiteral("adr_cmatch"), QStringLiteral("K1")}, {QStringLiteral("adr_nadrid"), kopf}});
    const qint64 k2 = address({{QStringLiteral("adr_cmatch"), QStringLiteral("K2")}, {QStringLiteral("adr_nadrid"), kopf}});
    const qint64 allein = address({{QStringLiteral("adr_cmatch"), QStringLiteral("<Allein & Söhne>")}});
    test::insertKeyedRow(*db, QStringLiteral("kommunikation"), QStringLiteral("kom_nid"),
                         {{QStringLiteral("kom_nadrid"), k1}, {QStringLiteral("kom_nart"), 1}, {QStringLiteral("kom_cwert"), QStringLiteral("1")}});
    const QString pfad = CreateXmlFile(*db, {k2, allein, k1}, QStringLiteral("adresse"), QStringLiteral("adr_nid"),
                                       {QStringLiteral("kommunikation,kom_nadrid")});
    ASSERT_FALSE(pfad.isEmpty());
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&f);
    QStringList cursor, reihe;
    QString aktuell;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"cursor")
            cursor << (aktuell = xml.attributes().value(QStringLiteral("name")).toString());
        if (xml.isStartElement() && xml.name() == u"adr_cmatch" && aktuell == u"curdata1")
            reihe << xml.readElementText();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(cursor, (QStringList{QStringLiteral("curdata1"), QStringLiteral("cur_kommunikation")}));
    EXPECT_EQ(reihe, (QStringList{QStringLiteral("KOPF"), QStringLiteral("<Allein & Söhne>"), QStringLiteral("K1"), QStringLiteral("K2")}));
    f.close();
    QFile::remove(pfad);

    const int vorher = messages.shownTexts().size();
    EXPECT_EQ(CreateXmlFile(*db, {999}, QStringLiteral("adresse"), QStringLiteral("adr_nid"), {}), QString());
    EXPECT_EQ(messages.shownTexts().mid(vorher), QStringList{QStringLiteral("Keine Daten zum Export")});
    EXPECT_EQ(CreateXmlFile(*db, {k1}, QStringLiteral("adresse"), QStringLiteral("adr_nid"), {QStringLiteral("gibtsnicht,x_nid")}), QString());
}

INSTANTIATE_TEST_SUITE_P(Engines, Vcards, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::masters::exchange
