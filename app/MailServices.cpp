/*
 * Connects the mail, fax and bulk-sending dialogs to their callers by registering entry forms and
 * a subsystem and by filling function slots in shared service objects. The print run, the report
 * preview and the `email1` form all converge on email1Senden. Single mail, fax and SMTP settings
 * fetch the tenant database when they are called, not at registration. Dialogs run modally here,
 * and their outcome is read from the dialog object afterwards.
 */
#include "app/MailServices.h"

#include "app/EntryFormSetup.h"
#include "office/forms/Email2Form.h"
#include "office/forms/WiedervorlageForm.h"
#include "office/mail/Versandprotokoll.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"
#include "office/forms/SmtpDialog.h"
#include "office/forms/SmtpMailFenster.h"
#include "office/forms/FaxDialog.h"
#include "office/mail/Email1.h"
#include "office/mail/Faxnummer.h"
#include "office/mail/MailDienste.h"
#include "sales/print/Nachdruckdienste.h"
#include "output/viewer/PreviewActions.h"

#include <QApplication>

namespace mivo::app {

namespace {

// True when the user cancelled.
bool smtpsettings() {
    office::forms::SmtpDialog d(frame::appContext().tenant.database, QApplication::activeWindow());
    // The return value of exec() is not used; labort() tells how the dialog was left.
    d.exec();
    return d.labort();
}

// The single mail in the tenant database; true when it was handed over (neither failed nor
// cancelled by the user).
bool email1Senden(const office::mail::Email1Aufruf& a) {
    db::Database* database = frame::appContext().tenant.database;
    if (!database) {
        // Without a tenant the user gets a message and the caller sees false, the same answer as
        // for a failed or cancelled mail.
        frame::basemsgbox(QStringLiteral("email1 nicht verfügbar"), frame::IconExclamation);
        return false;
    }
    const office::mail::Email1Ergebnis r = office::mail::email1(*database, a);
    return !r.lerror && !r.abgebrochen;
}

}  // namespace

void registerDruckmailForms() {
    sales::print::nachdruckdienste().email1 = [](const sales::print::Mailentwurf& m) {
        // The values are matched by position, so their order has to follow the fields of
        // Email1Aufruf. Several neighbours are texts, and swapping two of them would still
        // compile.
        return email1Senden({m.empfaenger, m.betreff, m.text, m.html, m.anhaenge, m.sofort, m.nachricht, m.nid, m.typ, m.adrid});
    };
    // Starts from the actions already set and replaces only email1, so the others survive when the
    // set is written back.
    output::PreviewActions actions = output::previewActions();
    actions.email1 = [](const output::MailDraft& m) {
        // The fields after the attachment keep their defaults, and the result is dropped.
        email1Senden({m.recipient, m.subject, m.text, m.html, m.attachment});
    };
    output::setPreviewActions(std::move(actions));
    // email1(cmail, csubject, ctext, chtml, canhang, lsend, cmsgfile, nid, nStatus, nAdrid)
    nav::registerEntryForm(QStringLiteral("email1"), [](const nav::EntryFormCall& c) {
        // value() gives an empty variant past the end of the list, so callers may leave out
        // trailing arguments: a call with only recipient and subject gets empty texts, lsend false
        // and the ids 0.
        const QVariantList& v = c.args;
        email1Senden({v.value(0).toString(), v.value(1).toString(), v.value(2).toString(), v.value(3).toString(),
                      v.value(4).toString(), v.value(5).toBool(), v.value(6).toString(), v.value(7).toLongLong(),
                      v.value(8).toInt(), v.value(9).toLongLong()});
        // Tells that the call was handled; a failed or cancelled mail also ends here with true.
        return true;
    });
    sales::print::nachdruckdienste().faxnummer = [](const QString& nummer) { return office::mail::faxnummer(nummer); };
    sales::print::nachdruckdienste().fax = [](qint64 adrid, const QString& nummer) -> std::optional<sales::print::Faxziel> {
        db::Database* database = frame::appContext().tenant.database;
        if (!database)
            return std::nullopt;
        office::forms::FaxDialog d(*database, adrid, nummer, QApplication::activeWindow());
        d.exec();
        // A cancelled dialog and a missing tenant both give nullopt, so the caller cannot tell
        // them apart.
        if (d.labort())
            return std::nullopt;
        return sales::print::Faxziel{d.cfax(), d.cfaxname()};
    };
}

void registerMailForms() {
    registerDruckmailForms();
    office::mail::mailDienste().verfassen = [](const office::mail::MailNachricht& n) {
        office::forms::SmtpMailFenster f(n, QApplication::activeWindow());
        f.exec();
        office::mail::Uebergabe u;
        // Taken from the window before it goes out of scope; closing it without sending leaves the
        // hand-over false.
        u.uebergeben = f.gesendet();
        return u;
    };
    nav::registerEntryForm(QStringLiteral("smtpsettings"), [](const nav::EntryFormCall&) {
        smtpsettings();
        return true;
    });
    nav::registerSubsystem(QStringLiteral("smtpsettings"), [](const QVariantMap&, QVariantMap& answer) {
        // Replaces the whole answer map. Cancelling is reported through `labort`, while the
        // handler itself returns true in both cases.
        answer = {{QStringLiteral("labort"), smtpsettings()}};
        return true;
    });
}

void registerSerienversandForms() {
    office::mail::protokolldienste().wiedervorlage = [](const office::WiedervorlageFrage& f) {
        return office::wiedervorlageFragen(listDialogSetup(QStringLiteral("wiedervorlage"), 0), f);
    };
    // Turns a list argument into rows. A missing argument gives no rows; an element that cannot be
    // read as a map becomes an empty one, so the other rows keep their positions.
    const auto zeilen = [](const QVariant& v) {
        QList<QVariantMap> out;
        for (const QVariant& z : v.toList())
            out << z.toMap();
        return out;
    };
    // email2(canhang, nstatus, nid, chtml, data): the recipients come last, as the caller's rows.
    nav::registerEntryForm(QStringLiteral("email2"), [zeilen](const nav::EntryFormCall& call) {
        const QVariantList& a = call.args;
        // The rows are taken from index 4, the last argument. If it is missing, the sender opens
        // without recipients.
        office::forms::Email2Aufruf aufruf{a.value(0).toString(), a.value(1).toInt(), a.value(2).toLongLong(), zeilen(a.value(4))};
        return office::forms::email2Oeffnen(entryFormSetup(QStringLiteral("email2"), 0), std::move(aufruf), call.modal);
    });
    // The toolbar's bulk mail with "sendoutlook" = "1": the same sender in mail mode over its rows.
    nav::registerEntryForm(QStringLiteral("email4"), [zeilen](const nav::EntryFormCall& call) {
        // The rows are the first argument here, and attachment, status and id stay empty or 0. The
        // setup is requested under "email2", so both names share one form setup.
        office::forms::Email2Aufruf aufruf{QString(), 0, 0, zeilen(call.args.value(0))};
        return office::forms::email2Oeffnen(entryFormSetup(QStringLiteral("email2"), 0), std::move(aufruf), call.modal);
    });
}

}  // namespace mivo::app
