#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace mivo::exchange::cad {

// The position XML the construction program exports for one sales position, read whole before
// anything is written. Numbers take the leading numeric part of the text ("." as the point).
struct LogikalSubprofil {
    QString nummer, name;
    double gewicht = 0, umfang = 0, sichtflaeche = 0;
    int schale = 0;  // 1 inner shell, other values above 0 the outer one
};
struct LogikalBeschichtung {
    bool zweifarbig = false;        // from `BiColor`, else from `Color`
    QString typInnen, innen, typAussen, aussen;
    QString typ, farbe;             // one colour
};
struct LogikalProfil {
    QString nummer, name, teil;
    double menge = 0, laenge = 0;   // length in millimetres
    double schnittL1 = 0, schnittL2 = 0, schnittR1 = 0, schnittR2 = 0;
    bool gewoelbt = false;
    std::optional<double> kerbeL, kerbeR;  // only when the element has `NotchLeft`
    bool mitKindern = false;
    std::vector<LogikalSubprofil> subprofile;
    std::optional<LogikalBeschichtung> beschichtung;
};
struct LogikalTeilzeile {  // a fitting or accessory
    enum class Art { Stueck, Laenge, Ohne };
    QString nummer, name;
    double menge = 0;
    Art art = Art::Stueck;
};
struct LogikalGlas {
    QString name;
    double dicke = 0, menge = 0, breite = 0, hoehe = 0;
};
struct LogikalPosition {
    std::vector<LogikalProfil> profile;
    std::vector<LogikalTeilzeile> beschlaege, zubehoer;
    std::vector<LogikalGlas> glaeser;
    double preis = 0;
    // Per child of `Calculation`: for a `Wageprices` element the manufacturing minutes of its
    // children, nullopt for any other child.
    std::vector<std::optional<std::vector<double>>> zeiten;
};

// Nullopt with a German message when the file is not well-formed XML, has no `Position` or
// lacks one of its five sections.
std::optional<LogikalPosition> logikalPositionLesen(const QString& datei, QString& fehler);

// The leading number of an attribute's text; 0 without one.
double logikalZahl(const QString& text);

}  // namespace mivo::exchange::cad
