#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace mivo::exchange::cad {

// One part from the ST block of a DSTV-NC file: the header lines 2 to 25 after the comment
// lines are removed. Texts keep the file's bytes (read as Latin-1, written back the same).
struct NcTeil {
    QString datei;  // the file it came from
    QString auftragsnr, zeichnungsnr, teilenr, posnr, werkstoff;
    int anzahl = 0;
    QString profil, profilart;
    double laenge = 0, breite = 0, fh = 0, fd = 0, bd = 0, radius = 0;
    double gewicht = 0, flaeche = 0, w1 = 0, w2 = 0, w3 = 0, w4 = 0;
    QString info1, info2, info3, info4;
};

// The captions of the 24 columns, in file order.
const QStringList& ncSpalten();
// The value of column `spalte` (0–23) as the grid shows it.
QString ncWert(const NcTeil& t, int spalte);

// Reads the ST block of one file; a German message naming file and line when it cannot.
struct NcLesung {
    std::optional<NcTeil> teil;
    QString fehler;
};
NcLesung ncDateiLesen(const QString& datei);

// The NC files of a folder (.nc and .nc1, any case), sorted by name.
QStringList ncDateien(const QString& ordner);

// All files of the folder read; the first error stops the read and nothing is taken over.
// `gelesen` is told each file before it is read (the wait text).
struct NcOrdner {
    QVector<NcTeil> teile;  // every part read, in file order
    QString fehler;
};
template <typename F>
NcOrdner ncOrdnerLesen(const QStringList& dateien, F&& gelesen) {
    NcOrdner o;
    for (const QString& d : dateien) {
        gelesen(d);
        NcLesung l = ncDateiLesen(d);
        if (!l.teil) {
            o.teile.clear();
            o.fehler = l.fehler;
            return o;
        }
        o.teile.push_back(std::move(*l.teil));
    }
    return o;
}

// Order number for every part when the first file names "-": the workstation's setting, else
// empty (the cutting list then carries zeros).
void ncAuftragsnrErsetzen(QVector<NcTeil>& teile, const QString& einstellung);

// The parts shown and written: at least 800 mm long, by profile, steel quality and length.
QVector<NcTeil> ncSchnittteile(const QVector<NcTeil>& teile);

// The saw optimiser's records $0, $1, the $2 per part (plates left out), the $3 per bar kind and
// $9, without separators. `aktuell` is the part the grid stands on (its order number goes into
// $1). A value too large for its field gives a message naming the part and no file.
struct OptiDatei {
    QByteArray inhalt;
    QString fehler;
};
OptiDatei optiSchreiben(const QVector<NcTeil>& teile, int aktuell);

// The bar length for a longest part: the first of 10000, 12000, 15000, 18000 greater than the
// part plus clamp length and cut width; 0 when none fits.
int stangenlaenge(double laengsterTeil);

}  // namespace mivo::exchange::cad
