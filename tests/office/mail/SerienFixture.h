/*
 * Adds to the mail fixture what serial mails need: a tenant with address rows, a scripted
 * follow-up dialog and a ready template mail. A test first calls smtpEinrichten, which empties the
 * server's folder and saves the login, then sends vorlage() and counts the activities and
 * reminders written.
 */
#pragma once

#include "MailFixture.h"
#include "MailServers.h"

#include "office/Wiedervorlage.h"
#include "office/mail/Registration.h"
#include "office/mail/SmtpEinstellungen.h"
#include "office/mail/Versandprotokoll.h"
#include "office/mail/Vorlagenversand.h"
#include "tests/office/AufgabenTenant.h"

#include <QTcpServer>

namespace mivo::test {

namespace om = office::mail;

// A port nothing listens on.
inline int freierPort() {
    QTcpServer t;
    // No port is named, so the system picks a free one. The socket closes on return, and a later
    // connection to that port is refused.
    t.listen(QHostAddress::LocalHost);
    return t.serverPort();
}

// One tenant with the schema per engine, the mail services registered as the program does and
// the loopback SMTP server in the settings; the follow-up dialog answers from `antwort`.
class SerienTenant : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        tenant = &AufgabenTenant::forEngine(GetParam());
        tenant->db().exec(s("DELETE FROM emails"));
        kontext = std::make_unique<AufgabenKontext>(tenant->db(), 7);
        om::registerMailServices();
        // The function holds this and writes gefragt, so TearDown has to empty the table before
        // the fixture goes away.
        om::protokolldienste().wiedervorlage = [this](const office::WiedervorlageFrage& f) {
            gefragt = f;
            office::WiedervorlageAntwort a = antwort;
            // An empty subject in antwort stands for a user who left the proposed one unchanged.
            if (a.cbetreff.isEmpty())
                a.cbetreff = f.cbetreff;
            return a;
        };
        adrA = tenant->insert(s("adresse"), {{s("adr_cmatch"), s("MUELLER")}, {s("adr_cname"), s("Müller")}});
        adrB = tenant->insert(s("adresse"), {{s("adr_cmatch"), s("WEISS")}, {s("adr_cname"), s("Weiß")}});
    }
    void TearDown() override {
        om::mailDienste() = {};
        om::protokolldienste() = {};
        om::vorlagenversand() = {};
        kontext.reset();
    }
    // Returns false when there is no server, so the caller can skip. A port other than 0 replaces
    // the real one in the settings, which is how an unreachable server is staged.
    bool smtpEinrichten(const QString& kennwort = s("geheim"), int port = 0) {
        SmtpServers& srv = SmtpServers::get();
        if (srv.smtp == 0)
            return false;
        srv.leeren();
        om::SmtpEinstellungen e;
        e.server = s("127.0.0.1:%1").arg(port ? port : srv.smtp);
        e.absender = s("info@firma.de");
        e.anmeldung = true;
        e.benutzer = s("mivo");
        e.kennwort = kennwort;
        EXPECT_TRUE(om::smtpSpeichern(&tenant->db(), e));
        return true;
    }
    om::Vorlagenmail vorlage() const {
        om::Vorlagenmail m;
        m.betreff = s("Angebot für {Name}");
        m.html = s("<html><body><p>Sehr geehrte/r {Name}, {name}!</p></body></html>");
        m.text = s("Sehr geehrte/r {Name}, {name}!");
        m.felder = {{s("Name"), s("adr_cname")}};
        // Three rows but two mails: the first address has blanks to trim, the second is empty.
        // adrB appears in both the empty and the filled row, so a log entry for the wrong row
        // shows up in its count.
        m.empfaenger = {{{s("email"), s(" a@example.com ")}, {s("interne_id"), adrA}, {s("adr_cname"), s("Müller & Co")}},
                        {{s("email"), QString()}, {s("interne_id"), adrB}, {s("adr_cname"), s("Weiß")}},
                        {{s("email"), s("b@example.com")}, {s("interne_id"), adrB}, {s("adr_cname"), s("Weiß")}}};
        return m;
    }
    int aufgaben() { return tenant->count(s("aufgaben")); }
    int erinnerungen() { return tenant->count(s("auferinner")); }

    AufgabenTenant* tenant = nullptr;
    std::unique_ptr<AufgabenKontext> kontext;
    frame::ScriptedMessageService meldungen;
    office::WiedervorlageAntwort antwort;
    office::WiedervorlageFrage gefragt;
    qint64 adrA = 0, adrB = 0;
};

}  // namespace mivo::test
