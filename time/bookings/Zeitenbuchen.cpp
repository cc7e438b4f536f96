/*
 * Rebuilds the computed bookings of one day inside a single transaction. zeitenBuchen loads the
 * bands of the person's model, marks the earlier computed rows for deletion, then walks the
 * originals, appending a copy of each and asking bandanteil which part of a timed work booking
 * falls into each band. Deletions and new rows stay pending in their cursors until the two commits
 * at the end.
 */
#include "time/bookings/Zeitenbuchen.h"

#include "frame/core/GlobalSettings.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "time/Modellabfrage.h"
#include "time/Zeittext.h"
#include "time/bookings/Buchungszugriff.h"

#include <QSqlQuery>
#include <algorithm>

namespace mivo::time::bookings {

namespace I = mivo::fields::istzeit;
namespace I2 = mivo::fields::istzeit2;
namespace Z = mivo::fields::zuschlag;

namespace {

// Turns hours*100+minutes into a time on the given day. 2400 wraps to 00:00 of that same day, so
// the caller has to move such an end on by a day.
QDateTime bandzeit(const QDate& tag, int zahl) { return QDateTime(tag, QTime(zahl / 100 % 24, zahl % 100)); }

struct Band {
    int von, bis;
    qint64 lohnart;
};

}  // namespace

// Cuts the booking with the band's window of each day and adds up the pieces: 20:00 to 02:00 with
// band 2200-600 gives 22:00 to 02:00 and 4 hours. Over several days von and bis enclose all
// pieces, so their distance can exceed stunden. Equal limits give an empty result, while 0 to 2400
// covers whole days.
Bandanteil bandanteil(const QDateTime& beginn, const QDateTime& ende, int bandVon, int bandBis) {
    Bandanteil a;
    if (!beginn.isValid() || !ende.isValid() || ende <= beginn || bandVon == bandBis)
        return a;
    // Starting a day early catches the window opened the evening before: 04:00 to 08:00 with band
    // 2200-600 gets its 2 hours from there.
    for (QDate d = beginn.date().addDays(-1); d <= ende.date(); d = d.addDays(1)) {
        const QDateTime v = bandzeit(d, bandVon);
        QDateTime b = bandzeit(d, bandBis);
        if (b <= v)
            b = b.addDays(1);
        const QDateTime s = std::max(v, beginn), e = std::min(b, ende);
        if (s >= e)
            continue;
        a.von = a.von.isValid() ? std::min(a.von, s) : s;
        a.bis = a.bis.isValid() ? std::max(a.bis, e) : e;
        a.stunden += stundenZwischen(s, e);
    }
    a.stunden = runden2(a.stunden);
    return a;
}

bool zeitenBuchen(db::DataSession& session, qint64 person, qint64 tagId, QString* fehler) {
    db::Database& db = session.database();
    const Tagsatz tag = tagsatz(db, tagId);
    // A person of 0 or less skips the ownership check; the steps below use the day's own person.
    if (tag.id == 0 || (person > 0 && person != tag.person)) {
        if (fehler)
            *fehler = QStringLiteral("Arbeitstag nicht gefunden");
        return false;
    }
    Modellabfrage abfrage(db);
    const Tagesmodell modell = abfrage.wotag(tag.datum, {}, tag.person);
    std::vector<Band> baender;
    if (modell.modell.id > 0) {
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND {} <> 0", Z::zus_nvon, Z::zus_nbis, Z::zus_nlohid,
                                          Z::kTable, Z::zus_nazeid, Z::zus_nlohid) +
                                  lebt(db) + db::sqlText(u" ORDER BY {}", Z::zus_nid),
                              {modell.modell.id});
        while (q.next())
            baender.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toLongLong()});
    }
    const bool verteilen =
        frame::getglobsetting(QStringLiteral("zeitenbuchen_zeitenVerteilen"), QStringLiteral("0")).trimmed() == QLatin1String("1");
    QDateTime platz = mitZeit(tag.datum, uhrzeit(tag.von).value_or(QTime(0, 0)));

    db::Transaction tx(db, db::Database::TxMode::Immediate);
    db::OpenSpec alteSpec;
    // Without the ist_lub condition the day's other istzeit rows would be deleted too.
    alteSpec.where = db::sqlText(u"{} = ? AND {} = ", I::ist_naziid, I::ist_lub) + db.trueLiteral();
    alteSpec.params = {tagId};
    db::Cursor& alte = session.openTable(n(I::kTable), QStringLiteral("zeitenbuchen_alt"), alteSpec);
    for (bool ok = alte.first(); ok; ok = alte.next())
        alte.markDeleted();
    db::OpenSpec origSpec;
    origSpec.where = db::sqlText(u"{} = ?", I2::ist_naziid);
    origSpec.params = {tagId};
    origSpec.order = n(I2::ist_nid);
    origSpec.readOnly = true;
    db::Cursor& orig = session.openTable(n(I2::kTable), QStringLiteral("zeitenbuchen_orig"), origSpec);
    db::Cursor& neu = session.openTable(n(I::kTable), QStringLiteral("zeitenbuchen_neu"), db::OpenSpec::none());

    for (bool ok = orig.first(); ok; ok = orig.next()) {
        neu.appendWithDefaults();
        // Fields are matched by name; the key and the row_ columns stay those of the new row.
        for (const db::FieldMeta& f : orig.fields()) {
            if (f.name == n(I2::ist_nid) || !neu.hasField(f.name) || f.name.startsWith(QLatin1String("row_")))
                continue;
            neu.setValue(f.name, orig.value(f.name));
        }
        // Set after the copy loop, so a column of the same name in the original cannot overwrite
        // the link or the mark that the next run searches for.
        neu.setValue(n(I::ist_nistid2), orig.id());
        neu.setValue(n(I::ist_lub), true);
        const int art = orig.value(n(I2::ist_nart)).toInt();
        QDateTime beginn = orig.value(n(I2::ist_tbeginn)).toDateTime();
        QDateTime ende = orig.value(n(I2::ist_ddatum)).toDateTime();
        const double stunden = orig.value(n(I2::ist_nte)).toDouble();
        // With platz at 07:00, 1.5 hours become 07:00 to 08:30 and the next untimed booking starts
        // at 08:30. Adding 0.5 before the cast rounds to the nearest second. Bookings that have a
        // begin do not move platz.
        if (art == 2 && verteilen && !beginn.isValid() && stunden > 0) {
            beginn = platz;
            ende = platz.addSecs(qint64(stunden * 3600.0 + 0.5));
            platz = ende;
            neu.setValue(n(I::ist_tbeginn), beginn);
            neu.setValue(n(I::ist_ddatum), ende);
        }
        // The copy is already appended and stays; only the band bookings are skipped.
        if (art != 2 || !beginn.isValid() || !ende.isValid() || ende <= beginn)
            continue;
        for (const Band& band : baender) {
            const Bandanteil a = bandanteil(beginn, ende, band.von, band.bis);
            if (a.stunden <= 0)
                continue;
            // Breaks are taken from the whole span a.von to a.bis; a part they use up entirely
            // gets no booking.
            const double netto =
                std::max(0.0, runden2(a.stunden - abfrage.pauseBerechnen(a.von, a.bis, tag.person, tag.datum, false, tagId)));
            if (netto <= 0)
                continue;
            neu.appendWithDefaults();
            neu.setValue(n(I::ist_naziid), tagId);
            neu.setValue(n(I::ist_nperid), tag.person);
            neu.setValue(n(I::ist_nart), 2);
            neu.setValue(n(I::ist_tbeginn), a.von);
            neu.setValue(n(I::ist_ddatum), a.bis);
            neu.setValue(n(I::ist_nte), netto);
            neu.setValue(n(I::ist_nlohid), band.lohnart);
            neu.setValue(n(I::ist_naufid), orig.value(n(I2::ist_naufid)));
            neu.setValue(n(I::ist_nadtid), orig.value(n(I2::ist_nadtid)));
            neu.setValue(n(I::ist_narbid), orig.value(n(I2::ist_narbid)));
            neu.setValue(n(I::ist_nistid2), orig.id());
            neu.setValue(n(I::ist_lub), true);
        }
    }
    // The old rows go first, and the new ones are written only if that worked; otherwise tx is
    // left uncommitted.
    db::CommitResult r = session.commit(alte);
    if (r.ok)
        r = session.commit(neu);
    const bool ok = r.ok;
    if (ok)
        tx.commit();
    else if (fehler)
        *fehler = r.conflicts.empty() ? r.error : r.conflictText();
    for (const char* a : {"zeitenbuchen_alt", "zeitenbuchen_orig", "zeitenbuchen_neu"})
        session.close(QString::fromUtf8(a));
    return ok;
}

}  // namespace mivo::time::bookings
