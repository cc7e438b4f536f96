/*
 * Loads the denial rows of one key, lets a caller edit them in memory and writes them back for
 * that key or its whole subtree. A row means "denied", so a right is granted when no row for it
 * exists; rows with right 0 only keep a holder in the list. `Rechteseite` holds two sets:
 * `gelesen_`, the state last read or saved, and `kopie_`, which the edits change. `speichern`
 * reads the key again inside its transaction, compares the result with `gelesen_`, and then hands
 * `kopie_` to `rechteSchreiben`, with the keys from `nachkommen` added when rights are passed on.
 */
#include "masters/properties/Rechteseite.h"

#include "frame/data/StandardHooks.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/DbError.h"
#include "platform/db/Value.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>
#include <map>

namespace mivo::masters::properties {

namespace B = mivo::fields::berechtigungen;
namespace K = mivo::fields::kategorien;
namespace P = mivo::fields::person;

namespace {

QString n(const char* s) { return QString::fromUtf8(s); }

constexpr int kBlock = 400;  // keys or ids per statement

// Builds the inside of an IN list: 3 gives "?,?,?". Zero gives an empty string, but both callers
// step through non-empty slices and so pass at least 1.
QString platzhalter(qsizetype anzahl) {
    QStringList p;
    for (qsizetype i = 0; i < anzahl; ++i)
        p << QStringLiteral("?");
    return p.join(QLatin1Char(','));
}

bool istJeder(const Inhaber& h) { return h.art == Inhaber::Gruppe && h.id == kJeder; }

// Just one of `user` and `gruppe` is filled and the other stays 0. `gehoert` tests for that 0, and
// the set lookups in `zugelassen` and `setzen` need an exact match of all three fields.
RechtZeile zeile(const Inhaber& h, int recht) {
    RechtZeile z;
    if (h.art == Inhaber::Benutzer)
        z.user = h.id;
    else
        z.gruppe = h.id;
    z.recht = recht;
    return z;
}

bool gehoert(const RechtZeile& z, const Inhaber& h) {
    return h.art == Inhaber::Benutzer ? z.user == h.id && z.gruppe == 0 : z.gruppe == h.id && z.user == 0;
}

}  // namespace

// Live rows only. The key is trimmed here as in the other functions, so padded and unpadded
// spellings address the same rows.
Rechtesatz rechteLesen(db::Database& db, const QString& key) {
    Rechtesatz r;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND ", B::ber_nuser, B::ber_nuserg, B::ber_nrecht, B::kTable,
                                      B::ber_cobjkey) +
                              db::liveRows(db),
                          {key.trimmed()});
    while (q.next())
        r.insert(RechtZeile{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toInt()});
    return r;
}

QStringList nachkommen(db::Database& db, const QString& key) {
    QStringList alle;
    QStringList ebene{key.trimmed()};
    // The start key counts as seen from the outset, so a cycle in the parent links neither loops
    // forever nor returns the start key as its own descendant. A folder reached twice is listed
    // once.
    QSet<QString> gesehen{key.trimmed()};
    while (!ebene.isEmpty()) {
        QStringList naechste;
        // A level is queried in slices of `kBlock` parents: 900 folders take three statements with
        // 400, 400 and 100 placeholders. The numbering order therefore holds within a slice, not
        // across the whole level.
        for (qsizetype at = 0; at < ebene.size(); at += kBlock) {
            const QStringList teil = ebene.mid(at, kBlock);
            QVariantList params;
            for (const QString& k : teil)
                params << k;
            QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} IN (", K::kat_ckey, K::kTable, K::kat_cparent) +
                                      platzhalter(teil.size()) + QStringLiteral(") AND ") + db::liveRows(db) +
                                      db::sqlText(u" ORDER BY {}", K::kat_nid),
                                  params);
            while (q.next()) {
                const QString kind = q.value(0).toString().trimmed();
                if (!kind.isEmpty() && !gesehen.contains(kind)) {
                    gesehen.insert(kind);
                    naechste << kind;
                }
            }
        }
        alle += naechste;
        // The next round asks for the children of the folders just found; a level that brings
        // nothing new ends the loop.
        ebene = naechste;
    }
    return alle;
}

void rechteSchreiben(db::Database& db, const QStringList& keys, const Rechtesatz& rows, int user) {
    db::DataSession session(db);
    frame::attachStandardHooks(session, user);
    db::DataSession::ServerTimeScope zeit(session);
    // New rows go through this separate cursor, opened without loading existing rows. It stays
    // open over all blocks, which is why the field places looked up below remain usable
    // throughout.
    db::Cursor& neu = session.openTable(n(B::kTable), QStringLiteral("ber_neu"), db::OpenSpec::none());
    // Thousands of rows are appended on passing on: their fields by place, looked up once.
    const int nKey = neu.fieldIndex(n(B::ber_cobjkey)), nTyp = neu.fieldIndex(n(B::ber_ntyp)), nUser = neu.fieldIndex(n(B::ber_nuser)),
              nGruppe = neu.fieldIndex(n(B::ber_nuserg)), nRecht = neu.fieldIndex(n(B::ber_nrecht));
    // Must be in force before the `ber_alt` cursors are opened and walked, because the loop below
    // relies on meeting deleted rows to collect them for recall.
    const db::DataSession::ShowDeletedScope geloeschteSehen(session);
    // Each block gets an alias of its own (`ber_alt0`, `ber_alt1`, ...), so its cursor and pending
    // changes remain in the session until the single commit after the loop.
    for (qsizetype at = 0, block = 0; at < keys.size(); at += kBlock, ++block) {
        const QStringList teil = keys.mid(at, kBlock);
        db::OpenSpec spec;
        spec.where = db::sqlText(u"{} IN (", B::ber_cobjkey) + platzhalter(teil.size()) + QStringLiteral(")");
        for (const QString& k : teil)
            spec.params << k.trimmed();
        // Every row of these keys, deleted ones too, so that a row asked for again is recalled.
        db::Cursor& c = session.openTable(n(B::kTable), QStringLiteral("ber_alt%1").arg(block), spec);
        // Both maps are keyed by the trimmed key. `lebend` receives only rows that are kept,
        // `geloescht` the cursor positions of deleted rows that can be recalled.
        std::map<QString, Rechtesatz> lebend;
        std::map<QString, std::vector<int>> geloescht;
        const int fKey = c.fieldIndex(n(B::ber_cobjkey)), fUser = c.fieldIndex(n(B::ber_nuser)), fGruppe = c.fieldIndex(n(B::ber_nuserg)),
                  fRecht = c.fieldIndex(n(B::ber_nrecht));
        const auto zeileAn = [&](int i) {
            return RechtZeile{c.value(i, fUser).toInt(), c.value(i, fGruppe).toInt(), int(c.value(i, fRecht).toInt())};
        };
        // First pass: sort out what is there. For wanted rows A and B and stored live rows A, A
        // and C, the first A is kept, while the second A and C are marked deleted; B is left for
        // the second pass.
        for (int i = 0; i < c.rowCount(); ++i) {
            c.go(i);
            const QString key = c.value(i, fKey).toString().trimmed();
            if (c.isDeleted()) {
                geloescht[key].push_back(i);
                continue;
            }
            const RechtZeile z = zeileAn(i);
            // A row the set does not hold, or a second copy of one, goes.
            if (!rows.count(z) || !lebend[key].insert(z).second)
                c.markDeleted();
        }
        // Second pass: supply what is missing. It has to follow the complete first pass, since a
        // live copy further down the cursor would otherwise be overlooked and the row doubled.
        for (const QString& k : teil) {
            const QString key = k.trimmed();
            Rechtesatz& da = lebend[key];
            for (const RechtZeile& z : rows) {
                if (da.count(z))
                    continue;
                bool zurueck = false;
                // A deleted row with the same user, group and right is revived in preference to
                // appending another. One match is enough, so the search stops there.
                for (const int i : geloescht[key]) {
                    if (zeileAn(i) == z) {
                        c.go(i);
                        c.recall();
                        zurueck = true;
                        break;
                    }
                }
                if (!zurueck) {
                    neu.appendWithDefaults();
                    // The index of the row just appended; the values are set by this position. It
                    // hides the block offset `at` of the outer loop, which is not needed here.
                    const int at = neu.position();
                    neu.setValue(at, nKey, db::Value(key));
                    neu.setValue(at, nTyp, db::Value(1));
                    neu.setValue(at, nUser, db::Value(z.user));
                    neu.setValue(at, nGruppe, db::Value(z.gruppe));
                    neu.setValue(at, nRecht, db::Value(z.recht));
                }
                // Records the row as present, so a key that occurs twice in this block does not
                // get it a second time.
                da.insert(z);
            }
        }
    }
    // Deletions, recalls and appended rows of all blocks are committed together. A failed commit
    // becomes an exception, which `speichern` turns into its error text before its own transaction
    // is committed.
    const db::CommitResult r = session.commitAll();
    if (!r.ok)
        throw db::DbError(r.errorKind, r.error);
}

Rechteseite::Rechteseite(db::Database& db, const QString& key) : db_(db), key_(key.trimmed()) {
    gelesen_ = rechteLesen(db_, key_);
    kopie_ = gelesen_;
}

// `art` decides which table is asked. `kJeder` is answered first, as its name is fixed text and
// needs no query.
QString Rechteseite::name(const RechtZeile& z, Inhaber::Art art) const {
    if (art == Inhaber::Benutzer)
        return db_.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", P::per_cname, P::kTable, P::per_nid), {z.user}).toString().trimmed();
    if (z.gruppe == kJeder)
        return QStringLiteral("Jeder");
    return db_.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", K::kat_ctext, K::kTable, K::kat_nid), {z.gruppe}).toString().trimmed();
}

// Collapses the rows to one entry per holder. The group test `> 0` leaves out `kJeder` (-1), which
// is appended by hand at the end so that it is listed even without any row.
std::vector<Inhaber> Rechteseite::inhaber() const {
    std::vector<Inhaber> benutzer, gruppen;
    QSet<qint64> u, g;
    for (const RechtZeile& z : kopie_) {
        if (z.user != 0 && !u.contains(z.user)) {
            u.insert(z.user);
            benutzer.push_back(Inhaber{Inhaber::Benutzer, z.user, name(z, Inhaber::Benutzer).left(80)});
        } else if (z.user == 0 && z.gruppe > 0 && !g.contains(z.gruppe)) {
            g.insert(z.gruppe);
            gruppen.push_back(Inhaber{Inhaber::Gruppe, z.gruppe, name(z, Inhaber::Gruppe).left(80)});
        }
    }
    // Equal names are ordered by id, which keeps the list in the same order from call to call.
    const auto nachName = [](const Inhaber& a, const Inhaber& b) {
        const int c = QString::localeAwareCompare(a.name, b.name);
        return c != 0 ? c < 0 : a.id < b.id;
    };
    std::sort(benutzer.begin(), benutzer.end(), nachName);
    std::sort(gruppen.begin(), gruppen.end(), nachName);
    benutzer.insert(benutzer.end(), gruppen.begin(), gruppen.end());
    benutzer.push_back(Inhaber{Inhaber::Gruppe, kJeder, QStringLiteral("Jeder")});
    return benutzer;
}

// Absence from the copy means permission. A holder with no rows at all therefore has every right.
bool Rechteseite::zugelassen(const Inhaber& h, int recht) const { return !kopie_.count(zeile(h, recht)); }

// Granting erases the denial and refusing inserts it. Right 0 is turned away because it is the
// marker that keeps a holder listed, and a tick that changes nothing does not set `geaendert_`.
void Rechteseite::setzen(const Inhaber& h, int recht, bool zulassen) {
    if (recht == 0 || zugelassen(h, recht) == zulassen)
        return;
    if (zulassen)
        kopie_.erase(zeile(h, recht));
    else
        kopie_.insert(zeile(h, recht));
    geaendert_ = true;
}

// The row with right 0 denies nothing, but `inhaber` builds its list from rows, so without it the
// new holder would not appear.
void Rechteseite::hinzufuegen(const Inhaber& h) {
    if (istJeder(h) || h.id == 0)
        return;
    for (const RechtZeile& z : kopie_)
        if (gehoert(z, h))
            return;
    kopie_.insert(zeile(h, 0));
    geaendert_ = true;
}

// Removes the right-0 marker together with the denials. `erase` returns the following element, so
// the iterator stays valid while the set shrinks. `geaendert_` is set even if nothing matched.
void Rechteseite::entfernen(const Inhaber& h) {
    for (auto it = kopie_.begin(); it != kopie_.end();)
        it = gehoert(*it, h) ? kopie_.erase(it) : std::next(it);
    geaendert_ = true;
}

// Reports conflicts and errors through the result instead of throwing. The name lookups for the
// conflict text also run inside the `try`.
RechteSpeichern Rechteseite::speichern(bool vererben, bool ueberschreiben, int user) {
    RechteSpeichern r;
    try {
        db::Transaction tx(db_, db::Database::TxMode::Immediate);
        // Two administrators saving one key: the second waits here and then sees the first's rows.
        if (db_.engine() == db::Engine::PostgreSQL)
            db_.exec(QStringLiteral("SELECT pg_advisory_xact_lock(?)"), {qint64(qHash(QStringLiteral("berechtigungen:") + key_)) & 0x7fffffffffffLL});
        // This reading has to come after the lock; taken earlier, it could miss rows that the
        // previous holder of the lock has just written. Only this key is compared: descendants
        // take over the copy whatever they hold.
        const Rechtesatz jetzt = rechteLesen(db_, key_);
        if (jetzt != gelesen_ && !ueberschreiben) {
            // The message lists the difference in both directions: rows present now but not when
            // read are "(neu)", rows gone since are "(entfernt)".
            QStringList geaendert;
            const auto benennen = [&](const RechtZeile& z) {
                const QString wer = z.user != 0 ? name(z, Inhaber::Benutzer) : name(z, Inhaber::Gruppe);
                return z.recht == 0 ? QStringLiteral("%1: alle Rechte").arg(wer) : QStringLiteral("%1: Recht %2").arg(wer).arg(z.recht);
            };
            for (const RechtZeile& z : jetzt)
                if (!gelesen_.count(z))
                    geaendert << benennen(z) + QStringLiteral(" (neu)");
            for (const RechtZeile& z : gelesen_)
                if (!jetzt.count(z))
                    geaendert << benennen(z) + QStringLiteral(" (entfernt)");
            r.ok = false;
            r.konflikt = QStringLiteral("Die Berechtigungen von \"%1\" wurden inzwischen von einem anderen Benutzer geändert:\n%2")
                             .arg(key_, geaendert.join(QLatin1Char('\n')));
            // Leaves before anything is written and before `tx.commit()`. `gelesen_` and `kopie_`
            // are untouched, so the caller can ask the user and call again with `ueberschreiben`.
            return r;
        }
        QStringList keys{key_};
        if (vererben)
            keys += nachkommen(db_, key_);
        rechteSchreiben(db_, keys, kopie_, user);
        tx.commit();
    } catch (const std::exception& e) {
        r.ok = false;
        r.fehler = QStringLiteral("Die Berechtigungen konnten nicht gespeichert werden: %1").arg(QString::fromUtf8(e.what()));
        return r;
    }
    // Reached only after the commit. The next save compares against this state; without the
    // assignment the page would report its own rows as another user's change.
    gelesen_ = kopie_;
    return r;
}

}  // namespace mivo::masters::properties
