#pragma once

#include "exchange/accounting/KhkRechnungen.h"
#include "platform/report/Rows.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace mivo::db {
class Database;
class DataSession;
class RecordLockService;
}  // namespace mivo::db

namespace mivo::exchange::accounting {

// The booking proof of the outgoing hand-over: four reports whose pages are numbered on from
// one confirmed proof to the next through the counter "Nachweis".

inline const QString kKhkNachweisZaehler = QStringLiteral("Nachweis");

// The cursors of the four reports, in print order: per document and tax code; all rows by
// revenue code; all rows by document; per revenue and tax code with the day's, the month's
// and the year's sums (the journal's earlier runs, not this one).
struct KhkNachweisBericht {
    QString name;
    report::Rows rows;
};
std::vector<KhkNachweisBericht> khkNachweisBerichte(db::Database& db, const std::vector<KhkNachweis>& nachweis, int monat, int jahr);

// Prints one report over its rows with the page offset `nseite`; the pages it printed, nullopt
// when it could not be made.
using KhkBerichtDrucker = std::function<std::optional<int>(const QString& bericht, const report::Rows& rows, int nseite)>;
// Through the report runner (preview), the offset given to the layout as `nseite`.
KhkBerichtDrucker khkBerichtDrucker();

// The counter row held under its record lock while the proof is printed and confirmed.
class KhkNachweisZaehler {
public:
    explicit KhkNachweisZaehler(db::Database& db);
    ~KhkNachweisZaehler();
    // Creates the row (value 0) when missing and takes its lock; false when another
    // workstation holds it (or no lock can be had).
    bool sperren();
    qint64 wert() const { return wert_; }
    // Inside the caller's transaction: the new value stored.
    void setzen(db::DataSession& session, qint64 wert);
    void freigeben();

private:
    db::Database& db_;
    std::unique_ptr<db::RecordLockService> locks_;
    qint64 zeile_ = 0, wert_ = 0;
    bool gesperrt_ = false;
};

// The proof rows appended to the journal `buchungsnachweise`, inside the caller's transaction.
void khkNachweisAnhaengen(db::DataSession& session, const std::vector<KhkNachweis>& nachweis);

}  // namespace mivo::exchange::accounting
