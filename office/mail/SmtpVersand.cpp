#include "office/mail/SmtpVersand.h"

#include "office/mail/MailDatei.h"


namespace mivo::office::mail {

namespace {

struct Liste {
    curl_slist* l = nullptr;
    ~Liste() { curl_slist_free_all(l); }
    void add(const QByteArray& s) { l = curl_slist_append(l, s.constData()); }
};

// libcurl copies the strings it is given.
void smtpSetzen(CURL* c, const ServerAdresse& a, const SmtpEinstellungen& e) {
    curl_easy_setopt(c, CURLOPT_URL, basisUrl("smtp", a).constData());
    grundeinstellungen(c, "smtp", a, e.anmeldung);
    if (e.anmeldung) {
        curl_easy_setopt(c, CURLOPT_USERNAME, e.benutzer.trimmed().toUtf8().constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, e.kennwort.toUtf8().constData());
    }
}

}  // namespace

SmtpVersand::SmtpVersand(SmtpEinstellungen e) : e_(std::move(e)), smtp_(serverAdresse(e_.server, 25, 465)) {}

void SmtpVersand::smtpOptionen() { smtpSetzen(handle_.get(), smtp_, e_); }

QString SmtpVersand::verbinden() {
    if (const QString m = smtpPruefen(e_); !m.isEmpty())
        return m;
    if (e_.popAnmeldung) {
        CurlHandle pop;
        const ServerAdresse a = serverAdresse(e_.pop3Server, 110, 995);
        curl_easy_setopt(pop.get(), CURLOPT_URL, basisUrl("pop3", a).constData());
        grundeinstellungen(pop.get(), "pop3", a, true);
        curl_easy_setopt(pop.get(), CURLOPT_USERNAME, e_.benutzer.trimmed().toUtf8().constData());
        curl_easy_setopt(pop.get(), CURLOPT_PASSWORD, e_.kennwort.toUtf8().constData());
        curl_easy_setopt(pop.get(), CURLOPT_CONNECT_ONLY, 1L);
        const CURLcode rc = curl_easy_perform(pop.get());
        if (rc != CURLE_OK)
            return curlFehler(rc, a.host, pop.fehlertext());
    }
    // The greeting, STARTTLS and login happen while connecting: a wrong password or an
    // unreachable host is told before the first mail.
    CurlHandle probe;
    smtpSetzen(probe.get(), smtp_, e_);
    curl_easy_setopt(probe.get(), CURLOPT_CONNECT_ONLY, 1L);
    if (const CURLcode rc = curl_easy_perform(probe.get()); rc != CURLE_OK)
        return curlFehler(rc, smtp_.host, probe.fehlertext());
    return {};
}

VersandErgebnis SmtpVersand::senden(const MailNachricht& n) {
    VersandErgebnis r;
    if (const QString m = adressFehler(n.empfaenger); !m.isEmpty()) {
        r.fehler = m;
        return r;
    }
    const mivo::mail::EmlErgebnis datei = mailDatei(n, {e_.absender, e_.absenderName});
    for (const auto& h : datei.hinweise)
        r.hinweise << h.text;
    if (!datei.ok()) {
        r.fehler = datei.fehler;
        return r;
    }
    VersandErgebnis gesendet = sendenDaten(datei.daten, n.empfaenger);
    gesendet.hinweise = r.hinweise + gesendet.hinweise;
    return gesendet;
}

VersandErgebnis SmtpVersand::sendenDaten(const QByteArray& nachricht, const QString& empfaenger) {
    VersandErgebnis r;
    if (const QString m = adressFehler(empfaenger); !m.isEmpty()) {
        r.fehler = m;
        return r;
    }
    handle_.zuruecksetzen();
    smtpOptionen();
    CURL* c = handle_.get();
    const QByteArray von = '<' + e_.absender.trimmed().toUtf8() + '>';
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, von.constData());
    Liste rcpt;
    for (const QString& a : adressen(empfaenger))
        rcpt.add('<' + a.toUtf8() + '>');
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.l);
    Hochladen quelle{&nachricht};
    hochladenSetzen(c, quelle);
    const CURLcode rc = curl_easy_perform(c);
    if (rc != CURLE_OK) {
        r.fehler = curlFehler(rc, smtp_.host, handle_.fehlertext());
        return r;
    }
    r.gesendet = true;
    return r;
}

}  // namespace mivo::office::mail
