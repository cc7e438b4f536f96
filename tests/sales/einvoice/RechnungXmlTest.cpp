#include "frame/nav/Subsystems.h"
#include "sales/einvoice/CrossinxVersand.h"
#include "sales/einvoice/RechnungXml.h"
#include "sales/einvoice/Schemapruefung.h"
#include "tests/sales/documents/BelegTenant.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

using namespace mivo;
using mivo::test::s;
namespace X = mivo::sales::einvoice;

namespace {

// The leaves of the file as "PATH=value" (PATH below INVOICES/HEADER), in document order.
QStringList blaetter(const QString& text) {
    QStringList out, pfad;
    std::vector<bool> blatt;
    QString wert;
    QXmlStreamReader r(text);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            if (!blatt.empty())
                blatt.back() = false;
            pfad << r.name().toString();
            blatt.push_back(true);
            wert.clear();
        } else if (r.isCharacters()) {
            wert += r.text();
        } else if (r.isEndElement()) {
            if (blatt.back() && pfad.size() > 2)
                out << pfad.mid(2).join(QLatin1Char('/')) + QLatin1Char('=') + wert;
            pfad.removeLast();
            blatt.pop_back();
            wert.clear();
        }
    }
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return out;
}

QStringList mit(const QStringList& alle, const QString& anfang) {
    QStringList out;
    for (const QString& b : alle)
        if (b.startsWith(anfang))
            out << b;
    return out;
}

class RechnungXmlTest : public test::BelegTenant {
protected:
    void SetUp() override {
        BelegTenant::SetUp();
        test::createSchemaTables(*db, {"mengeneinheit"});
        db->exec(s("UPDATE \"umsatzsteuer\" SET \"ums_mtext\" = ? WHERE \"ums_nid\" = ?"), {s(" Umsatzsteuer 19 % "), ust19});
        stueck = insert("mengeneinheit", "ein_nid", {{s("ein_cbez"), s("Stück")}, {s("ein_cunece"), s("H87")}});
        eigen = insert("adresse", "adr_nid",
                       {{s("adr_leigen"), true}, {s("adr_cvname"), s("Blech & Söhne")}, {s("adr_cname"), s("GmbH")},
                        {s("adr_cstrasse"), s("Werkstraße 1")}, {s("adr_cplz"), s("12345")}, {s("adr_cort"), s("Köln")},
                        {s("adr_cland"), s("D")}, {s("adr_cust"), s("DE123")}});
        kunde = insert("adresse", "adr_nid",
                       {{s("adr_ckdnr"), s("K-7")}, {s("adr_cvname"), s("Kunde")}, {s("adr_cstrasse"), s("Weg 2")},
                        {s("adr_cplz"), s("54321")}, {s("adr_cort"), s("Bonn")}, {s("adr_cland"), s("D")},
                        {s("adr_cust"), s("DE999")}, {s("adr_cstnr"), s("11/22")}});
    }
    // An invoice of net 100 on 31 March 2025 with one position.
    qint64 rechnung(QVariantMap v = {}, int art = 13) {
        const QVariantMap basis{{s("auf_cfaufnr"), s("RE-1")}, {s("auf_deing"), QDate(2025, 3, 31)}, {s("auf_nwert"), s("100")},
                                {s("auf_nadrid"), kunde}, {s("auf_nbearb"), kUser}, {s("auf_ckonr"), s("B-1")},
                                {s("auf_cansprech"), s("Frau Roth")}, {s("auf_mzahltxt"), s("30 Tage netto")}};
        for (auto it = basis.begin(); it != basis.end(); ++it)
            if (!v.contains(it.key()))
                v.insert(it.key(), it.value());
        const qint64 id = beleg(art, v);
        position(id, "100", "1",
                 {{s("adt_npos"), s("001")}, {s("adt_mpos"), s("Blech")}, {s("adt_ckonr"), s("B-1")}, {s("adt_neinid"), stueck},
                  {s("adt_dldate"), QDate(2025, 3, 30)}});
        return id;
    }
    QString xsd() const { return s(MIVO_EINVOICE_XSD); }
    QString geschrieben(const QString& pfad) {
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << pfad.toStdString();
        return QString::fromUtf8(f.readAll());
    }
    qint64 stueck = 0, eigen = 0, kunde = 0;
};

TEST_P(RechnungXmlTest, DocumentTypeFromTheKind) {
    for (const auto& [art, typ] : {std::pair{13, "1"}, std::pair{51, "2"}, std::pair{11, "0"}}) {
        const QStringList b = blaetter(X::rechnungXml(*db, rechnung({}, art)).text);
        EXPECT_TRUE(b.contains(s("DOC_TYPE=") + s(typ))) << art;
    }
}

TEST_P(RechnungXmlTest, PaymentBlocksFollowTheDiscounts) {
    struct Fall {
        const char* name;
        const char *sko, *tag, *sko2, *tag2;
        QStringList zahlung;  // the PAYMENT and TXT leaves in order
    };
    const QStringList pt{s("TXT/TYPE=PT"), s("TXT/TEXT=Umsatzsteuer 19 %")};
    const Fall faelle[] = {
        {"kein Skonto", "0", "0", "0", "0",
         QStringList{s("PAYMENT/TYPE=MAIN"), s("PAYMENT/VALIDITY_CONDITION=30 Tage netto"), s("PAYMENT/SKONTO_PERCENT=0.00"),
                     s("PAYMENT/NO_OF_DAYS=0")} + pt},
        {"ein Skonto", "2", "10", "0", "0",
         QStringList{s("PAYMENT/TYPE=MAIN"), s("PAYMENT/VALIDITY_DATE=2025-03-31"), s("PAYMENT/VALIDITY_BASE_DATE=2025-03-31"),
                     s("PAYMENT/VALIDITY_CONDITION=30 Tage netto"), s("PAYMENT/SKONTO_PERCENT=2.00"), s("PAYMENT/NO_OF_DAYS=10")} + pt},
        {"zwei Skonti", "3", "10", "2", "14",
         QStringList{s("PAYMENT/TYPE=MAIN"), s("PAYMENT/VALIDITY_DATE=2025-03-31"), s("PAYMENT/VALIDITY_BASE_DATE=2025-04-14"),
                     s("PAYMENT/VALIDITY_CONDITION=30 Tage netto"), s("PAYMENT/SKONTO_PERCENT=3.00"), s("PAYMENT/NO_OF_DAYS=10")} +
             pt +
             QStringList{s("PAYMENT/TYPE=SINGLE"), s("PAYMENT/VALIDITY_DATE=2025-03-31"), s("PAYMENT/VALIDITY_BASE_DATE=2025-04-14"),
                         s("PAYMENT/VALIDITY_CONDITION=30 Tage netto"), s("PAYMENT/SKONTO_PERCENT=2.00"), s("PAYMENT/NO_OF_DAYS=14")} +
             pt},
    };
    for (const Fall& f : faelle) {
        const qint64 id = rechnung({{s("auf_nsko"), s(f.sko)}, {s("auf_nsktag"), s(f.tag)}, {s("auf_nsko2"), s(f.sko2)},
                                    {s("auf_nsktag2"), s(f.tag2)}});
        const QStringList b = blaetter(X::rechnungXml(*db, id).text);
        QStringList zahlung;  // in document order: PAYMENT and TXT alternate
        for (const QString& x : b)
            if (x.startsWith(s("PAYMENT/")) || x.startsWith(s("TXT/")))
                zahlung << x;
        EXPECT_EQ(zahlung, f.zahlung) << f.name;
    }
}

TEST_P(RechnungXmlTest, CountryDBecomesDEOnlyForTheRecipient) {
    const QStringList b = blaetter(X::rechnungXml(*db, rechnung()).text);
    EXPECT_EQ(mit(b, s("PARTY/COUNTRY_CODE")), (QStringList{s("PARTY/COUNTRY_CODE=D"), s("PARTY/COUNTRY_CODE=DE")}));
    EXPECT_EQ(field("adresse", "adr_cland", "adr_nid", kunde).toString().trimmed(), s("D"));  // the table stays
}

TEST_P(RechnungXmlTest, TotalsCarryTheGrossAsVatAmountAndTaxableFollowsTheRate) {
    const QStringList b = blaetter(X::rechnungXml(*db, rechnung()).text);
    for (const char* erwartet : {"TOTALS/SUM/TOTAL_AMOUNT=100.00", "TOTALS/SUM/TOTAL_NET_AMOUNT=100.00",
                                 "TOTALS/SUM/TOTAL_VAT_AMOUNT=119.00", "TOTALS/TAX/VAT_PERCENT=19.00", "TOTALS/TAX/VAT_AMOUNT=19.00",
                                 "TOTALS/TAX/TAXABLE=1", "POSITION/TAX/TAXABLE=1", "POSITION/POSSUM/NET_AMOUNT=100.00",
                                 "POSITION/QUANTITY=1.000", "POSITION/PRICE_QTY_UNECE_UOM=H87", "POSITION/DLV/DATE=2025-03-30"})
        EXPECT_TRUE(b.contains(s(erwartet))) << erwartet;
    const qint64 ohneSteuer = insert("umsatzsteuer", "ums_nid", {{s("ums_nsatz"), -1}});
    const QStringList n = blaetter(X::rechnungXml(*db, rechnung({{s("auf_nust"), ohneSteuer}, {s("auf_nwert"), s("33.33")}})).text);
    EXPECT_TRUE(n.contains(s("TOTALS/TAX/TAXABLE=0")));
    EXPECT_TRUE(n.contains(s("POSITION/TAX/TAXABLE=0")));
    EXPECT_TRUE(n.contains(s("TOTALS/TAX/VAT_AMOUNT=-0.33")));
    // A position without delivery date has no DLV block; a document without positions none at all.
    const qint64 ohneLieferdatum = beleg(13, {{s("auf_cfaufnr"), s("RE-5")}});
    position(ohneLieferdatum, "5", "2", {{s("adt_npos"), s("001")}});
    const QStringList ohne = blaetter(X::rechnungXml(*db, ohneLieferdatum).text);
    EXPECT_TRUE(ohne.contains(s("POSITION/QUANTITY=2.000")));
    EXPECT_TRUE(mit(ohne, s("POSITION/DLV")).isEmpty());
    const qint64 leer = beleg(13, {{s("auf_cfaufnr"), s("RE-0")}});
    EXPECT_FALSE(X::rechnungXml(*db, leer).text.contains(s("<POSITION>")));
}

TEST_P(RechnungXmlTest, MarkupCharactersAndUmlautsAreEscapedAndTheFileValidates) {
    const qint64 id = rechnung({{s("auf_ckonr"), s("<B&1>'\"")}, {s("auf_cansprech"), s("Herr Groß-Öztürk")}});
    db->exec(s("UPDATE \"auftragdetail\" SET \"adt_mpos\" = ? WHERE \"adt_naufid\" = ?"), {s("Rohr < 5 mm & 'Sonder'\r\nzweite Zeile"), id});
    const X::XmlExport e = X::xmlExport(*db, id, folder.filePath(s("tmp")));
    ASSERT_FALSE(e.pfad.isEmpty());
    EXPECT_EQ(X::validatexml(xsd(), e.pfad), QString());
    const QString text = geschrieben(e.pfad);
    const QStringList b = blaetter(text);
    EXPECT_TRUE(b.contains(s("CUSTOMER_ORDER_NO=<B&1>'\"")));
    EXPECT_TRUE(b.contains(s("PARTY/CTA/NAME=Herr Gross-Öztürk")));
    EXPECT_TRUE(b.contains(s("PARTY/NAME1=Blech & Söhne")));
    // A reader hands the value's CR back as a line feed.
    EXPECT_TRUE(b.contains(s("POSITION/ART_DESC=Rohr < 5 mm & 'Sonder'\nzweite Zeile")));
    EXPECT_TRUE(text.contains(s("Rohr &lt; 5 mm &amp; &apos;Sonder&apos;\rzweite Zeile</ART_DESC>")));
    EXPECT_TRUE(text.contains(s("&lt;B&amp;1&gt;&apos;&quot;")));
}

TEST_P(RechnungXmlTest, FileHasByteOrderMarkAndSingleCarriageReturns) {
    const X::XmlExport e = X::xmlExport(*db, rechnung(), folder.filePath(s("tmp")));
    QFile f(e.pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray roh = f.readAll();
    EXPECT_TRUE(roh.startsWith("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r<INVOICES>\r\t<HEADER>\r"));
    EXPECT_FALSE(roh.contains('\n'));
    EXPECT_TRUE(roh.contains("\r\t\t<DOC_NO>RE-1</DOC_NO>\r"));
    EXPECT_TRUE(e.pfad.endsWith(s("/RE-1.xml")));
}

TEST_P(RechnungXmlTest, EmptyElementsAreAskedForAndCancelWritesNothing) {
    db->exec(s("UPDATE \"adresse\" SET \"adr_cust\" = '' WHERE \"adr_nid\" IN (?, ?)"), {kunde, eigen});
    db->exec(s("UPDATE \"umsatzsteuer\" SET \"ums_mtext\" = '' WHERE \"ums_nid\" = ?"), {ust19});
    const qint64 id = rechnung({{s("auf_ckonr"), s("")}});
    db->exec(s("UPDATE \"auftragdetail\" SET \"adt_ckonr\" = '' WHERE \"adt_naufid\" = ?"), {id});
    const X::RechnungXml x = X::rechnungXml(*db, id);
    // Own firm: no VAT_ID element at all; NAME3 never reported; recipient's empty VAT_ID is.
    EXPECT_EQ(x.fehlendeFelder, (QStringList{s("CUSTOMER_ORDER_NO"), s("VAT_ID"), s("TEXT"), s("CUSTOMER_ORDER_NO")}));
    EXPECT_TRUE(x.text.contains(s("\r<VAT_ID/>\r")));
    EXPECT_TRUE(x.text.contains(s("\r<NAME3/>\r")));
    EXPECT_EQ(x.text.count(s("<VAT_ID")), 1);

    const QString ordner = folder.filePath(s("leer"));
    messages.answerMessage(frame::ResultCancel);
    const X::XmlExport ab = X::xmlExport(*db, id, ordner);
    EXPECT_TRUE(ab.abgebrochen);
    EXPECT_TRUE(ab.pfad.isEmpty());
    EXPECT_FALSE(QFile::exists(QDir(ordner).filePath(s("RE-1.xml"))));
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_EQ(messages.shown().back().text,
              s("Folgende Felder müssen gefüllt sein: CUSTOMER_ORDER_NO; VAT_ID; TEXT; CUSTOMER_ORDER_NO\rWeiter? (OK)"));
    EXPECT_EQ(messages.shown().back().title, s("Achtung"));
    messages.answerMessage(frame::ResultOk);
    EXPECT_FALSE(X::xmlExport(*db, id, ordner).pfad.isEmpty());
}

TEST_P(RechnungXmlTest, DocumentNumberBecomesASafeFileName) {
    struct Fall {
        const char *nummer, *datei;
    };
    for (const Fall& f : {Fall{"RE/2025:7", "RE_2025_7"}, Fall{"..\\..\\boot", "___.._boot"}, Fall{"  ", "Beleg"},
                          Fall{" Straße 1 ", "Straße 1"}, Fall{"A|B?C", "A_B_C"}})
        EXPECT_EQ(X::dateiname(s(f.nummer)), s(f.datei)) << f.nummer;
    const X::XmlExport e = X::xmlExport(*db, rechnung({{s("auf_cfaufnr"), s("../RE*1")}}), folder.filePath(s("tmp")));
    EXPECT_EQ(QFileInfo(e.pfad).fileName(), s("___RE_1.xml"));
    EXPECT_EQ(QFileInfo(e.pfad).absolutePath(), QFileInfo(folder.filePath(s("tmp"))).absoluteFilePath());
}

TEST_P(RechnungXmlTest, UnknownDocumentIsRefusedInGermanAndWritesNothing) {
    const QString ordner = folder.filePath(s("nichts"));
    const X::XmlExport e = X::xmlExport(*db, 4711, ordner);
    EXPECT_TRUE(e.pfad.isEmpty());
    EXPECT_EQ(e.fehler, s("Der Beleg 4711 wurde nicht gefunden; es wurde keine XML-Datei geschrieben."));
    EXPECT_FALSE(QDir(ordner).exists() && !QDir(ordner).isEmpty());
}

TEST_P(RechnungXmlTest, SendingHandsValidFilesToThePrintDialogAndStopsAtSchemaErrors) {
    QDir().mkpath(folder.filePath(s("prg")));
    QFile::copy(xsd(), folder.filePath(s("prg/Crossinx_Standard_XML.xsd")));
    const X::CrossinxOrte orte{folder.filePath(s("tmp")), folder.filePath(s("prg")), s("rechnung@dienst.example")};
    const qint64 gut = rechnung({{s("auf_cfaufnr"), s("RE-9")}});
    const qint64 ohneNummer = rechnung({{s("auf_cfaufnr"), s("")}});
    std::vector<QVariantMap> aufrufe;
    nav::registerSubsystem(s("ausdruck"), [&](const QVariantMap& args, QVariantMap&) {
        aufrufe.push_back(args);
        return true;
    });
    messages.answerMessage(frame::ResultOk);  // go on despite the empty number
    const X::CrossinxBericht b = X::crossinxSenden(*db, {ohneNummer, gut}, orte);
    nav::registerSubsystem(s("ausdruck"), {});
    EXPECT_EQ(b.dateien.size(), 2);
    EXPECT_EQ(b.ungueltig, 1);
    ASSERT_EQ(aufrufe.size(), 1u);
    EXPECT_EQ(aufrufe[0].value(s("nid")).toLongLong(), gut);
    EXPECT_EQ(aufrufe[0].value(s("typ")).toInt(), 13);
    EXPECT_EQ(aufrufe[0].value(s("nprtype")).toInt(), 3);
    EXPECT_EQ(aufrufe[0].value(s("mail")).toString(), s("rechnung@dienst.example"));
    EXPECT_EQ(aufrufe[0].value(s("anhang")).toString(), QDir(orte.tempOrdner).filePath(s("RE-9.xml")));
    EXPECT_EQ(aufrufe[0].value(s("datei")).toString(), QDir(orte.tempOrdner).filePath(s("RE-9_main.pdf")));
    QFile fehler(folder.filePath(s("prg/Fehler_xml.txt")));
    ASSERT_TRUE(fehler.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(fehler.readAll()).contains(s("DOC_NO")));
    EXPECT_TRUE(QFile::exists(QDir(orte.tempOrdner).filePath(s("Beleg.xml"))));
}

TEST_P(RechnungXmlTest, WithoutPrintDialogTheFileIsStillWrittenAndTheUserTold) {
    QDir().mkpath(folder.filePath(s("prg")));
    QFile::copy(xsd(), folder.filePath(s("prg/Crossinx_Standard_XML.xsd")));
    nav::registerSubsystem(s("ausdruck"), {});
    const X::CrossinxOrte orte{folder.filePath(s("tmp")), folder.filePath(s("prg")), s("rechnung@dienst.example")};
    const X::CrossinxBericht b = X::crossinxSenden(*db, {rechnung(), rechnung({{s("auf_cfaufnr"), s("RE-2")}})}, orte);
    EXPECT_EQ(b.dateien.size(), 2);
    EXPECT_EQ(b.uebergeben, 0);
    EXPECT_TRUE(QFile::exists(QDir(orte.tempOrdner).filePath(s("RE-2.xml"))));
    EXPECT_EQ(messages.shownTexts().filter(s("nicht verfügbar")).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, RechnungXmlTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
