/*
 * Links the follow-up document routines to the dialogs and subsystems of the program. The service
 * sets are fetched, changed in single members and handed back whole, so members not mentioned here
 * keep their values. A call of the subsystem "posueber" is translated from its argument map into
 * an Aufruf, run through the form, and its Ergebnis is translated back into the answer map. The
 * recheck of delivered quantities is plugged into the position editor and into the navigator's
 * payment handling.
 */
#include "app/TakeOverForms.h"

#include "app/EntryFormSetup.h"
#include "frame/core/AppContext.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "sales/followup/LieferscheineZusammenfassen.h"
#include "sales/followup/PosPruefen.h"
#include "sales/followup/TakeOver.h"
#include "sales/followup/forms/PosueberForm.h"
#include "sales/positions/editor/PositionDienste.h"
#include "stock/StockTotals.h"
#include "schema/Fields.h"
#include "navigator/entries/EntryDeleteHooks.h"
#include "navigator/services/Hauptliste.h"
#include "navigator/services/StartForm.h"
#include "frame/nav/Subsystems.h"

#include <QApplication>

namespace mivo::app {

namespace {

using sales::followup::Aufruf;
using sales::followup::Ergebnis;

// Runs the take-over modally (or at once in the take-all and unattended modes).
Ergebnis posueber(db::Database& database, const Aufruf& aufruf) {
    sales::followup::forms::PosueberForm form(entryFormSetup(QStringLiteral("posueber"), 0), database, aufruf, QApplication::activeWindow());
    // False means that no dialog is needed and the result is already there.
    if (!form.zeigen())
        return form.ergebnis();
    // A cancel returns a fresh result with only the abort flag set, so nothing the form had
    // gathered reaches the caller.
    if (form.exec() != QDialog::Accepted) {
        Ergebnis e;
        e.labort = true;
        return e;
    }
    return form.ergebnis();
}

}  // namespace

void registerTakeOverForms() {
    sales::followup::TakeOverDienste dienste = sales::followup::takeOverDienste();
    dienste.bestandspruefung = [](db::Database& database, qint64 artikel) {
        // The wrapper only adapts the return type; on this path the optional always holds a value.
        return std::optional<db::Decimal>(stock::bestandspruefung(database, artikel));
    };
    dienste.ordner = [](int kind) -> std::optional<std::pair<QString, qint64>> {
        QVariantMap answer;
        // The order matters, since the answer is filled by the call. A subsystem that did not run
        // and a cancelled choice both give no folder.
        if (!nav::runSubsystem(QStringLiteral("ordner"), {{QStringLiteral("typ"), kind}}, answer) || answer.value(QStringLiteral("labort")).toBool())
            return std::nullopt;
        return std::pair<QString, qint64>(answer.value(QStringLiteral("ckey")).toString(), answer.value(QStringLiteral("nwohin")).toLongLong());
    };
    // The delivery notes to mark done, offered unticked.
    dienste.auswahl = [](const QString& caption, const QStringList& rows) {
        QVariantList zeilen;
        for (const QString& r : rows)
            zeilen << QVariantMap{{QStringLiteral("auswahl"), false}, {QStringLiteral("Lieferschein"), r}};
        QVariantMap answer;
        // Stays empty when the subsystem did not run, when the user cancelled and when nothing was
        // ticked; the caller cannot tell these cases apart.
        std::vector<int> ticked;
        if (!nav::runSubsystem(QStringLiteral("auswahl"), {{QStringLiteral("caption"), caption}, {QStringLiteral("zeilen"), zeilen}}, answer) ||
            answer.value(QStringLiteral("labort")).toBool())
            return ticked;
        for (const QVariant& i : answer.value(QStringLiteral("gewaehlt")).toList())
            ticked.push_back(i.toInt());
        return ticked;
    };
    // Handed back only after all three members are set.
    sales::followup::setTakeOverDienste(std::move(dienste));

    // posueber(id, nadtid, typ, lpos[, mvortext, ddatum, dbuch, lnoshow, nImportmenge]).
    nav::registerSubsystem(QStringLiteral("posueber"), [](const QVariantMap& args, QVariantMap& answer) {
        db::Database* tenant = frame::appContext().tenant.database;
        if (!tenant)
            return false;
        Aufruf a;
        a.nid = args.value(QStringLiteral("id")).toLongLong();
        a.nid2 = args.value(QStringLiteral("nadtid")).toLongLong();
        a.nstatus = args.value(QStringLiteral("typ")).toInt();
        const QVariant lpos = args.value(QStringLiteral("lpos"));
        // The stored type decides the meaning: a bool says whether to take all positions, anything
        // else is read as the id of a single one. A caller has to pass a real bool, since true
        // takes all, but the integer 1 selects position 1. A missing argument gives id 0.
        if (lpos.typeId() == QMetaType::Bool)
            a.lalle = lpos.toBool();
        else
            a.einzelPosition = lpos.toLongLong();
        a.mvortext = args.value(QStringLiteral("mvortext")).toString();
        a.ddatum = args.value(QStringLiteral("ddatum")).toDate();
        a.dbuch = args.value(QStringLiteral("dbuch")).toDate();
        a.lnoshow = args.value(QStringLiteral("lnoshow")).toBool();
        // Without this argument the member keeps its default instead of being parsed from empty
        // text.
        if (args.contains(QStringLiteral("nImportmenge")))
            a.importmenge = db::Decimal::parse(args.value(QStringLiteral("nImportmenge")).toString());
        const Ergebnis e = posueber(*tenant, a);
        // One number carries three outcomes: the new document's id on success, -1 after a cancel
        // and 0 when it failed without one. The assignment replaces the whole map, so earlier
        // entries of the answer are lost.
        answer = {{QStringLiteral("nauftrag"), e.ok ? e.nauftrag : (e.labort ? -1 : 0)},
                  {QStringLiteral("nkat"), e.nkat},
                  {QStringLiteral("ckey"), e.ckey},
                  {QStringLiteral("labort"), e.labort}};
        // True says only that the take-over ran; its outcome is in the answer.
        return true;
    });

    // One invoice of the delivery notes ticked in the main list.
    nav::registerSubsystem(QStringLiteral("lieferschein_zusammenfassen"), [](const QVariantMap&, QVariantMap& answer) {
        db::Database* tenant = frame::appContext().tenant.database;
        if (!tenant)
            return false;
        // Read from the main list at the time of the call, so the caller passes no ids, and the
        // arguments are ignored.
        const QVector<qint64> markiert = navigator::hauptlisteMarkiert();
        const sales::followup::Zusammenfassung z =
            sales::followup::lieferscheineZusammenfassen(*tenant, std::vector<qint64>(markiert.begin(), markiert.end()));
        answer = {{QStringLiteral("nauftrag"), z.rechnung}, {QStringLiteral("anzahl"), z.uebernommen}};
        return true;
    });

    // The position editor's and the document form's recheck of delivered quantities.
    sales::PositionDienste positionen = sales::positionDienste();
    positionen.posPruefen = [](db::DataSession& session, qint64 aufid, qint64 adtid, int, bool) {
        // A position id takes precedence and the document id is then passed as 0: document 50 with
        // position 7 becomes (0, 7), while document 50 without a position becomes (50, 0). The
        // last two parameters are not used.
        sales::followup::pos_pruefen(session, adtid != 0 ? 0 : aufid, adtid);
    };
    sales::setPositionDienste(std::move(positionen));
    // Deleting and restoring a payment recheck the delivered and invoiced state of its documents.
    navigator::registerDocumentRecheck([](db::DataSession& session, qint64 document) {
        // Position 0 makes this a recheck by document, as in the editor's service above.
        sales::followup::pos_pruefen(session, document, 0);
        return QString();
    });
}

}  // namespace mivo::app
