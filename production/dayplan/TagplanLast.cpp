#include "production/dayplan/TagplanLast.h"

#include "production/dayplan/Werkerlast.h"

#include <algorithm>

namespace mivo::production::dayplan {

namespace {

Tageslast alsTageslast(const Werkerlast& l) {
    Tageslast out;
    for (const Lastsumme& s : l.summe) {
        Lastgitterzeile z;
        z.ressource = s.wer;
        z.name = s.name;
        z.kapazitaet = s.kapazitaet;
        z.geplant = s.geplant;
        z.auslastung = s.prozent;
        z.rot = s.rot;
        out.zeilen.push_back(z);
    }
    for (const Lastzeile& z : l.zeilen) {
        Lastdetail d;
        d.ressource = z.wer;
        d.tagid = z.tagid;
        d.resource = z.name;
        d.auftragpos = z.auftragpos;
        d.arbeitsschritt = z.arbeitsschritt;
        d.kunde = z.kunde;
        d.produkt = z.produkt;
        d.startzeit = z.startzeit;
        d.gesamtzeit = z.gesamtzeit;
        d.vorgabezeit = z.vorgabezeit;
        d.sortierung = z.sortierung;
        d.belegtBis = z.belegtBis;
        out.details.push_back(std::move(d));
    }
    return out;
}

}  // namespace

QString Lastgitterzeile::auslastungText() const { return dayplan::auslastungText(auslastung); }

std::vector<Lastdetail> Tageslast::detailsVon(qint64 ressource) const {
    std::vector<Lastdetail> out;
    for (const Lastdetail& d : details)
        if (d.ressource == ressource)
            out.push_back(d);
    std::stable_sort(out.begin(), out.end(), [](const Lastdetail& a, const Lastdetail& b) { return a.sortierung < b.sortierung; });
    return out;
}

Tageslast tageslast(db::Database& db, const QDate& tag, Lastsicht sicht, qint64 werk) {
    return alsTageslast(lastAufbauen(db, tag, sicht == Lastsicht::Maschinen ? Lastansicht::Maschine : Lastansicht::Person, werk));
}

Tageslast projekttageslast(db::Database& db, const QDate& tag) {
    return alsTageslast(lastAufbauen(db, tag, Lastansicht::Person, 0, Lastquelle::Auftraege));
}

}  // namespace mivo::production::dayplan
