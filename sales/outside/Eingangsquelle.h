#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace mivo::sales::outside {

// One entry of the mail and fax archive, as the take-over reads it.
struct EingangsAnhang {
    QString dateityp;  // a type beginning with "$" is the archive's own and is not taken over
    QString dateiname;
    // Writes the attachment as `datei`; false with the reason.
    std::function<bool(const QString& datei, QString* fehler)> kopieren;
};
struct Eingangseintrag {
    static constexpr int kMail = 2;
    static constexpr int kFax = 3;
    int typ = 0;
    QString absender;      // mail address or fax number
    QString betreff;
    QString inhalt;        // a mail's plain-text body
    std::vector<EingangsAnhang> anhaenge;  // a mail's files
    QStringList seiten;    // a fax's pages (TIFF files)
};

// The archive of the mail and fax system: an entry by its id.
class Eingangsquelle {
public:
    virtual ~Eingangsquelle() = default;
    // nullopt with the reason when the archive cannot be reached or has no such entry.
    virtual std::optional<Eingangseintrag> eintrag(const QString& id, QString* fehler) = 0;
};

// The archive as folders: an entry id names a folder that holds either a saved mail (.eml, a
// mail) or the pages of a fax as TIFF files with the sender's number in "absender.txt".
class OrdnerEingangsquelle : public Eingangsquelle {
public:
    std::optional<Eingangseintrag> eintrag(const QString& id, QString* fehler) override;
};

// The source in use; nullptr restores the folders.
void setEingangsquelle(Eingangsquelle* quelle);
Eingangsquelle& eingangsquelle();

}  // namespace mivo::sales::outside
