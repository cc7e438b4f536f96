#include "masters/EmlMail.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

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

// The value of a header (unfolded), empty when missing.
QByteArray kopfwert(const QByteArray& kopf, const char* name) {
    const QList<QByteArray> zeilen = QByteArray(kopf).replace("\r\n", "\n").split('\n');
    QByteArray wert;
    bool drin = false;
    for (const QByteArray& z : zeilen) {
        if (drin && !z.isEmpty() && (z.at(0) == ' ' || z.at(0) == '\t')) {
            wert += ' ' + z.trimmed();
            continue;
        }
        drin = false;
        const int dp = int(z.indexOf(':'));
        if (dp > 0 && z.left(dp).trimmed().compare(name, Qt::CaseInsensitive) == 0) {
            wert = z.mid(dp + 1).trimmed();
            drin = true;
        }
    }
    return wert;
}

QByteArray parameter(const QByteArray& wert, const char* name) {
    const QRegularExpression re(QStringLiteral("%1\\*?=\\s*(\"([^\"]*)\"|([^;\\s]+))").arg(QString::fromLatin1(name)),
                                QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(QString::fromUtf8(wert));
    if (!m.hasMatch())
        return {};
    return (m.captured(2).isEmpty() ? m.captured(3) : m.captured(2)).toUtf8();
}

QByteArray dekodieren(const QByteArray& inhalt, const QByteArray& kodierung) {
    const QByteArray k = kodierung.trimmed().toLower();
    if (k == "base64")
        return QByteArray::fromBase64(QByteArray(inhalt).replace("\r", "").replace("\n", ""));
    if (k == "quoted-printable") {
        QByteArray aus;
        const QByteArray t = QByteArray(inhalt).replace("=\r\n", "").replace("=\n", "");
        for (int i = 0; i < t.size(); ++i) {
            if (t.at(i) == '=' && i + 2 < t.size()) {
                bool ok = false;
                const int b = t.mid(i + 1, 2).toInt(&ok, 16);
                if (ok) {
                    aus += char(b);
                    i += 2;
                    continue;
                }
            }
            aus += t.at(i);
        }
        return aus;
    }
    return inhalt;
}

std::pair<QByteArray, QByteArray> trennen(const QByteArray& roh) {
    int ende = int(roh.indexOf("\r\n\r\n"));
    int laenge = 4;
    const int lf = int(roh.indexOf("\n\n"));
    if (ende < 0 || (lf >= 0 && lf < ende)) {
        ende = lf;
        laenge = 2;
    }
    if (ende < 0)
        return {roh, {}};
    return {roh.left(ende), roh.mid(ende + laenge)};
}

}  // namespace

bool EmlMail::laden(const QString& pfad) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    setzen(f.readAll());
    return true;
}

void EmlMail::setzen(const QByteArray& roh) {
    anhaenge_.clear();
    text_.clear();
    const auto [kopf, inhalt] = trennen(roh);
    teil(kopf, inhalt);
}

void EmlMail::teil(const QByteArray& kopf, const QByteArray& inhalt) {
    const QByteArray art = kopfwert(kopf, "Content-Type");
    const QByteArray grenze = parameter(art, "boundary");
    if (art.toLower().startsWith("multipart/") && !grenze.isEmpty()) {
        const QByteArray trenner = "--" + grenze;
        const QList<QByteArray> teile = inhalt.split('\n');
        QByteArray aktuell;
        bool drin = false;
        const auto abschliessen = [&] {
            if (drin) {
                const auto [k, i] = trennen(aktuell);
                teil(k, i);
            }
            aktuell.clear();
        };
        for (const QByteArray& zeile : teile) {
            const QByteArray z = zeile.endsWith('\r') ? zeile.chopped(1) : zeile;
            if (z == trenner || z == trenner + "--") {
                abschliessen();
                drin = z == trenner;
                continue;
            }
            if (drin)
                aktuell += zeile + '\n';
        }
        return;
    }
    const QByteArray daten = dekodieren(inhalt, kopfwert(kopf, "Content-Transfer-Encoding"));
    QByteArray name = parameter(kopfwert(kopf, "Content-Disposition"), "filename");
    if (name.isEmpty())
        name = parameter(art, "name");
    if (!name.isEmpty()) {
        anhaenge_.push_back(std::make_unique<EmlAnhang>(QString::fromUtf8(name), daten));
        return;
    }
    if (text_.isEmpty() && (art.isEmpty() || art.toLower().startsWith("text/plain"))) {
        const QByteArray zeichensatz = parameter(art, "charset").toLower();
        QStringDecoder dekoder(zeichensatz.isEmpty() ? "utf-8" : zeichensatz.constData());
        text_ = dekoder.isValid() ? QString(dekoder(daten)) : QString::fromLatin1(daten);
        text_ = text_.trimmed();
    }
}

}  // namespace mivo::masters
