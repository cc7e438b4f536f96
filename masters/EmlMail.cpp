#include "masters/EmlMail.h"

#include "masters/MailNachricht.h"

#include <QDir>
#include <QFile>

namespace mivo::masters {

namespace {

class EmlAnhang : public MailAnhang {
public:
    EmlAnhang(QString name, QByteArray daten) : name_(std::move(name)), daten_(std::move(daten)) {}
    QString dateiname() const override { return name_; }
    bool speichernUnter(const QString& pfad, QString* fehler) const override {
        QFile f(pfad);
        if (f.open(QIODevice::WriteOnly) && f.write(daten_) == daten_.size())
            return true;
        if (fehler)
            *fehler = QStringLiteral("Die Datei %1 lässt sich nicht schreiben.").arg(QDir::toNativeSeparators(pfad));
        return false;
    }

private:
    QString name_;
    QByteArray daten_;
};

}  // namespace

bool EmlMail::laden(const QString& pfad) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    setzen(f.readAll());
    return true;
}

// The one reader of saved mails decodes the parts; this item hands them to the take-over.
void EmlMail::setzen(const QByteArray& roh) {
    const MailNachricht m = mailAusBytes(roh);
    anhaenge_.clear();
    for (const MailDatei& d : m.anhaenge)
        anhaenge_.push_back(std::make_unique<EmlAnhang>(d.dateiname, d.inhalt));
    text_ = m.text.trimmed();
}

}  // namespace mivo::masters
