#pragma once

#include <QDate>
#include <QDateTime>
#include <QRect>
#include <QSize>
#include <QString>
#include <vector>

namespace mivo::navigator::views {

// The month view's grid: the weeks from the Monday of the month's first day to the Sunday of
// its last day, five columns for Monday to Friday and a sixth shared by Saturday (upper half)
// and Sunday.
struct Monatsraster {
    QDate erster;       // the Monday the grid starts on
    int wochen = 0;     // four to six
    int spalte = 61;    // column width
    int zeile = 0;      // cell height (a week's row)
    // The cell of a day inside the grid, under the 20-pixel title row; an invalid rectangle for
    // a day outside the grid.
    QRect zelle(const QDate& tag) const;
};
Monatsraster monatsraster(const QDate& imMonat, const QSize& ansicht);

// The view's title row: "Montag" ... "Freitag", "Samstag/Sonntag".
QString monatsSpaltentitel(int spalte);
// The day label: the day's number; the grid's first day and every first of a month add "."
// and the month's name.
QString tagesTitel(const QDate& tag, const QDate& rasterErster);

// The day, work-week and week view.
inline constexpr int kLinealBreite = 50;   // hour ruler
inline constexpr int kSlotHoehe = 20;      // one half hour
inline constexpr int kStundeHoehe = 40;    // the ruler's hour
// Scroll bar maximum: the larger of 8 and (23 - (height - 40) / 40, rounded) + 1.
int rollMaximum(int hoehe);
// The first day shown: the day itself for one day, else the Monday of its week.
QDate ersterKalendertag(const QDate& gewaehlt, int tage);
// Column width: (left edge of the month control - 50) / days, at least 40.
int tagesSpalte(int monatLinks, int tage);
// Half-hour slots: as many as the height holds at 20 pixels, at most 49 - 2 x first hour.
int slotAnzahl(int hoehe, int ersteStunde);
// A slot's time text ("07:00", "07:30"), slot numbers from 1.
QString slotZeit(int slot, int ersteStunde);
// The column title: "Mon, 5. Jan" for several days, "Montag, 5. Januar 2026" for one.
QString spaltenTitel(const QDate& tag, int tage);

// One entry as the day and week view places it.
struct TagesTermin {
    QString zeit;        // hh:mm
    QDate beginn;        // the entry's start date
    QDateTime ende;      // end date and time; invalid when it has none
};
// Where the entries of one day go, in the two passes over the day's rows: entries that share
// half hours share the column; an entry that began on an earlier day starts at the first hour
// shown, one beginning before the first hour shown is not drawn (`gezeigt` false).
struct Terminlage {
    bool gezeigt = false;
    QRect box;           // inside the day container
};
std::vector<Terminlage> tageslayout(const std::vector<TagesTermin>& termine, const QDate& tag, int ersteStunde,
                                    int spaltenBreite);

}  // namespace mivo::navigator::views
