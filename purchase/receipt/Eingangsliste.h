#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>

#include <functional>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::purchase::receipt {

// One row of `curbestell`: a purchase position delivered in the period, with the sales order
// and the bill-of-material line it was bought for.
struct EingangslisteZeile {
    qint64 besNextid = 0;
    QDate dldate2;
    QString auftragnr, posnr;  // 30 characters each, blank when none
    db::Decimal nmenge2;
    QString mpos;
    qint64 bdtid = 0, nstuid = 0, nadtid = 0, naufid = 0, besNaufid = 0;
};

// The purchase positions of any document kind, cancelled ones included, delivered from `von`
// to `bis` (both included). The order number is the document's when it names an existing
// order, else the position's own order's, else that of the sales position it serves; the
// bill-of-material line is the one it was made from, else the first that names it.
std::vector<EingangslisteZeile> wareneingangsliste(db::Database& database, const QDate& von, const QDate& bis);

// `wareneingang()`: the period asked for (yesterday to today offered; the dialog leaves its dates
// in the two arguments), then the list.
using ZeitraumFrage = std::function<void(QDate& von, QDate& bis)>;
std::vector<EingangslisteZeile> wareneingang(db::Database& database, const ZeitraumFrage& frage, const QDate& heute = QDate::currentDate());

}  // namespace mivo::purchase::receipt
