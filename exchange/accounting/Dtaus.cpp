/*
 * Builds a DTAUS credit transfer file in memory, writes it to disk and fills the data row of its
 * cover sheet. Texts take one path: trimmed, transliterated by dtausText, checked by dtacheck, cut
 * or padded to 27 characters and turned into cp850 bytes. dtausErstellen joins one A record, the C
 * records and one E record and returns the control sums with them; a refusal in a row ends it
 * before `daten` is filled. dtausSpeichern and dtausBegleitblatt do not look at ok(), so that test
 * belongs before them.
 */
#include "exchange/accounting/Dtaus.h"

#include <QFileInfo>
#include <QSaveFile>

namespace mivo::exchange::accounting {

namespace {

constexpr int kTextBreite = 27;

bool imZeichensatz(QChar c) {
    static const QString erlaubt = QStringLiteral(" .,&-/+*$%ÄÖÜß");
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || erlaubt.contains(c);
}

// The characters the set holds, as their cp850 bytes; anything else was refused before.
QByteArray cp850(const QString& text) {
    // Each QChar gives exactly one byte, so a width in characters is also the width in bytes;
    // ASCII has the same codes in cp850 and Latin-1.
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'Ä': out += char(0x8E); break;
        case u'Ö': out += char(0x99); break;
        case u'Ü': out += char(0x9A); break;
        case u'ß': out += char(0xE1); break;
        default: out += char(c.toLatin1());
        }
    }
    return out;
}

QByteArray text(const QString& t, int breite) { return cp850(t.left(breite).leftJustified(breite, u' ')); }
QByteArray leer(int breite) { return QByteArray(breite, ' '); }
QByteArray nullen(int breite) { return QByteArray(breite, '0'); }
// Pads but never cuts: a value with more digits than `breite` would push the following fields to
// the right, hence the 11-digit check on the cents in dtausErstellen.
QByteArray zahl(qint64 wert, int breite) { return QByteArray::number(wert).rightJustified(breite, '0'); }

bool ziffern(const QString& t) {
    for (QChar c : t)
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    return true;
}

// Digits filled with "0" on the left to `breite`; empty when the value is no number that fits.
QString gefuellt(const QString& wert, int breite) {
    // A blank value passes and comes back as zeros: "" with 8 gives "00000000", " 1234567 " gives
    // "01234567". The callers therefore test for the number 0 as well.
    const QString t = wert.trimmed();
    if (!ziffern(t) || t.size() > breite)
        return {};
    return t.rightJustified(breite, u'0');
}

// The text for the file, or empty `fehler` untouched; refused characters named with the text.
QString dateitext(const QString& roh, QString& fehler) {
    const QString t = dtausText(roh.trimmed());
    const QString falsch = dtacheck(t);
    // The first message is kept, later ones do not replace it. The check sees the whole text, also
    // the part that is cut off after 27 characters.
    if (!falsch.isEmpty() && fehler.isEmpty())
        fehler = QStringLiteral("Der Text „%1“ enthält Zeichen, die in einer DTAUS-Datei nicht erlaubt sind: %2")
                     .arg(roh.trimmed(), falsch);
    return t;
}

}  // namespace

QString dtacheck(const QString& text) {
    QString falsch;
    for (QChar c : text)
        if (!imZeichensatz(c))
            falsch += c;
    return falsch;
}

QString dtausText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        // Per character, so that ß stays one letter (a whole-string upper case makes it "SS").
        const QChar gross = c == u'ß' ? c : c.toUpper();
        if (gross == u'Ä' || gross == u'Ö' || gross == u'Ü' || gross == u'ß' || gross.unicode() < 128) {
            out += gross;
            continue;
        }
        // Form D splits a letter into its base and its marks, and the marks are dropped. A letter
        // without such a split, like Ø, stays and is reported by dtacheck.
        QString zerlegt = QString(gross).normalized(QString::NormalizationForm_D);
        zerlegt.removeIf([](QChar z) { return z.category() == QChar::Mark_NonSpacing; });
        out += zerlegt;
    }
    return out;
}

DtausDatei dtausErstellen(const std::vector<DtausZeile>& zeilen, const DtausAbsender& absender, const QDate& heute) {
    DtausDatei datei;
    const QString sblz = gefuellt(absender.blz, 8);
    const QString skonto = gefuellt(absender.konto, 10);
    if (sblz.isEmpty() || sblz.toLongLong() == 0) {
        datei.fehler = QStringLiteral("Die BLZ des Absenders fehlt");
        return datei;
    }
    if (skonto.isEmpty() || skonto.toLongLong() == 0) {
        datei.fehler = QStringLiteral("Die Konto-Nr. des Absenders fehlt");
        return datei;
    }
    if (absender.name.trimmed().isEmpty()) {
        datei.fehler = QStringLiteral("Der Name des Absenders fehlt");
        return datei;
    }
    if (!absender.ausfuehrung.isValid()) {
        datei.fehler = QStringLiteral("Das Ausführungsdatum fehlt");
        return datei;
    }
    // Converted once for the A record and every C record. A refused character only fills `fehler`
    // here; the ok() test in the loop acts on it at the first row paid.
    const QByteArray name = text(dateitext(absender.name, datei.fehler), kTextBreite);

    // 7 + 8 + 8 + 27 + 6 + 4 + 10 + 25 + 8 + 24 + 1 = 128 bytes, the length the leading "0128"
    // states; a change to one width has to be balanced in another.
    QByteArray a = "0128AGK" + sblz.toLatin1() + nullen(8) + name + heute.toString(QStringLiteral("ddMMyy")).toLatin1() + leer(4) +
                   skonto.toLatin1() + leer(25) + absender.ausfuehrung.toString(QStringLiteral("ddMMyyyy")).toLatin1() + leer(24) + "1";
    QByteArray c;
    for (const DtausZeile& z : zeilen) {
        if (z.betrag.sign() <= 0)
            continue;
        const QString wer = z.empfaenger.trimmed();
        const QString blz = gefuellt(z.blz, 8);
        const QString konto = gefuellt(z.konto, 10);
        if (blz.isEmpty() || blz.toLongLong() == 0) {
            datei.fehler = QStringLiteral("Die BLZ von %1 fehlt oder ist keine Zahl mit höchstens 8 Ziffern").arg(wer);
            return datei;
        }
        if (konto.isEmpty() || konto.toLongLong() == 0) {
            datei.fehler = QStringLiteral("Die Konto-Nr. von %1 fehlt oder ist keine Zahl mit höchstens 10 Ziffern").arg(wer);
            return datei;
        }
        const QString schluessel = z.zahlart.trimmed();
        if (schluessel.size() != 2 || !ziffern(schluessel)) {
            datei.fehler = QStringLiteral("Die Zahlart von %1 muss zweistellig sein").arg(wer);
            return datei;
        }
        // Half away from zero to whole cents, then the digits without the point.
        bool zahlOk = false;
        // 12.345 becomes "12.35", then "1235", without floating point. Eleven digits allow at most
        // 999999999.99.
        const qint64 cent = z.betrag.toString(2).remove(u'.').toLongLong(&zahlOk);
        if (!zahlOk || QByteArray::number(cent).size() > 11) {
            datei.fehler = QStringLiteral("Der Betrag von %1 ist zu groß").arg(wer);
            return datei;
        }
        std::array<QByteArray, 4> v;
        for (std::size_t i = 0; i < v.size(); ++i)
            v[i] = text(dateitext(z.verwendung[i], datei.fehler), kTextBreite);
        const QByteArray empfaenger = text(dateitext(z.empfaenger, datei.fehler), kTextBreite);
        if (!datei.ok())
            return datei;
        ++datei.anzahl;
        datei.summeCent += cent;
        datei.summeBlz += blz.toLongLong();
        datei.summeKonto += konto.toLongLong();
        // The record fills three blocks of 128 bytes. The stated 274 is the fixed part of 187
        // bytes plus three extensions of 29 ("02" and 27 characters); the 11 and 99 blanks that
        // fill up the blocks are not counted.
        c += "0274C" + nullen(8) + blz.toLatin1() + konto.toLatin1() + nullen(13) + schluessel.toLatin1() + "000" + leer(1) + nullen(11) +
             sblz.toLatin1() + skonto.toLatin1() + zahl(cent, 11) + leer(3) + empfaenger + leer(8);
        // "03" is the number of extensions: v[0] has its place in the fixed part, v[1] to v[3]
        // need one each, written as blanks when empty.
        c += name + v[0] + "1" + leer(2) + "03" + "02" + v[1] + "02" + v[2] + leer(11);
        c += "02" + v[3] + leer(99);
    }
    const QByteArray e = "0128E" + leer(5) + zahl(datei.anzahl, 7) + nullen(13) + zahl(datei.summeKonto, 17) + zahl(datei.summeBlz, 17) +
                         zahl(datei.summeCent, 13) + leer(51);
    datei.daten = a + c + e;
    return datei;
}

bool dtausSpeichern(const QByteArray& daten, const QString& pfad, QString& fehler) {
    QSaveFile f(pfad);
    // Stops at the first step that fails. QSaveFile writes to a temporary file, and only commit()
    // puts it in the place of `pfad`; until then an existing file keeps its content.
    if (!f.open(QIODevice::WriteOnly) || f.write(daten) != daten.size() || !f.commit()) {
        fehler = QStringLiteral("Die Datei %1 konnte nicht geschrieben werden: %2").arg(pfad, f.errorString());
        return false;
    }
    return true;
}

report::Rows dtausBegleitblatt(const DtausDatei& datei, const DtausAbsender& absender, const QString& dateiname) {
    report::Rows rows(QStringLiteral("dtaus"), {QStringLiteral("bank"), QStringLiteral("erstellungsdatum"), QStringLiteral("datum"),
                                                 QStringLiteral("anzahlds"), QStringLiteral("summe_c12"), QStringLiteral("summe_ktonr"),
                                                 QStringLiteral("summe_blz"), QStringLiteral("konto"), QStringLiteral("diskno"),
                                                 QStringLiteral("filename"), QStringLiteral("absender")});
    // The values follow the order of the column names above. The account goes in without the
    // file's leading zeros, and 123456 cents become 1234.56.
    rows.addRow({expr::Value(absender.bank.trimmed()), expr::Value(QDate()), expr::Value(absender.ausfuehrung),
                 expr::Value(datei.anzahl), expr::Value(db::Decimal::fromParts(datei.summeCent, 2)), expr::Value(datei.summeKonto),
                 expr::Value(datei.summeBlz), expr::Value(absender.konto.trimmed()), expr::Value(1),
                 expr::Value(QFileInfo(dateiname).fileName()), expr::Value(dtausText(absender.name.trimmed()))});
    return rows;
}

}  // namespace mivo::exchange::accounting
