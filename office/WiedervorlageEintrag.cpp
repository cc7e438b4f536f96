#include "office/WiedervorlageEintrag.h"

#include "office/Erinnerungen.h"

#include "office/Uwvl.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::office {

namespace {
namespace AF = mivo::fields::aufgaben;
QString n(const char* name) { return QString::fromUtf8(name); }

const char* verweisFeld(int art) {
    return art == kWvlEinkauf ? AF::auf_nbesid : art == kWvlEingangsrechnung ? AF::auf_nergid : AF::auf_naufid;
}

// The entry's one reminder: earlier ones deleted, a new one for the person when switched on.
void erinnerungErsetzen(db::DataSession& session, qint64 aufgabe, bool an, int person, const QDateTime& wann) {
    erinnerungenLoeschen(session, aufgabe);
    if (an)
        erinnerungenSchreiben(session, aufgabe, wann, {qint64(person)});
}
}  // namespace

int uwvlListeFuer(int art) {
    return art == kWvlEinkauf ? kUwvlEinkauf : art == kWvlEingangsrechnung ? kUwvlEingangsrechnung : kUwvlVertrieb;
}

WiedervorlageFrage wvlFrage(db::Database& db, const WvlBeleg& beleg, qint64 aufgabe, const QDateTime& jetzt, int angemeldet) {
    WiedervorlageFrage f;
    f.nstatus = 1;
    f.lnotify = true;
    f.tnotify = jetzt;
    f.cbetreff = beleg.titel;
    f.nuserAuf = angemeldet;
    if (aufgabe > 0) {
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = ?", AF::auf_lnotify, AF::auf_tnotify,
                                          AF::auf_cbetreff, AF::auf_nuser, AF::kTable, AF::auf_nid),
                              {aufgabe});
        if (q.next()) {
            f.lnotify = q.value(0).toBool();
            f.tnotify = q.value(1).toDateTime();
            f.cbetreff = q.value(2).toString().trimmed();
            f.nuserAuf = q.value(3).toInt();
        }
    }
    return f;
}

qint64 wvlSchreiben(db::DataSession& session, const WvlBeleg& beleg, qint64 aufgabe, const WiedervorlageAntwort& a,
                    const QDateTime& jetzt, int angemeldet) {
    if (a.labort || (aufgabe <= 0 && !a.lnotify))
        return 0;
    db::Transaction tx(session.database());
    const int person = a.nuserAuf > 0 ? a.nuserAuf : angemeldet;
    const QVariantMap werte{{n(AF::auf_cbetreff), a.cbetreff.left(80)},
                            {n(AF::auf_lnotify), a.lnotify},
                            {n(AF::auf_tnotify), a.tnotify},
                            {n(AF::auf_nuser), person}};
    if (aufgabe > 0) {
        session.updateWhere(n(AF::kTable), werte, db::sqlText(u"{} = ?", AF::auf_nid), {aufgabe});
    } else {
        QVariantMap neu = werte;
        neu.insert(n(verweisFeld(beleg.art)), beleg.id);
        neu.insert(n(AF::auf_nadrid), beleg.adrid);
        neu.insert(n(AF::auf_ntyp), kArtWiedervorlage);
        neu.insert(n(AF::auf_nprio), 2);
        neu.insert(n(AF::auf_ddate), jetzt.date());
        neu.insert(n(AF::auf_ctime), jetzt.toString(QStringLiteral("HH:mm")));
        neu.insert(n(AF::auf_nuser2), angemeldet);
        neu.insert(n(AF::auf_derst), jetzt);
        neu.insert(n(AF::auf_dlaen), jetzt);
        aufgabe = session.insertRow(n(AF::kTable), neu);
    }
    erinnerungErsetzen(session, aufgabe, a.lnotify, person, a.tnotify);
    tx.commit();
    return aufgabe;
}

qint64 wvlAufgabe(db::DataSession& session, const WvlBeleg& beleg, int art2, int person, const QDate& frist,
                  const QDateTime& jetzt, int angemeldet) {
    db::Database& db = session.database();
    const qint64 vorhanden =
        db.scalar(db::sqlText(u"SELECT MIN({}) FROM {} WHERE {} = ? AND {} = ? AND {} = ? AND row_deleted = %1", AF::auf_nid,
                              AF::kTable, verweisFeld(beleg.art), AF::auf_ntyp, AF::auf_nuser)
                      .arg(db.falseLiteral()),
                  {beleg.id, art2, person})
            .toLongLong();
    if (vorhanden > 0)
        return vorhanden;
    const QDate tag = frist.isValid() ? frist : jetzt.date();
    const QDateTime beginn(tag, QTime(8, 0));
    db::Transaction tx(db);
    const qint64 aufgabe = session.insertRow(n(AF::kTable), {{n(verweisFeld(beleg.art)), beleg.id},
                                                             {n(AF::auf_nadrid), beleg.adrid},
                                                             {n(AF::auf_ntyp), art2},
                                                             {n(AF::auf_nprio), 2},
                                                             {n(AF::auf_cbetreff), beleg.titel.left(80)},
                                                             {n(AF::auf_ddate), tag},
                                                             {n(AF::auf_ctime), QStringLiteral("08:00")},
                                                             {n(AF::auf_tdateend), beginn.addSecs(1800)},
                                                             {n(AF::auf_lnotify), true},
                                                             {n(AF::auf_tnotify), beginn},
                                                             {n(AF::auf_nuser), person},
                                                             {n(AF::auf_nuser2), angemeldet},
                                                             {n(AF::auf_derst), jetzt},
                                                             {n(AF::auf_dlaen), jetzt}});
    erinnerungErsetzen(session, aufgabe, true, person, beginn);
    tx.commit();
    return aufgabe;
}

}  // namespace mivo::office
