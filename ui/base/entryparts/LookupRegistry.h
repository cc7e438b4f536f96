#pragma once

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace mivo::ui {

// What a lookup box needs of one type code's row in the navigator registry. The program
// fills the source at start from the shipped registry; until then no type is known.
struct LookupTypeRow {
    int nstatus = 0;
    QString key;       // rights key
    QString table;
    QString idField;   // katfield
    QString filter;    // base condition, expression language
    QString formular;  // entry form; empty = the type opens nothing
    // For the folder trees: the node's text and the key of a shared folder structure (empty =
    // the type's own folders).
    QString text;
    QString structkey;
};
using LookupTypeSource = std::function<std::optional<LookupTypeRow>(int typeCode)>;
void setLookupTypeSource(LookupTypeSource source);
std::optional<LookupTypeRow> lookupTypeRow(int typeCode);

// "Suchen": the navigator as picker for one type. nullopt = cancelled.
struct LookupPickRequest {
    int ntype = 0;
    int subtype = 0;
    QString searchText;  // "filter:<expression>" when the box restricts its picker
    QWidget* parent = nullptr;
};
struct LookupPick {
    qint64 id = 0;
    qint64 pos = 0;  // the chosen detail row, 0 when none
};
using LookupPicker = std::function<std::optional<LookupPick>(const LookupPickRequest&)>;
void setLookupPicker(LookupPicker picker);
// The registered picker; empty while none is registered (the box then uses its simple list).
const LookupPicker& lookupPicker();
// The registered picker's answer; without one "<was> nicht verfügbar" is shown and nothing
// picked, as when the user cancels.
std::optional<LookupPick> navigatorPick(const LookupPickRequest& request, const QString& was = QStringLiteral("Auswahl"));

// "Ansehen": opens the entry form of a registry row. False when the form refused or is
// not available (it has told the user then).
struct LookupOpenCall {
    int typeCode = 0;  // the registry row whose form opens
    QString form;
    qint64 id = 0;
    bool readOnly = false;
    bool modal = true;
};
using LookupEntryOpener = std::function<bool(const LookupOpenCall&)>;
void setLookupEntryOpener(LookupEntryOpener opener);
// Opens through the registered opener; without one "nicht verfügbar" and false.
bool openLookupEntry(const LookupOpenCall& call);

}  // namespace mivo::ui
