/*
 * Answers which pay rates apply to a person on a date and checks edited rate periods before they
 * are stored. lohnAm() reads the person's periods in order of their start, takes the first one
 * that deckt() accepts and otherwise falls back to the person's own rates. zeitraeumePruefen()
 * works on the given list alone and needs no database. The number helpers at the end turn typed
 * text into values and are also used by the working-time models.
 */
#include "time/Loehne.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <algorithm>

namespace mivo::time {

namespace pel = fields::perlohn;
namespace per = fields::person;

namespace {
QDate alsDatum(const QVariant& v) {
    const QDate d = v.toDate();
    const QDate r = d.isValid() ? d : QDate::fromString(v.toString().left(10), Qt::ISODate);
    // Year 1 serves as the stored form of an empty date. Turning it into an invalid date matters,
    // since deckt() treats a missing start as open but a missing end as covering nothing.
    return r.isValid() && r.year() > 1 ? r : QDate();  // the empty date reads as none
}
}  // namespace

bool deckt(const Lohnzeitraum& z, const QDate& tag) {
    if (!z.bis.isValid() || !tag.isValid())
        return false;
    return (!z.von.isValid() || z.von <= tag) && tag <= z.bis;
}

std::vector<Lohnzeitraum> lohnzeitraeume(db::Database& db, qint64 person) {
    std::vector<Lohnzeitraum> r;
    db.read(db::sqlText(u"SELECT {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}, {}", pel::pel_nid,
                        pel::pel_dvon, pel::pel_dbis, pel::pel_nkalk, pel::pel_nstlohn, pel::kTable, pel::pel_nperid,
                        pel::pel_dvon, pel::pel_nid)
                .arg(db.falseLiteral()),
            {person}, [&](QSqlQuery& q) {
                while (q.next())
                    r.push_back({q.value(0).toLongLong(), alsDatum(q.value(1)), alsDatum(q.value(2)), q.value(3).toDouble(),
                                 q.value(4).toDouble()});
                return 0;
            });
    return r;
}

std::map<qint64, std::vector<Lohnzeitraum>> lohnzeitraeume(db::Database& db, const QVariantList& personen) {
    std::map<qint64, std::vector<Lohnzeitraum>> r;
    // Creates an entry for each person up front, so a lookup also succeeds for those without a row
    // in the result.
    for (const QVariant& p : personen)
        r[p.toLongLong()];
    // Without persons the query would contain an empty IN list, which standard SQL does not allow.
    if (personen.isEmpty())
        return r;
    db.read(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {} FROM {} WHERE {} IN (", pel::pel_nperid, pel::pel_nid, pel::pel_dvon,
                        pel::pel_dbis, pel::pel_nkalk, pel::pel_nstlohn, pel::kTable, pel::pel_nperid) +
                db::placeholders(personen.size()) +
                db::sqlText(u") AND \"row_deleted\" = %1 ORDER BY {}, {}, {}", pel::pel_nperid, pel::pel_dvon, pel::pel_nid).arg(db.falseLiteral()),
            personen, [&](QSqlQuery& q) {
                while (q.next())
                    r[q.value(0).toLongLong()].push_back({q.value(1).toLongLong(), alsDatum(q.value(2)), alsDatum(q.value(3)),
                                                          q.value(4).toDouble(), q.value(5).toDouble()});
                return 0;
            });
    return r;
}

Lohnsaetze lohnAm(db::Database& db, qint64 person, const QDate& tag) {
    // The first covering period decides, even if its rates are 0; its id lets the caller tell this
    // from the fallback.
    for (const Lohnzeitraum& z : lohnzeitraeume(db, person))
        if (deckt(z, tag))
            return {z.kalk, z.stlohn, z.id};
    // zeitraum stays 0 here. If the person has no row either, both rates are 0.
    Lohnsaetze s;
    const auto p = db.firstRow(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", per::per_nkalk, per::per_nstlohn, per::kTable,
                                           per::per_nid),
                               {person});
    if (p) {
        s.kalk = p->value(0).toDouble();
        s.stlohn = p->value(1).toDouble();
    }
    return s;
}

QString zeitraeumePruefen(const std::vector<Lohnzeitraum>& zeitraeume) {
    for (const Lohnzeitraum& z : zeitraeume)
        if (z.von.isValid() && z.bis.isValid() && z.bis < z.von)
            return QStringLiteral("Der Zeitraum vom %1 bis %2 endet vor seinem Beginn.")
                .arg(z.von.toString(QStringLiteral("dd.MM.yyyy")), z.bis.toString(QStringLiteral("dd.MM.yyyy")));
    // Compares each pair once. Both ends are included, so two periods are apart only if one ends
    // strictly before the other starts: 01.01. to 31.01. clashes with a start on 31.01. but not
    // with 01.02. An open start can never lie after another period's end, so two periods with open
    // starts always overlap.
    for (std::size_t i = 0; i < zeitraeume.size(); ++i)
        for (std::size_t j = i + 1; j < zeitraeume.size(); ++j) {
            const Lohnzeitraum& a = zeitraeume[i];
            const Lohnzeitraum& b = zeitraeume[j];
            if (!a.bis.isValid() || !b.bis.isValid())
                continue;  // covers no day
            const bool aVorB = b.von.isValid() && a.bis < b.von;
            const bool bVorA = a.von.isValid() && b.bis < a.von;
            if (!aVorB && !bVorA)
                return QString::fromUtf8(kZeitraeumeUeberschneiden);
        }
    return {};
}

// Empty text counts as 0, not as an error. The comma becomes a point before parsing, so "12,50"
// gives 12.5, while "1.234,50" ends up with two points and is refused. "1.234" is read as a
// decimal number, not as a thousand.
std::optional<double> zahlAusText(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty())
        return 0.0;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return d;
}

QString keineZahl(const QString& feld, const QString& text) {
    return QStringLiteral("„%1“ ist keine Zahl (%2). Es wurde nichts gespeichert.").arg(text.trimmed(), feld);
}

}  // namespace mivo::time
