/*
 * Describes the boxes of three settings pages and converts their values between stored text and
 * box text. tagBoxen lists the boxes, tagAbschnitt gives the section of a page, and tagIstZahl
 * decides whether a box is numeric. tagAnzeige turns stored text into box text and tagSpeicherwert
 * goes the other way; both need the same zahl value for a box, or its text would be turned into a
 * number in one direction only.
 */
#include "masters/settings/Tagseiten.h"

#include "frame/core/GlobalSettings.h"
#include "masters/settings/SyseinstWerte.h"

#include <QLocale>

namespace mivo::masters::settings {

QString tagAbschnitt(Tagseite seite) {
    switch (seite) {
    case Tagseite::Texte:
        return frame::kSystemSection;
    case Tagseite::Nachkalk:
        return QStringLiteral("Nachkalkulation");
    case Tagseite::Vorkalk:
        return QStringLiteral("Vorkalkulation");
    }
    return {};
}

const std::vector<Tagbox>& tagBoxen(Tagseite seite) {
    static const std::vector<Tagbox> texte = {
        {"Globaltext", "Textbezeichnungen Vertrieb:", ""},
        {"Preisbindung", "Textbezeichnungen Vertrieb:", ""},
        {"Baus. Arbeiten", "Textbezeichnungen Vertrieb:", ""},
        {"Preisbasis", "Textbezeichnungen Vertrieb:", ""},
        {"Grußformel", "Textbezeichnungen Vertrieb:", ""},
        {"Sonstige Texte 1", "Textbezeichnungen Vertrieb:", ""},
        {"Sonstige Texte 2", "Textbezeichnungen Vertrieb:", ""},
        {"Bürgschaftstext1", "Textbezeichnungen Bürgschaften:", ""},
        {"Bürgschaftstext2", "Textbezeichnungen Bürgschaften:", ""},
        {"Bürgschaftstext3", "Textbezeichnungen Bürgschaften:", ""},
        {"Bürgschaftstext4", "Textbezeichnungen Bürgschaften:", ""},
        {"Flex-Zusatz", "Textbezeichnungen für Flexible Zusatzfelder :", ""},
        {"Schriftart Angebotstext", "Formatierung für Vertriebstext", "Schriftart:"},
        {"Schriftgröße Angebotstext", "Formatierung für Vertriebstext", "Schriftgröße:", true},
    };
    static const std::vector<Tagbox> nachkalk = {
        {"Lohn", "Gruppenbezeichnungen:", ""},
        {"Material", "Gruppenbezeichnungen:", ""},
        {"Fremdleistungen", "Gruppenbezeichnungen:", ""},
        {"Maschinenkosten", "Gruppenbezeichnungen:", ""},
        {"Rückstellungen", "Gruppenbezeichnungen:", ""},
        {"sonstige Kosten", "Gruppenbezeichnungen:", ""},
        {"Materialzuschlag", "Vorgabe", "Materialzuschlag in %:", true},
        {"VK-Zuschlag", "Vorgabe", "VK-Zuschlag in %:", true},
    };
    // Built in a loop so that each name box is directly followed by its value box:
    // Aufschlagsbezeichnung1, Aufschlagswert1, and so on up to 6.
    static const std::vector<Tagbox> vorkalk = [] {
        std::vector<Tagbox> v;
        static const char* namen[] = {"Aufschlagsbezeichnung1", "Aufschlagsbezeichnung2", "Aufschlagsbezeichnung3",
                                      "Aufschlagsbezeichnung4", "Aufschlagsbezeichnung5", "Aufschlagsbezeichnung6"};
        static const char* werte[] = {"Aufschlagswert1", "Aufschlagswert2", "Aufschlagswert3",
                                      "Aufschlagswert4", "Aufschlagswert5", "Aufschlagswert6"};
        for (int i = 0; i < 6; ++i) {
            v.push_back({namen[i], "Vorgabe für Aufschläge", "Bezeichnung"});
            v.push_back({werte[i], "Vorgabe für Aufschläge", "Wert in %", true});
        }
        // This group caption ends in a blank and so differs from the caption of the boxes above.
        v.push_back({"MK-Zuschlag", "Vorgabe für Aufschläge ", "MK-Zuschlag in %:"});
        v.push_back({"VK-Zuschlag", "Vorgabe für Aufschläge ", "VK-Zuschlag in %:"});
        return v;
    }();
    switch (seite) {
    case Tagseite::Texte:
        return texte;
    case Tagseite::Nachkalk:
        return nachkalk;
    case Tagseite::Vorkalk:
        break;
    }
    return vorkalk;
}

// For Vorkalk the key decides and the flag is ignored: Aufschlagswert1 is a number,
// Aufschlagsbezeichnung1 and VK-Zuschlag are text.
bool tagIstZahl(Tagseite seite, const QString& key, bool alsZahl) {
    if (seite == Tagseite::Vorkalk)
        return key.contains(QStringLiteral("wert"), Qt::CaseInsensitive);
    return alsZahl;
}

QString kurzeZahl(double wert) {
    QString t = QLocale(QLocale::German).toString(wert, 'f', 4);
    // The comma condition protects whole numbers: 100 is cut from "100,0000" to "100" and stops
    // there, keeping its own zeros. 12.5 ends as "12,5".
    while (t.contains(QLatin1Char(',')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char(','))))
        t.chop(1);
    // A tiny negative value such as -0.00001 rounds to zero but can keep its sign, which would
    // leave "-0".
    return t == u"-0" ? QStringLiteral("0") : t;
}

QString tagAnzeige(Tagseite seite, const QString& key, bool zahl, const std::optional<QString>& gespeichert) {
    // "Texte" and the captions of "Nachkalk." show their own key until a name is given.
    const bool keyAlsVorgabe = seite == Tagseite::Texte || (seite == Tagseite::Nachkalk && !zahl);
    // A stored empty text counts as given and is shown empty; only a missing one brings in the
    // key.
    QString v = gespeichert ? *gespeichert : (keyAlsVorgabe ? key : QString());
    // The box kSchriftart is the exception on this page: it stays empty instead of showing its
    // key.
    if (seite == Tagseite::Texte && key == kSchriftart && v == key)
        v.clear();
    // With nothing stored, a numeric box of Texte hands its key to zahlWert, which finds no number
    // and gives 0, so the box shows "0".
    if (zahl)
        return kurzeZahl(zahlWert(v));
    return v;
}

QString tagSpeicherwert(Tagseite seite, bool zahl, const QString& boxtext) {
    if (!zahl)
        return seite == Tagseite::Vorkalk ? boxtext : boxtext.trimmed();
    const double v = zahlWert(boxtext);
    // On Vorkalk a zero is stored as empty text, which tagAnzeige shows as "0" again; box text
    // that is no number ends the same way.
    return seite == Tagseite::Vorkalk && v == 0 ? QString() : kurzeZahl(v);
}

Schriftwahl schriftwahlLesen(const QString& ergebnis) {
    // "Name,12,x" gives the name and the size 12; further parts are ignored, and without a comma
    // the size is 0.
    const QStringList teile = ergebnis.split(QLatin1Char(','));
    Schriftwahl w;
    w.name = teile.value(0).trimmed();
    w.groesse = teile.size() > 1 ? zahlWert(teile.at(1)) : 0;
    return w;
}

}  // namespace mivo::masters::settings
