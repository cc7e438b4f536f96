#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace mivo::db {
class Cursor;
}
namespace mivo::masters {
class MailElement;
}

namespace mivo::purchase {

// The folder a document's mail take-overs are kept in: "Anhänge/<number>" below `basis`, the
// number with every character a file name cannot hold (and a name of dots) replaced, so that
// no number reaches another folder.
QString mailOrdner(const QString& basis, const QString& nummer);

// The dialog "Dateianhänge speichern" over the saved files (all ticked): the names the user
// left ticked (and may have renamed in `ordner`), nullopt when cancelled.
using DateiAuswahl = std::function<std::optional<QStringList>(const QString& ordner, const QStringList& dateien)>;

struct MailErgebnis {
    bool erfasst = false;          // `outlook` true: files recorded
    QStringList gespeichert;       // names saved into the folder
    QStringList fehlgeschlagen;    // attachments that could not be written
    QString ordner;
};

// `outlook(mail item)`: saves the mail's attachments (not those whose extension begins with "$";
// a name taken or longer than 50 characters replaced by a free 8-character one) and its body
// as a ".txt" into the document's folder, offers them, and records the ticked ones in
// `bes_manhang` and `bes_lanhang`, storing the document row. An attachment that cannot be
// written is named in a message; the others are still offered.
MailErgebnis mailUebernehmen(db::Cursor& bestell, const masters::MailElement& mail, const QString& basis, const DateiAuswahl& auswahl);

// A free name of 8 characters with the extension (including its dot, may be empty) in `ordner`.
QString freierName(const QString& ordner, const QString& endung);

}  // namespace mivo::purchase
