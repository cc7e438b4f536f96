#include "app/MailServices.h"

#include "app/EntryFormSetup.h"
#include "office/forms/Email2Form.h"
#include "office/forms/WiedervorlageForm.h"
#include "office/mail/Versandprotokoll.h"

#include "frame/core/AppContext.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"
#include "office/forms/SmtpDialog.h"
#include "office/forms/SmtpMailFenster.h"
#include "office/mail/MailDienste.h"

#include <QApplication>

namespace mivo::app {

namespace {

// True when the user cancelled.
bool smtpsettings() {
    office::forms::SmtpDialog d(frame::appContext().tenant.database, QApplication::activeWindow());
    d.exec();
    return d.labort();
}

}  // namespace

void registerMailForms() {
    office::mail::mailDienste().verfassen = [](const office::mail::MailNachricht& n) {
        office::forms::SmtpMailFenster f(n, QApplication::activeWindow());
        f.exec();
        office::mail::Uebergabe u;
        u.uebergeben = f.gesendet();
        return u;
    };
    nav::registerEntryForm(QStringLiteral("smtpsettings"), [](const nav::EntryFormCall&) {
        smtpsettings();
        return true;
    });
    nav::registerSubsystem(QStringLiteral("smtpsettings"), [](const QVariantMap&, QVariantMap& answer) {
        answer = {{QStringLiteral("labort"), smtpsettings()}};
        return true;
    });
}

void registerSerienversandForms() {
    office::mail::protokolldienste().wiedervorlage = [](const office::WiedervorlageFrage& f) {
        return office::wiedervorlageFragen(listDialogSetup(QStringLiteral("wiedervorlage"), 0), f);
    };
    const auto zeilen = [](const QVariant& v) {
        QList<QVariantMap> out;
        for (const QVariant& z : v.toList())
            out << z.toMap();
        return out;
    };
    // email2(canhang, nstatus, nid, chtml, data): the recipients come last, as the caller's rows.
    nav::registerEntryForm(QStringLiteral("email2"), [zeilen](const nav::EntryFormCall& call) {
        const QVariantList& a = call.args;
        office::forms::Email2Aufruf aufruf{a.value(0).toString(), a.value(1).toInt(), a.value(2).toLongLong(), zeilen(a.value(4))};
        return office::forms::email2Oeffnen(entryFormSetup(QStringLiteral("email2"), 0), std::move(aufruf), call.modal);
    });
    // The toolbar's bulk mail with "sendoutlook" = "1": the same sender in mail mode over its rows.
    nav::registerEntryForm(QStringLiteral("email4"), [zeilen](const nav::EntryFormCall& call) {
        office::forms::Email2Aufruf aufruf{QString(), 0, 0, zeilen(call.args.value(0))};
        return office::forms::email2Oeffnen(entryFormSetup(QStringLiteral("email2"), 0), std::move(aufruf), call.modal);
    });
}

}  // namespace mivo::app
