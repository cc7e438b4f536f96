/*
 * Loads the price steps of one shipping method and picks a transport price from them.
 * `preisstufen` does the database read, while `transportpreis` works only on the list it is given,
 * so a list once loaded can price several transports. The list is narrowed by country first, then
 * by postcode and weight, and the answer is a price or a message text.
 */
#include "sales/shipping/Transportkosten.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "schema/Fields.h"

#include <QSqlQuery>

#include <limits>

namespace mivo::sales::transport {

namespace T = mivo::fields::transportkosten;

namespace {

// The value of the digits a text begins with; 0 without leading digits.
qint64 zahlAmAnfang(const QString& text) {
    qint64 wert = 0;
    for (const QChar c : text) {
        if (!c.isDigit() || c.unicode() > 127)
            break;
        // Stops before `wert * 10 + 9` could exceed the qint64 range; numbers of up to 18 digits
        // always fit.
        if (wert > (std::numeric_limits<qint64>::max() - 9) / 10)
            break;  // longer than any postcode: the leading part decides
        wert = wert * 10 + (c.unicode() - '0');
    }
    return wert;
}

// A range bound read against a postcode of `laenge` characters.
qint64 grenze(const QString& text, int laenge) {
    QString t = text.trimmed();
    // Bounds take the postcode's length so that the numbers are comparable: for a five-character
    // postcode "8" is read as 80000 and "803311" as 80331.
    t = t.size() > laenge ? t.left(laenge) : t.leftJustified(laenge, QLatin1Char('0'));
    return zahlAmAnfang(t);
}

}  // namespace

QString laendercode(const QString& land) { return land.trimmed().leftJustified(2, QLatin1Char(' '), true); }

std::vector<Preisstufe> preisstufen(db::Database& database, qint64 vsdid) {
    const QString sql = db::sqlText(u"SELECT {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}",
                                    T::tra_cvon, T::tra_cbis, T::tra_ngewicht, T::tra_npreis, T::tra_cland, T::tra_mbereich,
                                    T::kTable, T::tra_nverid, T::tra_nid)
                            .arg(database.falseLiteral());
    QSqlQuery q = database.exec(sql, {vsdid});
    std::vector<Preisstufe> out;
    while (q.next())
        out.push_back({q.value(0).toString(), q.value(1).toString(), db::storedDecimal(q.value(2)),
                       db::storedDecimal(q.value(3)), q.value(4).toString(), q.value(5).toString()});
    return out;
}

Preis transportpreis(const std::vector<Preisstufe>& stufen, const QString& plz, const QString& land,
                     const db::Decimal& gewicht) {
    const QString code = laendercode(land);
    std::vector<const Preisstufe*> kandidaten;
    for (const Preisstufe& s : stufen)
        if (laendercode(s.land) == code)
            kandidaten.push_back(&s);
    if (kandidaten.empty())
        return {std::nullopt, QString::fromUtf8(kKeinLand)};

    const QString postleitzahl = plz.trimmed();
    const qint64 wert = zahlAmAnfang(postleitzahl);
    std::optional<db::Decimal> preis;
    const auto nimm = [&](const Preisstufe& s) {
        // The cheapest step wins, not the tightest: for weight 10, a limit of 20 at 9.00 loses to
        // a limit of 50 at 7.00.
        if (s.gewicht >= gewicht && (!preis || s.preis < *preis))
            preis = s.preis;
    };
    if (wert == 0) {
        // The empty check is needed because every QString contains the empty string, so a blank
        // postcode would match every area.
        for (const Preisstufe* s : kandidaten)
            if (!postleitzahl.isEmpty() && s->bereich.contains(postleitzahl, Qt::CaseInsensitive))
                nimm(*s);
    } else {
        const int laenge = int(postleitzahl.size());
        for (const Preisstufe* s : kandidaten)
            if (grenze(s->von, laenge) <= wert && wert <= grenze(s->bis, laenge))
                nimm(*s);
        // Also reached when a range includes the postcode but its weight limit is too low. Steps
        // without a range cannot match above, since their upper bound reads as 0 and `wert` is at
        // least 1 here.
        if (!preis)
            for (const Preisstufe* s : kandidaten)
                if (s->von.trimmed().isEmpty() && s->bis.trimmed().isEmpty())
                    nimm(*s);
    }
    if (!preis)
        return {std::nullopt, QString::fromUtf8(kKeineDaten)};
    return {preis, {}};
}

}  // namespace mivo::sales::transport
