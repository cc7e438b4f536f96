// The single mail and the fax dialog as the program registers them, reached the way the print
// dialog and the report preview reach them.
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/EntryForms.h"
#include "office/forms/FaxDialog.h"
#include "office/forms/SmtpMailFenster.h"
#include "office/mail/Email1Vorlage.h"
#include "office/mail/SmtpEinstellungen.h"
#include "sales/print/Nachdruckdienste.h"
#include "output/viewer/PreviewActions.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/office/mail/MailServers.h"
#include "tests/support/OffeneFenster.h"
#include "tests/support/SchemaTables.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace mivo::test {
namespace {

// Works on a fresh tenant whose mail account points at the loopback SMTP server. What a test sends
// through the registered services lands in that server's store, and angekommen reads it back
// parsed, so the checks cover the delivered mail and not just the window's fields.
class MailCallers : public ProgramTenant {
protected:
    void SetUp() override {
        ProgramTenant::SetUp();
        SmtpServers& srv = SmtpServers::get();
        // A port of 0 counts as no server. GTEST_SKIP returns from SetUp and the test body does
        // not run, so a machine without the Python module reports skips, not failures.
        if (srv.smtp == 0)
            GTEST_SKIP() << "loopback SMTP server (python3-aiosmtpd) not available: " << srv.server->grund.toStdString();
        // The server is shared between tests. Mails left by an earlier one would shift the indexes
        // and counts checked below.
        srv.leeren();
        office::mail::SmtpEinstellungen e;
        e.server = s("127.0.0.1:%1").arg(srv.smtp);
        e.absender = s("info@firma.de");
        e.anmeldung = true;
        e.benutzer = s("mivo");
        e.kennwort = s("geheim");
        ASSERT_TRUE(office::mail::smtpSpeichern(db.get(), e));
        // The QFile destructor flushes and closes the file when SetUp ends, before a test attaches
        // it. The name contains a space on purpose of the later check: the attachment must arrive
        // under exactly this name.
        QFile pdf(home.filePath(s("Auftrag A-1.pdf")));
        ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
        pdf.write("%PDF-1.4 Auftrag");
        datei = pdf.fileName();
    }
    // Parses the stored mail at zero-based index i. An index past the end gives an empty object,
    // so a missing mail shows up as isEmpty() and not as an out-of-range access.
    QJsonObject angekommen(int i) {
        const QStringList m = SmtpServers::get().mails();
        return i < m.size() ? readWithMailParsers(QDir(SmtpServers::get().ablage.path()).filePath(m[i]), s(MIVO_EML_CHECK))
                            : QJsonObject{};
    }
    QString datei;
    // Lives as long as the fixture and records the messages shown, so a test can compare the count
    // before and after a step.
    frame::ScriptedMessageService meldungen;
};

// The print run's mail step: the compose window shows the filled template and sends it.
TEST_P(MailCallers, PrintedDocumentThroughTheComposeWindow) {
    // QFile::open creates no folders, so the template folder has to exist before the template is
    // written.
    QDir(home.path()).mkpath(s("Emailvorlage"));
    QFile v(office::mail::mailvorlageDatei());
    ASSERT_TRUE(v.open(QIODevice::WriteOnly));
    // The placeholder stands in the HTML in escaped form: the entities read as <<anrede>>. The
    // test expects the salutation in its place in the mail that arrives.
    v.write("<html><body><p>&lt;&lt;anrede&gt;&gt;</p><p>anbei</p></body></html>");
    v.close();
    // The contact stored here feeds the salutation: "Herr Maier" becomes "Sehr geehrter Herr
    // Maier,". The draft refers to this row through nid.
    const qint64 auf = insertKeyedRow(*db, s("auftrag"), s("auf_nid"), {{s("auf_nstatus"), 11}, {s("auf_cansprech"), s("Herr Maier")}});
    sales::print::Mailentwurf m;
    m.empfaenger = s("kunde@example.com");
    m.betreff = s("Auftragsbestätigung A-1");
    m.anhaenge = datei;
    m.nid = auf;
    m.typ = 11;
    ASSERT_TRUE(sales::print::nachdruckdienste().email1);
    // Starts as false, so a true afterwards can only come from the service's answer.
    bool uebergeben = false;
    // The first callback blocks inside the modal window. The second receives that window and
    // clicks it, which lets the service return.
    EXPECT_TRUE(modalGesehen<office::forms::SmtpMailFenster>([&] { uebergeben = sales::print::nachdruckdienste().email1(m); },
                                                      [](office::forms::SmtpMailFenster& f) { f.senden->click(); }));
    EXPECT_TRUE(uebergeben);
    const QJsonObject r = angekommen(0);
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(r[s("headers")].toObject()[s("Subject")].toString(), s("Auftragsbestätigung A-1"));
    QString html;
    QByteArray anhang;
    // The HTML body is found by its type and the attachment by its file name, so the order of the
    // parts does not matter. Both arrive as base64; the PDF stays raw bytes for an exact
    // comparison, while the body is decoded as UTF-8.
    for (const QJsonValue& t : r[s("parts")].toArray()) {
        if (t[s("type")].toString() == s("text/html"))
            html = QString::fromUtf8(QByteArray::fromBase64(t[s("data")].toString().toLatin1()));
        if (t[s("filename")].toString() == s("Auftrag A-1.pdf"))
            anhang = QByteArray::fromBase64(t[s("data")].toString().toLatin1());
    }
    EXPECT_TRUE(html.contains(s("Sehr geehrter Herr Maier,"))) << html.toStdString();
    EXPECT_EQ(anhang, QByteArray("%PDF-1.4 Auftrag"));
}

// "Abbrechen" in the compose window sends nothing, tells nothing, and answers the print run's
// mail step that no mail went out (so that it asks no confirmation).
TEST_P(MailCallers, AbbrechenImMailfenster) {
    sales::print::Mailentwurf m;
    m.empfaenger = s("kunde@example.com");
    m.betreff = s("Rechnung R-1");
    m.anhaenge = datei;
    ASSERT_TRUE(sales::print::nachdruckdienste().email1);
    const size_t vorher = meldungen.shown().size();
    // Starts as true, the opposite of the expected answer, so the check fails if the service's
    // result never arrives.
    bool uebergeben = true;
    EXPECT_TRUE(modalGesehen<office::forms::SmtpMailFenster>([&] { uebergeben = sales::print::nachdruckdienste().email1(m); },
                                                      [](office::forms::SmtpMailFenster& f) { f.abbrechen->click(); }));
    EXPECT_FALSE(uebergeben);
    EXPECT_TRUE(SmtpServers::get().mails().isEmpty());
    EXPECT_EQ(meldungen.shown().size(), vorher) << meldungen.shownTexts().join(s(" | ")).toStdString();
}

// The report preview and the entry form hand over in the same way; lsend sends without a window.
TEST_P(MailCallers, PreviewAndEntryForm) {
    ASSERT_TRUE(output::previewActions().email1);
    EXPECT_TRUE(modalGesehen<office::forms::SmtpMailFenster>(
        [&] { output::previewActions().email1({s("kunde@example.com"), s("Anhang"), {}, {}, datei}); },
        [](office::forms::SmtpMailFenster& f) { f.senden->click(); }));
    // The last argument asks for sending without a window, so no callback stands ready here to
    // click one. The mail is the second of this test: index 0 holds the preview's, index 1 the one
    // with the subject "Liste".
    ASSERT_TRUE(nav::openEntryForm({s("email1"), {s("kunde@example.com"), s("Liste"), s("Neu sind:\n4711"), {}, {}, true}}));
    ASSERT_EQ(SmtpServers::get().mails().size(), 2);
    EXPECT_EQ(angekommen(1)[s("headers")].toObject()[s("Subject")].toString(), s("Liste"));
}

// The print dialog's fax: the number formed, then confirmed in the dialog.
TEST_P(MailCallers, FaxNumberAndDialog) {
    auto& d = sales::print::nachdruckdienste();
    ASSERT_TRUE(d.faxnummer && d.fax);
    // The area code before the slash loses its leading 0 and goes into brackets behind +49:
    // "0511/123456" becomes "+49 (511) 123456".
    EXPECT_EQ(d.faxnummer(s("0511/123456")), s("+49 (511) 123456"));
    // Only the number is passed to the fax call; the name in the answer comes from this address
    // row, found by its id.
    const qint64 adr = insertKeyedRow(*db, s("adresse"), s("adr_nid"), {{s("adr_cmatch"), s("Kunde KG")}});
    std::optional<sales::print::Faxziel> ziel;
    EXPECT_TRUE(modalGesehen<office::forms::FaxDialog>([&] { ziel = d.fax(adr, s("+49 (511) 123456")); },
                                                [](office::forms::FaxDialog& f) {
                                                    // The dialog is accepted only after its own
                                                    // confirmation succeeds, so a refused number cannot
                                                    // pass as a result.
                                                    if (f.bestaetigen())
                                                        f.accept();
                                                }));
    // Must stop the test when empty, since the next lines dereference the optional.
    ASSERT_TRUE(ziel);
    EXPECT_EQ(ziel->nummer, s("+49 (511) 123456"));
    EXPECT_EQ(ziel->name, s("Kunde KG"));
    // ziel still holds the first answer here. Cancelling has to overwrite it with an empty
    // optional.
    EXPECT_TRUE(modalGesehen<office::forms::FaxDialog>([&] { ziel = d.fax(adr, s("1")); }, [](office::forms::FaxDialog& f) { f.reject(); }));
    EXPECT_FALSE(ziel);
}

INSTANTIATE_TEST_SUITE_P(Engines, MailCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
