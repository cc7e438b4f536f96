/*
 * Shows a borrowed cursor through a list of its row numbers. suchen() rebuilds that list, and
 * text() and id() translate a shown row through it, so row numbers from before a search no longer
 * hold. The constructor runs an empty search, which lists every visible row. The cursor is held by
 * reference and must outlive the object.
 */
#include "production/dayplan/Uebersicht.h"

#include "frame/nav/MenuBaum.h"
#include "platform/db/Cursor.h"

#include <QLocale>

namespace mivo::production::dayplan {

Uebersicht::Uebersicht(const db::Cursor& cursor) : cursor_(cursor) { suchen({}); }

int Uebersicht::spalten() const { return std::max(0, cursor_.fieldCount() - 1); }

QStringList Uebersicht::kopf() const {
    QStringList out;
    for (int i = 0; i < spalten(); ++i) {
        const QString name = cursor_.fields()[std::size_t(i)].name;
        out << (name.left(1).toUpper() + name.mid(1).toLower());
    }
    return out;
}

// `zeile` counts shown rows, and neither index is checked here. Numbers follow the field's
// decimals in German style: 1234.5 with two decimals reads "1.234,50".
QString Uebersicht::text(int zeile, int spalte) const {
    const db::Value v = cursor_.value(zeilen_[std::size_t(zeile)], spalte);
    switch (cursor_.fields()[std::size_t(spalte)].type) {
    case db::FieldType::Date:
        return v.toDate().isValid() ? v.toDate().toString(QStringLiteral("dd.MM.yyyy")) : QString();
    case db::FieldType::Numeric:
    case db::FieldType::Currency:
    case db::FieldType::Double:
        return QLocale(QLocale::German).toString(v.toDouble(), 'f', std::max(0, cursor_.fields()[std::size_t(spalte)].decimals));
    case db::FieldType::Logical:
        return v.toBool() ? QStringLiteral("ja") : QStringLiteral("nein");
    default:
        return v.toString().trimmed();
    }
}

void Uebersicht::suchen(const QString& suche) {
    zeilen_.clear();
    for (int r = 0; r < cursor_.rowCount(); ++r) {
        if (!cursor_.isVisible(r))
            continue;
        // An empty search passes at once and skips the columns; otherwise the first match ends the
        // loop. Numbers, dates and the id are not searched.
        bool passt = suche.isEmpty();
        for (int c = 0; !passt && c < spalten(); ++c) {
            const db::FieldType t = cursor_.fields()[std::size_t(c)].type;
            if (t == db::FieldType::Character || t == db::FieldType::Memo)
                passt = cursor_.value(r, c).toString().contains(suche, Qt::CaseInsensitive);
        }
        if (passt)
            zeilen_.push_back(r);
    }
}

qint64 Uebersicht::id(int zeile) const {
    if (zeile < 0 || zeile >= int(zeilen_.size()) || cursor_.fieldCount() == 0)
        return 0;
    return cursor_.value(zeilen_[std::size_t(zeile)], cursor_.fieldCount() - 1).toInt();
}

QString uebersichtFormular(const std::vector<nav::MenuBaumRow>& registry, int typ) {
    if (typ == 0)
        return {};
    // A row of the type with a blank form is passed over, so a later one can still supply the
    // name.
    for (const nav::MenuBaumRow& r : registry)
        if (r.nstatus == typ && !r.formular.trimmed().isEmpty())
            return r.formular.trimmed();
    return {};
}

}  // namespace mivo::production::dayplan
