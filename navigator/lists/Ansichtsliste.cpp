/*
 * Turns an outside view into a ResultSet: the name prefix identifies it, and each column's Qt type
 * gives its display kind.
 */
#include "navigator/lists/Ansichtsliste.h"

#include "office/documents/ExternDaten.h"
#include "navigator/lists/ListError.h"

namespace mivo::navigator::lists {

namespace {

ColumnKind artAus(const QMetaType& t) {
    switch (t.id()) {
    case QMetaType::Bool: return ColumnKind::Logical;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort: return ColumnKind::Integer;
    case QMetaType::Double:
    case QMetaType::Float: return ColumnKind::Number;
    case QMetaType::QDate: return ColumnKind::Date;
    case QMetaType::QDateTime: return ColumnKind::DateTime;
    // Types not named above, strings among them, are shown as text.
    default: return ColumnKind::Text;
    }
}

}  // namespace

// Spaces around the name and its case do not matter, so " ansicht_lager" counts as a view.
bool istAnsicht(const QString& table) { return table.trimmed().startsWith(QStringLiteral("ANSICHT_"), Qt::CaseInsensitive); }

ResultSet ansichtsliste(db::Database& db, const QString& name) {
    QString fehler;
    const std::optional<office::documents::Fremdtabelle> t = office::documents::ansichtLesen(db, name.trimmed(), fehler);
    if (!t)
        throw ListError(fehler);
    std::vector<ColumnKind> arten;
    for (const QMetaType& m : t->typen)
        arten.push_back(artAus(m));
    // The -1 says that there is no id column. The kinds follow the order of t->spalten.
    ResultSet rows(t->spalten, std::move(arten), -1);
    rows.setRows(t->zeilen);
    return rows;
}

}  // namespace mivo::navigator::lists
