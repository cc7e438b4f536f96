/*
 * Manages which columns the tree shows, in which order and how wide, and keeps that in the
 * workstation settings. The column name itself is part of each settings key, so a renamed column
 * starts again with its defaults. `standardspalten` supplies the defaults, `ladecolumn` lays the
 * stored values over them, and `savecolumn` writes the list back; `spaltenDialog` edits the list
 * between two such saves.
 */
#include "articles/bom/Baumspalten.h"

#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"

#include <QStringList>
#include <algorithm>

namespace mivo::articles::bom {

namespace {

// The key is the column name plus a suffix, for example "Menge" and "weite" give "Mengeweite".
QString einstellung(const QString& name, const char* art, const QString& vorgabe) {
    return frame::getsetting(name + QString::fromUtf8(art), vorgabe).toString().trimmed();
}

// The result points into the caller's vector and is valid only while that vector lives unchanged;
// null means that no standard column has this name.
const Standardspalte* finden(const QString& name, const std::vector<Standardspalte>& standard) {
    for (const Standardspalte& s : standard)
        if (s.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

}  // namespace

std::vector<Standardspalte> standardspalten(const Spaltenwahl& wahl) {
    // The order here is the default order. "Pos" and "Pos." are different settings keys, so each
    // variant keeps its own width and place.
    std::vector<Standardspalte> s = {
        {wahl.optimierung ? QStringLiteral("Pos") : QStringLiteral("Pos."), 65, false},
        {QStringLiteral("Nr"), 70, false},
        {QStringLiteral("Bezeichnung"), 200, false},
        {QStringLiteral("Menge"), 40, true},
        {QStringLiteral("Preis"), 70, true},
        {QStringLiteral("Gesamt"), 70, true},
        {QStringLiteral("PA"), 20, false},
        {QStringLiteral("BS"), 20, false},
        {QStringLiteral("ZgNr"), 70, false},
        {QStringLiteral("Bestand"), 50, true},
        {QStringLiteral("Länge"), 50, true},
        {QStringLiteral("Breite"), 50, true},
        {QStringLiteral("Stärke"), 50, true},
    };
    // Optional columns go to the end, so the default places 1 to 13 stay the same whatever is
    // switched on.
    if (wahl.revision)
        s.push_back({QStringLiteral("Rev"), 50, false});
    if (wahl.extraSpalten) {
        s.push_back({QStringLiteral("Lohn"), 50, true});
        s.push_back({QStringLiteral("Herstellkosten"), 50, true});
    }
    return s;
}

std::vector<Baumspalte> ladecolumn(const std::vector<Standardspalte>& standard) {
    std::vector<Baumspalte> liste;
    for (std::size_t i = 0; i < standard.size(); ++i) {
        const QString& name = standard[i].name;
        Baumspalte b;
        b.bezeichnung = name;
        // Only the exact text "1" shows a column; any other stored value hides it.
        b.sichtbar = einstellung(name, "spalte", QStringLiteral("1")) == u"1";
        bool ok = false;
        const int nr = einstellung(name, "sort", QString::number(i + 1)).toInt(&ok);
        b.nummer = ok ? nr : int(i + 1);
        liste.push_back(b);
    }
    // Places can clash: if "Lohn" was saved at 14 and "Rev" is then switched on with the default
    // 14, the stable sort keeps the standard order and puts "Rev" first. `nummer` is not
    // renumbered afterwards.
    std::stable_sort(liste.begin(), liste.end(), [](const Baumspalte& a, const Baumspalte& b) { return a.nummer < b.nummer; });
    return liste;
}

void savecolumn(const std::vector<Baumspalte>& liste, const std::vector<Baumbreite>& baum) {
    for (std::size_t i = 0; i < liste.size(); ++i) {
        // The place comes from the index in the list; `nummer` is not consulted.
        frame::savesetting(liste[i].bezeichnung + QStringLiteral("spalte"), liste[i].sichtbar ? QStringLiteral("1") : QStringLiteral("0"));
        frame::savesetting(liste[i].bezeichnung + QStringLiteral("sort"), QString::number(i + 1));
    }
    // Widths are written only for columns the tree currently holds, so a hidden column keeps its
    // stored width.
    for (const Baumbreite& b : baum)
        for (const Baumspalte& s : liste)
            if (s.bezeichnung.trimmed().compare(b.kopf.trimmed(), Qt::CaseInsensitive) == 0) {
                frame::savesetting(s.bezeichnung + QStringLiteral("weite"), QString::number(b.weite));
                break;
            }
}

int spaltenweite(const QString& name, const std::vector<Standardspalte>& standard) {
    const Standardspalte* s = finden(name, standard);
    bool ok = false;
    // A stored width that is no number, 0 or negative falls back to the standard width.
    const int w = einstellung(name, "weite", QString::number(s ? s->weite : 70)).toInt(&ok);
    return ok && w > 0 ? w : (s ? s->weite : 70);
}

bool rechtsbuendig(const QString& name, const std::vector<Standardspalte>& standard) {
    const Standardspalte* s = finden(name, standard);
    return s && s->rechts;
}

SpaltenAusgang spaltenDialog(std::vector<Baumspalte>& liste, const std::vector<Standardspalte>& standard,
                             const std::vector<Baumbreite>& baum, const std::function<void(const QString&, int)>& breiteSetzen) {
    // Saving before the dialog opens keeps the widths dragged in the tree even if the user
    // cancels.
    savecolumn(liste, baum);
    std::vector<frame::ColumnInfo> spalten;
    for (std::size_t i = 0; i < liste.size(); ++i)
        spalten.push_back({liste[i].sichtbar, liste[i].bezeichnung, true, int(i + 1), {}});
    const std::optional<frame::ColumnChoice> wahl = frame::spalten(spalten, false);
    SpaltenAusgang ausgang = SpaltenAusgang::Abbruch;
    std::vector<Baumbreite> breiten = baum;
    if (wahl && wahl->defaults) {
        liste.clear();
        for (std::size_t i = 0; i < standard.size(); ++i)
            liste.push_back({true, standard[i].name, int(i + 1)});
        for (Baumbreite& b : breiten)
            if (const Standardspalte* s = finden(b.kopf, standard)) {
                // The copy has to change as well, otherwise the final save would write the old
                // widths back over the standard ones.
                b.weite = s->weite;
                if (breiteSetzen)
                    breiteSetzen(b.kopf, s->weite);
            }
        ausgang = SpaltenAusgang::Standardwerte;
    } else if (wahl) {
        // The dialog determines the order, but only names already in the list are taken over.
        // `nummer` is counted from 1 as the entries are added.
        std::vector<Baumspalte> neu;
        for (const frame::ColumnInfo& c : wahl->columns)
            for (const Baumspalte& s : liste)
                if (s.bezeichnung == c.bezeichnung) {
                    neu.push_back({c.sichtbar, s.bezeichnung, int(neu.size() + 1)});
                    break;
                }
        for (const Baumspalte& s : liste)  // a column the dialog did not hand back keeps its place at the end
            if (std::none_of(neu.begin(), neu.end(), [&](const Baumspalte& x) { return x.bezeichnung == s.bezeichnung; }))
                neu.push_back({s.sichtbar, s.bezeichnung, int(neu.size() + 1)});
        liste = std::move(neu);
        ausgang = SpaltenAusgang::Ok;
    }
    savecolumn(liste, breiten);
    return ausgang;
}

QStringList sichtbareSpalten(const std::vector<Baumspalte>& liste) {
    QStringList out;
    for (const Baumspalte& s : liste)
        if (s.sichtbar)
            out << s.bezeichnung;
    return out;
}

}  // namespace mivo::articles::bom
