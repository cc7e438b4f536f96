/*
 * Creates the revenue accounts that VAT rates name but the accounts table lacks. Three paths lead
 * here: a single request, a pass over the live rates, and a step after a rate is written. They
 * share fehlendesKonto, which takes the lock, reads the rate and returns an account only if its
 * number is missing. The insert has to follow in the same transaction, because the lock ends with
 * it.
 */
#include "masters/catalogues/Ustkonten.h"

#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::masters::catalogues {

namespace {

namespace U = mivo::fields::umsatzsteuer;
namespace K = mivo::fields::konten;

QString n(const char* name) { return QString::fromUtf8(name); }

// The two-key advisory lock of the accounts, apart from the record locks' single keys.
constexpr int kLockClass = 0x6d69766f;  // "mivo"
constexpr int kLockKonten = 0x4b4f4e;   // "KON"

void kontenHalten(db::Database& db) {
    // Outside a transaction the lock would end with its own statement and protect nothing, so it
    // is not taken there.
    if (db.engine() == db::Engine::PostgreSQL && db.inTransaction())
        db.exec(QStringLiteral("SELECT pg_advisory_xact_lock(?, ?)"), {kLockClass, kLockKonten});
}

QVariantMap kontoWerte(const NeuesKonto& k) {
    return {{n(K::kon_ckonto), k.nummer}, {n(K::kon_cbez), k.bezeichnung}, {n(K::kon_nust), k.steuerart}, {n(K::kon_nart), 0}};
}

}  // namespace

// Any art outside 2 to 5 selects ums_cerlkto.
const char* ustKontoFeld(int art) {
    switch (art) {
    case 2:
        return U::ums_cerlkontoart2;
    case 3:
        return U::ums_cerlkontoart3;
    case 4:
        return U::ums_cerlkontoart4;
    case 5:
        return U::ums_cerlkontoart5;
    default:
        return U::ums_cerlkto;
    }
}

std::optional<NeuesKonto> fehlendesKonto(db::Database& db, qint64 ustId, int art) {
    // The lock comes before the reads, so that a session that had to wait checks after the other
    // one has finished, not before.
    kontenHalten(db);
    QSqlQuery satz = db.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND ", U::ums_cbez, U::ums_nart,
                                         ustKontoFeld(art), U::kTable, U::ums_nid) +
                                 db::liveRows(db),
                             {ustId});
    if (!satz.next())
        return std::nullopt;
    NeuesKonto k;
    // The account takes over the rate's name, cut to 30 characters.
    k.bezeichnung = satz.value(0).toString().trimmed().left(30);
    k.steuerart = satz.value(1).toInt();
    k.nummer = satz.value(2).toString().trimmed();
    // Ends the first query before the next one runs on the same connection.
    satz.finish();
    if (k.nummer.isEmpty())
        return std::nullopt;
    // Both sides are trimmed, so a stored "8400 " counts as 8400. Without a matching row the
    // scalar is invalid, which means the account is missing.
    const QVariant da = db.scalar(
        db::sqlText(u"SELECT 1 FROM {} WHERE TRIM({}) = ? AND ", K::kTable, K::kon_ckonto) + db::liveRows(db), {k.nummer});
    if (da.isValid())
        return std::nullopt;
    return k;
}

bool kontoErstellen(db::DataSession& session, qint64 ustId, int art) {
    db::Database& db = session.database();
    // Immediate on SQLite: the check and the insert see no other writer in between.
    db::Transaction tx(db, db::Database::TxMode::Immediate);
    const std::optional<NeuesKonto> neu = fehlendesKonto(db, ustId, art);
    if (neu)
        session.insertRow(n(K::kTable), kontoWerte(*neu));
    // Commits without an insert too, which ends the transaction and its lock.
    tx.commit();
    return neu.has_value();
}

int kontenAllerSaetzeErstellen(db::Database& db) {
    // The ids are collected first, so the reading query is closed before the loop starts to
    // insert.
    std::vector<qint64> saetze;
    {
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE ", U::ums_nid, U::kTable) + db::liveRows(db) +
                              db::sqlText(u" ORDER BY {}", U::ums_nid));
        while (q.next())
            saetze.push_back(q.value(0).toLongLong());
    }
    int angelegt = 0;
    for (const qint64 id : saetze) {
        // Runs anew for each rate and sees earlier inserts: if two rates name 8400, the first
        // creates it and the second finds it.
        const std::optional<NeuesKonto> neu = fehlendesKonto(db, id);
        if (!neu)
            continue;
        db.exec(db::sqlText(u"INSERT INTO {} ({}, {}, {}, {}, {}) VALUES (?, ?, ?, ?, 0)", K::kTable, K::kon_nid, K::kon_ckonto,
                            K::kon_cbez, K::kon_nust, K::kon_nart),
                {db.nextId(n(K::kTable), n(K::kon_nid)), neu->nummer, neu->bezeichnung, neu->steuerart});
        ++angelegt;
    }
    return angelegt;
}

void UstKontenSchritt::afterWrite(const db::RowChange& change, db::CommitContext& context) {
    // Deleting a rate leaves its accounts alone.
    if (!change.table || change.table->name != n(U::kTable) || change.kind == db::RowChangeKind::Deleted)
        return;
    for (const int art : kUstFormKontoArten) {
        const int feld = change.fieldIndex(n(ustKontoFeld(art)));
        // Skips a field that is not part of the change or has a blank number before any query is
        // made.
        if (feld < 0 || change.newValue(feld).toString().trimmed().isEmpty())
            continue;
        // fehlendesKonto reads the rate from the database and not from the change, so this step
        // depends on the row having been written.
        if (const std::optional<NeuesKonto> neu = fehlendesKonto(context.database(), change.id, art))
            context.insertRow(n(K::kTable), kontoWerte(*neu));
    }
}

}  // namespace mivo::masters::catalogues
