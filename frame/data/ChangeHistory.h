#pragma once

#include "platform/db/CommitPipeline.h"

#include "schema/Fields.h"

#include <QString>

namespace mivo::db {
class DataSession;
}

namespace mivo::frame {

// Table names the change history writes to.
inline const QString kHistoryTable = QString::fromLatin1(mivo::fields::histuser::kTable);
inline const QString kDeletionLogTable = QString::fromLatin1(mivo::fields::loeschprotokoll::kTable);
inline const QString kFolderLinkStampTable = QString::fromLatin1(mivo::fields::aenderung_katzuordnung::kTable);

// The change history as a step of the commit: every written row of a table with history
// gets a `histuser` row with the change text, every deletion and restore a row in the
// deletion log, and every change of a folder link its stamp in `aenderung_katzuordnung`.
// All of it is written inside the commit's transaction: a save is stored with its history
// or not at all. History rows are only ever appended.
class ChangeHistory : public db::CommitHook {
public:
    ChangeHistory();

    // The user written with a change when the commit names none (the saving user of the
    // commit options, else the session's, wins) and the workstation identification.
    void setUser(int nuserlogin) { user_ = nuserlogin; }
    int user() const { return user_; }
    void setWorkstation(const QString& identification) { workstation_ = identification; }
    const QString& workstation() const { return workstation_; }

    void afterWrite(const db::RowChange& change, db::CommitContext& context) override;

    // The insert and update step: one `histuser` row for the change. True when the change
    // counts for the folder-link stamp.
    bool rh(const db::RowChange& change, db::CommitContext& context);
    // The delete step: one row in the deletion log. True when the change counts for the
    // folder-link stamp.
    bool rhdelete(const db::RowChange& change, db::CommitContext& context);
    // Stamps the change time of a folder link, creating its stamp row the first time.
    static void aenderung_katzuordnung(qint64 linkId, db::CommitContext& context);

private:
    int user_ = 0;
    QString workstation_;
};

// The history every session of the program registers in its pipeline (attachStandardHooks).
ChangeHistory& changeHistory();

}  // namespace mivo::frame
