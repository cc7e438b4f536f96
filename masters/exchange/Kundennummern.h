#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::masters::exchange {

// Gives each address a new customer number of the key's range, one address after the other
// (each stored at once, without change history). `weiter(erledigt, nummer)` is asked after
// each; false stops. Stops also when the range gives no number. Returns how many were renumbered.
int neueKundennummern(db::DataSession& session, const std::vector<qint64>& ids, const QString& key,
                      const std::function<bool(int erledigt, const QString& nummer)>& weiter = {});

}  // namespace mivo::masters::exchange
