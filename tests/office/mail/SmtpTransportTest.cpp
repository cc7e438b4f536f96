/*
 * Sends real mails through perSmtp, SmtpVersand and the compose window to a loopback SMTP server
 * and checks what arrived there. The fixture stores its settings in the tenant's database, and
 * perSmtp is given only the message, so a changed setting takes effect only after it has been
 * saved again. A received mail is read back by a separate parser script as JSON, which keeps the
 * check independent of the sending code. The servers and their store outlive a single test, so
 * SetUp empties them first and indexes count the mails of the running test.
 */
#include "MailFixture.h"
#include "MailServers.h"

#include "office/forms/SmtpMailFenster.h"
#include "office/mail/MailDienste.h"
#include "office/mail/SmtpEinstellungen.h"
#include "office/mail/SmtpVersand.h"

#include <QJsonDocument>
#include <QLineEdit>
#include <QTcpServer>

namespace mivo::test {
namespace {

using office::mail::MailNachricht;
using office::mail::SmtpEinstellungen;

// Listening without a port number lets the system choose a free one, so the case needs no fixed
// port that happens to be unused on the machine.
int freierPort() {
    QTcpServer t;
    t.listen(QHostAddress::LocalHost);
    return t.serverPort();  // closed again when t goes: nothing listens there
}

class SmtpTransport : public MailTenant {
protected:
    void SetUp() override {
        MailTenant::SetUp();
        SmtpServers& srv = SmtpServers::get();
        // Port 0 stands for a server that did not start. The tests are then skipped with the
        // reason instead of failing on machines without the Python package.
        if (srv.smtp == 0)
            GTEST_SKIP() << "loopback SMTP server (python3-aiosmtpd) not available: " << srv.server->grund.toStdString();
        // Without this, angekommen(0) could return a mail of an earlier test, and the checks for
        // an empty store would fail.
        srv.leeren();
        einstellungen.server = s("127.0.0.1:%1").arg(srv.smtp);
        einstellungen.absender = s("info@firma.de");
        einstellungen.absenderName = s("Jürgen Weiß");
        einstellungen.anmeldung = true;
        einstellungen.benutzer = s("mivo");
        einstellungen.kennwort = s("geheim");
        einstellungen.pop3Server = s("127.0.0.1:%1").arg(srv.pop3);
        speichern();
    }
    // ASSERT_TRUE leaves only this function: after a failed save the failure is recorded, but the
    // calling test goes on.
    void speichern() { ASSERT_TRUE(office::mail::smtpSpeichern(db.get(), einstellungen)); }
    // Reads the mail at index i, counted from 0, through the external parser. If fewer mails
    // arrived it returns an empty object, so the caller can assert on that instead of reading past
    // the end of the list.
    QJsonObject angekommen(int i) {
        const QStringList m = SmtpServers::get().mails();
        if (i >= m.size())
            return {};
        return readWithMailParsers(QDir(SmtpServers::get().ablage.path()).filePath(m[i]), s(MIVO_EML_CHECK));
    }
    SmtpEinstellungen einstellungen;
};

// The parser hands over the part contents as base64 inside the JSON, so they can be compared byte
// for byte.
QByteArray b64(const QJsonValue& v) { return QByteArray::fromBase64(v.toString().toLatin1()); }

TEST_P(SmtpTransport, HtmlMailWithAttachmentsArrivesAsSent) {
    QFile pdf(folder.filePath(s("Angebot Größe.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    // The 3000 bytes without a line break are longer than a line in a mail may be, so the content
    // arrives equal only if the attachment was encoded for transport.
    const QByteArray inhalt = "%PDF-1.4\n" + QByteArray(3000, '\x7f') + "\n%%EOF\n";
    pdf.write(inhalt);
    pdf.close();
    MailNachricht n;
    // The blanks around the address belong to the test: the mail has to go out in spite of them.
    n.empfaenger = s(" kunde@example.com ");
    n.betreff = s("Ihr Angebot über Türen");
    n.text = s("<HTML><body><p>Sehr geehrte Frau Müller,</p><p>anbei das Angebot.</p></body></HTML>");
    // The second file is never created. A missing attachment must end up as a note in hinweise and
    // must not stop the mail.
    n.anhaenge = {pdf.fileName(), folder.filePath(s("fehlt.pdf"))};

    const office::mail::Uebergabe u = office::mail::perSmtp(n);
    ASSERT_TRUE(u.uebergeben) << u.fehler.toStdString();
    EXPECT_EQ(u.hinweise, QStringList{s("Datei %1 nicht gefunden").arg(folder.filePath(s("fehlt.pdf")))});

    const QJsonObject r = angekommen(0);
    ASSERT_FALSE(r.isEmpty());
    EXPECT_TRUE(r[s("defects")].toArray().isEmpty());
    EXPECT_EQ(r[s("headers")].toObject()[s("Subject")].toString(), n.betreff);
    EXPECT_EQ(r[s("headers")].toObject()[s("From")].toString(), s("Jürgen Weiß <info@firma.de>"));
    const QJsonArray teile = r[s("parts")].toArray();
    // Text, HTML and the one PDF that exists; the missing file leaves no part behind.
    ASSERT_EQ(teile.size(), 3);
    EXPECT_EQ(teile[0][s("type")].toString(), s("text/plain"));
    // The message holds only HTML, so the plain text part has to be derived from it, umlauts
    // included.
    EXPECT_TRUE(QString::fromUtf8(b64(teile[0][s("data")])).contains(s("Sehr geehrte Frau Müller,")));
    EXPECT_EQ(teile[1][s("type")].toString(), s("text/html"));
    EXPECT_EQ(QString::fromUtf8(b64(teile[1][s("data")])), n.text);
    EXPECT_EQ(teile[2][s("filename")].toString(), s("Angebot Größe.pdf"));
    EXPECT_EQ(b64(teile[2][s("data")]), inhalt);

    // A plain body goes alone, without an empty HTML alternative.
    n.text = s("Nur Text = ohne Auszeichnung");
    // n is used again, so the attachments have to go; the PDF would otherwise add a second part.
    n.anhaenge.clear();
    ASSERT_TRUE(office::mail::perSmtp(n).uebergeben);
    // Index 1, because the HTML mail sent before is still in the store.
    const QJsonArray plain = angekommen(1)[s("parts")].toArray();
    ASSERT_EQ(plain.size(), 1);
    EXPECT_EQ(plain[0][s("type")].toString(), s("text/plain"));
    EXPECT_EQ(QString::fromUtf8(b64(plain[0][s("data")])), n.text);
}

TEST_P(SmtpTransport, FailuresAreToldInGermanAndNothingCountsAsSent) {
    const struct {
        const char* name;
        std::function<void(SmtpEinstellungen&, MailNachricht&)> aendern;
        const char* meldung;
    } faelle[] = {
        {"unreachable", [](SmtpEinstellungen& e, MailNachricht&) { e.server = s("127.0.0.1:%1").arg(freierPort()); }, "ist nicht erreichbar"},
        {"wrong login", [](SmtpEinstellungen& e, MailNachricht&) { e.kennwort = s("falsch"); }, "Die Anmeldung am Mailserver 127.0.0.1 ist fehlgeschlagen"},
        {"refused recipient", [](SmtpEinstellungen&, MailNachricht& n) { n.empfaenger = s("abgelehnt@example.com"); }, "hat den Auftrag abgelehnt"},
        {"line break in subject", [](SmtpEinstellungen&, MailNachricht& n) { n.betreff = s("Hallo\r\nBcc: alle@example.com"); },
         "Der Betreff enthält einen Zeilenumbruch"},
        {"line break in address", [](SmtpEinstellungen&, MailNachricht& n) { n.empfaenger = s("kunde@example.com\nBcc: x@example.com"); },
         "Die Empfängeradresse enthält einen Zeilenumbruch"},
        {"picture not to be had", [](SmtpEinstellungen&, MailNachricht& n) { n.text = s("<html><img src=\"/nicht/da.png\"></html>"); },
         "Das Bild: /nicht/da.png konnte nicht gefunden werden!"},
        {"no address", [](SmtpEinstellungen&, MailNachricht& n) { n.empfaenger = s("Herr Maier"); }, "ist ungültig"},
    };
    // Each case starts from a fresh copy of the working settings and of a valid message, and
    // aendern then breaks one thing, so no case inherits the fault of the one before it.
    for (const auto& f : faelle) {
        SmtpEinstellungen e = einstellungen;
        MailNachricht n{s("kunde@example.com"), {}, s("Betreff"), s("Text"), {}};
        f.aendern(e, n);
        // Also saved when only the message was changed: this overwrites the broken settings that
        // the previous case left in the database.
        ASSERT_TRUE(office::mail::smtpSpeichern(db.get(), e));
        const office::mail::Uebergabe u = office::mail::perSmtp(n);
        EXPECT_FALSE(u.uebergeben) << f.name;
        EXPECT_TRUE(u.fehler.contains(s(f.meldung))) << f.name << ": " << u.fehler.toStdString();
        // The store is not emptied between the cases, so a mail that slips through fails its own
        // case and the ones after it.
        EXPECT_TRUE(SmtpServers::get().mails().isEmpty()) << f.name;
    }
}

TEST_P(SmtpTransport, PopLoginComesFirstWhenTicked) {
    einstellungen.popAnmeldung = true;
    speichern();
    ASSERT_TRUE(office::mail::perSmtp({s("kunde@example.com"), {}, s("Mit POP3"), s("Text"), {}}).uebergeben);
    // The server log keeps the order of the logins, which proves that POP3 came before SMTP.
    EXPECT_EQ(SmtpServers::get().protokoll(), s("pop3 ok\nsmtp\n"));

    SmtpServers::get().leeren();
    einstellungen.kennwort = s("falsch");
    speichern();
    const office::mail::Uebergabe u = office::mail::perSmtp({s("kunde@example.com"), {}, s("Mit POP3"), s("Text"), {}});
    EXPECT_FALSE(u.uebergeben);
    EXPECT_TRUE(u.fehler.startsWith(s("Die Anmeldung am Mailserver 127.0.0.1 ist fehlgeschlagen"))) << u.fehler.toStdString();
    // No smtp line follows: after a refused POP3 login the sending is not even tried.
    EXPECT_EQ(SmtpServers::get().protokoll(), s("pop3 denied\n"));
}

TEST_P(SmtpTransport, OneConnectionCarriesARun) {
    office::mail::SmtpVersand v(office::mail::smtpLaden(db.get()));
    // verbinden returns the error text, and an empty one means connected.
    ASSERT_EQ(v.verbinden(), QString());
    for (const char* an : {"a@example.com", "b@example.com; c@example.com"})
        EXPECT_TRUE(v.senden({s(an), {}, s("Serie"), s("Text"), {}}).gesendet) << an;
    // A refused one in the middle does not spoil the connection for the next.
    EXPECT_FALSE(v.senden({s("abgelehnt@example.com"), {}, s("Serie"), s("Text"), {}}).gesendet);
    EXPECT_TRUE(v.senden({s("d@example.com"), {}, s("Serie"), s("Text"), {}}).gesendet);
    // Three mails for four accepted recipients: a alone, b and c together in one message, and d.
    // The refused one adds nothing.
    EXPECT_EQ(SmtpServers::get().mails().size(), 3);
}

TEST_P(SmtpTransport, ComposeWindowSendsWhatTheUserLeftInIt) {
    // The window is never shown; the test works on its field and calls the click handler directly.
    office::forms::SmtpMailFenster f({s("kunde@example.com"), {}, s("Entwurf"), s("<html><body>Hallo</body></html>"), {}});
    EXPECT_EQ(f.betreff->text(), s("Entwurf"));
    f.betreff->setText(s("Geändert"));
    ASSERT_TRUE(f.sendenClick());
    EXPECT_TRUE(f.gesendet());
    const QJsonObject r = angekommen(0);
    EXPECT_EQ(r[s("headers")].toObject()[s("Subject")].toString(), s("Geändert"));
    const QJsonArray teile = r[s("parts")].toArray();
    // An HTML mail without attachments has two parts, the derived text at index 0 and the HTML at
    // index 1.
    ASSERT_EQ(teile.size(), 2);
    EXPECT_TRUE(QString::fromUtf8(b64(teile[1][s("data")])).contains(s("Hallo")));

    // A refused send keeps the window and says why.
    office::forms::SmtpMailFenster g({s("abgelehnt@example.com"), {}, s("Entwurf"), s("Text"), {}});
    EXPECT_FALSE(g.sendenClick());
    EXPECT_FALSE(g.gesendet());
    // This must stop the test when no message was shown, since back() on an empty list is
    // undefined.
    ASSERT_FALSE(meldungen.shown().empty());
    EXPECT_TRUE(meldungen.shown().back().text.startsWith(s("Mail konnte nicht versandt werden\n")));
    EXPECT_EQ(meldungen.shown().back().title, s("Fehler"));
    // The one mail is that of the first window; the refused one did not add a second.
    EXPECT_EQ(SmtpServers::get().mails().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, SmtpTransport, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
