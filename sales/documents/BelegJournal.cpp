/*
 * Adds change entries to the session's buffered journal cursor and builds tool tip texts from
 * them. journal appends the row and SaveChangeIntoJournal is its short form for tags; neither
 * writes to the database itself. toolshow and GetToolTipTextFromJournal both end in tooltip, which
 * merges stored rows with those still in the buffer. The reason dialog is shared by the whole
 * process and has to be registered before journal can use it.
 */
#include "sales/documents/BelegJournal.h"

#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/NichtVerfuegbarImStatus.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/hooks/HookCatalog.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <algorithm>
#include <vector>

namespace mivo::sales {

namespace F = mivo::fields;
namespace J = F::journal;
namespace P = F::person;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

std::function<void(db::Cursor&)>& begruendungsDialog() {
    static std::function<void(db::Cursor&)> dialog;
    return dialog;
}

bool pflichtBegruendung() {
    return frame::getglobsetting(QStringLiteral("Pflichteingabe Journal"), QStringLiteral("0")).trimmed() == u"1";
}

// One cursor per session, found again under the table's name, collects the pending entries. If it
// has to be opened, it starts without stored rows, since appending needs none.
db::Cursor& journalCursor(db::DataSession& session) {
    if (db::Cursor* c = session.cursor(n(J::kTable)))
        return *c;
    return session.openTable(n(J::kTable), n(J::kTable), db::OpenSpec::none());
}

// First line without its carriage return: "Alt\r\nNeu" gives "Alt".
QString ersteZeile(const QString& text) { return text.section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char('\r')).trimmed(); }

struct Zeile {
    QDateTime zeit;
    int user = 0;
    QString wert, ansprech, grund;
};

// Which entries a tool tip lists: by kind and owner, or by tag and document.
struct Auswahl {
    qint64 naufid = 0, nadtid = 0;
    int nstatus = 0;
    QString tag;
    // With a tag, position and kind are ignored; without one all three numbers must agree. For {0,
    // 12, 2010, ""} an entry of document 0, position 12, kind 2010 passes, one of position 13 does
    // not.
    bool passt(qint64 auf, qint64 adt, int st, const QString& t) const {
        if (!tag.isEmpty())
            return auf == naufid && t.trimmed() == tag;
        return auf == naufid && adt == nadtid && st == nstatus;
    }
};

QString tooltip(db::DataSession& session, const Auswahl& a) {
    db::Database& database = session.database();
    std::vector<Zeile> zeilen;
    db::Cursor& pending = journalCursor(session);
    // Keys of all buffered rows, deleted ones included: the buffer's state wins over the stored
    // row, so an entry is neither listed twice nor brought back after its deletion in the buffer.
    std::vector<qint64> pendingIds;
    for (int r = 0; r < pending.rowCount(); ++r)
        pendingIds.push_back(pending.value(r, pending.fieldIndex(n(J::jou_nid))).toInt());
    {
        // The query narrows by document alone; passt does the rest, so stored and buffered rows go
        // through the same test.
        const QString full = db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1",
                                         J::jou_nid, J::jou_naufid, J::jou_nadtid, J::jou_nstatus, J::jou_ctag, J::jou_derst,
                                         J::jou_nuser, J::jou_mbem, J::jou_cansprech, J::jou_mtext, J::kTable, J::jou_naufid)
                                 .arg(database.falseLiteral());
        QSqlQuery q = database.exec(full, {a.naufid});
        while (q.next()) {
            if (std::find(pendingIds.begin(), pendingIds.end(), q.value(0).toLongLong()) != pendingIds.end())
                continue;
            if (!a.passt(q.value(1).toLongLong(), q.value(2).toLongLong(), q.value(3).toInt(), q.value(4).toString()))
                continue;
            // The time may arrive as text instead of a date-time value. Its first 19 characters
            // are read as yyyy-MM-ddTHH:mm:ss, so fractions of a second are cut off before
            // parsing.
            const QVariant t = q.value(5);
            zeilen.push_back({t.typeId() == QMetaType::QDateTime ? t.toDateTime() : QDateTime::fromString(t.toString().left(19), Qt::ISODate),
                              q.value(6).toInt(), q.value(7).toString(), q.value(8).toString(), q.value(9).toString()});
        }
    }
    auto v = [&](int r, const char* f) { return pending.value(r, pending.fieldIndex(n(f))); };
    for (int r = 0; r < pending.rowCount(); ++r) {
        if (pending.rowAt(r).deleted)
            continue;
        if (!a.passt(v(r, J::jou_naufid).toInt(), v(r, J::jou_nadtid).toInt(), int(v(r, J::jou_nstatus).toInt()),
                     v(r, J::jou_ctag).toString()))
            continue;
        zeilen.push_back({v(r, J::jou_derst).toDateTime(), int(v(r, J::jou_nuser).toInt()), v(r, J::jou_mbem).toString(),
                          v(r, J::jou_cansprech).toString(), v(r, J::jou_mtext).toString()});
    }
    // Newest first; entries with equal times keep their order, stored ones ahead of buffered ones.
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const Zeile& x, const Zeile& y) { return x.zeit > y.zeit; });
    const QString nameSql = db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", P::per_cname, P::kTable, P::per_nid);
    const bool mitGrund = pflichtBegruendung();
    QString text;
    for (const Zeile& z : zeilen) {
        QSqlQuery q = database.exec(nameSql, {z.user});
        if (!q.next())
            continue;
        text += z.zeit.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) + QLatin1Char(' ') + q.value(0).toString().trimmed() +
                QStringLiteral(" >> ") + ersteZeile(z.wert) + QLatin1Char('\n');
        // Depends on the setting now, not on the entry, so entries saved without a reason show
        // empty contact and reason lines.
        if (mitGrund)
            text += QStringLiteral("Ansprechpartner: ") + z.ansprech.trimmed() + QStringLiteral("\nBegründung: ") +
                    ersteZeile(z.grund) + QStringLiteral("\n\n");
    }
    return text;
}

}  // namespace

void setJournalBegruendung(std::function<void(db::Cursor&)> dialog) { begruendungsDialog() = std::move(dialog); }

namespace {
const hooks::Declaration kHooks("sales", {{"journalBegruendung", [] { return static_cast<bool>(begruendungsDialog()); }}});
}  // namespace

qint64 journal(db::DataSession& session, const JournalEintrag& e, bool begruendung) {
    db::Cursor& c = journalCursor(session);
    // The new row becomes the current one; the setValue calls below and the dialog work on it.
    const qint64 id = c.appendWithDefaults(true);
    // Read once, so that date and time stamp cannot fall on different days around midnight.
    const QDateTime now = QDateTime::currentDateTime();
    c.setValue(n(J::jou_naufid), e.naufid);
    c.setValue(n(J::jou_nadtid), e.nadtid);
    c.setValue(n(J::jou_nuser), qint64(frame::appContext().user.nuserlogin));
    c.setValue(n(J::jou_nstatus), e.nstatus);
    c.setValue(n(J::jou_ddatum), now.date());
    c.setValue(n(J::jou_derst), now);
    c.setValue(n(J::jou_mbem), db::Value::memo(e.wert));
    c.setValue(n(J::jou_ctag), e.tag);
    if (begruendung && pflichtBegruendung()) {
        if (begruendungsDialog())
            begruendungsDialog()(c);
        else
            frame::nichtVerfuegbarImStatus("journalBegruendung",
                                           QStringLiteral("Die Begründung zur Änderung ist in dieser Installation nicht verfügbar; der "
                                                          "Eintrag wird ohne Begründung gespeichert."));
    }
    return id;
}

// Position and kind stay 0, and no reason is asked for even when the setting demands one.
qint64 SaveChangeIntoJournal(db::DataSession& session, qint64 naufid, const QString& tag, const QString& text) {
    JournalEintrag e;
    e.naufid = naufid;
    e.tag = tag;
    e.wert = text;
    return journal(session, e);
}

QString toolshow(db::DataSession& session, qint64 naufid, qint64 nadtid, int nstatus) {
    return tooltip(session, {naufid, nadtid, nstatus, {}});
}

// An empty tag would switch passt to the comparison by kind, here with position 0 and kind 0.
QString GetToolTipTextFromJournal(db::DataSession& session, qint64 naufid, const QString& tag) {
    return tooltip(session, {naufid, 0, 0, tag});
}

}  // namespace mivo::sales
