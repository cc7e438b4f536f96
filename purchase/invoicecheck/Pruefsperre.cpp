#include "purchase/invoicecheck/Pruefsperre.h"

#include "frame/dialogs/MessageService.h"
#include "frame/locks/RecordLocks.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QDateTime>

namespace mivo::purchase::invoicecheck {

namespace F = mivo::fields;

namespace {
QString tabelle() { return QString::fromUtf8(F::bestell::kTable); }

QString personName(db::Database& database, int user) {
    namespace P = F::person;
    if (user <= 0)
        return {};
    return database.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", P::per_cname, P::kTable, P::per_nid), {user}).toString().trimmed();
}
}  // namespace

QString anderswoText(const QString& nummer, const QString& wer) {
    return QStringLiteral("Die Rechnungsprüfung der Bestellung %1 ist bereits an einem anderen Arbeitsplatz geöffnet%2.\r\r"
                          "Sie kann erst geprüft werden, wenn die andere Prüfung beendet ist.")
        .arg(nummer.trimmed(), wer.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(wer));
}

Pruefsperre::~Pruefsperre() { freigeben(); }

bool Pruefsperre::nehmen(db::Database& database, qint64 besid, const QString& nummer, int user) {
    if (!locks_ || besid <= 0 || gehalten_.contains(besid))
        return true;
    const frame::RecordLocks::Claim c = locks_->claim(tabelle(), besid, user, QDateTime::currentDateTime());
    if (c.status == frame::RecordLocks::Status::HeldElsewhere) {
        frame::basemsgbox(anderswoText(nummer, personName(database, c.holderUser)), frame::IconStop, QStringLiteral("Rechnungsprüfung"));
        return false;
    }
    // A document this process holds already (its form is open) is not given up by the check.
    if (c.status == frame::RecordLocks::Status::Held)
        gehalten_.push_back(besid);
    return true;
}

bool Pruefsperre::gehalten() const {
    if (!locks_)
        return true;
    for (const qint64 id : gehalten_)
        if (!locks_->stillHeld(tabelle(), id))
            return false;
    return true;
}

void Pruefsperre::freigeben() {
    if (locks_)
        for (const qint64 id : gehalten_)
            locks_->release(tabelle(), id);
    gehalten_.clear();
}

}  // namespace mivo::purchase::invoicecheck
