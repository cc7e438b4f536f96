#pragma once

#include <QString>
#include <QStringList>

namespace mivo::sales::outside {

// A scanning device. The program's uses SANE's command-line scanner when the workstation has
// it; without it, scanning is not available.
class Scanner {
public:
    virtual ~Scanner() = default;
    virtual bool vorhanden() const = 0;
    // The devices to choose from; empty with the reason when there is none.
    virtual QStringList quellen(QString* fehler) = 0;
    // Scans one page from the device into an image file; false with the reason.
    virtual bool scannen(const QString& quelle, const QString& bilddatei, QString* fehler) = 0;
};

class SaneScanner : public Scanner {
public:
    bool vorhanden() const override;
    QStringList quellen(QString* fehler) override;
    bool scannen(const QString& quelle, const QString& bilddatei, QString* fehler) override;
};

// The scanner in use; nullptr restores the program's.
void setScanner(Scanner* scanner);
Scanner& scanner();

// The sentence for a workstation without a scanner program, said through the missing-neighbour routine.
QString scannenFehlt();

// Writes the scanned image by its file type: "TIF"/"TIFF", "JPG"/"JPEG" or "PDF" (one page
// holding the image); "Format (noch) nicht unterstützt" for any other. False with the reason.
bool scanSpeichern(const QString& bilddatei, const QString& ziel, QString* fehler);

// Device choice and one scan into a temporary image file; empty (told) when the user cancelled
// or nothing was scanned. The caller removes the file.
QString scanEinlesen();

// The scan button: device choice, scan, the name asked with "Scannen" and the file type, the
// file written into `zielOrdner`. Returns the written file, empty when nothing was written.
QString scannenNach(const QString& zielOrdner);

}  // namespace mivo::sales::outside
