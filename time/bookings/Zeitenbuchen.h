#pragma once

#include <QDateTime>
#include <QString>

namespace mivo::db {
class DataSession;
}

namespace mivo::time::bookings {

// One model band's part of a work booking: from, to and hours (before breaks).
struct Bandanteil {
    QDateTime von, bis;
    double stunden = 0;
};
// The part of [beginn, ende] inside the band `bandVon`-`bandBis` (hours*100+minutes; a to
// before the from runs past midnight), over every day the booking touches.
Bandanteil bandanteil(const QDateTime& beginn, const QDateTime& ende, int bandVon, int bandBis);

// `ZeitenBuchen`(person, day id, ...): the day's computed bookings in `istzeit` from its
// originals in `istzeit2`: one copy per original (`ist_nistid2`, `ist_lub`), hours without
// times placed one after another from the day's start when `zeitenbuchen_zeitenVerteilen` is
// "1", and per band of the person's model that overlaps a work booking one booking of the
// band's wage type (overlap hours less breaks). A second run replaces the computed bookings of
// the first; everything is committed together. The flags change nothing.
bool zeitenBuchen(db::DataSession& session, qint64 person, qint64 tagId, QString* fehler = nullptr);

}  // namespace mivo::time::bookings
