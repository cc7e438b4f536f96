#pragma once

#include "frame/core/AppContext.h"
#include "frame/nav/MenuBaum.h"

#include <QString>
#include <functional>
#include <vector>

namespace mivo::db {
class Cursor;
class DataSession;
}

namespace mivo::navigator {

// What the picker's OK reads of its navigator.
struct PickerContext {
    int nstatus = 0;           // the picker's type code
    int akt_typ = 0;           // type code of the listed node
    QString akt_tabelle;       // table (or view) of the list
    bool lmakecopy = false;
    QString ctable2;           // name of the caller's cursor that receives the whole list
    db::DataSession* callerSession = nullptr;  // where ctable2 is created
    db::DataSession* session = nullptr;        // the picker's own (for the view-list entry)
    const std::vector<nav::MenuBaumRow>* registry = nullptr;
    // eintrag_kopieren on the ticked rows; empty: "nicht verfügbar"
    std::function<void(const QVector<qint64>& ids)> copyEntries;
};

// OK: the chosen row, the ticked rows, the detail row; "lastused<type>" stored. False when
// the view-list entry could not be saved (the picker stays open then).
bool pickerOk(const PickerContext& ctx, const db::Cursor* curerg, const db::Cursor* curadt, frame::PickResult& result);
// Abbrechen and Escape: -1 for both.
void pickerCancel(frame::PickResult& result);

// The ids of the ticked rows of a list (`auswahl` true), in list order.
QVector<qint64> tickedIds(const db::Cursor& list, const QString& idField);

}  // namespace mivo::navigator
