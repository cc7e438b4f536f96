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

// A line of plain ASCII is scanned in its bytes (decoding would only widen them); another is
// decoded first and scanned in its characters. The same grammar runs over both.
bool nurAscii(QByteArrayView b) {
    uchar oder = 0;
    for (const char c : b)  // no early exit: the loop vectorises
        oder |= uchar(c);
    return oder < 0x80;
}
char16_t zeichen(char c) { return uchar(c); }
char16_t zeichen(QChar c) { return c.unicode(); }
QString stueck(const char* p, qsizetype n) { return QString::fromLatin1(p, n); }
QString stueck(const QChar* p, qsizetype n) { return QString(p, n); }
// Cells are short: a plain loop beats the general comparison's dispatch.
template <class C>
bool gleich(const QString& s, const C* p, qsizetype n) {
    if (s.size() != n)
        return false;
    const QChar* d = s.constData();
    for (qsizetype i = 0; i < n; ++i)
        if (d[i].unicode() != zeichen(p[i]))
            return false;
    return true;
}
void anhaengen(QString& s, const char* p, qsizetype n) { s.append(QLatin1StringView(p, n)); }
void anhaengen(QString& s, const QChar* p, qsizetype n) { s.append(p, n); }

// The CSV grammar over the file's lines: a quoted field keeps the line ends inside it. A cell
// is made once at its final size where it lies in one line, which is nearly every cell.
class CsvLeser {
public:
    CsvLeser(articles::Arbeitsblatt& blatt, QString& fehler) : blatt_(blatt), fehler_(fehler), abseits_(blatt.zeilen.empty()) {}

    // A fault keeps in the sheet what was read up to it.
    bool lesen(QIODevice& quelle) {
        const bool ok = zeilenLesen(quelle);
        uebernehmen();
        if (abseits_)
            blatt_.zeilen = std::move(fertig_);
        return ok;
    }

private:
    bool zeilenLesen(QIODevice& quelle) {
        os::Textzeilen zeilen(quelle, os::kSatzdateiRegeln);
        QString text;
        while (zeilen.naechste()) {
            if (!inQuotes_)
                feldAnfang_ = int(zeilen.nummer());
            const QByteArrayView z = zeilen.zeile();
            bool ok = true;
            if (nurAscii(z)) {
                ok = zeileLesen(z.data(), z.size());
            } else {
                ini::decodeUtf8OrCp1252(z, text);
                ok = zeileLesen(text.constData(), text.size());
            }
            if (!ok)
                return false;
            if (zeilen.ende().isEmpty())
                break;  // the last line, without an end
            if (inQuotes_) {
                feld_ += QLatin1StringView(zeilen.ende());
                if (feld_.size() > kMaxCsvFeld)
                    return nichtGeschlossen();
                continue;
            }
            ablegen();
            uebernehmen();
            ++zeile_;
            spalte_ = 0;
            if (zuGross())
                return false;
        }
        if (!zeilen.fehler().isEmpty()) {
            fehler_ = zeilen.fehler();
            return false;
        }
        if (inQuotes_)
            return nichtGeschlossen();
        ablegen();
        uebernehmen();
        return !zuGross();
    }

    // The text of a cell that lies in one piece of the line. An export repeats a column's value
    // row after row (units, accounts, groups): then the text of the cell above (in the last row
    // present) is shared.
    template <class C>
    QString zellText(const C* p, qsizetype n) {
        if (const auto& oben = abseits_ ? fertig_ : blatt_.zeilen; n > 0 && !oben.empty()) {
            const auto& zellen = oben.back().zellen;
            while (obenZelle_ < zellen.size() && zellen[obenZelle_].first < spalte_)
                ++obenZelle_;
            if (obenZelle_ < zellen.size() && zellen[obenZelle_].first == spalte_) {
                const QVariant& v = zellen[obenZelle_].second;
                if (v.typeId() == QMetaType::QString && gleich(*static_cast<const QString*>(v.constData()), p, n))
                    return *static_cast<const QString*>(v.constData());
            }
        }
        return stueck(p, n);
    }

    template <class C>
    bool zeileLesen(const C* t, qsizetype n) {
        for (qsizetype i = 0; i < n;) {
            if (inQuotes_) {
                qsizetype q = i;
                while (q < n && zeichen(t[q]) != u'"')
                    ++q;
                anhaengen(feld_, t + i, q - i);
                if (q == n)
                    break;
                inQuotes_ = q + 1 < n && zeichen(t[q + 1]) == u'"';  // "" inside quotes is a quote
                if (inQuotes_)
                    feld_ += u'"';
                i = q + (inQuotes_ ? 2 : 1);
                continue;
            }
            qsizetype j = i;
            while (j < n && zeichen(t[j]) != u'"' && zeichen(t[j]) != u';')
                ++j;
            if (j == i && j < n && zeichen(t[j]) == u'"' && !warQuote_) {
                // A field that is one quoted text, closed before the next ";" or the line's end.
                qsizetype q = j + 1;
                while (q < n && zeichen(t[q]) != u'"')
                    ++q;
                if (q < n && (q + 1 == n || zeichen(t[q + 1]) == u';')) {
                    feld_ = zellText(t + j + 1, q - j - 1);
                    warQuote_ = true;
                    if (q + 1 == n)
                        break;
                    if (!feldEnde())
                        return false;
                    i = q + 2;
                    continue;
                }
            }
            if (feld_.isEmpty())
                feld_ = zellText(t + i, j - i);
            else
                anhaengen(feld_, t + i, j - i);
            if (j == n)
                break;
            if (zeichen(t[j]) == u'"') {
                inQuotes_ = true;
                warQuote_ = true;
            } else if (!feldEnde()) {
                return false;
            }
            i = j + 1;
        }
        return true;
    }

    bool zuGross() {
        const qsizetype zellen = blatt_.zellenAnzahl() + qsizetype(offen_.size());  // with the row's cells still waiting
        if (zeile_ < articles::kMaxZeilen && spalte_ < articles::kMaxSpalten && zellen <= articles::kMaxZellen)
            return false;
        fehler_ = QStringLiteral("Die Datei ist zu groß, um eingelesen zu werden.");
        return true;
    }

    bool nichtGeschlossen() {
        fehler_ = QStringLiteral("In Zeile %1 ist ein Anführungszeichen nicht geschlossen.").arg(feldAnfang_);
        return false;
    }

    void ablegen() {
        if (!feld_.isEmpty() || warQuote_)
            offen_.emplace_back(spalte_, std::exchange(feld_, QString()));
        feld_.clear();
        warQuote_ = false;
    }

    // The row's cells into the sheet, once its end tells how many there are.
    void uebernehmen() {
        if (abseits_ && !offen_.empty()) {
            blatt_.zeilen.push_back({zeile_, {}});
            blatt_.zeilen.back().zellen.reserve(offen_.size());
        }
        for (std::size_t k = 0; k < offen_.size(); ++k) {
            blatt_.setze(zeile_, offen_[k].first, offen_[k].second);
            if (k == 0 && !abseits_)
                blatt_.zeilen.back().zellen.reserve(offen_.size());
        }
        offen_.clear();
        obenZelle_ = 0;
        if (abseits_ && !blatt_.zeilen.empty()) {
            fertig_.push_back(std::move(blatt_.zeilen.back()));
            blatt_.zeilen.pop_back();
        }
    }

    // A ";" outside quotes.
    bool feldEnde() {
        ablegen();
        ++spalte_;
        return !zuGross();
    }

    articles::Arbeitsblatt& blatt_;
    QString& fehler_;
    int zeile_ = 0, spalte_ = 0, feldAnfang_ = 1;
    std::vector<std::pair<int, QString>> offen_;  // the cells of the row being read, by column
    // The rows read wait apart while the sheet holds only the one being set, so that setting a
    // cell does not search the rows before it; for a sheet given with rows, they stay in it.
    const bool abseits_;
    std::vector<articles::Arbeitsblatt::Zeile> fertig_;
    std::size_t obenZelle_ = 0;  // how far the walk through the cells of the row above has got
    QString feld_;
    bool inQuotes_ = false, warQuote_ = false;
};

bool csvLesen(QIODevice& quelle, articles::Arbeitsblatt& blatt, QString& fehler) { return CsvLeser(blatt, fehler).lesen(quelle); }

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
