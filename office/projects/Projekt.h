#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace mivo::db {
class Cursor;
class DataSession;
class Database;
}  // namespace mivo::db

// The project form without widgets: one opened project (a row of `auftrag` of kind 777) and the
// private session its buffered tables live in. The form `projekt` and its pages bind to this
// object; every edit stays in the buffers until `speichern` or OK commits them in one
// transaction.
namespace mivo::office::projects {

inline constexpr int kProjekt = 777;
inline constexpr const char* kSchluessel = "PJ1";  // menu key and number range of projects

// `projekt(nid, nkat, nart, nadrid, nanfid, entry_id)` as the callers mean it.
struct ProjektAufruf {
    qint64 nid = 0;     // project to open; 0 creates a new one
    qint64 nkat = 0;    // folder a new project is filed in
    int nart = 0;       // accepted, not used
    qint64 nadrid = 0;  // customer of a new project
    qint64 nanfid = 0;  // accepted, not used
    QString entryId;    // archive entry to take over
};

class Projekt {
public:
    // A private session on `database` (with the program's standard commit hooks).
    explicit Projekt(db::Database& database);
    ~Projekt();
    Projekt(const Projekt&) = delete;
    Projekt& operator=(const Projekt&) = delete;

    db::DataSession& session() { return *session_; }
    db::Database& database();

    // Aliases of the form's cursors. The project is the current row of kAuftrag.
    static constexpr const char* kAuftrag = "auftrag";
    static constexpr const char* kPositionen = "auftragdetail";
    static constexpr const char* kAdresse = "adresse";
    static constexpr const char* kNotizen = "notizen";
    static constexpr const char* kKatzuordnung = "katzuordnung";
    static constexpr const char* kAufgaben = "aufgaben";
    static constexpr const char* kMessages = "messages";
    static constexpr const char* kLetztuser = "letztuser";
    static constexpr const char* kErstuser = "erstuser";
    static constexpr const char* kAuftrag1 = "auftrag1";
    // Cursors the pages share.
    static constexpr const char* kCurAuftragdetail = "curauftragdetail";
    static constexpr const char* kCurAufgaben = "curaufgaben";
    static constexpr const char* kCurPlanung = "curplanung";
    static constexpr const char* kCurPlanung2 = "curplanung2";
    static constexpr const char* kCurBestell = "curbestell";
    static constexpr const char* kCurAuftrag = "curauftrag";
    static constexpr const char* kCurErg = "curerg";

    // The named cursor; throws db::DbError when it is not open.
    db::Cursor& cursor(const char* alias);
    db::Cursor* findCursor(const char* alias);
    db::Cursor& auftrag() { return cursor(kAuftrag); }

    // The form's properties shared by the pages.
    qint64 nid = 0;             // id as opened; 0 until a new project is saved the first time
    qint64 aufnid = 0;          // project shown (also a new one); every page works on it
    QString akt_ckey = QString::fromLatin1(kSchluessel);
    int nstatus = 0;            // 777 after opening
    qint64 nkat = 0;            // folder the form was opened with
    int aktrev = 0;             // calculation revision shown on the calculation page
    bool limit = false;         // the customer's credit-limit check ran while the form is open
    QString entryId;            // archive entry the form was opened with
    bool lreadonly = false;     // opened read-only
    bool unterprojekt = false;  // a sub-project (auf_nprojekt > 0): no page "Unterprojekte"
    // The number shown is provisional (a new or renumbered project): the next save draws the
    // final one. Set by the numbering (ProjektNummer.h), cleared by the save.
    bool nummerVorlaeufig = false;

    // Services that are not available, each named once when the form shows.
    QStringList nichtVerfuegbar;

private:
    std::unique_ptr<db::DataSession> session_;
};

}  // namespace mivo::office::projects
