#include "app/ArchiveForms.h"

#include "app/EntryFormSetup.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "frame/forms/Dateiwahl.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"
#include "office/archive/Archivclient.h"
#include "office/forms/ArchivDialoge.h"
#include "office/forms/TobEinstForm.h"
#include "office/forms/TobOrdnerDialog.h"
#include "office/forms/TobitForm.h"
#include "office/mail/ImapKonto.h"
#include "office/mail/MailserverEinstellungen.h"
#include "platform/db/Cursor.h"
#include "platform/os/Processes.h"
#include "navigator/services/Hauptliste.h"

#include <QApplication>
#include <QDialog>

namespace mivo::app {

namespace {
// The address of the call, else the main list's current entry.
qint64 adresseDesAufrufs(const QVariantList& args) {
    if (!args.isEmpty() && args.value(0).toLongLong() > 0)
        return args.value(0).toLongLong();
    if (db::Cursor* c = navigator::hauptliste(); c && !c->eof() && !c->bof() && c->hasField(QStringLiteral("interne_id")))
        return c->value(QStringLiteral("interne_id")).toInt();
    return 0;
}

bool browserOeffnen(qint64 adrid) {
    auto form = std::make_unique<office::forms::TobitForm>(listDialogSetup(QStringLiteral("tobit"), 0), adrid, programmTobDienste(),
                                                           QApplication::activeWindow());
    if (!form->start())
        return false;
    form->setAttribute(Qt::WA_DeleteOnClose);
    form.release()->show();
    return true;
}

bool einstellungenOeffnen(qint64 adrid) {
    office::forms::TobEinstForm form(listDialogSetup(QStringLiteral("tob_einst"), 0), adrid, programmTobDienste(),
                                     QApplication::activeWindow());
    return form.exec() == QDialog::Accepted;
}
}  // namespace

office::forms::TobDienste programmTobDienste() {
    office::forms::TobDienste d;
    db::Database* tenant = frame::appContext().tenant.database;
    const office::mail::ImapZugang zugang = office::mail::mailserverLaden(tenant);
    if (!zugang.server.trimmed().isEmpty()) {
        d.serverlogin = zugang.benutzer;
        d.serverordner = [zugang](QString& fehler) {
            office::mail::ImapKonto k(zugang);
            auto a = k.ordner();
            fehler = a.fehler;
            return a.wert;
        };
        d.postfach = [zugang](const QString& ordner, QString& fehler) {
            office::mail::ImapKonto k(zugang);
            QList<QByteArray> mails;
            const auto uids = k.eintraege(ordner);
            fehler = uids.fehler;
            for (qint64 uid : uids.wert) {
                auto m = k.lesen(ordner, uid);
                if (m.ok())
                    mails << m.wert;
            }
            return mails;
        };
    }
    d.archiv = office::archive::archivdienste().client;
    d.ablageWaehlen = [](QWidget* eltern) {
        return frame::ordnerWaehlen(eltern, QStringLiteral("Ordner der gespeicherten Nachrichten wählen"));
    };
    d.zeigen = [](QDialog& dlg) { return dlg.exec() == QDialog::Accepted; };
    d.oeffnen = [](const QString& datei) {
        if (!os::openWithAssociatedProgram(datei))
            frame::basemsgbox(QStringLiteral("Die Datei %1 lässt sich nicht öffnen.").arg(datei), frame::IconExclamation);
    };
    d.browserOeffnen = [](qint64 adrid) { browserOeffnen(adrid); };
    d.einstellungenOeffnen = [](qint64 adrid) { einstellungenOeffnen(adrid); };
    return d;
}

void registerArchiveForms() {
    office::forms::registerArchivDialoge();
    nav::registerEntryForm(QStringLiteral("tobit"), [](const nav::EntryFormCall& call) {
        const qint64 adrid = adresseDesAufrufs(call.args);
        if (adrid <= 0) {
            frame::basemsgbox(QStringLiteral("Adresse nicht gefunden"), frame::IconExclamation);
            return false;
        }
        return browserOeffnen(adrid);
    });
    nav::registerEntryForm(QStringLiteral("tob_einst"), [](const nav::EntryFormCall& call) {
        return einstellungenOeffnen(adresseDesAufrufs(call.args));
    });
    // Mode 2 (one folder into `carchiveid`) unless `nstatus` asks for 1, which needs the caller's
    // open links (the settings form calls the picker itself).
    nav::registerSubsystem(QStringLiteral("tob_ordner"), [](const QVariantMap& args, QVariantMap& antwort) {
        const office::forms::TobDienste d = programmTobDienste();
        QString fehler;
        const QStringList ordner = d.serverordner ? d.serverordner(fehler) : QStringList{};
        if (!d.serverordner)
            fehler = frame::nichtVerfuegbarText("serverordner", QStringLiteral("Mailserver nicht verfügbar"));
        if (!fehler.isEmpty()) {
            frame::basemsgbox(fehler, frame::IconExclamation);
            return false;
        }
        office::forms::TobOrdnerDialog dlg(ordner, -1, args.value(QStringLiteral("startid")).toString(), 2, nullptr,
                                           QApplication::activeWindow());
        if (!dlg.startGefunden()) {
            frame::basemsgbox(QStringLiteral("Startarchiv nicht gefunden"), frame::IconExclamation, {}, 2);
            return false;
        }
        dlg.exec();
        antwort.insert(QStringLiteral("carchiveid"), dlg.carchiveid(antwort.value(QStringLiteral("carchiveid")).toString()));
        return true;
    });
}

}  // namespace mivo::app
