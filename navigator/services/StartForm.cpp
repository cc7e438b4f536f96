/*
 * Opens the entry form for a navigator row or for a new entry. startform publishes the current
 * selection in the application context, finds the registry row, checks rights, and then picks the
 * form name and builds the argument list that this form expects, before handing both to
 * nav::openEntryForm. Some types take a side path instead: serial numbers made in bulk, a copied
 * default document, or a working day that workingDay finds or creates first. Two replaceable
 * sources, for default documents and work models, are set from outside.
 */
#include "navigator/services/StartForm.h"

#include "schema/Fields.h"
#include "frame/core/AppContext.h"
#include "frame/core/LocalSettings.h"
#include "frame/core/GlobalSettings.h"
#include "frame/data/NumberRanges.h"
#include "frame/data/RecordAccess.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "frame/nav/Subsystems.h"
#include "platform/db/DataSession.h"
#include "platform/hooks/HookCatalog.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "navigator/services/Holidays.h"
#include "navigator/services/ToolButtons.h"

#include <QHash>

namespace mivo::navigator {

namespace F = mivo::fields;
namespace {

// The source sits in a function static, so it is constructed on first use and does not depend on
// the order in which static objects of different sources are initialised. Until it is set it is
// empty and tests false.
DefaultDocumentSource& defaultDocuments() {
    static DefaultDocumentSource source;
    return source;
}
WorkModelSource& workModels() {
    static WorkModelSource source;
    return source;
}

void notAvailable(QAnyStringView hook) { frame::nichtVerfuegbar(hook, QStringLiteral("nicht verfügbar"), 0, QStringLiteral("mivo")); }

// Resets lreadonly and switches the reminder timer on again on every way out.
struct OpenScope {
    StartFormContext& ctx;
    explicit OpenScope(StartFormContext& c) : ctx(c) {
        // The reminder timer is off from here until the scope ends, which includes the early
        // returns of startform and the call that opens the form.
        if (ctx.reminderTimer)
            ctx.reminderTimer(false);
    }
    ~OpenScope() {
        // A new entry does not set lreadonly itself, so without this reset it would inherit the
        // read-only state of the entry opened before it.
        frame::appContext().nav.lreadonly = false;
        if (ctx.reminderTimer)
            ctx.reminderTimer(true);
    }
};

// The last-change user of the entry; 0 when not found.
int lastChangeUser(db::Database& db, const nav::MenuBaumRow& row, qint64 id) {
    // The user column is derived from the key column: "adt_nid" gives the prefix "adt" and so
    // "adt_nuser". Table and column names cannot be bound as parameters, so they are quoted into
    // the text; only the id is bound.
    const QString prefix = row.katfield.section(QLatin1Char('_'), 0, 0);
    if (prefix.isEmpty() || row.table.isEmpty())
        return 0;
    const QVariant v = db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND \"row_deleted\" = %4")
                                     .arg(db::Database::quote(prefix + QStringLiteral("_nuser")),
                                          db::Database::quote(row.table), db::Database::quote(row.katfield),
                                          db.falseLiteral()),
                                 {id});
    return v.isValid() ? v.toInt() : 0;
}

// Only "1" switches a setting on; an absent one falls back to "0" and is off.
bool globalSetting(const char* name) {
    return frame::getglobsetting(QString::fromUtf8(name), QStringLiteral("0")).trimmed() == QLatin1String("1");
}
bool featureSwitch(const char* name) {
    return frame::gettestsetting(QString::fromUtf8(name)).trimmed() == QLatin1String("1");
}

// The result becomes the third argument of the "artikel" forms. Types 36 and 66 share kind 6, and
// an unlisted type gives 0.
int articleKind(int type) {
    switch (type) {
    case 62: return 1;
    case 63: return 2;
    case 64: return 5;
    case 36:
    case 66: return 6;
    case 37: return 7;
    default: return 0;
    }
}

// Passed as the fifth argument of the "aufgab" forms, after two empty strings; 0 stands for a type
// without a kind of its own.
int taskKind(int type) {
    switch (type) {
    case 27: return 1;
    case 521: return 101;
    case 2153: return 301;
    default: return 0;
    }
}

// The working day of the person on the date; with none, one is written from the person's
// model after the user agreed. 0 when there is none and none was written (also without a person).
qint64 workingDay(db::Database& db, qint64 person, const QDate& date) {
    namespace azi = fields::arbeitszeitist;
    // An empty list has no row's person: the user picks the person in the navigator; a working
    // day of nobody is never written.
    if (person <= 0) {
        QVariantMap answer;
        if (!nav::runSubsystem(QStringLiteral("hauptfrm"), {{QStringLiteral("typ"), 8}, {QStringLiteral("id"), 0}}, answer))
            return 0;
        person = answer.value(QStringLiteral("nnummer")).toLongLong();
        if (person <= 0)
            return 0;
    }
    // An existing day is returned at once, without a question and without needing a work model;
    // rows marked as deleted do not count.
    const QVariant found = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND \"row_deleted\" = %1", azi::azi_nid,
                                                 azi::kTable, azi::azi_nperid, azi::azi_ddatum)
                                         .arg(db.falseLiteral()),
                                     {person, date});
    if (found.isValid())
        return found.toLongLong();
    if (!workModels()) {
        notAvailable("workModelSource");
        return 0;
    }
    const std::optional<WorkModelDay> model = workModels()(person, date);
    if (!model)
        return 0;
    // The question comes before the session is created, so a refusal leaves nothing behind.
    if (frame::basemsgbox(QStringLiteral("Neuen Arbeitstag anlegen ?"), frame::ButtonsYesNo + frame::IconInformation,
                          QStringLiteral("Anlegen")) != frame::ResultYes)
        return 0;
    db::DataSession session(db);
    frame::attachStandardHooks(session, frame::appContext().user.nuserlogin);
    const QString alias = QString::fromLatin1(tables::arbeitszeitist);
    const qint64 id = frame::neuer_datensatz(session, alias, QString::fromLatin1(azi::azi_nid));
    db::Cursor& c = *session.cursor(alias);
    const QTime start = QTime::fromString(model->von.trimmed(), QStringLiteral("hh:mm"));
    const QTime end = QTime::fromString(model->bis.trimmed(), QStringLiteral("hh:mm"));
    // A shift from 22:00 to 06:00 gives -16 hours, and adding 24 makes it 8. If either time does
    // not parse as hh:mm, the span is taken as 0.
    double hours = start.isValid() && end.isValid() ? start.secsTo(end) / 3600.0 : 0;
    if (hours < 0)
        hours += 24;  // the end lies on the next day
    c.setValue(QString::fromLatin1(azi::azi_ddatum), db::Value(date));
    // Work past midnight ends on the next date.
    c.setValue(QString::fromLatin1(azi::azi_ddatum2), db::Value(start.isValid() && end.isValid() && end < start ? date.addDays(1) : date));
    c.setValue(QString::fromLatin1(azi::azi_cvon), db::Value(model->von));
    c.setValue(QString::fromLatin1(azi::azi_cbis), db::Value(model->bis));
    c.setValue(QString::fromLatin1(azi::azi_nperid), db::Value(person));
    // The break is the span minus the model's working hours: 8 hours from start to end with 7.5
    // worked stores 0.50.
    c.setValue(QString::fromLatin1(azi::azi_npause), db::Value::numeric(hours - model->stunden, 2));
    c.setValue(QString::fromLatin1(azi::azi_lpause), db::Value(true));
    // The table has four break columns, so further breaks of the model are dropped, and with fewer
    // the remaining columns are not set.
    const char* breaks[] = {azi::azi_cpause1, azi::azi_cpause2, azi::azi_cpause3, azi::azi_cpause4};
    for (int i = 0; i < 4 && i < model->pausen.size(); ++i)
        c.setValue(QString::fromLatin1(breaks[i]), db::Value(model->pausen.at(i)));
    const db::CommitResult r = session.commitAll();
    if (!r.ok) {
        frame::basemsgbox(r.error, frame::IconExclamation, QStringLiteral("mivo"));
        return 0;
    }
    return id;
}

}  // namespace

void setDefaultDocumentSource(DefaultDocumentSource source) { defaultDocuments() = std::move(source); }
void setWorkModelSource(WorkModelSource source) { workModels() = std::move(source); }

namespace {
// The lambdas test the sources when they are called, so a source set after static initialisation
// is still seen.
const hooks::Declaration kHooks("navigator", {{"defaultDocumentSource", [] { return static_cast<bool>(defaultDocuments()); }},
                                        {"workModelSource", [] { return static_cast<bool>(workModels()); }}});
}  // namespace

// Creates all the numbers or none. The transaction opens before the first number is drawn, and
// every return before tx.commit() undoes both the drawn numbers and the rows. New rows collect in
// one session and are written by a single commitAll.
bool createSerialNumbers(db::Database& db, const QString& ckey, qint64 folder, int count, QString* error) {
    namespace ser = fields::seriennr;
    namespace akt = fields::katzuordnung;
    db::Transaction tx(db, db::Database::TxMode::Immediate);
    db::DataSession session(db);
    frame::attachStandardHooks(session, frame::appContext().user.nuserlogin);
    const QString serAlias = QString::fromLatin1(tables::seriennr);
    const QString aktAlias = QString::fromLatin1(tables::katzuordnung);
    for (int i = 0; i < count; ++i) {
        frame::NeueNummer args;
        args.ckey = ckey;
        args.ddatum = QDate::currentDate();
        args.lentguelt = true;
        const QString number = frame::neue_nummer(db, args);
        if (number.isEmpty()) {
            if (error)
                *error = QStringLiteral("Für \"%1\" konnte keine Seriennummer gezogen werden; es wurde nichts angelegt.").arg(ckey);
            return false;  // the transaction rolls back, the drawn numbers with it
        }
        const qint64 id = frame::neuer_datensatz(session, serAlias, QString::fromLatin1(ser::ser_nid));
        session.cursor(serAlias)->setValue(QString::fromLatin1(ser::ser_cser), db::Value(number));
        // With a folder each number also gets a link row joining its id to that folder; folder 0
        // means no link. The status 5001 is the same code as the node type from which startform
        // calls this function.
        if (folder != 0) {
            frame::neuer_datensatz(session, aktAlias, QString::fromLatin1(akt::akt_nid));
            db::Cursor& link = *session.cursor(aktAlias);
            link.setValue(QString::fromLatin1(akt::akt_nzuord), db::Value(id));
            link.setValue(QString::fromLatin1(akt::akt_nkatid), db::Value(folder));
            link.setValue(QString::fromLatin1(akt::akt_nstatus), db::Value(5001));
        }
    }
    const db::CommitResult r = session.commitAll();
    if (!r.ok) {
        if (error)
            *error = r.error;
        return false;
    }
    tx.commit();
    return true;
}

namespace {
// Besides the registry row's forms, the ones the opener puts in their place.
constexpr const char* kStartFormFormNames[] = {"position2", "ticketzeiten"};
}  // namespace

// Most early returns leave the outcome at its defaults, after a message or silently when the user
// backed out. Only a copied default document sets result, and only the last step sets opened.
StartFormOutcome startform(StartFormContext& ctx, qint64 nstartid, bool lmodal, bool lKeinArtMehr) {
    StartFormOutcome out;
    frame::AppContext& app = frame::appContext();
    OpenScope scope(ctx);
    // The context receives the id as passed in, so a toolbar start is visible there as -1,
    // although the code below goes on with 0.
    app.nav.akt_nid = nstartid;
    app.nav.akt_nuser = ctx.nuser;
    app.nav.akt_ckey = ctx.akt_key;
    app.nav.akt_ntyp = ctx.akt_typ;
    int marked = 0;
    // marked stays 0 outside the main window or without an internal id, which rules out the second
    // form further down. With nothing marked, the aid of an earlier call is kept.
    if (ctx.mainWindow && ctx.hasInterneId) {
        if (!ctx.marked.isEmpty())
            app.nav.aid = ctx.marked;
        marked = int(ctx.marked.size());
    }
    // -1 and 0 both mean a new entry. The difference is remembered here because the serial number
    // question and the "planung" argument depend on a toolbar start.
    const bool fromToolbar = nstartid == -1;
    if (fromToolbar)
        nstartid = 0;
    const bool isNew = nstartid == 0;
    const qint64 folder = isNew ? ctx.akt_kat : 0;
    if (isNew && ctx.akt_typ == 5 && ctx.db) {
        bool lcancel = false;
        feiertage(*ctx.db, ctx.akt_datum, lcancel);
        // For a new entry of type 5 the work ends with feiertage; the ordinary form is opened only
        // if that call sets lcancel.
        if (!lcancel)
            return out;
    }
    // The type code alone is used only when the node has no key; otherwise the key takes part in
    // choosing the row.
    const nav::MenuBaumRow* row = !ctx.registry          ? nullptr
                             : ctx.nodeKey.isEmpty() ? findType(*ctx.registry, ctx.akt_typ)
                                                     : registryRowOf(*ctx.registry, ctx.akt_typ, ctx.nodeKey);
    if (!row || row->formular.isEmpty()) {
        notAvailable(QStringLiteral("entryForm:%1").arg(ctx.akt_typ));
        return out;
    }
    // Without a berechtigung callback every right counts as granted.
    auto allowed = [&](int right) { return !ctx.berechtigung || ctx.berechtigung(ctx.akt_key, right); };
    if (!isNew) {
        app.nav.lreadonly = !allowed(2);
        // Right 2 allows editing, but without right 40 only for entries the user changed last:
        // user 7 gets an entry last changed by user 9 read-only. An entry whose last user cannot
        // be found reports 0 and is normally read-only too.
        if (!app.nav.lreadonly && !allowed(40) && ctx.db && lastChangeUser(*ctx.db, *row, nstartid) != app.user.nuserlogin)
            app.nav.lreadonly = true;
    } else if (!allowed(1)) {
        frame::basemsgbox(QStringLiteral("Sie haben keine Berechtigung für diesen Vorgang"), frame::IconExclamation);
        return out;
    }
    QString form = row->formular;
    qint64 id = nstartid;
    // A negative first mark carries the id of another record: -45 opens "position2" with id 45.
    // This must happen before the arguments are built, since they take id.
    if (ctx.akt_typ == -2002 && globalSetting("freieslager") && !ctx.marked.isEmpty() && ctx.marked.first() < 0) {
        form = QStringLiteral("position2");
        id = -ctx.marked.first();
    }
    QString second;
    // lKeinArtMehr suppresses the second form unless the "mehrfachartikel" switch is on. The form
    // chosen here takes effect only with more than one marked row.
    if (frame::getsetting(QStringLiteral("art_mehr"), QStringLiteral("0")).toString().trimmed() == QLatin1String("0") &&
        !row->form2.isEmpty() && !(lKeinArtMehr && !featureSwitch("mehrfachartikel")))
        second = row->form2;

    // The branches below test the start of the form name in lower case. A form that matches none,
    // such as "position2", receives just id and folder.
    const QString lower = form.toLower();
    QVariantList args{id, folder};
    if (ctx.akt_typ == 5001 && fromToolbar && !featureSwitch("Alte Seriennummernverwaltung")) {
        const QVariant answer = frame::input(QStringLiteral("mivo"), QStringLiteral("Wie viele Nummern sollen erstellt werden?"), 1);
        bool isNumber = false;
        const double value = answer.toString().trimmed().toDouble(&isNumber);
        const int count = int(value);
        // The number is read as a double and compared with its integer part so that fractions are
        // refused: "2.5" gives count 2, which differs from 2.5. Zero or less ends silently, and 1
        // goes on to the ordinary form.
        if (!isNumber || double(count) != value || count > kMaxSerialNumbers) {
            frame::basemsgbox(QStringLiteral("Bitte eine ganze Zahl von 1 bis %1 eingeben; es wurde nichts angelegt.").arg(kMaxSerialNumbers),
                              frame::IconExclamation, QStringLiteral("mivo"));
            return out;
        }
        if (count <= 0)
            return out;
        if (count > 1) {
            QString error;
            if (!ctx.db || !createSerialNumbers(*ctx.db, ctx.akt_key, folder, count, &error))
                frame::basemsgbox(error, frame::IconExclamation, QStringLiteral("mivo"));
            return out;
        }
    } else if (lower.startsWith(QLatin1String("auftrag"))) {
        args << ctx.akt_typ;
        if (isNew && featureSwitch("defaultvorgaenge")) {
            if (!defaultDocuments()) {
                notAvailable("defaultDocumentSource");
                return out;
            }
            // A folder with a default document starts every new entry as its copy.
            if (const qint64 source = defaultDocuments()(ctx.akt_key); source > 0) {
                // The copy callback is needed only once a default document was found; without one
                // the normal form opens.
                if (!ctx.copyDefaultDocument) {
                    notAvailable("copyDefaultDocument");
                    return out;
                }
                out.result = ctx.copyDefaultDocument(source) > 0;
                return out;
            }
        }
    } else if (lower.startsWith(QLatin1String("vorgang"))) {
        args << ctx.akt_typ;
    } else if (lower.startsWith(QLatin1String("kapazitaet"))) {
        const QDate d = ctx.akt_datum.isValid() ? ctx.akt_datum : QDate::currentDate();
        int year = 0;
        // weekNumber returns the ISO week and its year, which can differ from the calendar year:
        // the last days of December may belong to week 1 of the next year. The year must therefore
        // come from this call and not from the date.
        const int week = d.weekNumber(&year);
        args << week << year;
    } else if (lower.startsWith(QLatin1String("artikel"))) {
        args << articleKind(ctx.akt_typ);
    } else if (lower.startsWith(QLatin1String("aufgab"))) {
        args << QString() << QString() << taskKind(ctx.akt_typ);
    } else if (lower.startsWith(QLatin1String("planung"))) {
        // From the toolbar without a position: the form asks for it through the order picker.
        args << (fromToolbar ? QVariant(0) : ctx.currentRow.value(QStringLiteral("interne_adtid")));
    } else if (lower.startsWith(QLatin1String("tagplan2"))) {
        // "tagplan2" has to be tested before "tagplan", which would match it as well. Both replace
        // the argument list instead of adding to it, so the folder is not passed.
        args = {id, ctx.currentRow.value(QStringLiteral("interne_aufid"))};
    } else if (lower.startsWith(QLatin1String("tagplan"))) {
        args = {id, 0};
    } else if (lower.startsWith(QLatin1String("azist"))) {
        form = QStringLiteral("ticketzeiten");
        // The form is checked before workingDay can run, so no new day is written for a form that
        // cannot open.
        if (!nav::entryFormRegistered(form)) {
            notAvailable(form);
            return out;
        }
        const bool rowIsTheDay = ctx.akt_typ == 508 && ctx.currentRow.value(QStringLiteral("intern_perid")).toLongLong() <= 0 && id > 0 &&
                                 row->table.compare(QLatin1String(tables::arbeitszeitist), Qt::CaseInsensitive) == 0;
        if (rowIsTheDay) {
            // The list of working days: its row is the day itself, not a person's row.
            args = {id};
        } else if (ctx.akt_typ == 508 || ctx.akt_typ == -508) {
            // This may ask for a person and write a new day; 0 means that neither an existing nor
            // a new day is available, and the form is not opened.
            const qint64 day = ctx.db ? workingDay(*ctx.db, ctx.currentRow.value(QStringLiteral("intern_perid")).toLongLong(),
                                                   ctx.akt_datum)
                                      : 0;
            if (day == 0)
                return out;
            args = {day};
        } else if (ctx.akt_typ == -88888) {
            // The id of the working day comes from the current row here, not from nstartid.
            args = {ctx.currentRow.value(QStringLiteral("interne_aziid")), folder, ctx.currentRow.value(F::arbeitszeitist::azi_ddatum),
                    ctx.currentRow.value(QStringLiteral("interne_perid"))};
        } else {
            args << ctx.currentRow.value(F::arbeitszeitist::azi_ddatum);
        }
    }
    // The swap comes after the arguments are built, so the second form receives those chosen for
    // the first form's name.
    if (marked > 1 && !second.isEmpty())
        form = second;
    out.call.form = form;
    out.call.args = args;
    out.call.modal = lmodal;
    // The read-only state is copied into the call because OpenScope clears the context flag on
    // return.
    out.call.readOnly = app.nav.lreadonly;
    out.opened = nav::openEntryForm(out.call);
    return out;
}

}  // namespace mivo::navigator
