#pragma once

namespace mivo::db {
class DataSession;
}

namespace mivo::frame {

// The switches that suppress or force the change history of one data session.
struct HistorySwitches {
    bool lno_rh_proc = false;        // mass changes: no history and no deletion log
    bool plallwaysrh = false;        // history in spite of lno_rh_proc
    bool plreal_no_rh_proc = false;  // takes the force of plallwaysrh back

    bool historyOn() const { return !lno_rh_proc || (plallwaysrh && !plreal_no_rh_proc); }
    // The force restores the history only; the deletion log stays off under lno_rh_proc.
    bool deletionLogOn() const { return !lno_rh_proc; }
};

enum class HistorySwitch { NoHistory, AlwaysHistory, RealNoHistory };

// The switches now in force for the session (all false without a scope).
HistorySwitches historySwitches(const db::DataSession& session);

// Sets one switch of the session while the scope lives and restores the former value after,
// also when the mass change throws.
//
//   HistorySwitchScope quiet(session, HistorySwitch::NoHistory);
class [[nodiscard]] HistorySwitchScope {
public:
    HistorySwitchScope(db::DataSession& session, HistorySwitch which, bool value = true);
    ~HistorySwitchScope();
    HistorySwitchScope(const HistorySwitchScope&) = delete;
    HistorySwitchScope& operator=(const HistorySwitchScope&) = delete;

private:
    const db::DataSession* session_;
    HistorySwitch which_;
    bool former_;
};

}  // namespace mivo::frame
