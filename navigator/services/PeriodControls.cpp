/*
 * Works out what the list window's period and user controls show and what using them sets off. The
 * period functions have no side effects: they take the current state and return values and flags
 * for the caller to carry out. yearBoxLeave first goes by type code, then by the columns of the
 * open list, where a later step may overwrite an earlier one. The user box is filled by
 * loadUserCandidates, whose list userTypeAhead searches in the given order, while userBoxName
 * looks a single id up in the database.
 */
#include "navigator/services/PeriodControls.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "navigator/services/WeekStep.h"

#include <QSet>
#include <QSqlQuery>

namespace mivo::navigator {

namespace F = mivo::fields;

namespace {

bool inList(int type, std::initializer_list<int> list) { return std::find(list.begin(), list.end(), type) != list.end(); }

// The first day of the current month in the year the box holds (this year when it holds none).
QDate firstOfMonth(const QVariant& box, QDate today) {
    // With "2023" in the box on 17 May 2024 the result is 1 May 2023. Text, or a year outside 1 to
    // 9999, falls back to 2024.
    bool ok = false;
    const int year = box.toString().trimmed().toInt(&ok);
    return QDate(ok && year >= 1 && year <= 9999 ? year : today.year(), today.month(), 1);
}

// Takes a real date or a text such as "17.05.2024"; any other text gives an invalid date.
QDate boxDate(const QVariant& box) {
    if (box.typeId() == QMetaType::QDate)
        return box.toDate();
    return QDate::fromString(box.toString().trimmed(), QStringLiteral("dd.MM.yyyy"));
}

}  // namespace

YearBoxActions yearBoxLeave(const YearBoxInput& in) {
    YearBoxActions a;
    a.aktDatum = in.aktDatum;
    a.aktCfilter = in.aktCfilter;
    const int t = in.typeCode;
    // Becomes 0 when the box holds no whole number, which leaves aktJahr unchanged, although
    // firstOfMonth then takes this year.
    const int boxYear = in.box.toString().trimmed().toInt();
    // The type blocks down to the curergOpen check have no code in common, so at most one of them
    // applies.
    if (t == 8) {
        a.clearNeuerEintrag = true;
        a.aktDatum = firstOfMonth(in.box, in.today);
        a.rerunList = true;
        a.refreshDetail = true;
    }
    if (t == -508 || t == 908) {
        a.aktDatum = boxDate(in.box);
        a.rerunList = true;
        a.refreshDetail = true;
    }
    if (inList(t, {9, 10, 11, 13, 14, 114, 51, 12, 19, 112, 119, 65, 1111, 2011, 5012})) {
        a.aktDatum = firstOfMonth(in.box, in.today);
        a.rerunList = true;
    }
    // The year-bound booking list (1065) and the supplier complaints of a month (-9012) are read
    // for the stepped year like their neighbours.
    if (inList(t, {1013, -9011, -9012, 1065, -165, -72, -69, -71, -68, -65, -6110, -6120, -6140, -6150})) {
        a.aktDatum = firstOfMonth(in.box, in.today);
        a.aktJahr = boxYear;
        a.rerunList = true;
    }
    if (inList(t, {-1012, -1013, -2032, -2013, 1062, 2062, -1002})) {
        a.closeBespos = true;
        a.aktDatum = firstOfMonth(in.box, in.today);
        a.aktJahr = boxYear;
        a.rerunList = true;
    }
    // Without an open list there are no columns to go by. The date and flags set by type code
    // above are still returned.
    if (!in.curergOpen) {
        a.gridrefreshOnly = true;
        return a;
    }
    auto has = [&](const char* f) { return in.curergFields.contains(QString::fromLatin1(f)); };
    if ((in.typed || in.lclick) && t != 8)
        a.firstRow = true;
    a.closeAufpos = true;
    if (has("fertigungsdatum")) {
        const QDate d = boxDate(in.box);
        a.filterField = QStringLiteral("fertigungsdatum");
        a.filterValue = d;
        // Gives a date literal such as {^2024-05-17}. It is joined to an existing shared filter
        // with "and", whereas the week step below replaces the filter.
        const QString part = QStringLiteral("%1={^%2}").arg(QLatin1String(F::tagplan::tag_dfert), d.toString(QStringLiteral("yyyy-MM-dd")));
        a.aktCfilter = a.aktCfilter.isEmpty() ? part : a.aktCfilter + QStringLiteral(" and ") + part;
        a.firstRow = true;
    }
    if (has("kw")) {
        // The step starts from a.aktDatum, which a type block above may already have moved to the
        // first of a month. Year and date are taken from the result because a step can cross the
        // turn of the year.
        const WeekStepResult w = weekStep(in.box.toInt(), a.aktDatum);
        a.boxWeek = w.week;
        a.aktDatum = w.date;
        a.filterField = QStringLiteral("kw");
        a.filterValue = w.week;
        a.filterYear = w.year;
        // The planning form reads the shared filter as field presets.
        a.aktCfilter = QStringLiteral("%1=%3 and %2=%4")
                           .arg(QLatin1String(F::planung::pla_nkw), QLatin1String(F::planung::pla_njahr), QString::number(w.week),
                                QString::number(w.year));
        a.firstRow = true;
    }
    // The embedded week views are driven by year, week and redraw flags, so no local filter is set
    // here.
    if (has("intern_kw")) {
        const WeekStepResult w = weekStep(in.box.toInt(), a.aktDatum);
        a.boxWeek = w.week;
        a.aktDatum = w.date;
        a.aktJahr = w.year;
        a.aktKw = w.week;
        a.embeddedRefresh = true;
        a.aktualisieren = true;
    }
    // Leaves filterValue alone: holidays are picked by the year of their date, passed in
    // filterYear.
    if (has(F::feiertag::fei_ddate)) {
        a.aktDatum = firstOfMonth(in.box, in.today);
        a.filterField = F::feiertag::fei_ddate;
        a.filterYear = a.aktDatum.year();
        a.firstRow = true;
    }
    if (has("njahr")) {
        a.aktDatum = firstOfMonth(in.box, in.today);
        a.rerunList = true;
    }
    if (has("anmeldung")) {
        a.aktDatum = boxDate(in.box);
        a.rerunList = true;
    }
    return a;
}

std::vector<UserCandidate> loadUserCandidates(db::Database& db, qint64 departmentHead) {
    namespace P = F::person;
    namespace K = F::kategorien;
    namespace Z = F::katzuordnung;
    std::vector<UserCandidate> out;
    const QString live = QStringLiteral(" \"row_deleted\" = %1").arg(db.falseLiteral());
    QSet<qint64> members;
    // The join finds the folders the head is filed in (h) and everyone filed in the same folders
    // (m). The set swallows people who share more than one group with the head. A head without a
    // group leaves it empty, and then no person is listed.
    if (departmentHead != 0) {
        // Members of the user groups (folders of type 8) the head is filed in.
        QSqlQuery q = db.exec(db::sqlText(u"SELECT m.{} FROM {} m JOIN {} h ON h.{} = m.{} WHERE h.{} = ? AND h.{} = 8 AND m.{} = 8 "
                                          u"AND h.\"row_deleted\" = %1 AND m.\"row_deleted\" = %1",
                                          Z::akt_nzuord, Z::kTable, Z::kTable, Z::akt_nkatid, Z::akt_nkatid, Z::akt_nzuord, Z::akt_nstatus,
                                          Z::akt_nstatus)
                                  .arg(db.falseLiteral()),
                              {departmentHead});
        while (q.next())
            members.insert(q.value(0).toLongLong());
    }
    QSqlQuery p = db.exec(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE", P::per_nid, P::per_cname, P::per_cnummer, P::per_cvorname,
                                      P::kTable) +
                          live + db::sqlText(u" ORDER BY {}, {}", P::per_cname, P::per_nid));
    while (p.next()) {
        const qint64 id = p.value(0).toLongLong();
        if (departmentHead != 0 && !members.contains(id))
            continue;
        const QString name = p.value(1).toString().trimmed();
        out.push_back({id, name, p.value(2).toString().trimmed(), QStringLiteral("%1, %2").arg(name, p.value(3).toString().trimmed())});
    }
    if (departmentHead == 0) {
        // Groups and the blank row are left out for a department head, whose list holds persons
        // only.
        QSqlQuery g = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = 8 AND", K::kat_nid, K::kat_ctext, K::kTable, K::kat_ntyp) + live +
                              db::sqlText(u" ORDER BY {}", K::kat_ctext));
        while (g.next()) {
            const QString text = g.value(1).toString().trimmed();
            // The negated id keeps groups apart from persons: person 7 is 7, group folder 7 is -7.
            out.push_back({-g.value(0).toLongLong(), text, QString(), text});
        }
        // Stands last, and its empty name, number and full name are skipped by userTypeAhead, so
        // typing cannot hit it.
        out.push_back({0, QString(), QString(), QString()});
    }
    return out;
}

QString userBoxName(db::Database& db, qint64 id) {
    namespace P = F::person;
    namespace K = F::kategorien;
    // The sign picks the table, as in the candidates. Neither query looks at "row_deleted", so a
    // deleted person or group that is still filtered on keeps its name.
    if (id > 0 && db.tableExists(QString::fromLatin1(P::kTable)))
        return db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", P::per_cname, P::kTable, P::per_nid), {id}).toString().trimmed();
    if (id < 0)
        return db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", K::kat_ctext, K::kTable, K::kat_nid), {-id}).toString().trimmed();
    return {};
}

TypeAhead userTypeAhead(const std::vector<UserCandidate>& candidates, const QString& text, int caret) {
    TypeAhead r;
    if (caret < 3)
        return r;
    const QString typed = text.left(caret);
    const UserCandidate* hit = nullptr;
    // Name and number are tested in one pass, so the earlier candidate wins whichever of the two
    // matched. With the caret after the third character of "1234", the number must be "1234",
    // while a name need only begin with "123".
    for (const UserCandidate& c : candidates)
        if ((!c.name.isEmpty() && c.name.startsWith(typed, Qt::CaseInsensitive)) ||
            (!c.number.isEmpty() && c.number == text.trimmed())) {
            hit = &c;
            break;
        }
    // Runs after the names have failed as a whole: "Meier, A" begins no surname "Meier" but does
    // begin the full name "Meier, Anna".
    if (!hit)
        for (const UserCandidate& c : candidates)
            if (!c.fullName.isEmpty() && c.fullName.startsWith(typed, Qt::CaseInsensitive)) {
                hit = &c;
                break;
            }
    if (!hit)
        return r;
    r.hit = true;
    r.text = hit->name.trimmed();
    r.caret = caret;
    // A group's negative id becomes 0, so a group completes the text without setting a user.
    r.nuser = hit->id > 0 ? hit->id : 0;
    return r;
}

PeriodShown periodShown(int typeCode, int kalview, const QDate& aktDatum, int aktJahr, const QDate& today) {
    PeriodShown p;
    switch (typeCode) {
    case 8:
        p.yearBox = true;
        p.yearText = QString::number((aktDatum.isValid() ? aktDatum : today).year());
        break;
    case -508:
    case 908:
        // The day listed, also after a date was typed into the box.
        p.yearBox = true;
        p.yearText = (aktDatum.isValid() ? aktDatum : today).toString(QStringLiteral("dd.MM.yyyy"));
        break;
    case -9011:
    case -9012:
    case -68:
    case -69:
    case -1002:
    case -1013:
    case -2013:
    case 1062:
    case 2062:
        p.yearBox = true;
        // These lists go by aktJahr, where 0 means no year chosen yet; the date in aktDatum plays
        // no part.
        p.yearText = QString::number(aktJahr != 0 ? aktJahr : today.year());
        break;
    case -6110:
    case -6120:
    case -6140:
    case -6150:
        p.yearBox = true;
        p.yearText = QString::number((aktDatum.isValid() ? aktDatum : today).year());
        break;
    case 41:
        // The day plan starts on tomorrow (after a Friday the Monday) until a date is chosen.
        p.yearBox = true;
        // A date equal to today counts as not chosen. On Friday 17.05.2024 the box therefore
        // starts with 20.05.2024.
        p.yearText = (aktDatum.isValid() && aktDatum != today ? aktDatum : today.addDays(today.dayOfWeek() == 5 ? 3 : 1))
                         .toString(QStringLiteral("dd.MM.yyyy"));
        break;
    case -88888:
    case -43:  // the time plan's working date: its day, or the week around it
        p.datePicker = true;
        break;
    case 40:
        p.yearBox = true;
        // The ISO week of today, whatever date the list stands on.
        p.yearText = QString::number(today.weekNumber());
        break;
    case 21:
    case 27:
    case 521:
    case 1021:
    case 2021:
    case 2027:
        p.datePicker = kalview != 5;
        break;
    default:
        break;
    }
    return p;
}

// An invalid date gives the year 0, which periodShown reads as this year.
MonthPicked monthPicked(int typeCode, const QDate& chosen) {
    return {chosen, chosen.year(), typeCode == 8};
}

// Types -6120 and -6150 also get the year box from periodShown, so they carry both controls.
bool showsMonthPicker(int typeCode) { return inList(typeCode, {-3013, 2063, 518, -6120, -6150}); }

}  // namespace mivo::navigator
