/*
 * Tests what the mail, PDF and fax actions of an open print dialog produce, from the marked rows
 * to the finished mail, file or fax job. A test inserts addresses and documents, marks them in the
 * caller's list, queues the answers to the coming questions and then opens the dialog and starts
 * the action. The services behind the actions are recorders from the base fixture or lambdas the
 * test puts in their place. Since they are called in the middle of an action, they can also check
 * states that no longer exist once it returns.
 */
#include "sales/print/forms/Druckaktionen.h"
#include "sales/print/forms/DruckDialog.h"
#include "sales/print/forms/Faxablage.h"
#include "tests/sales/print/NachdruckTenant.h"

#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>

namespace mivo::test {
namespace {

using sales::print::DruckAufruf;
using sales::print::DruckDialog;
using sales::print::Druckeintrag;

// Adds to the after-print tenant what an open dialog needs: one printer, one report entry and a
// list with contacts. The tests change `eintraege` and the settings before they call oeffnen().
class Druckaktionen : public NachdruckTenant {
protected:
    void SetUp() override {
        NachdruckTenant::SetUp();
        // A fixed name makes the tests independent of the printers installed on the machine.
        DruckDialog::setDruckerquelle([] { return QStringList{s("Drucker A")}; });
        // With "1" the dialog stays open for the action; with "0" a document print could run
        // straight to the preview, and the check in oeffnen() would fail.
        frame::saveglobsetting(s("druckabfrage"), s("1"));
        // Temporary files of the program now land in the test's own folder, where the tests look
        // for them.
        frame::appContext().paths.ctempdir = folder.path();
        Druckeintrag e;
        e.text = s("Rechnung.Test");
        e.befehl = s("REPORT FORM testbeleg FOR adt_naufid=m.nid TO PRINTER");
        eintraege = {e};
    }
    void TearDown() override {
        DruckDialog::setDruckerquelle({});
        NachdruckTenant::TearDown();
    }

public:
    // The caller's list with address and contact columns, every row marked.
    void kontaktliste(const std::vector<std::tuple<qint64, qint64, qint64>>& rows) {
        // Fills "curerg" from tuples of document, address and contact. The document id goes into
        // both id columns, and a contact of 0 stands for none.
        std::vector<db::FieldMeta> fields{{s("auswahl"), db::FieldType::Logical},
                                          {s("interne_id"), db::FieldType::Integer},
                                          {s("interne_aufid"), db::FieldType::Integer},
                                          {s("interne_adrid"), db::FieldType::Integer},
                                          {s("interne_adrid2"), db::FieldType::Integer}};
        db::Cursor& erg = caller->createCursor(s("curerg"), fields);
        for (const auto& [id, adr, kontakt] : rows) {
            erg.append();
            erg.setValue(s("auswahl"), db::Value(true));
            erg.setValue(s("interne_id"), db::Value(id));
            erg.setValue(s("interne_aufid"), db::Value(id));
            erg.setValue(s("interne_adrid"), db::Value(adr));
            erg.setValue(s("interne_adrid2"), db::Value(kontakt));
        }
        // Appending leaves the cursor on the last row, so it is set back to the start for the
        // dialog.
        erg.first();
    }
    std::unique_ptr<DruckDialog> oeffnen(int typ) {
        DruckAufruf aufruf;
        aufruf.typ = typ;
        auto d = std::make_unique<DruckDialog>(*caller, aufruf, [this](db::DataSession&, const sales::print::ListenAnfrage&) {
            return eintraege;
        });
        d->kontext().print.programFolder = s(MIVO_PRINT_PROGRAM);
        // The dialog has a context of its own. Copying the lookup lets values a test puts into
        // `global` reach the dialog too.
        d->kontext().print.globalSetting = kontext.print.globalSetting;
        EXPECT_TRUE(d->oeffnen());
        return d;
    }
    // Inserts an address with its general, invoice and order-confirmation mail addresses. Those
    // left out are stored as empty text, which is how a contact without an invoice address is
    // made.
    qint64 mailadresse(const char* mail, const char* rgmail = "", const char* abmail = "") {
        return insert("adresse", "adr_nid", {{s("adr_cname"), s("Kunde")}, {s("adr_cmail"), s(mail)}, {s("adr_crgmail"), s(rgmail)},
                                             {s("adr_cabmail"), s(abmail)}});
    }
    std::vector<Druckeintrag> eintraege;
};

// One mail run per distinct recipient, to the addresses the kind asks for.
TEST_P(Druckaktionen, MailJeEmpfaenger) {
    const qint64 a = mailadresse("info@a.de", "rg@a.de"), b = mailadresse("info@b.de", "rg@b.de");
    const qint64 kontakt = mailadresse("kontakt@b.de");
    const qint64 r1 = dokument(13, "R-1", a), r2 = dokument(13, "R-2", a), r3 = dokument(13, "R-3", b);
    kontaktliste({{r1, a, 0}, {r2, a, 0}, {r3, b, kontakt}});
    // The answers are queued beforehand, because the questions come up inside mailAktion() and the
    // test cannot step in there.
    messages.answerMessage(frame::ResultYes);
    messages.answerMessage(frame::ResultYes);
    auto d = oeffnen(13);
    sales::print::mailAktion(*d);
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_EQ(mails[0].empfaenger, s("rg@a.de"));
    // The attachments are one text with a line feed between the paths, so the number of parts is
    // the number of files.
    EXPECT_EQ(mails[0].anhaenge.split(QLatin1Char('\n')).size(), 2) << mails[0].anhaenge.toStdString();
    EXPECT_EQ(mails[0].adrid, a);
    // The contact has no invoice mail: the main address's, never an ordinary one.
    EXPECT_EQ(mails[1].empfaenger, s("rg@b.de"));
    EXPECT_EQ(mails[1].anhaenge.split(QLatin1Char('\n')).size(), 1);
    // The draft names the contact as its address even though the recipient was taken from the main
    // address.
    EXPECT_EQ(mails[1].adrid, kontakt);

    // An order goes to the order-confirmation address even when the contact has a mail address.
    mails.clear();
    const qint64 c = mailadresse("info@c.de", "", "ab@c.de"), ck = mailadresse("kontakt@c.de");
    const qint64 au = dokument(11, "AU-1", c);
    kontaktliste({{au, c, ck}});
    messages.answerMessage(frame::ResultYes);
    auto o = oeffnen(11);
    sales::print::mailAktion(*o);
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].empfaenger, s("ab@c.de"));
}

// The mailed documents lie in a new folder below the program's own temporary folder that only
// this user may enter, each only until its mail is handed over; the folder goes afterwards.
TEST_P(Druckaktionen, MaildateienImEigenenOrdner) {
    const qint64 a = mailadresse("info@a.de", "rg@a.de"), b = mailadresse("info@b.de", "rg@b.de");
    kontaktliste({{dokument(13, "R-1", a), a, 0}, {dokument(13, "R-2", b), b, 0}});
    struct Uebergabe {
        QString datei;
        bool da = false;
        QFileDevice::Permissions ordnerrechte;
        QStringList fruehereNochDa;
    };
    std::vector<Uebergabe> uebergaben;
    // Replaces the recorder of the base fixture, because file and folder must be examined during
    // the handover; both are gone when mailAktion() returns.
    sales::print::nachdruckdienste().email1 = [&](const sales::print::Mailentwurf& m) {
        Uebergabe u;
        // The whole text can be used as one path, since each of the two mails carries a single
        // document.
        u.datei = m.anhaenge;
        u.da = QFileInfo::exists(m.anhaenge);
        u.ordnerrechte = QFileInfo(QFileInfo(m.anhaenge).absolutePath()).permissions();
        // When the second mail is handed over, the file of the first must already be deleted; any
        // that is still there is noted by name.
        for (const Uebergabe& frueher : uebergaben)
            if (QFileInfo::exists(frueher.datei))
                u.fruehereNochDa << frueher.datei;
        uebergaben.push_back(u);
        return true;
    };
    messages.answerMessage(frame::ResultYes);
    messages.answerMessage(frame::ResultYes);
    auto d = oeffnen(13);
    sales::print::mailAktion(*d);

    ASSERT_EQ(uebergaben.size(), 2u) << messages.shownTexts().join(s(" | ")).toStdString();
    // Owner bits and foreign bits are masked and checked separately, because Qt may also report
    // the bits of the current user, which would upset a plain comparison. Together the two checks
    // mean mode 0700.
    const QFileDevice::Permissions eigene = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    const QFileDevice::Permissions fremde = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    QStringList namen;
    for (const Uebergabe& u : uebergaben) {
        SCOPED_TRACE(u.datei.toStdString());
        namen << QFileInfo(u.datei).fileName();
        EXPECT_TRUE(u.da);
        const QFileInfo ordner(QFileInfo(u.datei).absolutePath());
        // The parent of the mail folder must be the temporary folder itself, so it lies exactly
        // one level below. Canonical paths are compared because the temporary path may contain
        // symbolic links; the parent still exists, so it can be resolved.
        EXPECT_EQ(QFileInfo(ordner.absolutePath()).canonicalFilePath(), QFileInfo(folder.path()).canonicalFilePath());
        EXPECT_EQ(u.ordnerrechte & eigene, eigene);
        EXPECT_EQ(u.ordnerrechte & fremde, QFileDevice::Permissions());
        EXPECT_TRUE(u.fruehereNochDa.isEmpty()) << u.fruehereNochDa.join(s(", ")).toStdString();
        EXPECT_FALSE(QFileInfo::exists(u.datei));
        EXPECT_FALSE(ordner.exists());
    }
    // Sorted first, because the order of the mails is not part of this test. The names are the
    // document numbers without the hyphen: R-1 becomes R1.pdf.
    namen.sort();
    EXPECT_EQ(namen, (QStringList{s("R1.pdf"), s("R2.pdf")}));
}

// PDF saved to another place than the one proposed: the chosen file counts as the print, and
// the confirmation follows as for any written document.
TEST_P(Druckaktionen, PdfAnGewaehltemOrt) {
    eintraege[0].status2 = 1;  // a confirmed invoice is locked
    const qint64 adr = mailadresse("info@a.de");
    const qint64 re = dokument(13, "RE-260001", adr);
    kontaktliste({{re, adr, 0}});
    // The target folder must exist before the PDF is written there.
    QDir().mkpath(folder.filePath(s("Kunde")));
    const QString gewaehlt = folder.filePath(s("Kunde/Rechnung März.pdf"));
    // This is the path the save question will return. It differs from the proposal in folder and
    // name and contains a space and an umlaut.
    outputs.saveAnswer = gewaehlt;
    messages.answerMessage(frame::ResultYes);
    auto d = oeffnen(13);
    // Taken after opening, so that only the messages caused by the click are examined below.
    const size_t vorher = messages.shown().size();
    auto* pdf = d->findChild<QPushButton*>(s("Basebutton3"));
    ASSERT_NE(pdf, nullptr);
    ASSERT_TRUE(pdf->isEnabled());
    pdf->click();

    const QStringList gezeigt = messages.shownTexts().mid(int(vorher));
    ASSERT_EQ(outputs.asked.size(), 1);
    // The proposed name comes from the document number without its hyphen, RE-260001 giving
    // RE260001.pdf.
    EXPECT_TRUE(outputs.asked[0].contains(s("RE260001.pdf"))) << outputs.asked[0].toStdString();  // the proposal
    EXPECT_TRUE(QFileInfo::exists(gewaehlt));
    EXPECT_EQ(outputs.opened, QStringList{gewaehlt});
    EXPECT_TRUE(gezeigt.filter(s("wurde nicht gedruckt")).isEmpty()) << gezeigt.join(s(" | ")).toStdString();
    ASSERT_EQ(gezeigt.size(), 1) << gezeigt.join(s(" | ")).toStdString();
    EXPECT_TRUE(gezeigt[0].startsWith(s("Ausdruck OK?"))) << gezeigt[0].toStdString();
    // The lock and the one activity show that the after-print actions ran for the file at the
    // chosen place.
    EXPECT_TRUE(flag("auftrag", "auf_lsperre", re));
    EXPECT_EQ(aktivitaeten(), 1);
    EXPECT_EQ(d->result(), QDialog::Accepted);
}

// Two delivery notes mailed with a ticked certificate each attach both PDFs and both files.
TEST_P(Druckaktionen, PruefzeugnisseAmLieferschein) {
    global[s("abfragedruckzeugnis")] = s("1");
    const qint64 adr = mailadresse("ls@a.de");
    std::vector<std::tuple<qint64, qint64, qint64>> rows;
    QStringList dateien;
    for (int i = 0; i < 2; ++i) {
        // This number links a delivery note to its certificate: the position holds it in
        // adt_nadtid2, the order detail in bdt_nadtid, and the certificate points to that detail.
        // For LS-1 the chain runs from 9000 to Z0, for LS-2 from 9001 to Z1.
        const qint64 auftragspos = 9000 + i;
        const qint64 ls = dokument(14, i == 0 ? "LS-1" : "LS-2", adr);
        position(ls, "1.00", "1", {{s("adt_nadtid2"), auftragspos}, {s("adt_mpos"), s("z")}});
        const qint64 bdt = insert("bestelldetails", "bdt_nid", {{s("bdt_nadtid"), auftragspos}});
        const QString datei = folder.filePath(s("zeugnis%1.pdf").arg(i));
        QFile f(datei);
        // The file has to exist on disk, as a certificate without its file is left out of the
        // mail. It is closed at the end of each pass.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        dateien << datei;
        // The stored path ends with a line break, yet the attachment is expected to equal the bare
        // path, so the break has to be dropped on reading.
        insert("zeugnis", "zeu_nid", {{s("zeu_cnr"), s("Z%1").arg(i)}, {s("zeu_nbdtid"), bdt}, {s("zeu_mdatei"), datei + s("\r\n")}});
        rows.push_back({ls, adr, 0});
    }
    // Belongs to neither delivery note. It is still offered as the third row, but without a tick.
    insert("zeugnis", "zeu_nid", {{s("zeu_cnr"), s("fremd")}, {s("zeu_nbdtid"), 77}, {s("zeu_mdatei"), s("/nirgends.pdf")}});
    std::vector<std::vector<bool>> angeboten;
    // Plays the selection dialog: it notes which rows arrive ticked, changes nothing and confirms,
    // so the preset ticks decide what is attached.
    sales::print::nachdruckdienste().ergebnis = [&](const QString& caption, std::vector<sales::print::Zeugnisdatei>& z) {
        EXPECT_EQ(caption, s("Auswahl Prüfzeugnisse"));
        std::vector<bool> ticks;
        for (const auto& row : z)
            ticks.push_back(row.auswahl);
        angeboten.push_back(ticks);
        return true;
    };
    kontaktliste(rows);
    messages.answerMessage(frame::ResultYes);
    messages.answerMessage(frame::ResultYes);
    auto d = oeffnen(14);
    sales::print::mailAktion(*d);
    ASSERT_EQ(angeboten.size(), 2u);
    // The selection comes once per delivery note and offers all three certificates each time, with
    // just the note's own one ticked.
    EXPECT_EQ(angeboten[0], (std::vector<bool>{true, false, false}));
    EXPECT_EQ(angeboten[1], (std::vector<bool>{false, true, false}));
    ASSERT_EQ(mails.size(), 1u);
    const QStringList anhaenge = mails[0].anhaenge.split(QLatin1Char('\n'));
    // Both notes go to the same recipient and so into one mail: two printed PDFs and two
    // certificates make four attachments.
    EXPECT_EQ(anhaenge.size(), 4) << mails[0].anhaenge.toStdString();
    EXPECT_TRUE(anhaenge.contains(dateien[0]) && anhaenge.contains(dateien[1]));

    // A certificate file that is gone is named and left out.
    QFile::remove(dateien[0]);
    mails.clear();
    messages.answerMessage(frame::ResultYes);
    messages.answerMessage(frame::ResultYes);
    sales::print::mailAktion(*d);
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].anhaenge.split(QLatin1Char('\n')).size(), 3);
    EXPECT_EQ(messages.shownTexts().filter(s("Das Prüfzeugnis Z0 ist nicht vorhanden")).size(), 1);
}

// "Microsoft Fax" leaves a fax-form TIFF and a job with the formatted number in the outbox; an
// empty number or an outbox that cannot be written sends nothing and says so.
TEST_P(Druckaktionen, FaxInDenAusgang) {
    const QString ausgang = folder.filePath(s("faxausgang"));
    QDir().mkpath(ausgang);
    sales::print::Faxablage ablage(ausgang);
    // The transport is registered by address, so `ablage` has to live as long as faxes are sent
    // through it.
    output::setFaxTransport(&ablage);
    auto& dienste = sales::print::nachdruckdienste();
    // Spaces go first, then the country code: "+49 30 1234" becomes "+49301234" and then
    // "0301234".
    dienste.faxnummer = [](const QString& n) { return QString(n).remove(QLatin1Char(' ')).replace(s("+49"), s("0")); };
    QString gewaehlt;
    // Plays the fax dialog: it keeps the number it was offered, which must already be formatted,
    // and returns it with a recipient name.
    dienste.fax = [&](qint64, const QString& nummer) -> std::optional<sales::print::Faxziel> {
        gewaehlt = nummer;
        return sales::print::Faxziel{nummer, s("Kunde GmbH")};
    };
    const qint64 adr = insert("adresse", "adr_nid", {{s("adr_cname"), s("Kunde")}, {s("adr_cfax"), s("+49 30 1234")}});
    const qint64 re = dokument(13, "R-9", adr);
    kontaktliste({{re, adr, 0}});
    auto d = oeffnen(13);
    d->stand().cfax = s("+49 30 1234");
    sales::print::faxAktion(*d);
    EXPECT_EQ(gewaehlt, s("0301234"));
    const QStringList jobs = QDir(ausgang).entryList({s("*.job")});
    ASSERT_EQ(jobs.size(), 1) << messages.shownTexts().join(s(" / ")).toStdString();
    QFile job(QDir(ausgang).filePath(jobs[0]));
    ASSERT_TRUE(job.open(QIODevice::ReadOnly));
    const QString inhalt = QString::fromUtf8(job.readAll());
    // Including the line feed checks the whole value, so a longer number would not pass.
    EXPECT_TRUE(inhalt.contains(s("Nummer=0301234\n")));
    EXPECT_TRUE(inhalt.contains(s("Name=Kunde GmbH\n")));
    EXPECT_TRUE(inhalt.contains(s("Betreff=Fax\n")));
    const QStringList tiffs = QDir(ausgang).entryList({s("*.tif")});
    ASSERT_EQ(tiffs.size(), 1);
    QProcess info;
    // Needs the tiffinfo tool of libtiff on the machine; without it the wait fails and the test
    // stops here. The expected values are those of a fax page in fine resolution: one bit per
    // pixel, Group 4, 1728 pixels wide, 204 by 196 dpi.
    info.start(s("tiffinfo"), {QDir(ausgang).filePath(tiffs[0])});
    ASSERT_TRUE(info.waitForFinished(10000));
    const QString ausgabe = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(ausgabe.contains(s("CCITT Group 4"))) << ausgabe.toStdString();
    EXPECT_TRUE(ausgabe.contains(s("Image Width: 1728"))) << ausgabe.toStdString();
    EXPECT_TRUE(ausgabe.contains(s("Bits/Sample: 1")));
    EXPECT_TRUE(ausgabe.contains(s("Resolution: 204, 196")));

    struct Fall {
        const char* name;
        QString nummer, ausgang;
    };
    // Each case breaks one thing: first an empty number with a working outbox, then a good number
    // with an outbox folder that was never created.
    const Fall faelle[] = {{"ohne Nummer", QString(), ausgang}, {"Ausgang fehlt", s("0301234"), folder.filePath(s("weg"))}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        sales::print::Faxablage andere(f.ausgang);
        output::setFaxTransport(&andere);
        dienste.fax = [&](qint64, const QString&) { return std::optional<sales::print::Faxziel>({f.nummer, s("Kunde")}); };
        // Failure messages from the earlier case remain in the list, so each pass expects exactly
        // one more than before.
        const int vorher = messages.shownTexts().filter(s("Faxen ist fehlgeschlagen")).size();
        sales::print::faxAktion(*d);
        EXPECT_EQ(messages.shownTexts().filter(s("Faxen ist fehlgeschlagen")).size(), vorher + 1);
        // The one job is that of the successful fax above; neither failed attempt may add another.
        EXPECT_EQ(QDir(ausgang).entryList({s("*.job")}).size(), 1);
    }
    // Gives the role of transport back to the fixture's outputs, because the outboxes used here
    // are local to this test.
    output::setFaxTransport(&outputs);
}

// Without the number format or the fax dialog "Microsoft Fax" says so before anything is printed.
TEST_P(Druckaktionen, FaxOhneFaxdiensteDrucktNichts) {
    // The temporary folder of the program is the test folder, so a fax print would show up here.
    const QString tiff = QDir(folder.path()).filePath(s("fax.tif"));
    auto d = oeffnen(13);
    d->stand().cfax = s("0301234");
    const struct {
        const char* fehlt;
        bool faxnummer, fax;
    } faelle[] = {{"faxnummer nicht verfügbar", false, true}, {"fax nicht verfügbar", true, false}};
    // Just one of the two services is missing in each case, and the message must name that one.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fehlt);
        auto& dienste = sales::print::nachdruckdienste();
        // An empty std::function counts as a service that is not available. Its type is written
        // out so that the lambda in the other branch can convert to it.
        dienste.faxnummer = f.faxnummer ? [](const QString& n) { return n; } : std::function<QString(const QString&)>();
        dienste.fax = f.fax ? [](qint64, const QString& n) { return std::optional<sales::print::Faxziel>({n, s("Kunde")}); }
                            : std::function<std::optional<sales::print::Faxziel>(qint64, const QString&)>();
        // Removes any file left from before, so that its absence after the action says something
        // about this pass.
        QFile::remove(tiff);
        sales::print::faxAktion(*d);
        EXPECT_EQ(messages.shownTexts().last(), s(f.fehlt));
        EXPECT_FALSE(QFileInfo::exists(tiff)) << "nothing printed";
    }
}

// Runs each test once per engine that test::engines() delivers, with the engine as part of the
// test name.
INSTANTIATE_TEST_SUITE_P(Engines, Druckaktionen, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
