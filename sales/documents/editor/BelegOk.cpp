/*
 * Takes a sales document through OK in fixed stages: check, prepare, write, then the follow-ups on
 * the stored document. One OkPlan is handed from okPruefen to okVorbereiten and okSchreiben, and
 * the follow-ups read kind, customer, id and attachments from it; what okSchreiben returns names
 * the folder to create and the warnings to show. Both exits with false lie before the first
 * follow-up, so once the write has succeeded the result is true, whatever a follow-up reports.
 */
#include "sales/documents/editor/BelegOk.h"

#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/core/NichtVerfuegbarImStatus.h"
#include "frame/dialogs/MessageService.h"
#include "masters/Kreditlimit.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "sales/documents/Gutschriftverrechnung.h"
#include "sales/documents/editor/OkAbschluss.h"
#include "sales/documents/editor/VelmoraProjekt.h"
#include "schema/Fields.h"
#include "ui/base/entryparts/ArchiveFiling.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace mivo::sales {

namespace A = mivo::fields::auftrag;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// Kinds outside this list, such as invoices, never reach the credit limit call in belegOk.
bool kreditlimitArt(int kind) {
    static const int kinds[] = {belegart::kAnfrage, belegart::kAngebot,      belegart::kAuftrag,
                                belegart::kLieferschein, belegart::kBeschichtung, belegart::kProjekt};
    return std::find(std::begin(kinds), std::end(kinds), kind) != std::end(kinds);
}

// The handed-over attachments as OK found them, filed in the document archive.
void anhaengeAblegen(const OkPlan& plan, const OkUmgebung& u) {
    if (u.hinweis)
        u.hinweis(QStringLiteral("Anhänge an ELO"));
    QStringList fehler;
    // Splitting on runs of CR and LF keeps blank lines and Windows line ends from producing empty
    // entries.
    for (const QString& zeile : plan.anhaenge.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts)) {
        const QString datei = zeile.trimmed();
        QString grund;
        // An entry that is not an existing file is passed over without being filed or listed as an
        // error.
        if (QFileInfo(datei).isFile() && !ui::eloablage(plan.id, datei, 0, &grund)) {
            // Without an archive the filing only would have added to the save: told once.
            if (ui::isArchiveUnavailable(grund)) {
                frame::nichtVerfuegbarImStatus("archiveFiler",
                                               QStringLiteral("Beim Speichern ausgelassen: Ablage der Anhänge im Archiv nicht verfügbar"));
                // The other files would meet the same missing archive, so the loop ends here;
                // errors collected before it are still shown below.
                break;
            }
            fehler << datei + QStringLiteral(": ") + grund;
        }
    }
    if (!fehler.isEmpty())
        frame::detailmsgbox(QStringLiteral("Nicht alle Anhänge konnten im Archiv abgelegt werden."), fehler.join(u'\n'),
                            frame::IconExclamation, QStringLiteral("Anhänge an ELO"));
    if (u.hinweis)
        u.hinweis({});
}

}  // namespace

bool belegOk(SalesDocument& doc, const OkUmgebung& u) {
    doc.stand.lfirstlimit = false;
    // Set before the checks, so the id stays the current one even when OK is refused.
    frame::appContext().nav.akt_nid = doc.auftrag().id();
    OkPlan plan;
    if (!okPruefen(doc, u, plan))
        return false;
    okVorbereiten(doc, plan);
    const std::optional<OkGeschrieben> geschrieben = okSchreiben(doc, plan, u);
    // Everything below dereferences the write result, so no follow-up may move above this test.
    if (!geschrieben)
        return false;

    // Stored: the form hides, and what follows only shows, files or reaches other systems.
    db::DataSession& session = doc.session();
    db::Cursor& a = doc.auftrag();
    speichernAbschliessen(session, a, doc.stand, geschrieben->gespeichert);
    if (u.verbergen)
        u.verbergen();
    // mkpath also succeeds when the folder already exists, so a repeated save raises no message. A
    // failure is only reported, as the document is already stored.
    if (!geschrieben->ordner.isEmpty() && !QDir().mkpath(geschrieben->ordner))
        frame::basemsgbox(geschrieben->ordner + QStringLiteral(" konnte nicht angelegt werden"), frame::IconStop);
    if (plan.kind == belegart::kAuftrag)
        velmoraprojekt(doc);
    if (a.value(n(A::auf_lpruefk)).toBool())
        doc.stand.limit = true;
    // Has to come after the auf_lpruefk test: an invoice ends with the flag cleared even if
    // auf_lpruefk has just set it.
    if (plan.kind == belegart::kRechnung)
        doc.stand.limit = false;
    if (geschrieben->debitorWarnung)
        frame::basemsgbox(QStringLiteral("Adresse hat keine Debitor-Nummer"), frame::IconExclamation, QStringLiteral("Achtung"));
    // An order with auf_lpruefk set arrives here with limit true and skips the call; without it,
    // the flag's earlier value decides.
    if (!doc.stand.limit && plan.kunde != 0 && kreditlimitArt(plan.kind))
        masters::limit(plan.kunde, true);
    // The set-off asks its own questions and commits on its own, so no question waits while
    // the document's transaction holds its locks.
    if (plan.kind == belegart::kGutschrift)
        gutschriftVerrechnen(session, plan.id, doc.stand.ckey);
    if (doc.lanhanguebernehmen)
        anhaengeAblegen(plan, u);
    if (!geschrieben->nichtVerfuegbar.isEmpty()) {
        // What was left out only added to the save: the status line tells it, once.
        const QString namen = geschrieben->nichtVerfuegbar.join(QStringLiteral(", "));
        frame::nichtVerfuegbarImStatus(namen, QStringLiteral("Beim Speichern ausgelassen: %1 nicht verfügbar").arg(namen));
    }
    // Reached only after a successful save; a refused OK leaves the read-only flag as it was.
    frame::appContext().nav.lreadonly = false;
    // quit() only ends the event loop, so the function still returns true and the caller can
    // finish closing the form.
    if (frame::appContext().run.lbeenden)
        QCoreApplication::quit();
    return true;
}

}  // namespace mivo::sales
