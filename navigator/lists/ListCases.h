#pragma once

#include "navigator/lists/ListQuery.h"
#include "navigator/lists/ListRequest.h"

#include <functional>

namespace mivo::navigator::lists {

// What a case may change besides the query: the base condition it replaces, the year that
// names its cache.
struct CaseState {
    bool replacesBaseFilter = false;  // registry filter and node condition do not apply
    QString yearText;                 // cx_jahr
    // The period control the list shows with the list date: the year box with its arrows, or
    // the date picker.
    bool yearBox = false;
    bool datePicker = false;
};

// One list case: fills the columns, joins and predicates of the lists over one table. A case
// never runs the query.
using ListCase = std::function<void(ListQuery& query, const ListRequest& request, CaseState& state)>;

// Cases by table (the built-in ones registered on first use); null for a table without a
// case, which lists all its fields.
const ListCase* caseFor(const QString& table);
void registerCase(const QString& table, ListCase listCase);

// The built-in cases.
void salesCase(ListQuery& query, const ListRequest& request, CaseState& state);
void addressCase(ListQuery& query, const ListRequest& request, CaseState& state);
void taskCase(ListQuery& query, const ListRequest& request, CaseState& state);  // tasks and appointments
void articleCase(ListQuery& query, const ListRequest& request, CaseState& state);  // master, stock, statistics, proposals
std::vector<std::pair<QString, ListCase>> catalogCases();  // the small catalogue tables and the nesting jobs
std::vector<std::pair<QString, ListCase>> workCases();     // messages, work steps, stamps, days, vehicles, trips, cash book
std::vector<std::pair<QString, ListCase>> stockMovementCases();  // stock movements, number ranges, terminals, access models
std::vector<std::pair<QString, ListCase>> planningCases();       // production groups, reservations, week and day plans
void personCase(ListQuery& query, const ListRequest& request, CaseState& state);  // persons, attendance, late, forgotten
void weekPlanCase(ListQuery& query, const ListRequest& request, CaseState& state);  // the week plan: one row per position
std::vector<std::pair<QString, ListCase>> paymentCases();     // payments, bookings, additional payments, incoming invoices
std::vector<std::pair<QString, ListCase>> workOrderCases();   // work orders, order positions for workers, gases, units, drawings, materials
std::vector<std::pair<QString, ListCase>> qualityCases();     // order BOMs, error log, cutting parameters, tickets, guarantees, knowledge base, serials, scrap
std::vector<std::pair<QString, ListCase>> purchaseCases();    // certificates, supplier documents, purchase positions

// A global setting or feature switch a list of the type reads; the list window puts its value
// into ListRequest::settings under `key`.
struct ListSetting {
    QString key;
    QString section;            // empty: the system section
    bool featureSwitch = false;
    QString name;               // its name in the request's settings; empty: `key`
    QString fallback;           // the value while unset; empty: "0" for a feature switch
    bool onlyWhenSet = false;   // an empty value is left out, so the case's own default holds
};
std::vector<ListSetting> listSettings(int typeCode);

// Shared column helpers of the cases.
Sql textValue(const ListQuery& query, const QString& value);  // a bound text constant as a column
// The free-field alias rule: the characters in `replaced` (or, when it is empty, every
// character that is no letter, digit or "_") become "_"; empty labels, "_" alone (or with
// `skipUnderscoreStart` any label starting with "_") give none; a number gets a "_" appended.
QString sanitizedLabel(const QString& caption, const QString& replaced, bool skipUnderscoreStart);

}  // namespace mivo::navigator::lists
