#include "sales/documents/editor/Vorgaenger.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "sales/documents/BelegJournal.h"
#include "sales/documents/editor/SalesDocument.h"
#include "schema/Fields.h"

#include <QSqlQuery>

#include <set>

namespace mivo::sales {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace Z = F::auftragzusatz;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

struct Beleg {
    qint64 ndach = 0;
    int art = 0;
    QString nummer;
    QDate datum;
    bool erledigt = false;
};

std::optional<Beleg> lesen(db::Database& database, qint64 id) {
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1",
                                            A::auf_ndach, A::auf_nstatus, A::auf_cfaufnr, A::auf_deing, A::auf_lber,
                                            A::kTable, A::auf_nid)
                                    .arg(database.falseLiteral()),
                                {id});
    if (!q.next())
        return std::nullopt;
    const QVariant d = q.value(3);
    QDate datum = d.typeId() == QMetaType::QDate ? d.toDate() : QDate::fromString(d.toString().left(10), Qt::ISODate);
    if (datum.isValid() && datum.year() <= 1)
        datum = QDate();  // the stored empty date
    const QString wahr = q.value(4).toString().trimmed();
    return Beleg{q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toString().trimmed(), datum,
                 q.value(4).toBool() || wahr == u"1" || wahr == u"t"};
}

// Whether `self` is among the ancestors of `start` (start included). A loop already stored
// further up ends the walk once a document is met the second time.
bool stammtAb(db::Database& database, qint64 start, qint64 self) {
    std::set<qint64> gesehen;
    for (qint64 id = start; id != 0 && gesehen.insert(id).second;) {
        if (id == self)
            return true;
        const std::optional<Beleg> b = lesen(database, id);
        if (!b)
            return false;
        id = b->ndach;
    }
    return false;
}

// The predecessor's done flag, its journal entry and an order's done date: one commit.
void erledigtSetzen(db::Database& database, qint64 id, bool auftrag) {
    db::DataSession s(database);
    db::Cursor& beleg = s.openTable(n(A::kTable), QStringLiteral("vorgaenger"), db::OpenSpec::byKey(n(A::auf_nid), id));
    if (beleg.eof())
        return;
    beleg.setValue(n(A::auf_lber), db::Value(true));
    SaveChangeIntoJournal(s, id, QStringLiteral("Erledigt"), QStringLiteral("Haken gesetzt"));
    if (auftrag) {
        db::Cursor& zusatz = s.openTable(n(Z::kTable), QStringLiteral("vorgaenger_zusatz"), db::OpenSpec::byKey(n(Z::afz_naufid), id));
        if (zusatz.eof()) {
            zusatz.appendWithDefaults();
            zusatz.setValue(n(Z::afz_naufid), db::Value(id));
        }
        zusatz.setValue(n(Z::afz_dber), db::Value(QDate::currentDate()));
    }
    const db::CommitResult r = s.commitAll();
    if (!r)
        frame::detailmsgbox(QStringLiteral("Der Vorgänger konnte nicht auf erledigt gesetzt werden."),
                            r.conflicts.empty() ? r.error : r.conflictText(), frame::IconStop, QStringLiteral("mivo"));
}

}  // namespace

std::optional<VorgaengerLabel> vorgaengerLabel(SalesDocument& doc) {
    db::Cursor& a = doc.auftrag();
    if (a.value(n(A::auf_nstatus)).toInt() != belegart::kRechnung)
        return std::nullopt;
    const qint64 ndach = a.value(n(A::auf_ndach)).toInt();
    const std::optional<Beleg> v = ndach ? lesen(doc.database(), ndach) : std::nullopt;
    const int art = v ? v->art : 0;
    if (art == belegart::kAuftrag)
        return VorgaengerLabel{QStringLiteral("Auftrag-Nr."), QStringLiteral("AUF-Datum")};
    if (art == belegart::kLieferschein)
        return VorgaengerLabel{QStringLiteral("Lieferschein-Nr."), QStringLiteral("LS-Datum")};
    return VorgaengerLabel{QStringLiteral("Vorgänger-Nr."), QStringLiteral("V-Datum")};
}

VorgaengerWahl vorgaengerWaehlen(SalesDocument& doc, qint64 gewaehlt) {
    db::Cursor& a = doc.auftrag();
    const qint64 self = a.value(n(A::auf_nid)).toInt();
    db::Database& database = doc.database();
    if (gewaehlt == 0) {
        a.setValue(n(A::auf_ndach), db::Value(qint64(0)));
        a.setValue(n(A::auf_crnr), db::Value(QString()));
        return VorgaengerWahl::Gesetzt;
    }
    if (gewaehlt == self) {
        frame::basemsgbox(QStringLiteral("Dieses Element darf nicht auf sich selber verweisen!"), frame::IconStop, QString());
        return VorgaengerWahl::Verweigert;
    }
    if (stammtAb(database, gewaehlt, self)) {
        frame::basemsgbox(QStringLiteral("Der gewählte Vorgänger wurde aus diesem Beleg erstellt. Ein Beleg darf nicht sein "
                                         "eigener Vorgänger werden!"),
                          frame::IconStop, QString());
        return VorgaengerWahl::Verweigert;
    }
    const std::optional<Beleg> v = lesen(database, gewaehlt);
    if (!v) {
        frame::basemsgbox(QStringLiteral("Der gewählte Vorgänger wurde nicht gefunden."), frame::IconStop, QString());
        return VorgaengerWahl::Verweigert;
    }
    a.setValue(n(A::auf_ndach), db::Value(gewaehlt));
    doc.changed = true;
    if (v->nummer.isEmpty())
        return VorgaengerWahl::Gesetzt;
    a.setValue(n(A::auf_drdate), db::Value(v->datum));
    a.setValue(n(A::auf_crnr), db::Value(v->nummer));
    if (frame::basemsgbox(v->nummer + QStringLiteral(" auf erledigt setzen?"), frame::ButtonsYesNo | frame::IconQuestion,
                          QStringLiteral("Erledigt?")) == frame::ResultYes &&
        !v->erledigt)
        erledigtSetzen(database, gewaehlt, v->art == belegart::kAuftrag);
    return VorgaengerWahl::Gesetzt;
}

}  // namespace mivo::sales
