#pragma once

#include <QString>
#include <QVariantMap>

namespace mivo::db {
class DataSession;
}

namespace mivo::sales::print {

// Writes flags of one document row (`bestell` by bes_nid, else `auftrag` by auf_nid) at once: in the
// caller's open table cursor when it holds the row (that row is saved), else straight through
// the commit pipeline. False, after the reason was shown, when the write failed.
bool flaggenSchreiben(db::DataSession& session, const QString& table, qint64 id, const QVariantMap& werte,
                      bool speichern = true);

}  // namespace mivo::sales::print
