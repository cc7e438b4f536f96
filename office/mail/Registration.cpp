#include "office/mail/Registration.h"

#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/dialogs/MessageService.h"
#include "frame/nav/Subsystems.h"
#include "office/mail/Email1.h"
#include "office/mail/MailDienste.h"
#include "frame/forms/LoeschenDialogs.h"
#include "office/mail/MailserverEinstellungen.h"
#include "office/mail/Versandvorlage.h"

#include <QDesktopServices>
#include <QUrl>

namespace mivo::office::mail {

void registerMailServices() {
    MailDienste& d = mailDienste();
    d.dateiOeffnen = [](const QString& datei) { return QDesktopServices::openUrl(QUrl::fromLocalFile(datei)); };
    d.mailserver = [] { return mailserverLaden(frame::appContext().tenant.database); };
    d.smtp = [] { return smtpLaden(frame::appContext().tenant.database); };
    email1Dienste().anhaengeWaehlen = [](db::DataSession& session, const QString& caption) {
        return frame::loeschen(session, caption);
    };
    vorlagenversand().senden = [](const Vorlagenmail& m) { vorlagenmailSenden(m); };

    // email(cmail, csubject, ctext, chtml, canhang): one mail shown in the desktop client, ready
    // to send; `chtml` is not read, `canhang` is one path.
    nav::registerSubsystem(QStringLiteral("email"), [](const QVariantMap& args, QVariantMap& answer) {
        MailNachricht n;
        n.empfaenger = args.value(QStringLiteral("cmail")).toString().trimmed();
        n.betreff = args.value(QStringLiteral("csubject")).toString();
        n.text = args.value(QStringLiteral("ctext")).toString();
        if (const QString a = args.value(QStringLiteral("canhang")).toString(); !a.trimmed().isEmpty())
            n.anhaenge << a;
        const SmtpEinstellungen s = mailDienste().smtp ? mailDienste().smtp() : SmtpEinstellungen{};
        const Uebergabe u = imMailprogramm(n, {s.absender, s.absenderName});
        for (const QString& h : u.hinweise)
            frame::setStatusText(h);
        if (!u.fehler.isEmpty())
            frame::basemsgbox(u.fehler, frame::IconStop, QStringLiteral("Fehler"));
        answer = {{QStringLiteral("lerror"), !u.uebergeben}};
        return true;
    });
}

}  // namespace mivo::office::mail
