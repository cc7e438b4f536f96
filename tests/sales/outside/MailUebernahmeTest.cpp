// Incoming mails and faxes taken into a sales document: saved mails read, files kept in the
// attachment folder, the order text, the sender looked up, and the take-over record.
#include "tests/sales/outside/OutsideTenant.h"

#include "platform/db/Cursor.h"
#include "sales/outside/Auftragstext.h"
#include "frame/data/StandardHooks.h"
#include "sales/documents/editor/BelegOeffnen.h"
#include "sales/outside/MailUebernahme.h"
#include "sales/outside/Registration.h"

#include <QRegularExpression>

namespace mivo::test {
namespace {

using namespace sales::outside;

const QByteArray kMail =
    "From: \"Huber, Hans\" <Hans.Huber@Beispiel.de>\r\n"
    "To: verkauf@mivo.de\r\n"
    "Subject: =?utf-8?Q?Anfrage_T=C3=BCr?= 12\r\n"
    "Date: Tue, 3 Mar 2026 09:15:00 +0100\r\n"
    "MIME-Version: 1.0\r\n"
    "Content-Type: multipart/mixed; boundary=\"GRENZE\"\r\n"
    "\r\n"
    "--GRENZE\r\n"
    "Content-Type: text/plain; charset=utf-8\r\n"
    "Content-Transfer-Encoding: quoted-printable\r\n"
    "\r\n"
    "Guten Tag,=0D=0Abitte ein Angebot f=C3=BCr die T=C3=BCr.\r\n"
    "--GRENZE\r\n"
    "Content-Type: application/pdf; name=\"plan.pdf\"\r\n"
    "Content-Disposition: attachment; filename*=utf-8''Pl%C3%A4ne.pdf\r\n"
    "Content-Transfer-Encoding: base64\r\n"
    "\r\n"
    "JVBERi0xLjQK\r\n"
    "--GRENZE--\r\n";

TEST(MailNachricht, ASavedMailGivesSubjectSenderBodyAndFiles) {
    const MailNachricht m = mailAusBytes(kMail);
    EXPECT_EQ(m.betreff, s("Anfrage Tür 12"));
    EXPECT_EQ(m.absenderName, s("Huber, Hans"));
    EXPECT_EQ(m.absenderAdresse, s("Hans.Huber@Beispiel.de"));
    EXPECT_EQ(m.empfangen, QDateTime(QDate(2026, 3, 3), QTime(8, 15), Qt::UTC));
    EXPECT_EQ(m.text, s("Guten Tag,\r\nbitte ein Angebot für die Tür."));
    ASSERT_EQ(m.anhaenge.size(), 1u);
    EXPECT_EQ(m.anhaenge[0].dateiname, s("Pläne.pdf"));
    EXPECT_EQ(m.anhaenge[0].inhalt, QByteArray("%PDF-1.4\n"));
}

TEST(Faxnummer, TheCountryPrefixBecomesDialable) {
    const std::pair<const char*, const char*> faelle[] = {
        {"+49 30 1234", "0301234"}, {"+43 1 234", "00431234"}, {"030 / 12-34", "0301234"}, {"", ""}};
    for (const auto& [nummer, such] : faelle)
        EXPECT_EQ(faxSuchnummer(s(nummer)), s(such)) << nummer;
}

class MailUebernahmeTest : public OutsideTenant {
protected:
    // The file list as the user leaves it: the list chosen, or cancelled.
    Dateiauswahl auswahl(std::optional<int> liste = 1) {
        return [this, liste](db::DataSession& session, const QString& ordner) -> std::optional<int> {
            angeboten.clear();
            db::Cursor* c = session.cursor(s("curauswahl"));
            for (int r = 0; c && r < c->rowCount(); ++r)
                angeboten << c->value(r, c->fieldIndex(s("dateiname"))).toString().trimmed();
            auswahlOrdner = ordner;
            return liste;
        };
    }
    MailNachricht mail(const char* betreff, const char* text = "", std::vector<MailAnhang> anhaenge = {}) {
        MailNachricht m;
        m.betreff = s(betreff);
        m.absenderName = s("Hans Huber");
        m.absenderAdresse = s("hans.huber@beispiel.de");
        m.empfangen = QDateTime(QDate(2026, 3, 3), QTime(9, 15));
        m.text = s(text);
        m.anhaenge = std::move(anhaenge);
        return m;
    }
    int satzAnzahl(const char* schluessel) {
        return count(s("SELECT COUNT(*) FROM \"auftobit\" WHERE \"ato_cid\" = ?"), {s(schluessel)});
    }
    QStringList zeilen(sales::SalesDocument& doc, const char* feld) {
        return text(doc, feld).split(QRegularExpression(s("\r\n|\r|\n")), Qt::SkipEmptyParts);
    }
    QStringList angeboten;
    QString auswahlOrdner;
};

TEST_P(MailUebernahmeTest, AMailTakenOverTwiceAsksAndIsRecordedOnce) {
    auto erster = geoeffnet(dokument(10));
    ASSERT_TRUE(outlook(*erster, mail("Anfrage Tor", "Bitte anbieten"), auswahl()));
    EXPECT_EQ(satzAnzahl("Anfrage Tor"), 1);
    EXPECT_TRUE(messages.shownTexts().isEmpty());

    const QString frage = s("Auftrag wurde bereits übernommen, trotzdem übernehmen ?");
    auto zweiter = geoeffnet(dokument(10));
    messages.answerMessage(frame::ResultCancel);
    EXPECT_FALSE(outlook(*zweiter, mail("Anfrage Tor"), auswahl()));
    EXPECT_EQ(messages.shownTexts(), QStringList{frage});
    messages.answerMessage(frame::ResultOk);
    EXPECT_TRUE(outlook(*zweiter, mail("Anfrage Tor"), auswahl()));
    EXPECT_EQ(satzAnzahl("Anfrage Tor"), 1) << "the first document keeps the record";

    frame::saveglobsetting(s("outlook_importpruefen"), s("1"));
    auto dritter = geoeffnet(dokument(10));
    EXPECT_TRUE(outlook(*dritter, mail("Anfrage Tor"), auswahl()));
    EXPECT_TRUE(outlook(*dritter, mail("Neu"), auswahl()));
    EXPECT_EQ(messages.shownTexts().size(), 2) << "never asked";
    EXPECT_EQ(satzAnzahl("Neu"), 0) << "nothing recorded";
}

// The record follows the files: a take-over the user cancels leaves none behind.
TEST_P(MailUebernahmeTest, TheRecordIsWrittenOnlyWhenTheFilesWereKept) {
    auto doc = geoeffnet(dokument(10));
    EXPECT_FALSE(outlook(*doc, mail("Anfrage Fenster", "Text"), auswahl(std::nullopt)));
    EXPECT_EQ(satzAnzahl("Anfrage Fenster"), 0);
    EXPECT_TRUE(outlook(*doc, mail("Anfrage Fenster", "Text"), auswahl()));
    EXPECT_EQ(satzAnzahl("Anfrage Fenster"), 1);
    EXPECT_TRUE(messages.shownTexts().isEmpty()) << "the first take-over counted as none";
}

TEST_P(MailUebernahmeTest, FilesAreKeptUnderUniqueNamesInTheChosenList) {
    const qint64 id = dokument(11);
    datei(s("Anhänge/AU%1/plan.pdf").arg(id), "alt");
    auto doc = geoeffnet(id);
    ASSERT_TRUE(outlook(*doc, mail("Bestellung: 4711?", "Text", {{s("plan.pdf"), "neu"}, {s("intern.$tmp"), "x"}}), auswahl(2)));
    const QString ordner = pfad(s("Anhänge/AU%1").arg(id));
    EXPECT_EQ(auswahlOrdner, ordner);
    ASSERT_EQ(angeboten.size(), 2) << "the file of the mail program's own kind is skipped";
    EXPECT_NE(angeboten.at(0), s("plan.pdf")) << "the name in use is not overwritten";
    EXPECT_TRUE(angeboten.at(0).endsWith(s(".pdf")));
    EXPECT_EQ(lesen(QDir(ordner).filePath(angeboten.at(0))), s("neu"));
    EXPECT_EQ(lesen(QDir(ordner).filePath(s("plan.pdf"))), s("alt"));
    EXPECT_EQ(angeboten.at(1), s("Bestellung# 4711(Fragezeichen)_03.03.2026 09#15.txt"));
    EXPECT_EQ(zeilen(*doc, "auf_manhang2"), (QStringList{QDir(ordner).filePath(angeboten.at(0)), QDir(ordner).filePath(angeboten.at(1))}));
    EXPECT_TRUE(text(*doc, "auf_manhang").isEmpty());
    EXPECT_TRUE(doc->lanhanguebernehmen);
    EXPECT_EQ(text(*doc, "auf_cbetreff"), s("Bestellung: 4711?"));
}

TEST_P(MailUebernahmeTest, AnOrderTextWithoutPositionsSetsValueAndPostalBlockOnly) {
    struct Fall {
        const char* anzahl;
        int positionen;
    };
    for (const Fall f : {Fall{"0", 0}, Fall{"2", 2}}) {
        SCOPED_TRACE(f.anzahl);
        const QString text = s("[Summen]\r\nAnzahl Pos.=%1\r\nBestellwert=123,45 EUR\r\n"
                               "[Pos1]\r\nArtikel-Name=Tür T30\r\nMenge=2 Stk\r\nPreis=40.5\r\n"
                               "[Pos2]\r\nArtikel-Name=Zarge\r\nMenge=1\r\nPreis=42,45\r\n"
                               "[Anschrift]\r\nName= Bau GmbH \r\nStrasse=Weg 1\r\nPLZ=12345\r\nOrt=Berlin\r\n")
                                 .arg(s(f.anzahl));
        const qint64 id = dokument(10);
        auto doc = geoeffnet(id);
        ASSERT_TRUE(outlook(*doc, mail(f.anzahl, text.toUtf8().constData()), auswahl()));
        EXPECT_EQ(amount("auftrag", "auf_nwert", "auf_nid", id), s("123.45"));
        EXPECT_EQ(field("auftrag", "auf_mrans", "auf_nid", id).toString(), s("Bau GmbH\r\nWeg 1\r\n12345 Berlin"));
        QSqlQuery q = db->exec(s("SELECT \"adt_npos\", \"adt_nmenge\", \"adt_nvk\", \"adt_nvko\", \"adt_mpos\" FROM \"auftragdetail\" "
                                 "WHERE \"adt_naufid\" = ? ORDER BY \"adt_npos\""),
                               {id});
        QStringList gelesen;
        while (q.next())
            gelesen << s("%1 %2 %3 %4 %5").arg(q.value(0).toString().trimmed()).arg(q.value(1).toDouble()).arg(q.value(2).toDouble())
                           .arg(q.value(3).toDouble()).arg(q.value(4).toString());
        if (f.positionen == 0)
            EXPECT_TRUE(gelesen.isEmpty());
        else
            EXPECT_EQ(gelesen, (QStringList{s("001 2 40.5 40.5 Tür T30"), s("002 1 42.45 42.45 Zarge")}));
    }
}

// A fax from "+49 30 1234" is found by its dialable number "0301234"; the number belongs to
// a contact, whose main address becomes the customer.
TEST_P(MailUebernahmeTest, AFaxIsKeptAsPagesAndItsSenderFoundByTheDialableNumber) {
    const qint64 firma = adresse("BAU");
    const qint64 herr = kontakt(firma, "Herr", "Hans", "Huber");
    insert("kommunikation", "kom_nid", {{s("kom_nadrid"), herr}, {s("kom_cwert"), s("+49 30 1234")}, {s("kom_csuch"), s("0301234")}});
    datei(s("eingang/fax7/seite1.tif"), "S1");
    datei(s("eingang/fax7/seite2.TIFF"), "S2");
    datei(s("eingang/fax7/absender.txt"), "+49 30 1234\n");
    const qint64 id = dokument(11, {{s("auf_nadrid"), 0}});
    auto doc = geoeffnet(id);
    ASSERT_TRUE(eingangUebernehmen(*doc, pfad(s("eingang/fax7")), auswahl()));
    EXPECT_TRUE(angeboten.isEmpty()) << "a fax has no file list";
    const QString ordner = pfad(s("Fax/AU%1").arg(id));
    EXPECT_EQ(zeilen(*doc, "auf_manhang"), (QStringList{QDir(ordner).filePath(s("seite1.tif")), QDir(ordner).filePath(s("seite2.tif"))}));
    EXPECT_EQ(lesen(QDir(ordner).filePath(s("seite2.tif"))), s("S2"));
    EXPECT_EQ(doc->auftrag().value(s("auf_nadrid")).toInt(), firma);
    EXPECT_EQ(text(*doc, "auf_cansprech"), s("Herr Hans Huber"));
    EXPECT_EQ(satzAnzahl(pfad(s("eingang/fax7")).toUtf8().constData()), 1);
}

TEST_P(MailUebernahmeTest, ASavedMailIsTakenOverAsAMailItemAndAKnownCustomerStays) {
    const qint64 firma = adresse("Hans.Huber@Beispiel.de");
    kontakt(firma, "Frau", "Eva", "Huber");
    const QString eml = datei(s("eingang/anfrage.eml"), kMail);
    const qint64 id = dokument(10, {{s("auf_cbetreff"), s("Schon da")}});
    auto doc = geoeffnet(id);
    ASSERT_TRUE(eingangUebernehmen(*doc, eml, auswahl()));
    EXPECT_EQ(angeboten.size(), 2);
    EXPECT_EQ(doc->auftrag().value(s("auf_nadrid")).toInt(), kunde) << "the document's customer stays";
    EXPECT_EQ(text(*doc, "auf_cbetreff"), s("Schon da"));
    EXPECT_EQ(text(*doc, "auf_cansprech"), s("Frau Eva Huber")) << "the first contact of the address the match code names";
    EXPECT_EQ(satzAnzahl("Anfrage Tür 12"), 1);
}

// A mail in the archive: its files under their names (a long one renamed), its text as a file,
// and the sender found by the address in any case.
TEST_P(MailUebernahmeTest, AnArchivedMailKeepsItsFilesAndFindsItsSender) {
    const qint64 firma = adresse("HUBER");
    insert("kommunikation", "kom_nid", {{s("kom_nadrid"), firma}, {s("kom_cwert"), s("Hans.Huber@Beispiel.de")}});
    QByteArray eml = kMail;
    eml.replace("filename*=utf-8''Pl%C3%A4ne.pdf", "filename=\"" + QByteArray(56, 'p') + ".pdf\"");
    datei(s("eingang/mail3/eintrag.eml"), eml);
    const qint64 id = dokument(10, {{s("auf_nadrid"), 0}});
    auto doc = geoeffnet(id);
    ASSERT_TRUE(eingangUebernehmen(*doc, pfad(s("eingang/mail3")), auswahl()));
    ASSERT_EQ(angeboten.size(), 2);
    EXPECT_TRUE(angeboten.at(0).endsWith(s(".pdf")));
    EXPECT_LE(angeboten.at(0).size(), 50) << "a name longer than 50 characters is replaced";
    EXPECT_TRUE(angeboten.at(1).endsWith(s(".txt")));
    const QString ordner = pfad(s("Anhänge/AU%1").arg(id));
    EXPECT_EQ(lesen(QDir(ordner).filePath(angeboten.at(1))), s("Guten Tag,\r\nbitte ein Angebot für die Tür."));
    EXPECT_EQ(zeilen(*doc, "auf_manhang").size(), 2);
    EXPECT_EQ(doc->auftrag().value(s("auf_nadrid")).toInt(), firma);
    EXPECT_EQ(text(*doc, "auf_cbetreff"), s("Anfrage Tür 12"));
    EXPECT_FALSE(doc->lanhanguebernehmen) << "an offer's files are not filed on OK";
}

// Opening a new order with a fax through the program's registered hand-over.
TEST_P(MailUebernahmeTest, ANewDocumentOpenedWithAFaxKeepsItsPages) {
    sales::outside::registerOutsideServices();
    datei(s("eingang/fax9/seite1.tif"), "S1");
    sales::SalesDocument doc(*db);
    frame::attachStandardHooks(doc.session(), kUser);
    ctx().nav.akt_ckey = s("AU");
    sales::BelegAufruf aufruf;
    aufruf.nart = 11;
    aufruf.nadrid = kunde;
    aufruf.entryId = pfad(s("eingang/fax9"));
    ASSERT_EQ(sales::belegOeffnen(doc, aufruf), sales::BelegOeffnung::Offen);
    const qint64 id = doc.auftrag().value(s("auf_nid")).toInt();
    EXPECT_EQ(zeilen(doc, "auf_manhang"), QStringList{pfad(s("Fax/AU%1/seite1.tif").arg(id))});
    EXPECT_TRUE(doc.lanhanguebernehmen) << "an order files the pages on OK";
    EXPECT_EQ(satzAnzahl(pfad(s("eingang/fax9")).toUtf8().constData()), 1);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"auftrag\" WHERE \"auf_nid\" = ?"), {id}), 1) << "the record names a stored document";
    sales::setBelegformDienste({});
}

INSTANTIATE_TEST_SUITE_P(Engines, MailUebernahmeTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
