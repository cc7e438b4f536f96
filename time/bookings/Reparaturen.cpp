#include "time/bookings/Reparaturen.h"

#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "time/Modellabfrage.h"
#include "time/Zeittext.h"
#include "time/bookings/Buchungszugriff.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QPair>
#include <QSqlQuery>
#include <QSqlRecord>
#include <array>
#include <cmath>

namespace mivo::time::bookings {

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

// Copies every row of the booking table into a new SQLite file: the table without declared
// types (each value keeps its storage class), a stamp as its text, in one transaction.
// Throws DbError.
void sicherungSchreiben(db::Database& db, const QString& datei) {
    QSqlQuery quelle = db.exec(db::sqlText(u"SELECT * FROM {} ORDER BY {}", I::kTable, I::ist_nid));
    const QSqlRecord satz = quelle.record();
    QStringList spalten, marken;
    for (int i = 0; i < satz.count(); ++i) {
        spalten << db::Database::quote(satz.fieldName(i));
        marken << QStringLiteral("?");
    }
    const auto ziel = db::Database::open(db::ConnectionInfo::sqlite(datei));
    // No journal while the file is filled: a failed backup is removed as a whole.
    ziel->exec(QStringLiteral("PRAGMA journal_mode = OFF"));
    ziel->exec(QStringLiteral("CREATE TABLE istzeit (") + spalten.join(QStringLiteral(", ")) + QStringLiteral(")"));
    const QString einfuegen = QStringLiteral("INSERT INTO istzeit VALUES (") + marken.join(QStringLiteral(", ")) + QStringLiteral(")");
    ziel->begin(db::Database::TxMode::Immediate);
    QVariantList werte(satz.count());
    // A column's stamp is mostly the one of the row before (the empty stamp above all): its
    // text is made once.
    struct Stempeltext {
        QDate tag;
        QTime zeit;
        QVariant text;
    };
    std::vector<Stempeltext> zuletzt(std::size_t(satz.count()));
    while (quelle.next()) {
        for (int i = 0; i < satz.count(); ++i) {
            const QVariant v = quelle.value(i);
            if (v.typeId() != QMetaType::QDateTime) {
                werte[i] = v;
                continue;
            }
            const QDateTime t = v.toDateTime();
            Stempeltext& z = zuletzt[std::size_t(i)];
            if (z.text.isNull() || t.date() != z.tag || t.time() != z.zeit)
                z = {t.date(), t.time(), QVariant(stempel(t))};
            werte[i] = z.text;
        }
        ziel->execWrite(einfuegen, werte);
    }
    ziel->commit();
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
    try {
        sicherungSchreiben(session.database(), datei);
        return datei;
    } catch (const db::DbError& e) {
        QFile::remove(datei);
        return scheitern(QStringLiteral("Datensicherung fehlgeschlagen: ") + e.message());
    }
}

namespace {

// One `korr_fehl` run: the running steps of the cursor, what becomes of each, and the
// batches of their commits.
class Korrekturlauf {
public:
    Korrekturlauf(db::DataSession& session, Laufbericht& bericht)
        : session_(session), db_(session.database()), bericht_(bericht), abfrage_(db_) {}

    void laufen() {
        fertige_ = buchungenDerArt(db_, 2);
        gehen_ = buchungenDerArt(db_, 8);
        db::OpenSpec spec;
        spec.where = db::sqlText(u"{} = 1", I::ist_nart);
        spec.order = n(I::ist_nid);
        db::Cursor& c = session_.openTable(n(I::kTable), kAlias, spec);
        schluesseFinden(c);
        pausenfensterLaden();
        schluesseSchreiben(c);
        session_.close(kAlias);
    }

private:
    // What becomes of the running step in a cursor row: marked done elsewhere (no end), or
    // closed at the go booking `ende`.
    struct Schluss {
        int zeile;
        qint64 person;
        QDateTime beginn;
        const Gegenbuchung* ende;
    };
    static inline const QString kAlias = QStringLiteral("korr_fehl_istzeit");

    // A later finished booking of the same person, order and position within the span marks
    // the step done elsewhere; else the person's next go within the span ends it.
    void schluesseFinden(db::Cursor& c) {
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
            if (ersteDerPerson(fertige_, person, [&](const Gegenbuchung& g) {
                    return g.id > id && g.auftrag == auftrag && g.position == position && g.zeit.isValid() && g.zeit <= grenze;
                })) {
                schluesse_.push_back({c.position(), person, t, nullptr});
                continue;
            }
            // A go before the start cannot end the step: it would give an end before the begin.
            // By reference into the run's own lists: the chosen booking must outlive this loop.
            if (const Gegenbuchung* ende = ersteDerPerson(gehen_, person, [&](const Gegenbuchung& g) {
                    return g.id > id && g.zeit.isValid() && g.zeit <= grenze && g.zeit >= t;
                }))
                schluesse_.push_back({c.position(), person, t, ende});
        }
    }

    template <typename Passt>
    static const Gegenbuchung* ersteDerPerson(const QHash<qint64, std::vector<Gegenbuchung>>& je, qint64 person, Passt passt) {
        const auto it = je.constFind(person);
        if (it == je.constEnd())
            return nullptr;
        for (const Gegenbuchung& g : *it)
            if (passt(g))
                return &g;
        return nullptr;
    }

    // The break windows of every person and date a closed step spans: the model asked date by
    // date with that date's persons read at once, not three reads per person and date.
    void pausenfensterLaden() {
        QMap<QDate, QList<qint64>> personenJeTag;
        for (const Schluss& s : schluesse_)
            if (s.ende)
                for (QDate d = s.beginn.date(); d <= s.ende->zeit.date(); d = d.addDays(1))
                    if (!personenJeTag[d].contains(s.person))
                        personenJeTag[d].append(s.person);
        for (auto it = personenJeTag.cbegin(); it != personenJeTag.cend(); ++it) {
            abfrage_.personenVorrat(it.value(), it.key());
            for (qint64 person : it.value())
                fensterJeTag_.insert(qMakePair(person, it.key()), abfrage_.wotag(it.key(), {}, person).zeile().pausen);
        }
    }

    double pause(const QDateTime& von, const QDateTime& bis, qint64 person) const {
        std::vector<std::array<QString, 4>> fenster;
        for (QDate d = von.date(); d <= bis.date(); d = d.addDays(1))
            fenster.push_back(fensterJeTag_.value(qMakePair(person, d)));
        return Modellabfrage::pausenImZeitraum(von, bis, von.date(), fenster);
    }

    void schluesseSchreiben(db::Cursor& c) {
        for (const Schluss& s : schluesse_) {
            c.go(s.zeile);
            if (!s.ende) {
                c.setValue(n(I::ist_nart), -999);
            } else {
                const QDateTime e = s.ende->zeit;
                const double imSchritt = pause(s.beginn, e, s.person);
                const double minuten = std::round(s.beginn.secsTo(e) / 60.0);
                c.setValue(n(I::ist_tbeginn), s.beginn);
                c.setValue(n(I::ist_nte), std::max(0.0, runden2(runden2(minuten / 60.0) - imSchritt)));
                c.setValue(n(I::ist_npause), imSchritt);
                c.setValue(n(I::ist_ddatum), e);
                c.setValue(n(I::ist_nart), 2);
            }
            zwischenspeichern(c);
        }
        zeilenSpeichern(c, bericht_);
    }

    // Changes go out in small batches, each its own commit, so that other workstations see
    // them while the run goes on; a conflict costs only the conflicting rows.
    void zwischenspeichern(db::Cursor& c) {
        if (++offen_ < 200)
            return;
        zeilenSpeichern(c, bericht_);
        offen_ = 0;
    }

    db::DataSession& session_;
    db::Database& db_;
    Laufbericht& bericht_;
    Modellabfrage abfrage_;
    QHash<qint64, std::vector<Gegenbuchung>> fertige_, gehen_;
    std::vector<Schluss> schluesse_;
    QHash<QPair<qint64, QDate>, std::array<QString, 4>> fensterJeTag_;
    int offen_ = 0;
};

}  // namespace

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
    Korrekturlauf(session, bericht).laufen();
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

}  // namespace mivo::time::bookings
