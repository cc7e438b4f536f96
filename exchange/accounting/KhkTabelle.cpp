#include "exchange/accounting/KhkTabelle.h"

#include "platform/ini/Cp1252.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace mivo::exchange::accounting {

QString khkTitel(const QString& kopf) {
    QString t = kopf;
    t.remove(u'\r');
    t.remove(u'\n');
    return t.trimmed().toUpper();
}

int KhkTabelle::spalte(const QString& name) const { return titel.value(khkTitel(name), -1); }

std::vector<int> KhkTabelle::datenZeilen() const {
    std::vector<int> out;
    for (int i = 0; i < blatt.zeilenAnzahl(); ++i)
        if (blatt.zeilenNummer(i) > 0 && !blatt.leer(i))
            out.push_back(i);
    return out;
}

QString KhkTabelle::text(int zeile, int s) const { return s < 0 ? QString() : blatt.text(zeile, s); }

std::optional<db::Decimal> KhkTabelle::zahl(int zeile, int s) const {
    if (s < 0)
        return std::nullopt;
    const QVariant v = blatt.zelle(zeile, s);
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        if (!std::isfinite(d))
            return std::nullopt;
        // A sheet holds binary fractions: 12.5 stays 12.5, 0.1 is not 0.1000000000000000055.
        return db::Decimal::parse(QString::number(d, 'g', 15));
    }
    if (!csv)
        return std::nullopt;
    const QString t = v.toString().trimmed();
    if (t.isEmpty())
        return std::nullopt;
    return db::Decimal::parse(t);
}

bool leseKhkCsv(const QByteArray& inhalt, articles::Arbeitsblatt& blatt, QString& fehler) {
    const QString text = ini::decodeCp1252(inhalt);
    int zeile = 0, spalte = 0;
    QString feld;
    bool inQuotes = false, warQuote = false;
    const auto ablegen = [&] {
        if (!feld.isEmpty() || warQuote)
            blatt.setze(zeile, spalte, feld);
        feld.clear();
        warQuote = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (inQuotes) {
            if (c == u'"') {
                if (i + 1 < text.size() && text.at(i + 1) == u'"') {
                    feld += c;
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                feld += c;
            }
        } else if (c == u'"') {
            inQuotes = true;
            warQuote = true;
        } else if (c == u';') {
            ablegen();
            ++spalte;
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            ablegen();
            ++zeile;
            spalte = 0;
        } else {
            feld += c;
        }
        if (zeile >= articles::kMaxZeilen || spalte >= articles::kMaxSpalten || blatt.zellenAnzahl() > articles::kMaxZellen) {
            fehler = QStringLiteral("Die Datei ist zu groß, um eingelesen zu werden.");
            return false;
        }
    }
    if (inQuotes) {
        fehler = QStringLiteral("In Zeile %1 ist ein Anführungszeichen nicht geschlossen.").arg(zeile + 1);
        return false;
    }
    ablegen();
    return true;
}

KhkTabelleLesen leseKhkTabelle(const QString& datei) {
    const QString name = QFileInfo(datei).fileName();
    const QString art = QFileInfo(datei).suffix().toUpper();
    KhkTabelleLesen r;
    KhkTabelle t;
    if (art == u"CSV") {
        QFile f(datei);
        if (!f.open(QIODevice::ReadOnly)) {
            r.fehler = QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(name, f.errorString());
            return r;
        }
        if (f.size() > articles::kMaxTeilBytes) {
            r.fehler = QStringLiteral("Die Datei \"%1\" ist zu groß, um eingelesen zu werden.").arg(name);
            return r;
        }
        QString fehler;
        if (!leseKhkCsv(f.readAll(), t.blatt, fehler)) {
            r.fehler = QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(name, fehler);
            return r;
        }
        t.csv = true;
    } else if (art == u"XLS" || art == u"XLSX") {
        QFile f(datei);
        if (!f.open(QIODevice::ReadOnly)) {
            r.fehler = QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(name, f.errorString());
            return r;
        }
        // The content decides: a workbook saved under the other extension still reads.
        const bool zip = f.peek(2) == "PK";
        f.close();
        articles::BlattLesen gelesen = zip ? articles::leseXlsx(datei) : articles::leseXls(datei);
        if (!gelesen.blatt) {
            r.fehler = gelesen.fehler.isEmpty() ? QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.").arg(name) : gelesen.fehler;
            return r;
        }
        t.blatt = std::move(*gelesen.blatt);
    } else {
        r.fehler = QStringLiteral("Die Datei \"%1\" ist keine CSV-, XLS- oder XLSX-Datei.").arg(name);
        return r;
    }
    if (t.blatt.zeilenAnzahl() > 0 && t.blatt.zeilenNummer(0) == 0)
        for (const auto& [spalte, wert] : t.blatt.zeilen.front().zellen)
            t.titel.insert(khkTitel(t.blatt.text(0, spalte)), spalte);  // cells by column: the rightmost wins
    r.tabelle = std::move(t);
    return r;
}

}  // namespace mivo::exchange::accounting
