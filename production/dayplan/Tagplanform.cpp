/*
 * Opens, edits and saves one day plan of an order position, held as a buffered row in the session.
 * Tagplanform::oeffnen takes the stored row or builds one from a week plan and a target time,
 * after which laden fetches the position, order and work step. The input methods change the
 * buffer, and speichern writes it with the position's delivery date in one transaction.
 * datumVerlassen is the exception: it can commit a week plan before the form is saved. The free
 * functions at the top are also used by Tagplan2form.
 */
#include "production/dayplan/Tagplanform.h"

#include "frame/dialogs/MessageService.h"
#include "frame/procs/Kalenderwoche.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "time/ZeitDienste.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSqlQuery>

#include <cmath>

namespace mivo::production::dayplan {

namespace T = mivo::fields::tagplan;
namespace W = mivo::fields::planung;
namespace D = mivo::fields::auftragdetail;
namespace A = mivo::fields::auftrag;
namespace S = mivo::fields::sollzeit;
namespace Z = mivo::fields::adtzusatz;
namespace ZW = mivo::fields::zwerte;
namespace AD = mivo::fields::adresse;
namespace I = mivo::fields::istzeit;
namespace R = mivo::fields::arbeitsschritte;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }
// Begins with AND and is therefore appended after an existing WHERE condition.
QString lebt(db::Database& db) { return QStringLiteral(" AND \"row_deleted\" = ") + db.falseLiteral(); }
double runden2(double v) { return std::round(v * 100.0) / 100.0; }
// Passes the stored value through the database layer's own date conversion, with the field named
// as a date.
QDate alsDatum(const QVariant& v, const char* feld) { return db::fromStorage({n(feld), db::FieldType::Date}, v).toDate(); }

// The engine row's field that holds the site address.
constexpr int kStandortFeld = 62;

}  // namespace

// Friday, Saturday and Sunday all lead to Monday, the other days to the next one. Public holidays
// are not considered.
QDate folgenderArbeitstag(const QDate& heute) {
    switch (heute.dayOfWeek()) {
    case Qt::Friday: return heute.addDays(3);
    case Qt::Saturday: return heute.addDays(2);
    default: return heute.addDays(1);
    }
}

// Reads a filter such as "tag_nperid1 = 7 and tag_dfert = DATE(2024,5,3)" as default values for
// the row. Terms that are no plain equation, name an unknown field or hold something other than a
// number or a date are passed over without a message. A table prefix before the field name is
// ignored.
void vorgabenAnwenden(db::Cursor& tagplan, const QString& filter) {
    static const QRegularExpression und(QStringLiteral("\\s+and\\s+"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression bedingung(QStringLiteral("^(?:\\w+\\.)?(\\w+)\\s*=\\s*(.+)$"));
    static const QRegularExpression zahl(QStringLiteral("^-?\\d+(?:\\.\\d+)?$"));
    static const QRegularExpression datum(QStringLiteral("^DATE\\s*\\(\\s*(\\d+)\\s*,\\s*(\\d+)\\s*,\\s*(\\d+)\\s*\\)$"),
                                          QRegularExpression::CaseInsensitiveOption);
    for (const QString& teil : filter.split(und, Qt::SkipEmptyParts)) {
        // Brackets around the whole chain stay on its first and last term.
        QString t = teil.trimmed();
        // Splitting "(a = 1 and b = 2)" leaves "(a = 1" and "b = 2)". Only surplus brackets are
        // removed, so the balanced pair of DATE(2024,5,3) stays.
        while (t.startsWith(u'(') && t.count(u'(') > t.count(u')'))
            t = t.mid(1).trimmed();
        while (t.endsWith(u')') && t.count(u')') > t.count(u'('))
            t.chop(1);
        const auto m = bedingung.match(t.trimmed());
        if (!m.hasMatch())
            continue;
        const QString feld = m.captured(1).toLower();
        const int i = tagplan.fieldIndex(feld);
        // The key is left out, as a filter on it must not give the row another identity.
        if (i < 0 || feld == n(T::tag_nid))
            continue;
        const QString wert = m.captured(2);
        const db::FieldType typ = tagplan.fields()[std::size_t(i)].type;
        // The value must fit the field's type: a date goes into date fields only, a number into
        // integer or numeric ones.
        if (const auto d = datum.match(wert); d.hasMatch()) {
            const QDate tag(d.captured(1).toInt(), d.captured(2).toInt(), d.captured(3).toInt());
            if (tag.isValid() && typ == db::FieldType::Date)
                tagplan.setValue(feld, db::Value(tag));
        } else if (zahl.match(wert).hasMatch()) {
            if (typ == db::FieldType::Integer)
                tagplan.setValue(feld, db::Value(wert.toLongLong()));
            else if (typ == db::FieldType::Numeric)
                tagplan.setValue(feld, db::Value::numeric(wert.toDouble(), tagplan.fields()[std::size_t(i)].decimals));
        }
    }
}

// Returns minutes after midnight: "7:30" gives 450. An empty text or a bare colon gives 0 with
// `leer` set, which is how a caller tells it from "0:00". Anything else, such as "24:00" or "7:5",
// gives -1.
int startMinuten(const QString& text, bool* leer) {
    const QString t = text.trimmed();
    if (leer)
        *leer = t.isEmpty() || t == u":";
    if (t.isEmpty() || t == u":")
        return 0;
    static const QRegularExpression muster(QStringLiteral("^(\\d{1,2}):(\\d{2})$"));
    const auto m = muster.match(t);
    if (!m.hasMatch())
        return -1;
    const int h = m.captured(1).toInt(), min = m.captured(2).toInt();
    return h < 24 && min < 60 ? h * 60 + min : -1;
}

// Returns null after a message when the target time or position is missing or the day plan is
// condensed into a group. The steps build on each other: laden needs the position key in the row,
// the filter overrides the defaults set before it, and the three reads at the end use the row as
// the filter left it.
std::unique_ptr<Tagplanform> Tagplanform::oeffnen(db::DataSession& session, const Aufruf& a, const QDate& heute) {
    std::unique_ptr<Tagplanform> f(new Tagplanform(session));
    db::Database& db = session.database();
    const QString tabelle = n(T::kTable);
    if (a.nid <= 0) {
        qint64 fgrid = 0, plaid = 0;
        double menge = 0;
        QSqlQuery w = db.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ?", W::pla_nid, W::pla_nfgrid, W::pla_nmenge, W::kTable, W::pla_nid) +
                                  lebt(db),
                              {a.plaid});
        // The link is taken from the row found, not from the call, so a deleted week plan leaves
        // link, amount and production group field at 0.
        if (a.plaid > 0 && w.next()) {
            plaid = w.value(0).toLongLong();
            fgrid = w.value(1).toLongLong();
            menge = w.value(2).toDouble();
        }
        QSqlQuery s = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", S::sol_mbem, S::kTable, S::sol_nid) + lebt(db), {a.solid});
        // Checked before the day-plan table is opened, so this exit has no buffer to close.
        if (a.solid <= 0 || !s.next()) {
            frame::basemsgbox(n(kKeineVorgabezeiten), frame::IconExclamation, QStringLiteral("Fehler"));
            return nullptr;
        }
        const QString bem = s.value(0).toString();
        db::Cursor& c = session.openTable(tabelle, tabelle, db::OpenSpec::none());
        c.appendWithDefaults();
        c.setValue(n(T::tag_nadtid), db::Value(a.adtid));
        c.setValue(n(T::tag_narbid), db::Value(a.arbid));
        c.setValue(n(T::tag_nfgrid), db::Value(fgrid));
        c.setValue(n(T::tag_nplaid), db::Value(plaid));
        c.setValue(n(T::tag_nsoll), db::Value::numeric(runden2(a.sollzeit), 2));
        c.setValue(n(T::tag_nsolid), db::Value(a.solid));
        c.setValue(n(T::tag_dfert), db::Value(folgenderArbeitstag(heute)));
        c.setValue(n(T::tag_mbem), db::Value::memo(bem));
        c.setValue(n(T::tag_nmenge), db::Value::numeric(menge, 3));
    } else {
        db::Cursor& c = session.openTable(tabelle, tabelle, db::OpenSpec::byKey(n(T::tag_nid), a.nid));
        // A row with a group is represented by its group row and is not edited on its own.
        if (c.rowCount() > 0 && c.value(n(T::tag_nraff)).toInt() != 0) {
            frame::basemsgbox(n(kGerafft), frame::IconInformation);
            session.close(tabelle);
            return nullptr;
        }
    }
    if (!f->laden()) {
        frame::basemsgbox(n(kPositionFehlt), frame::IconExclamation);
        session.close(tabelle);
        return nullptr;
    }
    db::Cursor& c = f->tagplan();
    if (a.nid > 0) {
        const QVariant ist = db.scalar(db::sqlText(u"SELECT SUM({}) FROM {} WHERE {} = ?", I::ist_nte, I::kTable, I::ist_ntagid) + lebt(db), {a.nid});
        // SUM over no rows is NULL, and then the stored value stays. Otherwise the sum is turned
        // into minutes: 1.5 becomes 90.00.
        if (!ist.isNull())
            c.setValue(n(T::tag_tist), db::Value::numeric(runden2(ist.toDouble() * 60.0), 2));
    }
    // An assembly step marks a new plan as assembly work.
    if (a.nid <= 0 && f->montageschritt)
        c.setValue(n(T::tag_lmont), db::Value(true));
    // No amount from the week plan or the stored row means the whole position.
    if (c.value(n(T::tag_nmenge)).toDouble() == 0)
        c.setValue(n(T::tag_nmenge), db::Value::numeric(f->gesamtmenge, 3));
    // Runs after the defaults so that a filter value wins, and before wocheLesen and bisherLesen,
    // because it may set the week-plan or target-time key they look up.
    vorgabenAnwenden(c, a.filter);
    f->wocheLesen();
    f->bisherLesen();
    f->standortLesen();
    return f;
}

// Needs the buffer opened by oeffnen; the pointer is not checked here, whereas laden does check
// it.
db::Cursor& Tagplanform::tagplan() const { return *session_.cursor(n(T::kTable)); }
qint64 Tagplanform::id() const { return tagplan().id(); }
QDate Tagplanform::datum() const { return tagplan().value(n(T::tag_dfert)).toDate(); }
// Remaining minutes: a total of 120 with 45 in other day plans leaves 75, and overplanning gives a
// negative value.
double Tagplanform::restzeit() const { return runden2(tagplan().value(n(T::tag_nsoll)).toDouble() - bisherEingeplant); }

// Fails without a buffered row or a living position. A missing order, work step or target time
// does not fail: the order number is then empty, and the step and time fields keep their initial
// values.
bool Tagplanform::laden() {
    db::Cursor* c = session_.cursor(n(T::kTable));
    if (!c || c->rowCount() == 0)
        return false;
    db::Database& db = session_.database();
    adtid = c->value(n(T::tag_nadtid)).toInt();
    QSqlQuery q = db.exec(db::sqlText(u"SELECT d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, a.{} FROM {} d LEFT JOIN {} a ON a.{} = d.{} AND a.\"row_deleted\" = %1 "
                                      u"WHERE d.{} = ? AND d.\"row_deleted\" = %1",
                                      D::adt_naufid, D::adt_npos, D::adt_mpos, D::adt_nmenge, D::adt_dldate, D::adt_lfix, A::auf_cfaufnr, D::kTable,
                                      A::kTable, A::auf_nid, D::adt_naufid, D::adt_nid)
                              .arg(db.falseLiteral()),
                          {adtid});
    if (adtid <= 0 || !q.next())
        return false;
    aufid = q.value(0).toLongLong();
    npos = q.value(1).toString().trimmed();
    mpos = q.value(2).toString();
    gesamtmenge = q.value(3).toDouble();
    // The second copy is what speichern compares with to decide whether the position must be
    // updated.
    lieferdatum = altesLieferdatum_ = alsDatum(q.value(4), D::adt_dldate);
    fix = altesFix_ = q.value(5).toBool();
    QSqlQuery r = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", R::arb_ckbez, R::arb_lmontage, R::kTable, R::arb_nid) + lebt(db),
                          {c->value(n(T::tag_narbid)).toInt()});
    if (r.next()) {
        arbeitsschritt = r.value(0).toString().trimmed();
        montageschritt = r.value(1).toBool();
    }
    auftragsnummer = q.value(6).toString().trimmed();
    QSqlQuery s = db.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ?", S::sol_nmenge, S::sol_nte, S::sol_ntr, S::kTable, S::sol_nid) + lebt(db),
                          {c->value(n(T::tag_nsolid)).toInt()});
    if (s.next()) {
        solMenge = s.value(0).toDouble();
        solTe = s.value(1).toDouble();
        solTr = s.value(2).toDouble();
    }
    return true;
}

void Tagplanform::wocheLesen() {
    db::Database& db = session_.database();
    // Reset first, so that a row without a living week plan ends with week and year 0, which
    // wochentag tests for.
    kw = jahr = 0;
    QSqlQuery w = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", W::pla_nkw, W::pla_njahr, W::kTable, W::pla_nid) + lebt(db),
                          {tagplan().value(n(T::tag_nplaid)).toInt()});
    if (w.next()) {
        kw = w.value(0).toInt();
        jahr = w.value(1).toInt();
    }
}

// Sums the other day plans of the same target time. The own row is excluded by its key, so its
// share does not reduce its own remaining time. Without a target time the sum is 0, as rows with
// key 0 do not belong together.
void Tagplanform::bisherLesen() {
    db::Database& db = session_.database();
    const qint64 solid = tagplan().value(n(T::tag_nsolid)).toInt();
    bisherEingeplant =
        solid > 0 ? runden2(db.scalar(db::sqlText(u"SELECT COALESCE(SUM({}), 0) FROM {} WHERE {} = ? AND {} <> ?", T::tag_nsoll2, T::kTable,
                                                  T::tag_nsolid, T::tag_nid) +
                                          lebt(db),
                                      {solid, id()})
                              .toDouble())
                  : 0.0;
}

// Starts from "N/A" and address 0, which stay when any link of the chain from position to
// additional data, field value and address is missing. An address that exists but lacks state or
// postcode keeps "N/A" for that part alone.
void Tagplanform::standortLesen() {
    db::Database& db = session_.database();
    standortAdresse = 0;
    bundesland = plz = QStringLiteral("N/A");
    const QVariant wert =
        db.scalar(db::sqlText(u"SELECT w.{} FROM {} z JOIN {} w ON w.{} = z.{} AND w.{} = ? AND w.\"row_deleted\" = %1 "
                              u"WHERE z.{} = ? AND z.{} <> 0 AND z.\"row_deleted\" = %1",
                              ZW::zwe_cwert, Z::kTable, ZW::kTable, ZW::zwe_nzpoid, Z::adz_nmotorid, ZW::zwe_nzfeid, Z::adz_nadtid, Z::adz_nmotorid)
                      .arg(db.falseLiteral()),
                  {kStandortFeld, adtid});
    const qint64 adresse = wert.toString().trimmed().toLongLong();
    if (adresse <= 0)
        return;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", AD::adr_cbland, AD::adr_cplz, AD::kTable, AD::adr_nid) + lebt(db),
                          {adresse});
    if (!q.next())
        return;
    standortAdresse = adresse;
    const QString land = q.value(0).toString().trimmed(), zahl = q.value(1).toString().trimmed();
    bundesland = land.isEmpty() ? QStringLiteral("N/A") : land;
    plz = zahl.isEmpty() ? QStringLiteral("N/A") : zahl;
}

bool Tagplanform::mengeEingeben(const QString& text) {
    bool gelesen = false;
    // German format first: "1,5" is 1.5 and "1.500" is 1500. What that rejects is tried again with
    // a decimal point.
    double q = QLocale(QLocale::German).toDouble(text.trimmed(), &gelesen);
    if (!gelesen)
        q = text.trimmed().toDouble(&gelesen);
    if (!gelesen || q <= 0) {
        frame::basemsgbox(n(kMengeFehlt), frame::IconExclamation);
        return false;
    }
    db::Cursor& c = tagplan();
    c.setValue(n(T::tag_nmenge), db::Value::numeric(q, 3));
    // The total follows the amount, with the setup part added once: amount 5, solMenge 2, solTe 3
    // and solTr 10 give 5 * 2 * 3 + 10 = 40 minutes.
    c.setValue(n(T::tag_nsoll), db::Value::numeric(runden2(q * solMenge * solTe + solTr), 2));
    return true;
}

bool Tagplanform::startzeitEingeben(const QString& text) {
    bool leer = false;
    const int m = startMinuten(text, &leer);
    if (m < 0) {
        frame::basemsgbox(n(kKeineStartzeit), frame::IconExclamation);
        return false;
    }
    // Stored with two digits each, so "7:05" becomes "07:05"; an empty entry clears the time
    // instead of storing midnight.
    tagplan().setValue(n(T::tag_tstart), db::Value(leer ? QString() : QStringLiteral("%1:%2").arg(m / 60, 2, 10, QLatin1Char('0')).arg(m % 60, 2, 10, QLatin1Char('0'))));
    return true;
}

// Finds the week plan of this position for the week, the lowest key if there are several, and
// overwrites its amount with the day plan's. If there is none it inserts one or, with `anlegen`
// false, returns 0. It opens no transaction itself; both callers do so around it.
qint64 Tagplanform::wochenplanFinden(int kwNeu, int jahrNeu, bool anlegen) {
    db::Database& db = session_.database();
    db::Cursor& c = tagplan();
    const qint64 fgrid = c.value(n(T::tag_nfgrid)).toInt();
    const QVariant da = db.scalar(db::sqlText(u"SELECT MIN({}) FROM {} WHERE {} = ? AND {} = ? AND {} = ? AND {} = ?", W::pla_nid, W::kTable, W::pla_nkw,
                                              W::pla_njahr, W::pla_nfgrid, W::pla_nadtid) +
                                      lebt(db),
                                  {kwNeu, jahrNeu, fgrid, adtid});
    const QVariantMap werte{{n(W::pla_nkw), kwNeu},
                            {n(W::pla_njahr), jahrNeu},
                            {n(W::pla_nfgrid), fgrid},
                            {n(W::pla_nadtid), adtid},
                            {n(W::pla_nmenge), c.value(n(T::tag_nmenge)).toDouble()}};
    if (!da.isNull() && da.toLongLong() > 0) {
        session_.updateWhere(n(W::kTable), werte, db::sqlText(u"{} = ?", W::pla_nid), {da.toLongLong()});
        return da.toLongLong();
    }
    return anlegen ? session_.insertRow(n(W::kTable), werte) : 0;
}

void Tagplanform::datumVerlassen(const QDate& tag) {
    if (!tag.isValid())
        return;
    // The date is kept whatever is answered below; the question concerns only the week plan.
    tagplan().setValue(n(T::tag_dfert), db::Value(tag));
    const frame::Kalenderwoche woche = frame::kalenderwoche(tag);
    if (woche.kw == kw && woche.jahr == jahr)
        return;
    const int antwort = frame::basemsgbox(
        QStringLiteral("Tag liegt nicht in der geplanten Woche, möchten Sie diese Position auch für die KW %1 einplanen").arg(woche.kw),
        frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Neu einplanen"));
    if (antwort != frame::ResultYes)
        return;
    db::Transaction tx(session_.database(), db::Database::TxMode::Immediate);
    const qint64 plaid = wochenplanFinden(woche.kw, woche.jahr, true);
    tx.commit();
    // Set only after the commit, so the row points to a week plan that is already stored.
    // wocheLesen then brings the shown week in line.
    tagplan().setValue(n(T::tag_nplaid), db::Value(plaid));
    wocheLesen();
}

// Day 1 is Monday and 7 Sunday: day 3 adds two days to the week's Monday. Without a week plan the
// year is 0, so both messages appear before false is returned.
bool Tagplanform::wochentag(int tag) {
    bool gesperrt = false;
    if (kw == 0 || jahr == 0) {
        frame::basemsgbox(n(kKeinWochenplan), frame::IconStop, QStringLiteral(" "));
        gesperrt = true;
    }
    if (jahr < 1900) {
        frame::basemsgbox(n(kJahrPruefen), frame::IconStop, QStringLiteral(" "));
        gesperrt = true;
    }
    const QDate montag = frame::wochenMontag(kw, jahr);
    if (gesperrt || !montag.isValid() || tag < 1 || tag > 7)
        return false;
    tagplan().setValue(n(T::tag_dfert), db::Value(montag.addDays(tag - 1)));
    return true;
}

// sichern passes false and stores the row as it stands. ok passes true and also fills a missing
// week-plan link and, given a start time, the planned start and end. These go into the buffer
// before commitAll, which writes them.
bool Tagplanform::speichern(bool mitSpanne) {
    db::Database& db = session_.database();
    db::Cursor& c = tagplan();
    db::Transaction tx(db, db::Database::TxMode::Immediate);
    if (mitSpanne && c.value(n(T::tag_nplaid)).toInt() == 0) {
        const frame::Kalenderwoche woche = frame::kalenderwoche(datum());
        c.setValue(n(T::tag_nplaid), db::Value(wochenplanFinden(woche.kw, woche.jahr, true)));
    }
    bool leer = true;
    const int start = startMinuten(c.value(n(T::tag_tstart)).toString(), &leer);
    if (mitSpanne && !leer && start >= 0 && datum().isValid()) {
        const QDateTime von(datum(), QTime(0, 0).addSecs(start * 60));
        // Start 07:30 with 90 planned minutes ends at 09:00; a break of 0.25 hours moves the end
        // to 09:15.
        QDateTime bis = von.addSecs(qint64(std::llround(c.value(n(T::tag_nsoll2)).toDouble() * 60.0)));
        const time::ZeitDienste& dienste = time::zeitDienste();
        // The break service may not be set, and then no break is added. It is asked with the span
        // before any break.
        const double pause = dienste.pauseBerechnen ? dienste.pauseBerechnen(db, von, bis, c.value(n(T::tag_nperid1)).toInt(), datum(), 0) : 0.0;
        bis = bis.addSecs(qint64(std::llround(pause * 3600.0)));
        c.setValue(n(T::tag_tvon), db::Value(von));
        c.setValue(n(T::tag_tbis), db::Value(bis));
    }
    // Date and flag belong to the position, not to the day plan, so they are updated separately
    // and only when changed.
    if (lieferdatum != altesLieferdatum_ || fix != altesFix_)
        session_.updateWhere(n(D::kTable), {{n(D::adt_dldate), lieferdatum}, {n(D::adt_lfix), fix}}, db::sqlText(u"{} = ?", D::adt_nid), {adtid});
    const db::CommitResult r = session_.commitAll();
    // Leaves without committing the transaction; the old date and flag are kept, so a repeated
    // save writes them again.
    if (!r.ok) {
        frame::basemsgbox(r.error.isEmpty() ? r.conflictText() : r.error, frame::IconExclamation);
        return false;
    }
    tx.commit();
    altesLieferdatum_ = lieferdatum;
    altesFix_ = fix;
    // The save may have linked a week plan, so week and year are read again.
    wocheLesen();
    return true;
}

bool Tagplanform::sichern() { return speichern(false); }
bool Tagplanform::ok() { return speichern(true); }

}  // namespace mivo::production::dayplan
