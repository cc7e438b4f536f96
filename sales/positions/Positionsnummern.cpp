#include "sales/positions/Positionsnummern.h"

#include "platform/db/Cursor.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "sales/positions/PositionsSatz.h"
#include "schema/Fields.h"

#include <QSqlQuery>

#include <algorithm>
#include <limits>
#include <optional>

namespace mivo::sales {

namespace F = mivo::fields;
namespace P = F::auftragdetail;

namespace {

// The whole number a segment text begins with; none when it does not begin with a digit.
std::optional<qint64> ganzzahl(QStringView segment) {
    qint64 wert = 0;
    int ziffern = 0;
    for (const QChar ch : segment) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            break;
        if (wert > (std::numeric_limits<qint64>::max() - 9) / 10)
            break;  // beyond any position count; the value read so far stands
        wert = wert * 10 + (ch.unicode() - '0');
        ++ziffern;
    }
    if (ziffern == 0)
        return std::nullopt;
    return wert;
}

}  // namespace

int positionsSchritt(qint64 kundenSchritt, const QString& globalSchritte) {
    qint64 schritt = kundenSchritt;
    if (schritt == 0) {
        bool ok = false;
        schritt = globalSchritte.trimmed().toLongLong(&ok);
        if (!ok)
            schritt = 0;
    }
    if (schritt <= 0 || schritt > 1000000)
        return 1;
    return int(schritt);
}

int segmentBreite(int schritt) { return schritt >= 10 ? 4 : 3; }

QString segmentText(qint64 wert, int schritt) {
    return QStringLiteral("%1").arg(wert, segmentBreite(schritt), 10, QLatin1Char('0'));
}

QString naechsteHauptnummer(const QStringList& vorhandene, int schritt) {
    qint64 hoechste = 0;
    for (const QString& nr : vorhandene) {
        // ganzzahl() stops at the first point: the first segment decides.
        if (const auto wert = ganzzahl(nr.trimmed()))
            hoechste = std::max(hoechste, *wert);
    }
    return segmentText(hoechste + schritt, schritt);
}

QString naechsteUnternummer(const QStringList& vorhandene, const QString& eltern, int schritt) {
    const QString prefix = eltern.trimmed() + QLatin1Char('.');
    qint64 hoechste = 0;
    for (const QString& nr : vorhandene) {
        const QString t = nr.trimmed();
        if (!t.startsWith(prefix))
            continue;
        const QStringView rest = QStringView(t).mid(prefix.size());
        if (rest.contains(QLatin1Char('.')))
            continue;  // a grandchild, not a direct child
        if (const auto wert = ganzzahl(rest))
            hoechste = std::max(hoechste, *wert);
    }
    return prefix + segmentText(hoechste + schritt, schritt);
}

QString reklamationsnummer(const QStringList& vorhandene, const QString& quelle) {
    const QString basis = QStringLiteral("R-") + quelle.trimmed();
    bool basisBelegt = false;
    qint64 hoechste = 0;
    for (const QString& nr : vorhandene) {
        const QString t = nr.trimmed();
        if (t == basis) {
            basisBelegt = true;
            continue;
        }
        if (!t.startsWith(basis))
            continue;
        const QStringView rest = QStringView(t).mid(basis.size());
        bool nurZiffern = std::all_of(rest.begin(), rest.end(), [](QChar c) { return c.isDigit() && c.unicode() < 128; });
        if (nurZiffern)
            if (const auto wert = ganzzahl(rest))
                hoechste = std::max(hoechste, *wert);
    }
    if (!basisBelegt && hoechste == 0)
        return basis;
    return basis + QString::number(hoechste + 1);
}

QString nachtragsPosition(int auftragsart, qint64 nachtragsNr, const QString& sepposnrnachtrag,
                          const QString& vorschlag) {
    if (auftragsart != 10 || nachtragsNr <= 0 || sepposnrnachtrag.trimmed() != QLatin1String("1"))
        return {};
    return QStringLiteral("N%1-%2").arg(nachtragsNr).arg(vorschlag.trimmed());
}

QStringList dokumentNummern(db::Database& database, qint64 aufid) {
    QSqlQuery q = database.exec(
        db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND row_deleted = ", P::adt_npos, P::kTable, P::adt_naufid) +
            database.falseLiteral(),
        {aufid});
    QStringList nummern;
    while (q.next())
        nummern << q.value(0).toString();
    return nummern;
}

int unterpositionenUmnummerieren(db::Cursor& positionen, const QString& alt, const QString& neu) {
    const QString a = alt.trimmed(), n = neu.trimmed();
    if (n.isEmpty() || a == n)
        return 0;
    const int feld = positionen.fieldIndex(QString::fromUtf8(P::adt_npos));
    int geaendert = 0;
    for (int row = 0; row < positionen.rowCount(); ++row) {
        const QString nr = positionen.value(row, feld).toString().trimmed();
        if (!istUnterposition(a, nr))
            continue;
        positionen.setValue(row, feld, db::Value(n + nr.mid(a.size())));
        ++geaendert;
    }
    return geaendert;
}

}  // namespace mivo::sales
