#pragma once

#include <QDate>
#include <QString>

#include <vector>

namespace mivo::db {
class DataSession;
class Database;
}  // namespace mivo::db

namespace mivo::purchase::fromsales {

// Filing and numbering of a document that a routine makes (not the entry form): the folder of
// the target type code whose text equals the folder last chosen in the navigator, within its
// current business unit; with exactly one such folder the document is filed there and numbered
// from its range, otherwise numbered from the range of the type code's registry key and filed
// nowhere. Every write happens inside the caller's open transaction, so a failure later in the
// document's save takes the filing and the number back with it.

struct Ablageort {
    qint64 ordner = 0;   // the folder (kategorien) the document is filed in; 0 = none
    QString schluessel;  // the key the number is drawn from (folder key, else registry key)
};

// The key of the first navigator registry row of the type code; empty when none.
QString registerSchluessel(int typ);

// Where a new document of the type code goes, from the navigator's business unit and folder text.
Ablageort ablageort(db::Database& db, int typ);

// Files the purchase document `besId` (type code `typ`) and draws its final number into
// `bes_nextid`. Returns the number, empty when the range could not give one (the number
// routine has said why). Must run inside the caller's transaction.
QString bestellungAblegen(db::DataSession& session, int typ, qint64 besId, const QDate& datum);

// The burn document's number for a sales document number: the letter ("B" burn order, "A" burn
// request) before the number, cut to the number field; while a sales document holds it, the
// same with "-1" ... "-99"; when all are taken, "-100" unchecked. Drawn under a lock held until
// the caller's transaction ends, so two workstations making one for the same order at the same
// moment get different numbers.
QString brennNummer(db::Database& db, int art, const QString& auftragsnummer);

// One made document for the "Neu sind:" notice.
struct NeuerBeleg {
    QString nummer;
    int art = 0;
};

// "Neu sind:", a line break, then each number trimmed and a line break.
QString neuSindText(const std::vector<NeuerBeleg>& neu);

// After a run: when documents were made and the global setting `titel` in lower case (section
// "Benachrichtigungen") names a recipient, opens the mail form `email1` with that recipient, the
// subject "Neue " + titel, the notice and the attachments (one path per line, may be empty).
// True when the mail form was asked to open.
bool neuSindMelden(const QString& titel, const std::vector<NeuerBeleg>& neu, const QString& anhaenge = {});

}  // namespace mivo::purchase::fromsales
