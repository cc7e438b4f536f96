// Cards as the address books of three vCard versions write them: the property's types decide
// the kind of number and which postal address the address takes, the country becomes its code,
// a file of several cards is named or split, and what is written reads back.
#include "masters/exchange/Vcard.h"
#include "masters/exchange/VcardKarten.h"

#include "tests/masters/exchange/VcardTenant.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace mivo::masters::exchange {
namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

class VcardLesen : public test::Vcards {};

TEST_P(VcardLesen, EachPropertyWithItsParametersGivesItsKind) {
    struct Fall {
        const char* version;
        QByteArray zeilen;
        QStringList nummern;          // "kind:value" made
        const char* feld = nullptr;   // an address field it sets
        const char* wert = nullptr;
    };
    const std::vector<Fall> faelle = {
        // 2.1 as Outlook writes it: bare types.
        {"2.1", "TEL;WORK;VOICE:030 1", {s("1:030 1")}, "adr_ctel1", "030 1"},
        {"2.1", "TEL;HOME;VOICE:030 2", {s("2:030 2")}, "adr_ctel2", "030 2"},
        {"2.1", "TEL;CELL;VOICE:0170 3", {s("4:0170 3")}, "adr_ctel3", "0170 3"},
        {"2.1", "TEL;WORK;FAX:030 4", {s("3:030 4")}, "adr_cfax", "030 4"},
        {"2.1", "TEL;HOME;FAX:030 5", {s("3:030 5")}, "adr_cfax", "030 5"},
        {"2.1", "TEL;PAGER:0160 6", {s("4:0160 6")}},
        {"2.1", "TEL;WORK:030 7", {s("1:030 7")}},
        {"2.1", "TEL:030 8", {s("1:030 8")}, "adr_ctel1", "030 8"},
        {"2.1", "EMAIL;PREF;INTERNET:a@example.org", {s("5:a@example.org")}, "adr_cmail", "a@example.org"},
        {"2.1", "URL;WORK:http://example.org", {s("6:http://example.org")}},
        {"2.1", "URL:http://example.com", {s("6:http://example.com")}},
        {"2.1", "TEL;WORK;VOICE;CHARSET=Windows-1252;LANGUAGE=de:030 9", {s("1:030 9")}},
        {"2.1", "ADR;WORK;ENCODING=QUOTED-PRINTABLE:;;Hauptstr. 1=0D=0AHinterhaus;Berlin;;10115;D", {}, "adr_cstrasse",
         "Hauptstr. 1\r\nHinterhaus"},
        {"2.1", "ADR;HOME:;;Ring 2;K\xf6ln;;50667;D", {}, "adr_cort", "Köln"},
        {"2.1", "LABEL;WORK;PREF;ENCODING=QUOTED-PRINTABLE:Hauptstr. 1=0D=0A=\r\nBerlin 10115\r\nTEL;WORK;VOICE:030 16", {s("1:030 16")}},
        // 3.0 (RFC 2426): TYPE= lists, repeated TYPE=, lower case, Apple's groups, folded lines.
        {"3.0", "TEL;TYPE=CELL:0171", {s("4:0171")}},
        {"3.0", "TEL;TYPE=WORK,VOICE:030 10", {s("1:030 10")}},
        {"3.0", "TEL;type=HOME;type=VOICE:030 11", {s("2:030 11")}},
        {"3.0", "TEL;TYPE=WORK;TYPE=FAX:030 12", {s("3:030 12")}},
        {"3.0", "tel;type=cell:0172", {s("4:0172")}},
        {"3.0", "EMAIL;TYPE=WORK:w@example.org", {s("5:w@example.org")}},
        {"3.0", "EMAIL;TYPE=INTERNET,HOME:h@example.org", {s("5:h@example.org")}},
        {"3.0", "item1.EMAIL;type=INTERNET;type=pref:p@example.org\r\nitem1.X-ABLabel:_$!<Other>!$_", {s("5:p@example.org")}},
        {"3.0", "EMAIL;TYPE=INTERNET:lang.e\r\n mail@example.org", {s("5:lang.email@example.org")}},
        {"3.0", "ADR;TYPE=WORK:;;Am Hang 3\\nHof;Esslingen;;73728;D", {}, "adr_cstrasse", "Am Hang 3\r\nHof"},
        {"3.0", "item2.ADR;type=HOME;type=pref:;;Weg 4;Ulm;;89073;D", {}, "adr_cplz", "89073"},
        // 4.0 (RFC 6350): quoted lists, PREF=n, tel: URIs.
        {"4.0", "TEL;VALUE=uri;TYPE=\"voice,work\":tel:+49-30-13", {s("1:+49-30-13")}},
        {"4.0", "TEL;TYPE=\"cell,text\";PREF=1:+49 170 14", {s("4:+49 170 14")}},
        {"4.0", "TEL;TYPE=home:+49 30 15", {s("2:+49 30 15")}},
        {"4.0", "EMAIL;TYPE=work;PREF=1:x@example.org", {s("5:x@example.org")}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeilen.toStdString());
        auto sitzung = neueAdresse();
        ASSERT_GT(AppendFromVcfFile(*sitzung, datei(karte(f.version, "N:Probe;Paul\r\n" + f.zeilen))), 0)
            << messages.shownTexts().join(u'|').toStdString();
        EXPECT_EQ(nummern(*sitzung), f.nummern);
        if (f.feld) {
            EXPECT_EQ(feld(*sitzung, f.feld), s(f.wert));
        }
        EXPECT_EQ(feld(*sitzung, "adr_cname"), s("Probe"));
    }
}

TEST_P(VcardLesen, ThePreferredNumberAndAddressComeFirst) {
    auto sitzung = neueAdresse();
    const int vorher = messages.shownTexts().size();
    ASSERT_GT(AppendFromVcfFile(*sitzung, datei(karte("3.0", "N:Probe;Paul\r\n"
                                                              "TEL;TYPE=WORK:030 1\r\n"
                                                              "TEL;TYPE=WORK,PREF:030 2\r\n"
                                                              "EMAIL;TYPE=INTERNET:a@example.org\r\n"
                                                              "ADR;TYPE=HOME:;;Privatweg 1;Ulm;;89073;D\r\n"
                                                              "ADR;TYPE=WORK:;;Werkstr. 2;Ulm;;89079;D\r\n"
                                                              "ADR;TYPE=WORK:;;Werkstr. 2;Ulm;;89079;D"))),
              0);
    EXPECT_EQ(nummern(*sitzung), (QStringList{s("1:030 2"), s("1:030 1"), s("5:a@example.org")}));
    EXPECT_EQ(feld(*sitzung, "adr_ctel1"), s("030 2"));
    EXPECT_EQ(feld(*sitzung, "adr_cstrasse"), s("Werkstr. 2")) << "the business address before the private one";
    EXPECT_EQ(feld(*sitzung, "adr_mbem"), s("Weitere Anschrift (privat): Privatweg 1, 89073 Ulm, D")) << "the other one is kept";
    ASSERT_EQ(neueMeldungen(vorher).size(), 1);
    EXPECT_TRUE(neueMeldungen(vorher)[0].contains(s("2 Anschriften")));
}

TEST_P(VcardLesen, AFileOfTwoCardsGivesTwoAddressesOrSaysSo) {
    const QByteArray zwei = karte("3.0", "N:Erste;Anna\r\nTEL;TYPE=CELL:0170 1") + karte("2.1", "N:Zweiter;Bernd\r\nTEL;WORK;VOICE:030 2");
    const QString pfad = datei(zwei, s("zwei.vcf"));

    // The reader alone takes the first card and names what it left.
    auto sitzung = neueAdresse();
    int vorher = messages.shownTexts().size();
    ASSERT_GT(AppendFromVcfFile(*sitzung, pfad), 0);
    EXPECT_EQ(feld(*sitzung, "adr_cname"), s("Erste"));
    EXPECT_EQ(nummern(*sitzung), QStringList{s("4:0170 1")});
    ASSERT_EQ(neueMeldungen(vorher).size(), 1);
    EXPECT_TRUE(neueMeldungen(vorher)[0].contains(s("enthält 2 Adressen; übernommen wurde nur die erste, 1 nicht")))
        << neueMeldungen(vorher)[0].toStdString();

    // A caller taking the file makes one address per card, after one question.
    struct Fall {
        const char* name;
        QByteArray inhalt;
        int antwort;  // 0: no question expected
        QStringList namen;
    };
    const QByteArray mitAgent = karte("2.1", "N:Chef;Carla\r\nAGENT:\r\nBEGIN:VCARD\r\nVERSION:2.1\r\nN:Assistent;Alf\r\nEND:VCARD");
    const QByteArray ohneEnde = "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Halb;Hugo\r\n" + karte("2.1", "N:Ganz;Gerd");
    const std::vector<Fall> faelle = {
        {"two cards, yes", zwei, frame::ResultYes, {s("Erste"), s("Zweiter")}},
        {"two cards, no", zwei, frame::ResultNo, {}},
        {"one card", karte("2.1", "N:Einzeln;Eva"), 0, {s("Einzeln")}},
        {"an agent's card inside is no card of its own", mitAgent, 0, {s("Chef")}},
        {"a card without end before the next", ohneEnde, frame::ResultYes, {s(""), s("Ganz")}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString quelle = datei(f.inhalt, s("adressen.vcf"));
        if (f.antwort)
            messages.answerMessage(f.antwort);
        vorher = messages.shownTexts().size();
        QStringList namen, dateinamen;
        const int genommen = jedeVcardEinzeln(quelle, [&](const QString& k) {
            dateinamen << QFileInfo(k).fileName();
            auto neu = neueAdresse();
            namen << (AppendFromVcfFile(*neu, k) > 0 ? feld(*neu, "adr_cname") : QString());
            return true;
        });
        EXPECT_EQ(namen, f.namen);
        EXPECT_EQ(genommen, f.namen.size());
        const QStringList gezeigt = neueMeldungen(vorher);
        if (f.antwort) {
            ASSERT_FALSE(gezeigt.isEmpty());
            EXPECT_TRUE(gezeigt[0].contains(s("enthält 2 Adressen"))) << gezeigt[0].toStdString();
        } else {
            EXPECT_TRUE(gezeigt.isEmpty()) << gezeigt.join(u'|').toStdString();
            EXPECT_EQ(dateinamen, QStringList{s("adressen.vcf")}) << "the file itself is handed over";
        }
        if (f.antwort == frame::ResultYes && f.namen.size() == 2) {
            EXPECT_EQ(dateinamen, (QStringList{s("adressen (Adresse 1 von 2).vcf"), s("adressen (Adresse 2 von 2).vcf")}));
        }
    }
    // A missing file goes to the reader, which names it.
    QStringList uebergeben;
    EXPECT_EQ(jedeVcardEinzeln(dateien.filePath(s("fehlt.vcf")), [&](const QString& k) { uebergeben << k; return false; }), 0);
    EXPECT_EQ(uebergeben, QStringList{dateien.filePath(s("fehlt.vcf"))});
}

TEST_P(VcardLesen, ACountryBecomesItsCodeAndALongNameIsNeverCut) {
    struct Fall {
        const char* name;
        const char* imKartenfeld;
        bool tabelle;
        const char* kuerzel;
        const char* landlang;
        bool hinweis;
        const char* bemerkung = "";
    };
    const std::vector<Fall> faelle = {
        {"a name the table knows", "United States of America", true, "USA", "United States of America", false},
        {"in other case", "united states of america", true, "USA", "United States of America", false},
        {"the code", "usa", true, "USA", "United States of America", false},
        {"a German name", "Deutschland", true, "D", "Deutschland", false},
        {"a name the table lacks", "United States of America", false, "", "United States of America", true},
        {"too long for the name field", "Vereinigte Staaten von Amerika", false, "", "", true,
         "Land: Vereinigte Staaten von Amerika"},
        {"a code the table lacks", "D", false, "D", "", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        db->exec(s("DELETE FROM isoland"));
        if (f.tabelle) {
            land(s("D"), s("Deutschland"));
            land(s("USA"), s("United States of America"));
        }
        auto sitzung = neueAdresse();
        const int vorher = messages.shownTexts().size();
        ASSERT_GT(AppendFromVcfFile(*sitzung, datei(karte("3.0", "N:Smith;John\r\nADR;TYPE=WORK:;;1 Main St;Springfield;;12345;" +
                                                                   QByteArray(f.imKartenfeld)))),
                  0);
        EXPECT_EQ(feld(*sitzung, "adr_cland"), s(f.kuerzel));
        EXPECT_EQ(feld(*sitzung, "adr_clandlang"), s(f.landlang));
        EXPECT_EQ(feld(*sitzung, "adr_mbem"), s(f.bemerkung));
        const QStringList gezeigt = neueMeldungen(vorher);
        EXPECT_EQ(gezeigt.size(), f.hinweis ? 1 : 0) << gezeigt.join(u'|').toStdString();
        if (f.hinweis) {
            EXPECT_TRUE(gezeigt[0].contains(s("nicht in der Ländertabelle"))) << gezeigt[0].toStdString();
        }
        ASSERT_TRUE(sitzung->commitAll().ok);
    }
}

TEST_P(VcardLesen, NoteSuffixAndALineBreakInTheStreetGoRoundTrip) {
    land(s("USA"), s("United States of America"));
    const std::vector<std::pair<const char*, QString>> werte = {
        {"adr_cname", s("Weiß")},
        {"adr_cvname", s("Anna")},
        {"adr_cvname2", s("Maria")},
        {"adr_canrede", s("Frau")},
        {"adr_cakgr", s("MBA")},
        {"adr_cmatch", s("WEISS")},
        {"adr_cstrasse", s("Hauptstr. 1\r\nHinterhaus")},
        {"adr_cort", s("Köln")},
        {"adr_cplz", s("50667")},
        {"adr_cland", s("USA")},
        {"adr_mbem", s("Großkunde seit 1990;\r\nGrüße aus Łódź, Zeile zwei.\r\n"
                       "Eine dritte Zeile, die so lang ist, dass sie über die Breite einer Zeile in der Datei hinausgeht.")},
    };
    QVariantMap zeile;
    for (const auto& [f, v] : werte)
        zeile.insert(s(f), v);
    const qint64 id = address(zeile);
    const QString text = vcardText(*db, id);
    EXPECT_TRUE(text.contains(s("\r\nN:Weiß;Anna;Maria;Frau;MBA\r\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(s("\r\nADR;CHARSET=Windows-1252;ENCODING=QUOTED-PRINTABLE:;;Hauptstr. 1=0D=0AHin")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(s("\r\nNOTE;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Gro=C3=9Fkunde")))
        << "a character outside Windows-1252 names UTF-8";
    for (const QString& z : text.split(s("\r\n")))
        EXPECT_LE(z.size(), 76) << z.toStdString();

    const QString pfad = CreateVcfFile(*db, id, dateien.filePath(s("rund.vcf")));
    ASSERT_FALSE(pfad.isEmpty());
    auto sitzung = neueAdresse();
    const int vorher = messages.shownTexts().size();
    ASSERT_GT(AppendFromVcfFile(*sitzung, pfad), 0);
    for (const auto& [f, v] : werte)
        EXPECT_EQ(feld(*sitzung, f), v) << f;
    EXPECT_EQ(feld(*sitzung, "adr_clandlang"), s("United States of America"));
    EXPECT_TRUE(neueMeldungen(vorher).isEmpty()) << neueMeldungen(vorher).join(u'|').toStdString();
    ASSERT_TRUE(sitzung->commitAll().ok);

    // A country kept only by name goes out and back as the name.
    const qint64 ohneKuerzel = address({{s("adr_cname"), s("Nemo")}, {s("adr_clandlang"), s("Atlantis")}});
    auto zurueck = neueAdresse();
    ASSERT_GT(AppendFromVcfFile(*zurueck, CreateVcfFile(*db, ohneKuerzel, dateien.filePath(s("atlantis.vcf")))), 0);
    EXPECT_EQ(feld(*zurueck, "adr_cland"), QString());
    EXPECT_EQ(feld(*zurueck, "adr_clandlang"), s("Atlantis"));
}

INSTANTIATE_TEST_SUITE_P(Engines, VcardLesen, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::masters::exchange
