#include "purchase/invoices/Skontostufen.h"

#include "purchase/materials/Materfzeilen.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/procs/Werktage.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QLocale>
#include <QSqlQuery>

namespace mivo::purchase::invoices {

namespace S = mivo::fields::skonto;
using purchase::materials::dezimal;

namespace {
const QString kBasisName = QStringLiteral("zahldatumBerechnenNach");
const QString kBasisPfad = QStringLiteral("rechnungsprf");
}  // namespace

Basis basisEinstellung() {
    return frame::getsetting(kBasisName, QStringLiteral("1"), kBasisPfad).toString().trimmed() == QLatin1String("2")
               ? Basis::Rechnungsdatum
               : Basis::Eingangsdatum;
}

void basisSpeichern(Basis basis) { frame::savesetting(kBasisName, QString::number(int(basis)), kBasisPfad); }

QDate basisdatum(Basis basis, const QDate& eingangsdatum, const QDate& rechnungsdatum) {
    return basis == Basis::Eingangsdatum ? eingangsdatum : rechnungsdatum;
}

QDate nachTagen(const QDate& basis, int tage) { return basis.isValid() ? basis.addDays(tage) : QDate(); }

int nettotage(const QDate& basis, const QDate& faellig) {
    return basis.isValid() && faellig.isValid() ? int(basis.daysTo(faellig)) : 0;
}

Zahlungsbedingung zahlungsbedingung(db::Database& db, qint64 skoid) {
    Zahlungsbedingung z;
    if (skoid == 0)
        return z;
    static const QString sql = db::sqlText(u"SELECT {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", S::sko_nsko1,
                                           S::sko_ntag1, S::sko_nsko2, S::sko_ntag2, S::sko_ntag, S::kTable, S::sko_nid);
    db.read(sql.arg(db.falseLiteral()), {skoid}, [&](QSqlQuery& q) {
        if (q.next()) {
            z.prozent1 = dezimal(q.value(0));
            z.tage1 = q.value(1).toInt();
            z.prozent2 = dezimal(q.value(2));
            z.tage2 = q.value(3).toInt();
            z.netto = q.value(4).toInt();
        }
        return 0;
    });
    return z;
}

std::optional<QDate> ueberweisungsdatum(const QDate& basis, int tage1, int tage2, const QDate& faellig) {
    if (frame::getglobsetting(QStringLiteral("Überweisen am automatisch"), QStringLiteral("0")).trimmed() != QLatin1String("1"))
        return std::nullopt;
    const int tage = tage1 != 0 ? tage1 : tage2 != 0 ? tage2 : nettotage(basis, faellig);
    if (!basis.isValid() || tage == 0)
        return std::nullopt;
    return basis.addDays(tage);
}

QString zweckSkontoProzent(const db::Decimal& prozent) {
    if (prozent.isZero())
        return {};
    const db::Decimal n = prozent.normalized();
    QString text = n.toString(n.scale());
    text.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return QStringLiteral("./.") + text + QStringLiteral("% Skonto");
}

QString zweckSkontoBetrag(const db::Decimal& betrag) {
    if (betrag.isZero())
        return {};
    return QStringLiteral("./.") + QLocale().toString(betrag.toString(2).toDouble(), 'f', 2).trimmed() + QStringLiteral(" € Skonto");
}

QDate pruefFrist(db::Database& db, const QDate& faellig) {
    QDate d = faellig;
    for (int gezaehlt = 0; gezaehlt < 2;) {
        d = d.addDays(-1);
        if (frame::werktage(db, d, d) == 1)
            ++gezaehlt;
    }
    return d;
}

}  // namespace mivo::purchase::invoices
