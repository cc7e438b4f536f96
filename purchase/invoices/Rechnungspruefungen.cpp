#include "purchase/invoices/Rechnungspruefungen.h"

#include "frame/core/AppEvents.h"
#include "frame/core/NichtVerfuegbarImStatus.h"
#include "frame/nav/Subsystems.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "purchase/invoices/Skontostufen.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::purchase::invoices {

namespace J = mivo::fields::journal;
namespace P = mivo::fields::person;

namespace {
QString f(const char* name) { return QString::fromUtf8(name); }
constexpr int kTypEingangsrechnung = 3;
}  // namespace

QString hakenText(bool gesetzt, const QString& login, const QDateTime& zeit) {
    return QStringLiteral("Haken ") + (gesetzt ? QStringLiteral("gesetzt") : QStringLiteral("entfernt")) + QStringLiteral(" von ") +
           login.trimmed() + QStringLiteral(" am ") + zeit.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

void journal(db::DataSession& session, qint64 ergid, int status, const QString& text, int user) {
    const QDateTime jetzt = QDateTime::currentDateTime();
    session.insertRow(f(J::kTable), {{f(J::jou_nergid), ergid},
                                     {f(J::jou_nuser), user},
                                     {f(J::jou_nstatus), status},
                                     {f(J::jou_ddatum), jetzt.date()},
                                     {f(J::jou_derst), jetzt},
                                     {f(J::jou_mbem), text}});
}

QString tooltipText(db::Database& db, qint64 ergid, int status) {
    static const QString sql =
        db::sqlText(u"SELECT j.{} FROM {} j JOIN {} p ON p.{} = j.{} AND p.\"row_deleted\" = %1 WHERE j.{} = ? AND j.{} = ? AND "
                    u"j.\"row_deleted\" = %1 ORDER BY j.{} DESC, j.{} DESC",
                    J::jou_mbem, J::kTable, P::kTable, P::per_nid, J::jou_nuser, J::jou_nergid, J::jou_nstatus, J::jou_derst,
                    J::jou_nid);
    QString text;
    db.read(sql.arg(db.falseLiteral()), {ergid, status}, [&](QSqlQuery& q) {
        while (q.next()) {
            const QString zeile = q.value(0).toString().trimmed();
            if (!zeile.isEmpty())
                text += zeile + QLatin1Char('\r');
        }
        return 0;
    });
    return text;
}

Pruefaufgabe pruefaufgabe(db::Database& db, const QString& formtitel, const QDate& faellig) {
    Pruefaufgabe a;
    a.frist = pruefFrist(db, faellig.isValid() ? faellig : QDate::currentDate());
    a.betreff = formtitel + QStringLiteral(" bitte prüfen bis ") + a.frist.toString(QStringLiteral("dd.MM.yyyy"));
    return a;
}

bool aufgabeErstellen(qint64 ergid, qint64 adrid, const Pruefaufgabe& aufgabe, qint64 perid, bool ausSpeichern) {
    const QString routine = QStringLiteral("wvl");
    if (ausSpeichern && !nav::hasSubsystem(routine)) {
        frame::nichtVerfuegbarImStatus(routine, QStringLiteral("Die Prüfaufgaben wurden nicht erstellt: Aufgaben und "
                                                               "Wiedervorlagen sind nicht verfügbar."));
        return false;
    }
    QVariantMap antwort;
    return nav::runSubsystem(routine,
                             {{QStringLiteral("id"), ergid},
                              {QStringLiteral("typ"), kTypEingangsrechnung},
                              {QStringLiteral("adrid"), adrid},
                              {QStringLiteral("titel"), aufgabe.betreff},
                              {QStringLiteral("lcheck"), ausSpeichern},
                              {QStringLiteral("typ2"), 0},
                              {QStringLiteral("perid"), perid},
                              {QStringLiteral("lcheck2"), ausSpeichern},
                              {QStringLiteral("frist"), aufgabe.frist}},
                             antwort);
}

bool wiedervorlage(qint64 ergid, qint64 adrid, const QString& formtitel) {
    QVariantMap antwort;
    return nav::runSubsystem(QStringLiteral("wvl"),
                             {{QStringLiteral("id"), ergid},
                              {QStringLiteral("typ"), kTypEingangsrechnung},
                              {QStringLiteral("adrid"), adrid},
                              {QStringLiteral("titel"), formtitel}},
                             antwort);
}

}  // namespace mivo::purchase::invoices
