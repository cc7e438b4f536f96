// The fax number format, and faxes through the mail-to-fax gateway (SMTP, and held in the mail
// server's outbox until released).
#include "MailFixture.h"
#include "MailServers.h"

#include "frame/core/GlobalSettings.h"
#include "office/mail/FaxGateway.h"
#include "office/mail/Faxnummer.h"
#include "office/mail/ImapKonto.h"
#include "office/mail/MailserverEinstellungen.h"

namespace mivo::test {
namespace {

// The table fixes the output as country, area code in brackets, then the number without
// separators. "05 11 / 12 34 56" splits at the slash, so blanks inside either half vanish and the
// leading 0 gives way to +49: "+49 (511) 123456". With no separator to split at, "0511123456" goes
// into the brackets whole and the result ends in a blank. A "0049" prefix is kept as written and
// not turned into "+49".
TEST(Faxnummer, CanonicalForm) {
    const struct {
        const char* eingabe;
        bool mitNull;
        const char* erwartet;
    } faelle[] = {
        {"0511/123456", false, "+49 (511) 123456"},
        {"0511 123456", false, "+49 (511) 123456"},
        {"(0511) 12 34 56", false, "+49 (511) 123456"},
        {"05 11 / 12 34 56", false, "+49 (511) 123456"},
        {"  0511-123456  ", false, "+49 (511) 123456"},
        {"+49 511/123456", false, "+49 (511) 123456"},
        {"0511/123456", true, "+49 (0511) 123456"},
        {"0511123456", false, "+49 (511123456) "},
        {"123456", false, "+49 (123456) "},
        {"0049 511/123456", false, "0049 (511) 123456"},
        {"+49 0511/123456", false, "+49 (0511) 123456"},
        {"+49 0511/123456", true, "+49 (00511) 123456"},
        {"+43 1 5123456", false, "+43 (15123456) "},
        // Empty stays empty; an international number without blanks splits at "(".
        {"", false, ""},
        {"   ", true, ""},
        {"+49(511)123456", false, "+49 (511) 123456"},
        {"+49511123456", false, "+49511123456"},
    };
    // The input and the flag are streamed into the message because several rows share an input and
    // differ only in mitNull.
    for (const auto& f : faelle)
        EXPECT_EQ(office::mail::faxnummer(s(f.eingabe), f.mitNull), s(f.erwartet)) << f.eingabe << " " << f.mitNull;
}

// The one-argument call takes the leading-zero choice from the setting "faxmit0". cdatapath must
// point at the temporary folder before the first call, so that the unset case is tested first and
// the saved "1" does not land in a real data folder.
TEST(Faxnummer, LeadingZeroFromTheGlobalSetting) {
    QTemporaryDir ordner;
    frame::ScopedAppContext context;
    context.context().paths.cdatapath = ordner.path();
    EXPECT_EQ(office::mail::faxnummer(s("0511/123456")), s("+49 (511) 123456"));
    ASSERT_TRUE(frame::saveglobsetting(s("faxmit0"), s("1")));
    EXPECT_EQ(office::mail::faxnummer(s("0511/123456")), s("+49 (0511) 123456"));
}

class FaxGatewayTest : public MailTenant {
protected:
    void SetUp() override {
        MailTenant::SetUp();
        QFile f(folder.filePath(s("fax.tif")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The length is given because the data holds a zero byte: "II*" plus \0 plus "seiten" is 3
        // + 1 + 6 = 10 bytes. Without it the write would end after the third byte.
        f.write("II*\0seiten", 10);
        // Only the path is kept. The file itself is closed and flushed when f goes out of scope at
        // the end of SetUp, before a test body reads it.
        tiff = f.fileName();
    }
    QString tiff;
};

// The gateway gets only an address pattern, so server, sender and login have to be saved in the
// settings before the fax is sent.
TEST_P(FaxGatewayTest, SentAsMailToTheGatewayAddress) {
    SmtpServers& srv = SmtpServers::get();
    // The port stays 0 when the server process did not start or reported no usable port line. The
    // test is then skipped, not failed.
    if (srv.smtp == 0)
        GTEST_SKIP() << "loopback SMTP server (python3-aiosmtpd) not available: " << srv.server->grund.toStdString();
    // Server and folder are shared by the whole test program, so mails of earlier tests or of the
    // other engine would spoil the count of exactly one below.
    srv.leeren();
    office::mail::SmtpEinstellungen e;
    e.server = s("127.0.0.1:%1").arg(srv.smtp);
    e.absender = s("info@firma.de");
    e.anmeldung = true;
    e.benutzer = s("mivo");
    e.kennwort = s("geheim");
    ASSERT_TRUE(office::mail::smtpSpeichern(db.get(), e));

    office::mail::FaxGateway gateway(s("{nummer}@fax.example.com"));
    QString fehler;
    ASSERT_TRUE(gateway.sendJob(tiff, s("+49 (511) 123456"), s("Kunde"), s("Rechnung 4711"), fehler)) << fehler.toStdString();
    const QStringList m = srv.mails();
    ASSERT_EQ(m.size(), 1);
    const QJsonObject r = readWithMailParsers(QDir(srv.ablage.path()).filePath(m[0]), s(MIVO_EML_CHECK));
    // The number is reduced to digits for the address, with + written as 00: "+49 (511) 123456"
    // becomes 0049511123456 in place of {nummer}.
    EXPECT_TRUE(r[s("headers")].toObject()[s("To")].toString().contains(s("0049511123456@fax.example.com")));
    EXPECT_EQ(r[s("headers")].toObject()[s("Subject")].toString(), s("Rechnung 4711"));
    const QJsonArray teile = r[s("parts")].toArray();
    ASSERT_FALSE(teile.isEmpty());
    // The fax is the last part of the mail. The expected bytes need the explicit length 10 again,
    // or the comparison would end at the zero byte.
    EXPECT_EQ(QByteArray::fromBase64(teile.last()[s("data")].toString().toLatin1()), QByteArray("II*\0seiten", 10));

    // What cannot go is refused before anything is sent.
    const struct {
        const char* muster;
        const char* nummer;
        const char* meldung;
    } faelle[] = {{"{nummer}@fax.example.com", " () ", "Es ist keine Faxnummer angegeben."},
                  {"fax.example.com", "0511 1", "enthält kein {nummer}@"},
                  {"{nummer}@fax.example.com", "abgelehnt", "Es ist keine Faxnummer angegeben."}};
    // " () " and "abgelehnt" hold no digit and so count as no number, while "fax.example.com"
    // fails for its pattern although "0511 1" has digits.
    for (const auto& f : faelle) {
        office::mail::FaxGateway g(s(f.muster));
        // Emptied for each row, so that a message left by the row before cannot satisfy the check.
        fehler.clear();
        EXPECT_FALSE(g.sendJob(tiff, s(f.nummer), {}, s("Fax"), fehler)) << f.muster;
        EXPECT_TRUE(fehler.contains(s(f.meldung))) << fehler.toStdString();
    }
    // The one mail is the successful fax from above; a refused job that still reached the server
    // would raise the count.
    EXPECT_EQ(srv.mails().size(), 1);
}

TEST_P(FaxGatewayTest, HeldUntilReleased) {
    if (Dovecot::get().port == 0)
        GTEST_SKIP() << "no throw-away Dovecot (dovecot-imapd): " << Dovecot::get().server->grund.toStdString();
    // Dovecot also outlives a single test, so each run takes its own outbox, Faxausgang1, then
    // Faxausgang2. The check for exactly one entry depends on that.
    static int lauf = 0;
    const office::mail::ImapZugang z{s("127.0.0.1:%1").arg(Dovecot::get().port), s("mivo"), s("geheim"), s("Faxausgang%1").arg(++lauf)};
    ASSERT_TRUE(office::mail::mailserverSpeichern(db.get(), z));
    office::mail::FaxGateway gateway(s("{nummer}@fax.example.com"));
    ASSERT_TRUE(gateway.canHold());
    QString id, fehler;
    ASSERT_TRUE(gateway.submitJob(tiff, s("0511 123456"), s("Kunde"), s("Fax"), true, id, fehler)) << fehler.toStdString();
    office::mail::ImapKonto konto(z);
    // The job id handed back is the entry's number in the outbox as text, which is why it can be
    // turned into a number and looked up through a second, independent connection object.
    ASSERT_EQ(konto.eintraege(z.postausgang).wert, QList<qint64>{id.toLongLong()});
    // A held fax is marked by the \Draft flag. release() takes the flag off, and the check after
    // it reads the flags from the server again.
    EXPECT_TRUE(konto.flags(z.postausgang, id.toLongLong()).wert.contains(s("\\Draft")));
    ASSERT_TRUE(gateway.release(id, fehler)) << fehler.toStdString();
    EXPECT_FALSE(konto.flags(z.postausgang, id.toLongLong()).wert.contains(s("\\Draft")));
    // An id that is not a number is refused with a message naming it, not treated as entry 0.
    EXPECT_FALSE(gateway.release(s("keine"), fehler));
    EXPECT_EQ(fehler, s("Das Fax \"keine\" wartet nicht im Postausgang."));
}

INSTANTIATE_TEST_SUITE_P(Engines, FaxGatewayTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
