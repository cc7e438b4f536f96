#include "purchase/BestellJournal.h"

#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/NichtVerfuegbarImStatus.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/hooks/HookCatalog.h"
#include "purchase/BestellArten.h"
#include "schema/Fields.h"

#include "platform/db/SqlText.h"

#include <QDateTime>
#include <QSqlQuery>

namespace mivo::purchase {

namespace J = mivo::fields::journal;

namespace {

std::function<void(db::Cursor&)>& dialog() {
    static std::function<void(db::Cursor&)> d;
    return d;
}

const hooks::Declaration kHooks("purchase", {{"journalBegruendung", [] { return static_cast<bool>(dialog()); }}});

QString n(const char* name) { return QString::fromUtf8(name); }

}  // namespace

void setBestellJournalBegruendung(std::function<void(db::Cursor&)> d) { dialog() = std::move(d); }

qint64 bestellJournal(db::Database& database, const BestellJournalEintrag& e) {
    db::DataSession session(database);
    db::Cursor& c = session.openTable(n(J::kTable), n(J::kTable), db::OpenSpec::none());
    const qint64 id = c.appendWithDefaults(true);
    const QDateTime now = QDateTime::currentDateTime();
    c.setValue(n(J::jou_naufid), e.besid);
    c.setValue(n(J::jou_nuser), qint64(frame::appContext().user.nuserlogin));
    c.setValue(n(J::jou_nstatus), e.art);
    c.setValue(n(J::jou_ddatum), now.date());
    c.setValue(n(J::jou_derst), now);
    c.setValue(n(J::jou_mbem), db::Value::memo(e.wert.value_or(QStringLiteral(".F."))));
    if (e.adresse != 0)
        c.setValue(n(J::jou_nadrid), e.adresse);
    if (!e.begruendung.isEmpty())
        c.setValue(n(J::jou_mtext), db::Value::memo(e.begruendung));
    const bool pflicht = frame::getglobsetting(QStringLiteral("Pflichteingabe JournalBestellung"), QStringLiteral("0")).trimmed() == u"1";
    if (pflicht && journalBegruendung(e.dokumentArt)) {
        if (dialog())
            dialog()(c);
        else
            frame::nichtVerfuegbarImStatus("journalBegruendung",
                                           QStringLiteral("Die Begründung zum Journaleintrag ist noch nicht verfügbar; der "
                                                          "Eintrag wird ohne Begründung gespeichert."));
    }
    const db::CommitResult r = session.commit(c);
    if (!r)
        throw db::DbError(db::DbErrorKind::Other, r.error);
    return id;
}

qint64 positionsJournal(db::Database& database, qint64 bdtid, int art) {
    // A position event asks for no reason, whatever the document.
    return bestellJournal(database, {bdtid, -1, art, QString(), 0, {}});
}

QString positionsJournalText(db::Database& database, qint64 bdtid, int art) {
    namespace P = mivo::fields::person;
    QSqlQuery q = database.exec(db::sqlText(u"SELECT j.{}, p.{}, j.{} FROM {} j LEFT JOIN {} p ON p.{} = j.{} "
                                            u"WHERE j.{} = ? AND j.{} = ? AND j.\"row_deleted\" = %1 ORDER BY j.{}",
                                            J::jou_derst, P::per_cname, J::jou_mbem, J::kTable, P::kTable, P::per_nid, J::jou_nuser,
                                            J::jou_naufid, J::jou_nstatus, J::jou_nid)
                                    .arg(database.falseLiteral()),
                                {bdtid, art});
    QString text;
    const auto zeile = [&text](const QString& s) {
        if (!s.trimmed().isEmpty())
            text += s.trimmed() + QLatin1Char('\r');
    };
    while (q.next()) {
        const QVariant t = q.value(0);
        const QDateTime zeit = t.typeId() == QMetaType::QDateTime ? t.toDateTime() : QDateTime::fromString(t.toString().left(19), Qt::ISODate);
        const QString wann = zeit.isValid() ? zeit.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) : QString();
        zeile((wann + QLatin1Char(' ') + q.value(1).toString().trimmed()));
        zeile(q.value(2).toString());
    }
    return text;
}

}  // namespace mivo::purchase
