#pragma once

#include <QString>

namespace mivo::db {
class Database;
}

namespace mivo::office::mail {

// What the letter template is filled for: the document (id and type code), else the address,
// and the logged-in user (cover text, sender fields).
struct Vorlagenbezug {
    qint64 nid = 0;
    int nstatus = 0;
    qint64 nadrid = 0;
    qint64 user = 0;
};

// The letter template `Emailvorlage/vorlage.htm` of the program folder.
QString mailvorlageDatei();

// Fills the template's placeholders, which its author writes as visible text and the file
// therefore holds HTML-escaped ("&lt;&lt;anrede&gt;&gt;"): cover lines, salutation, own firm,
// the sender's fields and the document's closing text. Values are inserted HTML-escaped.
QString tobitersetzen(db::Database& d, const QString& vorlage, const Vorlagenbezug& b);

}  // namespace mivo::office::mail
