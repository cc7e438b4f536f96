#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace mivo::masters::settings {

// The pages "Texte", "Nachkalk." and "Vorkalk." are kept by rule: every box of the page that
// carries a key in its tag is one setting of the page's section, so a box added with a key
// joins without code. The rules of each page for a missing key, numbers and blanks are here.
enum class Tagseite { Texte, Nachkalk, Vorkalk };

struct Tagbox {
    const char* key;
    const char* block;  // heading of the group the box stands in
    const char* label;  // empty: the key is the row's label
    bool zahl = false;  // a number box
};

QString tagAbschnitt(Tagseite seite);
// The boxes of the page as laid out, in load and save order.
const std::vector<Tagbox>& tagBoxen(Tagseite seite);
// "Vorkalk." takes a key holding "wert" as a number whatever the box says.
bool tagIstZahl(Tagseite seite, const QString& key, bool alsZahl);

// The text a box shows for the stored value (nullopt: key missing).
QString tagAnzeige(Tagseite seite, const QString& key, bool zahl, const std::optional<QString>& gespeichert);
// The text written for the box's text.
QString tagSpeicherwert(Tagseite seite, bool zahl, const QString& boxtext);
// A number in its shortest German form ("12,5", "0").
QString kurzeZahl(double wert);

inline const QString kSchriftart = QStringLiteral("Schriftart Angebotstext");
inline const QString kSchriftgroesse = QStringLiteral("Schriftgröße Angebotstext");

// The font dialog's answer "name, size, style": the name (blanks removed, empty when none)
// and the size (0 when none).
struct Schriftwahl {
    QString name;
    double groesse = 0;
};
Schriftwahl schriftwahlLesen(const QString& ergebnis);

}  // namespace mivo::masters::settings
