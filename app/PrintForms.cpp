/*
 * Supplies the print dialog to its callers and fills in the hooks that the print code calls back.
 * Callers arrive with marked ids, with a ready cursor or with a single record; all three routes
 * fill a DruckAufruf and end in the same modal call. The hooks cover the choice of printer and
 * copies, the mail and fax actions and the follow-up forms after a print. The fax transport is set
 * apart from these, because it depends on tenant settings and can be replaced when the tenant
 * changes.
 */
#include "app/PrintForms.h"

#include "articles/forms/ArtikelBefehle.h"
#include "frame/core/AppContext.h"
#include "sales/print/Drucklauf.h"
#include "frame/core/GlobalSettings.h"
#include "frame/forms/LoeschenDialogs.h"
#include "frame/procs/Environment.h"
#include "office/mail/FaxGateway.h"
#include "sales/print/Nachdruckdienste.h"
#include "sales/print/Nachdruckfolgen.h"
#include "sales/print/forms/DruckDialog.h"
#include "sales/print/forms/Druckaktionen.h"
#include "sales/print/forms/Faxablage.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "navigator/services/StartForm.h"
#include "frame/nav/Subsystems.h"

#include <QApplication>
#include <QInputDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <memory>

namespace mivo::app {

namespace {

QString t(const char* text) { return QString::fromUtf8(text); }

// The dialog runs modally, so the session and its cursors need to live only until this returns.
// When oeffnen() refuses, nothing is shown and the caller is not told.
void zeigen(db::DataSession& session, sales::print::DruckAufruf aufruf) {
    sales::print::DruckDialog dialog(session, std::move(aufruf), sales::print::cursorerstellen, QApplication::activeWindow());
    if (dialog.oeffnen())
        dialog.exec();
}

// The printer picker with the preselected printer; nullopt when nothing was picked.
std::optional<QString> druckerAuswaehlen(const QString& vorgewaehlt) {
    const QStringList drucker = sales::print::DruckDialog::drucker();
    bool ok = false;
    // indexOf gives -1 when the preselected printer is not in the list; max turns that into 0, so
    // the picker then starts on the first entry. The list is not editable, so only a listed name
    // can come back.
    const QString wahl = QInputDialog::getItem(QApplication::activeWindow(), t("Drucker"), t("Drucker auswählen"), drucker,
                                               std::max(0, int(drucker.indexOf(vorgewaehlt))), false, &ok);
    if (!ok || wahl.isEmpty())
        return std::nullopt;
    return wahl;
}

}  // namespace

void druckdialogZeigen(db::DataSession& session, int typ, const QString& order, qint64 nid) {
    sales::print::DruckAufruf aufruf;
    aufruf.typ = typ;
    aufruf.order = order;
    aufruf.nid = nid;
    zeigen(session, std::move(aufruf));
}

void registerPrintForms() {
    // The navigator hands the type code, its order and the marked ids: they become the
    // dialog's one-use list `curerg` with every row marked.
    nav::registerSubsystem(t("ausdruck"), [](const QVariantMap& args, QVariantMap&) {
        // Without an open tenant database the subsystem answers false and no dialog is built.
        db::Database* database = frame::appContext().tenant.database;
        if (!database)
            return false;
        db::DataSession session(*database);
        // The cursor belongs to this local session, which outlives the modal dialog below. Marked
        // ids 17 and 23, for example, become two rows, both with auswahl true.
        db::Cursor& erg = session.createCursor(t("curerg"), {{t("auswahl"), db::FieldType::Logical},
                                                             {t("interne_id"), db::FieldType::Integer}});
        for (const QVariant& id : args.value(t("ids")).toList()) {
            erg.append();
            erg.setValue(t("auswahl"), db::Value(true));
            erg.setValue(t("interne_id"), db::Value(id.toLongLong()));
        }
        // Appending leaves the cursor on the newest row, so it is put back to the first before the
        // dialog reads it.
        erg.first();
        sales::print::DruckAufruf aufruf;
        aufruf.typ = args.value(t("typ")).toInt();
        aufruf.order = args.value(t("order")).toString();
        // A caller that mails one record at once (print type 3) names it and the outputs.
        aufruf.nid = args.value(t("nid")).toLongLong();
        aufruf.nprtype = args.value(t("nprtype")).toInt();
        aufruf.mail = args.value(t("mail")).toString();
        aufruf.fax = args.value(t("fax")).toString();
        aufruf.anhang = args.value(t("anhang")).toString();
        aufruf.datei = args.value(t("datei")).toString();
        zeigen(session, aufruf);
        return true;
    });
    // Here the caller already owns a filled curerg; the dialog runs on that cursor's session, so
    // no new list is built and the caller's rows are the ones printed.
    articles::registerDruckdialog([](int typ, const QString& sortierung, db::Cursor& curerg) {
        sales::print::DruckAufruf aufruf;
        aufruf.typ = typ;
        aufruf.order = sortierung;
        zeigen(curerg.session(), aufruf);
    });
    sales::print::druckerwahl().systemDialog = [](int exemplare) -> std::optional<int> {
        // This printer object only carries the copy count into the system dialog and back out.
        // Cancelling gives nullopt, which differs from any count the user could confirm.
        QPrinter printer;
        printer.setCopyCount(exemplare);
        QPrintDialog dialog(&printer, QApplication::activeWindow());
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return printer.copyCount();
    };
    sales::print::druckerwahl().auswahl = druckerAuswaehlen;
    frame::setPrinterChooser(druckerAuswaehlen);
    // After a print: the hook list, the dialog's mail and fax actions, the error list form.
    sales::print::registerNachdruckfolgen();
    sales::print::DruckDialog::setMailAktion(sales::print::mailAktion);
    sales::print::DruckDialog::setFaxAktion(sales::print::faxAktion);
    sales::print::nachdruckdienste().abschlaege = [](db::DataSession&, qint64 auftrag) {
        nav::openEntryForm({t("abschlaege"), {auftrag}, true, false});
    };
    sales::print::nachdruckdienste().fehlermeldungen = [](const QStringList& zeilen) {
        db::Database* database = frame::appContext().tenant.database;
        if (!database)
            return;
        // The messages go into a cursor named fehler in a session of their own, which the error
        // list form receives; it has to stay open until that form returns.
        db::DataSession session(*database);
        db::Cursor& fehler = session.createCursor(t("fehler"), {{t("meldung"), db::FieldType::Character, 100},
                                                                {t("nid"), db::FieldType::Integer}});
        for (const QString& z : zeilen) {
            fehler.append();
            fehler.setValue(t("meldung"), db::Value(z));
        }
        fehler.first();
        frame::fehlermeldungen(session, QString(), QApplication::activeWindow());
    };
}

void registerFaxOutbox() {
    // Owns the transport for the rest of the run, since output is handed only a plain pointer. It
    // also remembers whether an earlier call set one, which the early return below relies on.
    static std::unique_ptr<output::FaxTransport> faxablage;
    const QString ausgang = frame::getglobsetting(t("faxserver")).trimmed();
    // A mail-to-fax gateway ("{nummer}@fax.example.com") wins over the outbox folder.
    const QString gateway = frame::getglobsetting(t("faxgateway")).trimmed();
    // A tenant without either setting takes back only the transport of an earlier tenant.
    if (ausgang.isEmpty() && gateway.isEmpty() && !faxablage)
        return;
    // Stays null when both settings are empty but an earlier transport exists; the null pointer
    // then withdraws that transport.
    std::unique_ptr<output::FaxTransport> neu;
    if (!gateway.isEmpty())
        neu = std::make_unique<office::mail::FaxGateway>(gateway);
    else if (!ausgang.isEmpty())
        neu = std::make_unique<sales::print::Faxablage>(ausgang);
    // The new pointer is handed over before the old object is destroyed by the move below. In the
    // other order, output would for a moment hold a pointer to a deleted transport.
    output::setFaxTransport(neu.get());
    faxablage = std::move(neu);
}

}  // namespace mivo::app
