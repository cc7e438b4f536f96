#include "sales/receivables/Zahlungskonten.h"

#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/hooks/HookCatalog.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::sales {

namespace F = mivo::fields;
namespace R = F::adresse;
namespace Bk = F::bankvbg;
namespace K = F::konten;

namespace {
QString live(db::Database& d, const char* alias) {
    return QStringLiteral(" AND %1.\"row_deleted\" = %2").arg(QString::fromLatin1(alias), d.falseLiteral());
}

qint64 ersteEigeneAdresse(db::Database& d) {
    return d.scalar(db::sqlText(u"SELECT MIN(r.{}) FROM {} r WHERE r.{} = %1", R::adr_nid, R::kTable, R::adr_leigen).arg(d.trueLiteral()) +
                    live(d, "r"))
        .toLongLong();
}
}  // namespace

std::vector<Bankverbindung> eigeneBankverbindungen(db::Database& d) {
    std::vector<Bankverbindung> out;
    QSqlQuery q = d.exec(db::sqlText(u"SELECT r.{}, r.{}, b.{}, b.{}, b.{}, b.{}, b.{} FROM {} b JOIN {} r ON r.{} = b.{}"
                                     u" WHERE r.{} = %1",
                                     R::adr_nid, R::adr_cmatch, Bk::ban_ntyp, Bk::ban_ckonto, Bk::ban_nblz, Bk::ban_cbank,
                                     Bk::ban_cfibukto, Bk::kTable, R::kTable, R::adr_nid, Bk::ban_nadrid, R::adr_leigen)
                             .arg(d.trueLiteral()) +
                         live(d, "b") + live(d, "r") + db::sqlText(u" ORDER BY r.{}, b.{}", R::adr_nid, Bk::ban_ntyp));
    while (q.next()) {
        Bankverbindung b;
        b.caption = QStringLiteral("Konto %1").arg(out.size() + 1);
        b.matchcode = q.value(1).toString().trimmed();
        b.konto = q.value(3).toString().trimmed().rightJustified(10, QLatin1Char('0'));
        b.blz = QString::number(q.value(4).toLongLong()).rightJustified(8, QLatin1Char(' '));
        b.bank = q.value(5).toString().trimmed();
        b.fibukonto = q.value(6).toString().trimmed();
        b.code = q.value(0).toLongLong() * 1000 + q.value(2).toLongLong();
        out.push_back(std::move(b));
    }
    if (!out.empty())
        return out;
    QSqlQuery e = d.exec(db::sqlText(u"SELECT r.{}, r.{} FROM {} r WHERE r.{} = %1", R::adr_nid, R::adr_cmatch, R::kTable, R::adr_leigen)
                             .arg(d.trueLiteral()) +
                         live(d, "r") + db::sqlText(u" ORDER BY r.{}", R::adr_nid));
    while (e.next()) {
        Bankverbindung b;
        b.caption = QStringLiteral("Konto %1").arg(out.size() + 1);
        b.matchcode = e.value(1).toString().trimmed();
        b.code = 1;
        out.push_back(std::move(b));
    }
    return out;
}

qint64 kontoCode(db::Database& d, qint64 gespeichert) {
    if (gespeichert >= 100)
        return gespeichert;
    const qint64 erste = ersteEigeneAdresse(d);
    return gespeichert > 0 ? erste * 1000 + gespeichert : 1 + erste * 1000;
}

QString bankkontoVorgabe(db::Database& d) {
    QSqlQuery q = d.exec(db::sqlText(u"SELECT k.{} FROM {} k WHERE k.{} = 1", K::kon_ckonto, K::kTable, K::kon_nart) + live(d, "k") +
                         db::sqlText(u" ORDER BY k.{}", K::kon_nid));
    return q.next() ? q.value(0).toString().trimmed() : QStringLiteral("1200");
}

QString debitorkonto(db::Database& d, qint64 adrid) {
    if (adrid <= 0)
        return {};
    return d.scalar(db::sqlText(u"SELECT r.{} FROM {} r WHERE r.{} = ?", R::adr_cdeb, R::kTable, R::adr_nid) + live(d, "r"), {adrid})
        .toString()
        .trimmed();
}

namespace {
KontoauszugAnzeige& anzeige() {
    static KontoauszugAnzeige a = nullptr;
    return a;
}
}  // namespace

void setKontoauszugAnzeige(KontoauszugAnzeige a) { anzeige() = a; }
bool kontoauszugAnzeigeVerfuegbar() { return anzeige() != nullptr; }

namespace {
const hooks::Declaration kHooks("sales", {{"kontoauszugAnzeige", [] { return kontoauszugAnzeigeVerfuegbar(); }}});
}  // namespace

QString kontoauszugArgument(const QString& auszug) {
    const QChar p(0x00B6);
    return QStringLiteral("Gotoeloid") + QString(4, p) + auszug.trimmed() + p;
}

bool kontoauszugAnzeigen(const QString& auszug) {
    if (!anzeige()) {
        frame::nichtVerfuegbar("kontoauszugAnzeige", QStringLiteral("Die Anzeige im Archiv ist nicht verfügbar."), frame::IconExclamation);
        return false;
    }
    return anzeige()(kontoauszugArgument(auszug));
}

}  // namespace mivo::sales
