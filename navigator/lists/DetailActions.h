#pragma once

#include "navigator/lists/ResultSet.h"
#include "navigator/services/StartForm.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace mivo::navigator::lists {

// What the detail grid's double click needs besides the detail rows.
struct DetailContext {
    int typeCode = 0;
    int page = 1;                 // the active detail page (1-based)
    bool mainWindow = true;       // nstatus 0
    int subtype = 0;              // the picker's sub-type
    bool mayOpen = true;          // right 24 on the node key (main window only)
    bool mayEdit = true;          // right 2: without it the form opens read-only
    bool productionChanges = false;  // feature switch "Änderungen Produktion" is "1"
    bool box1 = false;            // option box 1 of the window
    qint64 listRowId = 0;         // interne_id of the current list row
    int column = -1;              // the detail column under the double click
    QDate aktDatum;
    // The day record (arbeitszeitist) of a person on a date; 0 when none.
    std::function<qint64(qint64 person, const QDate& day)> dayRecord;
};

// What a double click on a detail row does.
struct DetailOpen {
    enum class Kind { Nothing, Form, Pick, NoRight };
    Kind kind = Kind::Nothing;
    nav::EntryFormCall call;  // Form: the entry form and its arguments
    qint64 npos = 0;          // Pick: the position handed to the picker's OK
    int aktNtyp = 0;          // the type code the form opens under; 0 leaves akt_ntyp
    qint64 aktNuser = 0;      // the person the day form opens for; 0 leaves akt_nuser
    bool treeRefresh = false; // the worker assignment rebuilds the tree afterwards
};
DetailOpen detailDoubleClick(const ResultSet& detail, int row, const std::vector<int>& tickedRows, const DetailContext& ctx);

// A footer button set by a detail click: caption and picture file (empty: none).
struct SumButton {
    QString caption;
    QString picture;
    bool visible = false;
};

// What a click on a detail row changes: the current position, the toolbar's costing button and,
// on the contacts page of the address list, the footer buttons with the contact's numbers.
struct DetailClick {
    qint64 npos = 0;
    bool costingButton = false;
    std::optional<std::vector<SumButton>> sums;  // sum1 to sum5
};
// `positionCosting` tells whether an article with art_nadtid = the position exists.
DetailClick detailClicked(const ResultSet& detail, int row, int typeCode, int page,
                          const std::function<bool(qint64 position)>& positionCosting);

// The ticks after a mouse release on a detail cell of a grid with a tick column: on the tick
// column the row toggles; elsewhere a plain click ticks the row alone, Ctrl adds it, Shift ticks
// the range from the first ticked row. Lists 9599 and -9599 only toggle. Sorted row indexes.
std::vector<int> detailTicksAfterRelease(std::vector<int> ticked, int row, bool onTickColumn, bool shift, bool ctrl,
                                         int typeCode);

// The article form on a position's calculation article: no folder, kind 0, no address, bound
// to the position.
nav::EntryFormCall calculationArticleCall(qint64 article, qint64 position);
// openkalk: calculationArticleCall on the detail row's calculation article (`kalk`); nothing
// without one.
std::optional<nav::EntryFormCall> openkalkCall(const ResultSet& detail, int row);

// A click on the footer button `button` (1 to 10) with its caption, by the list's type.
struct SumAction {
    enum class Kind { Nothing, Dial, Mail, MonthBack, MonthForward, Search };
    Kind kind = Kind::Nothing;
    QString text;  // the number, the mail address or the search text
};
SumAction sumButtonAction(int typeCode, int button, const QString& caption);

}  // namespace mivo::navigator::lists
