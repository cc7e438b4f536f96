#include "office/mail/MailDatei.h"

namespace mivo::office::mail {

mivo::mail::EmlErgebnis mailDatei(const MailNachricht& n, const Absender& von, bool unsent, const QString& messageId) {
    mivo::mail::EmlWriter w;
    w.fromEmail = von.adresse.trimmed();
    w.from = von.name.trimmed();
    w.toEmail = adressen(n.empfaenger).join(QStringLiteral(", "));
    if (n.empfaenger.contains(QLatin1Char('\r')) || n.empfaenger.contains(QLatin1Char('\n')))
        w.toEmail = n.empfaenger;  // let the writer refuse it
    w.subject = n.betreff.trimmed();
    w.unsent = unsent;
    w.messageId = messageId;
    if (istHtml(n.text)) {
        w.setHtmlText(n.text);
        w.setEmailText(htmlAlsText(n.text));
    } else {
        w.setEmailText(n.text);
    }
    QStringList hinweise;
    w.anhaenge = vorhandeneAnhaenge(n.anhaenge, hinweise);
    mivo::mail::EmlErgebnis e = w.erstellen();
    // A mail whose picture would show as a broken frame is not sent.
    if (e.ok() && !e.fehlendeBilder.isEmpty()) {
        e.fehler = QStringLiteral("Das Bild: %1 konnte nicht gefunden werden! Die Mail wird nicht versandt.").arg(e.fehlendeBilder.first());
        e.daten.clear();
    }
    for (const QString& h : hinweise)
        e.hinweise.prepend({h, QString()});
    return e;
}

}  // namespace mivo::office::mail
