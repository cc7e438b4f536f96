#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>
#include <optional>
#include <vector>

namespace mivo::office {

// The ten arguments of the task editor `aufgab(nid, nkat, ddatum, czeit, ntyp, nadrid, naufid,
// nbesid, nBrgID, oData)`; missing ones count as 0 or empty. `oData` is a map with any of
// "aPerID" (list of person ids), "lPrivat", "nArtID", "cBetreff".
struct AufgabeAufruf {
    qint64 nid = 0;
    qint64 nkat = 0;
    QDate datum;      // start date of a new entry; invalid: today
    QString zeit;     // start time of a new entry; empty: the next half or full hour
    int typ = 0;      // kind of a new entry
    qint64 nadrid = 0;
    qint64 naufid = 0;
    qint64 nbesid = 0;
    qint64 nbrgid = 0;
    std::optional<std::vector<qint64>> personen;  // oData.aPerID
    std::optional<bool> privat;                   // oData.lPrivat
    qint64 artikel = 0;                           // oData.nArtID
    std::optional<QString> betreff;               // oData.cBetreff
};

AufgabeAufruf aufgabeAufruf(const QVariantList& args);

}  // namespace mivo::office
