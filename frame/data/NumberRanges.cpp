/*
 * Gives out document numbers from stored counters, takes the last one back and forms cancellation
 * numbers. A draw looks up the range row for a key, replaces every mask token but the # run,
 * builds the counter key, steps the counter and puts its value into the mask. Drawing and giving
 * back share prepare, so both reach the same counter when given the same arguments. Project
 * search, type registry and displays are callbacks shared by the whole process; each may be
 * absent.
 */
#include "frame/data/NumberRanges.h"

#include "frame/data/CounterStore.h"
#include "frame/data/NumberMask.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/TableMeta.h"
#include "platform/hooks/HookCatalog.h"
#include "schema/Fields.h"

#include <QSet>
#include <QSqlQuery>

namespace mivo::frame {

namespace F = mivo::fields;

namespace {

const QString kCaption = QStringLiteral("Nummernbereich");
// Invoice documents, whose numbers cancellation numbers must not repeat.
constexpr int kStatusRechnung = 13;

// A function-local static, like the two below: it exists on first use, even when another static
// object asks for it during start-up.
std::function<std::optional<ProjektAuswahl>()>& projektSuche() {
    static std::function<std::optional<ProjektAuswahl>()> search;
    return search;
}

TypRegister& typRegister() {
    static TypRegister lookup;
    return lookup;
}

NummernAnzeige& anzeige() {
    static NummernAnzeige display;
    return display;
}

void showStatus(const QString& text) {
    if (anzeige().statusBar)
        anzeige().statusBar(text);
}

void showMessageLine(const QString& text) {
    if (anzeige().messageLine)
        anzeige().messageLine(text);
}

struct RangeRow {
    QString maske;
    QString maske2;
    qint64 von = 0;
    qint64 bis = 0;
    int typ = 1;
};

QString live(db::Database& db) {
    return QStringLiteral("\"row_deleted\" = ") + db.falseLiteral();
}

// Read once per draw: kept prepared.
std::optional<RangeRow> rangeRow(db::Database& db, const QString& key) {
    // Should several live rows carry the key, the one with the lowest num_nid wins, so repeated
    // draws keep to one range.
    const QString sql =
        db::sqlText(u"SELECT {}, {}, {}, {}, {} FROM {} WHERE trim({}) = ? AND %1 ORDER BY {} LIMIT 1",
                    F::nummern::num_cmaske, F::nummern::num_cmaske2, F::nummern::num_nvon, F::nummern::num_nbis,
                    F::nummern::num_ntyp, F::nummern::kTable, F::nummern::num_ckey, F::nummern::num_nid)
            .arg(live(db));
    return db.read(sql, {key}, [](QSqlQuery& q) -> std::optional<RangeRow> {
        if (!q.next())
            return std::nullopt;
        return RangeRow{q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), q.value(2).toLongLong(),
                        q.value(3).toLongLong(), q.value(4).toInt()};
    });
}

// No value means there is no folder row and the registry may be asked; an empty text means a
// folder without a parent, which ends the search.
std::optional<QString> folderParent(db::Database& db, const QString& key) {
    if (!db.tableExists(F::kategorien::kTable))
        return std::nullopt;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE trim({}) = ? AND %1 ORDER BY {} LIMIT 1",
                                      F::kategorien::kat_cparent, F::kategorien::kTable, F::kategorien::kat_ckey,
                                      F::kategorien::kat_nid)
                              .arg(live(db)),
                          {key});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString().trimmed();
}

std::optional<QString> registryParent(const QString& key) {
    if (!typRegister().parent)
        return std::nullopt;
    const auto parent = typRegister().parent(key);
    return parent ? std::optional<QString>(parent->trimmed()) : std::nullopt;
}

struct Resolved {
    QString key;                 // the key whose row holds the range
    std::optional<RangeRow> row;
};

// The range that applies to the key. `visited` ends cycles in the folder or registry tree,
// which would otherwise recurse for ever.
Resolved resolveRange(db::Database& db, const QString& key, bool storno, QSet<QString>& visited) {
    // The mask wanted: a parent whose row lacks it does not count, though a row found for the key
    // itself is returned even with an empty mask.
    const auto answer = [storno](const RangeRow& r) { return storno ? r.maske2 : r.maske; };
    if (key.isEmpty() || visited.contains(key))
        return {key, std::nullopt};
    visited.insert(key);

    if (auto row = rangeRow(db, key))
        return {key, row};

    // Searching from position 1 passes over a leading $. A key like AUF$12 without a row of its
    // own falls back to the row of AUF, and its counter then runs under AUF.
    const int dollar = int(key.indexOf(QLatin1Char('$'), 1));
    if (dollar > 0) {
        const QString node = key.left(dollar).trimmed();
        if (auto row = rangeRow(db, node))
            return {node, row};
    }

    // Once a folder row exists, its parent decides alone: the registry is not asked for this key,
    // even if the parent yields nothing.
    if (auto parent = folderParent(db, key)) {
        Resolved up = resolveRange(db, *parent, storno, visited);
        if (up.row && !answer(*up.row).isEmpty())
            return up;
        return {key, std::nullopt};
    }

    if (auto parent = registryParent(key); parent && !parent->isEmpty()) {
        Resolved up = resolveRange(db, *parent, storno, visited);
        if (up.row && !answer(*up.row).isEmpty())
            return up;
    }
    return {key, std::nullopt};
}

Resolved resolveRange(db::Database& db, const QString& key, bool storno) {
    QSet<QString> visited;
    return resolveRange(db, key.trimmed(), storno, visited);
}

MaskValues maskValues(const NeueNummer& args) {
    MaskValues v;
    v.date = args.ddatum.isValid() ? args.ddatum : QDate::currentDate();
    v.zentrale = args.nzentrale;
    v.projekt = args.cprojekt.trimmed();
    v.kennung = args.ckennung.trimmed();
    v.sparte = args.csparte;
    return v;
}

// A draw prepared up to the counter: the mask with every token but the # run replaced.
struct PreparedDraw {
    RangeRow range;
    PreparedMask maskBeforeCounter;
    QString counterKey;
    MaskValues values;
};

// Writes a picked project into args, so that the caller learns of it. Yields nothing without a
// range, a mask or a # run, since there would be no counter to step.
std::optional<PreparedDraw> prepare(db::Database& db, NeueNummer& args, bool mayAskProject) {
    const Resolved resolved = resolveRange(db, args.ckey, false);
    if (!resolved.row || resolved.row->maske.isEmpty())
        return std::nullopt;
    PreparedDraw draw;
    draw.range = *resolved.row;
    const QString& mask = draw.range.maske;
    if (mayAskProject && mask.contains(QStringLiteral("PPPP")) && args.cprojekt.trimmed().isEmpty() &&
        projektSuche()) {
        if (const auto picked = projektSuche()()) {
            args.cprojekt = picked->cauftrag.trimmed();
            args.naufnr = picked->nauftrag;
        }
    }
    draw.values = maskValues(args);
    draw.maskBeforeCounter = prepareMask(mask, draw.values);
    if (!draw.maskBeforeCounter.hasCounter())
        return std::nullopt;
    // Uses the key whose row holds the range, not the one asked for, so that keys inheriting a
    // range share its counter. Key RE with yearly restart (typ 3), no PPPP in the mask and a date
    // in 2024 gives $RE2024.
    draw.counterKey = counterKey(resolved.key, mask, draw.range.typ, draw.values);
    return draw;
}

enum class RangeEnd { None, Reached, Exceeded };

struct Drawn {
    qint64 value = 0;
    RangeEnd end = RangeEnd::None;
};

// The value a draw yields from the counter's current value. Past the upper limit the draw is
// refused: starting the range again would issue document numbers a second time.
Drawn nextValue(const NeueNummer& args, const RangeRow& range, qint64 current) {
    Drawn d;
    d.value = args.lnoinc ? (args.ldecr ? current - 1 : current) : current + 1;
    // Lifts a fresh counter to the start of the range: with von 1000 and a current value of 0, the
    // next value 1 becomes 1000.
    if (d.value < range.von)
        d.value = range.von;
    // The limit binds only draws that move on. With bis 1999, a current value of 1998 gives 1999
    // and Reached, still a valid number; 1999 gives 2000 and Exceeded.
    if (!args.lnoinc) {
        if (d.value > range.bis)
            d.end = RangeEnd::Exceeded;
        else if (d.value == range.bis)
            d.end = RangeEnd::Reached;
    }
    return d;
}

void reportRangeEnd(RangeEnd end, const QString& key) {
    if (end == RangeEnd::Reached)
        basemsgbox(QStringLiteral("Nummernbereichsende wurde erreicht"), IconExclamation, kCaption);
    else if (end == RangeEnd::Exceeded)
        basemsgbox(QStringLiteral("Nummernbereichsende wurde überschritten\n"
                                  "Für „%1“ kann keine neue Nummer vergeben werden. "
                                  "Bitte erweitern Sie den Nummernbereich.")
                       .arg(key),
                   IconStop, kCaption);
}

void reportLocked(const QString& key) {
    basemsgbox(QStringLiteral("Der Nummernzähler für „%1“ ist gerade von einem anderen "
                              "Arbeitsplatz belegt. Es wurde keine Nummer vergeben; bitte "
                              "versuchen Sie es noch einmal.")
                   .arg(key),
               IconStop, kCaption);
}

// A key cut to the column would share its counter with another project or branch.
bool counterKeyFits(db::Database& db, const QString& key) {
    const db::TableMeta* table = db.catalog() ? db.catalog()->table(F::ntabelle::kTable) : nullptr;
    const db::FieldMeta* field = table ? table->field(F::ntabelle::nta_ctabelle) : nullptr;
    // Without a catalog entry or a positive width there is nothing to measure against, so the key
    // passes. A key exactly as long as the column still fits.
    if (!field || field->width <= 0 || key.size() <= field->width)
        return true;
    basemsgbox(QStringLiteral("Der Zählerschlüssel „%1“ ist länger als %2 Zeichen. Es wurde keine "
                              "Nummer vergeben; bitte kürzen Sie die Projektnummer.")
                   .arg(key)
                   .arg(field->width),
               IconStop, kCaption);
    return false;
}

}  // namespace

// ckey is input and output: when a mask is found it becomes the key whose row supplied it,
// otherwise it keeps its value.
QString get_maske(db::Database& db, QString& ckey, bool lstorno) {
    const Resolved resolved = resolveRange(db, ckey, lstorno);
    if (!resolved.row)
        return {};
    const QString mask = lstorno ? resolved.row->maske2 : resolved.row->maske;
    if (!mask.isEmpty())
        ckey = resolved.key;
    return mask;
}

// Returns an empty text when no number is given out. args is changed: ckey is trimmed and a picked
// project stays in cprojekt and naufnr, so the same args can later go to nummer_zurueckgeben.
QString neue_nummer(db::Database& db, NeueNummer& args) {
    args.ckey = args.ckey.trimmed();
    showStatus(QStringLiteral("Neue Nummer suchen"));
    const std::optional<PreparedDraw> draw = prepare(db, args, true);
    if (!draw || !counterKeyFits(db, draw->counterKey)) {
        showStatus({});
        showMessageLine({});
        return {};
    }

    Drawn drawn;
    try {
        // A final draw works out its value inside the lock, from what the counter holds there, so
        // that two workplaces cannot draw the same one. Past the limit the callback yields no
        // value, and drawn carries the reason out to the messages below.
        if (args.lentguelt) {
            withLockedCounter(db, draw->counterKey, [&](qint64 current) -> std::optional<qint64> {
                drawn = nextValue(args, draw->range, current);
                if (drawn.end == RangeEnd::Exceeded)
                    return std::nullopt;
                return drawn.value;
            });
        } else {
            // A preview stores nothing: the final draw may give another number if someone else has
            // drawn meanwhile.
            drawn = nextValue(args, draw->range, counterValue(db, draw->counterKey));
        }
    } catch (const db::DbError& e) {
        if (e.kind() != db::DbErrorKind::Lock)
            throw;
        showStatus({});
        showMessageLine({});
        reportLocked(args.ckey);
        return {};
    }

    // The counter is stored and released: messages may wait for the user now.
    reportRangeEnd(drawn.end, args.ckey);
    showStatus({});
    if (drawn.end == RangeEnd::Exceeded) {
        showMessageLine({});
        return {};
    }
    const QString number = applyCounter(draw->maskBeforeCounter, drawn.value);
    showMessageLine(QStringLiteral("Neue Nummer: ") + number);
    return number;
}

bool nummer_zurueckgeben(db::Database& db, const NeueNummer& args, const QString& nummer) {
    // A copy, so the caller's args stay as they are. No project is asked for here: project and
    // date must be those of the draw, or prepare can arrive at another counter or text.
    NeueNummer a = args;
    a.ckey = a.ckey.trimmed();
    const std::optional<PreparedDraw> draw = prepare(db, a, false);
    if (!draw || nummer.trimmed().isEmpty())
        return false;
    bool steppedBack = false;
    try {
        withLockedCounter(db, draw->counterKey, [&](qint64 current) -> std::optional<qint64> {
            // Steps back only while the current value still formats to this very number. With mask
            // RE###, RE041 goes back while the counter stands at 41; once 42 is drawn the text is
            // RE042 and 41 stays used.
            if (current <= 0 || applyCounter(draw->maskBeforeCounter, current) != nummer.trimmed())
                return std::nullopt;
            steppedBack = true;
            return current - 1;
        });
    } catch (const db::DbError& e) {
        // Held by someone else: the number stays used, which leaves a gap but never a twin.
        if (e.kind() != db::DbErrorKind::Lock)
            throw;
        return false;
    }
    return steppedBack;
}

QString storno_nummer(db::Database& db, const QString& ckey, const QString& cnr) {
    QString key = ckey.trimmed();
    const QString mask = get_maske(db, key, true);
    const QString number = cnr.trimmed();
    // Without a cancellation mask /ZZ is appended, and ZZ then becomes a running number: 4711
    // gives 4711/01, or 4711/02 if an invoice already has the first.
    QString result = mask.isEmpty() ? number + QStringLiteral("/ZZ")
                                    : applyCancellationMask(number, mask);
    if (!result.contains(QStringLiteral("ZZ")))
        return result;
    // Deleted invoices count too: restoring one must not meet a twin number.
    for (int k = 1;; ++k) {
        QString candidate = result;
        candidate.replace(QStringLiteral("ZZ"), QString::number(k).rightJustified(2, QLatin1Char('0')));
        const bool taken =
            db.exec(db::sqlText(u"SELECT 1 FROM {} WHERE {} = ? AND {} = ? LIMIT 1", F::auftrag::kTable,
                                F::auftrag::auf_cfaufnr, F::auftrag::auf_nstatus),
                    {candidate.trimmed(), kStatusRechnung})
                .next();
        if (!taken)
            return candidate.trimmed();
    }
}

QString neue_nummer2(db::Database& db, const QString& ctable, qint64 nwerid) {
    if (!typRegister().keysOfTable || !db.tableExists(F::kategorien::kTable))
        return {};
    QString found;
    // Counts the matching folders over all keys of the table, since only a total of exactly one
    // tells which range applies. One folder under each of two keys makes 2 and yields no number.
    int folders = 0;
    for (const QString& key : typRegister().keysOfTable(ctable.trimmed())) {
        const int n = db.scalar(db::sqlText(u"SELECT count(*) FROM {} WHERE trim({}) = ? AND {} = ? AND %1",
                                            F::kategorien::kTable, F::kategorien::kat_cparent,
                                            F::kategorien::kat_nwerid)
                                    .arg(live(db)),
                                {key.trimmed(), nwerid})
                            .toInt();
        folders += n;
        if (n > 0)
            found = key.trimmed();
    }
    if (folders != 1)
        return {};
    NeueNummer args;
    args.ckey = found;
    args.ddatum = QDate::currentDate();
    args.lentguelt = true;
    return neue_nummer(db, args);
}

// Replaces the search installed before. An empty function removes it; a mask with PPPP then takes
// the project from args, even an empty one.
void setProjektSuche(std::function<std::optional<ProjektAuswahl>()> search) {
    projektSuche() = std::move(search);
}

void setTypRegister(TypRegister lookup) { typRegister() = std::move(lookup); }

void setNummernAnzeige(NummernAnzeige display) { anzeige() = std::move(display); }

namespace {
// The check is a lambda, so it tells whether a search is installed when it is called, not at
// start-up.
const hooks::Declaration kProjektSuche("frame", {{"projektSuche", [] { return static_cast<bool>(projektSuche()); }}});
const hooks::Declaration kTypRegister("frame::typRegister",
                                      {MIVO_HOOK(typRegister(), parent), MIVO_HOOK(typRegister(), keysOfTable)});
const hooks::Declaration kAnzeige("frame::nummernAnzeige", {MIVO_HOOK(anzeige(), statusBar), MIVO_HOOK(anzeige(), messageLine)});
}  // namespace

}  // namespace mivo::frame
