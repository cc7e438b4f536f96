/*
 * Commands on the positions and groups of a purchase document: renumbering, deleting groups,
 * deleting positions. Renumbering and position deletion work on the position cursor handed in by
 * the caller and store that whole table at the end, while group deletion reads the groups by SQL
 * and saves them one at a time. Both deletions build a tick list, let the caller's dialog choose,
 * and act on the ids that come back. Parent sums are recomputed after the positions are stored.
 */
#include "purchase/Positionsbefehle.h"

#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/text/Anzahl.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "purchase/Abrufmengen.h"
#include "schema/Fields.h"

#include <QSet>
#include <QSqlQuery>

#include <algorithm>

namespace mivo::purchase {

namespace S = mivo::fields::bestell;
namespace B = mivo::fields::bestelldetails;
namespace G = mivo::fields::posgruppen;

namespace {

QString n(const char* name) { return QString::fromLatin1(name); }

// Collects buffer row indexes in buffer order, leaving out rows the cursor reports as not visible.
// It reads by index, so callers can collect the rows before they move the cursor.
std::vector<int> zeilenDes(const db::Cursor& p, qint64 besid) {
    std::vector<int> zeilen;
    const int fBes = p.fieldIndex(n(B::bdt_nbesid));
    for (int row = 0; row < p.rowCount(); ++row)
        if (p.isVisible(row) && p.value(row, fBes).toInt() == besid)
            zeilen.push_back(row);
    return zeilen;
}

// Commits all rows of the table, not just the current one, and shows the error itself, so callers
// only test the result.
bool speichern(db::Cursor& c, const QString& titel) {
    const db::CommitResult r = c.session().commit(c, db::CommitScope::AllRows);
    if (!r.ok)
        frame::basemsgbox(QStringLiteral("Speichern fehlgeschlagen\n") + r.error, frame::IconStop, titel);
    return r.ok;
}

}  // namespace

// The width is a minimum with leading zeros: 7 gives "007", 1000 gives "1000".
QString positionsnummerText(int wert) { return QStringLiteral("%1").arg(wert, wert < 1000 ? 3 : 4, 10, QLatin1Char('0')); }

// A document that is not yet sent passes without a question.
bool trotzAusgeloest(db::Cursor& bestell, const QString& frage) {
    if (!bestell.value(n(S::bes_lbestellt)).toBool())
        return true;
    return frame::basemsgbox(frage, frame::ButtonsYesNo + frame::IconQuestion, QStringLiteral(" ")) == frame::ResultYes;
}

bool neuNummerieren(db::Cursor& bestell, db::Cursor& p) {
    if (bestell.value(n(S::bes_lbestellt)).toBool()) {
        frame::basemsgbox(QStringLiteral("Vorgang ist bereits abgeschlossen"), frame::IconStop, QStringLiteral("Warnung"));
        return false;
    }
    if (frame::basemsgbox(QStringLiteral("Alle Positionen werden neu fortlaufend durchnummeriert"),
                          frame::ButtonsYesNo + frame::IconQuestion, QStringLiteral("Nummerieren")) != frame::ResultYes)
        return false;
    // The setting is free text: an entry that is not a number converts to 0 and, like a negative
    // one, falls back to step 1 below.
    int schritt = frame::getglobsetting(QStringLiteral("schritte"), QStringLiteral("1")).trimmed().toInt();
    if (schritt <= 0)
        schritt = 1;
    const qint64 besid = bestell.id();
    std::vector<int> zeilen = zeilenDes(p, besid);
    const int fPos = p.fieldIndex(n(B::bdt_npos)), fId = p.fieldIndex(n(B::bdt_nid));
    // The numbers compare as text, not by value, so "010" comes before "2". The id decides between
    // equal texts, which gives duplicates a fixed order.
    std::stable_sort(zeilen.begin(), zeilen.end(), [&](int a, int b) {
        const QString pa = p.value(a, fPos).toString(), pb = p.value(b, fPos).toString();
        if (pa != pb)
            return pa < pb;
        return p.value(a, fId).toInt() < p.value(b, fId).toInt();
    });
    // The order is settled before the first number is overwritten. With step 10 three positions
    // become "010", "020" and "030".
    for (std::size_t i = 0; i < zeilen.size(); ++i)
        p.setValue(zeilen[i], fPos, positionsnummerText(int(i + 1) * schritt));
    return speichern(p, QStringLiteral("Nummerieren"));
}

int gruppenLoeschen(db::DataSession& session, qint64 besid, qint64 gewaehlt, const LoeschDialog& dialog) {
    db::Database& database = session.database();
    QVector<LoeschZeile> zeilen;
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND ", G::pog_nid, G::pog_cgrp, G::kTable, G::pog_nbesid) +
                                    db::liveRows(database) + db::sqlText(u" ORDER BY {}, {}", G::pog_nsort, G::pog_nid),
                                {besid});
    while (q.next())
        zeilen.push_back({q.value(0).toLongLong() == gewaehlt, {q.value(1).toString().trimmed()}, q.value(0).toLongLong()});
    // A missing dialog function counts as cancelled, which ends with 0 and without the closing
    // message.
    const std::optional<QVector<qint64>> gewaehlte = dialog ? dialog(zeilen) : std::nullopt;
    if (!gewaehlte)
        return 0;
    int anzahl = 0;
    for (qint64 id : *gewaehlte) {
        // All ticked groups share one cursor alias; the requery loads the row of this id before it
        // is marked.
        db::Cursor& g = session.openTable(n(G::kTable), QStringLiteral("curposgrp_loeschen"), db::OpenSpec::byKey(n(G::pog_nid), id));
        g.requery(db::OpenSpec::byKey(n(G::pog_nid), id));
        // A group that can no longer be found is skipped and not counted.
        if (!g.first())
            continue;
        g.markDeleted();
        // The first failed save ends the loop; the count then covers the groups finished before
        // it.
        if (!speichern(g, QStringLiteral("Löschen")))
            break;
        // Runs after the group itself is stored, and is limited to this document's positions.
        session.updateWhere(n(B::kTable), {{n(B::bdt_npogid), 0}},
                            db::sqlText(u"{} = ? AND {} = ?", B::bdt_npogid, B::bdt_nbesid), {id, besid});
        ++anzahl;
    }
    session.close(QStringLiteral("curposgrp_loeschen"));
    frame::basemsgbox(frame::eintraege(anzahl) + QStringLiteral(" gelöscht"), frame::IconInformation, QStringLiteral("Löschen"));
    return anzahl;
}

QVector<qint64> positionenLoeschen(db::DataSession& session, db::Cursor& p, qint64 besid, const LoeschDialog& dialog) {
    // Taken before anything moves the cursor. Without a current row it is 0, and no row starts
    // ticked.
    const qint64 aktuell = p.eof() || p.bof() ? 0 : p.id();
    QVector<LoeschZeile> zeilen;
    // A set, so a parent named by several positions is recomputed once.
    QSet<qint64> eltern;
    const int fId = p.fieldIndex(n(B::bdt_nid)), fParent = p.fieldIndex(n(B::bdt_nparent));
    for (int row : zeilenDes(p, besid)) {
        const qint64 id = p.value(row, fId).toInt();
        if (const qint64 parent = p.value(row, fParent).toInt())
            eltern.insert(parent);
        // Just the first line of the position text goes into the list.
        const QString text = p.value(row, p.fieldIndex(n(B::bdt_mpos))).toString().section(QLatin1Char('\n'), 0, 0).trimmed();
        zeilen.push_back({id == aktuell,
                          {p.value(row, p.fieldIndex(n(B::bdt_npos))).toString().trimmed(),
                           p.value(row, p.fieldIndex(n(B::bdt_cartnr))).toString().trimmed(), text,
                           p.value(row, p.fieldIndex(n(B::bdt_cabmess))).toString().trimmed()},
                          id});
    }
    const std::optional<QVector<qint64>> gewaehlte = dialog ? dialog(zeilen) : std::nullopt;
    QVector<qint64> geloescht;
    if (gewaehlte) {
        // An id the cursor no longer finds is left out of the result.
        for (qint64 id : *gewaehlte)
            if (p.locateById(id)) {
                p.markDeleted();
                geloescht << id;
            }
    }
    // The save also runs after a cancelled dialog, so pending edits in the position table are
    // stored then too. The parent sums follow only a successful save.
    if (speichern(p, QStringLiteral("Löschen")))
        for (qint64 parent : eltern)
            abrufmengeAktualisieren(session, parent);
    // Locating and deleting moved the cursor; it is put back on the first row.
    p.first();
    return geloescht;
}

}  // namespace mivo::purchase
