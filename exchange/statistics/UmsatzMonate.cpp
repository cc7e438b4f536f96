#include "exchange/statistics/UmsatzMonate.h"

#include "exchange/statistics/UmsatzAbfrage.h"
#include "frame/dialogs/MessageService.h"
#include "frame/locks/JobLock.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "sales/documents/SqlWerte.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::exchange::statistics {

namespace F = mivo::fields;
namespace M = F::umsaetze;
namespace K = F::kategorien;
using db::Decimal;
using sales::minus;
using sales::plus;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

struct Bereich {
    QString name;
    qint64 werk = 0;
};

struct Zahlen {
    Decimal reg, altquot, neuquot, gut, schrott;
};

// The sums of one query result for one customer group; scrap credits count as external.
Zahlen summieren(const db::Cursor& c, bool intern) {
    Zahlen z;
    const int art = c.fieldIndex(QStringLiteral("nart")), wert = c.fieldIndex(n(F::auftrag::auf_nwert)),
              quot = c.fieldIndex(QStringLiteral("quotiert")), in = c.fieldIndex(n(F::adresse::adr_lintern));
    for (int r = 0; r < c.rowCount(); ++r) {
        const bool zeileIntern = c.value(r, in).toBool();
        const Decimal w = c.value(r, wert).toDecimal();
        switch (c.value(r, art).toInt()) {
        case sales::umsatz::kRechnung:
            if (zeileIntern == intern) {
                z.reg = plus(z.reg, w);
                z.altquot = plus(z.altquot, c.value(r, quot).toDecimal());
            }
            break;
        case sales::umsatz::kFertig:
            if (zeileIntern == intern)
                z.neuquot = plus(z.neuquot, w);
            break;
        case sales::umsatz::kGutschrift:
            if (zeileIntern == intern)
                z.gut = plus(z.gut, w);
            break;
        case sales::umsatz::kSchrott:
            if (!intern)
                z.schrott = plus(z.schrott, w);
            break;
        default: break;
        }
    }
    return z;
}

QVariant geld(const Decimal& d) { return sales::rounded(d, 2).toString(2); }

void zeileSchreiben(db::Database& d, const Bereich& b, const QDate& start, bool intern, const Zahlen& z) {
    const QString f = d.falseLiteral();
    const QVariant id = d.scalar(db::sqlText(u"SELECT {} FROM {} WHERE TRIM({}) = ? AND {} = ? AND {} = ? AND {} = ? AND \"row_deleted\" = %1 "
                                             u"ORDER BY {}",
                                             M::ums_nid, M::kTable, M::ums_cwerk, M::ums_nmonat, M::ums_njahr, M::ums_lintern, M::ums_nid)
                                     .arg(f),
                                 {b.name.trimmed(), start.month(), start.year(), intern});
    const Decimal umsatz = plus(minus(minus(z.reg, z.altquot), z.gut), z.neuquot);
    const QVariantList werte{b.werk, start.month(), start.year(), geld(umsatz), geld(z.reg), geld(z.altquot), geld(z.neuquot),
                             geld(z.schrott), geld(z.gut), intern, b.name.left(50)};
    if (id.isValid()) {
        QVariantList p = werte;
        p << id;
        d.exec(db::sqlText(u"UPDATE {} SET {} = ?, {} = ?, {} = ?, {} = ?, {} = ?, {} = ?, {} = ?, {} = ?, {} = ?, {} = ?, {} = ? WHERE {} = ?",
                           M::kTable, M::ums_nwerid, M::ums_nmonat, M::ums_njahr, M::ums_numsatz, M::ums_nreg, M::ums_naltquot,
                           M::ums_nneuquot, M::ums_nschrott, M::ums_ngut, M::ums_lintern, M::ums_cwerk, M::ums_nid),
               p);
        return;
    }
    QVariantList p{d.nextId(n(M::kTable), n(M::ums_nid))};
    p += werte;
    d.exec(db::sqlText(u"INSERT INTO {} ({}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       M::kTable, M::ums_nid, M::ums_nwerid, M::ums_nmonat, M::ums_njahr, M::ums_numsatz, M::ums_nreg, M::ums_naltquot,
                       M::ums_nneuquot, M::ums_nschrott, M::ums_ngut, M::ums_lintern, M::ums_cwerk),
           p);
}

}  // namespace

Monatszeitraum monatsVorgabe(const QDate& heute) {
    const QDate a = heute.addDays(-31);
    const QDate b = heute.addDays(3);
    return {QDate(a.year() - 1, 1, 1), QDate(b.year(), b.month(), 1).addDays(-1)};
}

MonatsLauf umsaetzeBerechnen(db::Database& database, const QDate& von, const QDate& bis) {
    if (!von.isValid() || !bis.isValid() || bis < von) {
        frame::basemsgbox(QStringLiteral("Datumsangaben nicht zulässig"), frame::IconExclamation);
        return MonatsLauf::Unzulaessig;
    }
    MonatsLauf ergebnis = MonatsLauf::Berechnet;
    frame::JobLock sperre(database);
    const bool gelaufen = sperre.runAlone(n(kMonateLaufName), [&] {
        const QString f = database.falseLiteral();
        bool nurLetzter = false;
        const bool vorhanden = database
                                   .scalar(db::sqlText(u"SELECT 1 FROM {} WHERE {} = ? AND {} = ? AND \"row_deleted\" = %1", M::kTable,
                                                       M::ums_nmonat, M::ums_njahr)
                                               .arg(f),
                                           {von.month(), bis.year()})
                                   .isValid();
        if (vorhanden) {
            const int antwort = frame::basemsgbox(QStringLiteral("Sollen die Vormonate neu berechnet werden?"),
                                                  frame::ButtonsYesNo | frame::IconQuestion);
            db::Transaction t(database);
            if (antwort == frame::ResultYes) {
                database.exec(db::sqlText(u"DELETE FROM {} WHERE {} > ? AND {} > 2005", M::kTable, M::ums_njahr, M::ums_njahr), {von.year()});
            } else {
                nurLetzter = true;
                database.exec(db::sqlText(u"DELETE FROM {} WHERE {} = ? AND {} = ?", M::kTable, M::ums_nmonat, M::ums_njahr),
                              {bis.month(), bis.year()});
            }
            t.commit();
        }
        std::vector<Bereich> bereiche;
        QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = 13 AND \"row_deleted\" = %1 ORDER BY {}", K::kat_ctext,
                                                K::kat_nwerid, K::kTable, K::kat_ntyp, K::kat_nid)
                                        .arg(f));
        const db::Row row(q);
        while (q.next())
            bereiche.push_back({row.text(K::kat_ctext).trimmed(), row.id(K::kat_nwerid)});
        auto fortschritt = frame::abbruch(QStringLiteral("Berechnung läuft"), QStringLiteral("Berechnung läuft"));
        db::DataSession session(database);
        for (const Bereich& b : bereiche) {
            for (int k = 1; k <= 24; ++k) {
                const QDate start = von.addMonths(k - 1);
                const QDate ende = start.addMonths(1).addDays(-1);
                if (ende > bis)
                    break;
                if (start.year() == 2005 || (nurLetzter && (start.month() != bis.month() || start.year() != bis.year())))
                    continue;
                if (fortschritt) {
                    fortschritt->setMeldung(QStringLiteral("Berechnung ") + b.name + QString::number(start.month()).rightJustified(10) +
                                            QLatin1Char('/') + QString::number(start.year()));
                    if (fortschritt->cancelled()) {
                        ergebnis = MonatsLauf::Abgebrochen;
                        return;
                    }
                }
                quotenVerwerfen(session);
                sales::umsatz::Anfrage a;
                a.bereich = b.name;
                a.von = start;
                a.bis = ende;
                a.lteilfertig = true;
                umsaetze(session, a, QDate::currentDate());
                const db::Cursor& c = *session.cursor(n(sales::umsatz::kErgebnis));
                db::Transaction t(database);
                zeileSchreiben(database, b, start, false, summieren(c, false));
                zeileSchreiben(database, b, start, true, summieren(c, true));
                t.commit();
            }
        }
    });
    if (!gelaufen) {
        frame::basemsgbox(QStringLiteral("Die Umsätze werden gerade an einem anderen Arbeitsplatz berechnet. Bitte versuchen Sie es später erneut."),
                          frame::IconExclamation);
        return MonatsLauf::AnderswoImGange;
    }
    return ergebnis;
}

void umsaetzeNachrechnen(db::Database& database) {
    database.exec(db::sqlText(u"UPDATE {} SET {} = {} - {} + {} - {}", M::kTable, M::ums_numsatz, M::ums_nreg, M::ums_naltquot, M::ums_nneuquot,
                              M::ums_ngut));
}

}  // namespace mivo::exchange::statistics
