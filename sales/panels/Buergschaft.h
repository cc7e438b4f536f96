#pragma once

#include <QVariantList>

#include <memory>
#include <optional>

namespace mivo::db {
class Cursor;
class DataSession;
class Database;
}  // namespace mivo::db

// The guarantee form `bürgschaft` without widgets: one guarantee row in a session of its own;
// OK checks and commits it in one transaction.
namespace mivo::sales::panels {

// `bürgschaft(id, 0, document, kind)`; every argument may be left out.
struct BuergschaftAufruf {
    qint64 nid = 0;     // guarantee to edit; 0 makes a new one
    qint64 naufid = 0;  // the document a new guarantee is made for (0: none)
    int art = 0;        // kind of a new guarantee (`brg_nstatus`)
};
// An argument that is no whole number is refused with a message.
std::optional<BuergschaftAufruf> buergschaftAufruf(const QVariantList& args);

class Buergschaft {
public:
    explicit Buergschaft(db::Database& database);
    ~Buergschaft();
    Buergschaft(const Buergschaft&) = delete;
    Buergschaft& operator=(const Buergschaft&) = delete;

    static constexpr const char* kAlias = "bürgschaft";
    db::DataSession& session() { return *session_; }
    db::Database& database();
    db::Cursor& zeile();

    // Opens the guarantee, or makes a new one: linked to the document, to the order of the
    // document's family (`brg_naufid2`; the document itself when it is an order), with the
    // order's number and the document's construction project. False with a message when the
    // guarantee is gone.
    bool oeffnen(const BuergschaftAufruf& aufruf);

    // OK: both retention percents between 0 and 100 and an end not before the begin; then
    // one commit. A refusal or failure is reported, the entries stay; false then.
    bool ok();

private:
    std::unique_ptr<db::DataSession> session_;
};

}  // namespace mivo::sales::panels
