#include "office/mail/FaxGateway.h"

#include "frame/text/DialNumber.h"
#include "office/mail/ImapKonto.h"
#include "office/mail/MailDienste.h"

namespace mivo::office::mail {

QString FaxGateway::adresse(const QString& number, QString& error) const {
    QString ziffern = frame::ctrim(number).trimmed();
    if (ziffern.startsWith(QLatin1Char('+')))
        ziffern.replace(0, 1, QStringLiteral("00"));
    ziffern.remove(QLatin1Char('+'));
    if (ziffern.isEmpty()) {
        error = QStringLiteral("Es ist keine Faxnummer angegeben.");
        return {};
    }
    if (!muster_.contains(QLatin1String("{nummer}")) || !muster_.contains(QLatin1Char('@'))) {
        error = QStringLiteral("Die Adresse des Fax-Gateways \"%1\" enthält kein {nummer}@.").arg(muster_);
        return {};
    }
    QString a = muster_.trimmed();
    a.replace(QLatin1String("{nummer}"), ziffern);
    if (const QString f = adressFehler(a); !f.isEmpty()) {
        error = f;
        return {};
    }
    return a;
}

bool FaxGateway::send(const QString& tiffFile, const QString& number, QString& error) {
    return sendJob(tiffFile, number, QString(), QStringLiteral("Fax"), error);
}

bool FaxGateway::sendJob(const QString& tiffFile, const QString& number, const QString& name, const QString& subject,
                         QString& error) {
    QString jobId;
    return submitJob(tiffFile, number, name, subject, false, jobId, error);
}

bool FaxGateway::submitJob(const QString& tiffFile, const QString& number, const QString& name, const QString& subject,
                           bool held, QString& jobId, QString& error) {
    jobId.clear();
    MailNachricht n;
    n.empfaenger = adresse(number, error);
    if (n.empfaenger.isEmpty())
        return false;
    n.anzeigename = name;
    n.betreff = subject.trimmed().isEmpty() ? QStringLiteral("Fax") : subject;
    n.anhaenge << tiffFile;
    QStringList fehlt;
    if (vorhandeneAnhaenge(n.anhaenge, fehlt).isEmpty()) {
        error = fehlt.value(0, QStringLiteral("Die Faxseiten fehlen."));
        return false;
    }
    Uebergabe u;
    if (held) {
        const SmtpEinstellungen s = mailDienste().smtp ? mailDienste().smtp() : SmtpEinstellungen{};
        u = inDenPostausgang(n, {s.absender, s.absenderName}, true);
    } else {
        u = perSmtp(n);
    }
    if (!u.uebergeben) {
        error = u.fehler;
        return false;
    }
    if (held)
        jobId = QString::number(u.uid);
    return true;
}

bool FaxGateway::release(const QString& jobId, QString& error) {
    bool ok = false;
    const qint64 uid = jobId.toLongLong(&ok);
    if (!ok || !mailDienste().mailserver) {
        error = QStringLiteral("Das Fax \"%1\" wartet nicht im Postausgang.").arg(jobId);
        return false;
    }
    ImapKonto konto(mailDienste().mailserver());
    error = konto.halten(konto.zugang().postausgang, uid, false);
    return error.isEmpty();
}

}  // namespace mivo::office::mail
