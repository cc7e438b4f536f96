#pragma once

#include <QString>
#include <QStringList>
#include <array>

namespace mivo::masters::settings {

// The night-surcharge bands of the time recording: five per day kind, section "Zuschlag".
inline const QString kZuschlag = QStringLiteral("Zuschlag");
constexpr int kAlleTage = 12;
constexpr int kBaender = 5;

// The twelve day kinds, numbered from 1 ("Montag") to 12 ("Alle Tage").
const QStringList& tagarten();
// "von"/"bis"/"zuschlag" + band + "_" + day kind; no suffix for "Alle Tage" (`von2`, `von1_7`).
QString bandSchluessel(const QString& wert, int band, int tagart);

struct Band {
    QString von = QStringLiteral("00:00");
    QString bis = QStringLiteral("00:00");
    double zuschlag = 0;
};
using Baender = std::array<Band, kBaender>;

Baender baenderLaden(int tagart);
// "Ungültige Zeit " and the first time of the bands that is no time of day; empty when all are.
QString ungueltigeZeit(const Baender& b);
// Writes the five bands, only when every time is valid; else nothing, and the message.
QString baenderSchreiben(int tagart, const Baender& b);

}  // namespace mivo::masters::settings
