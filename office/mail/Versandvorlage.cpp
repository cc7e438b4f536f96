#include "office/mail/Versandvorlage.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "office/mail/Serienfelder.h"
#include "platform/db/DataSession.h"

namespace mivo::office::mail {

namespace {
const QString kTitel = QStringLiteral("Übergabe erfolgt");

bool hatEmpfaenger(const QList<QVariantMap>& rows) {
    for (const QVariantMap& r : rows)
        if (!empfaengerAdresse(r).isEmpty())
            return true;
    return false;
}
}  // namespace

Serienvorlage serienvorlage(const Vorlagenmail& m) {
    Serienvorlage v;
    v.betreff = m.betreff;
    v.absender = m.absender;
    const bool html = !m.html.trimmed().isEmpty();
    v.text = html ? m.html.trimmed() : m.text.trimmed();
    v.klartext = html ? m.text.trimmed() : QString();
    v.anhaenge = m.anhaenge;
    v.felder = m.felder;
    // An editor that hands no field list still merges the recipients' columns.
    if (v.felder.isEmpty() && !m.empfaenger.isEmpty())
        if (db::Database* db = frame::appContext().tenant.database) {
            db::DataSession session(*db);
            v.felder = serienfelder(session, m.empfaenger);
        }
    return v;
}

Laufergebnis vorlagenmailSenden(const Vorlagenmail& m) {
    Laufergebnis r;
    if (!hatEmpfaenger(m.empfaenger)) {
        frame::basemsgbox(kKeineEmpfaenger, frame::IconExclamation, QStringLiteral("Emails"));
        return r;
    }
    r = perSmtpSenden(serienvorlage(m), m.empfaenger, BeiFehler::Weiter);
    if (r.uebergeben.isEmpty()) {
        const QString grund = !r.abbruch.isEmpty() ? r.abbruch : fehlerText(r);
        frame::basemsgbox(QStringLiteral("Es wurde keine Mail übergeben.\r") + grund, frame::IconStop, QStringLiteral("Fehler"));
        return r;
    }
    QString text = QStringLiteral("Mails an Mailserver übergeben");
    if (!r.fehler.isEmpty())
        text += QStringLiteral("\r\r") + fehlerText(r);
    if (!r.hinweise.isEmpty())
        text += QStringLiteral("\r\r") + r.hinweise.join(QLatin1Char('\r'));
    frame::basemsgbox(text, frame::IconExclamation, kTitel);
    db::Database* db = frame::appContext().tenant.database;
    if (db) {
        db::DataSession session(*db);
        protokollAnbieten(session, r.uebergeben, kFrageEmails, frame::appContext().user.nuserlogin);
    }
    return r;
}

}  // namespace mivo::office::mail
