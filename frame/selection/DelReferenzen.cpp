#include "frame/selection/DelReferenzen.h"

#include "frame/dialogs/MessageService.h"
#include "frame/errors/ErrorHandler.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Value.h"

namespace mivo::frame {

DelReferenzenCounts deleteLostReferences(db::DataSession& session, const std::function<void(const QString&)>& progress) {
    db::Database& db = session.database();
    const QString live = db.falseLiteral();
    auto step = [&](const char* message, const char* table, const QString& where) {
        if (progress)
            progress(QString::fromUtf8(message));
        return session.deleteWhere(QString::fromLatin1(table), where);
    };
    DelReferenzenCounts c;
    db::Transaction tx(db);
    c.kalkulationenGeliefert = step(
        "Lösche überflüssige Kalkulationen ", "artikel",
        QStringLiteral("art_nfert IN (3, 4) AND art_nadtid > 0 AND art_nadtid IN (SELECT d.adt_nid FROM auftragdetail d "
                       "JOIN auftrag a ON a.auf_nid = d.adt_naufid WHERE a.auf_nstatus IN (14, 13, 51) AND "
                       "d.row_deleted = %1 AND a.row_deleted = %1)")
            .arg(live));
    c.positionen = step("Lösche Positionen ", "auftragdetail",
                        QStringLiteral("NOT EXISTS (SELECT 1 FROM auftrag a WHERE a.auf_nid = auftragdetail.adt_naufid "
                                       "AND a.row_deleted = %1)")
                            .arg(live));
    c.kalkulationen = step("Lösche Kalkulationen", "artikel",
                           QStringLiteral("art_nadtid > 0 AND NOT EXISTS (SELECT 1 FROM auftragdetail d WHERE d.adt_nid "
                                          "= artikel.art_nadtid AND d.row_deleted = %1)")
                               .arg(live));
    c.stuecklisten = step("Lösche Stücklisten", "stueckliste",
                          QStringLiteral("NOT EXISTS (SELECT 1 FROM artikel x WHERE x.art_nid = stueckliste.stu_nartid "
                                         "AND x.row_deleted = %1)")
                              .arg(live));
    c.zeiten = step("Lösche Zeiten", "sollzeit",
                    QStringLiteral("NOT EXISTS (SELECT 1 FROM artikel x WHERE x.art_nid = sollzeit.sol_nartid AND "
                                   "x.row_deleted = %1)")
                        .arg(live));
    c.zuordnungen = step("Lösche Kategorie-Zuordnungen", "katzuordnung",
                         QStringLiteral("NOT EXISTS (SELECT 1 FROM kategorien k WHERE k.kat_nid = katzuordnung.akt_nkatid "
                                        "AND k.row_deleted = %1)")
                             .arg(live));
    tx.commit();
    return c;
}

QString delReferenzenReport(const DelReferenzenCounts& c) {
    auto line = [](int n, const char* text) {
        return QStringLiteral("%1").arg(n, 6) + QString::fromUtf8(text) + QLatin1Char('\r');
    };
    return line(c.positionen, " Positionen wurden gelöscht") +
           line(c.kalkulationenGeliefert + c.kalkulationen, " Kalkulationen wurden gelöscht") +
           line(c.stuecklisten, " Stücklisteneinträge wurden gelöscht") +
           line(c.zeiten, " Vorgabezeiten wurden gelöscht") + line(c.zuordnungen, " Zuordnungen wurden gelöscht") +
           QStringLiteral("Fertig");
}

bool del_referenzen(db::DataSession& session) {
    if (basemsgbox(QStringLiteral("Möchten Sie wirklich löschen ?"), ButtonsYesNo | IconQuestion,
                   QStringLiteral("Verlorene Referenzen")) != ResultYes)
        return false;
    DelReferenzenCounts counts;
    const bool ok = runOperation(QStringLiteral("del_referenzen"), [&] {
        auto progress = abbruch(QStringLiteral("Verlorene Referenzen"), QString());
        counts = deleteLostReferences(session, [&](const QString& m) {
            if (progress)
                progress->setMeldung(m);
        });
    });
    if (ok)
        basemsgbox(delReferenzenReport(counts), IconInformation, QStringLiteral("Fertig"));
    return ok;
}

int korrektur(db::DataSession& session) {
    db::Database& db = session.database();
    const QString live = db.falseLiteral();
    const db::FieldMeta* dayField = session.tableMeta(QStringLiteral("arbeitszeitist")).field(QStringLiteral("azi_ddatum"));
    db::Transaction tx(db);
    db::Cursor& bookings = session.openTable(
        QStringLiteral("istzeit"), QStringLiteral("korrektur_istzeit"),
        {QStringLiteral("ist_nart = 11 AND NOT EXISTS (SELECT 1 FROM arbeitszeitist z WHERE z.azi_nid = "
                        "istzeit.ist_naziid AND z.row_deleted = %1)")
             .arg(live)});
    int changed = 0;
    for (bool ok = bookings.first(); ok && !bookings.eof(); ok = bookings.next()) {
        const QDate day = bookings.value(QStringLiteral("ist_ddatum")).toDateTime().date();
        const qint64 person = bookings.value(QStringLiteral("ist_nperid")).toInt();
        QSqlQuery q = db.exec(QStringLiteral("SELECT azi_nid FROM arbeitszeitist WHERE azi_nperid = ? AND azi_ddatum = ? "
                                             "AND row_deleted = %1")
                                  .arg(live),
                              {person, db::toStorage(db.engine(), *dayField, db::Value(day))});
        std::vector<qint64> days;
        while (q.next())
            days.push_back(q.value(0).toLongLong());
        if (days.size() == 1) {
            bookings.setValue(QStringLiteral("ist_naziid"), days.front());
            ++changed;
        } else if (days.empty()) {
            if (session.restoreWhere(QStringLiteral("arbeitszeitist"), QStringLiteral("azi_nid = ?"),
                                     {bookings.value(QStringLiteral("ist_naziid")).toInt()}) > 0)
                ++changed;
        }
    }
    const db::CommitResult r = session.commit(bookings);
    if (!r.ok)
        throw db::DbError(r.errorKind, r.error.isEmpty() ? r.conflictText() : r.error);
    tx.commit();
    session.close(QStringLiteral("korrektur_istzeit"));
    return changed;
}

}  // namespace mivo::frame
