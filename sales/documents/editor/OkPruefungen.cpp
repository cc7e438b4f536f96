/*
 * Does the work of OK that comes before the save, in two phases that share one plan. The first
 * reads the header, asks its questions and ends at the first refusal, writing to the plan alone.
 * The second relies on the id, kind and customer stored there, so it has to run after the first;
 * it shows warnings and edits the header buffer. Both read the position texts through one helper
 * that prefers the form's rows to the stored ones.
 */
#include "sales/documents/editor/OkPruefungen.h"

#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "sales/documents/Auftragsfamilie.h"
#include "sales/documents/editor/OkLagerbuchung.h"
#include "sales/documents/editor/Quoten.h"
#include "schema/Fields.h"


namespace mivo::sales {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace D = F::auftragdetail;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// Compares the trimmed setting with `wert`; `vorgabe` is the fallback handed to the lookup.
bool global(const char* key, const char* wert, const char* vorgabe = "0") {
    return frame::getglobsetting(QString::fromUtf8(key), QString::fromUtf8(vorgabe)).trimmed() == QString::fromUtf8(wert);
}

bool ja(const QString& text, const QString& titel) {
    return frame::basemsgbox(text, frame::ButtonsYesNo | frame::IconQuestion, titel) == frame::ResultYes;
}

// Without a page callback this does nothing, so the checks can also run without a form.
void zeige(const OkUmgebung& u, const char* seite) {
    if (u.seiteZeigen)
        u.seiteZeigen(QString::fromUtf8(seite));
}

// Texts of the positions as the form holds them (buffered edits included), else as stored.
struct PositionText {
    QString mpos, cposlv, mdatei;
};
// An open position cursor decides alone, even when it holds no row of this document; the database
// is asked just when the form has no such cursor. The stored rows come in position order, the
// buffered ones in the cursor's own order.
std::vector<PositionText> positionsTexte(SalesDocument& doc, qint64 id) {
    std::vector<PositionText> out;
    if (db::Cursor* p = doc.findCursor(SalesDocument::kPositionen)) {
        const int mpos = p->fieldIndex(n(D::adt_mpos)), lv = p->fieldIndex(n(D::adt_cposlv)), datei = p->fieldIndex(n(D::adt_mdatei)),
                  auf = p->fieldIndex(n(D::adt_naufid));
        for (int r = 0; r < p->rowCount(); ++r)
            if (p->isVisible(r) && !p->rowAt(r).deleted && p->value(r, auf).toInt() == id)
                out.push_back({p->value(r, mpos).toString(), p->value(r, lv).toString(), p->value(r, datei).toString()});
        return out;
    }
    db::Database& database = doc.database();
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}", D::adt_mpos,
                                            D::adt_cposlv, D::adt_mdatei, D::kTable, D::adt_naufid, D::adt_npos)
                                    .arg(database.falseLiteral()),
                                {id});
    while (q.next())
        out.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    return out;
}

// Skips the write when the value is already equal, so the header buffer is touched only by a real
// change.
void setze(db::Cursor& a, const char* feld, const db::Value& v) {
    if (!(a.value(n(feld)) == v))
        a.setValue(n(feld), v);
}

}  // namespace

bool okPruefen(SalesDocument& doc, const OkUmgebung& u, OkPlan& plan) {
    db::Cursor& a = doc.auftrag();
    plan.id = a.id();
    plan.kind = int(a.value(n(A::auf_nstatus)).toInt());
    plan.kunde = a.value(n(A::auf_nadrid)).toInt();
    plan.anhaenge = a.value(n(A::auf_manhang)).toString();
    const int kind = plan.kind;

    if ((kind == belegart::kAnfrage || kind == belegart::kAngebot) && global("Abgabefrist", "1") &&
        !a.value(n(A::auf_dadatum)).toDate().isValid()) {
        frame::basemsgbox(QStringLiteral("Bitte geben Sie eine Abgabefrist ein"), frame::IconInformation,
                          QStringLiteral("Abgabefrist fehlt"));
        return false;
    }
    // The expected value and the fallback are both "0", so a missing setting switches this check
    // on.
    if (kind != belegart::kPackzettel && global("ar_kumuliert", "0")) {
        db::Decimal summe;
        const char* const abschlaege[] = {A::auf_nab1, A::auf_nab2, A::auf_nab3, A::auf_nab4, A::auf_nab5, A::auf_nab6};
        for (const char* f : abschlaege) {
            db::Decimal neu;
            db::Decimal::add(summe, a.value(n(f)).toDecimal(), neu);
            summe = neu;
        }
        // A sum of zero counts as no plan and passes without a question. 30 + 30 + 40 passes too,
        // while 30 + 30 gives 60 and asks.
        if (!summe.isZero() && summe != db::Decimal(100)) {
            const bool weiter = ja(QStringLiteral("Die Summe der geplanten Abschläge ergibt nicht 100%, trotzdem beenden"),
                                   QStringLiteral("Eingabefehler"));
            // The page is shown whatever the answer was, before a no ends OK.
            zeige(u, "Konditionen");
            if (!weiter)
                return false;
        }
    }
    if (kind == belegart::kAngebot)
        for (const PositionText& p : positionsTexte(doc, plan.id))
            if (p.mpos.contains(QStringLiteral("........"))) {
                if (!ja(QStringLiteral("Für Pos.%1 ist eine Bietergänzung notwendig,\ntrotzdem schließen ?").arg(p.cposlv.trimmed()),
                        QStringLiteral("Speichern und schließen")))
                    return false;
                // One yes covers the whole document: further positions with the dots are not asked
                // about.
                break;
            }
    if (const std::optional<QString> quoten = belegQuotenFehler(doc.session())) {
        frame::basemsgbox(*quoten, frame::IconStop, QStringLiteral("Quoten"));
        zeige(u, "Quoten");
        return false;
    }
    if (a.value(n(A::auf_nust)).toInt() == 0) {
        frame::basemsgbox(QStringLiteral("Bitte geben Sie einen UST-Satz an.\nDie Umsatzsteuersätze stehen im Navigator unter Verwaltung › Umsatzsteuer."), frame::IconStop, {});
        return false;
    }
    // Only "0" turns this check off; an empty setting counts as on.
    if (kind == belegart::kAuftrag && frame::getsetting(QStringLiteral("Liefertermin als Versandtermin"), QStringLiteral("0")).toString().trimmed() != u"0" &&
        !a.value(n(A::auf_dversand)).toDate().isValid()) {
        zeige(u, "Termine");
        // Here a yes stops OK, unlike in the other questions: the user wants to enter the date
        // now. A no lets the order close without one.
        if (ja(QStringLiteral("Es wurde kein Versandtermin hinterlegt!\nMöchten Sie jetzt einen Termin eintragen?"), QStringLiteral("mivo")))
            return false;
    }
    // The age of the document is measured against the server's date, so a wrong workstation clock
    // does not change the result.
    plan.lagerRichtung = lagerbuchungRichtung(kind, a.value(n(A::auf_deing)).toDate(), doc.database().serverTime().date(),
                                              lagerbuchungSchalter());
    // Asked last, so the user sees it only when nothing else stopped OK. A no clears the direction
    // but does not stop OK.
    if (plan.lagerRichtung != 0 && !ja(QStringLiteral("Lagerbuchungen durchführen ?"), {}))
        plan.lagerRichtung = 0;
    return true;
}

void okVorbereiten(SalesDocument& doc, OkPlan& plan) {
    db::Cursor& a = doc.auftrag();
    db::Database& database = doc.database();
    const int kind = plan.kind;

    if (kind == belegart::kAuftrag && a.value(n(A::auf_lber)).toBool() && global("freieslager", "1")) {
        namespace B = F::bestelldetails;
        namespace S = F::bestell;
        const QString f = database.falseLiteral();
        // Counts live positions of purchase documents with status 0 that belong to this order. A
        // position's own order number decides; only when it is 0 does the number in the purchase
        // document's header count. `%1` occurs twice and the one `arg` call fills both places.
        const int anzahl =
            database
                .scalar(db::sqlText(u"SELECT COUNT(*) FROM {} d JOIN {} b ON b.{} = d.{} WHERE b.{} = 0 AND d.\"row_deleted\" = %1 "
                                    u"AND b.\"row_deleted\" = %1 AND (d.{} = ? OR (b.{} = ? AND d.{} = 0))",
                                    B::kTable, S::kTable, S::bes_nid, B::bdt_nbesid, S::bes_nstatus, B::bdt_naufid, S::bes_naufid,
                                    B::bdt_naufid)
                            .arg(f),
                        {plan.id, plan.id})
                .toInt();
        if (anzahl > 0) {
            frame::basemsgbox(QStringLiteral("Achtung: Bestand in den Bestellpositionen wird zurückgesetzt!\nWarnung: Lagerorte in den "
                                             "Bestellposition prüfen "),
                              frame::IconExclamation, QStringLiteral("mivo"));
            plan.bestellbestand = true;
        }
    }
    // The result is only kept in the plan; nothing in this function carries the change out.
    if (kind == belegart::kAuftrag && global("Interessent zu Kunde", "1"))
        plan.kundenwechsel = kundenwechselPlanen(database, plan.kunde);

    const QString vorgang = a.value(n(A::auf_cvorgang)).toString().trimmed();
    if (!vorgang.isEmpty()) {
        // The lowest id wins when several other live documents match `vorgang`. Its two lists
        // replace this document's, even with empty text, while `plan.anhaenge` keeps the list read
        // before.
        QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND {} <> ? AND \"row_deleted\" = %1 ORDER BY {}",
                                                A::auf_manhang, A::auf_manhang2, A::kTable, A::auf_cfaufnr, A::auf_nid, A::auf_nid)
                                        .arg(database.falseLiteral()),
                                    {vorgang, plan.id});
        if (q.next()) {
            setze(a, A::auf_manhang, db::Value::memo(q.value(0).toString()));
            setze(a, A::auf_manhang2, db::Value::memo(q.value(1).toString()));
        }
    }
    // Computed after the lists were taken over, so that inherited attachments count as well. A
    // single position with a file entry is enough to set the flag.
    bool anhang = !a.value(n(A::auf_manhang)).toString().trimmed().isEmpty() || !a.value(n(A::auf_manhang2)).toString().trimmed().isEmpty();
    for (const PositionText& p : positionsTexte(doc, plan.id))
        anhang = anhang || !p.mdatei.trimmed().isEmpty();
    setze(a, A::auf_lanhang, db::Value(anhang));
    // A workstation without a sales stock place leaves the document's own place alone.
    const QString lagerort = frame::getsetting(QStringLiteral("lagerortvk"), QString()).toString().trimmed();
    if (!lagerort.isEmpty())
        setze(a, A::auf_nlplid, db::Value(lagerort.toLongLong()));
}

}  // namespace mivo::sales
