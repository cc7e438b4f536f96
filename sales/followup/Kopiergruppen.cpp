/*
 * Builds the heading of a group that collects copied positions and appends such a group to a
 * target document. The heading comes from one header query, repeated for the source's own
 * predecessor when an order may stem from a supplement offer. The new group is placed by scanning
 * the cursor handed in, while its level comes from the parent's stored row. The group is only
 * appended to that cursor; nothing here commits it.
 */
#include "sales/followup/Kopiergruppen.h"

#include "platform/db/Cursor.h"
#include "platform/db/Database.h"
#include "sales/followup/Namen.h"
#include "sales/followup/TakeOver.h"
#include "schema/Fields.h"

#include <QDate>
#include <QSqlQuery>
#include <algorithm>

namespace mivo::sales::followup {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace AZ = F::auftragzusatz;
namespace G = F::posgruppen;

namespace {

QString artWort(int art) {
    switch (art) {
    case art::kAnfrage: return QStringLiteral("Anfrage");
    case art::kAngebot: return QStringLiteral("Angebot");
    case art::kAuftrag: return QStringLiteral("Auftrag");
    case art::kLieferschein: return QStringLiteral("Lieferschein");
    case art::kRechnung: return QStringLiteral("Rechnung");
    case art::kGutschrift: return QStringLiteral("Gutschrift");
    case art::kBeschichtung: return QStringLiteral("Beschichtungslieferschein");
    case art::kVorlage: return QStringLiteral("Dauerrechnung");
    case art::kPackzettel: return QStringLiteral("Packzettel");
    default: return QStringLiteral("Vorgang");
    }
}

struct Kopf {
    // Stays false when the document was not found; the other members then keep their defaults.
    bool da = false;
    int art = 0;
    QString nummer;
    QDate versandt, eingang, liefer;
    qint64 herkunft = 0;
    int nachtrag = 0;
};

Kopf lesen(db::Database& database, qint64 beleg) {
    Kopf k;
    // The subselect's MAX folds several side records into one value, so the document still gives
    // one row. Without a side record it is NULL, which reads as 0, meaning no supplement.
    QSqlQuery r = database.exec(QStringLiteral("SELECT a.%1, a.%2, a.%3, a.%4, a.%5, a.%6, "
                                               "(SELECT MAX(z.%7) FROM %8 z WHERE z.%9 = a.%10 AND z.\"row_deleted\" = %11) "
                                               "FROM %12 a WHERE a.%10 = ?")
                                    .arg(q(A::auf_nstatus), q(A::auf_cfaufnr), q(A::auf_dsdatum), q(A::auf_deing), q(A::auf_dldate),
                                         q(A::auf_ndach), q(AZ::afz_nna), q(AZ::kTable), q(AZ::afz_naufid))
                                    .arg(q(A::auf_nid), database.falseLiteral(), q(A::kTable)),
                                {beleg});
    if (!r.next())
        return k;
    // Only the first ten characters are parsed, so a time part after the date does no harm; other
    // text gives an invalid date.
    auto datum = [&](int i) { return QDate::fromString(r.value(i).toString().left(10), Qt::ISODate); };
    k.da = true;
    k.art = int(r.value(0).toLongLong());
    k.nummer = r.value(1).toString().trimmed();
    k.versandt = datum(2);
    k.eingang = datum(3);
    k.liefer = datum(4);
    k.herkunft = r.value(5).toLongLong();
    k.nachtrag = int(r.value(6).toLongLong());
    return k;
}

QString tagText(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }

}  // namespace

QString gruppenText(db::Database& database, qint64 beleg) {
    const Kopf k = lesen(database, beleg);
    Kopf nachtrag;
    if (k.art == art::kAngebot && k.nachtrag != 0)
        nachtrag = k;
    else if (k.art == art::kAuftrag && k.herkunft != 0)
        if (const Kopf h = lesen(database, k.herkunft); h.da && h.nachtrag != 0)
            nachtrag = h;
    // Zero means neither the offer nor the order's predecessor is a supplement. The number is
    // filled in first and the two texts in one call, so a "%" in the document number is not taken
    // for a placeholder. Without a dispatch date the date of receipt is used.
    if (nachtrag.nachtrag != 0)
        return QStringLiteral("%1. Nachtragsangebot Nr. %2 v. %3")
            .arg(nachtrag.nachtrag)
            .arg(nachtrag.nummer, tagText(nachtrag.versandt.isValid() ? nachtrag.versandt : nachtrag.eingang));
    QString text = artWort(k.art) + QStringLiteral(": ") + k.nummer;
    if (k.art == art::kLieferschein && k.liefer.isValid())
        text += QStringLiteral(" vom ") + tagText(k.liefer);
    return text;
}

qint64 gruppeAnlegen(db::Database& database, db::Cursor& gruppen, qint64 ziel, const QString& text, qint64 eltern) {
    qint64 sortierung = 0;
    // With sort values 1 and 3 the new group gets 4; in a target without groups it gets 1. The
    // scan moves the cursor, so it has to be finished before the append makes the new row current.
    for (bool ok = gruppen.first(); ok; ok = gruppen.next())
        if (gruppen.value(n(G::pog_naufid)).toInt() == ziel && gruppen.value(n(G::pog_nstatus)).toInt() != 2)
            sortierung = std::max(sortierung, gruppen.value(n(G::pog_nsort)).toInt());
    // A parent at level 1 gives level 2; without a parent the level is 0.
    const qint64 ebene =
        eltern == 0 ? 0
                    : database.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(q(G::pog_nlevel), q(G::kTable), q(G::pog_nid)), {eltern})
                              .toLongLong() +
                          1;
    const qint64 id = gruppen.appendWithDefaults(true);
    gruppen.setValue(n(G::pog_naufid), db::Value(ziel));
    // The heading is cut to 80 characters.
    gruppen.setValue(n(G::pog_cgrp), db::Value(text.left(80)));
    gruppen.setValue(n(G::pog_nsort), db::Value(sortierung + 1));
    gruppen.setValue(n(G::pog_npogid), db::Value(eltern));
    gruppen.setValue(n(G::pog_nlevel), db::Value(ebene));
    return id;
}

}  // namespace mivo::sales::followup
