/*
 * Plans a worker on an order for a day, without going through an order position.
 * Tagplan2form::oeffnen buffers the day plan and the shift row of its worker and day in the
 * session, and the accessors look both cursors up there by table name. Input changes these buffers
 * or the public fields, and speichern writes them together inside one transaction.
 * montschichtEinplanen stands apart: it inserts rows for a list of workers directly, without a
 * form.
 */
#include "production/dayplan/Tagplan2form.h"

#include "frame/dialogs/MessageService.h"
#include "frame/procs/Kalenderwoche.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "production/dayplan/Tagplanform.h"
#include "schema/Fields.h"
#include "time/ZeitDienste.h"

#include <QLocale>
#include <QSqlQuery>

#include <cmath>

namespace mivo::production::dayplan {

namespace T = mivo::fields::tagplan;
namespace W = mivo::fields::planung;
namespace A = mivo::fields::auftrag;
namespace S = mivo::fields::schicht;
namespace P = mivo::fields::person;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }
// Starts with AND, so it can only be appended to a statement that already has a WHERE condition.
QString lebt(db::Database& db) { return QStringLiteral(" AND \"row_deleted\" = ") + db.falseLiteral(); }
double runden2(double v) { return std::round(v * 100.0) / 100.0; }

}  // namespace

// An nid above 0 opens that day plan, otherwise a new row is appended for the order naufid, on the
// next working day and with amount 1. Returns null after a message when the day plan or its order
// cannot be found. The order of steps matters: the filter may set worker, day or total, so the
// sums and the shift row are read after it.
std::unique_ptr<Tagplan2form> Tagplan2form::oeffnen(db::DataSession& session, qint64 nid, qint64 naufid, const QString& filter,
                                                    const QDate& heute) {
    std::unique_ptr<Tagplan2form> f(new Tagplan2form(session));
    db::Database& db = session.database();
    const QString tabelle = n(T::kTable);
    db::Cursor& c = session.openTable(tabelle, tabelle, nid > 0 ? db::OpenSpec::byKey(n(T::tag_nid), nid) : db::OpenSpec::none());
    if (nid <= 0) {
        c.appendWithDefaults();
        c.setValue(n(T::tag_naufid), db::Value(naufid));
        c.setValue(n(T::tag_dfert), db::Value(folgenderArbeitstag(heute)));
        c.setValue(n(T::tag_nmenge), db::Value::numeric(1, 3));
    }
    // Shared exit for a missing day plan or order; it also closes the day-plan buffer opened
    // above.
    const auto fehler = [&] {
        frame::basemsgbox(n(kInternerFehler), frame::IconExclamation);
        session.close(tabelle);
        return nullptr;
    };
    if (c.rowCount() == 0)
        return fehler();
    f->aufid = c.value(n(T::tag_naufid)).toInt();
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = ?", A::auf_cfaufnr, A::auf_cdoc, A::auf_dldate, A::auf_lfix, A::kTable,
                                      A::auf_nid) +
                              lebt(db),
                          {f->aufid});
    if (f->aufid <= 0 || !q.next())
        return fehler();
    f->projekt = q.value(0).toString().trimmed();
    f->beschreibung = q.value(1).toString().trimmed();
    // The old values are kept beside the editable ones, so that speichern can tell whether the
    // order has to be updated.
    f->lieferdatum = f->altesLieferdatum_ = db::fromStorage({n(A::auf_dldate), db::FieldType::Date}, q.value(2)).toDate();
    f->fix = f->altesFix_ = q.value(3).toBool();
    vorgabenAnwenden(c, filter);
    // The share this row already has in the sums of bisherLesen; a new row has none.
    f->geplantHeute = nid > 0 ? c.value(n(T::tag_nsoll2)).toDouble() : 0.0;
    f->bisherLesen();
    // The shift row of the worker and day; a new one starts on the worker's own model.
    const qint64 person = f->werker();
    f->eigenesModell = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", P::per_nazeid, P::kTable, P::per_nid), {person}).toLongLong();
    db::Cursor& s = session.openTable(n(S::kTable), n(S::kTable),
                                      {db::sqlText(u"{} = ? AND {} = ?", S::sch_dtag, S::sch_nperid), {f->datum(), person}, {}, {}, false});
    if (s.rowCount() == 0) {
        s.appendWithDefaults();
        s.setValue(n(S::sch_dtag), db::Value(f->datum()));
        s.setValue(n(S::sch_nperid), db::Value(person));
        s.setValue(n(S::sch_nazeid), db::Value(f->eigenesModell));
    }
    s.first();
    return f;
}

// The cursors are dereferenced unchecked, so both accessors need the buffers that oeffnen opened
// and must not be called after these are closed.
db::Cursor& Tagplan2form::tagplan() const { return *session_.cursor(n(T::kTable)); }
db::Cursor& Tagplan2form::schicht() const { return *session_.cursor(n(S::kTable)); }
qint64 Tagplan2form::id() const { return tagplan().id(); }
QDate Tagplan2form::datum() const { return tagplan().value(n(T::tag_dfert)).toDate(); }
qint64 Tagplan2form::werker() const { return tagplan().value(n(T::tag_nperid1)).toInt(); }
// Falls below zero when more is planned than the total: 120 minutes with 150 planned gives -30.
double Tagplan2form::restzeit() const { return runden2(tagplan().value(n(T::tag_nsoll)).toDouble() - bisherEingeplant); }
qint64 Tagplan2form::schichtModell() const { return schicht().value(n(S::sch_nazeid)).toInt(); }
void Tagplan2form::schichtWaehlen(qint64 modell) { schicht().setValue(n(S::sch_nazeid), db::Value(modell)); }

// Sums the planned minutes twice, once over all workers and once for this row's worker. The stored
// share of the open day plan is included, as its key is not excluded.
void Tagplan2form::bisherLesen() {
    // The same bill-of-material line of the same order: the day plans of other orders are
    // not this project's time.
    db::Database& db = session_.database();
    const QVariantList p{aufid, tagplan().value(n(T::tag_nstuid)).toInt()};
    const QString basis = db::sqlText(u"SELECT COALESCE(SUM({}), 0) FROM {} WHERE {} = ? AND {} = ?", T::tag_nsoll2, T::kTable, T::tag_naufid, T::tag_nstuid) + lebt(db);
    bisherEingeplant = runden2(db.scalar(basis, p).toDouble());
    // The worker condition is appended at the end of the statement, so its parameter must come
    // last as well.
    fuerDiesenWerker = runden2(db.scalar(basis + db::sqlText(u" AND {} = ?", T::tag_nperid1), p + QVariantList{werker()}).toDouble());
}

bool Tagplan2form::stundenEingeben(const QString& text) {
    bool gelesen = false;
    double h = QLocale(QLocale::German).toDouble(text.trimmed(), &gelesen);
    if (!gelesen)
        h = text.trimmed().toDouble(&gelesen);
    if (!gelesen || h < 0) {
        frame::basemsgbox(n(kKeineStunden), frame::IconExclamation);
        return false;
    }
    tagplan().setValue(n(T::tag_nsoll), db::Value::numeric(runden2(h * 60.0), 2));
    return true;
}

// sichern passes false and just writes the buffers; ok passes true and first settles the week-plan
// link and the shift row. Both changes must come before commitAll to be part of the same save.
bool Tagplan2form::speichern(bool abschliessen) {
    db::Database& db = session_.database();
    db::Cursor& c = tagplan();
    db::Transaction tx(db, db::Database::TxMode::Immediate);
    if (abschliessen) {
        // Without a link a week plan is inserted for the week of the day, and its key goes into
        // the day plan before that is written.
        if (c.value(n(T::tag_nplaid)).toInt() == 0) {
            const frame::Kalenderwoche woche = frame::kalenderwoche(datum());
            const qint64 plaid = session_.insertRow(n(W::kTable), {{n(W::pla_nkw), woche.kw},
                                                                   {n(W::pla_njahr), woche.jahr},
                                                                   {n(W::pla_nfgrid), c.value(n(T::tag_nfgrid)).toInt()},
                                                                   {n(W::pla_nadtid), c.value(n(T::tag_nadtid)).toInt()},
                                                                   {n(W::pla_nmenge), c.value(n(T::tag_nmenge)).toDouble()}});
            c.setValue(n(T::tag_nplaid), db::Value(plaid));
        }
        db::Cursor& s = schicht();
        // A shift row that names the worker's own model changes nothing for the day, so it is not
        // kept.
        if (!s.eof() && s.value(n(S::sch_nazeid)).toInt() == eigenesModell)
            s.markDeleted();
    }
    if (lieferdatum != altesLieferdatum_ || fix != altesFix_)
        session_.updateWhere(n(A::kTable), {{n(A::auf_dldate), lieferdatum}, {n(A::auf_lfix), fix}}, db::sqlText(u"{} = ?", A::auf_nid), {aufid});
    const db::CommitResult r = session_.commitAll();
    // Returns before tx.commit, and the old values stay, so the next attempt still sees the date
    // or flag as changed.
    if (!r.ok) {
        frame::basemsgbox(r.error.isEmpty() ? r.conflictText() : r.error, frame::IconExclamation);
        return false;
    }
    tx.commit();
    altesLieferdatum_ = lieferdatum;
    altesFix_ = fix;
    return true;
}

bool Tagplan2form::sichern() { return speichern(false); }
bool Tagplan2form::ok() { return speichern(true); }

// The order number 0 marks such a row, so day plans on real orders do not keep a worker from
// getting one.
int montschichtEinplanen(db::DataSession& session, const QDate& tag, const std::vector<qint64>& werker, bool montage, bool schichtdienst) {
    if (werker.empty()) {
        frame::basemsgbox(QStringLiteral("Sie haben keinen Werker gewählt"), frame::IconStop, QStringLiteral("kein Werker"));
        return -1;
    }
    db::Database& db = session.database();
    db::Transaction tx(db, db::Database::TxMode::Immediate);
    int gezaehlt = 0;
    for (const qint64 p : werker) {
        // Counts before the check: with three workers, one of them already planned, two rows are
        // inserted and 3 is returned.
        ++gezaehlt;
        const int da = db.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND {} = ? AND {} = 0", T::kTable, T::tag_dfert, T::tag_nperid1,
                                             T::tag_naufid) +
                                     lebt(db),
                                 {tag, p})
                           .toInt();
        if (da == 0)
            session.insertRow(n(T::kTable), {{n(T::tag_nperid1), p},
                                             {n(T::tag_naufid), 0},
                                             {n(T::tag_lschicht), schichtdienst},
                                             {n(T::tag_lmont), montage},
                                             {n(T::tag_dfert), tag}});
    }
    tx.commit();
    frame::basemsgbox(QString::number(gezaehlt) + QStringLiteral("  eingeplant"), frame::IconInformation);
    return gezaehlt;
}

}  // namespace mivo::production::dayplan
