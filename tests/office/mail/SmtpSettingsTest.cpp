/*
 * Checks that the SMTP settings survive saving and loading, that the password is stored only in
 * protected form, and that the dialog writes nothing until OK succeeds. Saving and loading take
 * the tenant database because the protection depends on a secret kept there. The dialog test
 * starts from saved settings and reads them back through the same functions.
 */
#include "MailFixture.h"

#include "masters/settings/Passwortschutz.h"
#include "office/forms/SmtpDialog.h"
#include "office/mail/SmtpEinstellungen.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>

namespace mivo::test {
namespace {

using office::mail::SmtpEinstellungen;

// Name and password hold umlauts, so a loss in encoding or in protecting the value shows up on
// reading back.
SmtpEinstellungen beispiel() {
    SmtpEinstellungen e;
    e.server = s("mail.example.com:587");
    e.absender = s("info@firma.de");
    e.absenderName = s("Jürgen Weiß");
    e.anmeldung = true;
    e.benutzer = s("info");
    e.kennwort = s("Gehe1m!ü");
    return e;
}

// Reads the stored value directly, past smtpLaden, which would give the password in clear.
QString gespeichertesKennwort() {
    return frame::getsetting(office::mail::kSmtpKennwort, QString(), office::mail::kSmtpPfad).toString();
}

using SmtpSettings = MailTenant;

TEST_P(SmtpSettings, PasswordIsStoredProtectedAndReadBack) {
    ASSERT_TRUE(office::mail::smtpSpeichern(db.get(), beispiel()));
    const QString roh = gespeichertesKennwort();
    EXPECT_TRUE(masters::settings::istGeschuetzt(roh));
    EXPECT_FALSE(roh.contains(s("Gehe1m")));
    const SmtpEinstellungen e = office::mail::smtpLaden(db.get());
    EXPECT_EQ(e.kennwort, s("Gehe1m!ü"));
    EXPECT_EQ(e.absenderName, s("Jürgen Weiß"));
    EXPECT_TRUE(e.anmeldung);
    EXPECT_FALSE(e.popAnmeldung);

    // A value of an earlier version in clear is read as it stands and protected at the next save.
    ASSERT_TRUE(frame::savesetting(office::mail::kSmtpKennwort, s("alt"), office::mail::kSmtpPfad));
    SmtpEinstellungen alt = office::mail::smtpLaden(db.get());
    EXPECT_EQ(alt.kennwort, s("alt"));
    ASSERT_TRUE(office::mail::smtpSpeichern(db.get(), alt));
    EXPECT_TRUE(masters::settings::istGeschuetzt(gespeichertesKennwort()));

    // Without the tenant's secret there is nothing to protect it with: nothing is stored.
    QString fehler;
    EXPECT_FALSE(office::mail::smtpSpeichern(nullptr, beispiel(), &fehler));
    EXPECT_FALSE(fehler.isEmpty());
    // A protected password is still stored at this point, but without the database it is read as
    // empty and not as its protected text.
    EXPECT_EQ(office::mail::smtpLaden(nullptr).kennwort, QString());
}

TEST_P(SmtpSettings, DialogChecksInOrderAndStoresOnOkOnly) {
    ASSERT_TRUE(office::mail::smtpSpeichern(db.get(), beispiel()));
    {
        office::forms::SmtpDialog d(db.get());
        EXPECT_EQ(d.server->text(), s("mail.example.com:587"));
        EXPECT_EQ(d.pw->text(), s("Gehe1m!ü"));
        EXPECT_EQ(d.pw->echoMode(), QLineEdit::Password);
        // The dialog is never shown, so isVisible would be false for everything. isVisibleTo asks
        // whether the field would appear if the dialog were.
        EXPECT_FALSE(d.empfangsbestaetigung->isVisibleTo(&d));
        EXPECT_TRUE(d.anmeldedaten->isVisibleTo(&d));
        // The login fields are needed for either kind of login: they go when login is unticked and
        // come back with poplogin alone.
        d.login->setChecked(false);
        EXPECT_FALSE(d.anmeldedaten->isVisibleTo(&d));
        d.poplogin->setChecked(true);
        EXPECT_TRUE(d.anmeldedaten->isVisibleTo(&d));

        const struct {
            const char* server;
            const char* absender;
            bool pop;
            const char* pop3;
            bool login;
            const char* user;
            const char* meldung;
        } faelle[] = {
            {"", "a@b.de", false, "", false, "", "Bitte geben Sie einen Server an"},
            {"smtp", " ", false, "", false, "", "Bitte geben Sie einen Absender an"},
            {"smtp", "a@b.de", true, "", true, "", "Bitte geben Sie einen POP3-Server an"},
            {"smtp", "a@b.de", false, "", true, "", "Bitte geben Sie einen User an"},
        };
        // Each row sets all six fields, since the same dialog is used throughout. The third row
        // lacks both the POP3 server and the user, and its message shows that the server is
        // checked first.
        for (const auto& f : faelle) {
            d.server->setText(s(f.server));
            d.sender->setText(s(f.absender));
            d.poplogin->setChecked(f.pop);
            d.pop3server->setText(s(f.pop3));
            d.login->setChecked(f.login);
            d.user->setText(s(f.user));
            EXPECT_FALSE(d.okClick()) << f.meldung;
            ASSERT_FALSE(meldungen.shown().empty());
            EXPECT_EQ(meldungen.shown().back().text, s(f.meldung));
            EXPECT_EQ(meldungen.shown().back().type, frame::IconExclamation);
        }
        // Cancelled: nothing of the edits is stored.
        d.reject();
        EXPECT_TRUE(d.labort());
    }
    // Still the server saved at the start, although the rows above had typed "smtp" into the
    // field.
    EXPECT_EQ(office::mail::smtpLaden(db.get()).server, s("mail.example.com:587"));

    // Login with user and password, POP3 not ticked and its server empty: OK stores.
    office::forms::SmtpDialog d(db.get());
    d.server->setText(s("smtp.firma.de"));
    d.poplogin->setChecked(false);
    // An empty POP3 server is accepted because its box is not ticked. The user "info" is filled in
    // from the saved settings, so the check for a user passes as well.
    d.pop3server->clear();
    d.login->setChecked(true);
    d.pw->setText(s("neu"));
    EXPECT_TRUE(d.okClick());
    EXPECT_FALSE(d.labort());
    const SmtpEinstellungen e = office::mail::smtpLaden(db.get());
    EXPECT_EQ(e.server, s("smtp.firma.de"));
    EXPECT_EQ(e.kennwort, s("neu"));
    EXPECT_TRUE(e.anmeldung);
}

INSTANTIATE_TEST_SUITE_P(Engines, SmtpSettings, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
