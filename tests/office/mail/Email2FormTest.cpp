#include "SerienFixture.h"

#include "office/forms/Email2Form.h"
#include "office/mail/ImapKonto.h"
#include "office/mail/MailserverEinstellungen.h"
#include "office/mail/Serienversand.h"
#include "output/Services.h"
#include "sales/print/forms/Faxablage.h"
#include "tests/support/Bildschirmfoto.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>

namespace mivo::test {
namespace {

using office::forms::Email2Aufruf;
using office::forms::Email2Form;

// Closes every modal window the form opens (the error list) once it shows, noting its class.
class ModalSchliesser {
public:
    explicit ModalSchliesser(QStringList* gezeigt) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [gezeigt] {
            if (QWidget* w = QApplication::activeModalWidget(); w && w->isVisible()) {
                if (gezeigt)
                    *gezeigt << w->metaObject()->className();
                w->close();
            }
        });
        timer_.start();
    }

private:
    QTimer timer_;
};

class Email2 : public SerienTenant {
protected:
    void SetUp() override {
        SerienTenant::SetUp();
        vorlageId = tenant->insert(s("emails"), {{s("ema_betreff"), s("Ihr Angebot")},
                                     {s("ema_text"), s("<html><body>Guten Tag {Name}, Ihr Rahmen: {Betrag} bis {Datum}. {name}!</body></html>")},
                                     {s("ema_anhang"), ablage.filePath(s("ADR{adressnr}.pdf"))}});
        QFile f(ablage.filePath(s("ADR%1.pdf").arg(adrA)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4 Brief\n");
    }
    void TearDown() override {
        output::setFaxTransport(nullptr);
        SerienTenant::TearDown();
    }
    QList<QVariantMap> daten() const {
        return {{{s("such"), s("Müller")}, {s("email"), s("a@example.com")}, {s("interne_id"), adrA}, {s("adr_nid"), adrA},
                 {s("Name"), s("Müller <GmbH>")}, {s("Betrag"), 1234.5}, {s("Datum"), QDate(2026, 2, 3)}, {s("fax"), s("0511 123")}},
                {{s("such"), s("Weiß")}, {s("email"), s("b@example")}, {s("interne_id"), adrB}, {s("adr_nid"), adrB},
                 {s("Name"), s("Weiß")}, {s("Betrag"), 2.0}, {s("Datum"), QDate(2026, 12, 31)}, {s("fax"), s("0511 456")}},
                {{s("such"), s("Leer")}, {s("email"), QString()}, {s("interne_id"), adrB}, {s("adr_nid"), adrB},
                 {s("Name"), s("Leer")}, {s("Betrag"), 0.0}, {s("Datum"), QDate()}, {s("fax"), s("0511 789")}}};
    }
    std::unique_ptr<Email2Form> form(Email2Aufruf a, QStringList* gezeigt = nullptr) {
        ModalSchliesser schliesser(gezeigt);
        return std::make_unique<Email2Form>(ui::FormSetup{&tenant->db()}, std::move(a));
    }
    QTemporaryDir ablage;
    qint64 vorlageId = 0;
};

TEST_P(Email2, MailRunMergesFillsTheAddressNumberAndLogs) {
    if (!smtpEinrichten())
        GTEST_SKIP() << "loopback SMTP server (python3-aiosmtpd) not available";
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QStringList gezeigt;
    auto f = form({QString(), 0, 0, daten()}, &gezeigt);
    QApplication::processEvents();
    ASSERT_TRUE(f->geoeffnet());
    // The invalid address is listed at opening, and stays a recipient.
    EXPECT_EQ(gezeigt.size(), 1);
    ASSERT_EQ(f->empfaenger->rowCount(), 3);
    EXPECT_EQ(f->empfaenger->item(2, 0)->background().color(), QColor(255, 200, 200));
    EXPECT_FALSE(f->anOutlook->isVisibleTo(f.get()));
    EXPECT_EQ(f->versenden->toolTip(), s("Senden"));

    meldungen.answerMessage(frame::ResultOk);   // "Emails wurden an Mailserver übergeben"
    meldungen.answerMessage(frame::ResultYes);  // log
    antwort = {false, true, QDateTime::currentDateTime().addDays(3), QString(), 7};
    const om::Laufergebnis r = f->versendenClick();
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(r.uebergeben.size(), 2);
    EXPECT_EQ(r.ohneAdresse, 1);
    EXPECT_EQ(r.hinweise, QStringList{s("Datei %1 nicht gefunden").arg(ablage.filePath(s("ADR%1.pdf").arg(adrB)))});
    const QStringList mails = SmtpServers::get().mails();
    ASSERT_EQ(mails.size(), 2);
    const QJsonObject erste = readWithMailParsers(QDir(SmtpServers::get().ablage.path()).filePath(mails[0]), s(MIVO_EML_CHECK));
    const QJsonArray teile = erste[s("parts")].toArray();
    ASSERT_EQ(teile.size(), 3);
    const QString html = QString::fromUtf8(QByteArray::fromBase64(teile[1][s("data")].toString().toLatin1()));
    EXPECT_TRUE(html.contains(s("Guten Tag Müller &lt;GmbH&gt;, Ihr Rahmen: 1234,50 bis 03.02.2026. Müller &lt;GmbH&gt;!"))) << html.toStdString();
    EXPECT_EQ(teile[2][s("filename")].toString(), s("ADR%1.pdf").arg(adrA));
    const QStringList texte = meldungen.shownTexts();
    EXPECT_TRUE(std::any_of(texte.begin(), texte.end(), [](const QString& t) { return t.startsWith(s("Emails wurden an Mailserver übergeben")); }));
    // The log keeps the pattern as the template stores it.
    EXPECT_EQ(tenant->count(s("aufgaben"), s("auf_cbetreff = ? AND auf_manhang = ?"),
                            {s("Email: Ihr Angebot"), ablage.filePath(s("ADR{adressnr}.pdf"))}),
              2);
    for (qint64 a : {adrA, adrB})
        EXPECT_TRUE(tenant->value(s("adresse"), a, s("adr_dlkont")).toDateTime().isValid());
}

TEST_P(Email2, ChecksAndNoRecipient) {
    const struct {
        const char* name;
        const char* betreff;
        const char* anhang;
        std::vector<int> antworten;
        const char* meldung;
    } faelle[] = {
        {"empty subject declined", "", "", {frame::ResultNo}, "Möchten Sie wirklich eMails mit leerem Betreff senden ?"},
        {"missing fixed file", "Betreff", "/nicht/da.pdf", {}, "Datei /nicht/da.pdf nicht gefunden"},
        {"no address at all", "Betreff", "", {frame::ResultOk}, "Keine Empfänger mit Mail-Adresse"},
    };
    for (const auto& fall : faelle) {
        QList<QVariantMap> leer = daten().mid(2, 1);
        auto f = form({QString(), 0, 0, leer});
        QApplication::processEvents();
        f->bearbeitenClick();
        f->betreff->setText(s(fall.betreff));
        f->anhang->setPlainText(s(fall.anhang));
        f->neuClick();
        for (int a : fall.antworten)
            meldungen.answerMessage(a);
        const size_t vorher = meldungen.shown().size();
        EXPECT_TRUE(f->versendenClick().uebergeben.isEmpty()) << fall.name;
        ASSERT_GT(meldungen.shown().size(), vorher) << fall.name;
        EXPECT_EQ(meldungen.shown().back().text, s(fall.meldung)) << fall.name;
        EXPECT_FALSE(meldungen.shownTexts().contains(om::kFrageEmails)) << fall.name;
    }
    EXPECT_EQ(aufgaben(), 0);
}

TEST_P(Email2, FaxModeStaysClosedWithoutNumberAndAsksHoldPerFax) {
    QList<QVariantMap> rows = daten();
    rows[1][s("fax")] = s(" ");
    QStringList gezeigt;
    {
        auto f = form({QString(), 2, 0, rows}, &gezeigt);
        QApplication::processEvents();
        EXPECT_FALSE(f->geoeffnet());
        EXPECT_EQ(gezeigt.size(), 1);
        const auto fehler = om::faxFehler(rows);
        ASSERT_EQ(fehler.size(), 1u);
        EXPECT_EQ(fehler[0].fehler, s("keine Fax-Nummer"));
    }

    QTemporaryDir ausgang;
    sales::print::Faxablage ablage2(ausgang.path());
    output::setFaxTransport(&ablage2);
    auto f = form({QString(), 2, vorlageId, daten()});
    ASSERT_TRUE(f->geoeffnet());
    EXPECT_FALSE(f->erster->isVisibleTo(f.get()));
    EXPECT_EQ(f->empfaenger->horizontalHeaderItem(1)->text(), s("Fax"));
    // Held, released, released: the question comes before each of the three faxes.
    meldungen.answerMessage(frame::ResultYes);
    meldungen.answerMessage(frame::ResultNo);
    meldungen.answerMessage(frame::ResultNo);
    meldungen.answerMessage(frame::ResultOk);
    meldungen.answerMessage(frame::ResultNo);  // no log
    const om::Laufergebnis r = f->versendenClick();
    int fragen = 0;
    for (const auto& m : meldungen.shown())
        fragen += m.title == u"Kontrolle";
    EXPECT_EQ(fragen, 3);
    EXPECT_EQ(r.uebergeben.size(), 3);
    EXPECT_TRUE(r.fehler.isEmpty());
    EXPECT_EQ(QDir(ausgang.path()).entryList({s("*.job")}, QDir::Files).size(), 2);
    EXPECT_EQ(QDir(ausgang.path()).entryList({s("*.held")}, QDir::Files).size(), 1);
    EXPECT_TRUE(meldungen.shownTexts().contains(om::kFrageFaxe));
    EXPECT_EQ(aufgaben(), 0);
}

TEST_P(Email2, PatternStartsANewTemplateThatIsSaved) {
    auto f = form({ablage.filePath(s("ADR{adressnr}.doc")), 0, 0, daten().mid(0, 1)});
    ASSERT_TRUE(f->bearbeitet());
    EXPECT_EQ(f->anhang->toPlainText(), ablage.filePath(s("ADR{adressnr}.doc")));
    EXPECT_TRUE(f->formatKnoepfe.first()->isEnabled());
    f->betreff->setText(s("Brief"));
    f->neuClick();
    EXPECT_FALSE(f->bearbeitet());
    EXPECT_FALSE(f->formatKnoepfe.first()->isEnabled());
    EXPECT_FALSE(f->vorlageLadenAus(ablage.filePath(s("ADR1.pdf"))));  // only while editing

    // A loaded text file replaces the text and is stored with its lines.
    QFile txt(ablage.filePath(s("vorlage.txt")));
    ASSERT_TRUE(txt.open(QIODevice::WriteOnly));
    txt.write("Erste Zeile\nZweite Zeile mit {Name}\n");
    txt.close();
    f->bearbeitenClick();
    ASSERT_TRUE(f->vorlageLadenAus(txt.fileName()));
    f->neuClick();
    const QString gespeichert = om::vorlagenLaden(tenant->db(), f->vorlagen().last().id).first().text;
    EXPECT_TRUE(gespeichert.contains(s("Zweite Zeile mit {Name}")));
    EXPECT_FALSE(gespeichert.contains(s("cid:myimgcid")));
    f->bearbeitenClick();
    f->neuClick();
    ASSERT_EQ(f->vorlagen().size(), 2);
    EXPECT_EQ(tenant->count(s("emails"), s("ema_betreff = ? AND ema_anhang = ?"), {s("Brief"), ablage.filePath(s("ADR{adressnr}.doc"))}), 1);
    EXPECT_EQ(tenant->count(s("emails")), 2);
}

TEST_P(Email2, DesktopClientTakesOneDraftPerRecipientAndAFailureStopsTheRun) {
    // The desktop's opener records the drafts; the second one does not open.
    QStringList geoeffnet;
    int oeffnet = 99;
    om::mailDienste().dateiOeffnen = [&](const QString& datei) {
        geoeffnet << datei;
        return geoeffnet.size() <= oeffnet;
    };
    auto f = form({QString(), 0, vorlageId, daten()});
    meldungen.answerMessage(frame::ResultOk);
    meldungen.answerMessage(frame::ResultNo);  // no log
    EXPECT_EQ(f->outlookClick().uebergeben.size(), 2);
    EXPECT_EQ(geoeffnet.size(), 2);
    EXPECT_TRUE(meldungen.shownTexts().contains(om::kFrageEmails));
    const QJsonObject r = readWithMailParsers(geoeffnet[0], s(MIVO_EML_CHECK));
    EXPECT_EQ(r[s("headers")].toObject()[s("X-Unsent")].toString(), s("1"));

    geoeffnet.clear();
    oeffnet = 1;
    const size_t vorher = meldungen.shown().size();
    meldungen.answerMessage(frame::ResultOk);
    const om::Laufergebnis lauf = f->outlookClick();
    EXPECT_EQ(geoeffnet.size(), 2);
    EXPECT_EQ(lauf.uebergeben.size(), 1);
    ASSERT_EQ(meldungen.shown().size(), vorher + 1);
    EXPECT_TRUE(meldungen.shown().back().text.startsWith(s("Bei der Übergabe ist ein Fehler aufgetreten")));
    EXPECT_EQ(aufgaben(), 0);
    for (const QString& d : geoeffnet)
        QFile::remove(d);
}

TEST_P(Email2, OutboxRunHoldsEveryMailWhenAsked) {
    if (Dovecot::get().port == 0)
        GTEST_SKIP() << "no throw-away Dovecot (dovecot-imapd): " << Dovecot::get().server->grund.toStdString();
    static int lauf = 0;
    office::mail::ImapZugang zugang;
    zugang.server = s("127.0.0.1:%1").arg(Dovecot::get().port);
    zugang.benutzer = s("mivo");
    zugang.kennwort = s("geheim");
    zugang.postausgang = s("Serie%1").arg(++lauf);
    ASSERT_TRUE(office::mail::mailserverSpeichern(&tenant->db(), zugang));
    auto f = form({QString(), 0, vorlageId, daten()});
    meldungen.answerMessage(frame::ResultYes);  // held for checking
    meldungen.answerMessage(frame::ResultOk);
    meldungen.answerMessage(frame::ResultNo);   // no log
    const om::Laufergebnis r = f->tobitClick();
    ASSERT_EQ(r.uebergeben.size(), 2) << om::fehlerText(r).toStdString() << r.abbruch.toStdString();
    EXPECT_TRUE(meldungen.shownTexts().contains(s("Möchten Sie die E-Mails vor dem Versand in Tobit kontrollieren ?\r(Emails bleiben im Wartezustand!)")));
    office::mail::ImapKonto konto(zugang);
    const auto eintraege = konto.eintraege(zugang.postausgang);
    ASSERT_TRUE(eintraege.ok()) << eintraege.fehler.toStdString();
    ASSERT_EQ(eintraege.wert.size(), 2);
    for (qint64 uid : eintraege.wert)
        EXPECT_TRUE(konto.flags(zugang.postausgang, uid).wert.contains(s("\\Draft")));
}

TEST_P(Email2, Screenshot) {
    const QString datei = qEnvironmentVariable("MIVO_SHOT_EMAIL2");
    if (datei.isEmpty() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "no screenshot asked";
    auto f = form({QString(), 0, vorlageId, daten()});
    f->move(0, 0);
    f->show();
    bildschirmfoto(datei);
    f->hide();
}

INSTANTIATE_TEST_SUITE_P(Engines, Email2, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
