#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

namespace mivo::db {
class Database;
}

namespace mivo::frame {

class LocalSettings;
class SettingsCache;
class GlobDokuSink;
class WorkingCopy;

// Folders and files of the process. Folder paths end without a separator.
struct Paths {
    QString cdefpath;         // program folder, the working folder
    QString cdefpath2;        // base of tenant folders
    QString clocalpath;       // folder of the running program file
    QString capplication;     // program folder without drive part; section of per-workstation stamps
    QString clocaldatapath;   // per-workstation folder
    QString clocaldatapath2;  // per-tenant local folder
    QString cdatapath;        // data folder of the tenant
    QString cdatabase;        // the tenant's database file
    QString cnetdatapath;
    QString cnetdatabase;
    QString cconfigpath;      // config folder of the data folder
    QString cprotokollpath;   // deletion logs (a writable folder)
    QString ctempdir;         // the program's own temporary folder
    QString cmivoglobini;     // global settings file
    QString cmivofilename;    // running program file
    QString cmivonet;         // network program file for the update check
    QString cmainmenu;
    QString logFolder;        // error logs (a writable folder)
    QString documentsRoot;    // output folders ("ausdrucke", letters ...): a writable folder
};

struct RunMode {
    QString ctyp;               // mode word of the command line; empty = interactive
    bool lentwicklung = false;  // development mode
    bool lsynchro = false;
    bool lautoabmelden = false;
    int ninstanz = 0;
    int nsystem = 0;            // edition index 0..3
    bool lzeiterfassung = false;
    bool lismodal = false;
    bool ldocumentation = false;
    QDate dprogdatealt;
    QString cprogrammstand;
    bool lbeenden = false;
    bool lstop = false;
    int nrefreshrate = 10;
    int nreprocessshouldbe = 10;
    int ng_fontcharset = 0;
    double gnservertimedifference = 0;
    QString cfirmalogin;
    QString cfirma;
    QString cversion;
    bool lquit = false;
    QString pcmandantshouldbe;  // tenant the login form preselects (mode "mandant")
};

enum class Backend { SQLite, PostgreSQL };

struct Tenant {
    QString cmandant;    // suffix of daten.<name>, empty for daten
    int nmandanten = 0;  // tenant folders holding a database
    QStringList adaten;  // daten.* entries of the program folder
    Backend backend = Backend::SQLite;
    db::Database* database = nullptr;  // not owned
};

struct UserSession {
    int nuserlogin = 0;
    QString cuserlogin;
    QString cusername;
    QString cuserkz;
    QString cuserposition;
    QString cusertel;
    QString cusermail;
    QString cusermobil;
    QString cuserfax;
    int nuserlogingruppe = 0;
    int nsprache = 0;
    QString csprache;
    int nuserwerk = 0;
    QString cuserwerk;
    QString cuserustid;
    QString cuserstnr;
    QString cuserberechtigung;
    bool luseradmin = false;
    bool lpersonalabteilung = false;
    bool labteilungsleiter = false;
    bool lzeitselber = false;
    bool lnotjeder = false;
    bool lelektroabteilung = false;
    bool ldarfnichtpreis = false;
    bool ldarfnichtekpreis = false;
    bool ldarfnichtvkaendern = false;
    bool ldarfnichtekaendern = false;
};

// Option flags, read once at login.
struct Options {
    bool glsyschangelog = false;
    bool gloptimierungmengeaendern = true;
    bool gloptimierungstueckliste = true;
    bool glabschlagsrgkumuliert = false;
    bool glnegativrestwert = false;
    bool glmengeneinheitinmaterf = false;
    bool glmanuellesgewicht = false;
    bool glpreisstckl = false;
    bool glcheckservertime = false;
    bool glnewsortmainview = false;
    bool gloptionsfromarray = false;  // serve the global layers from the settings cache
    bool glrefreshgloboptintimer = false;
    bool gllockfileaccess = false;
    bool plnoldatecheck = false;
    bool plnolocking = false;
    bool plsperrenwiederaktivieren = false;
    bool pldeaktivatereprocesschanges = false;
    int pnbasecombotimerintervall = 350;
    bool plallwaysrh = false;
    bool plreal_no_rh_proc = false;
    int gnscalepricecount = 9;
};

// Context of the main window.
struct NavContext {
    qint64 akt_nid = 0;
    QString akt_ckey;
    int akt_ntyp = 0;
    QString akt_cfilter;
    int akt_nuser = 0;
    qint64 akt_nperid = 0;
    QString akt_ckategorie;
    qint64 akt_nkategorie = 0;
    qint64 akt_nkosid = 0;
    qint64 akt_nwerid = 0;
    qint64 max_nid1 = 0;
    qint64 max_nid2 = 0;
    QVector<qint64> aid;
    bool lreadonly = false;
    QString cparentform = QStringLiteral("nix");
};

// Refresh requests between windows and the navigator's list: forms raise them, the
// navigator's next activation serves them.
struct RefreshRequests {
    bool laktualisieren = false;      // re-list on the next activation
    bool lneuereintrag = false;       // a new entry was saved (its id in nav.akt_nid)
    bool labfrageneu = false;         // run the full query
    bool lbaumaktualisieren = false;  // rebuild the folder tree first
    bool lformunload = false;         // an entry form has just closed
};

// What a picker hands back to its caller.
struct PickResult {
    qint64 nnummer = 0;             // chosen id; 0 without a list; -1 cancelled
    qint64 npos = 0;                // chosen detail row; -1 cancelled
    QVector<qint64> gaauswahl;      // ticked list rows (left as set when none is ticked)
    QVector<qint64> gaauswahlpos;   // ticked detail rows
};

// How the data layer behaves for this process: lock retries and their interval, and the
// German date format with century and the 24-hour clock.
struct SessionOptions {
    int lockRetrySeconds = 10;
    int lockIntervalMs = 100;  // 333 once the main navigator is open
    QString dateFormat = QStringLiteral("dd.MM.yyyy");
    QString dateTimeFormat = QStringLiteral("dd.MM.yyyy hh:mm");
    bool hideDeleted = true;
};

// Services the settings operations reach; not owned, null until the start-up sets them.
struct Services {
    LocalSettings* localSettings = nullptr;
    SettingsCache* settingsCache = nullptr;
    GlobDokuSink* globDoku = nullptr;
    WorkingCopy* workingCopy = nullptr;  // the local working copy when "lokale_db" is "1"
};

// The process-wide state, created with its defaults. Every routine reaches it through
// appContext(); tests replace it with ScopedAppContext.
struct AppContext {
    Paths paths;
    RunMode run;
    Tenant tenant;
    UserSession user;
    Options options;
    NavContext nav;
    RefreshRequests refresh;
    PickResult pick;
    SessionOptions session;
    Services services;
};

AppContext& appContext();

// Installs a fresh context (or the given one) for the scope; the previous one returns after.
class ScopedAppContext {
public:
    ScopedAppContext();
    ~ScopedAppContext();
    ScopedAppContext(const ScopedAppContext&) = delete;
    ScopedAppContext& operator=(const ScopedAppContext&) = delete;
    AppContext& context() { return context_; }

private:
    AppContext context_;
    AppContext* previous_;
};

}  // namespace mivo::frame
