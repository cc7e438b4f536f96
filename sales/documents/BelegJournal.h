#pragma once

#include <QString>
#include <functional>

namespace mivo::db {
class Cursor;
class DataSession;
}

namespace mivo::sales {

// One change entry of a document (naufid) or of a position (nadtid, document 0).
struct JournalEintrag {
    qint64 naufid = 0;
    qint64 nadtid = 0;
    int nstatus = 0;  // kind: 1..5 check flags, 1001..1006 free markers, 2001 delivery date, 2010 position date
    QString wert;     // jou_mbem
    QString tag;      // jou_ctag of a flag change ("Erledigt")
};

// The entries are rows of the session's buffered cursor "journal": they are written by the
// save's one commit with the rest of the document and dropped when the change is cancelled.
// With `begruendung` and global setting "Pflichteingabe Journal" "1" the reason dialog asks for
// contact and reason. Returns the new row's key.
qint64 journal(db::DataSession& session, const JournalEintrag& eintrag, bool begruendung = false);

// A flag change of the document: tag and text ("Erledigt", "Haken gesetzt").
qint64 SaveChangeIntoJournal(db::DataSession& session, qint64 naufid, const QString& tag, const QString& text);

// The tool tip: the entries of the kind (or of the tag), newest first, pending ones included;
// empty without entries. Entries whose user is unknown are left out.
QString toolshow(db::DataSession& session, qint64 naufid, qint64 nadtid, int nstatus);
QString GetToolTipTextFromJournal(db::DataSession& session, qint64 naufid, const QString& tag);

// The reason dialog: fills jou_cansprech and jou_mtext of the cursor's current row. The forms
// register it; without one the entry is kept without a reason.
void setJournalBegruendung(std::function<void(db::Cursor& journal)> dialog);

}  // namespace mivo::sales
