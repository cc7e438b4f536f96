// The single mail for a printed document against the loopback SMTP server and the throw-away
// Dovecot, and the letter template's placeholders, on both engines.
#include "MailFixture.h"
#include "MailServers.h"

#include "frame/core/GlobalSettings.h"
#include "frame/forms/LoeschenDialogs.h"
#include "office/mail/Email1.h"
#include "office/mail/Email1Vorlage.h"
#include "office/mail/ImapKonto.h"
#include "office/mail/MailserverEinstellungen.h"
#include "office/mail/SmtpEinstellungen.h"
#include "tests/support/SchemaTables.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QTableView>
#include <QTcpServer>
#include <QTimer>

namespace mivo::test {
namespace {

using office::mail::Email1Aufruf;

QByteArray b64(const QJsonValue& v) { return QByteArray::fromBase64(v.toString().toLatin1()); }

// The placeholders as the template's author types them, held HTML-escaped in the file.
QString platz(const char* name) { return s("&lt;&lt;%1&gt;&gt;").arg(s(name)); }

class Email1Tenant : public MailTenant {
protected:
    void SetUp() override {
        MailTenant::SetUp();
        createSchemaTables(*db, {"texte", "auftrag", "bestell", "anschrift", "adresse", "person"});
        frame::AppContext& ctx = context->context();
        ctx.paths.cdefpath = folder.path();
        ctx.paths.cdatapath = folder.path();
        ctx.user.nuserlogin = 7;
        office::mail::mailDienste().dateiOeffnen = [this](const QString& datei) {
            entwuerfe << datei;
            return true;
        };
    }
    void TearDown() override {
        for (const QString& e : entwuerfe)
            QFile::remove(e);
        MailTenant::TearDown();
    }
    qint64 insert(const char* table, const char* key, QVariantMap values) {
        return insertKeyedRow(*db, s(table), s(key), std::move(values));
    }
    QString datei(const char* name, const QByteArray& inhalt) {
        QFile f(folder.filePath(s(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        return f.fileName();
    }
    void vorlage(const QString& html) {
        QDir(folder.path()).mkpath(s("Emailvorlage"));
        QFile f(office::mail::mailvorlageDatei());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(html.toUtf8());
    }
    void smtpEinrichten() {
        SmtpServers& srv = SmtpServers::get();
        if (srv.smtp == 0)
            GTEST_SKIP() << "loopback SMTP server (python3-aiosmtpd) not available: " << srv.server->grund.toStdString();
        srv.leeren();
        smtp.server = s("127.0.0.1:%1").arg(srv.smtp);
        smtp.absender = s("info@firma.de");
        smtp.anmeldung = true;
        smtp.benutzer = s("mivo");
        smtp.kennwort = s("geheim");
        ASSERT_TRUE(office::mail::smtpSpeichern(db.get(), smtp));
    }
    QJsonObject angekommen(int i) {
        const QStringList m = SmtpServers::get().mails();
        return i < m.size() ? readWithMailParsers(QDir(SmtpServers::get().ablage.path()).filePath(m[i]), s(MIVO_EML_CHECK))
                            : QJsonObject{};
    }
    // The sales document of the template cases: contact "Herr Maier", a closing text.
    qint64 auftrag(const char* ansprech, qint64 ansprechId = 0) {
        return insert("auftrag", "auf_nid",
                      {{s("auf_nstatus"), 10}, {s("auf_cansprech"), s(ansprech)}, {s("auf_nadrid3"), ansprechId},
                       {s("auf_mgrusst"), s("Mit freundlichen Grüßen")}});
    }

    QStringList entwuerfe;
    office::mail::SmtpEinstellungen smtp;
};

// A printed PDF goes out with the filled template; a missing attachment is left out and named.
TEST_P(Email1Tenant, PrintedPdfArrivesWithTheFilledTemplate) {
    smtpEinrichten();
    insert("adresse", "adr_nid", {{s("adr_cmatch"), s("Metallbau Weiß ")}, {s("adr_leigen"), true}});
    const qint64 ich = insert("adresse", "adr_nid", {{s("adr_cname"), s("Schulz")}, {s("adr_cvname"), s("Jörg")}, {s("adr_ctel1"), s("0511 1")}});
    context->context().user.nuserlogin = int(insert("person", "per_nid", {{s("per_nadrid"), ich}}));
    insert("texte", "txt_nid", {{s("txt_ntyp"), 90}, {s("txt_lang"), true}, {s("txt_mtxt"), s("anbei unser Angebot\nGröße & Preis")}});
    vorlage(s("<html><body>") + platz("anrede") + s("<p>") + platz("anschreiben1") + platz("anschreiben2") + s("</p><p>") + platz("gruss") +
            s("<br>") + platz("adr_cvname") + s(" ") + platz("adr_cname") + s(", ") + platz("adr_ctel1") + s("<br>") + platz("firma") +
            s("</p></body></html>"));
    const QString pdf = datei("Angebot 4711.pdf", "%PDF-1.4 Angebot");
    const QString fehlt = folder.filePath(s("fehlt.pdf"));

    Email1Aufruf a{s("kunde@example.com"), s("Angebot 4711"), {}, {}, pdf + s("\r\n  \n") + fehlt, true};
    a.nid = auftrag("Herr Maier");
    a.nstatus = 10;
    const office::mail::Email1Ergebnis r = office::mail::email1(*db, a);
    EXPECT_FALSE(r.lerror) << r.uebergabe.fehler.toStdString();
    EXPECT_EQ(r.uebergabe.hinweise, QStringList{s("Datei %1 nicht gefunden").arg(fehlt)});

    const QJsonObject m = angekommen(0);
    ASSERT_FALSE(m.isEmpty());
    EXPECT_TRUE(m[s("defects")].toArray().isEmpty());
    EXPECT_EQ(m[s("headers")].toObject()[s("Subject")].toString(), s("Angebot 4711"));
    const QJsonArray teile = m[s("parts")].toArray();
    ASSERT_EQ(teile.size(), 3);
    EXPECT_EQ(teile[1][s("type")].toString(), s("text/html"));
    EXPECT_EQ(QString::fromUtf8(b64(teile[1][s("data")])),
              s("<html><body>Sehr geehrter Herr Maier,<p><br/>anbei unser Angebot</br><br/>Größe &amp; Preis</br></p>"
                "<p>Mit freundlichen Grüßen<br>Jörg Schulz, 0511 1<br>Metallbau Weiß</p></body></html>"));
    EXPECT_EQ(teile[2][s("filename")].toString(), s("Angebot 4711.pdf"));
    EXPECT_EQ(b64(teile[2][s("data")]), QByteArray("%PDF-1.4 Angebot"));
}

// Without the template the caller's text goes as it is: HTML by "<html" in any case, else plain.
TEST_P(Email1Tenant, BodyKindAndDefaults) {
    smtpEinrichten();
    const struct {
        const char* text;
        const char* typ;
    } faelle[] = {{"<HTML><b>Neu sind:</b> 4711 &lt;&lt;anrede&gt;&gt;</HTML>", "text/html"}, {"Neu sind:\n4711", "text/plain"}};
    int i = 0;
    for (const auto& f : faelle) {
        const office::mail::Email1Ergebnis r = office::mail::email1(*db, {s("kunde@example.com"), {}, s(f.text), {}, {}, true});
        ASSERT_FALSE(r.lerror) << f.text;
        const QJsonObject m = angekommen(i++);
        EXPECT_EQ(m[s("headers")].toObject()[s("Subject")].toString(), s("Bitte tragen Sie hier Ihren Betreff-text ein"));
        bool gefunden = false;
        for (const QJsonValue& t : m[s("parts")].toArray())
            if (t[s("type")].toString() == s(f.typ)) {
                gefunden = true;
                if (QByteArray(f.typ) == "text/html") {
                    EXPECT_EQ(QString::fromUtf8(b64(t[s("data")])), s(f.text));
                }  // no placeholder touched
            }
        EXPECT_TRUE(gefunden) << f.text;
    }
}

// Whatever goes wrong is told in German, sets lerror and sends nothing.
TEST_P(Email1Tenant, FailuresAreToldAndNothingIsSent) {
    smtpEinrichten();
    QTcpServer frei;
    frei.listen(QHostAddress::LocalHost);
    const int niemand = frei.serverPort();
    frei.close();
    const struct {
        const char* name;
        std::function<void(office::mail::SmtpEinstellungen&, Email1Aufruf&)> aendern;
        const char* meldung;
    } faelle[] = {
        {"refused recipient", [](auto&, Email1Aufruf& a) { a.cmail = s("abgelehnt@example.com"); }, "abgelehnt"},
        {"line break in subject", [](auto&, Email1Aufruf& a) { a.csubject = s("Angebot\r\nBcc: b@example.com"); }, "Zeilenumbruch"},
        {"line break in address", [](auto&, Email1Aufruf& a) { a.cmail = s("kunde@example.com\nb@example.com"); }, ""},
        {"unreachable server", [niemand](auto& e, Email1Aufruf&) { e.server = s("127.0.0.1:%1").arg(niemand); }, "127.0.0.1"},
        {"wrong login", [](auto& e, Email1Aufruf&) { e.kennwort = s("falsch"); }, "Anmeldung"},
    };
    for (const auto& f : faelle) {
        office::mail::SmtpEinstellungen e = smtp;
        Email1Aufruf a{s("kunde@example.com"), s("Angebot"), s("Text"), {}, {}, true};
        f.aendern(e, a);
        ASSERT_TRUE(office::mail::smtpSpeichern(db.get(), e));
        const auto vorher = meldungen.shown().size();
        const office::mail::Email1Ergebnis r = office::mail::email1(*db, a);
        EXPECT_TRUE(r.lerror) << f.name;
        EXPECT_FALSE(r.uebergabe.uebergeben) << f.name;
        ASSERT_EQ(meldungen.shown().size(), vorher + 1) << f.name;
        const QString text = meldungen.shown().back().text;
        EXPECT_TRUE(text.startsWith(s("Mail konnte nicht versandt werden\n"))) << f.name;
        EXPECT_TRUE(text.contains(s(f.meldung))) << f.name << ": " << text.toStdString();
    }
    EXPECT_TRUE(SmtpServers::get().mails().isEmpty());
}

// The letter template's placeholders: cover lines, salutation, the document table by type code.
TEST_P(Email1Tenant, TemplatePlaceholders) {
    const qint64 kontakt = insert("adresse", "adr_nid", {{s("adr_cname"), s("Kontakt")}});
    insert("anschrift", "ans_nid", {{s("ans_nadrid"), kontakt}, {s("ans_cbranrede"), s(" Lieber Herr Kontakt, ")}});
    insert("anschrift", "ans_nid", {{s("ans_nadrid"), kontakt}, {s("ans_cbranrede"), s("Zweite Anrede")}});
    const qint64 ohneAnrede = insert("adresse", "adr_nid", {{s("adr_cname"), s("Ohne")}});
    insert("texte", "txt_nid", {{s("txt_ntyp"), 90}, {s("txt_lang"), true}, {s("txt_mtxt"), s("Zeile 1\r\nZeile 2\nZeile 3")}});
    insert("texte", "txt_nid", {{s("txt_ntyp"), 90}, {s("txt_lpa"), true}, {s("txt_nperid"), 8}, {s("txt_mtxt"), s("Fremder")}});
    insert("texte", "txt_nid", {{s("txt_ntyp"), 90}, {s("txt_lpa"), true}, {s("txt_nperid"), 7}, {s("txt_mtxt"), s("Meiner")}});
    const qint64 herr = auftrag("Herr Maier"), klein = auftrag("herr maier"), leer = auftrag(""), mitKontakt = auftrag("Herr X", kontakt),
                 kontaktOhne = auftrag("Frau Y", ohneAnrede);
    // A purchase record whose id is a sales record's too: type 19 reads the purchase one.
    const qint64 gleich = herr;
    db->exec(s("INSERT INTO bestell (bes_nid, bes_cansprech, bes_mgrusst) VALUES (?, ?, ?)"), {gleich, s("Frau Einkauf"), s("Gruß Einkauf")});

    const QString vorlageText = platz("anrede") + s("|") + platz("anschreiben1") + platz("anschreiben2") + platz("anschreiben3") +
                                platz("anschreiben4") + s("|") + platz("gruss");
    const struct {
        const char* name;
        office::mail::Vorlagenbezug b;
        const char* erwartet;
    } faelle[] = {
        {"capital Herr", {herr, 10, 0, 7}, "Sehr geehrter Herr Maier,|<br/>Zeile 1</br><br/>Zeile 2</br><br/>Zeile 3</br>&lt;&lt;anschreiben4&gt;&gt;|Mit freundlichen Grüßen"},
        {"small herr", {klein, 10, 0, 7}, "Sehr geehrte herr maier,|<br/>Zeile 1</br><br/>Zeile 2</br><br/>Zeile 3</br>&lt;&lt;anschreiben4&gt;&gt;|Mit freundlichen Grüßen"},
        {"no contact name", {leer, 10, 0, 7}, "Sehr geehrte Damen und Herren,|<br/>Zeile 1</br><br/>Zeile 2</br><br/>Zeile 3</br>&lt;&lt;anschreiben4&gt;&gt;|Mit freundlichen Grüßen"},
        {"contact's first salutation", {mitKontakt, 10, 0, 7}, "Lieber Herr Kontakt,|<br/>Zeile 1</br><br/>Zeile 2</br><br/>Zeile 3</br>&lt;&lt;anschreiben4&gt;&gt;|Mit freundlichen Grüßen"},
        {"contact without salutation", {kontaktOhne, 10, 0, 7}, "Sehr geehrte Frau Y,|<br/>Zeile 1</br><br/>Zeile 2</br><br/>Zeile 3</br>&lt;&lt;anschreiben4&gt;&gt;|Mit freundlichen Grüßen"},
        {"purchase record, own cover text", {gleich, 19, 0, 7}, "Sehr geehrte Frau Einkauf,|<br/>Meiner</br>&lt;&lt;anschreiben2&gt;&gt;&lt;&lt;anschreiben3&gt;&gt;&lt;&lt;anschreiben4&gt;&gt;|Gruß Einkauf"},
        {"document not found", {999999, 10, 0, 7}, "|<br/>Zeile 1</br><br/>Zeile 2</br><br/>Zeile 3</br>&lt;&lt;anschreiben4&gt;&gt;|"},
        {"address only, no own cover text", {0, 0, kontakt, 5}, "Lieber Herr Kontakt,|<br/>Zeile 1</br><br/>Zeile 2</br><br/>Zeile 3</br>&lt;&lt;anschreiben4&gt;&gt;|"},
        {"neither, no cover text for the kind", {0, 13, 0, 7}, "Sehr geehrte Damen und Herren,|&lt;&lt;anschreiben1&gt;&gt;&lt;&lt;anschreiben2&gt;&gt;&lt;&lt;anschreiben3&gt;&gt;&lt;&lt;anschreiben4&gt;&gt;|"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(office::mail::tobitersetzen(*db, vorlageText, f.b), s(f.erwartet)) << f.name;
}

// Two attachments to show: the tick list decides; cancelling makes no mail.
TEST_P(Email1Tenant, AttachmentChoice) {
    ASSERT_TRUE(frame::saveglobsetting(s("sendoutlook"), s("1")));
    const QString a = datei("a.pdf", "A"), b = datei("b.pdf", "B");
    const struct {
        const char* name;
        bool abbrechen;
        int anhaenge;
    } faelle[] = {{"first unticked", false, 1}, {"cancelled", true, -1}};
    for (const auto& f : faelle) {
        entwuerfe.clear();
        bool gesehen = false;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<frame::LoeschenDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            gesehen = true;
            EXPECT_EQ(d->windowTitle(), s("Dateianhänge auswählen"));
            QAbstractItemModel* m = d->grid()->model();
            ASSERT_EQ(m->rowCount(), 2);
            m->setData(m->index(0, 0), Qt::Unchecked, Qt::CheckStateRole);
            f.abbrechen ? d->reject() : d->accept();
        });
        const office::mail::Email1Ergebnis r = office::mail::email1(*db, {s("kunde@example.com"), s("Zwei"), s("Text"), {}, a + s("\n") + b});
        EXPECT_TRUE(gesehen) << f.name;
        EXPECT_EQ(r.abgebrochen, f.abbrechen) << f.name;
        EXPECT_FALSE(r.lerror) << f.name;
        if (f.abbrechen) {
            EXPECT_TRUE(entwuerfe.isEmpty());
            continue;
        }
        ASSERT_EQ(entwuerfe.size(), 1);
        const QJsonArray teile = readWithMailParsers(entwuerfe[0], s(MIVO_EML_CHECK))[s("parts")].toArray();
        ASSERT_EQ(teile.size(), 2);
        EXPECT_EQ(teile[1][s("filename")].toString(), s("b.pdf"));
    }
}

// The desktop client: a message file becomes the body; one it cannot read leaves the text and says "Fehler".
TEST_P(Email1Tenant, MessageFileForTheDesktopClient) {
    ASSERT_TRUE(frame::saveglobsetting(s("sendoutlook"), s("1")));
    const struct {
        const char* datei;
        QByteArray inhalt;
        const char* typ;
        const char* koerper;
        bool fehler;
    } faelle[] = {{"brief.htm", "<html><p>Brief über Türen</p></html>", "text/html", "<html><p>Brief über Türen</p></html>", false},
                  {"brief.docx", "PK\3\4", "text/plain", "Text", true}};
    for (const auto& f : faelle) {
        entwuerfe.clear();
        Email1Aufruf a{s("kunde@example.com"), s("Brief"), s("Text")};
        a.cmsgfile = datei(f.datei, f.inhalt);
        const auto vorher = meldungen.shown().size();
        const office::mail::Email1Ergebnis r = office::mail::email1(*db, a);
        ASSERT_FALSE(r.lerror) << f.datei;
        EXPECT_EQ(meldungen.shown().size(), vorher + (f.fehler ? 1 : 0)) << f.datei;
        ASSERT_EQ(entwuerfe.size(), 1);
        const QJsonObject m = readWithMailParsers(entwuerfe[0], s(MIVO_EML_CHECK));
        EXPECT_EQ(m[s("headers")].toObject()[s("X-Unsent")].toString(), s("1"));
        bool gefunden = false;
        for (const QJsonValue& t : m[s("parts")].toArray())
            if (t[s("type")].toString() == s(f.typ)) {
                gefunden = true;
                EXPECT_EQ(QString::fromUtf8(b64(t[s("data")])).trimmed(), s(f.koerper)) << f.datei;
            }
        EXPECT_TRUE(gefunden) << f.datei;
    }
}

// The mail server's outbox: sendtobit (also with sendoutlook) leaves one held item.
TEST_P(Email1Tenant, MailServerKeepsOneHeldItem) {
    if (Dovecot::get().port == 0)
        GTEST_SKIP() << "no throw-away Dovecot (dovecot-imapd): " << Dovecot::get().server->grund.toStdString();
    static int lauf = 0;
    office::mail::ImapZugang z{s("127.0.0.1:%1").arg(Dovecot::get().port), s("mivo"), s("geheim"), s("Ausgang%1").arg(++lauf)};
    ASSERT_TRUE(office::mail::mailserverSpeichern(db.get(), z));
    ASSERT_TRUE(frame::saveglobsetting(s("sendtobit"), s("1")));
    ASSERT_TRUE(frame::saveglobsetting(s("sendoutlook"), s("1")));
    const QString pdf = datei("Rechnung.pdf", "%PDF-1.4 Rechnung"), lieferschein = datei("Lieferschein.pdf", "%PDF-1.4 LS");
    const office::mail::Email1Ergebnis r =
        office::mail::email1(*db, {s("kunde@example.com"), s("Rechnung 1"), {}, {}, pdf + s("\n") + lieferschein, true});
    ASSERT_FALSE(r.lerror) << r.uebergabe.fehler.toStdString();
    EXPECT_TRUE(meldungen.shown().empty());  // handed over without a dialog

    office::mail::ImapKonto konto(z);
    const auto eintraege = konto.eintraege(z.postausgang);
    ASSERT_EQ(eintraege.wert, QList<qint64>{r.uebergabe.uid}) << eintraege.fehler.toStdString();
    EXPECT_TRUE(konto.flags(z.postausgang, r.uebergabe.uid).wert.contains(s("\\Draft")));
    EXPECT_TRUE(entwuerfe.isEmpty());

    // One file and no text: the desktop client takes the mail over, nothing more is held.
    const office::mail::Email1Ergebnis link = office::mail::email1(*db, {s("kunde@example.com"), s("Rechnung 1"), {}, {}, pdf, true});
    ASSERT_FALSE(link.lerror) << link.uebergabe.fehler.toStdString();
    EXPECT_EQ(entwuerfe.size(), 1);
    EXPECT_EQ(konto.eintraege(z.postausgang).wert, QList<qint64>{r.uebergabe.uid});

    // Shown to the user: told where the mail is. A second listing on the same connection sees it.
    vorlage(s("<html>") + platz("anrede") + s("</html>"));
    const office::mail::Email1Ergebnis zweite = office::mail::email1(*db, {s("kunde@example.com"), s("Rechnung 2"), {}, {}, pdf});
    ASSERT_TRUE(zweite.uebergabe.uebergeben) << zweite.uebergabe.fehler.toStdString();
    EXPECT_EQ(meldungen.shownTexts(), QStringList{s("Mail wurde im Postausgang erstellt")});
    EXPECT_EQ(konto.eintraege(z.postausgang).wert, (QList<qint64>{r.uebergabe.uid, zweite.uebergabe.uid}));
}

INSTANTIATE_TEST_SUITE_P(Engines, Email1Tenant, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
