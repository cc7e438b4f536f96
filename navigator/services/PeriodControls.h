#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::navigator {

// Leaving the year box `jahr` (typed, or stepped by `links`/`rechts`): what the list window
// does, row by row of its action table.
struct YearBoxInput {
    int typeCode = 0;
    QVariant box;               // a year or a week (whole number), or a date
    QDate aktDatum;
    QString aktCfilter;
    bool curergOpen = false;
    QStringList curergFields;   // lower-case column names of the list
    bool typed = false;         // the value was typed (lChanged)
    bool lclick = false;        // stepped by the arrows
    QDate today;
};

struct YearBoxActions {
    QDate aktDatum;
    int aktJahr = 0;            // 0: unchanged
    int aktKw = 0;              // 0: unchanged
    int boxWeek = 0;            // the week the box shows after a week step (0: unchanged)
    QString aktCfilter;
    bool clearNeuerEintrag = false;
    bool rerunList = false;     // the list builder on the current node as a search, then the grid
    bool gridrefreshOnly = false;  // no list open: gridrefresh and nothing else
    bool refreshDetail = false;
    bool closeBespos = false;
    bool firstRow = false;
    bool closeAufpos = false;
    // A local filter of the open list: rows whose `filterField` equals `filterValue` (and, for
    // week plans, `jahr` equals `filterYear`; for holidays the year of the date).
    QString filterField;
    QVariant filterValue;
    int filterYear = 0;
    bool embeddedRefresh = false;  // the embedded week views redraw
    bool aktualisieren = false;
};

YearBoxActions yearBoxLeave(const YearBoxInput& in);

// The period controls a list shows, by its type code: the year box with its arrows and the
// text it starts with, or the date picker. Task lists outside the calendar's list view
// (`kalview` 5) show the date picker, which moves their date window.
struct PeriodShown {
    bool yearBox = false;
    QString yearText;
    bool datePicker = false;
};
PeriodShown periodShown(int typeCode, int kalview, const QDate& aktDatum, int aktJahr, const QDate& today);

// The month picker `monatswahl`: the list date becomes the chosen date and the year box shows its
// year. The person list (8) only rebuilds its details for the month; every other list is listed
// anew.
struct MonthPicked {
    QDate aktDatum;
    int aktJahr = 0;
    bool detailsOnly = false;
};
MonthPicked monthPicked(int typeCode, const QDate& chosen);
// Whether a list shows the month picker: the monthly turnover and article sales lists, the late
// arrivals and the monthly stock-movement evaluations.
bool showsMonthPicker(int typeCode);

// The user box's candidates (`curuser`): every person, every user group (folders of type 8,
// negative folder id, the folder's text as name) and a row with id 0.
struct UserCandidate {
    qint64 id = 0;
    QString name;       // per_cname (a group: the folder's text)
    QString number;     // per_cnummer
    QString fullName;   // surname, comma, blank, first name
};
// For a department head (`departmentHead` = the logged-in user), only the members of the user
// groups he belongs to.
std::vector<UserCandidate> loadUserCandidates(db::Database& db, qint64 departmentHead = 0);

// The name the user box shows for a filter value: the person's name, or the group's text for
// a negated group folder id; empty when there is none.
QString userBoxName(db::Database& db, qint64 id);

// Type-ahead once the caret stands after the third character: the first candidate whose name
// begins with the text before the caret (any case) or whose personnel number is the whole
// text, else the first whose full name begins with it.
struct TypeAhead {
    bool hit = false;
    QString text;       // the box's new text; the part after `caret` is selected
    int caret = 0;
    qint64 nuser = 0;   // a person found (groups only complete the text)
};
TypeAhead userTypeAhead(const std::vector<UserCandidate>& candidates, const QString& text, int caret);

}  // namespace mivo::navigator
