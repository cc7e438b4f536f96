#pragma once

#include "platform/db/Decimal.h"
#include "platform/report/Rows.h"
#include "sales/documents/Auftragswert.h"

#include <QDate>
#include <QString>
#include <optional>
#include <unordered_map>
#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::sales::print {

// A sales document's stored rows as the print of one record uses them.
struct Belegdaten {
    report::Rows kopf;        // the live document row, every column; no row when there is none
    report::Rows positionen;  // its live positions in key order, every column
    std::vector<bool> ohneRabatt;  // per position: a live `adtzusatz` row keeps it out of the separate discount
    std::optional<db::Decimal> ustSatz;  // rate of the VAT key's row, live or not; none without a row
    bool ustLebend = false;              // that row is live
    QString waehrung;  // `wae_ckbez` of the live currency row, trimmed
    int rgtyp2 = 0;    // `afz_nrgtyp2` of the first live `auftragzusatz` row

    // A header field by name (null when absent) and typed views of such values.
    expr::Value feld(const char* name) const;
    static QDate datum(const expr::Value& v);
    static QString text(const expr::Value& v);
};

// The value's inputs from a document's rows read ahead, as `sales::auftragswert` reads them.
sales::Wertkopf wertkopf(const Belegdaten& daten);
sales::Wertsummen wertsummen(const Belegdaten& daten);

// The documents of a print run, read ahead for several records at a time in two set queries
// (headers with their VAT rate, currency and kind of invoice; positions with their discount
// flag) instead of the handful of single-document queries each record's print makes. Rows
// read ahead serve only while nothing was written on the connection since: the window then
// starts again at the record asked for, one document wide, and widens while it serves.
class Belegvorrat {
public:
    // `reihenfolge`: the run's documents in print order.
    Belegvorrat(db::DataSession& session, std::vector<qint64> reihenfolge);

    // The stored rows of document `id`; nullptr while the session holds unsaved rows of
    // documents or positions, or shows deleted rows: the caller reads as the session shows them.
    const Belegdaten* daten(qint64 id);
    // After a write of the run's own that changed only document `id`'s header row (its totals),
    // begun when the connection's write count was `vorher`: the header is read again and the
    // rows read ahead stay valid when nothing else was written since they were read.
    void eigenerKopf(qint64 id, quint64 vorher);

private:
    bool nutzbar() const;
    void lesen(const std::vector<qint64>& ids, bool nurKopf);
    void vergessen();

    db::DataSession& session_;
    std::vector<qint64> reihenfolge_;
    std::unordered_map<qint64, std::size_t> platz_;  // first place of a document in the run
    std::unordered_map<qint64, Belegdaten> daten_;
    quint64 stand_ = 0;    // the write count the rows were read at
    std::size_t breite_ = 1;  // documents the next read takes
};

}  // namespace mivo::sales::print
