/*
 * Edits one position of a document in a session's buffers and keeps its price in step with its
 * inputs. oeffnen() loads or creates the row, then reads the document it belongs to and fills the
 * two choice lists; the other methods find these cursors by alias, so it has to succeed first. The
 * surcharge rate is not stored as such but derived from the discount field, and stundensatz()
 * works out adt_nvk from that and the other price fields. ok() brings the dependent fields up to
 * date before it writes the position and updates the order value in one transaction.
 */
#include "sales/leasing/rates/Stundenposition.h"

#include "articles/Mengeneinheiten.h"
#include "articles/Rechnen.h"
#include "frame/data/RecordAccess.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "sales/documents/Auftragswert.h"
#include "sales/leasing/rates/Ablehnung.h"
#include "sales/positions/Stueckpreis.h"
#include "sales/positions/editor/PositionArgumente.h"
#include "schema/Fields.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace mivo::sales::leasing {

namespace F = mivo::fields;
namespace D = F::auftragdetail;
namespace A = F::auftrag;
namespace G = F::posgruppen;
namespace L = F::lohnart;
using namespace articles::rechnen;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

const QString kTitel = QStringLiteral("Position");
const QString kBeleg = QStringLiteral("posreg_beleg");

// Fields a copy does not take from its source: the new position's own identity, number and
// production dates.
const char* const kNichtKopiert[] = {D::adt_nid, D::adt_naufid, D::adt_nkw,  D::adt_njahr, D::adt_ldate,
                                     D::adt_nmonid, D::adt_dfert, D::adt_lfix, D::adt_npos};

// Counts the row only if it also meets the liveRows condition, so a row that is still in the table
// can count as gone.
bool lebt(db::Database& database, const char* table, const char* key, qint64 id) {
    return database.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND ", table, key) + db::liveRows(database), {id}).toInt() >
           0;
}

db::FieldMeta feldAus(db::DataSession& session, const char* table, const char* feld) {
    return *session.tableMeta(n(table)).field(n(feld));
}

}  // namespace

// The names shown for id 0 in the two lists: no group, and no special wage type.
const QString Stundenposition::kOhne = QStringLiteral("*ohne*");
const QString Stundenposition::kNormalstunden = QStringLiteral("Normalstunden");

std::optional<PosRegAufruf> posRegAufruf(const QVariantList& args) {
    PosRegAufruf a;
    if (!ganzzahlArgument(args, 0, a.nid) || !ganzzahlArgument(args, 1, a.naufid) || !ganzzahlArgument(args, 2, a.ncopy))
        return std::nullopt;
    // The fourth argument may also be a bool, which is accepted and leaves npogid at its initial
    // value. Anything else must be a whole number.
    if (args.value(3).typeId() != QMetaType::Bool && !ganzzahlArgument(args, 3, a.npogid))
        return std::nullopt;
    return a;
}

// The standard hooks come with every session the program makes (attachStandardHooksToEverySession).
Stundenposition::Stundenposition(db::Database& database) : session_(std::make_unique<db::DataSession>(database)) {}

Stundenposition::~Stundenposition() = default;

db::Database& Stundenposition::database() { return session_->database(); }

db::Cursor& Stundenposition::position() { return *session_->cursor(n(kPosition)); }

bool Stundenposition::oeffnen(const PosRegAufruf& aufruf) {
    db::Database& database = session_->database();
    // Checked before anything is opened, because a new position stores this unit.
    einheit = articles::ersteEinheit(database, articles::EinheitStunden);
    if (einheit <= 0) {
        frame::basemsgbox(QStringLiteral("Bitte legen Sie in den Stammdaten eine Mengeneinheit 'Stunden' an !"), frame::IconExclamation);
        return false;
    }
    const QString alias = n(kPosition);
    // Shared way out for a missing position or document. It reverts the session too, so a new row
    // already appended does not stay in the buffer.
    const auto internerFehler = [this] {
        frame::basemsgbox(QStringLiteral("interner Fehler"), frame::IconStop, kTitel);
        session_->revertAll();
        return false;
    };
    if (aufruf.nid > 0) {
        db::Cursor& c = session_->openTable(n(D::kTable), alias, db::OpenSpec::byKey(n(D::adt_nid), aufruf.nid));
        if (!c.first())
            return internerFehler();
        neu_ = false;
    } else {
        neu_ = true;
        session_->openTable(n(D::kTable), alias, db::OpenSpec::none());
        // As no source was asked for, the key is -1 and first() below finds nothing to copy.
        db::OpenSpec quellSpec = db::OpenSpec::byKey(n(D::adt_nid), aufruf.ncopy > 0 ? aufruf.ncopy : -1);
        quellSpec.readOnly = true;
        db::Cursor& quelle = session_->openTable(n(D::kTable), QStringLiteral("posreg_quelle"), quellSpec);
        frame::neuer_datensatz(*session_, alias, n(D::adt_nid));
        db::Cursor& c = position();
        if (quelle.first()) {
            QStringList ausser;
            for (const char* f : kNichtKopiert)
                ausser << n(f);
            for (const db::FieldMeta& f : c.fields())
                if (f.name != c.table()->keyField && !ausser.contains(f.name) && quelle.hasField(f.name))
                    c.setValue(f.name, quelle.value(f.name));
        }
        session_->close(QStringLiteral("posreg_quelle"));
        // These lines must follow the copy loop: group and unit are not among the excluded fields,
        // so a copy has just brought the source's values, which are replaced here. The position
        // number starts empty.
        c.setValue(n(D::adt_naufid), db::Value(aufruf.naufid));
        c.setValue(n(D::adt_npogid), db::Value(aufruf.npogid));
        c.setValue(n(D::adt_neinid), db::Value(einheit));
        c.setValue(n(D::adt_npos), db::Value(QString()));
    }
    db::Cursor& c = position();
    id_ = c.id();
    // The document id comes from the position row and not from the call, so an existing position
    // finds its own document whatever naufid was passed.
    db::OpenSpec belegSpec = db::OpenSpec::byKey(n(A::auf_nid), c.value(n(D::adt_naufid)).toInt());
    belegSpec.readOnly = true;
    db::Cursor& beleg = session_->openTable(n(A::kTable), kBeleg, belegSpec);
    if (!beleg.first())
        return internerFehler();
    beleg_ = beleg.id();
    rgtyp_ = int(beleg.value(n(A::auf_nrgtyp)).toInt());
    // Either the lock flag or a valid booking time is enough to make the position read-only.
    nurLesen = beleg.value(n(A::auf_lsperre)).toBool() || beleg.value(n(A::auf_tgebucht)).toDateTime().isValid();
    listenFuellen();
    return true;
}

// Both lists start with an entry for id 0, so a position without group or wage type has a row to
// select. The document must have been read before, since its id selects the groups.
void Stundenposition::listenFuellen() {
    db::Database& database = session_->database();
    db::Cursor& gruppen =
        session_->createCursor(n(kGruppen), {feldAus(*session_, G::kTable, G::pog_cgrp), feldAus(*session_, G::kTable, G::pog_nid)});
    const auto gruppe = [&gruppen](const QString& name, qint64 id) {
        gruppen.append();
        gruppen.setValue(n(G::pog_cgrp), db::Value(name));
        gruppen.setValue(n(G::pog_nid), db::Value(id));
    };
    gruppe(kOhne, 0);
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND ", G::pog_nid, G::pog_cgrp, G::kTable, G::pog_naufid) +
                                    db::liveRows(database) + db::sqlText(u" ORDER BY {}, {}", G::pog_nsort, G::pog_nid),
                                {beleg_});
    while (q.next())
        gruppe(q.value(1).toString().trimmed(), q.value(0).toLongLong());
    // The first row is the entry for no group. A document without groups has 1 row and hides the
    // choice; a single group makes 2 and shows it.
    gruppenSichtbar = gruppen.rowCount() > 1;
    gruppen.first();

    db::Cursor& lohnarten =
        session_->createCursor(n(kLohnarten), {feldAus(*session_, L::kTable, L::loh_cbez), feldAus(*session_, L::kTable, L::loh_nid)});
    const auto lohnart = [&lohnarten](const QString& name, qint64 id) {
        lohnarten.append();
        lohnarten.setValue(n(L::loh_cbez), db::Value(name));
        lohnarten.setValue(n(L::loh_nid), db::Value(id));
    };
    lohnart(kNormalstunden, 0);
    // Wage type 0 is the normal hours themselves.
    QSqlQuery l = database.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} > 0 AND ", L::loh_nid, L::loh_cbez, L::kTable, L::loh_nid) +
                                db::liveRows(database) + db::sqlText(u" ORDER BY {}, {}", L::loh_nsort, L::loh_nid));
    while (l.next())
        lohnart(l.value(1).toString().trimmed(), l.value(0).toLongLong());
    lohnarten.first();
}

// Returns the position's wage type only if the list offers it. With 7 stored and 0, 3 and 5 in the
// list the answer is 0, which ok() uses to put the position back to normal hours.
qint64 Stundenposition::lohnart() const {
    const db::Cursor* pos = session_->cursor(n(kPosition));
    const db::Cursor* liste = session_->cursor(n(kLohnarten));
    if (!pos || !liste)
        return 0;
    const qint64 id = pos->value(n(D::adt_nlohid)).toInt();
    const int feld = liste->fieldIndex(n(L::loh_nid));
    for (int r = 0; r < liste->rowCount(); ++r)
        if (liste->value(r, feld).toInt() == id)
            return id;
    return 0;
}

void Stundenposition::aufNormalstunden() {
    db::Cursor& c = position();
    // Leaving early keeps the discount of a position that already has normal hours; only a change
    // from another wage type clears it.
    if (c.value(n(D::adt_nlohid)).toInt() == 0)
        return;
    c.setValue(n(D::adt_nlohid), db::Value(qint64(0)));
    // The discount held the wage type's surcharge, which normal hours do not have.
    c.setValue(n(D::adt_nrab), db::Value::numeric(Decimal(0), session_->tableMeta(n(D::kTable)).field(n(D::adt_nrab))->decimals));
}

// An id that is not in the list changes nothing. Otherwise the position text is replaced by the
// wage type's name, even when the same type is chosen again, and the price is worked out anew.
void Stundenposition::lohnartWaehlen(qint64 gewaehlt) {
    db::Cursor& liste = *session_->cursor(n(kLohnarten));
    if (!liste.locate([gewaehlt](const db::Cursor& l) { return l.value(n(L::loh_nid)).toInt() == gewaehlt; }))
        return;
    db::Cursor& c = position();
    if (gewaehlt == 0)
        aufNormalstunden();
    else if (c.value(n(D::adt_nlohid)).toInt() != gewaehlt)
        c.setValue(n(D::adt_nlohid), db::Value(gewaehlt));
    // The locate() above left the list on the chosen row, so this reads its name.
    c.setValue(n(D::adt_mpos), db::Value(liste.value(n(L::loh_cbez)).toString()));
    stundensatz();
}

// The surcharge is kept as a negative discount: adt_nrab of -25 gives 100 - (-25) = 125 percent,
// and a discount of 0 gives 100.
Decimal Stundenposition::zuschlagssatz() const {
    return sub(zahl(100), session_->cursor(n(kPosition))->value(n(D::adt_nrab)).toDecimal());
}

// The reverse of zuschlagssatz(): 125 percent is stored as 100 - 125 = -25. Rounding to the
// field's decimals comes before the comparison, so an equal rate does not touch the row.
void Stundenposition::zuschlagssatzSetzen(const Decimal& satz) {
    const int stellen = session_->tableMeta(n(D::kTable)).field(n(D::adt_nrab))->decimals;
    const db::Value rab = db::Value::numeric(runden(sub(zahl(100), satz), stellen), stellen);
    db::Cursor& c = position();
    if (!(c.value(n(D::adt_nrab)) == rab))
        c.setValue(n(D::adt_nrab), rab);
    stundensatz();
}

// Gathers the price inputs from the row, lets stueckpreis() calculate and stores the result in
// adt_nvk. It has to run after a change to one of these inputs, or the stored price stays behind.
// The document's type decides whether the progress value counts.
Decimal Stundenposition::stundensatz() {
    db::Cursor& c = position();
    const auto wert = [&c](const char* feld) { return c.value(n(feld)).toDecimal(); };
    PreisEingabe e;
    e.vko = wert(D::adt_nvko);
    e.tk = wert(D::adt_ntk);
    e.rab = wert(D::adt_nrab);
    e.tz = wert(D::adt_ntz);
    e.vpe = c.value(n(D::adt_nvpe)).toInt();
    e.mitLeistungsstand = rechnungMitLeistungsstand(rgtyp_);
    e.fort = wert(D::adt_nfort);
    e.stellen = session_->tableMeta(n(D::kTable)).field(n(D::adt_nvk))->decimals;
    const Decimal vk = stueckpreis(e);
    // Brought to the field's decimals first, so that an unchanged price compares equal and is not
    // written again.
    const db::Value neu = db::Value::numeric(vk, e.stellen);
    if (!(c.value(n(D::adt_nvk)) == neu))
        c.setValue(n(D::adt_nvk), neu);
    return vk;
}

bool Stundenposition::ok() {
    db::Cursor& c = position();
    db::Database& database = session_->database();
    try {
        const QString text = c.value(n(D::adt_mpos)).toString();
        const int breite = session_->tableMeta(n(D::kTable)).field(n(D::adt_cprodukt))->width;
        // The short product name is the first line of the text, cut to the field's width.
        // "Montage" followed by a second line gives "Montage", and in a field 5 wide "Monta"; a
        // width of 0 leaves the line uncut.
        const QString kurz = text.section(QRegularExpression(QStringLiteral("\r\n|\r|\n")), 0, 0).left(breite > 0 ? breite : text.size());
        // Compared without surrounding blanks, so a difference in padding alone does not change
        // the row.
        if (c.value(n(D::adt_cprodukt)).toString().trimmed() != kurz.trimmed())
            c.setValue(n(D::adt_cprodukt), db::Value(kurz));
        // Must come before the price is worked out, because the reset also clears the discount
        // that goes into it. This catches a stored wage type that the list no longer offers.
        if (lohnart() == 0)
            aufNormalstunden();
        stundensatz();
        database.begin(db::Database::TxMode::Immediate);
        // Both checks run inside the transaction that also writes. The document is checked for new
        // positions too, while the position itself can only be missing if it was stored before.
        if (!lebt(database, A::kTable, A::auf_nid, beleg_))
            throw Abgelehnt{QStringLiteral("Der Auftrag wurde zwischenzeitlich gelöscht!"), {}};
        if (!neu_ && !lebt(database, D::kTable, D::adt_nid, id_))
            throw Abgelehnt{QStringLiteral("Die Position wurde zwischenzeitlich gelöscht."), {}};
        const db::CommitResult result = session_->commitAll();
        if (!result) {
            if (result.conflicts.empty())
                throw Abgelehnt{QStringLiteral("Die Position konnte nicht gespeichert werden."), result.error};
            throw Abgelehnt{QStringLiteral("Die Position wurde inzwischen von einem anderen Benutzer geändert. Bitte öffnen Sie "
                                           "sie neu; Ihre Änderungen bleiben erhalten."),
                            result.conflictText()};
        }
        // Runs after the position is written and before the commit, so an exception here takes the
        // position back as well.
        auftragswert(*session_, beleg_, true);
        database.commit();
        // Reached only after the commit; a refused new position stays new and can be tried again.
        neu_ = false;
        return true;
    } catch (const Abgelehnt& a) {
        // The preparation above runs before begin(), so an exception can arrive with no
        // transaction open.
        if (database.inTransaction())
            database.rollback();
        ablehnungMelden(a, kTitel);
    } catch (...) {
        if (database.inTransaction())
            database.rollback();
        frame::reportError(QStringLiteral("Die Position konnte nicht gespeichert werden."), std::current_exception(),
                           QStringLiteral("pos_reg"));
    }
    return false;
}

void Stundenposition::abbrechen() { session_->revertAll(); }

}  // namespace mivo::sales::leasing
