/*
 * Keeps a purchase document's release mark in step with its order value. CheckOrderEnabling reads
 * the limit first and stops if there is none, then takes the current mark from standLesen and the
 * value from BestellWert. It writes only when the mark has to change, and withdrawing a release
 * also adds a journal entry.
 */
#include "purchase/Freigabepruefung.h"

#include "frame/core/GlobalSettings.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "purchase/BestellJournal.h"
#include "purchase/Bestellwert.h"
#include "purchase/Dokumentzeile.h"
#include "stock/StockRecords.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::purchase {

namespace S = mivo::fields::bestell;

namespace {

// Accepts a decimal comma: "1000,50" is read as 1000.50. Text that does not parse gives 0, which
// switches the check off in the caller.
db::Decimal freigabeGrenze() {
    QString text = frame::getglobsetting(QStringLiteral("Bestellwert für Freigabe"), QStringLiteral("0")).trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    const auto d = db::Decimal::parse(text);
    return d ? *d : db::Decimal();
}

// With gefunden false the other members are mere defaults and say nothing about a document.
struct Stand {
    bool gefunden = false;
    int nstatus = 0;
    bool lfrei = false;
    db::Decimal freiwert;
};

// The session's buffered row when it holds the document (the form may have unsaved changes).
Stand standLesen(db::DataSession& session, qint64 besid) {
    Stand s;
    db::Cursor* c = session.cursor(QString::fromUtf8(S::kTable));
    if (c && c->kind() == db::CursorKind::Table && c->locateById(besid)) {
        s.gefunden = true;
        s.nstatus = int(c->value(QString::fromUtf8(S::bes_nstatus)).toInt());
        s.lfrei = c->value(QString::fromUtf8(S::bes_lfrei)).toBool();
        s.freiwert = c->value(QString::fromUtf8(S::bes_nfreiwert)).toDecimal();
        return s;
    }
    db::Database& database = session.database();
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", S::bes_nstatus,
                                            S::bes_lfrei, S::bes_nfreiwert, S::kTable, S::bes_nid)
                                    .arg(database.falseLiteral()),
                                {besid});
    if (q.next()) {
        s.gefunden = true;
        s.nstatus = q.value(0).toInt();
        s.lfrei = db::fromVariant(q.value(1)).toBool();
        s.freiwert = stock::toDecimal(q.value(2));
    }
    return s;
}

}  // namespace

void CheckOrderEnabling(db::DataSession& session, qint64 besid) {
    const db::Decimal grenze = freigabeGrenze();
    if (grenze.sign() <= 0)
        return;
    const Stand stand = standLesen(session, besid);
    if (!stand.gefunden)
        return;
    const db::Decimal wert = BestellWert(session.database(), besid);
    // A value equal to the limit is not below it and so does need a release. The released value is
    // left alone here: with limit 500, a document marked at 400 with freiwert 0 loses the mark
    // once it grows to 600, as 600 exceeds 0.
    if (wert < grenze) {
        if (!stand.lfrei)
            dokumentSetzen(session, besid, {{S::bes_lfrei, db::Value(true)}});
        return;
    }
    if (stand.lfrei && wert > stand.freiwert) {
        // The released value is cleared together with the mark. If an old 800 stayed, a document
        // that fell below a limit of 500, was marked again and then grew to 700 would keep its
        // release.
        dokumentSetzen(session, besid, {{S::bes_lfrei, db::Value(false)}, {S::bes_nfreiwert, db::Value::numeric(db::Decimal(), 2)}});
        bestellJournal(session.database(), {besid, stand.nstatus, kJournalFreigabe, QStringLiteral("Freigabe entfernt"), 0,
                                            QStringLiteral("Der Bestellwert übersteigt den freigegebenen Wert.")});
    }
}

}  // namespace mivo::purchase
