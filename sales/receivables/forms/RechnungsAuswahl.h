#pragma once

#include <QVariant>

class QWidget;

namespace mivo::db {
class Database;
}

namespace mivo::sales {

// `auswahl_rechnungen`: a tick list of the payer's invoices and credit notes (kinds 13, 51 and
// 913), the ids of `mrg` ticked. Returns the ticked ids as text, one a line, or an invalid value
// when cancelled.
QVariant auswahlRechnungen(QWidget* parent, db::Database& database, qint64 zahler, const QString& mrg);

}  // namespace mivo::sales
