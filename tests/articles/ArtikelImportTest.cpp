#include "ArticleTenant.h"
#include "Arbeitsmappen.h"

#include "articles/import/ArtikelImport.h"

#include <QSqlQuery>
#include <QSqlRecord>

using namespace mivo;
using articles::ImportEinstellungen;
using articles::ImportStatus;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }
QVariant leer() { return {}; }

class ArtikelImport : public test::ArticleTenant {
protected:
    void SetUp() override {
        ArticleTenant::SetUp();
        test::createSchemaTables(*db, {"werkstoff", "artpreis", "adresse"});
        stueck = unit(s("Stk"), 4);
        lieferant = insert(s("adresse"), s("adr_nid"), {{s("adr_cmatch"), s("LIEFERANT")}});
        einstellungen.lieferant = lieferant;
        einstellungen.eintragTyp = 62;
        einstellungen.ordner = {501};
    }
    QString datei(const char* name) { return folder.filePath(s(name)); }
    articles::ImportErgebnis importiere(const QString& pfad) {
        auto sitzung = session();
        return articles::artikelImportieren(*sitzung, pfad, einstellungen);
    }
    articles::ImportErgebnis blattImport(const test::Blatt& blatt, const char* name = "liste.xlsx") {
        const QString pfad = datei(name);
        EXPECT_TRUE(test::schreibeXlsx(pfad, blatt));
        return importiere(pfad);
    }
    int anzahl(const char* table) { return scalar(s("SELECT COUNT(*) FROM %1 WHERE row_deleted = %2").arg(s(table), db->falseLiteral())).toInt(); }
    // Every imported value of articles, supplier rows, price-group prices and folder entries.
    QStringList bestand() {
        QStringList out;
        const char* abfragen[] = {
            "SELECT art_nnr, art_ckbez, art_cname, art_cwerks, art_nek, art_nvk, art_ngew, art_ngewart, art_nfert, art_neinid, "
            "art_neinid2, art_cteil, art_cqmformel2 FROM artikel ORDER BY art_nid",
            "SELECT arl_nartid, arl_nadrid, arl_lkz, arl_npreis, arl_nrab, arl_npreis2, arl_cartnr FROM artlief ORDER BY arl_nid",
            "SELECT apr_nartid, apr_npgpid, apr_nvk FROM artpreis ORDER BY apr_nid",
            "SELECT akt_nzuord, akt_nkatid, akt_nstatus FROM katzuordnung ORDER BY akt_nid"};
        for (const char* sql : abfragen) {
            QSqlQuery q = db->exec(s(sql));
            while (q.next()) {
                QStringList zeile;
                for (int i = 0; i < q.record().count(); ++i)
                    zeile << q.value(i).toString();
                out << zeile.join(u'|');
            }
        }
        return out;
    }
    // Per article by number: its texts, purchase price, unit, EAN and the supplier's row, with
    // the line breaks shown.
    QStringList artikelZeilen() {
        QSqlQuery q = db->exec(s("SELECT art_nnr, art_ckbez, art_cname, art_mzusatz, art_nek, ein_cbez, art_cean, arl_npreis, arl_npreis2, "
                                 "arl_nvpe FROM artikel LEFT JOIN mengeneinheit ON ein_nid = art_neinid LEFT JOIN artlief ON arl_nartid = art_nid "
                                 "ORDER BY art_nnr"));
        QStringList out;
        while (q.next()) {
            QStringList zeile;
            for (int i = 0; i < 10; ++i) {
                const QVariant v = q.value(i);
                if (i == 4 || i >= 7)
                    zeile << (v.isNull() ? QString() : QString::number(v.toDouble(), 'g', 12));
                else
                    zeile << v.toString().replace(u'\r', u'¶').replace(u'\n', u'↵').replace(u'\t', u'⇥');
            }
            out << zeile.join(u'|');
        }
        return out;
    }
    QVariant artikelFeld(const char* nr, const char* feld) {
        return scalar(s("SELECT %1 FROM artikel WHERE art_nnr = ?").arg(s(feld)), {s(nr)});
    }

    qint64 stueck = 0;
    qint64 lieferant = 0;
    ImportEinstellungen einstellungen;
};

// A title in row 1 with the match code above its column, the header in row 2.
test::Blatt preisliste() {
    return {{s("Lieferant Muster"), leer(), leer(), leer(), leer(), leer(), s("Matchcode")},
            {s("Artikelnummer"), s("Bezeichnung1"), s("Werkstoff-Nr"), s("Rabatt Werkstoff"), s("EK-Preis"), s("Gewicht"), leer()},
            {s("4711"), s("Rohr 20x2"), s("1.4301"), 10.0, s("12,50"), s("1,5"), s("ROHR20")},
            {4712.0, s("Blech 2mm"), leer(), 5.0, 7.25, leer(), s("BLECH2")},
            {leer(), s("Winkel"), leer(), leer(), s("3"), leer(), s("WINKEL")},
            {leer(), s("Winkel neu"), leer(), leer(), s("4"), leer(), s("WINKEL")}};
}

TEST_P(ArtikelImport, SheetWithHeaderInRowTwoGivesTheSameArticlesAsXlsxAndXls) {
    insert(s("werkstoff"), s("wer_nid"), {{s("wer_cbez"), s("X5CrNi18-10 1.4301")}});
    const auto r = blattImport(preisliste());
    ASSERT_EQ(r.status, ImportStatus::Fertig) << r.meldung.toStdString();
    EXPECT_EQ(anzahl("artikel"), 3);
    // The grade cell goes into the texts, the catalogue name into the grade field.
    EXPECT_EQ(artikelFeld("4711", "art_ckbez").toString(), s("ROHR20 1.4301"));
    EXPECT_EQ(artikelFeld("4711", "art_cname").toString(), s("Rohr 20x2 1.4301"));
    EXPECT_EQ(artikelFeld("4711", "art_cwerks").toString(), s("X5CrNi18-10 1.4301"));
    EXPECT_EQ(artikelFeld("4711", "art_nek").toDouble(), 12.5);
    EXPECT_EQ(artikelFeld("4711", "art_ngew").toDouble(), 1.5);
    EXPECT_EQ(artikelFeld("4711", "art_ngewart").toInt(), 2);  // weight column without a kind column
    EXPECT_EQ(artikelFeld("4711", "art_nfert").toInt(), 1);    // imported into products
    EXPECT_EQ(artikelFeld("4712", "art_ckbez").toString(), s("BLECH2"));
    EXPECT_EQ(artikelFeld("4712", "art_neinid").toLongLong(), stueck);
    // Rows without a number are matched by their short text: the second updates the first.
    EXPECT_EQ(scalar(s("SELECT COUNT(*) FROM artikel WHERE art_ckbez = 'WINKEL'")).toInt(), 1);
    EXPECT_EQ(scalar(s("SELECT art_cname FROM artikel WHERE art_ckbez = 'WINKEL'")).toString(), s("Winkel neu"));
    // "Rabatt Werkstoff" is the discount, not the grade.
    EXPECT_EQ(scalar(s("SELECT arl_nrab FROM artlief JOIN artikel ON art_nid = arl_nartid WHERE art_nnr = '4711'")).toDouble(), 10.0);
    EXPECT_EQ(scalar(s("SELECT arl_npreis FROM artlief JOIN artikel ON art_nid = arl_nartid WHERE art_nnr = '4712'")).toDouble(), 7.25);
    EXPECT_EQ(anzahl("katzuordnung"), 3);
    const QStringList ausXlsx = bestand();

    const QString xls = datei("liste.xls");
    ASSERT_TRUE(test::schreibeXls(xls, preisliste()));
    const auto zweiter = importiere(xls);
    ASSERT_EQ(zweiter.status, ImportStatus::Fertig) << zweiter.meldung.toStdString();
    EXPECT_EQ(bestand(), ausXlsx);
}

TEST_P(ArtikelImport, MissingHeaderColumnsAreRefusedWithoutChange) {
    struct Fall {
        test::Blatt blatt;
        const char* meldung;
    };
    const Fall faelle[] = {
        {{{s("Nummer"), s("Bezeichnung1"), s("Matchcode")}, {s("1"), s("a"), s("b")}}, "Artikel-nr. nicht gefunden"},
        {{{s("Artikel"), s("Matchcode")}, {s("1"), s("b")}}, "Artikel-Bezeichnung nicht gefunden"},
        {{{s("Artikel"), s("Bezeichnung1")}, {s("1"), s("b")}}, "Artikel-Kurzbezeichnung nicht gefunden"},
        // Beyond row 3 no header counts.
        {{{s("x")}, {s("y")}, {s("z")}, {s("Artikel"), s("Kurzbezeichnung")}, {s("1"), s("a")}}, "Artikel-nr. nicht gefunden"},
    };
    for (const Fall& f : faelle) {
        const auto r = blattImport(f.blatt);
        EXPECT_EQ(r.status, ImportStatus::Abgewiesen) << f.meldung;
        EXPECT_EQ(r.meldung, s(f.meldung));
    }
    EXPECT_EQ(anzahl("artikel"), 0);
    EXPECT_EQ(anzahl("mengeneinheit"), 1);
}

TEST_P(ArtikelImport, ColumnRulesWeightKindsUnitsAndPriceGroups) {
    const qint64 gruppe = insert(s("preisgrp"), s("pgp_nid"), {{s("pgp_cbez"), s("Handel")}});
    insert(s("preisgrp"), s("pgp_nid"), {{s("pgp_cbez"), s("Handel 2")}});
    const qint64 lfdm = unit(s("lfdm"), 1);
    const auto r = blattImport({{s("Artikel"), s("Kurzbezeichnung"), s("Gewicht"), s("Gewicht per"), s("Einheit"), s("Preisgruppe Handel"),
                                 s("Zeichnung Preisgruppe"), s("qm"), s("Bestell-Nr.")},
                                {s("A1"), s("Profil"), s("2"), s("Gewicht per qm"), s("stk"), s("9,90"), s("1"), s("0,25"), s("L-1")},
                                {s("A2"), s("Profil 2"), s("2"), s("SPEZ. GEWICHT "), s("Stk"), s("5"), leer(), s("1"), leer()},
                                {s("A3"), s("Profil 3"), leer(), s("irgendwas"), leer(), leer(), leer(), leer(), leer()}});
    ASSERT_EQ(r.status, ImportStatus::Fertig) << r.meldung.toStdString();
    EXPECT_EQ(artikelFeld("A1", "art_ngewart").toInt(), 3);
    EXPECT_EQ(artikelFeld("A2", "art_ngewart").toInt(), 4);
    EXPECT_EQ(artikelFeld("A3", "art_ngewart").toInt(), 0);
    // Spreadsheet units compare with case: "stk" is a unit of its own.
    const qint64 klein = artikelFeld("A1", "art_neinid2").toLongLong();
    EXPECT_NE(klein, stueck);
    EXPECT_EQ(scalar(s("SELECT ein_cbez FROM mengeneinheit WHERE ein_nid = ?"), {klein}).toString(), s("stk"));
    EXPECT_EQ(artikelFeld("A2", "art_neinid2").toLongLong(), stueck);
    // With an area column the price unit is the running metre.
    EXPECT_EQ(artikelFeld("A2", "art_neinid").toLongLong(), lfdm);
    EXPECT_EQ(artikelFeld("A1", "art_cqmformel2").toString(), s("0.25*L"));
    EXPECT_EQ(artikelFeld("A1", "art_cteil").toString(), QString());  // both names: a price group
    EXPECT_EQ(scalar(s("SELECT arl_cartnr FROM artlief JOIN artikel ON art_nid = arl_nartid WHERE art_nnr = 'A1'")).toString(), s("L-1"));
    QSqlQuery q = db->exec(s("SELECT art_nnr, apr_npgpid, apr_nvk FROM artpreis JOIN artikel ON art_nid = apr_nartid ORDER BY art_nnr"));
    QStringList preise;
    while (q.next())
        preise << q.value(0).toString() + u'/' + QString::number(q.value(1).toLongLong() == gruppe) + u'/' + QString::number(q.value(2).toDouble());
    EXPECT_EQ(preise, (QStringList{s("A1/1/9.9"), s("A2/1/5"), s("A3/1/0")}));
    // Imported again: found by number, supplier row and price-group row; nothing doubled.
    ASSERT_EQ(blattImport({{s("Artikel"), s("Kurzbezeichnung"), s("Preisgruppe Handel")}, {s("A1"), s("Profil"), s("8")}}).status,
              ImportStatus::Fertig);
    EXPECT_EQ(anzahl("artikel"), 3);
    EXPECT_EQ(anzahl("artlief"), 3);
    EXPECT_EQ(anzahl("artpreis"), 3);
    EXPECT_EQ(anzahl("katzuordnung"), 3);
}

TEST_P(ArtikelImport, RecordFileInCodePage850) {
    const qint64 grossStk = unit(s("STK"), 0);
    db->exec(s("UPDATE mengeneinheit SET row_deleted = %1 WHERE ein_nid = ?").arg(db->trueLiteral()), {stueck});
    const QString pfad = datei("liste.001");
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // "Schlüssel" in code page 850: ü is 0x81.
    f.write("K;Kopf\r\nA;1;4711;x;Schl\x81ssel;M8;0;x;PCE;995\r\nA;1;4712;x;Mutter;M8;10;x;KGM;1234\r\nB;1;4711;x;x;x;x;x;x;4000000000017\r\n"
            "B;1;9999;x;x;x;x;x;x;123\r\n");
    f.close();
    const auto r = importiere(pfad);
    ASSERT_EQ(r.status, ImportStatus::Fertig) << r.meldung.toStdString();
    EXPECT_EQ(anzahl("artikel"), 2);
    EXPECT_EQ(artikelFeld("4711", "art_nek").toDouble(), 9.95);
    EXPECT_EQ(artikelFeld("4712", "art_nek").toDouble(), 1.23);
    EXPECT_EQ(artikelFeld("4711", "art_ckbez").toString(), s("Schlüssel M8"));
    EXPECT_EQ(artikelFeld("4711", "art_cname").toString(), s("Schlüssel\rM8"));
    EXPECT_EQ(artikelFeld("4711", "art_neinid").toLongLong(), grossStk);  // PCE is Stk, case ignored
    EXPECT_EQ(artikelFeld("4711", "art_cean").toString(), s("4000000000017"));
    EXPECT_EQ(scalar(s("SELECT COUNT(*) FROM mengeneinheit WHERE ein_cbez = 'kg'")).toInt(), 1);
    EXPECT_EQ(scalar(s("SELECT arl_nvpe FROM artlief JOIN artikel ON art_nid = arl_nartid WHERE art_nnr = '4712'")).toDouble(), 10.0);
    EXPECT_EQ(scalar(s("SELECT arl_npreis FROM artlief JOIN artikel ON art_nid = arl_nartid WHERE art_nnr = '4711'")).toDouble(), 9.95);
}

// The header record of version 4 as wholesalers write it: of fixed width, without ";" — the
// date in columns 3 to 8, three texts up to column 123, the version and the currency after.
QByteArray festerKopf(const QByteArray& version = "04", int verschoben = 0) {
    return "V 010124" + QByteArray("Grosshandel Muster").leftJustified(40, ' ') + QByteArray("Preisliste 2024").leftJustified(40, ' ') +
           QByteArray(35 + verschoben, ' ') + version + "EUR";
}

// A workbook whose texts carry the escapes spreadsheet programs write for characters XML cannot
// hold: in shared strings, in inline strings and in a rich-text run.
QString escapeMappe(const QString& pfad) {
    const QByteArray ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
    const QByteArray sst = "<?xml version=\"1.0\"?><sst " + ns +
                           "><si><t>Artikelnummer</t></si><si><t>Bezeichnung1</t></si><si><t>Matchcode</t></si><si><t>4721</t></si>"
                           "<si><t xml:space=\"preserve\">Rohr_x000D_\nnahtlos f_x00FC_r Gas</t></si>"
                           "<si><t>BLECH_x005F_x000D_2</t></si>"
                           "<si><t>Winkel</t><rPh sb=\"0\" eb=\"1\"><t>WI</t></rPh></si></sst>";
    const QByteArray blatt = "<?xml version=\"1.0\"?><worksheet " + ns + "><sheetData>"
                             "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c><c r=\"C1\" t=\"s\"><v>2</v></c></row>"
                             "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>3</v></c><c r=\"B2\" t=\"s\"><v>4</v></c>"
                             "<c r=\"C2\" t=\"inlineStr\"><is><t>ROHR_x0009_20</t></is></c></row>"
                             "<row r=\"3\"><c r=\"A3\" t=\"inlineStr\"><is><t>4722</t></is></c>"
                             "<c r=\"B3\" t=\"inlineStr\"><is><r><t>Blech_x000D_</t></r><r><t xml:space=\"preserve\">\n2 mm</t></r></is></c>"
                             "<c r=\"C3\" t=\"s\"><v>5</v></c></row>"
                             "<row r=\"4\"><c r=\"A4\"><v>4723</v></c><c r=\"B4\" t=\"s\"><v>6</v></c>"
                             "<c r=\"C4\" t=\"str\"><f>UPPER(B4)</f><v>WINKEL_x005F_</v></c></row>"
                             "</sheetData></worksheet>";
    EXPECT_TRUE(test::schreibeTeile(pfad, {{s("xl/worksheets/sheet1.xml"), blatt}, {s("xl/sharedStrings.xml"), sst}}));
    return pfad;
}

// Record files in the shapes wholesalers deliver (version 4 with its fixed-width or its ";"
// header, without a header, version 5 with article, price and long-text records, and in UTF-8)
// and a workbook with escaped characters: the articles and supplier rows each stores, and the
// message shown.
TEST_P(ArtikelImport, RecordFilesAndWorkbooksInTheirRealShapes) {
    unit(s("lfdm"), 1);
    auto satzDatei = [&](const char* name, const QByteArray& inhalt) {
        QFile f(datei(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        return datei(name);
    };
    struct Fall {
        const char* name;
        QString pfad;
        ImportStatus status;
        QString meldung;
        QStringList artikel;  // number|short|long|additional|purchase price|unit|EAN|supplier price|list price|packing unit
        bool aufDemVorigen = false;  // imported onto the rows of the case before
    };
    const Fall faelle[] = {
        {"version 4, fixed-width header: price indicator in field 7, price unit code in field 8",
         satzDatei("v4fest.001", festerKopf() + "\r\n"
                                 "A;N;4711;00;Rohr;20x2;1;0;MTR;19900;R1;HWG;\r\n"
                                 "A;N;4712;00;Schraube;M8;2;2;PCE;12500;R1;HWG;\r\n"
                                 "A;N;4713;00;Mutter;M8;1;1;PCE;990;R1;HWG;\r\n"
                                 "A;N;4715;00;D\x81" "bel;8 mm;1;;PCE;250;R1;HWG;\r\n"
                                 "B;N;4711;;;;;;;4000000000017;\r\n"
                                 "\x1A"),
         ImportStatus::Fertig, {},
         {s("4711|Rohr 20x2|Rohr¶20x2||199|lfdm|4000000000017|199|199|1"), s("4712|Schraube M8|Schraube¶M8||1.25|Stk||1.25|1.25|100"),
          s("4713|Mutter M8|Mutter¶M8||0.99|Stk||0.99|0.99|10"), s("4715|Dübel 8 mm|Dübel¶8 mm||2.5|Stk||2.5|2.5|1")}},
        {"version 4, price per 1000: wider than the supplier row's packing unit",
         satzDatei("pe1000.001", festerKopf() + "\r\nA;N;4714;00;Scheibe;M8;2;3;PCE;45000;R1;HWG;\r\n"), ImportStatus::Fehler,
         s("pe1000.001, Zeile 2: die Preiseinheit 1000 ist größer, als die Verpackungseinheit des Lieferantenpreises aufnimmt."), {}},
        {"version 4, fixed-width header written one column further",
         satzDatei("v4weiter.001", festerKopf("04", 1) + "\r\nA;N;4716;00;Kabel;NYM;2;2;MTR;5000\r\n"), ImportStatus::Fertig, {},
         {s("4716|Kabel NYM|Kabel¶NYM||0.5|lfdm||0.5|0.5|100")}},
        {"version 4, header written with \";\"",
         satzDatei("v4semikolon.001", "V;050391;Lieferant Muster;;;04;EUR\r\nA;N;4717;00;Rohr;x;2;0;PCE;19900\r\nA;N;4718;00;Schraube;M8;1;2;PCE;12500\r\n"),
         ImportStatus::Fertig, {},
         {s("4717|Rohr x|Rohr¶x||199|Stk||199|199|1"), s("4718|Schraube M8|Schraube¶M8||1.25|Stk||1.25|1.25|100")}},
        {"no header: the packing unit in field 7",
         satzDatei("ohnekopf.001", "A;N;4719;00;Rohr;x;10;0;PCE;1990\r\n"), ImportStatus::Fertig, {},
         {s("4719|Rohr x|Rohr¶x||1.99|Stk||1.99|1.99|10")}},
        {"version 4, price unit beyond the codes",
         satzDatei("pe.001", festerKopf() + "\r\nA;N;4720;00;Rohr;x;1;9;PCE;100\r\n"), ImportStatus::Fehler,
         s("pe.001, Zeile 2: Feld 8 \"9\" ist keine Preiseinheit (0 bis 3)."), {}},
        {"version 5: article, long-text and price records",
         satzDatei("v5.001", "V;050;A;20240102;EUR;Grosshandel Muster;Artikelstamm;;;;;;;;;\r\n"
                             "A;N;5001;Kabel NYM-J;3x1,5 mm\xFD;MTR;1;100;4500;001;Kab;Kabel;;;;;;;4000000000024;;0;;0;;;;;;;\r\n"
                             "T;N;5001;;2;in trockenen R\x84umen;\r\n"
                             "T;N;5001;;1;Mantelleitung f\x81r feste Verlegung;\r\n"
                             "A;N;5002;Schalter;Aus/Wechsel;PCE;2;1;395;002;Sch;Schalter;;;;;;;;;0;;0;TX-9;;;;;;\r\n"
                             "T;N;TX-9;;1;Unterputz;\r\n"
                             "P;A;5002;2;415;;\r\n"
                             "P;A;9999;1;100;;\r\n"
                             "E;8;\r\n"),
         ImportStatus::Fertig, {},
         {s("5001|Kabel NYM-J 3x1,5 mm²|Kabel NYM-J¶3x1,5 mm²|Mantelleitung für feste Verlegung¶in trockenen Räumen|0.45|lfdm|4000000000024|0.45|0.45|100"),
          s("5002|Schalter Aus/Wechsel|Schalter¶Aus/Wechsel|Unterputz|4.15|Stk||4.15|4.15|1")}},
        {"version 5 price file onto the articles before: per the stored packing unit",
         satzDatei("v5preise.001", "V;050;P;20240201;EUR;Preise;;;\r\nP;A;5001;1;5000;;\r\n"), ImportStatus::Fertig, {},
         {s("5001|Kabel NYM-J 3x1,5 mm²|Kabel NYM-J¶3x1,5 mm²|Mantelleitung für feste Verlegung¶in trockenen Räumen|0.5|lfdm|4000000000024|0.5|0.5|100"),
          s("5002|Schalter Aus/Wechsel|Schalter¶Aus/Wechsel|Unterputz|4.15|Stk||4.15|4.15|1")},
         true},
        {"version 4 saved as UTF-8",
         satzDatei("utf8.001", festerKopf() + "\r\nA;N;4721;00;Schl\xC3\xBCssel;M8;1;0;PCE;995\r\n"), ImportStatus::Fertig, {},
         {s("4721|Schlüssel M8|Schlüssel¶M8||9.95|Stk||9.95|9.95|1")}},
        {"version 3", satzDatei("v3.001", festerKopf("03") + "\r\nA;N;4722;00;Rohr;x;1;0;PCE;100\r\n"), ImportStatus::Abgewiesen,
         s("Die Datei \"v3.001\" ist im DATANORM-Format 3; eingelesen werden Dateien der DATANORM-Formate 4 und 5."), {}},
        {"workbook: _xHHHH_ in shared strings, inline strings and a formula's text", escapeMappe(datei("escapes.xlsx")),
         ImportStatus::Fertig, {},
         {s("4721|ROHR⇥20|Rohr¶↵nahtlos für Gas||0|Stk||0|0|0"), s("4722|BLECH_x000D_2|Blech¶↵2 mm||0|Stk||0|0|0"),
          s("4723|WINKEL_|Winkel||0|Stk||0|0|0")}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        if (!f.aufDemVorigen)
            for (const char* t : {"artlief", "katzuordnung", "artikel"})
                db->exec(s("DELETE FROM %1").arg(s(t)));
        const auto r = importiere(f.pfad);
        EXPECT_EQ(r.status, f.status);
        EXPECT_EQ(r.meldung, f.meldung);
        EXPECT_EQ(artikelZeilen(), f.artikel);
    }
}

TEST_P(ArtikelImport, BadInputIsToldAndWritesNothing) {
    auto schreibe = [&](const char* name, const QByteArray& inhalt) {
        QFile f(datei(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        return datei(name);
    };
    struct Fall {
        QString pfad;
        ImportStatus status;
        const char* enthaelt;
    };
    const QString leeresBlatt = datei("leer.xlsx");
    ASSERT_TRUE(test::schreibeXlsx(leeresBlatt, {}));
    const QByteArray gut = "A;1;1;x;Gut;x;1;x;PCE;100\n";
    const Fall faelle[] = {
        {schreibe("liste.csv", "a;b"), ImportStatus::Abgewiesen, "Format nicht unterstützt"},
        {schreibe("kaputt.xlsx", "PK\x03\x04 kein zip"), ImportStatus::Fehler, "kaputt.xlsx"},
        {schreibe("kaputt.xls", "kein BIFF"), ImportStatus::Fehler, "kaputt.xls"},
        {leeresBlatt, ImportStatus::Fehler, "leer.xlsx\" enthält keine Daten"},
        {schreibe("kurz.001", gut + "A;1;2;x;Kurz\n"), ImportStatus::Fehler, "kurz.001, Zeile 2: Feld 6 fehlt"},
        {schreibe("zahl.001", gut + "A;1;3;x;a;b;zehn;x;PCE;100\n"), ImportStatus::Fehler, "zahl.001, Zeile 2: Feld 7 \"zehn\" ist keine Zahl"},
        {schreibe("nummer.001", gut + "A;1;;x;a;b;1;x;PCE;100\n"), ImportStatus::Fehler, "nummer.001, Zeile 2: Feld 3 fehlt"},
        {[&] {
             const QString p = datei("zeile.xlsx");
             test::schreibeXlsx(p, {{s("Artikel"), s("Kurzbezeichnung"), s("EK-Preis")}, {s("1"), s("a"), s("1")}, {s("2"), s("b"), s("teuer")}});
             return p;
         }(),
         ImportStatus::Fehler, "zeile.xlsx, Zeile 3: \"teuer\" ist keine Zahl"},
    };
    for (const Fall& f : faelle) {
        const auto r = importiere(f.pfad);
        EXPECT_EQ(r.status, f.status) << f.pfad.toStdString();
        EXPECT_TRUE(r.meldung.contains(s(f.enthaelt))) << r.meldung.toStdString();
    }
    // The good rows before a bad one are rolled back with it.
    EXPECT_EQ(anzahl("artikel"), 0);
    EXPECT_EQ(anzahl("artlief"), 0);
    EXPECT_EQ(anzahl("mengeneinheit"), 1);
}

TEST_P(ArtikelImport, AStopBeforeARowTakesBackEveryRowOfBothFileKinds) {
    const QString satzDatei = datei("stopp.001");
    {
        QFile f(satzDatei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("K;Kopf\nA;1;1;x;Eins;x;1;x;KGM;100\nA;1;2;x;Zwei;x;1;x;PCE;100\nA;1;3;x;Drei;x;1;x;PCE;100\n");
    }
    const QString blatt = datei("stopp.xlsx");
    ASSERT_TRUE(test::schreibeXlsx(blatt, {{s("Artikel"), s("Kurzbezeichnung")}, {s("1"), s("Eins")}, {s("2"), s("Zwei")},
                                           {s("3"), s("Drei")}}));
    struct Fall {
        const char* name;
        QString pfad;
        int stoppBei;  // rows done when the stop comes; -1: never
        ImportStatus status;
        int artikel;
        QList<int> gefragt;  // the counts the progress saw, in order
    };
    const Fall faelle[] = {
        {"record file stopped after two lines", satzDatei, 2, ImportStatus::Angehalten, 0, {0, 1, 2}},
        {"sheet stopped before its last row", blatt, 2, ImportStatus::Angehalten, 0, {0, 1, 2}},
        {"sheet stopped before its first row", blatt, 0, ImportStatus::Angehalten, 0, {0}},
        {"sheet run to its end", blatt, -1, ImportStatus::Fertig, 3, {0, 1, 2}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QList<int> gefragt;
        einstellungen.fortschritt = [&](int fertig, int alle) {
            EXPECT_EQ(alle, f.pfad == satzDatei ? 4 : 3) << "lines of the file, data rows of the sheet";
            gefragt << fertig;
            return fertig != f.stoppBei;
        };
        const auto r = importiere(f.pfad);
        EXPECT_EQ(r.status, f.status);
        EXPECT_EQ(gefragt, f.gefragt);
        EXPECT_EQ(anzahl("artikel"), f.artikel);
        if (f.status == ImportStatus::Angehalten) {
            EXPECT_EQ(r.meldung, s("Der Import wurde angehalten; es wurde nichts importiert."));
            EXPECT_EQ(anzahl("artlief") + anzahl("katzuordnung"), 0);
            EXPECT_EQ(anzahl("mengeneinheit"), 1) << "the unit the first line created is taken back too";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ArtikelImport, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
