/*
 * Loads a rate row with its surcharge rows into one session, offers the surcharges as a working
 * list and writes both back together. oeffnen() must succeed first, because the other methods
 * fetch their cursors from the session by alias. The user's surcharge numbers live in the working
 * list, apart from the surcharge rows, until ok() carries them over. That split lets ok() drop and
 * re-read the surcharge rows without losing input.
 */
#include "sales/leasing/rates/Personensatz.h"

#include "articles/Rechnen.h"
#include "frame/data/RecordAccess.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "sales/leasing/rates/Ablehnung.h"
#include "sales/positions/editor/PositionArgumente.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::sales::leasing {

namespace F = mivo::fields;
namespace R = F::auftragdetail2;
namespace S = F::stundenzuschlaege;
namespace L = F::lohnart;
using namespace articles::rechnen;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

const QString kTitel = QStringLiteral("Werker");
const QString kPosNichtGefunden = QStringLiteral("Pos nicht gefunden");
// The base hourly rate proposed for a normal rate.
const Decimal kBasisAnteil = Decimal::fromParts(8, 1);

// Every field of `quelle`'s current row that `ziel` has, but the key and `ausser`.
void felderUebernehmen(const db::Cursor& quelle, db::Cursor& ziel, const QStringList& ausser) {
    // The loop runs over the target's fields, so fields that only the source has are ignored. The
    // key is left out because the target row already has its own id.
    const QString key = ziel.table() ? ziel.table()->keyField : QString();
    for (const db::FieldMeta& f : ziel.fields())
        if (f.name != key && !ausser.contains(f.name) && quelle.hasField(f.name))
            ziel.setValue(f.name, quelle.value(f.name));
}

// The working list borrows its field descriptions from the real tables. The field must exist
// there, as the result is dereferenced.
db::FieldMeta feldAus(db::DataSession& session, const char* table, const char* feld) {
    return *session.tableMeta(n(table)).field(n(feld));
}

}  // namespace

// Reading stops at the first argument that is refused, and the caller gets no call data at all.
std::optional<PosAuelAufruf> posAuelAufruf(const QVariantList& args) {
    PosAuelAufruf a;
    if (!ganzzahlArgument(args, 0, a.nid) || !ganzzahlArgument(args, 1, a.naufid) || !ganzzahlArgument(args, 2, a.nadtid2))
        return std::nullopt;
    return a;
}

// The standard hooks come with every session the program makes (attachStandardHooksToEverySession).
Personensatz::Personensatz(db::Database& database) : session_(std::make_unique<db::DataSession>(database)) {}

Personensatz::~Personensatz() = default;

db::Database& Personensatz::database() { return session_->database(); }

// Needs the cursor that oeffnen() opens; before that there is nothing to dereference.
db::Cursor& Personensatz::satz() { return *session_->cursor(n(kSatz)); }

db::Cursor& Personensatz::liste() { return *session_->cursor(n(kListe)); }

bool Personensatz::oeffnen(const PosAuelAufruf& aufruf) {
    const QString alias = n(kSatz);
    const QString zuschlaege = n(kZuschlaege);
    if (aufruf.nid > 0) {
        db::Cursor& c = session_->openTable(n(R::kTable), alias, db::OpenSpec::byKey(n(R::adt_nid), aufruf.nid));
        if (!c.first()) {
            frame::basemsgbox(kPosNichtGefunden, frame::IconStop, kTitel);
            return false;
        }
        neu_ = false;
        // Taken from the row read, and used from here on to find the surcharge rows and to check
        // the row again in ok().
        id_ = c.id();
        session_->openTable(n(S::kTable), zuschlaege, db::OpenSpec::byKey(n(S::std_nadtid), id_));
    } else {
        // A rate row belongs to its document: without one it would be listed nowhere.
        if (aufruf.naufid <= 0) {
            frame::basemsgbox(QStringLiteral("Ein Werker kann nur zu einem gespeicherten Beleg angelegt werden."), frame::IconExclamation,
                              kTitel);
            return false;
        }
        neu_ = true;
        session_->openTable(n(R::kTable), alias, db::OpenSpec::none());
        // Without a copy source the key is -1, so the one test of quelle.first() below covers both
        // a source not asked for and one not found.
        db::Cursor& quelle = session_->openTable(n(R::kTable), QStringLiteral("posauel_quelle"),
                                                 db::OpenSpec::byKey(n(R::adt_nid), aufruf.nadtid2 > 0 ? aufruf.nadtid2 : -1));
        frame::neuer_datensatz(*session_, alias, n(R::adt_nid));
        db::Cursor& c = satz();
        // The new row's id is needed now, since copied surcharge rows must point to it before
        // anything is stored.
        id_ = c.id();
        db::Cursor& z = session_->openTable(n(S::kTable), zuschlaege, db::OpenSpec::none());
        // A copy source that is gone gives a plain new row.
        if (quelle.first()) {
            // The document id is left out because the new row belongs to the document of the call,
            // which is set further down for copies and plain new rows alike.
            felderUebernehmen(quelle, c, {n(R::adt_naufid)});
            // The source's surcharge rows, every one of them, as rows of the new rate row; they
            // are written with OK, together with it.
            db::Cursor& von = session_->openTable(n(S::kTable), QStringLiteral("posauel_quellzuschlaege"),
                                                  db::OpenSpec::byKey(n(S::std_nadtid), quelle.id()));
            // Each source row becomes an appended row whose std_nadtid is the new id. Copying rate
            // row 7 with three surcharges into new row 12 gives three buffered rows that point to
            // 12.
            for (bool weiter = von.first(); weiter; weiter = von.next()) {
                z.appendWithDefaults(true);
                felderUebernehmen(von, z, {n(S::std_nadtid)});
                z.setValue(n(S::std_nadtid), db::Value(id_));
            }
            session_->close(QStringLiteral("posauel_quellzuschlaege"));
        }
        session_->close(QStringLiteral("posauel_quelle"));
        c.setValue(n(R::adt_naufid), db::Value(aufruf.naufid));
    }
    listeFuellen();
    return true;
}

// Joins the wage types with the surcharge rows in the buffer. Those must be open already, as
// oeffnen() sees to in both of its branches, and copied rows that are not stored yet are found as
// well.
void Personensatz::listeFuellen() {
    db::OpenSpec alle;
    alle.readOnly = true;
    alle.order = n(L::loh_nid);
    db::Cursor& lohnarten = session_->openTable(n(L::kTable), n(kLohnarten), alle);
    db::Cursor& liste = session_->createCursor(
        n(kListe), {feldAus(*session_, L::kTable, L::loh_nid), feldAus(*session_, L::kTable, L::loh_cbez),
                    feldAus(*session_, S::kTable, S::std_nsatz), feldAus(*session_, S::kTable, S::std_nbetrag),
                    feldAus(*session_, S::kTable, S::std_nid)});
    db::Cursor& zuschlaege = *session_->cursor(n(kZuschlaege));
    const int satzStellen = session_->tableMeta(n(S::kTable)).field(n(S::std_nsatz))->decimals;
    const int betragStellen = session_->tableMeta(n(S::kTable)).field(n(S::std_nbetrag))->decimals;
    for (bool weiter = lohnarten.first(); weiter; weiter = lohnarten.next()) {
        const qint64 lohnart = lohnarten.value(n(L::loh_nid)).toInt();
        liste.append();
        liste.setValue(n(L::loh_nid), db::Value(lohnart));
        liste.setValue(n(L::loh_cbez), lohnarten.value(n(L::loh_cbez)));
        // A match leaves the cursor on the found row, which the value() and id() calls below rely
        // on. If a wage type proposes 50 percent and the surcharge row says 25, the list shows 25;
        // without a surcharge row it shows 50 and std_nid is 0.
        const bool vorhanden = zuschlaege.locate([&](const db::Cursor& z) { return z.value(n(S::std_nlohid)).toInt() == lohnart; });
        liste.setValue(n(S::std_nsatz),
                       db::Value::numeric(vorhanden ? zuschlaege.value(n(S::std_nsatz)).toDecimal() : lohnarten.value(n(L::loh_nsatz)).toDecimal(),
                                          satzStellen));
        liste.setValue(n(S::std_nbetrag),
                       db::Value::numeric(vorhanden ? zuschlaege.value(n(S::std_nbetrag)).toDecimal()
                                                    : lohnarten.value(n(L::loh_npreis)).toDecimal(),
                                          betragStellen));
        liste.setValue(n(S::std_nid), db::Value(vorhanden ? zuschlaege.id() : qint64(0)));
    }
    liste.first();
}

// Searches by wage type id instead of assuming that both cursors have the same row numbers. A
// cursor that is not open or a row outside the list gives -1.
int Personensatz::lohnartZeile(int listenZeile) const {
    const db::Cursor* liste = session_->cursor(n(kListe));
    const db::Cursor* lohnarten = session_->cursor(n(kLohnarten));
    if (!liste || !lohnarten || listenZeile < 0 || listenZeile >= liste->rowCount())
        return -1;
    const db::Value id = liste->value(listenZeile, liste->fieldIndex(n(L::loh_nid)));
    const int feld = lohnarten->fieldIndex(n(L::loh_nid));
    for (int r = 0; r < lohnarten->rowCount(); ++r)
        if (lohnarten->value(r, feld) == id)
            return r;
    return -1;
}

// In a field with two decimals a normal rate of 18.37 gives 18.37 × 0.8 = 14.696, stored as 14.70.
// A base rate typed in earlier is overwritten.
void Personensatz::normalstundenGeaendert() {
    db::Cursor& c = satz();
    const int stellen = session_->tableMeta(n(R::kTable)).field(n(R::adt_npreis2))->decimals;
    const Decimal basis = runden(mul(c.value(n(R::adt_npreis)).toDecimal(), kBasisAnteil), stellen);
    c.setValue(n(R::adt_npreis2), db::Value::numeric(basis, stellen));
}

void Personensatz::zuschlaegeUebernehmen() {
    db::Cursor& liste = this->liste();
    db::Cursor& z = *session_->cursor(n(kZuschlaege));
    // Writes only a value that differs, so a surcharge row with the same numbers is not touched.
    const auto setzen = [&z](const char* feld, const db::Value& wert) {
        if (!(z.value(n(feld)) == wert))
            z.setValue(n(feld), wert);
    };
    for (int r = 0; r < liste.rowCount(); ++r) {
        const db::Value lohnart = liste.value(r, liste.fieldIndex(n(L::loh_nid)));
        // The match goes by wage type and not by the list's std_nid, since ok() may have re-read
        // the rows and that id may no longer be among them.
        if (!z.locate([&](const db::Cursor& c) { return c.value(n(S::std_nlohid)) == lohnart; })) {
            z.appendWithDefaults(true);
            z.setValue(n(S::std_nadtid), db::Value(id_));
            z.setValue(n(S::std_nlohid), lohnart);
        }
        setzen(S::std_nsatz, liste.value(r, liste.fieldIndex(n(S::std_nsatz))));
        setzen(S::std_nbetrag, liste.value(r, liste.fieldIndex(n(S::std_nbetrag))));
        // The list gets the id of the row now used, which matters for rows just appended.
        liste.setValue(r, liste.fieldIndex(n(S::std_nid)), db::Value(z.id()));
    }
}

bool Personensatz::ok() {
    db::Database& database = session_->database();
    // Begun before the check, so that check, re-read and writing fall into one transaction.
    database.begin(db::Database::TxMode::Immediate);
    try {
        db::Cursor& z = *session_->cursor(n(kZuschlaege));
        // A new row is not stored yet, so there is nothing to look for. Reverting would also lose
        // the surcharge rows a copy has brought along.
        if (!neu_) {
            // As stored now: another workstation may have deleted the worker or some of its
            // surcharge rows meanwhile.
            const bool lebt = database
                                  .scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND ", R::kTable, R::adt_nid) +
                                              db::liveRows(database),
                                          {id_})
                                  .toInt() > 0;
            if (!lebt)
                throw Abgelehnt{kPosNichtGefunden, {}};
            // Buffered surcharge edits, such as those of an earlier refused attempt, go first;
            // then the stored rows are read. The user's numbers are still in the working list and
            // are carried over next.
            z.revert();
            z.requery(db::OpenSpec::byKey(n(S::std_nadtid), id_));
        }
        zuschlaegeUebernehmen();
        const db::CommitResult result = session_->commitAll();
        if (!result) {
            // Without conflicts the detail is the engine's error; with conflicts it is the text
            // describing them.
            if (result.conflicts.empty())
                throw Abgelehnt{QStringLiteral("Der Werker konnte nicht gespeichert werden."), result.error};
            throw Abgelehnt{QStringLiteral("Der Werker wurde inzwischen von einem anderen Benutzer geändert. Bitte öffnen Sie "
                                           "ihn neu; Ihre Änderungen bleiben erhalten."),
                            result.conflictText()};
        }
        database.commit();
        // Changed only after the commit, so a new row that was refused is still treated as new on
        // the next attempt.
        neu_ = false;
        return true;
    } catch (const Abgelehnt& a) {
        // Rolled back before the message, so no transaction stays open while the box waits for the
        // user.
        database.rollback();
        ablehnungMelden(a, kTitel);
    } catch (...) {
        // The exception may arrive when the transaction has already ended, hence the question
        // first.
        if (database.inTransaction())
            database.rollback();
        frame::reportError(QStringLiteral("Der Werker konnte nicht gespeichert werden."), std::current_exception(),
                           QStringLiteral("pos_aül"));
    }
    return false;
}

void Personensatz::abbrechen() { session_->revertAll(); }

}  // namespace mivo::sales::leasing
