#include "sales/outside/Eingangsquelle.h"

#include "sales/outside/MailNachricht.h"

#include <QDir>
#include <QFile>

#include <memory>

namespace mivo::sales::outside {

namespace {
Eingangsquelle*& gesetzt() {
    static Eingangsquelle* q = nullptr;
    return q;
}
}  // namespace

std::optional<Eingangseintrag> OrdnerEingangsquelle::eintrag(const QString& id, QString* fehler) {
    const QDir ordner(QDir::fromNativeSeparators(id.trimmed()));
    if (id.trimmed().isEmpty() || !ordner.exists()) {
        *fehler = QStringLiteral("Der Eintrag %1 ist im Archiv nicht vorhanden.").arg(id.trimmed());
        return std::nullopt;
    }
    Eingangseintrag e;
    const QStringList mails = ordner.entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name);
    if (!mails.isEmpty()) {
        std::optional<MailNachricht> m = mailLesen(ordner.filePath(mails.first()), fehler);
        if (!m)
            return std::nullopt;
        e.typ = Eingangseintrag::kMail;
        e.absender = m->absenderAdresse.isEmpty() ? m->absenderName : m->absenderAdresse;
        e.betreff = m->betreff;
        e.inhalt = m->text;
        auto mail = std::make_shared<MailNachricht>(std::move(*m));
        for (std::size_t i = 0; i < mail->anhaenge.size(); ++i) {
            const QString name = mail->anhaenge[i].dateiname;
            e.anhaenge.push_back({QStringLiteral("Datei"), name, [mail, i](const QString& datei, QString* f) {
                                      QFile out(datei);
                                      if (out.open(QIODevice::WriteOnly) &&
                                          out.write(mail->anhaenge[i].inhalt) == mail->anhaenge[i].inhalt.size())
                                          return true;
                                      *f = out.errorString();
                                      return false;
                                  }});
        }
        return e;
    }
    const QStringList seiten =
        ordner.entryList({QStringLiteral("*.tif"), QStringLiteral("*.tiff")}, QDir::Files, QDir::Name);
    if (seiten.isEmpty()) {
        *fehler = QStringLiteral("Der Eintrag %1 enthält weder eine Mail noch ein Fax.").arg(id.trimmed());
        return std::nullopt;
    }
    e.typ = Eingangseintrag::kFax;
    for (const QString& s : seiten)
        e.seiten << ordner.filePath(s);
    QFile absender(ordner.filePath(QStringLiteral("absender.txt")));
    if (absender.open(QIODevice::ReadOnly))
        e.absender = QString::fromUtf8(absender.readLine()).trimmed();
    return e;
}

void setEingangsquelle(Eingangsquelle* quelle) { gesetzt() = quelle; }

Eingangsquelle& eingangsquelle() {
    static OrdnerEingangsquelle ordner;
    return gesetzt() ? *gesetzt() : ordner;
}

}  // namespace mivo::sales::outside
