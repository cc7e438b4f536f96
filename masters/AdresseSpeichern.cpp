/*
 * Saves the address form in two phases. adresseSpeichern runs one AdresseSpeicherlauf: it first
 * records the old values and puts its questions while no transaction is open, then runs the write
 * steps in one immediate transaction under the lock on address numbers. The steps mostly change
 * buffered cursors, which commitAll writes at the end; the communication rows are committed
 * earlier inside the same transaction. If a step throws, the transaction is dropped and the
 * recorded values go back into the form's cursors, so the user can correct and save again.
 * savekomm stores the communication rows alone, with the same way of undoing.
 */
#include "masters/AdresseSpeichern.h"

#include "frame/core/GlobalSettings.h"
#include "frame/data/NumberRanges.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "masters/AdresseNummernSperre.h"
#include "masters/AdressSatz.h"
#include "masters/Flexfelder.h"
#include "masters/Freifelder.h"
#include "masters/Postanschrift.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/DbError.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/TextMatch.h"
#include "schema/Fields.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QVector>

#include <array>
#include <stdexcept>
#include <vector>

namespace mivo::masters {

namespace F = mivo::fields;
namespace AD = mivo::fields::adresse;
namespace KO = mivo::fields::kommunikation;
namespace AN = mivo::fields::anschrift;
namespace KZ = mivo::fields::kdzusatz;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// Starts with " AND ", so it can only be appended to a statement that already has a condition.
QString lebend(db::Database& db, const char* alias = nullptr) {
    const QString feld = alias ? n(alias) + QStringLiteral(".row_deleted") : QStringLiteral("row_deleted");
    return QStringLiteral(" AND ") + feld + QStringLiteral(" = ") + db.falseLiteral();
}

// A setting that is not stored reads as "0"; after trimming, nothing but "1" switches it on.
bool istEin(const QString& key) { return frame::getglobsetting(key, QStringLiteral("0")).trimmed() == u"1"; }

QString text(const db::Cursor& c, const char* feld) { return c.value(n(feld)).toString().trimmed(); }

// Writes only what differs, so unchanged rows stay out of the commit.
void setzen(db::Cursor& c, const QString& feld, const db::Value& wert) {
    if (!(c.value(feld) == wert))
        c.setValue(feld, wert);
}
void setzen(db::Cursor& c, const char* feld, const db::Value& wert) { setzen(c, n(feld), wert); }

// A reason to stop the save, shown after the transaction was rolled back.
struct Abbruch : std::runtime_error {
    // The base class gets a fixed word; the message box takes its words from text, titel and typ.
    // Having its own type lets adresseSpeichern catch it before the general errors and show it as
    // a plain message.
    Abbruch(QString t, QString ti, int ty, bool suchbegriff = false)
        : std::runtime_error("abbruch"), text(std::move(t)), titel(std::move(ti)), typ(ty), fokusSuchbegriff(suchbegriff) {}
    QString text, titel;
    int typ = 0;
    bool fokusSuchbegriff = false;
};

// Turns a failed commit into an exception, so it leaves the transaction by the same way as any
// other error. If there are conflicts, their text is used in place of the general one.
void pruefen(const db::CommitResult& r) {
    if (!r.ok)
        throw db::DbError(r.errorKind, r.conflicts.empty() ? r.error : r.conflictText());
}

QVariantList alsListe(const QVector<qint64>& ids) {
    QVariantList l;
    for (qint64 id : ids)
        l << id;
    return l;
}

// A work cursor of the save on the rows of `table` whose `feld` is one of `ids`.
db::Cursor& arbeitsCursor(db::DataSession& session, const char* table, const QString& alias, const char* feld,
                          const QVector<qint64>& ids) {
    // The alias is opened without rows first and then queried, so the condition can be chosen by
    // whether there are ids.
    db::Cursor& c = session.openTable(n(table), alias, db::OpenSpec::none());
    // An empty id list gets a condition that is never true. The caller receives an open cursor
    // with the table's fields and no rows, and IN () without placeholders is not built.
    if (ids.isEmpty())
        c.requery(db::OpenSpec{n(feld) + QStringLiteral(" = 0 AND 1 = 0"), {}});
    else
        c.requery(db::OpenSpec{n(feld) + QStringLiteral(" IN (") + db::placeholders(ids.size()) + QStringLiteral(")"),
                               alsListe(ids)});
    return c;
}

// The work cursors have aliases of their own so that they do not replace the form's cursors on the
// same tables. A new alias also belongs in the list in schliessen, or its cursor would outlive the
// save.
const QString kVerwandte = QStringLiteral("adrsave_verwandte");
const QString kVerwandteZusatz = QStringLiteral("adrsave_verwandte_kdz");
const QString kKontaktAnschriften = QStringLiteral("adrsave_anschriften");
const QString kKommunikation = QStringLiteral("adrsave_kommunikation");
const QString kFelder = QStringLiteral("adrsave_kdfelder");

void schliessen(db::DataSession& session) {
    // The test for an open alias is needed because some steps open their cursor only under a
    // condition, and savekommIntern closes its own.
    for (const QString& a : {kVerwandte, kVerwandteZusatz, kKontaktAnschriften, kKommunikation, kFelder})
        if (session.isOpen(a))
            session.close(a);
}

// Another main address holding the value in `feld`.
bool vergeben(db::Database& db, const char* feld, const QString& wert, qint64 selbst) {
    // Compares the column exactly, among live main addresses other than the one being saved. The
    // query selects a constant, so a valid result means that a row was found.
    return db
        .scalar(db::sqlText(u"SELECT 1 FROM {} WHERE {} = ? AND {} = 0 AND {} <> ?", AD::kTable, feld, AD::adr_nadrid,
                            AD::adr_nid) +
                    lebend(db),
                {wert, selbst})
        .isValid();
}

// Main addresses that are not employee addresses with the search term, case folded.
bool suchbegriffVergeben(db::Database& db, const QString& term, qint64 selbst) {
    // Folded alike on both engines (SQLite's own LOWER leaves umlauts as they are).
    return db
        .scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(db::Database::quote(AD::kTable), db::foldedColumn(db.engine(), AD::adr_cmatch)) +
                    db::sqlText(u" AND {} = 0 AND {} = ", AD::adr_nadrid, AD::adr_lpersonal) + db.falseLiteral() +
                    db::sqlText(u" AND {} <> ?", AD::adr_nid) + lebend(db),
                {db::foldCase(term), selbst})
        .isValid();
}

// The first of term1 .. term99 no main address holds (trimmed); empty when all are taken. Case
// is folded as in the uniqueness check, or the term found would be refused by it.
QString freierSuchbegriff(db::Database& db, const QString& term, qint64 selbst) {
    // Stricter than suchbegriffVergeben: employee addresses count here as well, so the term found
    // does not collide with theirs either.
    const QString sql =
        QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?")
            .arg(db::Database::quote(AD::kTable),
                 db::foldedSql(db.engine(), QStringLiteral("TRIM(%1)").arg(db::Database::quote(AD::adr_cmatch)))) +
        db::sqlText(u" AND {} = 0 AND {} <> ?", AD::adr_nadrid, AD::adr_nid) + lebend(db);
    // If MEIER1 is taken and MEIER2 is free, "MEIER" gives MEIER2. The number is appended without
    // a separator.
    for (int i = 1; i <= 99; ++i) {
        const QString kandidat = term + QString::number(i);
        if (!db.scalar(sql, {db::foldCase(kandidat.trimmed()), selbst}).isValid())
            return kandidat;
    }
    return {};
}

QVector<qint64> ids(db::Database& db, const QString& sql, const QVariantList& params) {
    QVector<qint64> out;
    QSqlQuery q = db.exec(sql, params);
    while (q.next())
        out << q.value(0).toLongLong();
    return out;
}

// The contacts of a main address; for a contact its main address and that one's other contacts.
QVector<qint64> verwandteAdressen(db::Database& db, qint64 id, qint64 haupt) {
    // The first parameter is the main address, the second the address to leave out.
    const QString kontakte =
        db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} <> ?", AD::adr_nid, AD::kTable, AD::adr_nadrid, AD::adr_nid) +
        lebend(db) + db::sqlText(u" ORDER BY {}", AD::adr_nid);
    // With id 0 the query would look for adr_nadrid = 0 and so return the main addresses as
    // contacts; an empty list is returned in its place.
    if (haupt == 0)
        return id == 0 ? QVector<qint64>{} : ids(db, kontakte, {id, id});
    // For a contact the main address comes first, unless it is marked deleted, followed by the
    // other contacts in id order.
    QVector<qint64> out =
        ids(db, db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", AD::adr_nid, AD::kTable, AD::adr_nid) + lebend(db), {haupt});
    out += ids(db, kontakte, {haupt, id});
    return out;
}

// Kinds (kat_nart) of the address folders the address is filed in, the form's buffered filings
// included.
QVector<int> ordnerArten(db::DataSession& session, qint64 id) {
    db::Database& db = session.database();
    QVector<qint64> kats;
    namespace KA = F::katzuordnung;
    // When the form has its filings open, their visible rows are used and the table is not read,
    // so a filing added or removed but not yet saved already counts.
    if (db::Cursor* z = session.cursor(QStringLiteral("katzuordnung"))) {
        const int fz = z->fieldIndex(n(KA::akt_nzuord)), fk = z->fieldIndex(n(KA::akt_nkatid));
        for (int r = 0; fz >= 0 && fk >= 0 && r < z->rowCount(); ++r)
            if (z->isVisible(r) && z->value(r, fz).toInt() == id)
                kats << z->value(r, fk).toInt();
    } else {
        kats = ids(db, db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", KA::akt_nkatid, KA::kTable, KA::akt_nzuord) + lebend(db),
                   {id});
    }
    QVector<int> arten;
    if (kats.isEmpty())
        return arten;
    namespace KT = F::kategorien;
    // Only folders of type 1 have a kind that matters here; filings in other folders drop out of
    // the result.
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = 1 AND {} IN (", KT::kat_nart, KT::kTable, KT::kat_ntyp,
                                      KT::kat_nid) +
                              db::placeholders(kats.size()) + QStringLiteral(")") + lebend(db),
                          alsListe(kats));
    while (q.next())
        arten << q.value(0).toInt();
    return arten;
}

// One undoable change of a form cursor's value: a rolled-back save puts it back.
struct Rueckgabe {
    // The cursor is not owned and the row is a position, so an entry is good only while that
    // cursor stays open and its rows keep their order.
    db::Cursor* cursor = nullptr;
    int row = 0;
    int field = 0;
    db::Value alt;
};

// Brings the form's per-kind cursors into a work cursor on the stored rows and commits that one.
// It needs a transaction opened by the caller, since the commit must be undone when a later step
// fails. Ids given to new rows are written back to the form, with the old value noted in rueck.
void savekommIntern(db::DataSession& session, qint64 adresse, std::vector<Rueckgabe>& rueck) {
    // The per-kind cursors hold the numbers; the rows the opening appended to the table's own
    // cursor are their copies and would otherwise be stored a second time.
    if (db::Cursor* eigen = session.cursor(n(KO::kTable)); eigen && eigen->hasPendingChanges())
        eigen->revert();
    db::Cursor& ziel = session.openTable(n(KO::kTable), kKommunikation, db::OpenSpec::none());
    ziel.requery(db::OpenSpec::byKey(n(KO::kom_nadrid), adresse));
    for (int art = 1; art <= 6; ++art) {
        db::Cursor* c = session.cursor(QStringLiteral("curkomm%1").arg(art));
        if (!c)
            continue;
        const int fNid = c->fieldIndex(n(KO::kom_nid));
        // Fields are looked up by name in the per-kind cursor; one it does not have gives an empty
        // value.
        auto wert = [&](int r, const char* feld) {
            const int i = c->fieldIndex(n(feld));
            return i < 0 ? db::Value() : c->value(r, i);
        };
        for (int r = 0; r < c->rowCount(); ++r) {
            if (!c->isVisible(r))
                continue;
            const qint64 nid = fNid < 0 ? 0 : c->value(r, fNid).toInt();
            // A row counts as new when it has no id or when its id is no longer among the stored
            // rows of the address.
            if (nid == 0 || !ziel.locateById(nid)) {
                const qint64 neu = ziel.appendWithDefaults(true);
                if (fNid >= 0) {
                    // The old id is noted before the new one is set. Otherwise a rolled-back save
                    // would leave the form with the id of a row that was not stored.
                    rueck.push_back({c, r, fNid, c->value(r, fNid)});
                    c->setValue(r, fNid, neu);
                }
            }
            const QString cwert = wert(r, KO::kom_cwert).toString();
            setzen(ziel, KO::kom_nadrid, adresse);
            setzen(ziel, KO::kom_nart, art);
            setzen(ziel, KO::kom_nartlfd, wert(r, KO::kom_nartlfd).toInt());
            setzen(ziel, KO::kom_cwert, cwert);
            setzen(ziel, KO::kom_lsemail, wert(r, KO::kom_lsemail).toBool());
            setzen(ziel, KO::kom_nstan, wert(r, KO::kom_nstan).toInt());
            // Kinds 1 to 4 get their search form renewed with the number; for kinds 5 and 6
            // kom_csuch is left as it is.
            if (art <= 4)
                setzen(ziel, KO::kom_csuch, telefonSuchform(cwert));
        }
    }
    pruefen(session.commit(ziel));
    session.close(kKommunikation);
}

// The form's `tel` value of a kind: the standard row, else the first row of its cursor.
std::optional<QString> telWert(db::DataSession& session, int art) {
    // No cursor and no number are different answers: nullopt makes kommunikation leave the copy on
    // the address alone, while an empty text clears it.
    db::Cursor* c = session.cursor(QStringLiteral("curkomm%1").arg(art));
    if (!c)
        return std::nullopt;
    const int fw = c->fieldIndex(n(KO::kom_cwert)), fs = c->fieldIndex(n(KO::kom_nstan));
    std::optional<QString> erste;
    for (int r = 0; fw >= 0 && r < c->rowCount(); ++r) {
        if (!c->isVisible(r))
            continue;
        if (!erste)
            erste = c->value(r, fw).toString();
        // The first standard row ends the search. Rows "A" unmarked and "B" marked give "B"; with
        // neither marked the result is "A".
        if (fs >= 0 && c->value(r, fs).toInt() == 1)
            return c->value(r, fw).toString();
    }
    return erste ? erste : std::optional<QString>(QString());
}

// The number a typed value stands for: a German "1.234,5" as well as a plain "1234.5".
double zahlDesTextes(QString t) {
    // The comma decides how dots are read. "1.234,5" loses its dot, becomes "1234.5" and gives
    // 1234.5; "1.234" has no comma, so its dot is a decimal point and the result is 1.234.
    t = t.trimmed();
    if (t.contains(u',')) {
        t.remove(u'.');
        t.replace(u',', u'.');
    }
    // Only the number at the start counts: "12 kg" gives 12, and a text that starts with letters
    // gives 0.
    static const QRegularExpression zahl(QStringLiteral("^[-+]?\\d*\\.?\\d+"));
    const QRegularExpressionMatch m = zahl.match(t);
    return m.hasMatch() ? m.captured().toDouble() : 0;
}

// Reads the cursor's current row, so the caller has to move to the address first. In
// anschriftenFolgen this picks up street and city just changed in the buffer.
PostanschriftAdresse blockFelder(const db::Cursor& c) {
    PostanschriftAdresse a;
    a.nid = c.id();
    a.nadrid = c.value(n(AD::adr_nadrid)).toInt();
    a.canrede = c.value(n(AD::adr_canrede)).toString();
    a.cakgr = c.value(n(AD::adr_cakgr)).toString();
    a.ctitel = c.value(n(AD::adr_ctitel)).toString();
    a.cvname = c.value(n(AD::adr_cvname)).toString();
    a.cname = c.value(n(AD::adr_cname)).toString();
    a.czus1 = c.value(n(AD::adr_czus1)).toString();
    a.cstrasse = c.value(n(AD::adr_cstrasse)).toString();
    a.cplz = c.value(n(AD::adr_cplz)).toString();
    a.cort = c.value(n(AD::adr_cort)).toString();
    a.cpostf = c.value(n(AD::adr_cpostf)).toString();
    a.cpplz = c.value(n(AD::adr_cpplz)).toString();
    a.cland = c.value(n(AD::adr_cland)).toString();
    a.clandlang = c.value(n(AD::adr_clandlang)).toString();
    return a;
}

// Closing the box in any way other than Yes counts as No.
bool ja(const QString& text, const QString& titel) {
    return frame::basemsgbox(text, frame::ButtonsYesNo | frame::IconQuestion, titel) == frame::ResultYes;
}

}  // namespace

// Settings that were not stored come out as off: duplicate debtor and creditor numbers are then
// refused, and a missing number is not mentioned.
AdresseSpeichernEinstellungen AdresseSpeichernEinstellungen::lesen() {
    AdresseSpeichernEinstellungen e;
    e.debitorPruefen = istEin(QStringLiteral("debitorpruefen"));
    e.doppelteDebNrOk = istEin(QStringLiteral("doppelteDebNrOk"));
    e.doppelteKreNrOk = istEin(QStringLiteral("doppeltekreNrOk"));
    return e;
}

// Replaces whole lines only; a street inside a longer line stays. "Firma X", "Altweg 1", "12345
// Altort" with a move to Neuweg 2, 54321 Neuort becomes "Firma X", "Neuweg 2", "54321 Neuort".
QString anschriftZeilenErsetzen(const QString& block, const QString& strasseAlt, const QString& plzAlt,
                                const QString& ortAlt, const QString& strasse, const QString& plz, const QString& ort) {
    // The outer trim matters when one half is empty: without a postcode the line is just the city,
    // with no leading blank.
    const QString ortsZeileAlt = (plzAlt.trimmed() + u' ' + ortAlt.trimmed()).trimmed();
    const QString ortsZeile = (plz.trimmed() + u' ' + ort.trimmed()).trimmed();
    // Blocks separate lines by CR. For text with CR LF the line feed ends up at the start of the
    // following piece, which is why it is looked for there.
    QStringList zeilen = block.split(u'\r');
    for (QString& zeile : zeilen) {
        // A line keeps its line feed (blocks typed on other systems end lines with CR LF).
        const bool lf = zeile.startsWith(u'\n');
        const QString inhalt = (lf ? zeile.mid(1) : zeile).trimmed();
        QString neu;
        if (inhalt.isEmpty())
            continue;
        // Empty old values are ruled out before each comparison. The joined line of postcode and
        // city is tried before the two alone, so blocks that keep them on separate lines are
        // covered too.
        if (!strasseAlt.trimmed().isEmpty() && inhalt == strasseAlt.trimmed())
            neu = strasse.trimmed();
        else if (!ortsZeileAlt.isEmpty() && inhalt == ortsZeileAlt)
            neu = ortsZeile;
        else if (!plzAlt.trimmed().isEmpty() && inhalt == plzAlt.trimmed())
            neu = plz.trimmed();
        else if (!ortAlt.trimmed().isEmpty() && inhalt == ortAlt.trimmed())
            neu = ort.trimmed();
        else
            continue;
        // The number of lines does not change: if the new value is empty, a blank line remains.
        zeile = (lf ? QStringLiteral("\n") : QString()) + neu;
    }
    return zeilen.join(u'\r');
}

// Stores the communication rows without the rest of the address, in a transaction of its own. On
// failure the exception reaches the caller after the form's cursors have been put back.
void savekomm(db::DataSession& session, qint64 adresse) {
    std::vector<Rueckgabe> rueck;
    db::Transaction tx(session.database());
    try {
        savekommIntern(session, adresse, rueck);
        tx.commit();
    } catch (...) {
        // The work cursor goes first; left open, its pending rows could be written by a later
        // commitAll of the session.
        if (session.isOpen(kKommunikation))
            session.close(kKommunikation);
        // Runs backwards so that a field set more than once ends with its oldest value.
        for (auto it = rueck.rbegin(); it != rueck.rend(); ++it)
            it->cursor->setValue(it->row, it->field, it->alt);
        throw;
    }
}

namespace {

// One save of the address form: what its steps share, each step a method, run in the order of
// `adresseSpeichern`.
struct AdresseSpeicherlauf {
    // position is taken at construction because later steps may move the address cursor. The
    // recorded values belong to that row, and abschliessen returns to it.
    AdresseSpeicherlauf(db::DataSession& s, AdresseFormStand& st, const AdresseSpeichernEinstellungen& ei, db::Cursor& a)
        : session(s), stand(st), e(ei), db(s.database()), adr(a), position(a.position()) {}

    void kennwerte();
    bool fragen();
    void nummerZiehen();
    void debKredFolgen();
    void nummernPruefen();
    void firmaUndAuftrag();
    void suchkopie();
    void kommunikation();
    void eigeneFelder();
    void aufgabenErledigt();
    void postanschriftNeu();
    void freifelderVerteilen();
    void anschriftenFolgen();
    void letzterKontakt();
    void firmaVerteilen();
    void zuruecksetzen();
    void abschliessen();

    db::DataSession& session;
    AdresseFormStand& stand;
    const AdresseSpeichernEinstellungen& e;
    db::Database& db;
    db::Cursor& adr;
    const int position;

    // Set once by kennwerte and read by the steps after it. gespeichert means that the address has
    // a live row in the database, ziehen that a customer number is to be drawn.
    qint64 id = 0, haupt = 0;
    bool kontakt = false, personal = false, eigen = false, gespeichert = false, ziehen = false;
    QString vollName;
    std::vector<Rueckgabe> rueck;  // every value the save may set, put back when it stops

    // The term to be stored, which can differ from the one in the form once fragen has found a
    // free one. It reaches the address row only in nummernPruefen.
    QString cmatch;
    bool suchbegriffPruefen = false;
    db::Cursor* anschrift = nullptr;
    // Position of the postal block in the anschrift cursor, or -1 while there is none.
    int blockZeile = -1;
    bool blockNeu = false;
    // Both are opened in fragen, and later steps use them without a null test, so those steps may
    // run only after fragen has returned true.
    db::Cursor* vAdrP = nullptr;  // the related addresses
    db::Cursor* vZusP = nullptr;  // and their free fields
    db::Cursor* zusatz = nullptr;
    bool mitZusatz = false;
    // The nine free fields as the form holds them; filled only if the form's cursor has a row for
    // this address, which mitZusatz tells.
    FreifeldWerte werte;
    bool freifelderGeaendert = false, freifelderWeiter = false;
    QString strasse, plz, ort, strasseAlt, plzAlt, ortAlt;
    bool strasseWeiter = false;

    // Set in adresseSpeichern after nummerZiehen, so debKredFolgen and nummernPruefen work with
    // the final number.
    QString kdnr;
    // Filled in freifelderVerteilen and read in anschriftenFolgen and letzterKontakt, so that step
    // must come first.
    QHash<qint64, int> zeileVon;  // row of each related address in vAdr
};

// Step 3: what the save compares against, and every value of the address the save may set, put
// back when it stops.
void AdresseSpeicherlauf::kennwerte() {
    id = adr.id();
    haupt = adr.value(n(AD::adr_nadrid)).toInt();
    // A row that does not carry its main address yet still counts as a contact when the form was
    // opened for one.
    kontakt = haupt != 0 || stand.nparent != 0;
    personal = adr.value(n(AD::adr_lpersonal)).toBool() || stand.lpersonal || stand.ntyp == 501;
    eigen = adr.value(n(AD::adr_leigen)).toBool() || stand.ntyp == 1001;
    vollName = vollerName(adr.value(n(AD::adr_cvname)).toString(), adr.value(n(AD::adr_cname)).toString());
    gespeichert =
        db.scalar(db::sqlText(u"SELECT 1 FROM {} WHERE {} = ?", AD::kTable, AD::adr_nid) + lebend(db), {id}).isValid();
    // All three conditions matter: opened as new, not a contact, not in the database. After a
    // successful save stand.nid holds the id, so a second save from the same form draws no further
    // number.
    ziehen = stand.nid == 0 && !kontakt && !gespeichert;
    // The whole row is recorded, not just the fields known to change, so a step can set another
    // field without extending a list. The values are those after flexspeichern has run.
    for (int i = 0; i < adr.fieldCount(); ++i)
        rueck.push_back({&adr, position, i, adr.value(position, i)});
}

void AdresseSpeicherlauf::zuruecksetzen() {
    // Closing the work cursors first drops their pending changes, which belong to the save that
    // failed.
    schliessen(session);
    // Goes backwards through the list and writes only what differs, so untouched fields are not
    // set again.
    for (auto it = rueck.rbegin(); it != rueck.rend(); ++it)
        if (!(it->cursor->value(it->row, it->field) == it->alt))
            it->cursor->setValue(it->row, it->field, it->alt);
}

// The questions, before anything is written or locked. False: the user stopped the save.
bool AdresseSpeicherlauf::fragen() {
    cmatch = text(adr, AD::adr_cmatch);
    // Contacts and employee addresses may share a search term with others, so they are neither
    // asked about it here nor checked later.
    suchbegriffPruefen = !kontakt && !personal;
    if (suchbegriffPruefen && suchbegriffVergeben(db, cmatch, id)) {
        if (!ja(QStringLiteral("Es gibt bereits eine Adresse mit diesem Suchbegriff\n"
                               "Soll der Suchbegriff automatisch angepasst werden ?"),
                QStringLiteral("Meldung"))) {
            stand.fokusSuchbegriff = true;
            return false;
        }
        // With all 99 taken the term stays as it is and the save goes on.
        const QString frei = freierSuchbegriff(db, cmatch, id);
        // Clearing suchbegriffPruefen also switches off the repeated check in nummernPruefen; with
        // the term still taken, that check would stop the save the user has just agreed to.
        if (!frei.isEmpty())
            cmatch = frei;
        else
            suchbegriffPruefen = false;
    }
    const QString kdnrGetippt = text(adr, AD::adr_ckdnr);
    // A notice only; the save goes on. It is left out when the automatic will fill a number
    // anyway: with lautodebkred on, that needs a customer number typed already or one about to be
    // drawn.
    if (!kontakt && !personal && !eigen && e.debitorPruefen && text(adr, AD::adr_cdeb).isEmpty() &&
        text(adr, AD::adr_ckred).isEmpty() && !(stand.lautodebkred && (ziehen || !kdnrGetippt.isEmpty())))
        frame::basemsgbox(QStringLiteral("Adresse hat keine Debitoren-Nr. oder Kreditoren-Nr."), frame::IconExclamation,
                          QStringLiteral("Keine Debitoren/Kreditoren-Nr."));

    anschrift = session.cursor(n(AN::kTable));
    if (anschrift)
        for (int r = 0; r < anschrift->rowCount(); ++r)
            if (anschrift->isVisible(r) && anschrift->value(r, anschrift->fieldIndex(n(AN::ans_nadrid))).toInt() == id &&
                anschrift->value(r, anschrift->fieldIndex(n(AN::ans_nstans))).toInt() == int(AnschriftArt::Postanschrift)) {
                blockZeile = r;
                break;
            }
    // The order protects the read: without a cursor or with row -1 the value is not asked for.
    const bool blockLeer = !anschrift || blockZeile < 0 ||
                           anschrift->value(blockZeile, anschrift->fieldIndex(n(AN::ans_mans))).toString().trimmed().isEmpty();
    // An empty block is built without a question. One with text is replaced only if the address
    // was changed and the user says yes.
    blockNeu =
        blockLeer || (stand.address_changed &&
                      ja(QStringLiteral("Sie haben die Anschrift geändert,möchten Sie auch die Standard-Postanschrift neu "
                                        "erzeugen lassen ?"),
                         QStringLiteral("Postanschrift neu")));

    // Related addresses and their free fields, read before the questions about them.
    const QVector<qint64> verwandte = verwandteAdressen(db, id, haupt);
    vAdrP = &arbeitsCursor(session, AD::kTable, kVerwandte, AD::adr_nid, verwandte);
    vZusP = &arbeitsCursor(session, KZ::kTable, kVerwandteZusatz, KZ::kdz_nadrid, verwandte);
    db::Cursor& vAdr = *vAdrP;
    db::Cursor& vZus = *vZusP;
    zusatz = session.cursor(n(KZ::kTable));
    // The cursor may stand on another address's row, so the right one is located; the test after
    // it is still needed, as there may be no such row.
    if (zusatz && !zusatz->eof() && zusatz->value(n(KZ::kdz_nadrid)).toInt() != id)
        zusatz->locate([&](const db::Cursor& c) { return c.value(n(KZ::kdz_nadrid)).toInt() == id; });
    mitZusatz = zusatz && !zusatz->eof() && zusatz->value(n(KZ::kdz_nadrid)).toInt() == id;
    for (int f = 0; mitZusatz && f < kFreifelder; ++f) {
        werte[std::size_t(f)] = zusatz->value(freifeldName(f + 1)).toString();
        // An old value that was not recorded counts as empty.
        const QString alt = f < stand.freifelderAlt.size() ? stand.freifelderAlt[f] : QString();
        // Entries in a row that did not exist before are not changes, so a new address does not
        // lead to the question below.
        if (!stand.kdzusatzNeu && werte[std::size_t(f)] != alt)
            freifelderGeaendert = true;
    }
    // The question comes last in the condition, so it appears only when a free field was changed
    // and there are related rows that could take it over.
    freifelderWeiter =
        freifelderGeaendert && vZus.rowCount() > 0 &&
        ja(QStringLiteral("Möchten Sie die Änderungen an den Freifeldern\n auch bei allen Ansprechpartnern und der Firma speichern"),
           QStringLiteral("Änderungen"));

    strasse = text(adr, AD::adr_cstrasse);
    plz = text(adr, AD::adr_cplz);
    ort = text(adr, AD::adr_cort);
    strasseAlt = stand.strasseAlt.trimmed();
    plzAlt = stand.plzAlt.trimmed();
    ortAlt = stand.ortAlt.trimmed();
    bool hatKontakte = false;
    for (int r = 0; r < vAdr.rowCount() && !hatKontakte; ++r)
        hatKontakte = vAdr.value(r, vAdr.fieldIndex(n(AD::adr_nadrid))).toInt() == id;
    // Asked only for a stored main address that has contacts and whose street, postcode or city
    // differs from the one loaded. The answer is used in anschriftenFolgen.
    strasseWeiter =
        gespeichert && !kontakt && hatKontakte && (strasse != strasseAlt || plz != plzAlt || ort != ortAlt) &&
        ja(QStringLiteral("Möchten Sie auch die Postanschriften der Ansprechpartner anpassen?"),
           QStringLiteral("Ansprechpartner"));
    return true;
}

// Step 4: the customer number, drawn only now that every question is answered. A
// number someone typed onto another address meanwhile is passed over.
void AdresseSpeicherlauf::nummerZiehen() {
    if (ziehen) {
        frame::NeueNummer args;
        args.ckey = stand.akt_ckey;
        args.ddatum = QDate::currentDate();
        args.lentguelt = true;
        qint64 zweig = 0;
        // A branch's number depends on its head office's customer number; a text that is not a
        // number gives 0, the same as no head office.
        if (stand.nzentrale != 0)
            zweig = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", AD::adr_ckdnr, AD::kTable, AD::adr_nid),
                              {stand.nzentrale})
                        .toString()
                        .trimmed()
                        .toLongLong();
        args.nzentrale = zweig;
        QString nr = frame::neue_nummer(db, args).trimmed();
        // If 5001 is drawn and already held by another address, the next draw is tried, up to 100
        // times. The loop also ends when the range yields nothing or repeats itself; a number
        // still taken then is refused by nummernPruefen.
        for (int versuch = 0; !nr.isEmpty() && versuch < 100 && vergeben(db, AD::adr_ckdnr, nr, id); ++versuch) {
            const QString weiter = frame::neue_nummer(db, args).trimmed();
            if (weiter.isEmpty() || weiter == nr)
                break;
            nr = weiter;
        }
        // When no number could be drawn, the one already in the row stays.
        if (!nr.isEmpty())
            setzen(adr, AD::adr_ckdnr, nr);
    }
}

// Step 5: debtor and creditor number follow the customer number by folder kind.
void AdresseSpeicherlauf::debKredFolgen() {
    // Asks for the folders anew, since filings may have changed while the form was open.
    if (stand.lautodebkred && !kontakt && !kdnr.isEmpty()) {
        const QVector<int> arten = ordnerArten(session, id);
        // An address in no folder is treated as a debtor, as at the opening.
        if (arten.isEmpty())
            setzen(adr, AD::adr_cdeb, kdnr);
        // Filed under suppliers and under another kind, the address gets its number in both
        // fields. A field that no folder speaks for is not emptied.
        for (int art : arten)
            setzen(adr, art == int(OrdnerArt::Lieferanten) ? AD::adr_ckred : AD::adr_cdeb, kdnr);
    }
}

// Steps 8 to 10 under the lock, so the check and the write cannot be split by another save.
void AdresseSpeicherlauf::nummernPruefen() {
    // Contacts have no numbers of their own to compare, so the three number checks apply to main
    // addresses.
    if (!kontakt) {
        if (!kdnr.isEmpty() && vergeben(db, AD::adr_ckdnr, kdnr, id))
            throw Abbruch(QStringLiteral("Es gibt bereits eine Anschrift mit dieser Kunden-Nr."),
                          QStringLiteral("Bereits vorhanden"), 0);
        const QString deb = text(adr, AD::adr_cdeb), kred = text(adr, AD::adr_ckred);
        // The allowing setting is tested first, then for an empty value: any number of addresses
        // may be without a debtor number.
        if (!e.doppelteDebNrOk && !deb.isEmpty() && vergeben(db, AD::adr_cdeb, deb, id))
            throw Abbruch(QStringLiteral("Debitor Nummer bereits vergeben"), QString(), frame::IconStop);
        if (!e.doppelteKreNrOk && !kred.isEmpty() && vergeben(db, AD::adr_ckred, kred, id))
            throw Abbruch(QStringLiteral("Kreditor Nummer bereits vergeben"), QString(), frame::IconStop);
    }
    // A term someone else took since the question is not taken over silently.
    if (suchbegriffPruefen && suchbegriffVergeben(db, cmatch, id))
        throw Abbruch(QStringLiteral("Es gibt bereits eine Adresse mit diesem Suchbegriff"), QStringLiteral("Meldung"),
                      frame::IconStop, true);
    // Written only after the second check, so a stopped save has not touched the term. The
    // comparison is with the trimmed text; padding alone leads to no write.
    if (cmatch != text(adr, AD::adr_cmatch))
        setzen(adr, AD::adr_cmatch, cmatch);
}

// Step 3's firm name and step 6's open-order flag.
// A contact without firm name takes its main address's full name, not its own.
void AdresseSpeicherlauf::firmaUndAuftrag() {
    // A main address is its own firm and gets its full name each time; a contact keeps the firm
    // name it has.
    QString firma = kontakt ? text(adr, AD::adr_cfirma) : vollName;
    if (firma.isEmpty() && kontakt) {
        // A contact not linked in its row yet is looked up through the parent the form was opened
        // with.
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", AD::adr_cvname, AD::adr_cname,
                                          AD::kTable, AD::adr_nid),
                              {haupt != 0 ? haupt : stand.nparent});
        // Only if that address has no row does the contact's own name serve.
        firma = q.next() ? vollerName(q.value(0).toString(), q.value(1).toString()) : vollName;
    }
    setzen(adr, AD::adr_cfirma, firma);
    namespace AU = F::auftrag;
    // One matching order is enough. The flag is set in both directions, so it is cleared again
    // once no such order is left.
    const bool auftrag = db.scalar(db::sqlText(u"SELECT 1 FROM {} WHERE {} = ? AND {} = 11 AND {} = ", AU::kTable,
                                               AU::auf_nadrid, AU::auf_nstatus, AU::auf_lber) +
                                       db.falseLiteral() + db::sqlText(u" AND {} = ", AU::auf_lstorno) +
                                       db.falseLiteral() + lebend(db),
                                   {id})
                             .isValid();
    setzen(adr, AD::adr_lauftrag, auftrag);
}

// Step 12: the search copy.
void AdresseSpeicherlauf::suchkopie() {
    namespace AM = F::adrmatch;
    const QVariant kopie =
        db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", AM::adr_cmatch, AM::kTable, AM::adr_nid) + lebend(db),
                  {id});
    // Three cases: no copy yet, so a row with the address's id is inserted; a differing term, so
    // it is updated; the same term, so nothing is written.
    if (!kopie.isValid())
        session.insertRow(n(AM::kTable), {{n(AM::adr_nid), id}, {n(AM::adr_cmatch), cmatch}});
    else if (kopie.toString().trimmed() != cmatch)
        session.updateWhere(n(AM::kTable), {{n(AM::adr_cmatch), cmatch}}, db::sqlText(u"{} = ?", AM::adr_nid), {id});
}

// Step 13 and 17: communication rows and their copies on the address.
void AdresseSpeicherlauf::kommunikation() {
    savekommIntern(session, id, rueck);
    // The position gives the kind: kind 1 is entry 0, kind 4 goes to adr_ctel3 and kind 5 to
    // adr_cmail. Kind 6 has no copy on the address, so the loop ends at 5.
    const std::array<const char*, 5> kopien{AD::adr_ctel1, AD::adr_ctel2, AD::adr_cfax, AD::adr_ctel3, AD::adr_cmail};
    for (int art = 1; art <= 5; ++art)
        if (const auto tel = telWert(session, art))
            setzen(adr, kopien[std::size_t(art - 1)], *tel);
}

// Step 14: custom fields of the custom-field page.
void AdresseSpeicherlauf::eigeneFelder() {
    // Without the cursor curfelder there are no values to store and the step does nothing.
    if (db::Cursor* felder = session.cursor(QStringLiteral("curfelder"))) {
        namespace KF = F::kdfelder;
        db::Cursor& kdf = arbeitsCursor(session, KF::kTable, kFelder, KF::kdf_nadrid, {id});
        const int fId = felder->fieldIndex(F::felder::fel_nid), fWert = felder->fieldIndex(QStringLiteral("wert"));
        for (int r = 0; fId >= 0 && fWert >= 0 && r < felder->rowCount(); ++r) {
            const qint64 feld = felder->value(r, fId).toInt();
            // Each custom field has one row per address, found by the field's id. A missing row is
            // appended even if the value turns out to be null, and then stays without one.
            if (!kdf.locate([&](const db::Cursor& c) { return c.value(n(KF::kdf_nfelid)).toInt() == feld; })) {
                kdf.appendWithDefaults(true);
                kdf.setValue(n(KF::kdf_nadrid), id);
                kdf.setValue(n(KF::kdf_nfelid), feld);
                kdf.setValue(n(KF::kdf_ntype), 20);  // the custom-field panels read values by type
            }
            // Null leaves the stored value as it is, whereas an empty text overwrites it.
            const db::Value wert = felder->value(r, fWert);
            if (wert.isNull())
                continue;
            const QString t = wert.toString();
            // The same text fills four columns, one per way of reading it. "12,50" is kept as
            // text, gives the number 12.5 and no valid date, and counts as true because it does
            // not begin with F.
            setzen(kdf, KF::kdf_cvalue, t);
            setzen(kdf, KF::kdf_nvalue, db::Value::numeric(zahlDesTextes(t), 4));
            setzen(kdf, KF::kdf_dvalue, QDate::fromString(t.trimmed(), QStringLiteral("dd.MM.yyyy")));
            setzen(kdf, KF::kdf_lvalue, !t.trimmed().startsWith(u'F', Qt::CaseInsensitive));
        }
    }
}

// Step 15: done flags of the activities page.
void AdresseSpeicherlauf::aufgabenErledigt() {
    if (db::Cursor* aufgaben = session.cursor(QStringLiteral("curaufgaben"))) {
        namespace AF = F::aufgaben;
        const int fNr = aufgaben->fieldIndex(QStringLiteral("nr")), fErl = aufgaben->fieldIndex(QStringLiteral("erledigt"));
        // Each row is written by its number, whether the flag changed or not; the page's cursor is
        // only a list and is not itself committed to the table.
        for (int r = 0; fNr >= 0 && fErl >= 0 && r < aufgaben->rowCount(); ++r)
            session.updateWhere(n(AF::kTable), {{n(AF::auf_lerledigt), aufgaben->value(r, fErl).toBool()}},
                                db::sqlText(u"{} = ?", AF::auf_nid), {aufgaben->value(r, fNr).toInt()});
    }
}

// Step 16: the postal block of the address as it now stands.
void AdresseSpeicherlauf::postanschriftNeu() {
    // Runs after the number, name and firm steps so the block is built from the values those have
    // left in the buffers.
    if (blockNeu) {
        if (!anschrift)
            anschrift = &session.openTable(n(AN::kTable), n(AN::kTable), db::OpenSpec::byKey(n(AN::ans_nadrid), id));
        // The position of the appended row is kept because it is needed again after the block has
        // been built.
        if (blockZeile < 0) {
            anschrift->appendWithDefaults(true);
            anschrift->setValue(n(AN::ans_nadrid), id);
            anschrift->setValue(n(AN::ans_nstans), int(AnschriftArt::Postanschrift));
            blockZeile = anschrift->position();
        }
        QString block, anrede;
        postanschrift(session, block, anrede);
        // postanschrift gets the whole session and may move the cursor; setzen writes to the
        // current row, so the block's row is selected again.
        anschrift->go(blockZeile);
        setzen(*anschrift, AN::ans_mans, db::Value::memo(block));
        setzen(*anschrift, AN::ans_cbranrede, anrede);
    }
}

// Steps 19 to 21: free fields and their difference flags over the related addresses.
void AdresseSpeicherlauf::freifelderVerteilen() {
    db::Cursor& vAdr = *vAdrP;
    db::Cursor& vZus = *vZusP;
    // Maps ids to positions in vAdr. It holds for the following steps because none of them appends
    // to or removes from that cursor.
    for (int r = 0; r < vAdr.rowCount(); ++r)
        zeileVon.insert(vAdr.value(r, vAdr.fieldIndex(n(AD::adr_nid))).toInt(), r);
    if (mitZusatz) {
        // One flag per free field for the whole group: a single related address with another value
        // is enough to set it.
        std::array<bool, kFreifelder> diff{};
        for (int r = 0; r < vZus.rowCount(); ++r) {
            vZus.go(r);
            for (int f = 0; f < kFreifelder; ++f) {
                const QString eigen = werte[std::size_t(f)];
                // Copying comes before comparing. With "A" here and "B" at one contact the field
                // counts as different; if the user chose to pass the change on, the contact has
                // "A" by then and the flag stays false.
                if (freifelderWeiter && vZus.value(freifeldName(f + 1)).toString().trimmed() != eigen.trimmed())
                    vZus.setValue(freifeldName(f + 1), eigen);
                if (vZus.value(freifeldName(f + 1)).toString() != eigen)
                    diff[std::size_t(f)] = true;
            }
        }
        // Without related rows and without a change the stored flags are left alone. Otherwise the
        // saved address and its related ones get the same flags.
        if (vZus.rowCount() > 0 || freifelderGeaendert) {
            for (int f = 0; f < kFreifelder; ++f) {
                setzen(adr, differenzName(f + 1), diff[std::size_t(f)]);
                for (int r = 0; r < vAdr.rowCount(); ++r) {
                    vAdr.go(r);
                    setzen(vAdr, differenzName(f + 1), diff[std::size_t(f)]);
                }
            }
        }
    }
}

// Step 23: contacts that had the old street, postcode or city follow the new one; their
// standard block is built anew, in other blocks only whole equal lines change.
void AdresseSpeicherlauf::anschriftenFolgen() {
    db::Cursor& vAdr = *vAdrP;
    // Acts only on the user's yes in fragen.
    if (strasseWeiter) {
        QVector<qint64> gefolgt;
        for (int r = 0; r < vAdr.rowCount(); ++r) {
            vAdr.go(r);
            if (vAdr.value(n(AD::adr_nadrid)).toInt() != id)
                continue;
            bool geaendert = false;
            // Compares each of the three fields on its own: a contact with the old street but a
            // different postcode gets the new street and keeps its postcode. An unchanged part
            // does not mark the contact as moved.
            auto folgen = [&](const char* feld, const QString& alt, const QString& neu) {
                if (text(vAdr, feld) == alt && alt != neu) {
                    vAdr.setValue(n(feld), neu);
                    geaendert = true;
                }
            };
            folgen(AD::adr_cstrasse, strasseAlt, strasse);
            folgen(AD::adr_cplz, plzAlt, plz);
            folgen(AD::adr_cort, ortAlt, ort);
            if (geaendert)
                gefolgt << vAdr.id();
        }
        if (!gefolgt.isEmpty()) {
            // Salutations, country table and settings are read once here and used for the blocks
            // of all contacts that moved.
            const Postanschriften bloecke(anredenLesen(db), Laendertabelle::ausgeliefert(),
                                          PostanschriftEinstellungen::ausGlobalenEinstellungen());
            const HauptadressNamen namen{adr.value(n(AD::adr_cvname)).toString(), adr.value(n(AD::adr_cname)).toString(),
                                         adr.value(n(AD::adr_czus1)).toString()};
            // Loads blocks of the contacts that followed, so those with an address of their own
            // keep their blocks.
            db::Cursor& ka = arbeitsCursor(session, AN::kTable, kKontaktAnschriften, AN::ans_nadrid, gefolgt);
            for (int r = 0; r < ka.rowCount(); ++r) {
                ka.go(r);
                const qint64 kontaktId = ka.value(n(AN::ans_nadrid)).toInt();
                if (ka.value(n(AN::ans_nstans)).toInt() == int(AnschriftArt::Postanschrift)) {
                    // The block is built from the contact's row in vAdr, which already holds the
                    // new street and city.
                    vAdr.go(zeileVon.value(kontaktId));
                    const PostanschriftErgebnis b = bloecke.bauen(blockFelder(vAdr), &namen);
                    setzen(ka, AN::ans_mans, db::Value::memo(b.anschrift));
                    setzen(ka, AN::ans_cbranrede, b.anrede);
                } else {
                    const QString alt = ka.value(n(AN::ans_mans)).toString();
                    const QString neu = anschriftZeilenErsetzen(alt, strasseAlt, plzAlt, ortAlt, strasse, plz, ort);
                    // A block without a matching line is not set, which keeps its row out of the
                    // commit.
                    if (neu != alt)
                        ka.setValue(n(AN::ans_mans), db::Value::memo(neu));
                }
            }
        }
    }
}

// Step 24: the last contact follows the newest note.
void AdresseSpeicherlauf::letzterKontakt() {
    db::Cursor& vAdr = *vAdrP;
    if (!personal) {
        namespace NO = F::notizen;
        // A note belongs to the address through either of its two address fields. Without notes
        // the maximum is null and gives an invalid date, which the test below sorts out.
        const QDate neueste = db.scalar(db::sqlText(u"SELECT MAX({}) FROM {} WHERE ({} = ? OR {} = ?)", NO::not_datum,
                                                    NO::kTable, NO::not_nadrid, NO::not_nadrid2) +
                                            lebend(db),
                                        {id, id})
                                  .toDate();
        // The date only moves forward: a last contact entered by hand that is later than the
        // newest note stays.
        if (neueste.isValid() && neueste > adr.value(n(AD::adr_dlkont)).toDate()) {
            setzen(adr, AD::adr_dlkont, neueste);
            // A contact's note also counts for its main address, again only if it is newer. A main
            // address that is not among the related rows is passed over.
            if (haupt != 0 && zeileVon.contains(haupt)) {
                vAdr.go(zeileVon.value(haupt));
                if (neueste > vAdr.value(n(AD::adr_dlkont)).toDate())
                    vAdr.setValue(n(AD::adr_dlkont), neueste);
            }
        }
    }
}

// Step 25: every contact carries the firm's full name.
void AdresseSpeicherlauf::firmaVerteilen() {
    db::Cursor& vAdr = *vAdrP;
    // Only a main address hands its name down; saving a contact leaves the firm name of the others
    // alone.
    if (!kontakt)
        for (int r = 0; r < vAdr.rowCount(); ++r) {
            vAdr.go(r);
            if (vAdr.value(n(AD::adr_nadrid)).toInt() == id)
                setzen(vAdr, AD::adr_cfirma, vollName);
        }
}

// Step 26: the address is current again and a later save draws no number.
void AdresseSpeicherlauf::abschliessen() {
    // From here on the saved values are the ones the next save compares against. Without this step
    // the questions about a moved address and changed free fields would come up again for the same
    // change.
    adr.go(position);
    stand.nid = id;
    stand.nadrid = id;
    stand.address_changed = false;
    stand.strasseAlt = strasse;
    stand.plzAlt = plz;
    stand.ortAlt = ort;
    if (mitZusatz) {
        stand.freifelderAlt.clear();
        for (const QString& w : werte)
            stand.freifelderAlt << w;
        // The row is stored now, so further edits of the free fields count as changes.
        stand.kdzusatzNeu = false;
    }
}

}  // namespace

// Expects the address cursor to stand on the row to save. False means that nothing of the
// transaction was kept, and the user has been told or has stopped the save.
bool adresseSpeichern(db::DataSession& session, AdresseFormStand& stand, const AdresseSpeichernEinstellungen& e) {
    // Cleared first so a flag from an earlier stopped save does not send the user back to the
    // search term again.
    stand.fokusSuchbegriff = false;
    db::Cursor* adrPtr = session.cursor(n(AD::kTable));
    if (!adrPtr || adrPtr->eof()) {
        frame::basemsgbox(QStringLiteral("Adresse nicht mehr vorhanden"), frame::IconStop);
        return false;
    }
    AdresseSpeicherlauf lauf(session, stand, e, *adrPtr);

    // Step 2: the flex values and the completion states of the first three flex rows.
    try {
        // Runs before kennwerte, so the values it leaves in the address row are part of the state
        // a stopped save returns to.
        flexspeichern(session, lauf.adr);
    } catch (const std::exception&) {
        frame::reportError(QStringLiteral("SPEICHERN"), std::current_exception(), QStringLiteral("flexspeichern"));
        return false;
    }
    lauf.kennwerte();
    // A stop here needs no undoing: fragen gives up before it opens its work cursors, and it has
    // not changed the address row.
    if (!lauf.fragen())
        return false;

    QStringList flexHinweise;
    try {
        // Immediate takes the write lock at the start, not at the first write, so the checks
        // already run under it. The questions were asked earlier so that no other workstation
        // waits for an open message box.
        db::Transaction tx(lauf.db, db::Database::TxMode::Immediate);
        db::DataSession::ServerTimeScope zeit(session);
        adressNummernSperren(lauf.db);
        // Auto numbers of new flex values, checked again now that no other save can take one.
        flexHinweise = flexNummernPruefen(session, lauf.id).hinweise;
        lauf.nummerZiehen();
        // Read again after drawing, because the row may now hold a number the user has not seen.
        lauf.kdnr = text(lauf.adr, AD::adr_ckdnr);
        lauf.debKredFolgen();
        lauf.nummernPruefen();
        lauf.firmaUndAuftrag();
        lauf.suchkopie();
        lauf.kommunikation();
        lauf.eigeneFelder();
        lauf.aufgabenErledigt();
        lauf.postanschriftNeu();
        lauf.freifelderVerteilen();
        lauf.anschriftenFolgen();
        lauf.letzterKontakt();
        lauf.firmaVerteilen();
        // Step 22: one commit of every buffer of the form and of the save's work cursors.
        pruefen(session.commitAll());
        tx.commit();
    } catch (const Abbruch& a) {
        // By the time the handler runs, the transaction object has gone out of scope, so the
        // values are put back and the box is shown without holding the lock.
        lauf.zuruecksetzen();
        // The state learns from the exception whether the search term was the reason.
        stand.fokusSuchbegriff = a.fokusSuchbegriff;
        frame::basemsgbox(a.text, a.typ, a.titel);
        return false;
    } catch (const std::exception&) {
        // Other failures take the same way back but are reported as errors with their cause.
        lauf.zuruecksetzen();
        frame::reportError(QStringLiteral("SPEICHERN"), std::current_exception(), QStringLiteral("speichern"));
        return false;
    }
    // The work cursors have done their part once the commit is through; closing them frees their
    // aliases for the next save.
    schliessen(session);
    // Hints about renumbered flex values are shown only after success, when the new numbers really
    // are stored.
    if (!flexHinweise.isEmpty())
        frame::basemsgbox(flexHinweise.join(u'\n'), frame::IconInformation, QStringLiteral("Flex-Zusatz"));
    lauf.abschliessen();
    return true;
}

}  // namespace mivo::masters
