/*
 * Decides from a fixed list of excluded tables whether an appended row counts as a new entry.
 */
#include "frame/data/NewEntryTables.h"

#include "schema/Fields.h"

#include <QStringList>

namespace mivo::frame {

namespace T = mivo::tables;

bool countsAsNewEntry(const QString& table) {
    static const QStringList notEntries{
        QString::fromUtf8(T::journal),  QString::fromUtf8(T::auftragdetail), QString::fromUtf8(T::bestelldetails),
        QString::fromUtf8(T::notizen),  QString::fromUtf8(T::histuser),      QString::fromUtf8(T::ntabelle),
        QString::fromUtf8(T::kommunikation)};
    // An unlisted table counts as an entry; upper and lower case are alike.
    return !notEntries.contains(table, Qt::CaseInsensitive);
}

}  // namespace mivo::frame
