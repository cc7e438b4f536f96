#include "exchange/accounting/Ueberweisung.h"

#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "purchase/Betraege.h"
#include "purchase/Lieferantenzahlung.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace mivo::exchange::accounting {

namespace F = mivo::fields;
namespace E = F::eingangsrg;
namespace A = F::adresse;
namespace K = F::bankvbg;
namespace B = F::buchungen;

using db::Decimal;
using purchase::dezimal;
using purchase::gerundet;
using purchase::minus;

namespace {

constexpr int kBreite = 27;

QString breit(const QString& t) { return t.left(kBreite).leftJustified(kBreite, u' '); }

QString bankleitzahl(const QVariant& v) {
    const qint64 blz = db::storedDecimal(v).toInt64().value_or(0);
    return blz == 0 ? QString() : QString::number(blz);
}

QString kontonummer(const QVariant& v) {
    const QString k = v.toString().trimmed();
    return k.isEmpty() ? k : k.rightJustified(10, u'0');
}

QString skontozeile(const Decimal& skonto) {
    if (skonto.sign() <= 0)
        return {};
    return QStringLiteral("./.") + skonto.shortest().replace(u'.', u',') + QStringLiteral("% Skonto");
}

Decimal summe(db::Database& d, qint64 erg, const char* art) {
    return db::storedDecimal(d.scalar(db::sqlText(u"SELECT SUM({}) FROM {} WHERE {} = ? AND {} = ? AND \"row_deleted\" = ", B::buc_nbetragbrutto,
                                                  B::kTable, B::buc_nergid, B::buc_cart) +
                                          d.falseLiteral(),
                                      {erg, QString::fromLatin1(art)}));
}

bool vorhanden(db::Database& d, qint64 erg) {
    return d.firstRow(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = ", E::erg_nid, E::kTable, E::erg_nid) +
                          d.falseLiteral(),
                      {erg})
        .has_value();
}

}  // namespace

std::vector<const Ueberweisung*> Ueberweisungslauf::offene() const {
    std::vector<const Ueberweisung*> out;
    for (const Ueberweisung& u : zeilen)
        if (u.zeile.betrag.sign() > 0)
            out.push_back(&u);
    return out;
}

std::vector<Absenderkonto> absenderkonten(db::Database& d) {
    std::vector<Absenderkonto> out;
    QString firma;
    QSqlQuery q = d.exec(db::sqlText(u"SELECT a.{}, b.{}, b.{}, b.{}, b.{} FROM {} a LEFT JOIN {} b ON b.{} = a.{} AND b.\"row_deleted\" = ",
                                     A::adr_cmatch, K::ban_ntyp, K::ban_ckonto, K::ban_nblz, K::ban_cbank, A::kTable, K::kTable,
                                     K::ban_nadrid, A::adr_nid) +
                             d.falseLiteral() + db::sqlText(u" WHERE a.{} = ", A::adr_leigen) + d.trueLiteral() +
                             QStringLiteral(" AND a.\"row_deleted\" = ") + d.falseLiteral() +
                             db::sqlText(u" ORDER BY a.{}, b.{}", A::adr_nid, K::ban_ntyp));
    const db::Row row(q);
    while (q.next()) {
        firma = row.text(A::adr_cmatch).trimmed();
        const QVariant art = row.value(K::ban_ntyp);
        if (art.isNull())
            continue;
        out.push_back({QStringLiteral("Konto %1").arg(art.toInt()), breit(firma), kontonummer(row.value(K::ban_ckonto)),
                       bankleitzahl(row.value(K::ban_nblz)), row.text(K::ban_cbank).trimmed().left(kBreite)});
    }
    if (out.empty())
        out.push_back({QStringLiteral("Konto 1"), breit(firma), {}, {}, {}});
    return out;
}

Ueberweisungslauf ueberweisungenLesen(db::Database& d, const QVector<qint64>& ids) {
    Ueberweisungslauf lauf;
    if (ids.isEmpty()) {
        lauf.fehler = QStringLiteral("Sie haben nichts ausgewählt");
        return lauf;
    }
    std::vector<bool> ohneBank;
    const QString sql =
        db::sqlText(u"SELECT e.{}, e.{}, e.{}, e.{}, e.{}, e.{}, e.{}, e.{}, e.{}, e.{}, e.{}, e.{}, a.{}, a.{}, b.{}, b.{}, b.{}, b.{} "
                    u"FROM {} e LEFT JOIN {} a ON a.{} = e.{} LEFT JOIN {} b ON b.{} = e.{} AND b.{} = 1 AND b.\"row_deleted\" = ",
                    E::erg_nart, E::erg_crgnr, E::erg_nrgbrutto, E::erg_ngutschrift, E::erg_nskb1, E::erg_nskonto1, E::erg_ddatum,
                    E::erg_cverwend1, E::erg_cverwend2, E::erg_cverwend3, E::erg_cverwend4, E::erg_nid, A::adr_cmatch, A::adr_ckdkund,
                    K::ban_nid, K::ban_ckonto, K::ban_nblz, K::ban_cbank, E::kTable, A::kTable, A::adr_nid, E::erg_nadrid, K::kTable,
                    K::ban_nadrid, E::erg_nadrid, K::ban_ntyp) +
        d.falseLiteral() + db::sqlText(u" WHERE e.{} = ? AND e.\"row_deleted\" = ", E::erg_nid) + d.falseLiteral();
    for (qint64 id : ids) {
        Ueberweisung u;
        u.nergid = id;
        const bool gelesen = d.read(sql, {id}, [&](QSqlQuery& q) {
            const db::Row row(q);
            if (!q.next() || row.value(E::erg_nart).toInt() != 0)
                return false;  // credit notes take no transfer
            u.rechnungsnr = row.text(E::erg_crgnr).trimmed();
            u.rechnungsbetrag = db::storedDecimal(row.value(E::erg_nrgbrutto));
            u.gutschrift = db::storedDecimal(row.value(E::erg_ngutschrift));
            u.skontobetrag = db::storedDecimal(row.value(E::erg_nskb1));
            u.skonto = db::storedDecimal(row.value(E::erg_nskonto1));
            u.datum = row.value(E::erg_ddatum).toDate();
            u.zeile.empfaenger = breit(row.text(A::adr_cmatch).trimmed());
            const QString kunde = row.text(A::adr_ckdkund).trimmed();
            const std::array<QString, 4> gespeichert = {row.text(E::erg_cverwend1).trimmed(), row.text(E::erg_cverwend2).trimmed(),
                                                        row.text(E::erg_cverwend3).trimmed(), row.text(E::erg_cverwend4).trimmed()};
            u.zeile.verwendung = {breit(gespeichert[0].isEmpty() ? QStringLiteral("Rg-Nr.") + u.rechnungsnr : gespeichert[0]),
                                  breit(gespeichert[1].isEmpty() && !kunde.isEmpty() ? QStringLiteral("Kd-Nr.") + kunde : gespeichert[1]),
                                  breit(gespeichert[2].isEmpty() ? skontozeile(u.skonto) : gespeichert[2]), breit(gespeichert[3])};
            u.zeile.konto = kontonummer(row.value(K::ban_ckonto));
            u.zeile.blz = bankleitzahl(row.value(K::ban_nblz));
            u.bank = row.text(K::ban_cbank).trimmed();
            ohneBank.push_back(row.value(K::ban_nid).isNull());
            return true;
        });
        if (!gelesen)
            continue;
        u.bezahlt = summe(d, id, "AZ");
        u.einbehalt = summe(d, id, "RK");
        u.zeile.betrag = minus(minus(gerundet(minus(minus(u.rechnungsbetrag, u.gutschrift), u.skontobetrag), 2), u.bezahlt), u.einbehalt);
        lauf.zeilen.push_back(std::move(u));
    }
    if (lauf.zeilen.empty()) {
        lauf.fehler = QStringLiteral("Für Gutschriften können Sie keine DTAUS-Datei erstellen");
        return lauf;
    }
    for (std::size_t i = 0; i < lauf.zeilen.size(); ++i)
        if (ohneBank[i]) {
            lauf.fehler = QStringLiteral("Es fehlt die Angabe der Bankverbindung bei ") + lauf.zeilen[i].zeile.verwendung[0].trimmed();
            return lauf;
        }
    std::stable_sort(lauf.zeilen.begin(), lauf.zeilen.end(),
                     [](const Ueberweisung& a, const Ueberweisung& b) { return a.zeile.empfaenger.compare(b.zeile.empfaenger, Qt::CaseInsensitive) < 0; });
    for (const Ueberweisung& u : lauf.zeilen)
        lauf.summe = purchase::plus(lauf.summe, u.zeile.betrag);
    if (lauf.offene().empty())
        lauf.fehler = QStringLiteral("Es wurden keine unbezahlten Rechnungen ausgewählt");
    return lauf;
}

void neuBerechnen(Ueberweisung& u) {
    u.zeile.verwendung[2] = breit(skontozeile(u.skonto));
    const Decimal netto = purchase::geteilt(purchase::mal(u.rechnungsbetrag, minus(dezimal(100), u.skonto)), dezimal(100), 2);
    u.zeile.betrag = minus(minus(minus(netto, u.einbehalt), u.bezahlt), u.gutschrift);
}

QString zeilenPruefen(const std::vector<Ueberweisung>& zeilen) {
    bool etwas = false;
    for (const Ueberweisung& u : zeilen) {
        if (u.zeile.betrag.sign() <= 0)
            continue;
        etwas = true;
        if (u.zeile.blz.trimmed().toLongLong() == 0)
            return QStringLiteral("BLZ fehlt");
        if (u.zeile.konto.trimmed().toLongLong() == 0)
            return QStringLiteral("Konto fehlt");
    }
    // A file without a single transfer would still be handed to the bank.
    return etwas ? QString() : QStringLiteral("Es ist keine Überweisung mit einem Betrag über 0 vorhanden");
}

std::vector<DtausZeile> dtausZeilen(const std::vector<Ueberweisung>& zeilen) {
    std::vector<DtausZeile> out;
    for (const Ueberweisung& u : zeilen)
        out.push_back(u.zeile);
    return out;
}

int zahlungenBuchen(db::DataSession& session, const std::vector<Ueberweisung>& zeilen, const QDate& datum) {
    db::Database& d = session.database();
    db::Transaction tx(d, db::Database::TxMode::Immediate);
    int gebucht = 0;
    for (const Ueberweisung& u : zeilen) {
        if (u.zeile.betrag.sign() <= 0 || !vorhanden(d, u.nergid))
            continue;
        const purchase::Zahlungsausgang a =
            purchase::lieferantenzahlungBuchen(session, {u.nergid, datum, u.skonto, u.einbehalt, u.zeile.betrag, 0, std::nullopt});
        if (a != purchase::Zahlungsausgang::Gebucht) {
            purchase::zahlungsausgangMelden(a);
            return 0;  // the open transaction rolls the whole run back
        }
        ++gebucht;
        // Paid once the bookings reach the gross in whole units (999.60 pays 1,000.00).
        if (gerundet(purchase::gebuchtBrutto(session, u.nergid), 0) >= gerundet(u.rechnungsbetrag, 0))
            session.updateWhere(QString::fromLatin1(E::kTable), {{QString::fromLatin1(E::erg_dbezahlt), datum}},
                                db::sqlText(u"{} = ?", E::erg_nid), {u.nergid});
    }
    tx.commit();
    return gebucht;
}

report::Rows ueberweisungsliste(const std::vector<Ueberweisung>& zeilen) {
    std::vector<const Ueberweisung*> sortiert;
    for (const Ueberweisung& u : zeilen)
        sortiert.push_back(&u);
    std::stable_sort(sortiert.begin(), sortiert.end(), [](const Ueberweisung* a, const Ueberweisung* b) {
        const int c = a->zeile.empfaenger.compare(b->zeile.empfaenger, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a->datum < b->datum;
    });
    report::Rows rows(QStringLiteral("curReport"),
                      {QStringLiteral("empfaenger"), QStringLiteral("rechnungsnr"), QStringLiteral("rechnungsbetrag"),
                       QStringLiteral("gutschrift"), QStringLiteral("bezahlt"), QStringLiteral("konto"), QStringLiteral("blz"),
                       QStringLiteral("bank"), QStringLiteral("verwend1"), QStringLiteral("verwend2"), QStringLiteral("verwend3"),
                       QStringLiteral("verwend4"), QStringLiteral("zahlart"), QStringLiteral("skonto"), QStringLiteral("einbehalt"),
                       QStringLiteral("betrag"), QString::fromLatin1(E::erg_nart), QString::fromLatin1(E::erg_nid), QString::fromLatin1(E::erg_ddatum)});
    for (const Ueberweisung* u : sortiert)
        rows.addRow({expr::Value(u->zeile.empfaenger), expr::Value(u->rechnungsnr), expr::Value(u->rechnungsbetrag),
                     expr::Value(u->gutschrift), expr::Value(u->bezahlt), expr::Value(u->zeile.konto), expr::Value(u->zeile.blz),
                     expr::Value(u->bank), expr::Value(u->zeile.verwendung[0]), expr::Value(u->zeile.verwendung[1]),
                     expr::Value(u->zeile.verwendung[2]), expr::Value(u->zeile.verwendung[3]), expr::Value(u->zeile.zahlart),
                     expr::Value(u->skonto), expr::Value(u->einbehalt), expr::Value(u->zeile.betrag), expr::Value(0),
                     expr::Value(u->nergid), expr::Value(u->datum)});
    return rows;
}


}  // namespace mivo::exchange::accounting
