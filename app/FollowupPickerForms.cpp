#include "app/FollowupPickerForms.h"

#include "app/EntryFormSetup.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Database.h"
#include "sales/followup/forms/AlleposForm.h"
#include "sales/followup/forms/StundenForm.h"
#include "sales/followup/forms/ZeitenberechnenForm.h"
#include "sales/followup/forms/Uauftrag2Form.h"
#include "sales/followup/forms/UauftragForm.h"
#include "navigator/services/StartForm.h"
#include "frame/nav/Subsystems.h"

#include <QApplication>

namespace mivo::app {

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

void belegOeffnen(qint64 aufid, qint64 nkat = 0) { nav::openEntryForm({s("auftrag"), {aufid, nkat}, false, false}); }

// `posueber_aül(order)`: the answer as the caller reads it; false when the order is not found.
bool stundenAbrechnen(db::Database& tenant, qint64 auftrag, QVariantMap& answer) {
    sales::followup::forms::StundenForm form(tenant, auftrag, QApplication::activeWindow());
    if (!form.gefunden()) {
        frame::basemsgbox(s("nicht gefunden"), frame::IconExclamation);
        return false;
    }
    form.exec();
    const sales::followup::StundenErgebnis& e = form.ergebnis();
    if (e.ok)
        frame::appContext().nav.akt_ckey = e.ckey;
    answer = {{s("nauftrag"), e.ok ? e.nauftrag : 0}, {s("ckey"), e.ckey}, {s("nkat"), e.nkat}, {s("labort"), !e.ok}};
    return true;
}

}  // namespace

void registerFollowupPickerForms() {
    // uauftrag(id, typ): nauftrag -1 cancelled, 0 new, else the chosen existing document.
    nav::registerSubsystem(s("uauftrag"), [](const QVariantMap& args, QVariantMap& answer) {
        db::Database* tenant = frame::appContext().tenant.database;
        if (!tenant)
            return false;
        const qint64 n = sales::followup::forms::UauftragForm::waehlen(*tenant, args.value(s("id")).toLongLong(), args.value(s("typ")).toInt(),
                                                                       QApplication::activeWindow());
        answer = {{s("nauftrag"), n}};
        return true;
    });

    // uauftrag2(position, kind), from the position form's "Vorgänge".
    nav::registerEntryForm(s("uauftrag2"), [](const nav::EntryFormCall& call) {
        db::Database* tenant = frame::appContext().tenant.database;
        if (!tenant || call.args.size() < 2)
            return false;
        sales::followup::forms::VorgaengeZiele ziele;
        ziele.belegOeffnen = [](qint64 aufid) { belegOeffnen(aufid); };
        ziele.positionOeffnen = [](qint64 adtid, qint64 aufid) { nav::openEntryForm({s("position"), {adtid, aufid}, false, false}); };
        sales::followup::forms::Uauftrag2Form form(*tenant, call.args.at(0).toLongLong(), call.args.at(1).toInt(), ziele,
                                                   QApplication::activeWindow());
        form.exec();
        return true;
    });

    // allepos(address, target, kind, revision, parent group): positions of other documents
    // picked into the target; the revision is 0 when it is no number.
    nav::registerEntryForm(s("allepos"), [](const nav::EntryFormCall& call) {
        db::Database* tenant = frame::appContext().tenant.database;
        if (!tenant || call.args.size() < 2)
            return false;
        sales::followup::AlleposAufruf aufruf;
        aufruf.adresse = call.args.value(0).toLongLong();
        aufruf.ziel = call.args.value(1).toLongLong();
        aufruf.art = call.args.value(2).toInt();
        aufruf.revision = call.args.value(3).toInt();
        aufruf.elternGruppe = call.args.value(4).toLongLong();
        sales::followup::forms::AlleposForm form(entryFormSetup(s("allepos"), 0), *tenant, aufruf, sales::followup::positionenKopieren,
                                                 QApplication::activeWindow());
        form.setWindowState(form.windowState() | Qt::WindowMaximized);
        form.exec();
        return true;
    });

    // posueber_aül(id): nauftrag, ckey, nkat; labort when nothing was made.
    nav::registerSubsystem(s("posueber_aül"), [](const QVariantMap& args, QVariantMap& answer) {
        db::Database* tenant = frame::appContext().tenant.database;
        return tenant && stundenAbrechnen(*tenant, args.value(s("id")).toLongLong(), answer);
    });

    // zeitenberechnen, the invoice list's "Berechnen": an order with unbilled hours is chosen, its
    // hours go into a new invoice as with the order's own invoice button, and that invoice opens.
    nav::registerEntryForm(s("zeitenberechnen"), [](const nav::EntryFormCall&) {
        db::Database* tenant = frame::appContext().tenant.database;
        if (!tenant)
            return false;
        sales::followup::forms::ZeitenberechnenForm form(*tenant, QApplication::activeWindow());
        if (!form.geoeffnet())
            return false;
        form.abrechnen = [tenant](qint64 auftrag) {
            QVariantMap answer;
            if (stundenAbrechnen(*tenant, auftrag, answer) && answer.value(s("nauftrag")).toLongLong() > 0)
                belegOeffnen(answer.value(s("nauftrag")).toLongLong(), answer.value(s("nkat")).toLongLong());
        };
        form.exec();
        return true;
    });

    // The invoice button of the labour-leasing order (id): an existing invoice opens as it is,
    // a new one is made from the booked hours and opened.
    nav::registerSubsystem(s("leiharbeit_rechnung"), [](const QVariantMap& args, QVariantMap& answer) {
        db::Database* tenant = frame::appContext().tenant.database;
        if (!tenant)
            return false;
        const qint64 auftrag = args.value(s("id")).toLongLong();
        const qint64 n = sales::followup::forms::UauftragForm::waehlen(*tenant, auftrag, 13, QApplication::activeWindow());
        answer = {{s("nauftrag"), n}};
        if (n > 0) {
            belegOeffnen(n);
        } else if (n == 0) {
            if (!stundenAbrechnen(*tenant, auftrag, answer))
                return false;
            if (answer.value(s("nauftrag")).toLongLong() > 0)
                belegOeffnen(answer.value(s("nauftrag")).toLongLong(), answer.value(s("nkat")).toLongLong());
        }
        return true;
    });
}

}  // namespace mivo::app
