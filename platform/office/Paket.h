#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

// The zip package of an office file (DOCX, ODT, XLSX): its parts in their stored order, read
// whole, changed in memory and written back under a temporary name that replaces the target
// only when complete, so a failed write never leaves half a document.
namespace mivo::officefile {

struct Paket {
    std::vector<std::pair<QString, QByteArray>> teile;  // part name, content

    const QByteArray* teil(const QString& name) const;
    QByteArray* teil(const QString& name);
    // Replaces the part, or appends it when the package has none of that name.
    void setzen(const QString& name, const QByteArray& inhalt);
    QStringList namen() const;
};

// Reads every part; a file that is no readable zip package gives a German message in `fehler`.
std::optional<Paket> paketLesen(const QString& datei, QString& fehler);

// The same for a package held in memory (an object embedded in another package).
std::optional<Paket> paketAusBytes(const QByteArray& inhalt, QString& fehler);
QByteArray paketBytes(const Paket& paket);  // empty when it cannot be built

// Writes the package to `datei`: first to a unique temporary name beside it, then renamed over
// the target. ODF's "mimetype" part, when present, is written first and uncompressed as the
// format requires.
bool paketSchreiben(const Paket& paket, const QString& datei, QString& fehler);

}  // namespace mivo::officefile
