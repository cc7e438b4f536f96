#include "navigator/views/KalenderRaster.h"

#include <QLocale>
#include <algorithm>
#include <array>
#include <cmath>

namespace mivo::navigator::views {

namespace {
const QLocale kDeutsch(QLocale::German, QLocale::Germany);
constexpr int kTitelZeile = 20;
constexpr int kSlots = 48;
}  // namespace

Monatsraster monatsraster(const QDate& imMonat, const QSize& ansicht) {
    Monatsraster r;
    const QDate first(imMonat.year(), imMonat.month(), 1);
    const QDate last = first.addMonths(1).addDays(-1);
    r.erster = first.addDays(1 - first.dayOfWeek());
    const QDate sunday = last.addDays(7 - last.dayOfWeek());
    r.wochen = int((r.erster.daysTo(sunday) + 1) / 7);
    r.spalte = std::max(61, ansicht.width() / 6);
    r.zeile = std::max(0, ansicht.height() - kTitelZeile) / r.wochen;
    return r;
}

QRect Monatsraster::zelle(const QDate& tag) const {
    const qint64 n = erster.daysTo(tag);
    if (n < 0 || n >= qint64(wochen) * 7)
        return {};
    const int woche = int(n / 7), wt = int(n % 7);
    const int top = kTitelZeile + woche * zeile;
    const int left = std::min(wt, 5) * spalte;
    const int halb = zeile / 2;
    if (wt == 5)
        return QRect(left, top, spalte, halb);
    if (wt == 6)
        return QRect(left, top + halb, spalte, zeile - halb);
    return QRect(left, top, spalte, zeile);
}

QString monatsSpaltentitel(int spalte) {
    if (spalte >= 5)
        return kDeutsch.dayName(6) + u'/' + kDeutsch.dayName(7);
    return kDeutsch.dayName(spalte + 1);
}

QString tagesTitel(const QDate& tag, const QDate& rasterErster) {
    QString t = QString::number(tag.day());
    if (tag == rasterErster || tag.day() == 1)
        t += QStringLiteral(". ") + kDeutsch.monthName(tag.month());
    return t;
}

int rollMaximum(int hoehe) { return std::max(8, int(std::lround(23.0 - (hoehe - 40) / 40.0)) + 1); }

QDate ersterKalendertag(const QDate& gewaehlt, int tage) { return tage == 1 ? gewaehlt : gewaehlt.addDays(1 - gewaehlt.dayOfWeek()); }

int tagesSpalte(int monatLinks, int tage) { return std::max(40, (monatLinks - kLinealBreite) / std::max(1, tage)); }

int slotAnzahl(int hoehe, int ersteStunde) { return std::max(0, std::min(hoehe / kSlotHoehe, 49 - 2 * ersteStunde)); }

QString slotZeit(int slot, int ersteStunde) {
    const int stunde = ersteStunde + (slot - 1) / 2;
    return QStringLiteral("%1:%2").arg(stunde, 2, 10, QLatin1Char('0')).arg(slot % 2 == 1 ? QStringLiteral("00") : QStringLiteral("30"));
}

QString spaltenTitel(const QDate& tag, int tage) {
    if (tage == 1)
        return kDeutsch.dayName(tag.dayOfWeek()) + QStringLiteral(", ") + QString::number(tag.day()) + QStringLiteral(". ") +
               kDeutsch.monthName(tag.month()) + u' ' + QString::number(tag.year());
    return kDeutsch.dayName(tag.dayOfWeek()).left(3) + QStringLiteral(", ") + QString::number(tag.day()) + QStringLiteral(". ") +
           kDeutsch.monthName(tag.month()).left(3);
}

std::vector<Terminlage> tageslayout(const std::vector<TagesTermin>& termine, const QDate& tag, int ersteStunde,
                                    int spaltenBreite) {
    struct Platz {
        int slot = 0, weitere = 0, stunde = 0, minute = 0;
        qint64 sekunden = 0;
    };
    std::vector<Platz> plaetze(termine.size());
    const QDateTime tagesEnde(tag, QTime(23, 59, 59));
    for (std::size_t i = 0; i < termine.size(); ++i) {
        const TagesTermin& t = termine[i];
        Platz& p = plaetze[i];
        if (t.beginn == tag) {
            p.stunde = t.zeit.left(2).toInt();
            p.minute = t.zeit.right(2).toInt();
        } else {
            p.stunde = ersteStunde;
        }
        p.slot = (p.stunde - ersteStunde) * 2 + 1 + (p.minute >= 30 ? 1 : 0);
        const QDateTime start(tag, QTime(std::clamp(p.stunde, 0, 23), std::clamp(p.minute, 0, 59)));
        const QDateTime ende = t.ende.isValid() ? std::min(t.ende, tagesEnde) : start;
        p.sekunden = start.secsTo(ende);
        // An entry whose end lies before its start covers no further slot.
        p.weitere = std::max<qint64>(0, (p.sekunden - 60) / 1800);
    }
    auto gueltig = [](const Platz& p) { return p.slot >= 1 && p.slot <= kSlots; };
    std::array<int, kSlots + 1> eins{}, zwei{};
    for (const Platz& p : plaetze) {
        if (!gueltig(p))
            continue;
        ++eins[std::size_t(p.slot)];
        for (int s = p.slot + 1; s <= std::min(kSlots, p.slot + p.weitere); ++s)
            eins[std::size_t(s)] = eins[std::size_t(p.slot)];
    }
    std::vector<Terminlage> out(termine.size());
    const int breite = spaltenBreite - 10;
    for (std::size_t i = 0; i < plaetze.size(); ++i) {
        const Platz& p = plaetze[i];
        if (!gueltig(p))
            continue;
        int n = 1;
        for (int s = p.slot; s <= std::min(kSlots, p.slot + p.weitere); ++s)
            n = std::max(n, eins[std::size_t(s)]);
        const int top = int(((p.stunde - ersteStunde) * 60 + p.minute) / 30.0 * kSlotHoehe) + 1;
        const qint64 minuten = std::max<qint64>(0, p.sekunden / 60);
        const int hoehe = std::max(kSlotHoehe, int(std::lround(minuten / 30.0 * kSlotHoehe)));
        const int left = 5 + zwei[std::size_t(p.slot)] * breite / n;
        out[i] = {true, QRect(left, top, breite / n - 2, hoehe)};
        ++zwei[std::size_t(p.slot)];
        for (int s = p.slot + 1; s <= std::min(kSlots, p.slot + p.weitere); ++s)
            zwei[std::size_t(s)] = zwei[std::size_t(p.slot)];
    }
    return out;
}

}  // namespace mivo::navigator::views
