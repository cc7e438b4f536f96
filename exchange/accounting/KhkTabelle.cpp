#include "exchange/accounting/KhkTabelle.h"

#include "platform/ini/Cp1252.h"
#include "platform/os/Textzeilen.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <utility>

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

namespace {

// Longer than a spreadsheet cell may be; a longer field is a quote left open.
constexpr qsizetype kMaxCsvFeld = 64 * 1024;

// The CSV grammar over the file's lines: a quoted field keeps the line ends inside it.
bool csvLesen(QIODevice& quelle, articles::Arbeitsblatt& blatt, QString& fehler) {
    os::Textzeilen zeilen(quelle, os::kSatzdateiRegeln);
    int zeile = 0, spalte = 0, feldAnfang = 1;
    QString feld;
    bool inQuotes = false, warQuote = false;
    const auto zuGross = [&] {
        if (zeile < articles::kMaxZeilen && spalte < articles::kMaxSpalten && blatt.zellenAnzahl() <= articles::kMaxZellen)
            return false;
        fehler = QStringLiteral("Die Datei ist zu groß, um eingelesen zu werden.");
        return true;
    };
    const auto ablegen = [&] {
        if (!feld.isEmpty() || warQuote) {
            blatt.setze(zeile, spalte, std::exchange(feld, QString()));
            // The rows after the titles have about as many cells: room for them at once.
            if (auto& zellen = blatt.zeilen.back().zellen; zeile > 0 && zellen.size() == 1 && blatt.zeilen.front().nummer == 0 &&
                                                               !blatt.zeilen.front().zellen.empty())
                zellen.reserve(std::size_t(blatt.zeilen.front().zellen.back().first + 1));
        }
        feld.clear();
        warQuote = false;
    };
    QString text;
    while (zeilen.naechste()) {
        ini::decodeUtf8OrCp1252(zeilen.zeile(), text);
        if (!inQuotes)
            feldAnfang = int(zeilen.nummer());
        const QStringView t(text);
        for (qsizetype i = 0; i < t.size();) {
            if (inQuotes) {
                const qsizetype q = t.indexOf(u'"', i);
                if (q < 0) {
                    feld += t.mid(i);
                    break;
                }
                feld += t.mid(i, q - i);
                inQuotes = q + 1 < t.size() && t[q + 1] == u'"';  // "" inside quotes is a quote
                if (inQuotes)
                    feld += u'"';
                i = q + (inQuotes ? 2 : 1);
                continue;
            }
            qsizetype j = i;
            while (j < t.size() && t[j] != u'"' && t[j] != u';')
                ++j;
            if (feld.isEmpty())
                feld = t.mid(i, j - i).toString();  // the common cell: exactly its size
            else
                feld += t.mid(i, j - i);
            if (j == t.size())
                break;
            if (t[j] == u'"') {
                inQuotes = true;
                warQuote = true;
            } else {
                ablegen();
                ++spalte;
                if (zuGross())
                    return false;
            }
            i = j + 1;
        }
        if (zeilen.ende().isEmpty())
            break;  // the last line, without an end
        if (inQuotes) {
            feld += QLatin1String(zeilen.ende());
            if (feld.size() > kMaxCsvFeld) {
                fehler = QStringLiteral("In Zeile %1 ist ein Anführungszeichen nicht geschlossen.").arg(feldAnfang);
                return false;
            }
            continue;
        }
        ablegen();
        ++zeile;
        spalte = 0;
        if (zuGross())
            return false;
    }
    if (!zeilen.fehler().isEmpty()) {
        fehler = zeilen.fehler();
        return false;
    }
    if (inQuotes) {
        fehler = QStringLiteral("In Zeile %1 ist ein Anführungszeichen nicht geschlossen.").arg(feldAnfang);
        return false;
    }
    ablegen();
    return !zuGross();
}

}  // namespace

bool leseKhkCsv(const QByteArray& inhalt, articles::Arbeitsblatt& blatt, QString& fehler) {
    QByteArray kopie = inhalt;  // shared, not copied
    QBuffer puffer(&kopie);
    puffer.open(QIODevice::ReadOnly);
    return csvLesen(puffer, blatt, fehler);
}

KhkTabelleLesen leseKhkTabelle(const QString& datei) {
    const QString name = QFileInfo(datei).fileName();
    const QString art = QFileInfo(datei).suffix().toUpper();
    KhkTabelleLesen r;
    KhkTabelle t;
    if (art != u"CSV" && art != u"XLS" && art != u"XLSX") {
        r.fehler = QStringLiteral("Die Datei \"%1\" ist keine CSV-, XLS- oder XLSX-Datei.").arg(name);
        return r;
    }
    QFile f(datei);
    if (const auto fehler = os::textdateiOeffnen(f)) {
        r.fehler = *fehler;
        return r;
    }
    if (art == u"CSV") {
        QString fehler;
        if (!csvLesen(f, t.blatt, fehler)) {
            r.fehler = QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(name, fehler);
            return r;
        }
        t.csv = true;
    } else {
        // The content decides: a workbook saved under the other extension still reads.
        const bool zip = f.peek(2) == "PK";
        f.close();
        articles::BlattLesen gelesen = zip ? articles::leseXlsx(datei) : articles::leseXls(datei);
        if (!gelesen.blatt) {
            r.fehler = gelesen.fehler.isEmpty() ? QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.").arg(name) : gelesen.fehler;
            return r;
        }
        t.blatt = std::move(*gelesen.blatt);
    }
    if (t.blatt.zeilenAnzahl() > 0 && t.blatt.zeilenNummer(0) == 0)
        for (const auto& [spalte, wert] : t.blatt.zeilen.front().zellen)
            t.titel.insert(khkTitel(t.blatt.text(0, spalte)), spalte);  // cells by column: the rightmost wins
    r.tabelle = std::move(t);
    return r;
}

}  // namespace mivo::exchange::accounting
