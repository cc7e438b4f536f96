#include "time/bookings/Reparaturen.h"

#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "time/Modellabfrage.h"
#include "time/Zeittext.h"
#include "time/bookings/Buchungszugriff.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPair>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <array>
#include <cmath>

namespace mivo::zeit::buchungen {

namespace I = mivo::fields::istzeit;
namespace A = mivo::fields::arbeitszeitist;

namespace {

// A finished step or go booking a running step may be matched with.
struct Gegenbuchung {
    qint64 id;
    qint64 auftrag, position;
    QDateTime zeit;
};

QDateTime zeitpunkt(const QVariant& v) {
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    const QDateTime t = QDateTime::fromString(v.toString().left(19).replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODate);
    return t.isValid() && t.date().year() > 1 ? t : QDateTime();
}

// The person's bookings of one kind in id order, read once for the whole run.
QHash<qint64, std::vector<Gegenbuchung>> buchungenDerArt(db::Database& db, int art) {
    QHash<qint64, std::vector<Gegenbuchung>> je;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {} FROM {} WHERE {} = ?", I::ist_nid, I::ist_nperid, I::ist_naufid,
                                      I::ist_nadtid, I::ist_ddatum, I::kTable, I::ist_nart) +
                              lebt(db) + db::sqlText(u" ORDER BY {}", I::ist_nid),
                          {art});
    while (q.next())
        je[q.value(1).toLongLong()].push_back({q.value(0).toLongLong(), q.value(2).toLongLong(), q.value(3).toLongLong(),
                                               zeitpunkt(q.value(4))});
    return je;
}

}  // namespace

QString sicherungsordner() {
    const QString daten = frame::appContext().paths.cdatapath;
    return QDir(daten.isEmpty() ? QDir::currentPath() : daten).filePath(QStringLiteral("Sicherung"));
}

QString buchungenSichern(db::DataSession& session, const QDateTime& zeitpunktDerSicherung, QString* fehler) {
    const auto scheitern = [&](const QString& text) {
        if (fehler)
            *fehler = text;
        return QString();
    };
    const QString ordner = sicherungsordner();
    if (!QDir().mkpath(ordner))
        return scheitern(QStringLiteral("Sicherungsordner kann nicht angelegt werden: ") + ordner);
    const QString stamm = QStringLiteral("istzeit") + zeitpunktDerSicherung.toString(QStringLiteral("yyyyMMddHHmmss"));
    QString datei = QDir(ordner).filePath(stamm + QStringLiteral(".db"));
    for (int i = 2; QFileInfo::exists(datei); ++i)
        datei = QDir(ordner).filePath(stamm + QStringLiteral("_%1.db").arg(i));

    db::Database& db = session.database();
    const QString verbindung = QStringLiteral("istzeit_sicherung_") + QUuid::createUuid().toString(QUuid::Id128);
    QString ergebnis;
    {
        QSqlDatabase ziel = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), verbindung);
        ziel.setDatabaseName(datei);
        if (ziel.open()) {
            QSqlQuery quelle = db.exec(db::sqlText(u"SELECT * FROM {} ORDER BY {}", I::kTable, I::ist_nid));
            const QSqlRecord satz = quelle.record();
            QStringList spalten, marken;
            for (int i = 0; i < satz.count(); ++i) {
                spalten << db::Database::quote(satz.fieldName(i));
                marken << QStringLiteral("?");
            }
            QSqlQuery anlegen(ziel);
            bool ok = anlegen.exec(QStringLiteral("CREATE TABLE istzeit (") + spalten.join(QStringLiteral(", ")) + QStringLiteral(")"));
            ok = ok && ziel.transaction();
            QSqlQuery einfuegen(ziel);
            ok = ok && einfuegen.prepare(QStringLiteral("INSERT INTO istzeit VALUES (") + marken.join(QStringLiteral(", ")) +
                                         QStringLiteral(")"));
            while (ok && quelle.next()) {
                for (int i = 0; i < satz.count(); ++i) {
                    const QVariant v = quelle.value(i);
                    einfuegen.bindValue(i, v.typeId() == QMetaType::QDateTime ? QVariant(stempel(v.toDateTime())) : v);
                }
                ok = einfuegen.exec();
            }
            ok = ok && ziel.commit();
            if (ok)
                ergebnis = datei;
            else if (fehler)
                *fehler = QStringLiteral("Datensicherung fehlgeschlagen: ") + (einfuegen.lastError().isValid()
                                                                                  ? einfuegen.lastError().text()
                                                                                  : ziel.lastError().text());
            ziel.close();
        } else if (fehler) {
            *fehler = QStringLiteral("Datensicherung fehlgeschlagen: ") + ziel.lastError().text();
        }
    }
    QSqlDatabase::removeDatabase(verbindung);
    if (ergebnis.isEmpty())
        QFile::remove(datei);
    return ergebnis;
}

Laufbericht korrFehl(db::DataSession& session, bool meldung) {
    Laufbericht bericht;
    db::Database& db = session.database();
    frame::setStatusText(QStringLiteral("Zeiten werden korrigiert - Bitte warten "));
    frame::setStatusText(QStringLiteral("Datensicherung"));
    QString fehler;
    // No repair without its backup: the run changes shared rows that nobody can restore else.
    if (buchungenSichern(session, db.serverTime(), &fehler).isEmpty()) {
        frame::setStatusText({});
        bericht.ergebnis = false;
        bericht.fehler << fehler;
        if (meldung)
            frame::basemsgbox(fehler, frame::IconExclamation);
        return bericht;
    }
    frame::setStatusText(QStringLiteral("Beginnbuchungen suchen"));
    const auto fertige = buchungenDerArt(db, 2);
    const auto gehen = buchungenDerArt(db, 8);

    const QString alias = QStringLiteral("korr_fehl_istzeit");
    db::OpenSpec spec;
    spec.where = db::sqlText(u"{} = 1", I::ist_nart);
    spec.order = n(I::ist_nid);
    db::Cursor& c = session.openTable(n(I::kTable), alias, spec);
    Modellabfrage abfrage(db);
    // The break windows of a person's date, asked of the model once per run.
    QHash<QPair<qint64, QDate>, std::array<QString, 4>> fensterJeTag;
    const auto pause = [&](const QDateTime& von, const QDateTime& bis, qint64 person) {
        std::vector<std::array<QString, 4>> fenster;
        for (QDate d = von.date(); d <= bis.date(); d = d.addDays(1)) {
            const auto schluessel = qMakePair(person, d);
            auto it = fensterJeTag.find(schluessel);
            if (it == fensterJeTag.end())
                it = fensterJeTag.insert(schluessel, abfrage.wotag(d, {}, person).zeile().pausen);
            fenster.push_back(*it);
        }
        return Modellabfrage::pausenImZeitraum(von, bis, von.date(), fenster);
    };
    // Changes go out in small batches, each its own commit, so that other workstations see
    // them while the run goes on; a conflict costs only the conflicting rows.
    int offen = 0;
    const auto zwischenspeichern = [&] {
        if (++offen < 200)
            return;
        zeilenSpeichern(c, bericht);
        offen = 0;
    };
    const int anzahl = c.rowCount();
    int nr = 0;
    for (bool ok = c.first(); ok; ok = c.next()) {
        ++nr;
        frame::setStatusText(QStringLiteral("Buchungen prüfen %1/%2").arg(nr).arg(anzahl));
        const qint64 id = c.id();
        const qint64 person = c.value(n(I::ist_nperid)).toInt();
        const QDateTime t = c.value(n(I::ist_ddatum)).toDateTime();
        if (!t.isValid())
            continue;
        const QDateTime grenze = t.addSecs(kHoechstesSchrittende);
        const qint64 auftrag = c.value(n(I::ist_naufid)).toInt();
        const qint64 position = c.value(n(I::ist_nadtid)).toInt();
        bool erledigt = false;
        const auto fertigeDerPerson = fertige.constFind(person);
        for (const Gegenbuchung& g : fertigeDerPerson != fertige.constEnd() ? *fertigeDerPerson : std::vector<Gegenbuchung>{})
            if (g.id > id && g.auftrag == auftrag && g.position == position && g.zeit.isValid() && g.zeit <= grenze) {
                erledigt = true;
                break;
            }
        if (erledigt) {
            c.setValue(n(I::ist_nart), -999);
            zwischenspeichern();
            continue;
        }
        // A go before the start cannot end the step: it would give an end before the begin.
        const Gegenbuchung* ende = nullptr;
        // By reference into the run's own lists: the chosen booking must outlive this loop.
        if (const auto it = gehen.constFind(person); it != gehen.constEnd())
            for (const Gegenbuchung& g : *it)
                if (g.id > id && g.zeit.isValid() && g.zeit <= grenze && g.zeit >= t) {
                    ende = &g;
                    break;
                }
        if (!ende)
            continue;
        const QDateTime e = ende->zeit;
        const double imSchritt = pause(t, e, person);
        const double minuten = std::round(t.secsTo(e) / 60.0);
        c.setValue(n(I::ist_tbeginn), t);
        c.setValue(n(I::ist_nte), std::max(0.0, runden2(runden2(minuten / 60.0) - imSchritt)));
        c.setValue(n(I::ist_npause), imSchritt);
        c.setValue(n(I::ist_ddatum), e);
        c.setValue(n(I::ist_nart), 2);
        zwischenspeichern();
    }
    zeilenSpeichern(c, bericht);
    session.close(alias);
    frame::setStatusText({});
    if (meldung) {
        QString text = QStringLiteral("Fertig");
        if (!bericht.konflikte.isEmpty())
            text += QStringLiteral("\n\nAuf einem anderen Arbeitsplatz geändert und daher nicht korrigiert:\n") +
                    bericht.konflikte.join(QLatin1Char('\n'));
        frame::basemsgbox(text);
    }
    return bericht;
}

Laufbericht repAzi(db::DataSession& session, qint64 tagId) {
    Laufbericht bericht;
    db::Database& db = session.database();
    QString sql = db::sqlText(u"SELECT {}, {}, {}, {}, {} FROM {} WHERE \"row_deleted\" = ", A::azi_nid, A::azi_nperid, A::azi_ddatum,
                              A::azi_cvon, A::azi_cbis, A::kTable) +
                  db.falseLiteral();
    QVariantList werte;
    if (tagId > 0) {
        sql += db::sqlText(u" AND {} = ?", A::azi_nid);
        werte << tagId;
    }
    sql += db::sqlText(u" ORDER BY {}", A::azi_nid);
    struct Tag {
        qint64 id, person;
        QDate datum;
        QString von, bis;
    };
    std::vector<Tag> tage;
    QSqlQuery q = db.exec(sql, werte);
    while (q.next()) {
        const QVariant d = q.value(2);
        tage.push_back({q.value(0).toLongLong(), q.value(1).toLongLong(),
                        d.typeId() == QMetaType::QDate ? d.toDate() : QDate::fromString(d.toString().left(10), Qt::ISODate),
                        q.value(3).toString().trimmed(), q.value(4).toString().trimmed()});
    }
    const QString alias = QStringLiteral("rep_azi_istzeit");
    int nr = 0;
    for (const Tag& tag : tage) {
        frame::setStatusText(QStringLiteral("%1/%2").arg(++nr).arg(tage.size()));
        const std::optional<QTime> bis = uhrzeit(tag.bis);
        if (!tag.datum.isValid() || tag.datum.year() < 1900 || !bis)
            continue;
        const QDateTime fensterBeginn = mitZeit(tag.datum, uhrzeit(tag.von).value_or(QTime(0, 0))).addSecs(-3600);
        QDateTime fensterEnde = mitZeit(tag.datum, *bis).addSecs(3600);
        if (fensterEnde < fensterBeginn)
            fensterEnde = mitZeit(tag.datum.addDays(1), *bis).addSecs(3600);
        db::OpenSpec spec;
        spec.where = db::sqlText(u"{} = ? AND {} <> ? AND {} >= ? AND {} <= ?", I::ist_nperid, I::ist_naziid, I::ist_tbeginn,
                                 I::ist_tbeginn);
        spec.params = {tag.person, tag.id, stempel(fensterBeginn), stempel(fensterEnde)};
        spec.order = n(I::ist_nid);
        db::Cursor& c = session.openTable(n(I::kTable), alias, spec);
        for (bool ok = c.first(); ok; ok = c.next()) {
            if (!c.value(n(I::ist_tbeginn)).toDateTime().isValid())
                continue;  // come and go bookings have no begin and never move
            c.setValue(n(I::ist_naziid), tag.id);
            const QDateTime ende = c.value(n(I::ist_ddatum)).toDateTime();
            if (ende.isValid() && ende > fensterEnde) {
                c.setValue(n(I::ist_ddatum2), ende);
                c.setValue(n(I::ist_ddatum), fensterEnde);
            }
            zeileSpeichern(c, bericht);
        }
        session.close(alias);
    }
    frame::setStatusText({});
    return bericht;
}

}  // namespace mivo::zeit::buchungen
