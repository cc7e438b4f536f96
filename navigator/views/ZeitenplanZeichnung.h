#pragma once

#include "navigator/views/ZeitenplanDaten.h"

#include <QColor>
#include <QRectF>
#include <functional>

namespace mivo::navigator::views {

// Fixed geometry of the chart: left area, header and row heights.
inline constexpr int kLinks = 380;
inline constexpr int kKopfhoehe = 32;
inline constexpr int kZeilenhoehe = 64;

// One drawn object, named as the chart reuses it (labels, lines, boxes, markers).
struct Element {
    enum class Art { Text, Linie, Bild, Box, Pause, Flaeche };
    Art art = Art::Text;
    QString name;
    QRectF rect;
    QColor farbe;        // fill (boxes, markers, shapes) or line colour
    bool rahmen = false;
    bool deckend = false;
    bool senkrecht = false;  // caption rotated by 90 degrees
    bool umbruch = false;
    int schrift = 0;     // font size; 0 = the view's
    QString text;
    QString tooltip;
    QString bild;        // picture name for Art::Bild ("kugel1", "kugel2", "schicht1")
    QString formular;    // opened on double click with `id`: "position", "tagplan", "bestell"
    qint64 id = 0;
    int ebene = 0;       // 1 in front, -1 behind
};

// One box drawn so far (`cursperr`).
struct Registerzeile {
    QDate tag;
    qint64 werker = 0;
    double start = 0, lang = 0;
    qint64 schritt = 0, raff = 0, position = 0;
    std::size_t element = 0;  // the box in Zeichnung::elemente
    std::vector<std::size_t> beiwerk;  // its shift picture and break shapes, moved with it
    int zeile = 0;            // sub-row
    int reihe = 0;            // the drawn chart row z
};

struct Geometrie {
    int ansicht = 1;     // 0 or 1 day, 2 week (hourly), 3 seven weeks (daily)
    int cellwidth = 14;
    int breite = 0, hoehe = 0;  // the drawing area
    // The width a caption's text takes in the view's type; empty: not known (nothing shortened).
    std::function<double(const QString&)> textbreite;
};

// The working-time model of a worker on a date as the boxes need it, and the break hours of a
// span; without the model services the view gives empty values.
struct Modelltag {
    QString von;  // azd_cvon hh:mm
    std::array<QString, 2> pausen;  // azd_cpause1, azd_cpause2 hh:mm-hh:mm
};
struct Zeitquellen {
    std::function<Modelltag(const QDate&, qint64 person)> wotag;
    std::function<double(const QDateTime&, const QDateTime&, qint64 person)> pause;  // hours
    QDateTime jetzt;
};

struct Zeichnung {
    std::vector<Element> elemente;
    std::vector<Registerzeile> register_;
    int zeilen = 0;        // chart rows N
    int gezeichnet = 0;    // rows drawn
    int scrollMax = 1;
    QString status;
};

// Box colours by state.
inline const QColor kOhneBuchung(222, 222, 222);
inline const QColor kGebucht(50, 228, 50);
inline const QColor kSchnellGebucht(50, 228, 228);
inline const QColor kUeberschritten(250, 140, 120);

// Days drawn: 1 in views 0 and 1, 7 in view 2, 43 in view 3.
int gezeichneteTage(int ansicht);
// Pixels of one day: 24 cells, one cell in view 3.
double tagesbreite(const Geometrie& g);

// `makeheader`: axis, grid, status captions and the row labels from `offset`; sets `gedruckt`.
void zeichneKopf(Zeitenplan& plan, const Geometrie& g, int offset, Zeichnung& z);
// `make_bestell`: delivery-date marker, overdue mark and purchase labels of row z on day j.
void zeichneBestellungen(const Zeitenplan& plan, const Geometrie& g, int z, int j, const QDate& tag, qint64 position,
                         const QDate& liefertermin, Zeichnung& out);
// `makebox`: one plan row as a box of row z on day j, appended to the register.
bool zeichneBox(const Zeitenplan& plan, const Geometrie& g, int z, int j, const QDate& tag, const Planzeile& zeile,
                const Zeitquellen& quellen, Zeichnung& out);
// `refresh_zeitenplan` without the load: header, then for each drawn row and day the markers
// and the boxes. `vorhanden` holds the plan rows that still exist.
Zeichnung zeichneZeitenplan(Zeitenplan& plan, const Geometrie& g, int offset, const QSet<qint64>& vorhanden,
                            const Zeitquellen& quellen);

// A break window "hh:mm-hh:mm" as minutes of the day; none for any other text.
std::optional<std::pair<int, int>> pausenfenster(const QString& text);

}  // namespace mivo::navigator::views
