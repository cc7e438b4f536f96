#pragma once

#include "platform/db/Decimal.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::sales {

// One time booking on an order position a position of the document was made from.
struct ZeitZeile {
    QString pos, name, arbeitsschritt, status;
    QDateTime beginn, ende;  // ende only for a finished booking (kind 2)
    db::Decimal gefertigt, sollzeit;
    db::Decimal istzeit;     // the quantity taken over; the booking keeps its hours
    bool auswahl = false;
    bool berechnet = false;  // some position bills the booking already
    qint64 tagid = 0, adtid = 0, perid = 0, istid = 0;
    QString persnr;
};

// The bookings of kinds 1 to 6 on the day plans of the document's source positions
// (`adt_nadtid2`), with a known employee; newest first, then by position number.
std::vector<ZeitZeile> zeitZeilen(db::DataSession& session, qint64 naufid);

// The rows shown with "berechnete ausblenden" ticked or not.
std::vector<const ZeitZeile*> sichtbareZeilen(const std::vector<ZeitZeile>& zeilen, bool berechneteAusblenden);

// OK of the dialog: each selected row becomes an hour position of the document, numbered by the
// whole-number rule, priced by the employee's article (number = personnel number) in the
// document's price group, linked to the booking. A row without employee article is told and
// skipped. All in one transaction. Returns the new positions; none selected: the message and none.
std::vector<qint64> zeitenUebernehmen(db::DataSession& session, qint64 naufid, const std::vector<const ZeitZeile*>& zeilen);

}  // namespace mivo::sales
