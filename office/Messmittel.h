#pragma once

#include <QString>
#include <QStringList>

namespace mivo::db {
class DataSession;
class Database;
}

// The measuring instruments of a calibration appointment: the articles linked to a task in
// `artikel_aufgaben`, listed in a closing block "Messmittel:" of the task's long text.
namespace mivo::office {

// The long text with its closing block rewritten whole: everything from the last line that
// reads "Messmittel:" on is replaced by that line and one line per article; no articles drop
// the block. Line ends are CR LF as the long text stores them.
QString messmittelText(const QString& langtext, const QStringList& artikel);

// The lines of the articles linked to the task ("<Artikel-Nr.> <Kurzbezeichnung>"), read
// through the session: its buffered cursor "artikel_aufgaben" when open (the editor's pending
// links count), else the stored links.
QStringList messmittelArtikel(db::DataSession& session, qint64 aufgabe);

// `Messmittel(task)`: rewrites the task's long text from its links. In the session's buffered
// row of the task when it holds one (saved with the session), else stored at once.
void messmittel(db::DataSession& session, qint64 aufgabe);

// The cursor alias of the links in an editor's session.
inline const char* const kMessmittelAlias = "artikel_aufgaben";

}  // namespace mivo::office
