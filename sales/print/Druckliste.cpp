/*
 * Builds the list of entries a print dialog offers for a type code, and stores the changes a user
 * makes to their names, visibility and order. cursorerstellen drives it: shipped and own
 * definitions are merged and sorted, template files and stage entries are appended behind them,
 * and then filters take out what does not apply. Appending has to be finished before the rights
 * filter runs, because templates and stages have rights keys of their own. The two editing calls
 * share one settings cursor, looked up by its alias, and commit at once; liste_anpassen reads
 * those rows back when the next list is built. Shipped and own definitions are told apart by id
 * together with the `standard` flag, never by the id alone in the settings and order rows.
 */
#include "sales/print/Druckliste.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/data/RecordAccess.h"
#include "frame/rights/Rights.h"
#include "output/ReportRun.h"
#include "sales/print/DruckdefinitionText.h"
#include "output/Druckdefinitionen.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/hooks/HookCatalog.h"
#include "schema/Fields.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>

namespace mivo::sales::print {
namespace {

namespace U = mivo::fields::uausdrucke;
namespace R = mivo::fields::druckreihenfolge;
namespace E = mivo::fields::ausdruck_einstellungen;

QString n(const char* name) { return QString::fromUtf8(name); }
// Quoted identifier for SQL text; cursor calls take the bare name from n() instead.
QString q(const char* name) { return QLatin1Char('"') + n(name) + QLatin1Char('"'); }

// Already quoted, so it goes into the SQL templates without q().
const QString kGeloescht = QStringLiteral("\"row_deleted\"");
const QString kVerstecken = QStringLiteral("(Verstecken)");
// Alias that ties einstellung() to schreiben(): the one opens the cursor under it, the other finds
// it again by it.
const QString kEinstellungen = QStringLiteral("drdef_aue");
// Id of the entry that stufenAnhaengen copies for the stages, and the middle part of their rights
// keys.
constexpr qint64 kStufenvorlage = 97;
constexpr qint64 kReklamationsdruck = 178;

// A function-local static is built at its first use, so the setter and the hook declaration below
// can reach it at any moment of start-up. Until a function is set it is empty and tests as false.
std::function<QString(int)>& vorlagenordnerQuelle() {
    static std::function<QString(int)> quelle;
    return quelle;
}

// The fixed codes win over the registered source: 10011 gives "Positionen" even when a source is
// set. An empty result means no template folder, and vorlagenAnhaengen then adds nothing.
QString vorlagenordner(int nstatus) {
    switch (nstatus) {
    case 10011: return QStringLiteral("Positionen");
    case 10014: return QStringLiteral("LSPositionen");
    case 10013: return QStringLiteral("RGPositionen");
    case 10010: return QStringLiteral("ANPositionen");
    case 10009: return QStringLiteral("AFPositionen");
    default: break;
    }
    return vorlagenordnerQuelle() ? vorlagenordnerQuelle()(nstatus).trimmed() : QString();
}

// programFolder is also the base on which dateiFehlt resolves relative layout paths.
void layoutKontext(output::PrintContext& c) {
    const frame::AppContext& ctx = frame::appContext();
    c.programFolder = ctx.paths.cdefpath;
    c.firm = ctx.run.cfirma;
    c.firmLogin = ctx.run.cfirmalogin;
}

// A text literal of the command language holding `text` as it is; empty when every delimiter
// occurs in it (the entry is then not offered rather than run as other text).
QString textLiteral(const QString& text) {
    // The delimiters are tried in a fixed order and the text itself is not escaped. A name such as
    // Muster'A.docx holds a single quote and therefore comes back in double quotes.
    if (!text.contains(QLatin1Char('\'')))
        return QLatin1Char('\'') + text + QLatin1Char('\'');
    if (!text.contains(QLatin1Char('"')))
        return QLatin1Char('"') + text + QLatin1Char('"');
    // Opening and closing bracket differ, so both have to be absent from the text.
    if (!text.contains(QLatin1Char('[')) && !text.contains(QLatin1Char(']')))
        return QLatin1Char('[') + text + QLatin1Char(']');
    return {};
}

// Appends one entry per matching file, sorted by file name. An empty folder name or a missing
// directory leaves the list as it was.
void vorlagenAnhaengen(std::vector<Druckeintrag>& out, const QString& ordner, int typ) {
    if (ordner.isEmpty())
        return;
    const QDir dir(QDir(frame::appContext().paths.cdefpath).filePath(QStringLiteral("vorlagen/") + ordner));
    if (!dir.exists())
        return;
    for (const QFileInfo& file : dir.entryInfoList(QDir::Files, QDir::Name)) {
        const QString suffix = file.suffix().toUpper();
        // Testing the start of the suffix lets variants such as docx, docm and xlsx through along
        // with doc and xls.
        if (!suffix.startsWith(QLatin1String("DOC")) && !suffix.startsWith(QLatin1String("XLS")))
            continue;
        // Kept with backslashes whatever the platform's separator is, since rechteschluessel cuts
        // the file name off at the last backslash.
        const QString stored = QStringLiteral("vorlagen\\") + ordner + QLatin1Char('\\') + file.fileName();
        const QString literal = textLiteral(stored);
        if (literal.isEmpty())
            continue;
        Druckeintrag e;
        e.text = wortanfaengeGross(file.fileName());
        // For Etikett.docx in the folder of type 10011 this gives: do office with
        // 'vorlagen\Positionen\Etikett.docx',10011
        e.befehl = QStringLiteral("do office with ") + literal + QLatin1Char(',') + QString::number(typ);
        e.status = typ;
        e.vorlagendatei = stored;
        out.push_back(std::move(e));
    }
}

// The user's order rows (a row of user 0 counts for everybody without one of their own).
struct Reihenfolge {
    QHash<qint64, int> standard, eigene;
};

// Reads the places into two maps, because shipped and own definitions number their ids
// independently. The maps outlive the cursor, which is closed before returning.
Reihenfolge reihenfolgeLesen(db::DataSession& session, qint64 user) {
    Reihenfolge r;
    const QString alias = QStringLiteral("drdef_reihenfolge");
    db::Cursor& c = session.select(alias,
                                   QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE %1 IN (0, ?) AND %6 = ? ORDER BY %1")
                                       .arg(q(R::drf_nperid), q(R::drf_norder), q(R::drf_nausid), q(R::drf_nuauid),
                                            q(mivo::tables::druckreihenfolge), kGeloescht),
                                   {user, false});
    // Rows of user 0 come first, so the user's own overwrite them.
    for (bool more = c.first(); more && !c.eof(); more = c.next()) {
        const int order = int(c.value(n(R::drf_norder)).toInt());
        // A zero id means that the row does not place a definition of this kind;
        // reihenfolgeSpeichern fills one of the two id columns in a new row.
        if (const qint64 aus = c.value(n(R::drf_nausid)).toInt())
            r.standard.insert(aus, order);
        if (const qint64 uau = c.value(n(R::drf_nuauid)).toInt())
            r.eigene.insert(uau, order);
    }
    session.close(alias);
    return r;
}

// Collects shipped definitions first, then the own ones from the table, and sorts both together.
// Without `mitReihenfolge` the order maps stay empty and the place falls back to the definition's
// own `pos`.
std::vector<Druckeintrag> definitionen(db::DataSession& session, const ListenAnfrage& a, bool mitReihenfolge) {
    const Reihenfolge order = mitReihenfolge ? reihenfolgeLesen(session, a.nuserlogin) : Reihenfolge{};
    const int nsystem = frame::appContext().run.nsystem;
    std::vector<Druckeintrag> out;
    QSet<qint64> seen;
    for (const output::Standarddefinition& d : output::standarddefinitionen()) {
        if (d.status != a.nstatus && d.status != a.nstatus2)
            continue;
        if (!d.inEdition(nsystem) || seen.contains(d.nid))
            continue;
        // With a record given, a shipped command has to refer to m.nid to be offered. This test
        // and the one for `nart` apply to shipped definitions; own ones are taken by type code
        // alone.
        if (a.nid != 0 && !d.befehl.contains(QStringLiteral("m.nid"), Qt::CaseInsensitive))
            continue;
        if (a.nart != 0 && d.nart != a.nart)
            continue;
        seen.insert(d.nid);
        Druckeintrag e;
        e.text = d.text;
        e.befehl = d.befehl;
        e.status2 = d.status2;
        e.pos = d.pos;
        e.crep = d.crep;
        e.status = d.status;
        e.standard = true;
        e.nid = d.nid;
        e.status3 = d.status3;
        // A definition with pos 3 and an order row saying 1 sorts at 1; without an order row it
        // stays at 3.
        e.nsort = order.standard.value(d.nid, d.pos);
        e.lnowerid = d.lnowerid;
        out.push_back(std::move(e));
    }
    const QString alias = QStringLiteral("drdef_uausdrucke");
    db::Cursor& c = session.select(
        alias,
        QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7, %8, %9, %10 FROM %11 WHERE %1 IN (?, ?) AND %12 = ? ORDER BY %9")
            .arg(q(U::status), q(U::pos), q(U::text), q(U::befehl), q(U::status2), q(U::crep), q(U::parameter), q(U::status3),
                 q(U::uau_nid), q(U::lnowerid), q(mivo::tables::uausdrucke), kGeloescht),
        {a.nstatus, a.nstatus2, false});
    // Own ids are a separate number range: an own definition 40 must not be dropped because a
    // shipped 40 was already taken.
    seen.clear();
    for (bool more = c.first(); more && !c.eof(); more = c.next()) {
        const qint64 id = c.value(n(U::uau_nid)).toInt();
        if (seen.contains(id))
            continue;
        seen.insert(id);
        Druckeintrag e;
        e.text = c.value(n(U::text)).toString().trimmed();
        e.befehl = c.value(n(U::befehl)).toString().trimmed();
        e.status2 = int(c.value(n(U::status2)).toInt());
        e.pos = int(c.value(n(U::pos)).toInt());
        e.crep = c.value(n(U::crep)).toString().trimmed();
        e.parameter = c.value(n(U::parameter)).toString().trimmed();
        e.status = int(c.value(n(U::status)).toInt());
        e.standard = false;
        e.nid = id;
        e.status3 = int(c.value(n(U::status3)).toInt());
        e.nsort = order.eigene.value(id, e.pos);
        e.lnowerid = c.value(n(U::lnowerid)).toBool();
        out.push_back(std::move(e));
    }
    session.close(alias);
    // Equal places: standard before own definitions, then by id, so the list is the same each time.
    std::stable_sort(out.begin(), out.end(), [](const Druckeintrag& x, const Druckeintrag& y) {
        if (x.nsort != y.nsort)
            return x.nsort < y.nsort;
        // Example: at place 2, shipped id 40 comes before own id 5, although 5 is the smaller id.
        if (x.standard != y.standard)
            return x.standard;
        return x.nid < y.nid;
    });
    return out;
}

// Adds one entry per stage flagged for tracking, in id order. It looks for its pattern among the
// entries already in `out`, so it has to run after definitionen and before a filter can remove
// that pattern, which itself stays in the list.
void stufenAnhaengen(db::DataSession& session, std::vector<Druckeintrag>& out) {
    namespace F = mivo::fields::fertigungsstufe;
    Druckeintrag vorlage;
    for (const Druckeintrag& e : out)
        if (e.nid == kStufenvorlage && istDefinition(e)) {
            vorlage = e;
            break;
        }
    const QString alias = QStringLiteral("drdef_stufen");
    db::Cursor& c = session.select(alias, QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ? AND %5 = ? ORDER BY %1")
                                              .arg(q(F::fer_nid), q(F::fer_cbez), q(mivo::tables::fertigungsstufe),
                                                   q(F::fer_lnachverfolgen), kGeloescht),
                                   {true, false});
    for (bool more = c.first(); more && !c.eof(); more = c.next()) {
        // The copy carries over everything not set below, including the pattern's id. The non-zero
        // stage is what keeps istDefinition from taking it for a definition.
        Druckeintrag e = vorlage;
        const qint64 stufe = c.value(n(F::fer_nid)).toInt();
        e.text = vorlage.text + QLatin1Char(' ') + c.value(n(F::fer_cbez)).toString().trimmed();
        // Stage 12 gives "do fertigliste2 with m.nid,12".
        e.befehl = QStringLiteral("do fertigliste2 with m.nid,") + QString::number(stufe);
        e.fertigungsstufe = stufe;
        out.push_back(std::move(e));
    }
    session.close(alias);
}

// True when the entry names a layout that cannot be found. The layout file and the report in the
// command are tested independently, and an entry that names neither counts as complete.
bool dateiFehlt(const Druckeintrag& e, const output::PrintContext& layouts) {
    // `crep` may hold several lines; the first one is what decides here.
    const QString first = e.crep.section(QLatin1Char('\n'), 0, 0).trimmed();
    if (!first.isEmpty()) {
        QString path = first;
        // Stored paths may use backslashes, which Qt treats as separators on Windows but not
        // elsewhere.
        path.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!QDir::isAbsolutePath(path))
            path = QDir(layouts.programFolder).filePath(path);
        // Missing means that both ways fail: no file at the path itself, and nothing found by the
        // layout search for the name as stored.
        if (!QFileInfo(path).isFile() && output::resolveLayout(layouts, first).isEmpty())
            return true;
    }
    if (e.befehl.contains(QStringLiteral("report form"), Qt::CaseInsensitive)) {
        const QString report = reportNameVon(e.befehl, e.parameter);
        // A "report form" command from which no report name can be read counts as missing too.
        if (report.isEmpty() || output::resolveLayout(layouts, report).isEmpty())
            return true;
    }
    return false;
}

void rechteUndDateien(std::vector<Druckeintrag>& out, const ListenAnfrage& a) {
    // At "1" the whole step is skipped, so entries with missing layouts stay in the list as well.
    if (frame::getglobsetting(QStringLiteral("einzelrecht_ausdruck"), QStringLiteral("0")).trimmed() == QLatin1String("1"))
        return;
    output::PrintContext layouts;
    layoutKontext(layouts);
    std::erase_if(out, [&](const Druckeintrag& e) {
        // The right is tested first, so the disk is searched just for entries the user may open.
        return !frame::berechtigung(rechteschluessel(e), 26, int(a.nuserlogin)) || dateiFehlt(e, layouts);
    });
}

// Narrows the list to the two-part type of record `nid`. A first part of 0 means that the record
// has no such type, and the list stays whole.
void rechnungsart(db::DataSession& session, std::vector<Druckeintrag>& out, qint64 nid) {
    namespace A = mivo::fields::auftrag;
    namespace Z = mivo::fields::auftragzusatz;
    db::Database& db = session.database();
    const int art = db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(q(A::auf_nrgtyp), q(mivo::tables::auftrag), q(A::auf_nid)),
                              {nid})
                        .toInt();
    if (art == 0)
        return;
    const int unterart = db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND \"row_deleted\" = ? ORDER BY %4")
                                       .arg(q(Z::afz_nrgtyp2), q(mivo::tables::auftragzusatz), q(Z::afz_naufid), q(Z::afz_nid)),
                                   {nid, false})
                             .toInt();
    std::erase_if(out, [&](const Druckeintrag& e) {
        // For a record of type 2 with second part 1, entries (2,1) and (0,0) stay while (2,0)
        // goes: both parts have to match, and two zeros mark an entry that fits every type.
        return !((e.status2 == art && e.status3 == unterart) || (e.status2 == 0 && e.status3 == 0));
    });
}

// Keeps the shipped entry kReklamationsdruck for positions whose number contains an R in either
// case: "3R" keeps it, "3" removes it. An own definition that happens to have the same id is left
// alone.
void reklamationsdruck(db::DataSession& session, std::vector<Druckeintrag>& out, qint64 nid) {
    namespace D = mivo::fields::auftragdetail;
    const QString pos = session.database()
                            .scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(q(D::adt_npos), q(mivo::tables::auftragdetail), q(D::adt_nid)),
                                    {nid})
                            .toString();
    if (pos.contains(QLatin1Char('R'), Qt::CaseInsensitive))
        return;
    std::erase_if(out, [](const Druckeintrag& e) { return e.standard && e.nid == kReklamationsdruck; });
}

// The display settings row of a definition in the session's cursor, appended when missing.
db::Cursor& einstellung(db::DataSession& session, const Druckeintrag& e, const QString& neuerText) {
    db::OpenSpec spec;
    spec.where = QStringLiteral("%1 = ? AND %2 = ?").arg(q(E::aue_nausid), q(E::aue_lstandard));
    spec.params = {e.nid, e.standard};
    db::Cursor& c = session.openTable(n(mivo::tables::ausdruck_einstellungen), kEinstellungen, spec);
    // Neither caller closes this alias, so it may still be open on the row of an earlier entry;
    // the requery moves it to the row wanted now.
    c.requery(spec);
    if (!c.first() || c.eof()) {
        // The new row is just buffered here; it reaches the table when the caller runs
        // schreiben().
        frame::neuer_datensatz(session, kEinstellungen, n(E::aue_nid));
        c.setValue(n(E::aue_nausid), db::Value(e.nid));
        c.setValue(n(E::aue_lstandard), db::Value(e.standard));
        c.setValue(n(E::aue_canzeigetext), db::Value(neuerText));
    }
    return c;
}

// Needs einstellung() to have run before, since the cursor found by its alias is used without a
// test. On failure it throws, so the callers' assignment of the new text is not reached and the
// entry keeps its old one.
void schreiben(db::DataSession& session) {
    db::Cursor* c = session.cursor(kEinstellungen);
    const db::CommitResult result = session.commit(*c, db::CommitScope::CurrentRow);
    if (!result.ok) {
        // Without this the rejected edit would stay buffered in the cursor that the next call uses
        // again.
        c->revert();
        throw db::DbError(result.errorKind, result.conflicts.empty() ? result.error : result.conflictText());
    }
}

// The name a definition has without display settings. It is looked up afresh because `e.text` may
// already hold a stored display text; for a shipped id no longer known that text is the fallback.
QString eigenerText(db::DataSession& session, const Druckeintrag& e) {
    if (e.standard) {
        const output::Standarddefinition* d = output::standarddefinition(e.nid);
        return d ? d->text : e.text;
    }
    return session.database()
        .scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(q(U::text), q(mivo::tables::uausdrucke), q(U::uau_nid)), {e.nid})
        .toString()
        .trimmed();
}

}  // namespace

// The id alone is not enough: stage entries carry the id of the entry they were copied from.
bool istDefinition(const Druckeintrag& e) { return e.vorlagendatei.isEmpty() && e.fertigungsstufe == 0 && e.nid != 0; }

QString rechteschluessel(const Druckeintrag& e) {
    // The key uses the file name without its folder, so vorlagen\Positionen\Etikett.docx gives
    // "dr_Etikett.docx", and a file of the same name in another folder shares that right.
    if (!e.vorlagendatei.isEmpty())
        return QStringLiteral("dr_") + e.vorlagendatei.section(QLatin1Char('\\'), -1);
    // Has to come before the plain id, or all stages would share the key of the entry they were
    // copied from. Stage 12 gives "dr_97_12".
    if (e.fertigungsstufe != 0)
        return QStringLiteral("dr_%1_%2").arg(kStufenvorlage).arg(e.fertigungsstufe);
    return QStringLiteral("dr_") + QString::number(e.nid);
}

// Replaces the earlier source; passing an empty function leaves just the fixed folders.
void setzeVorlagenordner(std::function<QString(int)> ordner) { vorlagenordnerQuelle() = std::move(ordner); }

namespace {
// The lambda reads the source when it is called, so it reports a function set after start-up too.
const hooks::Declaration kHooks("sales::print", {{"vorlagenordner", [] { return static_cast<bool>(vorlagenordnerQuelle()); }}});
}  // namespace

// Record id and kind stay 0, which switches those filters off, and the order rows are not read
// because just emptiness matters. Rights, missing layouts and hidden flags are not considered, so
// the offered list can still be empty when this returns true.
bool druckdefinitionVorhanden(db::DataSession& session, int nstatus) {
    ListenAnfrage a;
    a.nstatus = a.nstatus2 = nstatus;
    return !definitionen(session, a, false).empty();
}

std::vector<Druckeintrag> cursorerstellen(db::DataSession& session, const ListenAnfrage& anfrage) {
    // Works on a copy, so that the user filled in below does not reach the caller's request.
    ListenAnfrage a = anfrage;
    if (a.nuserlogin == 0)
        a.nuserlogin = frame::appContext().user.nuserlogin;  // unset: the logged-in user
    // At "1" the stored places are ignored and the definitions' own positions decide.
    const bool ohneReihenfolge =
        frame::gettestsetting(QStringLiteral("Druckreihenfolge bei den Ausdrucken")).trimmed() == QLatin1String("1");
    std::vector<Druckeintrag> out = definitionen(session, a, !ohneReihenfolge);
    // From here on entries are appended without sorting again, which keeps templates and stages
    // behind the definitions.
    vorlagenAnhaengen(out, vorlagenordner(a.nstatus), a.nstatus);
    if (a.nstatus2 == 20000)
        vorlagenAnhaengen(out, QStringLiteral("Versand"), 20000);
    if (a.nstatus == 10011 && frame::gettestsetting(QStringLiteral("neueFertigungsstufen")).trimmed() == QLatin1String("1"))
        stufenAnhaengen(session, out);
    // Runs when everything has been appended, so that templates and stages are tested by their own
    // keys.
    rechteUndDateien(out, a);
    if (a.nstatus == 13 && a.nid != 0)
        rechnungsart(session, out, a.nid);
    liste_anpassen(session, out, a.nuserlogin);
    if (a.nstatus == 10011 && a.nid != 0)
        reklamationsdruck(session, out, a.nid);
    return out;
}

// Reads the settings into a map first and then passes over the entries once, instead of querying
// per entry. Entries without a settings row keep their text and stay.
void liste_anpassen(db::DataSession& session, std::vector<Druckeintrag>& eintraege, qint64 user) {
    struct Anzeige {
        QString text;
        bool versteckt = false;
    };
    QHash<QPair<qint64, bool>, Anzeige> rows;
    const QString alias = QStringLiteral("drdef_anzeige");
    db::Cursor& c = session.select(alias, QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE %7 = ? ORDER BY %6")
                                              .arg(q(E::aue_nausid), q(E::aue_lstandard), q(E::aue_canzeigetext),
                                                   q(E::aue_lverstecken), q(mivo::tables::ausdruck_einstellungen), q(E::aue_nid), kGeloescht),
                                   {false});
    for (bool more = c.first(); more && !c.eof(); more = c.next()) {
        const QPair<qint64, bool> key(c.value(n(E::aue_nausid)).toInt(), c.value(n(E::aue_lstandard)).toBool());
        // Should a definition have several settings rows, the one with the lowest id counts.
        if (!rows.contains(key))
            rows.insert(key, {c.value(n(E::aue_canzeigetext)).toString().trimmed(), c.value(n(E::aue_lverstecken)).toBool()});
    }
    session.close(alias);
    std::erase_if(eintraege, [&](Druckeintrag& e) {
        if (!istDefinition(e))
            return false;
        const auto it = rows.constFind(qMakePair(e.nid, e.standard));
        if (it == rows.constEnd())
            return false;
        // An empty stored text means that no other name was chosen, so the definition's own stays.
        if (!it->text.isEmpty())
            e.text = it->text;
        // User 1 keeps seeing hidden entries and can therefore bring them back with verstecken().
        return it->versteckt && user != 1;
    });
}

void verstecken(db::DataSession& session, Druckeintrag& eintrag) {
    if (!istDefinition(eintrag))
        return;
    // The shown text goes along, so that a newly made row starts with the name the user sees.
    db::Cursor& c = einstellung(session, eintrag, eintrag.text);
    const bool versteckt = !c.value(n(E::aue_lverstecken)).toBool();
    QString text = c.value(n(E::aue_canzeigetext)).toString().trimmed();
    if (text.isEmpty())
        text = eintrag.text;  // a name cleared by "Umbenennen": the shown text is the base
    // Hiding "Angebot" stores "(Verstecken)Angebot"; showing it again takes the mark out and
    // stores "Angebot".
    if (versteckt)
        text = kVerstecken + text;
    else
        text.remove(kVerstecken);
    c.setValue(n(E::aue_lverstecken), db::Value(versteckt));
    c.setValue(n(E::aue_canzeigetext), db::Value(text));
    schreiben(session);
    // When nothing is left after the mark is removed, the definition's own name is shown. The
    // entry changes after the write has succeeded.
    eintrag.text = text.trimmed().isEmpty() ? eigenerText(session, eintrag) : text;
}

void umbenennen(db::DataSession& session, Druckeintrag& eintrag, const QString& antwort) {
    // Compared before trimming: an answer equal to the shown text writes nothing and makes no
    // settings row.
    if (!istDefinition(eintrag) || antwort == eintrag.text)
        return;
    // A new row may start with an empty text here, as the answer is set before the write.
    db::Cursor& c = einstellung(session, eintrag, QString());
    const QString text = antwort.trimmed();
    c.setValue(n(E::aue_canzeigetext), db::Value(text));
    schreiben(session);
    eintrag.text = text.isEmpty() ? eigenerText(session, eintrag) : text;
}

// Numbers the definitions from 1 in the given sequence. Rows the user has for definitions outside
// `eintraege` are not touched and keep their places.
void reihenfolgeSpeichern(db::DataSession& session, qint64 user, const std::vector<Druckeintrag>& eintraege) {
    const QString alias = QStringLiteral("drdef_reihenfolge_neu");
    db::OpenSpec spec;
    spec.where = QStringLiteral("%1 = ?").arg(q(R::drf_nperid));
    spec.params = {user};
    db::Cursor& c = session.openTable(n(mivo::tables::druckreihenfolge), alias, spec);
    c.requery(spec);
    int platz = 0;
    for (const Druckeintrag& e : eintraege) {
        // Skipped entries use up no number: definition, template, definition gives places 1 and 2.
        if (!istDefinition(e))
            continue;
        ++platz;
        const char* field = e.standard ? R::drf_nausid : R::drf_nuauid;
        // An existing row is reused, so saving again changes places instead of adding rows. The
        // column searched depends on the kind, which keeps equal ids of shipped and own
        // definitions apart.
        if (!c.locate([&](const db::Cursor& row) { return row.value(n(field)).toInt() == e.nid; })) {
            frame::neuer_datensatz(session, alias, n(R::drf_nid));
            c.setValue(n(R::drf_nperid), db::Value(user));
            c.setValue(n(field), db::Value(e.nid));
        }
        c.setValue(n(R::drf_norder), db::Value(platz));
    }
    // All places are committed together after the loop. The alias is closed on failure too, before
    // the error is thrown, and conflicts take precedence over the plain error text.
    const db::CommitResult result = session.commit(c);
    if (!result.ok) {
        session.close(alias);
        throw db::DbError(result.errorKind, result.conflicts.empty() ? result.error : result.conflictText());
    }
    session.close(alias);
}

}  // namespace mivo::sales::print
