#pragma once

#include "masters/ArchivBruecke.h"
#include "office/archive/Ordnerarchiv.h"

#include <QStringList>

#include <functional>

namespace mivo::office::archive {

// The folder archive's root from the global setting "eloarchiv"; empty when not set.
QString ordnerarchivWurzel();
// A client session over the configured root and the transfer folder; nullptr without a root.
std::shared_ptr<Ordnerarchiv> ordnerarchiv();

// The folders of an address (1 customer, 2 supplier) or a sales document (4) below the root:
// "Kunden/K<id>", "Lieferanten/L<id>", "Auftraege/A<id>". Named by id so that a renamed address
// keeps its folder. False with the reason.
bool elostrukturAnlegen(qint64 id, int art, QString* fehler);
// The folder of an archive key ("K12", "L12", "A7"); empty for an unknown letter.
QString strukturOrdner(const QString& schluessel);

// What the in-process bridge shows and asks; filled where registered.
struct Brueckenfragen {
    std::function<void(const QString& titel, const std::vector<Archivdokument>& dokumente)> dokumenteZeigen;
    std::function<QString()> datei;  // the file to keyword, empty: cancelled
};
Brueckenfragen& brueckenfragen();

// Answers the bridge commands in-process over the folder archive: "Gotoeloid" with ELOINDEX
// and ZMIVOID searches lists the matching documents; a keywording record ("NoQuickscan") files
// the chosen file under its key and writes the return file ("K=" and the filed name, or
// "abbruch"); "FILESTREAM:" names a cp1252 file holding the record.
class OrdnerBruecke : public masters::ArchivBruecke {
public:
    bool starten(const QStringList& argumente, QString* fehler) override;
    QString ordner() const override;
    bool vorhanden() const override { return !ordnerarchivWurzel().isEmpty(); }
};

}  // namespace mivo::office::archive
