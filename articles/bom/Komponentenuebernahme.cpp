/*
 * Copies a chosen component into a bill-of-material line and rebuilds the sub-lines beneath it.
 * komponenteUebernehmen first refuses what cannot be taken over, then fills the line in the
 * buffer, marks the old sub-lines and set times as deleted, and writes it all in one transaction
 * together with the copy of the component's own bill. Its order matters: the old values are saved
 * before the first change, because the catch block restores the buffers from them, and the buffers
 * are read again only after the commit.
 */
#include "articles/bom/Komponentenuebernahme.h"

#include "articles/ArtikelArt.h"
#include "articles/Rechnen.h"
#include "articles/StuecklistenZyklus.h"
#include "articles/Unterstueckliste.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::articles::bom {

namespace stu = mivo::fields::stueckliste;
namespace sol = mivo::fields::sollzeit;
namespace art = mivo::fields::artikel;
namespace arl = mivo::fields::artlief;
namespace mar = mivo::fields::masartikel;
namespace grp = mivo::fields::stugrp;
using namespace rechnen;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

const QString kTitel = QStringLiteral("Stückliste");

// The component as the take-over reads it, in the order of the SELECT below.
enum Spalte {
    // These values index both the result columns and the vector filled by lesen. kSpalten must
    // stay last because it serves as the column count; a new column needs the same place here and
    // in the SELECT.
    kNek, kNekzu, kMbem, kNeinid, kNeinid2, kCdin, kCwerks, kCdatei, kCname, kNzeiid, kNform, kCteil, kNbreit, kNhoch,
    kNtief, kNdick, kNdu, kNdu2, kNgrpid, kNfert, kNmenge, kSpalten
};

bool lesen(db::Database& db, qint64 id, std::vector<db::Value>& werte) {
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {} "
                                      u"FROM {} WHERE {} = ? AND \"row_deleted\" = %1",
                                      art::art_nek, art::art_nekzu, art::art_mbem, art::art_neinid, art::art_neinid2, art::art_cdin,
                                      art::art_cwerks, art::art_cdatei, art::art_cname, art::art_nzeiid, art::art_nform, art::art_cteil,
                                      art::art_nbreit, art::art_nhoch, art::art_ntief, art::art_ndick, art::art_ndu, art::art_ndu2,
                                      art::art_ngrpid, art::art_nfert, art::art_nmenge, art::kTable, art::art_nid)
                              .arg(db.falseLiteral()),
                          {id});
    // A missing or deleted article gives false and leaves werte untouched.
    if (!q.next())
        return false;
    werte.clear();
    for (int i = 0; i < kSpalten; ++i)
        werte.push_back(db::fromVariant(q.value(i)));
    return true;
}

// If several supplier rows carry the flag, the one with the lowest arl_nid is taken; without one
// the result is 0.
qint64 hauptlieferant(db::Database& db, qint64 komponente) {
    return db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = %1 AND \"row_deleted\" = %2 ORDER BY {}", arl::arl_nadrid,
                                 arl::kTable, arl::arl_nartid, arl::arl_lkz, arl::arl_nid)
                         .arg(db.trueLiteral(), db.falseLiteral()),
                     {komponente})
        .toLongLong();
}

// The surcharge rate of a cost type; 0 when it is not found.
Decimal kostenartSatz(db::Database& db, qint64 grpid) {
    if (grpid == 0 || !db.tableExists(n(grp::kTable)))
        return {};
    return db::fromVariant(
               db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", grp::grp_nsatz, grp::kTable, grp::grp_nid)
                             .arg(db.falseLiteral()),
                         {grpid}))
        .toDecimal();
}

// The component's id is matched against mar_nid, and mar_nartid leads to the article whose short
// name is returned. The result is empty when the table or a matching row is missing.
QString blechKurzname(db::Database& db, qint64 komponente) {
    if (!db.tableExists(n(mar::kTable)))
        return {};
    return db.scalar(db::sqlText(u"SELECT a.{} FROM {} m JOIN {} a ON a.{} = m.{} WHERE m.{} = ? AND m.\"row_deleted\" = %1",
                                 art::art_ckbez, mar::kTable, art::kTable, art::art_nid, mar::mar_nartid, mar::mar_nid)
                         .arg(db.falseLiteral()),
                     {komponente})
        .toString()
        .trimmed();
}

// Writes a value with the field's width or decimals.
void setzen(db::Cursor& c, const char* feld, const db::Value& wert) {
    // Works on the row the cursor stands on, so the caller has to locate the line first. The field
    // must exist, since its index is used without a test. Text is trimmed and cut to the field's
    // width: 34 characters for a field of width 30 keep the first 30.
    const int i = c.fieldIndex(n(feld));
    const db::FieldMeta& m = c.fields()[std::size_t(i)];
    if (m.type == db::FieldType::Character && m.width > 0)
        c.setValue(c.position(), i, db::Value(wert.toString().trimmed().left(m.width)));
    else if (m.type == db::FieldType::Numeric)
        c.setValue(c.position(), i, db::Value::numeric(wert.toDecimal(), m.decimals));
    else
        c.setValue(c.position(), i, wert);
}

// Turns a failed commit into an exception, so that every failure inside the transaction ends in
// the same catch block. A result without an error text is described by its conflict text.
void werfenBei(const db::CommitResult& r) {
    if (!r.ok)
        throw db::DbError(r.errorKind, r.error.isEmpty() ? r.conflictText() : r.error);
}

// Used just for refusals before the first change to the buffer, so there is nothing to restore.
UebernahmeErgebnis abgelehnt(const QString& text) {
    frame::basemsgbox(text, frame::IconStop, kTitel);
    return {false, 0, text};
}

}  // namespace

// While a single cost type is shown, the surcharge setting is not even read. Any other value than
// "0" in "menge_übernehmen" keeps the line's quantity.
UebernahmeArt UebernahmeArt::gitter(bool einzelneKostenart) {
    UebernahmeArt a;
    a.kostenartZuschlag =
        !einzelneKostenart && frame::getglobsetting(QStringLiteral("Zuschlag aus Kostenart"), QStringLiteral("0")).trimmed() == u"1";
    a.losgroesse = frame::getglobsetting(QStringLiteral("menge_übernehmen"), QStringLiteral("0")).trimmed() == u"0";
    return a;
}

UebernahmeErgebnis komponenteUebernehmen(db::DataSession& session, qint64 owner, qint64 stuid, qint64 komponente,
                                         const UebernahmeArt& uart, const Seitenpuffer& puffer) {
    db::Database& db = session.database();
    db::Cursor* l = session.cursor(puffer.stueckliste);
    // locateById also moves the cursor onto the line, which setzen relies on below.
    if (!l || stuid == 0 || !l->locateById(stuid) || l->isDeleted())
        return abgelehnt(QStringLiteral("Stücklisteneintrag nicht gefunden"));
    if (komponente == owner)
        return abgelehnt(QStringLiteral("Ein Artikel kann nicht in seiner eigenen Stückliste stehen."));
    if (stuecklisteEnthaelt(db, komponente, owner))
        return abgelehnt(QStringLiteral("Die Baugruppe enthält den Artikel selbst (Kreisbezug in der Stückliste) und wird nicht übernommen."));
    std::vector<db::Value> k;
    if (!lesen(db, komponente, k))
        return abgelehnt(QStringLiteral("Artikel nicht gefunden"));

    const int zeile = l->position();
    // A full copy of the line's values, taken before the first change; the catch block writes them
    // back.
    const std::vector<db::Value> vorher = l->rowAt(zeile).values;
    const qint64 oben = l->value(n(stu::stu_nstuid2)).toInt();
    // A positive stu_nstuid2 names the line above. 0 and -1 belong to top-level lines, where -1
    // marks one that has sub-lines.
    const bool unterzeile = oben > 0;

    // The fields in the order of the take-over.
    const Decimal ek = k[kNek].toDecimal();
    setzen(*l, stu::stu_nuartid, db::Value(komponente));
    // Purchase price plus its percentage surcharge: 80.00 with 12.5 gives 80 + 80 × 12.5 / 100 =
    // 90.00.
    setzen(*l, stu::stu_nek, db::Value::numeric(runden(add(ek, div(mul(ek, k[kNekzu].toDecimal()), Decimal(100))), 2), 2));
    setzen(*l, stu::stu_nadrid, db::Value(hauptlieferant(db, komponente)));
    setzen(*l, stu::stu_mbem, k[kMbem]);
    setzen(*l, stu::stu_neinid, k[kNeinid]);
    setzen(*l, stu::stu_neinid2, k[kNeinid2]);
    setzen(*l, stu::stu_cdin, k[kCdin]);
    setzen(*l, stu::stu_cwerks, k[kCwerks]);
    // Clears a -1 left from an earlier component; it is set again after the copy if there are
    // sub-lines.
    if (!unterzeile)
        setzen(*l, stu::stu_nstuid2, db::Value(qint64(0)));
    setzen(*l, stu::stu_manhang, k[kCdatei]);
    setzen(*l, stu::stu_martbez, k[kCname]);
    setzen(*l, stu::stu_nzeiid, k[kNzeiid]);
    setzen(*l, stu::stu_nform, k[kNform]);
    // The line's value stays when the component's is blank, unlike the texts above, which are
    // replaced even by empty ones.
    if (!k[kCteil].toString().trimmed().isEmpty())
        setzen(*l, stu::stu_cteil, k[kCteil]);
    const std::pair<const char*, Spalte> masse[] = {{stu::stu_nbreit, kNbreit}, {stu::stu_nhoch, kNhoch}, {stu::stu_ntief, kNtief}};
    for (const auto& [feld, spalte] : masse)
        if (l->value(n(feld)).toDecimal().isZero())
            setzen(*l, feld, k[spalte]);
    if (!k[kNdick].toDecimal().isZero())
        setzen(*l, stu::stu_ndick, k[kNdick]);
    setzen(*l, stu::stu_ndu, k[kNdu]);
    setzen(*l, stu::stu_ndu2, k[kNdu2]);
    // The component's cost type fills a gap here, whereas the setting below replaces the line's
    // type in any case.
    if (l->value(n(stu::stu_ngrpid)).toInt() == 0)
        setzen(*l, stu::stu_ngrpid, k[kNgrpid]);
    if (uart.kostenartZuschlag) {
        const qint64 grpid = k[kNgrpid].toInt();
        setzen(*l, stu::stu_ngrpid, db::Value(grpid));
        // The percentage is stored as a factor: a rate of 15 gives 1.1500, and no cost type or a
        // rate of 0 gives 1.0000.
        setzen(*l, stu::stu_nkalk1, db::Value::numeric(add(Decimal(1), div(kostenartSatz(db, grpid), Decimal(100))), 4));
    }
    const int kind = int(k[kNfert].toInt());
    if (kind == kArtLaserkalkulation || kind == kArtLaserteil) {
        // Replaces the value copied from the component above, so this has to come after it.
        setzen(*l, stu::stu_cwerks, db::Value(blechKurzname(db, komponente)));
        if (uart.losgroesse)
            setzen(*l, stu::stu_nmenge, k[kNmenge]);
    }
    // Read after the batch size may have replaced the quantity, because the copy of the sub-lines
    // is made with this value.
    const Decimal menge = l->value(n(stu::stu_nmenge)).toDecimal();

    // The earlier sub-lines and their set times go with the copy, in the same transaction.
    std::vector<int> alteUnterzeilen;
    const int oberFeld = l->fieldIndex(n(stu::stu_nstuid2)), eignerFeld = l->fieldIndex(n(stu::stu_nartid));
    // A sub-line owns no sub-lines, so there is nothing to remove. The row numbers are kept so
    // that the catch block can recall exactly these rows.
    if (!unterzeile)
        for (int r = 0; r < l->rowCount(); ++r)
            if (!l->rowAt(r).deleted && l->value(r, oberFeld).toInt() == stuid && l->value(r, eignerFeld).toInt() == owner) {
                l->go(r);
                l->markDeleted();
                alteUnterzeilen.push_back(r);
            }
    db::Cursor* zeiten = session.cursor(n(sol::kTable));
    std::vector<int> alteZeiten;
    // The set-time buffer may not be open; stored set times are still removed by deleteWhere
    // below.
    if (zeiten && !unterzeile) {
        const int z2 = zeiten->fieldIndex(n(sol::sol_nstuid2)), za = zeiten->fieldIndex(n(sol::sol_nartid));
        for (int r = 0; r < zeiten->rowCount(); ++r)
            if (!zeiten->rowAt(r).deleted && zeiten->value(r, z2).toInt() == stuid && zeiten->value(r, za).toInt() == owner) {
                zeiten->go(r);
                zeiten->markDeleted();
                alteZeiten.push_back(r);
            }
    }
    // Marking the rows moved the cursor, so it goes back to the line.
    l->locateById(stuid);

    UebernahmeErgebnis e;
    try {
        db::Transaction tx(db);
        // Writes the changed line and the deletion marks of the old sub-lines.
        werfenBei(session.commit(*l));
        if (!unterzeile) {
            const QString wo = db::sqlText(u"{} = ? AND {} = ?", stu::stu_nstuid2, stu::stu_nartid);
            // Also removes stored sub-lines that the buffer does not hold. It must run before
            // unterstckl, since the new copies meet the same condition and would be deleted with
            // the old ones.
            session.deleteWhere(n(stu::kTable), wo, {stuid, owner});
            if (zeiten)
                werfenBei(session.commit(*zeiten));
            if (db.tableExists(n(sol::kTable)))
                session.deleteWhere(n(sol::kTable), db::sqlText(u"{} = ? AND {} = ?", sol::sol_nstuid2, sol::sol_nartid), {stuid, owner});
            // A failed copy must not leave the line without its old sub-lines, so it is raised as
            // an error and ends the transaction uncommitted.
            if (!unterstckl(session, komponente, menge, stuid, owner))
                throw db::DbError(db::DbErrorKind::Other, QStringLiteral("interner fehler - Stückliste nicht gefunden"));
            // Counted in the database because the line buffer does not hold the new copies until
            // its requery.
            e.unterzeilen = db.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE ", stu::kTable) + wo +
                                          QStringLiteral(" AND \"row_deleted\" = ") + db.falseLiteral(),
                                      {stuid, owner})
                                .toInt();
            if (!l->locateById(stuid))
                throw db::DbError(db::DbErrorKind::Other, QStringLiteral("interner fehler - Stückliste nicht gefunden"));
            if (e.unterzeilen > 0) {
                setzen(*l, stu::stu_nstuid2, db::Value(qint64(-1)));
                werfenBei(session.commit(*l, db::CommitScope::CurrentRow));
            }
        }
        tx.commit();
    } catch (...) {
        // Nothing was written: the buffers go back to what they held before the choice.
        for (int r : alteUnterzeilen) {
            // Takes back the deletion marks set before the transaction, so the old sub-lines show
            // again.
            l->go(r);
            l->recall();
        }
        if (zeiten)
            for (int r : alteZeiten) {
                zeiten->go(r);
                zeiten->recall();
            }
        // Writes back only the fields that differ, so the others are not touched again.
        if (l->locateById(stuid))
            for (int f = 0; f < l->fieldCount(); ++f)
                if (!(l->value(l->position(), f) == vorher[std::size_t(f)]))
                    l->setValue(l->position(), f, vorher[std::size_t(f)]);
        e.fehler = frame::userErrorText(std::current_exception()).oneLine();
        frame::reportError(QStringLiteral("Der Artikel wurde nicht in die Zeile übernommen."), std::current_exception(),
                           QStringLiteral("stueckliste"), kTitel);
        return e;
    }
    // The buffers read the copies; the page stands on its line again.
    l->requery();
    // For a sub-line the set times were not committed above, so their buffer may still hold
    // changes; it is then left as it is.
    if (zeiten && !zeiten->hasPendingChanges())
        zeiten->requery();
    l->locateById(stuid);

    // The line's attachments join the owner's list unless it names them already.
    const QString anhang = l->value(n(stu::stu_manhang)).toString().trimmed();
    db::Cursor* a = session.cursor(puffer.artikel);
    // The buffer is moved only when it is not already on the owner.
    if (!anhang.isEmpty() && a && (a->id() == owner || a->locateById(owner))) {
        QString liste = a->value(n(art::art_cdatei)).toString();
        // The search ignores case and looks for the text anywhere in the list. With "A.pdf" in the
        // list, "b.pdf" gives "A.pdf", a line break and "b.pdf", while "a.PDF" adds nothing. The
        // change stays in the owner's buffer and is not committed here.
        if (!liste.contains(anhang, Qt::CaseInsensitive)) {
            if (!liste.trimmed().isEmpty() && !liste.endsWith(u'\n'))
                liste += QStringLiteral("\r\n");
            a->setValue(n(art::art_cdatei), db::Value::memo(liste + anhang));
        }
    }
    e.ok = true;
    return e;
}

}  // namespace mivo::articles::bom
