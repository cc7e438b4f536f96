#include "navigator/entries/Registration.h"

#include "articles/ArtikelKopie.h"
#include "platform/db/CommitPipeline.h"
#include "platform/db/DataSession.h"
#include "platform/db/DbError.h"
#include "purchase/Preissuche.h"
#include "sales/documents/BelegJournal.h"
#include "sales/positions/PositionKopieren.h"
#include "schema/Fields.h"
#include "navigator/entries/CopyServices.h"

namespace mivo::navigator::entries {

namespace {

void schreiben(const db::CommitResult& r) {
    if (!r.ok)
        throw db::DbError(r.errorKind, r.conflicts.empty() ? r.error : r.conflictText());
}

[[noreturn]] void fehlgeschlagen(const QString& text) { throw db::DbError(db::DbErrorKind::Other, text); }

}  // namespace

void registerEntryServices() {
    CopyServices c = copyServices();
    // The routine leaves the position's own rows in the session's buffers; the copy writes
    // them at once, so the next position's copy starts on empty buffers.
    c.posKopieren = [](db::DataSession& session, qint64 neu, qint64 quelle, bool kalkulation) {
        if (!sales::pos_kopieren(session, neu, quelle, kalkulation, true))
            fehlgeschlagen(QStringLiteral("Die Position wurde nicht kopiert."));
        schreiben(session.commitAll());
    };
    // The entry is already the copy: its data, set times, bill of material and texts follow.
    c.copyArtikel = [](db::DataSession& session, qint64 quelle, qint64 kopie) {
        articles::KopieAufruf aufruf;
        aufruf.ncopy = quelle;
        aufruf.nartikel = kopie;
        if (articles::copy_artikel(session, aufruf) == 0)
            fehlgeschlagen(QStringLiteral("Der Artikel wurde nicht kopiert."));
    };
    // Only sales documents keep a journal; its row is written with the entry.
    c.journal = [](db::DataSession& session, const QString& table, qint64 id, const QString& change, const QString& action) {
        if (table != QLatin1String(fields::auftrag::kTable))
            return;
        sales::SaveChangeIntoJournal(session, id, change, action);
        if (db::Cursor* j = session.cursor(QString::fromUtf8(fields::journal::kTable)))
            schreiben(session.commit(*j));
    };
    // The supplier's article number and short text of the article for the copied position.
    c.preisSuchen = [](db::DataSession& session, qint64 artikel, qint64 lieferant) {
        const purchase::Lieferantenpreis p = purchase::preisSuchen(session.database(), artikel, lieferant);
        return SupplierPrice{p.cartnr, p.ckbez};
    };
    setCopyServices(std::move(c));
}

}  // namespace mivo::navigator::entries
