// Filing prints, dunning letters and attachments as transfer-file pairs, on both engines: the
// description's exact bytes, kind texts, order references, names in sequence, bad input.
#include "tests/office/archive/ArchivTenant.h"

#include <QDate>
#include <QProcess>

namespace mivo {
namespace {

using test::s;

// Gives the tests two addresses, three sales records and one purchase order. Their texts carry
// trailing blanks, umlauts and line breaks on purpose, because the tests check how these arrive in
// the description.
class Eloablage : public test::ArchivTenant {
public:
    void SetUp() override {
        ArchivTenant::SetUp();
        // Address 12 has a customer and a supplier number, so a test can tell which of the two was
        // taken. Address 13 has a supplier number alone.
        zeile("adresse", {{s("adr_nid"), 12}, {s("adr_cmatch"), s("Müller & Söhne ")}, {s("adr_cdeb"), s("10012")},
                                       {s("adr_ckred"), s("70012")}});
        zeile("adresse", {{s("adr_nid"), 13}, {s("adr_cmatch"), s("Stahl GmbH")}, {s("adr_ckred"), s("70013")}});
        // Record 815 names AB-77 as its project, which is the number of record 77, so its DachID
        // becomes 77. Record 77 names itself and also gets 77, while record 9 names no project and
        // gets 0.
        beleg(77, 11, "AB-77", "AB-77", 1234.5, 1469.06);
        beleg(815, 13, "RE-815", "AB-77", 100, 119);
        beleg(9, 9, "AN-9", "", 0, 0);
        zeile("bestell", {{s("bes_nid"), 5}, {s("bes_nextid"), s("5005")}, {s("bes_nstatus"), 2}, {s("bes_nadrid"), 13},
                                      {s("bes_dbdate"), QDate(2026, 4, 1)}, {s("bes_caufnr"), s("")}});
    }
    // The blank after "K-1" is gone in the description. In the subject both characters of the line
    // break turn into blanks, giving "Halle  Nord" with two of them, and of auf_cbv just the first
    // line is used.
    void beleg(qint64 id, int art, const char* nummer, const char* projekt, double netto, double brutto) {
        zeile("auftrag", {{s("auf_nid"), id}, {s("auf_nstatus"), art}, {s("auf_cfaufnr"), s(nummer)}, {s("auf_cprojnr"), s(projekt)},
                                      {s("auf_nadrid"), 12}, {s("auf_deing"), QDate(2026, 3, 6)}, {s("auf_ckonr"), s("K-1 ")},
                                      {s("auf_cbetreff"), s("Halle\r\nNord")}, {s("auf_cbv"), s("Bauvorhaben Nord\r\nZeile 2")},
                                      {s("auf_nrestwert"), netto}, {s("auf_nrestwert2"), brutto}});
    }
    QByteArray eid(const char* stamm) { return lies(QDir(transfer()).filePath(s(stamm) + s(".EID"))); }
    // The value lines as `iconv` reads them.
    QString iconv(const char* stamm) {
        // Needs the iconv program on the machine. Decoding with a second implementation shows that
        // other programs can read the file as cp1252 too.
        QProcess p;
        p.start(s("iconv"), {s("-f"), s("cp1252"), s("-t"), s("utf-8"), QDir(transfer()).filePath(s(stamm) + s(".EID"))});
        EXPECT_TRUE(p.waitForFinished());
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // Returns the text after "key=". Matching with the equals sign keeps "Auftrag" from hitting
    // "Auftrag_extern" or "Auftragbez". A missing line gives "<fehlt>", so it cannot pass for a
    // line with an empty value.
    QString wertIn(const char* stamm, const char* key) {
        for (const QString& z : iconv(stamm).split(s("\r\n")))
            if (z.startsWith(s(key) + u'='))
                return z.mid(int(qstrlen(key)) + 1);
        return s("<fehlt>");
    }
};

TEST_P(Eloablage, ADunningLetterIsDescribedByteForByte) {
    QString fehler;
    ASSERT_TRUE(ablegen(815, quelle("mahnung.pdf"), 2, s("Mahnung"), 0, 0, &fehler)) << fehler.toStdString();
    // \xFC and \xF6 are the single cp1252 bytes of ü and ö. A hex escape swallows any hex digits
    // that follow it, which is harmless here because "l" and "h" are none; before a letter from a
    // to f the literal would have to be split.
    const QByteArray erwartet =
        "Firma=M\xFCller & S\xF6hne\r\nNummer=RE-815\r\nDatum=06.03.2026\r\nAuftrag=AB-77\r\nAuftrag_extern=K-1\r\n"
        "Projektbezeichnung=Halle  Nord\r\nKdNr=10012\r\nDebNr=10012\r\nKredNr=70012\r\nDateiname=mahnung\r\nDoktyp=Mahnung\r\n"
        "Auftragbez=Bauvorhaben Nord\r\nAdrNr=K12\r\nMandant=\r\nAufID=A815\r\nDachID=77\r\nKategorie=Kunden \r\n"
        "BetragNetto=100,00\r\nBetragBrutto=119,00\r\n#\r\n";
    EXPECT_EQ(eid("mahnung"), erwartet);
    EXPECT_EQ(iconv("mahnung").split(s("\r\n")).size(), 21) << "19 lines, \"#\" and the end";
    EXPECT_EQ(lies(QDir(transfer()).filePath(s("mahnung.pdf"))), QByteArray("%PDF-1.4"));
}

TEST_P(Eloablage, KindTextsOrdersAndAmountsFollowTheRecord) {
    // One row per call. art chooses the record that id refers to: 0 a sales record, 1 the purchase
    // order, 3 an address. A text that is given becomes the Doktyp as it stands; without one the
    // record and status2 decide, so record 77 is a "Werkstattschein" with 110 and an
    // "Auftragsbestätigung" with 1 or 0.
    struct Fall {
        const char* datei;
        qint64 id;
        int art;
        const char* text;
        int adrtyp, status2;
        const char* doktyp;
        const char* dach;
        const char* adrnr;
        const char* netto;
        const char* projekt;
    } const faelle[] = {
        {"ab1.pdf", 77, 0, "", 0, 110, "Werkstattschein", "77", "K12", "1234,50", "Halle  Nord"},
        {"ab2.pdf", 77, 0, "", 0, 1, "Auftragsbestätigung", "77", "K12", "1234,50", "Halle  Nord"},
        {"anhang.pdf", 77, 0, "", 0, 0, "Auftragsbestätigung", "77", "K12", "1234,50", "Halle  Nord"},
        {"anfrage.pdf", 9, 0, "", 0, 0, "", "0", "K12", "0,00", "Halle  Nord"},
        {"rueck.pdf", 5, 1, "", 0, 0, "Rücksendung", "0", "L13", "", ""},
        {"bestell.pdf", 5, 1, "Bestellung Eilig", 0, 2, "Bestellung Eilig", "0", "L13", "", ""},
        {"kunde.pdf", 12, 3, "", 1, 0, "", "0", "K12", "", ""},
        {"liefer.pdf", 12, 3, "Brief", 0, 0, "Brief", "0", "L12", "", ""},
    };
    for (const Fall& f : faelle) {
        QString fehler;
        ASSERT_TRUE(ablegen(f.id, quelle(f.datei), f.art, s(f.text), f.adrtyp, f.status2, &fehler)) << f.datei << fehler.toStdString();
        // Cuts four characters, "ab1.pdf" to "ab1", so a new row needs a name with a three-letter
        // ending.
        const QByteArray stamm = QByteArray(f.datei).chopped(4);
        EXPECT_EQ(wertIn(stamm.constData(), "Doktyp"), s(f.doktyp)) << f.datei;
        EXPECT_EQ(wertIn(stamm.constData(), "DachID"), s(f.dach)) << f.datei;
        EXPECT_EQ(wertIn(stamm.constData(), "AdrNr"), s(f.adrnr)) << f.datei;
        EXPECT_EQ(wertIn(stamm.constData(), "BetragNetto"), s(f.netto)) << f.datei;
        EXPECT_EQ(wertIn(stamm.constData(), "Projektbezeichnung"), s(f.projekt)) << f.datei;
        // In this table the sales rows carry the first line of auf_cbv; purchase and address rows
        // must have the line with an empty value, not lack it.
        EXPECT_EQ(wertIn(stamm.constData(), "Auftragbez"), f.art == 0 ? s("Bauvorhaben Nord") : QString()) << f.datei;
        EXPECT_EQ(wertIn(stamm.constData(), "Dateiname"), QString::fromLatin1(stamm)) << f.datei;
    }
    // Both files belong to address 12. With adrtyp 1 it counts as a customer and gives 10012 and
    // K12, with 0 as a supplier and gives 70012 and L12.
    EXPECT_EQ(wertIn("kunde", "KdNr"), s("10012"));
    EXPECT_EQ(wertIn("liefer", "KdNr"), s("70012"));
    EXPECT_EQ(wertIn("kunde", "Nummer"), QString());
    // AufID is an "A" followed by the record's id, for purchase orders as for sales records, and
    // the date comes from bes_dbdate.
    EXPECT_EQ(wertIn("rueck", "AufID"), s("A5"));
    EXPECT_EQ(wertIn("rueck", "Datum"), s("01.04.2026"));
}

TEST_P(Eloablage, RepeatedNamesGetNumbersAndOnlyTheDescriptionNameCounts) {
    const QString report = quelle("report.pdf");
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(ablegen(815, report, 0));
    ASSERT_TRUE(ablegen(815, quelle("A.pdf"), 0));
    // No A.tif exists yet, but A.EID does. The second pair therefore becomes A_2, with the same
    // stem for both files, so that a description can be matched to its document.
    ASSERT_TRUE(ablegen(815, quelle("A.tif"), 0));
    EXPECT_EQ(QDir(transfer()).entryList(QDir::Files, QDir::Name),
              (QStringList{s("A.EID"), s("A.pdf"), s("A_2.EID"), s("A_2.tif"), s("report.EID"), s("report.pdf"), s("report_2.EID"),
                           s("report_2.pdf"), s("report_3.EID"), s("report_3.pdf")}));
    EXPECT_EQ(wertIn("report_3", "Dateiname"), s("report_3"));
    EXPECT_EQ(wertIn("A_2", "Doktyp"), s("Rechnung"));
}

TEST_P(Eloablage, BadInputWritesNothing) {
    // A vanished file is told, also when filing is off.
    setzen(s("elopath"), QString());
    const QString weg = folder.filePath(s("druck/weg.pdf"));
    // Returns true although nothing was filed, so true alone does not prove that a pair was
    // written. The existing file below returns false while filing is off.
    EXPECT_TRUE(ablegen(815, weg, 0));
    EXPECT_TRUE(messages.shownTexts().contains(s("Datei %1 nicht gefunden").arg(QDir::toNativeSeparators(weg)))) << gezeigt().toStdString();
    EXPECT_FALSE(ablegen(815, quelle("aus.pdf"), 0)) << "filing off";
    EXPECT_FALSE(ablegen(815, QString(), 0));
    setzen(s("elopath"), folder.filePath(s("elo")));
    QString fehler;
    // No sales record has the id 4711. The empty folder checked below shows that the refusal
    // leaves no copied document behind without its description.
    EXPECT_FALSE(ablegen(4711, quelle("fremd.pdf"), 0, {}, 0, 0, &fehler));
    EXPECT_EQ(fehler, s("Der Beleg 4711 wurde nicht gefunden."));
    EXPECT_TRUE(QDir(transfer()).entryList(QDir::Files).isEmpty());
    // Attachments go the same way; without an archive folder they are refused as unavailable.
    ASSERT_TRUE(ui::eloablage(77, quelle("zeichnung.pdf"), 0, &fehler)) << fehler.toStdString();
    EXPECT_EQ(wertIn("zeichnung", "Doktyp"), s("Auftragsbestätigung"));
    // Switched off again after a successful filing, which shows that the setting is read on each
    // call and not kept from the first one.
    setzen(s("elopath"), QString());
    EXPECT_FALSE(ui::eloablage(77, quelle("zeichnung.pdf"), 0, &fehler));
    EXPECT_EQ(fehler, ui::archiveUnavailable());
}

INSTANTIATE_TEST_SUITE_P(Engines, Eloablage, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
