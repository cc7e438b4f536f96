#pragma once

#include <QString>
#include <QStringList>

namespace mivo::db {
class DataSession;
}  // namespace mivo::db

namespace mivo::purchase::positions {

// The order numbers of a text separated by "," or ";", trimmed, empty ones left out.
QStringList auftragsnummern(const QString& text);

// The attached files of `zeu_mdatei`: one full path per line.
QStringList zeugnisdateien(const QString& mdatei);

// The copies of the certificate's files in the folder "Prüfzeugnisse" of each order's folder
// under `dokumentpfad` (created when missing); a file that is gone is skipped, one of the same
// name replaced. The number of copies made.
int zeugnisAblegen(const QString& dokumentpfad, const QStringList& auftraege, const QStringList& dateien);

// Files of the list that are gone, named in one message; true when there were any. Filing
// goes on with the others, and the stored list stays as it is.
bool fehlendeDateienMelden(const QStringList& dateien);

// "in Auftragsordner speichern": the files into the folders of the orders named in the text
// (separated by ","; files that are gone are named); an order number that names no sales document stops with the message,
// the orders before it stay filed. The number of orders filed.
int zeugnisInAuftragsordner(db::DataSession& session, const QString& dokumentpfad, const QString& auftraege, const QStringList& dateien);

// Linking the session's current certificate (cursor `zeugnis`) to purchase position `bdtid`:
// the link, the order numbers of its document, the new position's state (3 when all
// certificates came, else 2), the old position's state 0 when no other certificate names it,
// and the certificate states of both documents, in one transaction. A position that cannot be
// found stops it with "Bestell-Position nicht gefunden": nothing is written and the
// certificate keeps its old link. True when linked.
bool zeugnisVerknuepfen(db::DataSession& session, qint64 bdtid, bool alleErhalten);

// OK of `zeugnis`: a link to a position that is gone is cleared; with a linked position the
// files are filed for the orders of its document (files that are gone are named); the session is saved and the document's
// certificate state recomputed in one transaction. False when saving failed (message shown).
bool zeugnisSpeichern(db::DataSession& session, const QString& dokumentpfad);

}  // namespace mivo::purchase::positions
