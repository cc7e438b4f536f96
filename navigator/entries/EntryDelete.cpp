/*
 * Carries out the delete command for the ids of a request: checks and questions come first, then
 * each entry is written on its own. Deleter::run turns away special lists, missing rights and
 * unusable ids, settles whether the entries or just their filing in the shown folder go, and loops
 * over the ids. For each entry, ask turns the in-use checks into a Plan, and holdAndWrite carries
 * it out through write, which gathers the rows for a restore in a BinRecord and stores it as a
 * papierkorb row. Results, answers given "for all" and the checked dependent tables live in the
 * Deleter from one entry to the next. eintragLoeschen wraps one such run and sets the refresh
 * flags.
 */
#include "navigator/entries/EntryDelete.h"

#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "frame/locks/RecordLocks.h"
#include "frame/selection/Loeschen.h"
#include "frame/text/Anzahl.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "navigator/entries/DeletionStamps.h"
#include "navigator/entries/EntryDeleteHooks.h"
#include "navigator/entries/PapierkorbRecord.h"
#include "frame/nav/Subsystems.h"

#include <QDateTime>
#include <QSqlQuery>
#include <stdexcept>

namespace mivo::navigator {

namespace F = mivo::fields;

namespace {

// Names as the schema spells them, umlauts included (`stundenzuschläge`).
QString n(const char* name) { return QString::fromUtf8(name); }
const QString kTitle = QStringLiteral("Löschen");
constexpr int kDeliveryNote = 14;
constexpr int kPurchaseOrder = 0;

using Refusal = StepRefused;

// One checked line of the request's `weitere` list; both names are trimmed, in lower case and
// known to the catalogue, because writeDependents builds SQL from them.
struct Dependent {
    QString table;
    QString field;
};

bool yes(const QString& text, const QString& title) {
    return frame::basemsgbox(text, frame::ButtonsYesNo | frame::IconQuestion, title) == frame::ResultYes;
}

// Counts live rows, so uses that sit in deleted rows do not hold up a deletion. The names fill the
// {} marks first; %1 then takes the database's own spelling of false.
qint64 countWhere(db::Database& db, const char* table, const char* field, qint64 value) {
    return db.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND \"row_deleted\" = %1", table, field).arg(db.falseLiteral()), {value})
        .toLongLong();
}

// Reads one column of a live row. A null QVariant means either that no live row has this key or
// that the column itself is null, so callers that must tell the two apart have to ask for the key
// column, as exists does.
QVariant fieldOf(db::Database& db, const QString& table, const QString& keyField, qint64 id, const char* field) {
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND \"row_deleted\" = %4")
                              .arg(db::Database::quote(n(field)), db::Database::quote(table), db::Database::quote(keyField), db.falseLiteral()),
                          {id});
    return q.next() ? q.value(0) : QVariant();
}

// What the questions decided for one entry.
struct Plan {
    // Skip goes on to the next entry and leaves the result as it is. End sets the result to false
    // and stops the run, unless the request came already confirmed; then the remaining ids still
    // get their turn.
    enum class Then { Delete, Skip, End } then = Then::Delete;
    qint64 replacement = 0;  // addresses: every use moves to this address first
    bool retire = false;     // articles: marked "nicht mehr verwenden" instead
};

// Serves a single run: out_, inUse_ and dependents_ gather state and are not reset, so a second
// run on the same object would start with the old answers and a doubled dependents list.
class Deleter {
public:
    // Two table names are in use: table_ is compared with the schema names and stored in the bin
    // row, while the SQL on the entry's own table takes r_.table.
    Deleter(db::Database& db, const DeleteRequest& r, int user) : db_(db), r_(r), user_(user), table_(binTableName(r.table)) {}

    DeleteOutcome run();

private:
    bool prepareDependents();
    bool specialList();
    Plan ask(qint64 id);
    Plan askInUse(Plan plan, qint64 inUse, const QString& m);
    bool holdAndWrite(qint64 id, const Plan& plan);
    void deleteServerItem(const QDateTime& statusTime, qint64 serverId);
    void write(db::DataSession& s, qint64 id, const Plan& plan);
    void reverseStock(db::DataSession& s, qint64 document, BinRecord& record);
    void writeDependents(db::DataSession& s, qint64 id, BinRecord& record, std::vector<qint64>& purchasePositions);
    int removeReferences(qint64 id);
    bool isOfKind(qint64 id, const char* kindField, int kind);
    // A live row has a non-null key, so null here means the row is gone or already marked deleted.
    bool exists(qint64 id) {
        const QByteArray key = r_.keyField.toLatin1();
        return !fieldOf(db_, r_.table, r_.keyField, id, key.constData()).isNull();
    }

    db::Database& db_;
    // Held by reference, so the request has to outlive the Deleter.
    const DeleteRequest& r_;
    int user_;
    QString table_;
    std::vector<Dependent> dependents_;
    // The "for all" answer of askInUse, kept for the rest of the run; Ask means none was given
    // yet.
    enum class InUse { Ask, YesAll, NoAll } inUse_ = InUse::Ask;
    DeleteOutcome out_;
};

DeleteOutcome Deleter::run() {
    // This list belongs to another subsystem: it gets all ids in one call and the run ends here,
    // with no entry counted as deleted.
    if (r_.listType == -3001 && r_.productionChanges) {
        QVariantMap answer;
        nav::runSubsystem(QStringLiteral("BestellvorschlagLöschen"), {{QStringLiteral("ids"), QVariant::fromValue(QList<qint64>(r_.ids.begin(), r_.ids.end()))}},
                     answer);
        out_.result = false;
        return out_;
    }
    // The window check is optional, so an unset callback lets the run go on; the rights check
    // below works the other way round and treats an unset callback as no permission.
    if (!r_.fromOutside && r_.checkOpenWindows && !r_.checkOpenWindows()) {
        out_.result = false;
        return out_;
    }
    if (!r_.berechtigung || !r_.berechtigung(r_.rightsKey, 3)) {
        frame::basemsgbox(QStringLiteral("Sie haben keine Berechtigung zum Löschen"), frame::IconExclamation, QStringLiteral("Keine Berechtigung"));
        out_.result = false;
        return out_;
    }
    // One id of 0 turns down the whole request before any question, not just that entry. Calls
    // from outside pass this loop, and for them exists decides per entry.
    for (qint64 id : r_.ids)
        if (id == 0 && !r_.fromOutside) {
            frame::basemsgbox(QStringLiteral("Löschen nicht möglich"), frame::IconExclamation, QStringLiteral("Nicht möglich"));
            out_.result = false;
            return out_;
        }
    if (r_.absence && !absenceLookupThere(kTitle)) {
        out_.result = false;
        return out_;
    }
    // Nothing selected is no error: the outcome goes back as it was built. An absence needs no
    // ids, because it names its own cell.
    if (r_.ids.empty() && !r_.absence)
        return out_;
    // An absence counts as one entry, whatever ids came along; otherwise this is the number of
    // ids, which the IN list below relies on.
    const int count = r_.absence ? 1 : int(r_.ids.size());
    const QString question = QStringLiteral("Möchten Sie wirklich %1 löschen").arg(frame::eintraege(count));
    // Entries of these two lists are flagged by specialList rather than deleted, so the result is
    // false whichever way the question is answered.
    if (r_.listType == -71 || r_.listType == -72) {
        if (yes(question, QStringLiteral("mivo")))
            specialList();
        out_.result = false;
        return out_;
    }

    bool references = false;
    if (r_.shownFolder != 0 && !r_.absence) {
        namespace Z = F::katzuordnung;
        // The order has to follow the question marks: folder, list type, then the ids. Three ids
        // make five values for two fixed marks and three from placeholders(count).
        QVariantList params{r_.shownFolder, r_.listType};
        for (qint64 id : r_.ids)
            params << id;
        const qint64 filed = db_.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND {} = ? AND \"row_deleted\" = %1 AND {} IN (",
                                                    Z::kTable, Z::akt_nkatid, Z::akt_nstatus, Z::akt_nzuord)
                                                .arg(db_.falseLiteral()) +
                                            db::placeholders(count) + QLatin1Char(')'),
                                        params)
                                 .toLongLong();
        // One filed entry among the selected ones is enough to offer the choice, and the answer
        // then holds for all of them.
        if (filed > 0) {
            QStringList choices;
            for (const frame::DLoeschenChoice& c : frame::dLoeschenChoices())
                choices << c.text;
            const frame::ChoiceAnswer choice = frame::druckauswahl(QStringLiteral("Eintrag löschen"), choices, 0);
            // Cancelling leaves everything untouched but still reports true, unlike the refusals
            // above.
            if (choice.cancelled) {
                out_.result = true;
                return out_;
            }
            // Row 0 of dLoeschenChoices has to stay the "references only" choice; reordering that
            // list would swap removing the filing for deleting the entries.
            references = choice.row == 0;
        }
    }
    const QString asked = !references ? question
                          : count == 0 ? QStringLiteral("Möchten Sie wirklich die Referenzen entfernen ?")
                                       : QStringLiteral("Möchten Sie wirklich %1 Referenzen entfernen").arg(count);
    if (!r_.confirmed && !yes(asked, kTitle))
        return out_;
    if (r_.absence) {
        // The calendar's rows are days, not entries: only the cell's absence task goes.
        const int marked = markAbsenceTask(db_, r_.locks ? r_.locks : frame::processRecordLocks(), *r_.absence, user_, false);
        // A negative count signals failure: -1 gives the result false and a deleted count of 0,
        // while 0 is a success that found nothing to mark.
        if (marked < 0)
            out_.result = false;
        out_.deleted = std::max(marked, 0);
        out_.status = frame::eintraege(out_.deleted) + QStringLiteral(" gelöscht");
        return out_;
    }
    // Checked before the loop, so a bad line in the list stops the run while no entry has been
    // written yet. Removing references touches no dependent table and does without it.
    if (!references && !prepareDependents()) {
        out_.result = false;
        return out_;
    }

    for (std::size_t i = 0; i < r_.ids.size(); ++i) {
        const qint64 id = r_.ids[i];
        // Stopping ends the loop before this entry; the ones already handled stay handled, and the
        // status text below counts them.
        if (!entries::goOn(r_.progress, int(i), count)) {
            out_.stopped = true;
            break;
        }
        if (references) {
            out_.referencesRemoved += removeReferences(id);
            out_.status = QStringLiteral("%1 Referenzen gelöscht").arg(out_.referencesRemoved);
            continue;
        }
        if (!exists(id))
            continue;  // deleted meanwhile
        const Plan plan = ask(id);
        // With ids 5, 6, 7 and End at 6, an unconfirmed run leaves 7 alone, while a confirmed one
        // still handles 7. The result is false in both cases.
        if (plan.then == Plan::Then::End) {
            out_.result = false;
            if (r_.confirmed)
                continue;
            break;
        }
        if (plan.then == Plan::Then::Skip)
            continue;
        if (!holdAndWrite(id, plan)) {
            out_.result = false;
            if (r_.confirmed)
                continue;
            break;
        }
    }
    if (!references)
        out_.status = frame::eintraege(out_.deleted) + QStringLiteral(" gelöscht");
    return out_;
}

// Parses lines of the form "table,field": " Tab1 , Feld1 " becomes tab1 and feld1. A line without
// a table is passed over; a missing field reads as empty and fails the lookup. Without a catalogue
// every line that names a table is refused.
bool Deleter::prepareDependents() {
    for (const QString& line : r_.weitere) {
        const QStringList parts = line.split(QLatin1Char(','));
        const QString table = parts.value(0).trimmed().toLower();
        const QString field = parts.value(1).trimmed().toLower();
        if (table.isEmpty())
            continue;
        const db::TableMeta* meta = db_.catalog() ? db_.catalog()->table(table) : nullptr;
        if (!meta || !meta->field(field) || meta->keyField.isEmpty()) {
            frame::basemsgbox(QStringLiteral("Die Zeile „%1“ der abhängigen Tabellen nennt keine bekannte Tabelle mit diesem Feld; es wurde nichts gelöscht.")
                                  .arg(line.trimmed()),
                              frame::IconStop, kTitle);
            return false;
        }
        dependents_.push_back({table, field});
    }
    return true;
}

// Changes all the invoices in one transaction: the commit comes after the last update, so an error
// at the third id does not leave the first two changed alone.
bool Deleter::specialList() {
    namespace E = F::eingangsrg;
    db::DataSession s(db_);
    frame::attachStandardHooks(s, user_);
    QVariantMap values;
    // List -72 with fibu 3 writes an empty time into erg_tgebucht; the other combinations set the
    // erg_lnibu flag instead.
    if (r_.listType == -72 && r_.fibu == 3)
        values.insert(n(E::erg_tgebucht), QDateTime());
    else
        values.insert(n(E::erg_lnibu), true);
    try {
        db::Transaction tx(db_, db::Database::TxMode::Immediate);
        for (qint64 id : r_.ids)
            s.updateWhere(n(E::kTable), values, db::sqlText(u"{} = ?", E::erg_nid), {id});
        tx.commit();
    } catch (const std::exception& e) {
        frame::detailmsgbox(QStringLiteral("Die Rechnungen wurden nicht geändert."), frame::userErrorMessage(e), frame::IconStop, QStringLiteral("mivo"));
        return false;
    }
    return true;
}

// Returns the plan unchanged when nothing uses the entry or the plan is no longer Delete. After
// "yes to all" on the first of three used addresses, the other two go through without this
// question; after "no to all" they are skipped.
Plan Deleter::askInUse(Plan plan, qint64 inUse, const QString& m) {
    if (inUse <= 0 || plan.then != Plan::Then::Delete)
        return plan;
    if (inUse_ == InUse::NoAll) {
        plan.then = Plan::Then::Skip;
        return plan;
    }
    if (inUse_ == InUse::YesAll)
        return plan;
    switch (frame::msgbox(m + QStringLiteral("\n\nTrotzdem löschen ?"), kTitle)) {
    case frame::FourWayAnswer::Yes: break;
    case frame::FourWayAnswer::YesAll: inUse_ = InUse::YesAll; break;
    case frame::FourWayAnswer::No: plan.then = Plan::Then::Skip; break;
    case frame::FourWayAnswer::NoAll:
        inUse_ = InUse::NoAll;
        plan.then = Plan::Then::Skip;
        break;
    }
    return plan;
}

// Only reads and asks; nothing is written until the finished Plan reaches holdAndWrite. The
// branches go by table, and a table without one gets the plain Delete plan.
Plan Deleter::ask(qint64 id) {
    Plan plan;
    const db::TableMeta* meta = db_.catalog() ? db_.catalog()->table(r_.table) : nullptr;
    // The catalogue is asked first because most tables need not have this column, and selecting an
    // unknown column would fail. Any table that has it gets the same protection, not just auftrag.
    if (meta && meta->field(n(F::auftrag::auf_lsperre)) && fieldOf(db_, r_.table, r_.keyField, id, F::auftrag::auf_lsperre).toBool()) {
        frame::basemsgbox(QStringLiteral("gesperrte Vorgänge dürfen nicht gelöscht werden"), frame::IconExclamation, kTitle);
        plan.then = Plan::Then::Skip;
        return plan;
    }
    if (table_ == n(F::auftrag::kTable)) {
        // The count comes first, so the question appears only when time bookings exist. A no ends
        // the run rather than skipping this one order.
        if (countWhere(db_, F::istzeit::kTable, F::istzeit::ist_naufid, id) > 0 &&
            !yes(QStringLiteral("Es sind Zeitenbuchungen für diesen Auftrag vorhanden, wirklich löschen ?"), kTitle))
            plan.then = Plan::Then::End;
        return plan;
    }
    if (table_ == n(F::person::kTable)) {
        if (id == 1 || id == user_) {
            frame::basemsgbox(id == 1 ? QStringLiteral("Der Admin kann nicht gelöscht werden") : QStringLiteral("Dieser Benutzer ist angemeldet"),
                              frame::IconStop, kTitle);
            plan.then = Plan::Then::End;
            return plan;
        }
        if ((countWhere(db_, F::arbeitszeitist::kTable, F::arbeitszeitist::azi_nperid, id) > 0 ||
             countWhere(db_, F::istzeit::kTable, F::istzeit::ist_nperid, id) > 0) &&
            !yes(QStringLiteral("Es sind Zeitenbuchungen für diesen Mitarbeiter vorhanden, wirklich löschen ?"), kTitle))
            plan.then = Plan::Then::End;
        return plan;
    }
    if (table_ == n(F::adresse::kTable)) {
        const QString m = QStringLiteral("Adresse %1 wird noch verwendet")
                              .arg(fieldOf(db_, r_.table, r_.keyField, id, F::adresse::adr_cmatch).toString().trimmed());
        // These four columns are the ones write moves to the replacement address. Both lists have
        // to change together, or a use would be counted here and left on the old address there.
        qint64 inUse = countWhere(db_, F::auftrag::kTable, F::auftrag::auf_nadrid, id) +
                       countWhere(db_, F::aufgaben::kTable, F::aufgaben::auf_nadrid, id) +
                       countWhere(db_, F::bestell::kTable, F::bestell::bes_nadrid, id) +
                       countWhere(db_, F::eingangsrg::kTable, F::eingangsrg::erg_nadrid, id);
        // A replacement is offered for a single address only, since the chosen one stands in for
        // exactly this id.
        if (inUse > 0 && r_.ids.size() == 1 &&
            yes(QStringLiteral("Möchten Sie diese Adresse durch eine andere ersetzen?"), QStringLiteral("Ersetzen")) && r_.pickEntry) {
            const qint64 chosen = r_.pickEntry(r_.listType);
            // A cancelled pick or the address itself is no replacement; inUse then keeps its count
            // and the normal in-use question follows.
            if (chosen > 0 && chosen != id) {
                plan.replacement = chosen;
                // With the uses about to move away, a count of 0 lets askInUse return without a
                // question.
                inUse = 0;
            }
        }
        return askInUse(plan, inUse, m);
    }
    if (table_ == n(F::artikel::kTable)) {
        QString m = QStringLiteral("Artikel %1 wird noch verwendet\n")
                        .arg(fieldOf(db_, r_.table, r_.keyField, id, F::artikel::art_ckbez).toString().trimmed());
        namespace D = F::auftragdetail;
        // Both article columns are tested in one query, so a position that names the article in
        // both counts once.
        const qint64 positions = db_.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE ({} = ? OR {} = ?) AND \"row_deleted\" = %1", D::kTable,
                                                        D::adt_nartid, D::adt_nartid2)
                                                .arg(db_.falseLiteral()),
                                            {id, id})
                                     .toLongLong();
        // Each kind of use adds to the total and puts its own line into the message: two positions
        // and one inventory row give 3 and two lines, and kinds with no hits are not mentioned.
        const struct {
            qint64 count;
            const char* text;
        } uses[] = {{positions, "in Positionen"},
                    {countWhere(db_, F::stueckliste::kTable, F::stueckliste::stu_nuartid, id), "in Stücklisten"},
                    {countWhere(db_, F::bestelldetails::kTable, F::bestelldetails::bdt_nartid, id), "in Einkaufs-Positionen"},
                    {countWhere(db_, F::invdetails::kTable, F::invdetails::ind_nartid, id), "in der Inventur"}};
        qint64 inUse = 0;
        for (const auto& u : uses)
            if (u.count > 0) {
                inUse += u.count;
                m += QString::fromUtf8(u.text) + QLatin1Char('\n');
            }
        // Yes marks the article instead of deleting it, and the plan returns at once. No is not
        // yet a consent to delete: askInUse still asks.
        if (inUse > 0 && yes(m + QStringLiteral("Dieser Artikel sollte nicht gelöscht werden!\nMöchten Sie diesen Artikel stattdessen als nicht "
                                                "verwendbar kennzeichnen?"),
                             QStringLiteral("Nicht Löschen"))) {
            plan.retire = true;
            return plan;
        }
        return askInUse(plan, inUse, m);
    }
    return plan;
}

bool Deleter::holdAndWrite(qint64 id, const Plan& plan) {
    // The server item is outside the transaction: it goes only once the task is deleted.
    namespace T = F::aufgaben;
    // A retired entry keeps its row, so its server item has to stay as well.
    const bool mirrored = r_.taskServer && !plan.retire && table_ == n(T::kTable);
    // Both values are read before the write, because fieldOf sees live rows only and would return
    // null once the task is marked deleted.
    const QDateTime statusTime = mirrored ? fieldOf(db_, r_.table, r_.keyField, id, T::auf_toutlook).toDateTime() : QDateTime();
    const qint64 serverId = mirrored ? fieldOf(db_, r_.table, r_.keyField, id, T::auf_ntobitid).toLongLong() : 0;
    const bool ok = writeEntryUnderLock(db_, r_.locks ? r_.locks : frame::processRecordLocks(), r_.table, id, user_,
                                        QStringLiteral("gelöscht"), kTitle,
                                        [&](db::DataSession& s) { write(s, id, plan); });
    // Retired articles were written successfully but are not deleted, so the count leaves them
    // out.
    if (ok && !plan.retire)
        ++out_.deleted;
    if (ok && mirrored)
        deleteServerItem(statusTime, serverId);
    return ok;
}

void Deleter::deleteServerItem(const QDateTime& statusTime, qint64 serverId) {
    if (!taskServerDelete()) {
        // The task is gone; its server item only followed it: the status line tells it once.
        frame::setStatusTextOnce(QStringLiteral("Beim Löschen ausgelassen: ") + nav::notAvailableText(taskServerName()));
        return;
    }
    // A non-empty text is the server's refusal. It is shown and nothing more, as the task itself
    // is already deleted and stays so.
    if (const QString refused = taskServerDelete()(statusTime, serverId); !refused.isEmpty())
        frame::detailmsgbox(QStringLiteral("Die Aufgabe wurde gelöscht, ihr Eintrag im Mail- und Faxserver nicht."), refused,
                            frame::IconExclamation, kTitle);
}

// The null test matters for kPurchaseOrder, which is 0: toInt on a null value also gives 0, so a
// missing row or an unset status would pass as a purchase order.
bool Deleter::isOfKind(qint64 id, const char* kindField, int kind) {
    const QVariant v = fieldOf(db_, r_.table, r_.keyField, id, kindField);
    return !v.isNull() && v.toInt() == kind;
}

// Runs inside writeEntryUnderLock. The order counts: whatever is read from the entry's own row
// comes before that row is marked, recomputing comes after the marking, and the bin row is last.
void Deleter::write(db::DataSession& s, qint64 id, const Plan& plan) {
    // Sets the flag and stops: no dependents are touched and no bin row is written, as there is
    // nothing to restore.
    if (plan.retire) {
        namespace A = F::artikel;
        s.updateWhere(n(A::kTable), {{n(A::art_lerledigt), true}}, db::sqlText(u"{} = ?", A::art_nid), {id});
        return;
    }
    BinRecord record;
    // The uses move before the address is marked. These moves do not enter the record, so the bin
    // row holds no trace of which rows pointed to the old address.
    if (plan.replacement != 0) {
        const struct {
            const char* table;
            const char* field;
        } uses[] = {{F::auftrag::kTable, F::auftrag::auf_nadrid},
                    {F::aufgaben::kTable, F::aufgaben::auf_nadrid},
                    {F::bestell::kTable, F::bestell::bes_nadrid},
                    {F::eingangsrg::kTable, F::eingangsrg::erg_nadrid}};
        for (const auto& u : uses)
            s.updateWhere(n(u.table), {{n(u.field), plan.replacement}}, db::sqlText(u"{} = ?", u.field), {id});
    }
    if (table_ == n(F::auftrag::kTable) && isOfKind(id, F::auftrag::auf_nstatus, kDeliveryNote))
        reverseStock(s, id, record);
    if (table_ == n(F::person::kTable)) {
        namespace T = F::tagplan;
        // Takes the plan rows that hold this person alone. A row with 7 in the first slot and 9 in
        // the second stays when person 7 is deleted, because it still belongs to 9.
        markDeleted(s, n(T::kTable),
                    liveKeys(s, n(T::kTable), db::sqlText(u"{} = ? AND {} = 0 AND {} = 0 AND {} = 0", T::tag_nperid1, T::tag_nperid2, T::tag_nperid3, T::tag_nperid4),
                             {id}),
                    record);
        const qint64 address = fieldOf(db_, r_.table, r_.keyField, id, F::person::per_nadrid).toLongLong();
        // 0 stands for a person without an address; otherwise the address goes into the same
        // record as the person.
        if (address != 0)
            markDeleted(s, n(F::adresse::kTable), liveKeys(s, n(F::adresse::kTable), db::sqlText(u"{} = ?", F::adresse::adr_nid), {address}), record);
    }
    // Determined while the entry is still live; after the marking below, isOfKind would find no
    // row and answer false.
    const bool purchaseOrder = table_ == n(F::bestell::kTable) && isOfKind(id, F::bestell::bes_nstatus, kPurchaseOrder);
    const bool payment = table_ == n(F::zahlungen::kTable);
    // The documents a payment belongs to are collected before it is marked and rechecked at the
    // end, once the payment no longer counts.
    const QList<qint64> paidDocuments = payment ? paymentDocuments(s, id) : QList<qint64>();
    markDeleted(s, r_.table, {id}, record);
    namespace Z = F::katzuordnung;
    // The filing is matched by list type as well as id, since ids from different tables can be
    // equal: entry 12 of another list keeps its folders.
    markDeleted(s, n(Z::kTable), liveKeys(s, n(Z::kTable), db::sqlText(u"{} = ? AND {} = ?", Z::akt_nzuord, Z::akt_nstatus), {id, r_.listType}),
                record);
    std::vector<qint64> purchasePositions;
    writeDependents(s, id, record, purchasePositions);
    // The ordered quantities are worked out anew only after the positions are marked, from the
    // keys writeDependents collected on the way.
    if (purchaseOrder)
        recomputeOrdered(s, articlesOfPurchasePositions(s, purchasePositions));
    recheckDocuments(s, paidDocuments);

    namespace P = F::papierkorb;
    // Comes last because toText puts the record into words as it stands now; rows marked after
    // this point would be absent from the bin.
    s.insertRow(n(P::kTable), {{n(P::pap_ctable), table_},
                               {n(P::pap_cfeld), r_.keyField.toLower()},
                               {n(P::pap_nloeid), id},
                               {n(P::pap_nuser), user_},
                               {n(P::pap_ddate), s.serverTime()},
                               {n(P::pap_mzeilen), record.toText()}});
}

void Deleter::reverseStock(db::DataSession& s, qint64 document, BinRecord& record) {
    namespace L = F::lagerbewegungen;
    // Movements of a document carry its id negated, so document 120 is looked up as -120.
    const std::vector<qint64> movements = liveKeys(s, n(L::kTable), db::sqlText(u"{} = ?", L::lag_nbtdid), {-document});
    // A copy, because the loop adds the reversals to it; appending to the vector being walked
    // would invalidate the iteration.
    std::vector<qint64> journal = movements;
    for (qint64 movement : movements) {
        // A result other than 0 is the key of the reversal row, which is marked together with the
        // movement it cancels.
        if (const qint64 reversal = repost(db_, user_, r_.stockSettings, movement, true); reversal != 0)
            journal.push_back(reversal);
        record.reversals.push_back(movement);
    }
    BinRecord left;  // the journal rows are not undone by a restore: it posts anew
    markDeleted(s, n(L::kTable), journal, left);
}

// Marks the rows of each dependent table that point to the entry and hands the keys of purchase
// positions back to write. A refusal is thrown, which leaves write before the bin row is inserted.
void Deleter::writeDependents(db::DataSession& s, qint64 id, BinRecord& record, std::vector<qint64>& purchasePositions) {
    namespace B = F::bestelldetails;
    namespace M = F::materf;
    for (const Dependent& d : dependents_) {
        // Order positions have their own deletion step, which receives record.marked to add to;
        // without it the entry is refused rather than deleted with its positions left behind.
        if (d.table == n(F::auftragdetail::kTable)) {
            if (!positionDelete())
                throw Refusal(nav::notAvailableText(QStringLiteral("pos_löschen")));
            const QString refused = positionDelete()(s, id, record.marked);
            if (!refused.isEmpty())
                throw Refusal(refused);
            continue;
        }
        const std::vector<qint64> keys = liveKeys(s, d.table, db::Database::quote(d.field) + QStringLiteral(" = ?"), {id});
        if (keys.empty())
            continue;
        QSet<qint64> parents;
        if (d.table == n(B::kTable)) {
            // Collected before the marking, while the positions are still live.
            parents = parentsOfPurchasePositions(s, keys);
            purchasePositions.insert(purchasePositions.end(), keys.begin(), keys.end());
        }
        if (d.table == n(M::kTable)) {
            // Reads the lines that name a purchase position, before they are marked below, because
            // the query takes live rows only.
            QSqlQuery q = db_.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND {} <> 0 AND \"row_deleted\" = %1 ORDER BY {}", M::maf_nbdtid,
                                               M::maf_nmenge, M::kTable, d.field.toLatin1().constData(), M::maf_nbdtid, M::maf_nid)
                                       .arg(db_.falseLiteral()),
                                   {id});
            std::vector<std::pair<qint64, QString>> lines;
            while (q.next())
                lines.emplace_back(q.value(0).toLongLong(), q.value(1).toString());
            for (const auto& [position, amount] : lines) {
                // The amount taken over is given back: a line of 2.5 adds -2.5, so a bdt_nueber of
                // 10 becomes 7.5. Text that does not parse counts as 0. The position also loses
                // its bdt_lgeprueft mark.
                const db::Decimal taken = -db::Decimal::parse(amount).value_or(db::Decimal());
                s.incrementWhere(n(B::kTable), {{n(B::bdt_nueber), taken.toString()}}, db::sqlText(u"{} = ?", B::bdt_nid), {position},
                                 {{n(B::bdt_lgeprueft), false}});
            }
        }
        markDeleted(s, d.table, keys, record);
        // A labour-leasing worker row carries its surcharges per wage type; they go (and come
        // back with a restore) with it.
        if (d.table == n(F::auftragdetail2::kTable)) {
            namespace Z = F::stundenzuschlaege;
            std::vector<qint64> zuschlaege;
            for (qint64 k : keys)
                for (qint64 z : liveKeys(s, n(Z::kTable), db::sqlText(u"{} = ?", Z::std_nadtid), {k}))
                    zuschlaege.push_back(z);
            markDeleted(s, n(Z::kTable), zuschlaege, record);
        }
        if (!parents.isEmpty()) {
            // Parents that go in this same step need no new quantity: with 10 and 11 deleted and
            // parents 10 and 4, only 4 is recomputed.
            for (qint64 k : keys)
                parents.remove(k);
            recomputeParentQuantities(s, parents);
        }
    }
}

// Takes one entry out of the shown folder for this list type; its filing in other folders and the
// entry itself stay. An error is shown and counts as 0 removed, so the caller's loop goes on with
// the next id.
int Deleter::removeReferences(qint64 id) {
    namespace Z = F::katzuordnung;
    try {
        db::Transaction tx(db_, db::Database::TxMode::Immediate);
        db::DataSession s(db_);
        frame::attachStandardHooks(s, user_);
        attachDeletionStamps(s);
        const int removed = s.deleteWhere(n(Z::kTable), db::sqlText(u"{} = ? AND {} = ? AND {} = ?", Z::akt_nzuord, Z::akt_nkatid, Z::akt_nstatus),
                                          {id, r_.shownFolder, r_.listType});
        tx.commit();
        return removed;
    } catch (const std::exception& e) {
        frame::detailmsgbox(QStringLiteral("Die Referenzen wurden nicht entfernt."), frame::userErrorMessage(e), frame::IconStop, kTitle);
        return 0;
    }
}

}  // namespace

// The refresh flags are set whatever the outcome, also after a refusal or a cancel. Lists -71 and
// -72 raise lneuereintrag, the others labfrageneu.
DeleteOutcome eintragLoeschen(db::Database& db, const DeleteRequest& request, int userId) {
    DeleteOutcome out = Deleter(db, request, userId).run();
    // The next refresh builds the list in full: the deleted entries leave the cached lists.
    frame::RefreshRequests& refresh = frame::appContext().refresh;
    refresh.laktualisieren = true;
    if (request.listType == -71 || request.listType == -72)
        refresh.lneuereintrag = true;
    else
        refresh.labfrageneu = true;
    return out;
}

}  // namespace mivo::navigator
