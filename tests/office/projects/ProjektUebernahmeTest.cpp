// A project from a received mail or fax of the archive folders: files into the project's
// "Mails" and "Fax" folders and onto its attachment list, the order body, the sender through
// the communication entries, the repeat question and broken input; on both engines.
#include "tests/office/projects/ProjektTenant.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>

namespace mivo {
namespace {

using test::s;
namespace pj = office::projects;

// Two attachments named alike, an archive-own file and an order body with two positions.
const QByteArray kBestellung =
    "From: Einkauf <einkauf@kunde.de>\r\n"
    "To: verkauf@mivo.de\r\n"
    "Subject: Bestellung Halle\r\n"
    "MIME-Version: 1.0\r\n"
    "Content-Type: multipart/mixed; boundary=\"GRENZE\"\r\n"
    "\r\n"
    "--GRENZE\r\n"
    "Content-Type: text/plain; charset=utf-8\r\n"
    "\r\n"
    "Guten Tag,\r\n"
    "[Summen]\r\n"
    "Anzahl Pos.=2\r\n"
    "Bestellwert=1250.50\r\n"
    "[Pos1]\r\n"
    "Artikel-Name=Tor\r\n"
    "Menge=2\r\n"
    "Preis=500\r\n"
    "[Pos2]\r\n"
    "Artikel-Name=Montage\r\n"
    "Menge=abc\r\n"
    "Preis=250.5\r\n"
    "[Anschrift]\r\n"
    "Name=Kunde GmbH \r\n"
    "Strasse=Weg 1\r\n"
    "PLZ=30159\r\n"
    "Ort=Hannover\r\n"
    "--GRENZE\r\n"
    "Content-Type: application/pdf; name=\"plan.pdf\"\r\n"
    "Content-Disposition: attachment; filename=\"plan.pdf\"\r\n"
    "Content-Transfer-Encoding: base64\r\n"
    "\r\n"
    "JVBERi0xLjQK\r\n"
    "--GRENZE\r\n"
    "Content-Type: application/pdf; name=\"plan.pdf\"\r\n"
    "Content-Disposition: attachment; filename=\"plan.pdf\"\r\n"
    "Content-Transfer-Encoding: base64\r\n"
    "\r\n"
    "JVBERi0xLjUK\r\n"
    "--GRENZE--\r\n";

// The length is given because of the zero byte inside: 4 bytes of header and 5 of text make 9.
// Without it the array would end after three bytes.
const QByteArray kTiff("II*\0seite", 9);

// Adds to the tenant what a take-over needs: an archive entry on disk, the call that takes it
// over, and readers for the attachments, positions and traces it leaves.
class ProjektUebernahme : public test::ProjektTenant {
protected:
    // The sender of a mail or fax is looked up in "kommunikation", which the base does not create.
    // The counter at 0 makes PJ-0001 the first number.
    void SetUp() override {
        ProjektTenant::SetUp();
        test::createSchemaTables(*db, {"kommunikation"});
        bereich("PJ-####", 0);
    }
    // Returns the folder, not the file, because an archive entry is a folder and its path serves
    // as the entry id. Files written to the same folder belong to the same entry.
    QString datei(const QString& relativ, const QByteArray& inhalt) {
        const QString pfad = QDir(folder.path()).filePath(relativ);
        QDir().mkpath(QFileInfo(pfad).absolutePath());
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(inhalt);
        return QFileInfo(pfad).absolutePath();
    }
    // With nid 0 the entry becomes a new project; with an id it is attached to that one. Null
    // stands for a failure as well as for a cancelled question.
    std::unique_ptr<pj::Projekt> uebernehmen(const QString& eintrag, qint64 nid = 0) {
        auto p = std::make_unique<pj::Projekt>(*db);
        pj::ProjektAufruf aufruf;
        aufruf.nid = nid;
        aufruf.entryId = eintrag;
        if (!pj::projektOeffnen(*p, aufruf))
            return nullptr;
        return p;
    }
    QStringList liste(qint64 id) {
        // The list is stored one path per line. The two-character line end is tried first so that
        // no \r stays on a path, and the empty part after the last line is skipped.
        return text(id, "auf_manhang").split(QRegularExpression(s("\r\n|\n")), Qt::SkipEmptyParts);
    }
    // Gives each position as one line in the order of its number, such as "001 Tor 2 500".
    // QString::number() drops trailing zeros, so 250.50 appears as 250.5.
    QStringList positionen(qint64 id) {
        QStringList out;
        QSqlQuery q = db->exec(s("SELECT \"adt_npos\", \"adt_mpos\", \"adt_nmenge\", \"adt_nvk\" FROM \"auftragdetail\" WHERE "
                                 "\"adt_naufid\" = ? ORDER BY \"adt_npos\""),
                               {id});
        while (q.next())
            out << s("%1 %2 %3 %4").arg(q.value(0).toString().trimmed(), q.value(1).toString().trimmed(),
                                        QString::number(q.value(2).toDouble()), QString::number(q.value(3).toDouble()));
        return out;
    }
    // What a failed or declined take-over must leave as it was.
    QStringList spuren() {
        QStringList out;
        for (const char* t : {"auftrag", "auftragdetail", "auftobit"})
            out << QString::number(count(s("SELECT COUNT(*) FROM \"%1\"").arg(s(t))));
        QDirIterator it(dokumente(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            out << it.next();
        return out;
    }
};

TEST_P(ProjektUebernahme, OrderMailMakesTheProjectOfTheSendersCustomer) {
    const qint64 firma = kunde("K1", "Kunde");
    insert("anschrift", "ans_nid", {{s("ans_nadrid"), firma}, {s("ans_nstans"), 1}, {s("ans_mans"), s("Kunde GmbH\r\nRechnungsweg 9")}});
    // The contact is an address of its own whose adr_nadrid points to the company. The mail
    // address hangs on the contact, yet the project must get the company as customer and the
    // contact as person.
    const qint64 kontakt = insert("adresse", "adr_nid", {{s("adr_nadrid"), firma}, {s("adr_canrede"), s("Frau ")}, {s("adr_cvname"), s("Eva ")},
                                                         {s("adr_cname"), s("Einkauf")}});
    // Stored in mixed case: the lookup folds both sides.
    insert("kommunikation", "kom_nid", {{s("kom_nadrid"), kontakt}, {s("kom_cwert"), s(" EinKauf@Kunde.de ")}});
    const QString eintrag = datei(s("eingang/m1/eintrag.eml"), kBestellung);

    auto p = uebernehmen(eintrag);
    ASSERT_TRUE(p) << gezeigt().toStdString();
    const qint64 id = p->aufnid;
    // The folder already carries the provisional number, since the files are stored before a final
    // one is drawn.
    const QString mails = QDir(dokumente()).filePath(s("PJ-0001/Mails"));
    const QStringList l = liste(id);
    // Two attachments and the order body, which is saved as a text file of its own.
    ASSERT_EQ(l.size(), 3) << l.join(s(" | ")).toStdString();
    EXPECT_EQ(l[0], QDir(mails).filePath(s("plan.pdf")));
    // Both attachments are called plan.pdf. The first keeps the name, and the second gets another
    // so that it does not overwrite the first.
    EXPECT_NE(l[1], l[0]);
    EXPECT_TRUE(l[1].endsWith(s(".pdf"))) << "a generated name keeps the extension";
    EXPECT_TRUE(l[2].endsWith(s(".txt")));
    for (const QString& f : l)
        EXPECT_TRUE(QFileInfo::exists(f)) << f.toStdString();
    QFile zweite(l[1]);
    ASSERT_TRUE(zweite.open(QIODevice::ReadOnly));
    // These are the bytes of the second attachment, so the first was not stored twice.
    EXPECT_EQ(zweite.readAll(), QByteArray("%PDF-1.5\n"));
    EXPECT_TRUE(feld(id, "auf_lanhang").toBool());

    // "Menge=abc" is not a number and is taken as 0, but the position itself is kept.
    EXPECT_EQ(positionen(id), (QStringList{s("001 Tor 2 500"), s("002 Montage 0 250.5")}));
    // The value comes from the order's Bestellwert and is not computed from the positions, which
    // would give 2 * 500 + 0 * 250.5 = 1000.
    EXPECT_DOUBLE_EQ(feld(id, "auf_nwert").toDouble(), 1250.5);
    EXPECT_EQ(text(id, "auf_nadrid"), QString::number(firma));
    // The trailing blanks of the stored parts are removed before they are joined with single ones.
    EXPECT_EQ(text(id, "auf_cansprech"), s("Frau Eva Einkauf"));
    EXPECT_EQ(text(id, "auf_cbetreff"), s("Bestellung Halle"));
    EXPECT_EQ(text(id, "auf_mrans"), s("Kunde GmbH\r\nRechnungsweg 9")) << "the customer's block replaces the order's";
    // This row ties the project to the archive entry.
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"auftobit\" WHERE \"ato_naufid\" = ? AND \"ato_cid\" = ?"), {id, eintrag}), 1);
    EXPECT_TRUE(p->nummerVorlaeufig) << "stored with its provisional number";
    // A provisional number does not use up the range: the counter stays at 0 although PJ-0001 is
    // shown.
    EXPECT_EQ(zaehler(), 0);
    EXPECT_TRUE(context->context().refresh.laktualisieren);

    // Taken over again: asked; cancelled, nothing changes.
    const QStringList vorher = spuren();
    messages.answerMessage(frame::ResultCancel);
    EXPECT_FALSE(uebernehmen(eintrag, id));
    EXPECT_EQ(messages.shown().back().title, s("Bereits vorhanden"));
    EXPECT_EQ(spuren(), vorher);
    EXPECT_EQ(liste(id).size(), 3);
}

TEST_P(ProjektUebernahme, FaxSenderIsLookedUpByItsSearchNumber) {
    const qint64 firma = kunde("K2", "Faxfirma");
    // The search column holds the number in its domestic form: "+49 511 12 34" becomes "05111234",
    // with 0 for +49 and no blanks.
    insert("kommunikation", "kom_nid", {{s("kom_nadrid"), firma}, {s("kom_cwert"), s("+49 511 12 34")}, {s("kom_csuch"), s("05111234 ")}});
    datei(s("eingang/f1/seite1.tif"), kTiff);
    // Lies beside the fax page, so both files form one entry.
    const QString eintrag = datei(s("eingang/f1/absender.txt"), "+49 511 12 34\n");
    // Attached to an existing project: the former list is kept, the customer stays.
    const qint64 andere = kunde("K3", "Andere");
    const qint64 id = projekt("PJ-0007", {{s("auf_nadrid"), andere}, {s("auf_manhang"), s("C:\\alt.pdf\r\n")}, {s("auf_cansprech"), s("Herr X")}});
    auto p = uebernehmen(eintrag, id);
    ASSERT_TRUE(p) << gezeigt().toStdString();
    // An existing project uses its own number for the folder, and a fax goes to "Fax" instead of
    // "Mails".
    const QString ziel = QDir(dokumente()).filePath(s("PJ-0007/Fax/seite1.tif"));
    EXPECT_EQ(liste(id), (QStringList{s("C:\\alt.pdf"), QDir::toNativeSeparators(ziel)}));
    EXPECT_TRUE(QFileInfo::exists(ziel));
    // The sender belongs to another customer, but a customer already entered is not replaced.
    EXPECT_EQ(text(id, "auf_nadrid"), QString::number(andere));
    EXPECT_EQ(text(id, "auf_cansprech"), QString()) << "the sender is no contact person";
    // A fresh project takes the fax's sender as its customer.
    auto neu = uebernehmen(eintrag);
    ASSERT_TRUE(neu);
    messages.answerMessage(frame::ResultOk);
    // Here no customer was set, so the one found through the search number is entered.
    EXPECT_EQ(text(neu->aufnid, "auf_nadrid"), QString::number(firma));
}

TEST_P(ProjektUebernahme, BrokenInputIsToldAndNothingIsWritten) {
    QByteArray kaputt = kBestellung;
    // Without the equals sign the line is no longer a pair of name and value. It is the seventh
    // line of the mail's text, counted from the greeting, hence "Zeile 7".
    kaputt.replace("Menge=2\r\n", "Menge 2\r\n");
    QByteArray fehlend = kBestellung;
    // Announces three positions while the text holds only [Pos1] and [Pos2].
    fehlend.replace("Anzahl Pos.=2", "Anzahl Pos.=3");
    struct Fall {
        const char* name;
        QByteArray inhalt;
        const char* datei;
        const char* meldung;
    } const faelle[] = {
        {"zeile", kaputt, "eintrag.eml", "Zeile 7: Menge 2"},
        {"abschnitt", fehlend, "eintrag.eml", "Abschnitt [Pos3] fehlt"},
        {"fax", QByteArray("kein Bild"), "seite1.tif", "Das Faxbild"},
    };
    for (const Fall& f : faelle) {
        // Each case gets a folder of its own name and is thus a separate entry.
        const QString eintrag = datei(s("eingang/%1/%2").arg(s(f.name), s(f.datei)), f.inhalt);
        // Taken after the entry is written. The archive lies outside the document folder, so its
        // files do not count as traces.
        const QStringList vorher = spuren();
        EXPECT_FALSE(uebernehmen(eintrag)) << f.name;
        // gezeigt() joins the messages of all cases so far, so each case looks for a text of its
        // own.
        EXPECT_NE(gezeigt().indexOf(s(f.meldung)), -1) << f.name << ": " << gezeigt().toStdString();
        EXPECT_EQ(spuren(), vorher) << f.name;
    }
    // An entry folder that does not exist is reported as well and does not lead to an empty
    // project.
    EXPECT_FALSE(uebernehmen(QDir(folder.path()).filePath(s("eingang/fehlt"))));
    EXPECT_NE(gezeigt().indexOf(s("nicht vorhanden")), -1) << gezeigt().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, ProjektUebernahme, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
