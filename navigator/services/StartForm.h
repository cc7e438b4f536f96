#pragma once

#include "frame/nav/EntryForms.h"
#include "frame/nav/MenuBaum.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QVector>
#include <functional>
#include <optional>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::navigator {

// Services of other subsystems the opener needs; missing ones answer "nicht verfügbar".
using DefaultDocumentSource = std::function<qint64(const QString& folderKey)>;  // getDefaultAuftrag
void setDefaultDocumentSource(DefaultDocumentSource source);
// The working-time model row of a person on a date (wotag): start "hh:mm", hours and
// breaks, or nothing when there is none.
struct WorkModelDay {
    QString von;
    QString bis;
    double stunden = 0;
    QStringList pausen;
};
using WorkModelSource = std::function<std::optional<WorkModelDay>(qint64 person, const QDate& date)>;
void setWorkModelSource(WorkModelSource source);

struct StartFormContext {
    db::Database* db = nullptr;
    const std::vector<nav::MenuBaumRow>* registry = nullptr;  // curmenubaum
    int akt_typ = 0;
    QString akt_key;
    // The node's own key: several nodes share a type code (the time plan and the planning
    // board both list -43), each with its own registry row. Empty: the type's first row.
    QString nodeKey;
    qint64 akt_kat = 0;
    int nuser = 0;
    bool mainWindow = true;
    std::function<bool(const QString& key, int right)> berechtigung;
    bool hasInterneId = false;
    QVector<qint64> marked;   // ticked ids of the list
    QVariantMap currentRow;   // values of the current list row by column name
    QDate akt_datum;
    std::function<void(bool on)> reminderTimer;
    // The copy operation on the folder's default document, into the current folder without
    // questions (in the main window the copy opens in its form); the copy's id, 0 when none
    // was made. Empty: "nicht verfügbar".
    std::function<qint64(qint64 source)> copyDefaultDocument;
};

struct StartFormOutcome {
    bool opened = false;
    bool result = false;   // true after a default document was copied
    nav::EntryFormCall call;    // what was opened (or would have been)
};

// Opens the entry of the current type code: 0 new, -1 new from the toolbar. The globals
// akt_nid, akt_ckey, akt_ntyp, akt_nuser are written; lreadonly is false again on every way
// out.
StartFormOutcome startform(StartFormContext& ctx, qint64 nstartid, bool lmodal, bool lKeinArtMehr = false);

// Creates `count` serial numbers from the number range of `ckey` for today, each filed into
// the folder when one is given, in one commit. False with the German reason on failure
// (nothing is written then).
bool createSerialNumbers(db::Database& db, const QString& ckey, qint64 folder, int count, QString* error);
constexpr int kMaxSerialNumbers = 9999;

}  // namespace mivo::navigator
