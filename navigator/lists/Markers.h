#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <array>
#include <vector>

namespace mivo::navigator::lists {

// What the list needs to caption and picture its marker columns, read once per list build.
struct MarkerContext {
    int typeCode = 0;
    // Global settings by name ("nichtstreichen", "Bestell_Kugel_blau", "einkaufTeilAusweisen",
    // "toblin_din"); the free markers' labels under "Kugeln/<COLUMN>_<type>_kurzbezeichnung"
    // and "…_langbezeichnung". A missing setting reads as its default.
    QHash<QString, QString> settings;
    std::array<QString, 5> planningGroups;       // planning (40): group name per display slot 1–5, empty: none
    std::array<QString, 10> milestoneLabels;     // guarantees: short label (or caption) of milestones 1–10
    std::array<QString, 10> milestoneCaptions;
    QString costCoverCaption;                    // database caption of `auf_lkost`
    QHash<qint64, unsigned> markingColours;      // `kennzeichen`: id → 0xRRGGBB

    QString setting(const QString& name, const QString& fallback = QStringLiteral("0")) const {
        return settings.value(name, fallback);
    }
};

// How a marker column's header and cells look.
struct MarkerHeader {
    QString text;
    QString toolTip;
    bool symbolFont = false;  // the text is a Wingdings glyph
    QString picture;          // a header picture instead of text
    int width = 16;           // 0: hidden, -1: as the grid set-up laid it out
    bool resizable = false;
    bool keepCaption = false; // the column's own caption stays
    bool image = true;        // cells show pictures (not `f`, `farbe`, not an ordinary `p18`)
};

// The marker columns by name: `f`, `farbe`, `sortierung`, `tendenz`, `p0`…`p19`, "x" plus one character.
bool isMarkerColumn(const QString& name);
MarkerHeader markerHeader(const QString& column, const MarkerContext& context);
// The picture file of a cell (empty: no picture). Pictures are named by their files,
// e.g. "kugel1.bmp" (green ball), "kugel2.bmp" (red ball).
QString markerPicture(const QString& column, const QVariant& value, const MarkerContext& context);
// The attendance columns hold the name of the image to show ("image2", "zzzimage6" …).
QString attendancePicture(const QString& imageName, bool presenceColumn);

// The legend buttons of a list (at most ten), in the order they are shown.
struct LegendButton {
    QString caption;
    QString picture;
};
std::vector<LegendButton> legendButtons(int typeCode);

}  // namespace mivo::navigator::lists
