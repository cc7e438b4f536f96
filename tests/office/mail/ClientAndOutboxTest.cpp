#include "MailFixture.h"
#include "MailServers.h"

#include "frame/nav/Subsystems.h"
#include "office/mail/ImapKonto.h"
#include "office/mail/MailDienste.h"
#include "office/mail/MailserverEinstellungen.h"

namespace mivo::test {
namespace {

using office::mail::MailNachricht;

QByteArray b64(const QJsonValue& v) { return QByteArray::fromBase64(v.toString().toLatin1()); }

// The desktop client: the opener is replaced by one that records what the desktop was given.
class DesktopClient : public MailTenant {
protected:
    void SetUp() override {
        MailTenant::SetUp();
        office::mail::mailDienste().dateiOeffnen = [this](const QString& datei) {
            geoeffnet << datei;
            return oeffnetSich;
        };
    }
    QStringList geoeffnet;
    bool oeffnetSich = true;
};

TEST_P(DesktopClient, DraftFileIsOpenedReadyToSend) {
    QFile anhang(folder.filePath(s("Lieferschein.pdf")));
    ASSERT_TRUE(anhang.open(QIODevice::WriteOnly));
    anhang.write("%PDF-1.4 Lieferschein");
    anhang.close();
    const office::mail::Uebergabe u = office::mail::imMailprogramm(
        {s("kunde@example.com"), {}, s("Lieferschein für Größe M"), s("<html>Grüße</html>"), {anhang.fileName()}},
        {s("info@firma.de"), s("Firma")});
    ASSERT_TRUE(u.uebergeben) << u.fehler.toStdString();
    ASSERT_EQ(geoeffnet, QStringList{u.datei});
    EXPECT_TRUE(u.datei.startsWith(office::mail::entwurfsordner()));
    const QJsonObject r = readWithMailParsers(u.datei, s(MIVO_EML_CHECK));
    ASSERT_FALSE(r.isEmpty());
    EXPECT_TRUE(r[s("defects")].toArray().isEmpty());
    EXPECT_EQ(r[s("headers")].toObject()[s("X-Unsent")].toString(), s("1"));
    EXPECT_EQ(r[s("headers")].toObject()[s("Subject")].toString(), s("Lieferschein für Größe M"));
    const QJsonArray teile = r[s("parts")].toArray();
    ASSERT_EQ(teile.size(), 3);
    EXPECT_EQ(b64(teile[2][s("data")]), QByteArray("%PDF-1.4 Lieferschein"));
    QFile::remove(u.datei);

    // A desktop without a mail program: told, and the draft is not left behind.
    oeffnetSich = false;
    const office::mail::Uebergabe v = office::mail::imMailprogramm({s("kunde@example.com"), {}, s("x"), s("y"), {}}, {});
    EXPECT_FALSE(v.uebergeben);
    EXPECT_EQ(v.fehler, s("Das Mailprogramm konnte die Mail nicht öffnen."));
    EXPECT_FALSE(QFile::exists(v.datei));
}

TEST_P(DesktopClient, RoutineEmailHandsOneMailToTheClient) {
    QVariantMap antwort;
    ASSERT_TRUE(nav::runSubsystem(s("email"), {{s("cmail"), s(" a@example.com ")}, {s("csubject"), s("Über")}, {s("ctext"), s("Text")},
                                               {s("chtml"), s("<html>ignoriert</html>")}, {s("canhang"), folder.filePath(s("fehlt.txt"))}},
                                  antwort));
    EXPECT_FALSE(antwort[s("lerror")].toBool());
    ASSERT_EQ(geoeffnet.size(), 1);
    const QJsonObject r = readWithMailParsers(geoeffnet[0], s(MIVO_EML_CHECK));
    EXPECT_EQ(r[s("headers")].toObject()[s("To")].toString(), s("a@example.com"));
    EXPECT_EQ(r[s("parts")].toArray().size(), 1);  // the missing attachment is left out
    QFile::remove(geoeffnet[0]);

    geoeffnet.clear();
    ASSERT_TRUE(nav::runSubsystem(s("email"), {{s("cmail"), s("a@example.com")}, {s("csubject"), s("Zeile\nBcc: b@example.com")}}, antwort));
    EXPECT_TRUE(antwort[s("lerror")].toBool());
    EXPECT_TRUE(geoeffnet.isEmpty());
    ASSERT_FALSE(meldungen.shown().empty());
    EXPECT_TRUE(meldungen.shown().back().text.startsWith(s("Der Betreff enthält einen Zeilenumbruch")));
}

class MailServerOutbox : public MailTenant {
protected:
    void SetUp() override {
        MailTenant::SetUp();
        if (Dovecot::get().port == 0)
            GTEST_SKIP() << "no throw-away Dovecot (dovecot-imapd): " << Dovecot::get().server->grund.toStdString();
        zugang.server = s("127.0.0.1:%1").arg(Dovecot::get().port);
        zugang.benutzer = s("mivo");
        zugang.kennwort = s("geheim");
        // each test its own outbox folder: the server lives for the suite
        zugang.postausgang = s("Outbox%1").arg(++lauf);
        ASSERT_TRUE(office::mail::mailserverSpeichern(db.get(), zugang));
    }
    static inline int lauf = 0;
    office::mail::ImapZugang zugang;
};

TEST_P(MailServerOutbox, HeldAndReleasedItemsByUid) {
    const MailNachricht n{s("kunde@example.com"), s("Kunde"), s("Rechnung über 3 Türen"), s("<html><p>Grüße</p></html>"), {}};
    const office::mail::Uebergabe gehalten = office::mail::inDenPostausgang(n, {s("info@firma.de"), s("Firma")}, true);
    ASSERT_TRUE(gehalten.uebergeben) << gehalten.fehler.toStdString();
    const office::mail::Uebergabe frei = office::mail::inDenPostausgang(n, {s("info@firma.de"), {}}, false);
    ASSERT_TRUE(frei.uebergeben) << frei.fehler.toStdString();

    office::mail::ImapKonto konto(office::mail::mailserverLaden(db.get()));
    EXPECT_TRUE(konto.ordner().wert.contains(zugang.postausgang));
    EXPECT_EQ(konto.eintraege(zugang.postausgang).wert, (QList<qint64>{gehalten.uid, frei.uid}));
    EXPECT_TRUE(konto.flags(zugang.postausgang, gehalten.uid).wert.contains(s("\\Draft")));
    EXPECT_FALSE(konto.flags(zugang.postausgang, frei.uid).wert.contains(s("\\Draft")));

    // The stored item is the message as written.
    const auto gelesen = konto.lesen(zugang.postausgang, gehalten.uid);
    ASSERT_TRUE(gelesen.ok()) << gelesen.fehler.toStdString();
    QFile f(folder.filePath(s("item.eml")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(gelesen.wert);
    f.close();
    const QJsonObject r = readWithMailParsers(f.fileName(), s(MIVO_EML_CHECK));
    EXPECT_EQ(r[s("headers")].toObject()[s("Subject")].toString(), n.betreff);

    // Released later; deleting one leaves the other.
    EXPECT_EQ(konto.halten(zugang.postausgang, gehalten.uid, false), QString());
    EXPECT_FALSE(konto.flags(zugang.postausgang, gehalten.uid).wert.contains(s("\\Draft")));
    EXPECT_EQ(konto.loeschen(zugang.postausgang, frei.uid), QString());
    EXPECT_EQ(konto.eintraege(zugang.postausgang).wert, QList<qint64>{gehalten.uid});
}

TEST_P(MailServerOutbox, RefusalsStoreNothing) {
    const struct {
        const char* name;
        std::function<void(office::mail::ImapZugang&, MailNachricht&)> aendern;
        const char* meldung;
    } faelle[] = {
        {"wrong login", [](office::mail::ImapZugang& z, MailNachricht&) { z.kennwort = s("falsch"); }, "Die Anmeldung am Mailserver 127.0.0.1 ist fehlgeschlagen"},
        {"line break", [](office::mail::ImapZugang&, MailNachricht& n) { n.betreff = s("a\nb"); }, "Der Betreff enthält einen Zeilenumbruch"},
        {"bad folder", [](office::mail::ImapZugang& z, MailNachricht&) { z.postausgang = s("Out\"box"); }, "Der Ordnername"},
    };
    office::mail::ImapKonto konto(zugang);
    ASSERT_EQ(konto.ordnerAnlegen(zugang.postausgang), QString());
    for (const auto& f : faelle) {
        office::mail::ImapZugang z = zugang;
        MailNachricht n{s("kunde@example.com"), {}, s("Betreff"), s("Text"), {}};
        f.aendern(z, n);
        ASSERT_TRUE(office::mail::mailserverSpeichern(db.get(), z));
        const office::mail::Uebergabe u = office::mail::inDenPostausgang(n, {s("info@firma.de"), {}}, true);
        EXPECT_FALSE(u.uebergeben) << f.name;
        EXPECT_TRUE(u.fehler.contains(s(f.meldung))) << f.name << ": " << u.fehler.toStdString();
    }
    const auto eintraege = konto.eintraege(zugang.postausgang);
    ASSERT_TRUE(eintraege.ok()) << eintraege.fehler.toStdString();
    EXPECT_TRUE(eintraege.wert.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, DesktopClient, ::testing::ValuesIn(engines()), EngineParamName());
INSTANTIATE_TEST_SUITE_P(Engines, MailServerOutbox, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
