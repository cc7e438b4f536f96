#pragma once

#include <QDate>

namespace mivo::db {
class DataSession;
class Database;
}

namespace mivo::frame {

// The delivery date of a sales document as the main list shows it: the earliest date of its
// positions not fully delivered, else the document's own date.
struct DeliveryDate {
    QDate date;                 // invalid: none
    bool severalDates = false;  // more than one distinct open position date
    bool documentFound = false;
};
DeliveryDate orderDeliveryDate(db::Database& db, qint64 naufid, const QDate& listDate = {});

// `color_ltermin`: the text colour of the list's delivery-date cell, 0xRRGGBB: black when the
// date lies after today, else red (an empty date is red). It only reads: painting a list
// never writes.
unsigned color_ltermin(db::Database& db, qint64 naufid, const QDate& listDate, const QDate& today);

// Brings the document's `auf_dldate` up to date; called when its positions are saved. Returns
// true when the date changed.
bool updateOrderDeliveryDate(db::DataSession& session, qint64 naufid);

}  // namespace mivo::frame
