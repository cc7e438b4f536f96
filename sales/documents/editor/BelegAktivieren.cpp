#include "sales/documents/editor/BelegAktivieren.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "sales/documents/BelegJournal.h"
#include "sales/documents/BelegSpeichern.h"
#include "sales/documents/editor/BelegSummen.h"
#include "sales/documents/editor/BelegformDienste.h"
#include "sales/positions/editor/PositionEdit.h"
#include "sales/positions/editor/PositionOeffnen.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::sales {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace D = F::auftragdetail;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

constexpr int kStaffeln = 9;

QString staffelFeld(const char* prefix, int j) { return n(prefix) + QString::number(j); }

// The article's positions: one per tier quantity that is set, the first always (with the
// article's quantity when its first tier is 0). Nothing when the article does not exist.
std::vector<db::Decimal> staffelMengen(db::Database& db, qint64 artikel) {
    namespace Ar = F::artikel;
    QString felder = db::Database::quote(n(Ar::art_nmenge));
    for (int j = 1; j <= kStaffeln; ++j)
        felder += QStringLiteral(", ") + db::Database::quote(staffelFeld("art_nmeng", j));
    QSqlQuery q = db.exec(QStringLiteral("SELECT ") + felder +
                              db::sqlText(u" FROM {} WHERE {} = ? AND \"row_deleted\" = ", Ar::kTable, Ar::art_nid) + db.falseLiteral(),
                          {artikel});
    std::vector<db::Decimal> mengen;
    if (!q.next())
        return mengen;
    for (int j = 1; j <= kStaffeln; ++j) {
        db::Decimal m = db::storedDecimal(q.value(j));
        if (j == 1 && m.isZero())
            m = db::storedDecimal(q.value(0));
        if (j == 1 || !m.isZero())
            mengen.push_back(m);
    }
    return mengen;
}

// The buffers are read again after the position editor's sessions stored rows and totals, unless
// they hold unsaved edits of this form (the save before left them clean).
void positionenNeuLesen(SalesDocument& doc) {
    for (const char* alias : {SalesDocument::kAuftrag, SalesDocument::kZusatz, SalesDocument::kPositionen, SalesDocument::kPosZusatz})
        if (db::Cursor* c = doc.findCursor(alias); c && !c->hasPendingChanges() && c->requery())
            c->first();
}

bool artikelHinzufuegen(SalesDocument& doc, qint64 aufid) {
    if (!speichern(doc.session(), doc.auftrag(), doc.stand))
        return false;
    const std::vector<db::Decimal> mengen = staffelMengen(doc.database(), doc.nartid);
    for (const db::Decimal& menge : mengen) {
        PositionEdit edit(doc.database());
        PositionAufruf aufruf;
        aufruf.naufid = aufid;
        aufruf.nartid = doc.nartid;
        aufruf.nmenge = menge;
        aufruf.limport = true;
        aufruf.lclose = true;
        if (positionOeffnen(edit, aufruf) != PositionOeffnung::Erledigt)
            break;  // the editor has told the user; the positions made so far stay
    }
    positionenNeuLesen(doc);
    doc.auftrag().locateById(aufid);
    return true;
}

// Orders and delivery notes whose every position is without charge get the flag, with one
// journal entry; the flag is never cleared here.
void ohneBerechnung(SalesDocument& doc, db::Cursor& beleg) {
    const int kind = int(beleg.value(n(A::auf_nstatus)).toInt());
    if ((kind != belegart::kAuftrag && kind != belegart::kLieferschein) || beleg.value(n(A::auf_lohne)).toBool())
        return;
    db::Cursor* pos = doc.findCursor(SalesDocument::kPositionen);
    if (!pos)
        return;
    const qint64 merken = pos->id();
    int anzahl = 0;
    bool alle = true;
    for (bool ok = pos->first(); ok; ok = pos->next()) {
        if (pos->isDeleted())
            continue;
        ++anzahl;
        if (!pos->value(n(D::adt_lober)).toBool())
            alle = false;
    }
    if (merken != 0)
        pos->locateById(merken);
    if (anzahl == 0 || !alle)
        return;
    beleg.setValue(n(A::auf_lohne), true);
    SaveChangeIntoJournal(doc.session(), beleg.id(), QStringLiteral("Ohne Berechnung"), QStringLiteral("Haken gesetzt"));
}

// The offer's tiers as stored (another window may have stored them); nothing for a document
// not stored yet. Tiers the user set in this form and has not saved yet stay as set.
bool staffelnLesen(SalesDocument& doc, db::Cursor& beleg) {
    db::Database& db = doc.database();
    QStringList felder;
    for (int j = 1; j <= kStaffeln; ++j)
        felder << db::Database::quote(staffelFeld("auf_nmenge", j));
    QSqlQuery q = db.exec(QStringLiteral("SELECT ") + felder.join(QStringLiteral(", ")) +
                              db::sqlText(u" FROM {} WHERE {} = ? AND \"row_deleted\" = ", A::kTable, A::auf_nid) + db.falseLiteral(),
                          {beleg.id()});
    if (!q.next())
        return false;
    for (int j = 1; j <= kStaffeln; ++j) {
        const QString feld = staffelFeld("auf_nmenge", j);
        if (const db::FieldState st = beleg.fieldState(feld); st == db::FieldState::Changed || st == db::FieldState::AppendedChanged)
            continue;
        const db::Value gespeichert = db::Value::numeric(db::storedDecimal(q.value(j - 1)), 3);
        if (!(beleg.value(feld).toDecimal() == gespeichert.toDecimal()))
            beleg.setValue(feld, gespeichert);
    }
    return true;
}

bool gesperrt(const db::Cursor& beleg) {
    return beleg.value(n(A::auf_lsperre)).toBool() || beleg.value(n(A::auf_tgebucht)).toDateTime().isValid() ||
           beleg.value(n(A::auf_lsperre2)).toBool();
}

bool lockposfuncAus() { return frame::getglobsetting(QStringLiteral("lockposfunc"), QStringLiteral("0")).trimmed() != u"0"; }

}  // namespace

BelegAktivierung belegAktivieren(SalesDocument& doc) {
    frame::AppContext& ctx = frame::appContext();
    BelegAktivierung r;
    db::Cursor& beleg = doc.auftrag();
    const qint64 id = beleg.id();
    // Step 1.
    ctx.nav.akt_ckey = doc.akt_ckey;
    // Step 2.
    if (doc.nartid != 0) {
        // A document opened read-only is not saved, so it takes no positions either.
        if (doc.lreadonly || gesperrt(beleg))
            frame::basemsgbox(QStringLiteral("Der Beleg ist schreibgeschützt; der Artikel wird nicht übernommen."),
                              frame::IconExclamation);
        else if (artikelHinzufuegen(doc, id))
            r.baumNeuAufbauen = true;
        doc.nartid = 0;
    }
    // Step 4.
    if (gesperrt(beleg)) {
        ctx.nav.lreadonly = true;
        doc.lreadonly = true;
    }
    r.lesend = doc.lreadonly;
    // Step 5.
    awert(doc, false);
    // Step 6.
    r.fokusSetzen = doc.lsetfocus;
    doc.lsetfocus = false;
    // Step 7.
    ctx.nav.akt_nid = id;
    // Step 8: a read-only document is not changed.
    if (!doc.lreadonly)
        ohneBerechnung(doc, beleg);
    // Step 9.
    if (doc.lfirsttime) {
        r.hinweiseZeigen = true;
        if (const auto& hinweise = belegformDienste().shownotes)
            hinweise(doc);
        else if (!doc.nichtVerfuegbar.contains(QStringLiteral("Wichtige Hinweise")))
            doc.nichtVerfuegbar << QStringLiteral("Wichtige Hinweise");
        doc.lfirsttime = false;
    }
    // Step 10.
    if (int(beleg.value(n(A::auf_nstatus)).toInt()) == belegart::kAngebot)
        r.staffelnNeu = staffelnLesen(doc, beleg);
    // Step 11.
    if (lockposfuncAus()) {
        doc.llockfuncpos = false;
        ctx.nav.lreadonly = false;
    } else {
        doc.llockfuncpos = true;
    }
    beleg.locateById(id);
    return r;
}

}  // namespace mivo::sales
