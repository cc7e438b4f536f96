#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <optional>

namespace mivo::db {
class Cursor;
class DataSession;
class Database;
}  // namespace mivo::db

// One position group of a sales or purchase document as the dialog `posgrp` edits it, without
// widgets: the group row and the list of possible parents live in a session of its own; OK
// checks, then writes the row through the session's commit pipeline in one transaction.
namespace mivo::sales {

// `posgrp(nid, naufid, nBesid, nParentGrp)`.
struct PosgrpAufruf {
    qint64 nid = 0;         // group to edit; 0 makes a new one
    qint64 naufid = 0;      // sales document (when nBesid is 0)
    qint64 nBesid = 0;      // purchase document: the group belongs to it
    qint64 nParentGrp = 0;  // parent of a new group, 0 for none
};

// The registry's positional arguments; an id that is no whole number is refused with a message.
std::optional<PosgrpAufruf> posgrpAufruf(const QVariantList& args);

// Kinds of a group (`pog_nstatus`); the dialog's option n stands for kind n - 1.
namespace gruppenart {
inline constexpr int kKein = 0;
inline constexpr int kKaufmaennisch = 1;
inline constexpr int kTechnisch = 2;
}  // namespace gruppenart

class PosGruppe {
public:
    explicit PosGruppe(db::Database& database);
    ~PosGruppe();
    PosGruppe(const PosGruppe&) = delete;
    PosGruppe& operator=(const PosGruppe&) = delete;

    db::DataSession& session() { return *session_; }
    db::Database& database();

    // The edited group: the one row of this alias.
    static constexpr const char* kGruppe = "posgruppen";
    // The possible parents: "*ohne*" (id 0) first, then the owner's saved groups by sort number,
    // fields `pog_cgrp` and `pog_nid`. The edited group and its descendants are left out, so the
    // list never offers a parent that would make the group its own ancestor.
    static constexpr const char* kEltern = "posgrp_eltern";
    static const QString kOhne;

    // Opens the group as the call says. False when nothing may be shown: an id naming no group
    // ("nicht gefunden" through the error handler) or a new group without a document.
    bool oeffnen(const PosgrpAufruf& aufruf);
    db::Cursor& gruppe();
    qint64 id() const { return id_; }

    // What the opening decided.
    bool einkauf = false;           // the owner is a purchase document (`pog_nbesid`)
    qint64 besitzerId = 0;          // the owning document
    bool elternSichtbar = false;    // the owner has saved groups: the parent list is shown
    int option = 1;                 // the kind option, 1-based (`pog_nstatus` + 1)
    QString ordnerSchluessel;       // key of the folder to tick: `pog_nkat` and "_", empty for none

    // OK: level from the parent, kind from `option` (1 to 3; another value keeps the kind),
    // folder from the last of the ticked folder keys (given in tree order, "_" removed), then one
    // commit. A parent that is the group itself or one of its descendants is refused with a
    // message, as is a folder key that is no number; nothing is written then and the buffer
    // keeps every edit.
    bool ok(const QStringList& angehakteOrdner);
    // Cancel: every buffered edit is dropped.
    void abbrechen();

    // The id formed by a folder key with every "_" removed; none when that is no whole number.
    static std::optional<int> ordnerAusSchluessel(const QString& key);

private:
    void elternlisteFuellen();
    bool eigenerVorfahr(qint64 eltern) const;

    std::unique_ptr<db::DataSession> session_;
    qint64 id_ = 0;
};

}  // namespace mivo::sales
