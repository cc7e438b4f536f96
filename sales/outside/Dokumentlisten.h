#pragma once

#include <QString>

namespace mivo::db {
class Database;
}

namespace mivo::sales::outside {

// The case a document belongs to: the document row whose number equals `auf_cvorgang` exactly;
// 0 when the document has none or it is not found.
qint64 vorgangVon(db::Database& database, const QString& cvorgang);

// "Postausgang": the attachments of the tasks of the document and of every document holding a
// position taken from one of its positions. Tasks of the same date and subject count once (the
// same mail logged on several documents); newest date first; each group's list trimmed and
// followed by a line break.
QString postausgang(db::Database& database, qint64 belegId);

}  // namespace mivo::sales::outside
