/*
 * Follows a serial mail from the filled placeholders through sending to the activity log. The
 * first tests call the merge functions directly; the others run per engine against a tenant
 * database, with dialogs answered from a prepared queue. Answers must be queued before the call
 * that asks, because sending and logging finish within that call.
 */
#include "MailFixture.h"
#include "MailServers.h"

#include "office/mail/Serienfelder.h"
#include "office/mail/SmtpEinstellungen.h"
#include "office/mail/Versandlauf.h"
#include "office/mail/Versandprotokoll.h"
#include "office/mail/Vorlagenversand.h"
#include "SerienFixture.h"

#include <QDate>
#include <QLocale>
#include <QTcpServer>

namespace mivo::test {
namespace {

// Maps each placeholder name to the column that supplies its value; the two may differ, as with
// Name and adr_cname.
const QList<om::Serienfeld> kFelder{{s("Name"), s("adr_cname")}, {s("Betrag"), s("betrag")}, {s("Datum"), s("datum")},
                                    {s("Anschrift"), s("Anschrift")}};

TEST(Serienfelder, EveryPlaceholderIsFilledInAnyCaseAndEscapedInHtml) {
    // Amounts and dates follow the default locale: with German, 1234.5 becomes "1234,50" and the
    // date "07.03.2026". The default holds for the whole process, so it is put back at the end for
    // later tests.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QVariantMap zeile{{s("adr_cname"), s("Müller & <Söhne>   ")},
                            {s("betrag"), 1234.5},
                            {s("datum"), QDate(2026, 3, 7)},
                            {s("Anschrift"), s("Hauptstr. 1\r\n30159 Hannover")}};
    const struct {
        const char* vorlage;
        bool html;
        const char* erwartet;
    } faelle[] = {
        {"{Name}, {name} und {NAME}", false, "Müller & <Söhne>, Müller & <Söhne> und Müller & <Söhne>"},
        {"<p>{Name}</p>", true, "<p>Müller &amp; &lt;Söhne&gt;</p>"},
        {"{Betrag} EUR am {Datum}", false, "1234,50 EUR am 07.03.2026"},
        {"<p>{Anschrift}</p>", true, "<p>Hauptstr. 1<br>30159 Hannover</p>"},
        {"{Anschrift}", false, "Hauptstr. 1\r\n30159 Hannover"},
        {"{Unbekannt} {} {x{Name}", false, "{Unbekannt} {} {xMüller & <Söhne>"},
    };
    // The rows cover trailing blanks cut from a value, & and < escaped only in HTML, and a line
    // break turned into <br> only there. Unknown names and {} stay as written. In "{x{Name}" the
    // first brace opens nothing, so only the inner {Name} is filled.
    for (const auto& f : faelle)
        EXPECT_EQ(om::mischen(s(f.vorlage), kFelder, zeile, f.html), s(f.erwartet)) << f.vorlage;
    // A value holding a placeholder is not filled once more.
    EXPECT_EQ(om::mischen(s("{Name}"), kFelder, {{s("adr_cname"), s("{Betrag}")}, {s("betrag"), 1.0}}, false), s("{Betrag}"));
    QLocale::setDefault(QLocale::c());
}

TEST(Serienfelder, AttachmentLinesTakeTheAddressNumber) {
    // The number arrives as a floating-point value and must come out as 123, without decimals.
    // Lines are trimmed and the blank one is dropped, so four pieces of text give two paths.
    EXPECT_EQ(om::anhangZeilen(s("  /brief/ADR{adressnr}/a.pdf \r\n\r\n/fest/{ADRESSNR}.pdf\n"), QVariant(123.0)),
              (QStringList{s("/brief/ADR123/a.pdf"), s("/fest/123.pdf")}));
}

TEST_P(SerienTenant, LogWritesOneActivityPerMailWithReminderAndLastContact) {
    db::DataSession session(tenant->db());
    const QDateTime t0(QDate(2026, 5, 4), QTime(9, 5, 30));
    const QDateTime erinnern(QDate(2026, 5, 11), QTime(8, 0));
    const QList<om::Laufzeile> lauf{{adrA, s("Angebot"), s("Text A"), s("/x/a.pdf")}, {adrB, s("Angebot"), s("Text B"), QString()},
                                    {adrB, s("Angebot"), s("Text B2"), QString()}};
    // The subject from the reminder answer replaces the one in the rows: "Angebot" is logged as
    // "Email: Geändert". User 9 comes from the answer and 7 is the user who sent.
    EXPECT_EQ(om::versandProtokollieren(session, lauf, {true, erinnern, s("Geändert"), 9}, t0, 7), 3);

    EXPECT_EQ(aufgaben(), 3);
    // One query with all conditions must count 3, so a single wrong column in any row shows. The
    // start time 09:05:30 is stored as '09:05', without seconds.
    EXPECT_EQ(tenant->count(s("aufgaben"), s("auf_ntyp = 101 AND auf_nprio = 2 AND auf_ctime = '09:05' AND auf_cbetreff = ? "
                                             "AND auf_nuser = 9 AND auf_nuser2 = 7"),
                            {s("Email: Geändert")}),
              3);
    EXPECT_EQ(tenant->count(s("aufgaben"), s("auf_nadrid = ? AND auf_manhang = ?"), {adrA, s("/x/a.pdf")}), 1);
    EXPECT_EQ(tenant->count(s("auferinner"), s("eri_nperid = 9")), 3);
    // Both addresses get the day of the run as last contact, adrB once although two mails went to
    // it.
    for (qint64 a : {adrA, adrB})
        EXPECT_EQ(tenant->value(s("adresse"), a, s("adr_dlkont")).toDate(), t0.date());

    // Without the reminder no reminder row.
    EXPECT_EQ(om::versandProtokollieren(session, lauf.mid(0, 1), {false, erinnern, s("Ohne"), 9}, t0, 7), 1);
    EXPECT_EQ(erinnerungen(), 3);
}

TEST_P(SerienTenant, LogQuestionAndDialog) {
    const QList<om::Laufzeile> lauf{{adrA, s("Rundschreiben"), s("Text"), QString()}};
    db::DataSession session(tenant->db());

    // Answering No to the question ends it: no activity is written and the last contact is left
    // untouched.
    meldungen.answerMessage(frame::ResultNo);
    EXPECT_EQ(om::protokollAnbieten(session, lauf, om::kFrageEmails, 7), 0);
    EXPECT_EQ(aufgaben(), 0);
    // An empty date may come back as null or as a value that is no valid date, so either one
    // counts as no contact.
    EXPECT_TRUE(tenant->value(s("adresse"), adrA, s("adr_dlkont")).isNull() ||
                !tenant->value(s("adresse"), adrA, s("adr_dlkont")).toDateTime().isValid());

    // Cancelled with the reminder ticked: logged all the same, without a reminder.
    antwort = {true, true, QDateTime::currentDateTime().addDays(1), s("Im Dialog"), 9};
    meldungen.answerMessage(frame::ResultYes);
    EXPECT_EQ(om::protokollAnbieten(session, lauf, om::kFrageEmails, 7), 1);
    EXPECT_EQ(gefragt.cbetreff, s("Rundschreiben"));
    EXPECT_EQ(gefragt.nstatus, 1);
    // The fallback values are the wrong ones on purpose: a field left unset would read as true
    // here, or as 0 for the user below, and fail.
    EXPECT_FALSE(gefragt.lnotify.value_or(true));
    EXPECT_EQ(gefragt.nuserAuf.value_or(0), 7);
    // The subject typed before cancelling is kept, but user 9 from the dialog is not: the activity
    // goes to user 7, who asked.
    EXPECT_EQ(tenant->count(s("aufgaben"), s("auf_cbetreff = ? AND auf_nuser = 7"), {s("Email: Im Dialog")}), 1);
    EXPECT_EQ(erinnerungen(), 0);
    ASSERT_FALSE(meldungen.shown().empty());
    EXPECT_EQ(meldungen.shown().back().title, s("Dokument aufnehmen"));
}

TEST_P(SerienTenant, TemplateMailGoesToEveryAddressMergedAndIsLogged) {
    if (!smtpEinrichten())
        GTEST_SKIP() << "loopback SMTP server (python3-aiosmtpd) not available";
    // The entry is filled by registerMailServices in SetUp. Calling an empty function would throw,
    // so the test stops here first.
    ASSERT_TRUE(om::vorlagenversand().senden);
    // The two answers are used in the order asked: OK for the note that the mails were handed
    // over, then Yes for the question about logging.
    meldungen.answerMessage(frame::ResultOk);
    meldungen.answerMessage(frame::ResultYes);
    antwort = {false, true, QDateTime::currentDateTime().addDays(2), QString(), 7};
    om::vorlagenversand().senden(vorlage());

    const QStringList mails = SmtpServers::get().mails();
    ASSERT_EQ(mails.size(), 2);
    QStringList daten;
    for (int i = 0; i < 2; ++i) {
        const QJsonObject r = readWithMailParsers(QDir(SmtpServers::get().ablage.path()).filePath(mails[i]), s(MIVO_EML_CHECK));
        EXPECT_TRUE(r[s("defects")].toArray().isEmpty());
        const QJsonObject kopf = r[s("headers")].toObject();
        daten << kopf[s("Date")].toString();
        const QJsonArray teile = r[s("parts")].toArray();
        // Two parts, plain text first and HTML second, so teile[1] below is the HTML body.
        ASSERT_EQ(teile.size(), 2);
        const QString html = QString::fromUtf8(QByteArray::fromBase64(teile[1][s("data")].toString().toLatin1()));
        // The files are listed by name, and the first one has to be the first recipient's. Its
        // address had blanks around it in the template and must arrive without them.
        if (i == 0) {
            EXPECT_EQ(kopf[s("To")].toString(), s("a@example.com"));
            EXPECT_TRUE(html.contains(s("Müller &amp; Co, Müller &amp; Co!"))) << html.toStdString();
        } else {
            EXPECT_EQ(kopf[s("To")].toString(), s("b@example.com"));
            EXPECT_TRUE(html.contains(s("Weiß, Weiß!")));
        }
    }
    // The mails of one run carry the same Date header, even if sending the second takes until the
    // next second.
    EXPECT_EQ(daten[0], daten[1]);
    const QStringList texte = meldungen.shownTexts();
    EXPECT_TRUE(texte.contains(s("Mails an Mailserver übergeben"))) << texte.join(u'|').toStdString();
    EXPECT_TRUE(texte.contains(om::kFrageEmails));
    // Two mails, two activities; the one without an address is neither sent nor logged.
    EXPECT_EQ(aufgaben(), 2);
    // adrB stands in two recipient rows, but only the one with an address counts. The logged text
    // is the merged one, with {Name} and {name} both filled.
    EXPECT_EQ(tenant->count(s("aufgaben"), s("auf_nadrid = ? AND auf_mmemo LIKE ?"), {adrB, s("%Weiß, Weiß!%")}), 1);
}

TEST_P(SerienTenant, BadInputIsToldAndNothingCountsAsSent) {
    if (!smtpEinrichten())
        GTEST_SKIP() << "loopback SMTP server (python3-aiosmtpd) not available";
    const struct {
        const char* name;
        // Changes a fresh copy of the template for its row; the two server cases leave it alone
        // and differ only in password or port.
        std::function<void(om::Vorlagenmail&)> aendern;
        QString kennwort;
        bool unerreichbar;
        const char* meldung;
    } faelle[] = {
        {"no address at all", [](om::Vorlagenmail& m) { m.empfaenger = {{{s("email"), s(" ")}, {s("interne_id"), 1}}}; }, s("geheim"), false,
         "Keine Empfänger mit Mail-Adresse"},
        {"line break in subject", [](om::Vorlagenmail& m) { m.betreff = s("Hallo\r\nBcc: x@example.com"); }, s("geheim"), false,
         "Der Betreff enthält einen Zeilenumbruch"},
        {"line break in addresses", [](om::Vorlagenmail& m) {
             for (QVariantMap& z : m.empfaenger) z[s("email")] = s("a@example.com\nBcc: x@example.com");
         }, s("geheim"), false, "Die Empfängeradresse enthält einen Zeilenumbruch"},
        {"wrong login", [](om::Vorlagenmail&) {}, s("falsch"), false, "Die Anmeldung am Mailserver 127.0.0.1 ist fehlgeschlagen"},
        {"unreachable server", [](om::Vorlagenmail&) {}, s("geheim"), true, "ist nicht erreichbar"},
    };
    for (const auto& f : faelle) {
        // Called again for each row: it saves that row's login and port and empties the folder, so
        // a mail found afterwards can only come from this row.
        smtpEinrichten(f.kennwort, f.unerreichbar ? freierPort() : 0);
        om::Vorlagenmail m = vorlage();
        f.aendern(m);
        // The message list grows over all rows. Without comparing its size, a row that shows
        // nothing would be judged by the message of the row before.
        const size_t vorher = meldungen.shown().size();
        om::vorlagenversand().senden(m);
        ASSERT_GT(meldungen.shown().size(), vorher) << f.name;
        const QString text = meldungen.shown().back().text;
        EXPECT_TRUE(text.contains(s(f.meldung))) << f.name << ": " << text.toStdString();
        // Neither the success note nor the log question may appear: a run in which nothing was
        // sent must not offer to log it.
        EXPECT_FALSE(meldungen.shownTexts().contains(s("Mails an Mailserver übergeben"))) << f.name;
        EXPECT_FALSE(meldungen.shownTexts().contains(om::kFrageEmails)) << f.name;
        EXPECT_TRUE(SmtpServers::get().mails().isEmpty()) << f.name;
        EXPECT_EQ(aufgaben(), 0) << f.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, SerienTenant, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
