#include "office/mail/Versandlauf.h"

#include "frame/core/AppEvents.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "office/mail/Serienfelder.h"
#include "office/mail/SmtpVersand.h"
#include "platform/mail/EmlWriter.h"

namespace mivo::office::mail {

namespace {

void zeigen(const std::function<void(const QString&)>& hinweis, const QString& text) {
    if (hinweis)
        hinweis(text);
    else
        frame::setStatusText(text);
}

bool hatUmbruch(const QString& t) { return t.contains(QLatin1Char('\r')) || t.contains(QLatin1Char('\n')); }

QString betreffFehler(const QString& betreff) {
    return hatUmbruch(betreff) ? QStringLiteral("Der Betreff enthält einen Zeilenumbruch; es wird keine Mail versandt.") : QString();
}

Laufzeile laufzeile(const Serienvorlage& v, const QVariantMap& zeile, const Serienbrief& b) {
    return {zeile.value(QStringLiteral("interne_id")).toLongLong(), v.betreff.trimmed(), b.klartext.trimmed(),
            v.anhaenge.join(QStringLiteral("\r\n")).trimmed()};
}

// The run's loop: each row with an address is built and handed to `senden`.
// `stopp` set by `senden` ends the run whatever `beiFehler` says (no connection).
template <class Senden>
Laufergebnis lauf(const Serienvorlage& v, const QList<QVariantMap>& empfaenger, BeiFehler beiFehler, const bool& stopp, Senden senden) {
    Laufergebnis r;
    if (const QString f = betreffFehler(v.betreff); !f.isEmpty()) {
        r.abbruch = f;
        return r;
    }
    // The plain alternative is rendered once from the template and merged per recipient, as
    // rendering every merged HTML body would cost more than the mail's sending.
    Serienvorlage vorlage = v;
    if (istHtml(v.text) && v.klartext.trimmed().isEmpty())
        vorlage.klartext = htmlAlsText(v.text);
    for (const QVariantMap& zeile : empfaenger) {
        const QString an = empfaengerAdresse(zeile);
        if (an.isEmpty()) {
            ++r.ohneAdresse;
            continue;
        }
        const Serienbrief b = serienbrief(vorlage, zeile);
        const Uebergabe u = senden(b);
        r.hinweise += u.hinweise;
        if (u.uebergeben) {
            r.uebergeben << laufzeile(vorlage, zeile, b);
            continue;
        }
        r.fehler << QStringLiteral("%1: %2").arg(an, u.fehler);
        if (beiFehler == BeiFehler::Anhalten || stopp) {
            r.abbruch = u.fehler;
            break;
        }
    }
    return r;
}

}  // namespace

QString empfaengerAdresse(const QVariantMap& zeile, bool fax) {
    const QString spalte = fax ? QStringLiteral("fax") : QStringLiteral("email");
    for (auto it = zeile.begin(); it != zeile.end(); ++it)
        if (it.key().compare(spalte, Qt::CaseInsensitive) == 0)
            return it.value().toString().trimmed();
    return {};
}

Serienbrief serienbrief(const Serienvorlage& v, const QVariantMap& zeile) {
    Serienbrief b;
    const bool html = istHtml(v.text);
    b.nachricht.empfaenger = empfaengerAdresse(zeile);
    b.nachricht.betreff = v.betreff.trimmed();
    b.nachricht.text = mischen(v.text, v.felder, zeile, html);
    if (!html)
        b.klartext = b.nachricht.text;
    else if (!v.klartext.trimmed().isEmpty())
        b.klartext = mischen(v.klartext, v.felder, zeile, false);
    else
        b.klartext = htmlAlsText(b.nachricht.text);
    b.nachricht.anhaenge = anhangZeilen(v.anhaenge, zeile.value(QStringLiteral("interne_id")));
    return b;
}

Laufergebnis perSmtpSenden(const Serienvorlage& v, const QList<QVariantMap>& empfaenger, BeiFehler beiFehler,
                           const std::function<void(const QString&)>& hinweis) {
    if (!mailDienste().smtp) {
        Laufergebnis r;
        r.abbruch = frame::nichtVerfuegbarText("smtp", QStringLiteral("Der SMTP-Versand ist nicht verfügbar."));
        return r;
    }
    const SmtpEinstellungen e = mailDienste().smtp();
    mivo::mail::EmlWriter w;
    w.fromEmail = v.absender.trimmed().isEmpty() ? e.absender.trimmed() : v.absender.trimmed();
    w.from = v.absender.trimmed().isEmpty() ? e.absenderName.trimmed() : QString();
    w.subject = v.betreff.trimmed();
    SmtpVersand versand(e);
    bool verbunden = false;
    bool stopp = false;
    Laufergebnis r = lauf(v, empfaenger, beiFehler, stopp, [&](const Serienbrief& b) -> Uebergabe {
        if (!verbunden) {
            // Connected at the first mail, so a run without recipients never reaches the server.
            if (const QString f = versand.verbinden(); !f.isEmpty()) {
                stopp = true;
                return {false, f};
            }
            verbunden = true;
        }
        const QString& an = b.nachricht.empfaenger;
        zeigen(hinweis, QStringLiteral("Erstelle Mail an %1").arg(an));
        if (const QString f = adressFehler(an); !f.isEmpty())
            return {false, f};
        Uebergabe u;
        w.toEmail = an;
        if (istHtml(b.nachricht.text)) {
            w.setHtmlText(b.nachricht.text);
            w.setEmailText(b.klartext);
        } else {
            w.setHtmlText(QString());
            w.setEmailText(b.nachricht.text);
        }
        w.anhaenge = vorhandeneAnhaenge(b.nachricht.anhaenge, u.hinweise);
        const mivo::mail::EmlErgebnis datei = w.erstellen();
        for (const auto& h : datei.hinweise)
            u.hinweise << h.text;
        if (!datei.ok()) {
            u.fehler = datei.fehler;
            return u;
        }
        // A picture that would show as a broken frame: the mail is not sent.
        if (!datei.fehlendeBilder.isEmpty()) {
            u.fehler = QStringLiteral("Das Bild: %1 konnte nicht gefunden werden! Die Mail wird nicht versandt.").arg(datei.fehlendeBilder.first());
            return u;
        }
        zeigen(hinweis, QStringLiteral("Senden an %1").arg(an));
        const VersandErgebnis s = versand.sendenDaten(datei.daten, an);
        u.uebergeben = s.gesendet;
        u.fehler = s.fehler;
        u.hinweise += s.hinweise;
        return u;
    });
    zeigen(hinweis, QString());
    return r;
}

Laufergebnis einzelnSenden(const Serienvorlage& v, const QList<QVariantMap>& empfaenger, const Einzeltransport& transport,
                           BeiFehler beiFehler, const std::function<void(const QString&)>& hinweis) {
    const bool nie = false;
    Laufergebnis r = lauf(v, empfaenger, beiFehler, nie, [&](const Serienbrief& b) -> Uebergabe {
        zeigen(hinweis, QStringLiteral("Senden an %1").arg(b.nachricht.empfaenger));
        if (!transport)
            return {false, frame::nichtVerfuegbarText("transport", QStringLiteral("Der Versand ist nicht verfügbar."))};
        return transport(b.nachricht);
    });
    zeigen(hinweis, QString());
    return r;
}

QString fehlerText(const Laufergebnis& r) {
    if (r.fehler.isEmpty())
        return {};
    return QStringLiteral("Nicht übergeben:\r") + r.fehler.join(QLatin1Char('\r'));
}

}  // namespace mivo::office::mail
