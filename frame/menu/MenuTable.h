#pragma once

#include <QString>
#include <vector>

namespace mivo::frame {

// One row of the menu bar table: a pad ("D", "A" for administrators only) or an item ("U").
struct MenuTableRow {
    QString nr;        // identity and order; items: first character + number or "_" + built-in name
    QString typ;       // "D", "A" or "U"
    QString menutext;  // "\<" marks the access key, "\-" a separator, a leading "\" disabled
    QString name1;     // pad: its name; item: the pop-up it belongs to
    QString umenu;     // pad: the pop-up it opens; item: a cascading pop-up, empty for a command
    QString befehl;    // command text of the item
    QString key;       // shortcut key name ("CTRL+F5"), empty: none
    QString keytext;   // text shown for the shortcut
    bool ldisabled = false;
    QString csystem;   // one character per edition, "1" = belongs to it
};

// Reads the shipped menu bar table: UTF-8, semicolon-separated, first line the field names
// (any order, any case), fields may be quoted with "" for a quote, lines starting with '#'
// are comments. `ldisabled` is true for "1", "T", ".T.", "true", "ja". Throws
// std::runtime_error with a German message naming the file (and the line on bad input) and
// what to do.
std::vector<MenuTableRow> readMenuTable(const QString& file);
std::vector<MenuTableRow> parseMenuTable(const QString& text, const QString& sourceName = {});

}  // namespace mivo::frame
