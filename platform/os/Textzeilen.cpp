#include "platform/os/Textzeilen.h"

#include "platform/os/Einlesegrenze.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace mivo::os {

namespace {

constexpr qsizetype kBlock = 256 * 1024;

// The first line end from `i` on, or a NUL byte when `nullbyte` (then the fault), else `n`;
// one loop per rule so that the common bytes cost one comparison.
template <bool jedesEnde, bool nullbyte>
qsizetype suchen(const char* d, qsizetype i, qsizetype n) {
    if constexpr (!jedesEnde && !nullbyte) {
        const void* lf = i < n ? std::memchr(d + i, '\n', std::size_t(n - i)) : nullptr;
        return lf ? static_cast<const char*>(lf) - d : n;
    } else {
        for (; i < n; ++i) {
            const uchar c = uchar(d[i]);
            if (c > '\r')
                continue;
            if (c == '\n' || (jedesEnde && c == '\r') || (nullbyte && c == 0))
                return i;
        }
        return n;
    }
}

using Suche = qsizetype (*)(const char* d, qsizetype i, qsizetype n);

Suche suche(const Zeilenregeln& r) {
    if (r.umbruch == Zeilenumbruch::JedesEnde)
        return r.nullbyteFehler ? suchen<true, true> : suchen<true, false>;
    return r.nullbyteFehler ? suchen<false, true> : suchen<false, false>;
}

}  // namespace

std::optional<QString> textdateiOeffnen(QFile& datei) {
    if (auto zuGross = zuGrossZumEinlesen(datei.fileName()))
        return zuGross;
    if (!datei.open(QIODevice::ReadOnly))
        return QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.").arg(QFileInfo(datei.fileName()).fileName());
    return std::nullopt;
}

Textzeilen::Textzeilen(QIODevice& quelle, Zeilenregeln regeln) : quelle_(quelle), regeln_(regeln), suchen_(suche(regeln)) {}

bool Textzeilen::abbrechen(const QString& text) {
    fehler_ = text;
    zeile_ = ende_ = QByteArrayView();
    return false;
}

bool Textzeilen::nachfuellen() {
    const qsizetype rest = fuellung_ - pos_;
    if (pos_ > 0 && rest > 0)
        std::memmove(puffer_.data(), puffer_.constData() + pos_, std::size_t(rest));
    fuellung_ = rest;
    pos_ = 0;
    // A line longer than a block grows the buffer; else it stays one block.
    if (puffer_.size() - fuellung_ < kBlock / 2)
        puffer_.resize(fuellung_ + kBlock);
    const qint64 n = quelle_.read(puffer_.data() + fuellung_, puffer_.size() - fuellung_);
    if (n < 0)
        return abbrechen(QStringLiteral("Die Datei kann ab Zeile %1 nicht gelesen werden.").arg(nummer_ + 1));
    eof_ = n == 0;
    fuellung_ += qsizetype(n);
    return true;
}

bool Textzeilen::naechste() {
    if (!fehler_.isEmpty())
        return false;
    qsizetype gesucht = 0;  // bytes after pos_ already known to hold no line end
    for (;;) {
        const char* d = puffer_.constData();
        const qsizetype i = suchen_(d, pos_ + gesucht, fuellung_);
        if (i < fuellung_ && d[i] == 0)
            return abbrechen(QStringLiteral("Zeile %1 enthält ein Nullbyte: Die Datei ist kein Text in der Windows-Codepage oder in "
                                            "UTF-8 (sondern etwa UTF-16 oder eine Binärdatei).")
                                 .arg(nummer_ + 1));
        const qsizetype laenge = i - pos_;
        if (regeln_.maxZeile > 0 && laenge > regeln_.maxZeile)
            return abbrechen(QStringLiteral("Zeile %1 ist länger als %2 Zeichen: Die Datei hat nicht das erwartete Format.")
                                 .arg(nummer_ + 1)
                                 .arg(regeln_.maxZeile));
        // The line goes on in the next block, or a CR at the block's end is the first half of CR LF.
        const bool offen = i == fuellung_ || (d[i] == '\r' && i + 1 == fuellung_);
        if (offen && !eof_) {
            gesucht = laenge;
            if (!nachfuellen())
                return false;
            continue;
        }
        if (i == fuellung_ && laenge == 0) {
            zeile_ = ende_ = QByteArrayView();
            return false;  // the end of the file
        }
        zeile_ = QByteArrayView(d + pos_, laenge);
        const qsizetype endeLaenge = i == fuellung_ ? 0 : d[i] == '\r' && i + 1 < fuellung_ && d[i + 1] == '\n' ? 2 : 1;
        ende_ = QByteArrayView(d + i, endeLaenge);
        pos_ = i + endeLaenge;
        if (++nummer_ == 1 && regeln_.ohneBom && zeile_.startsWith("\xEF\xBB\xBF"))
            zeile_ = zeile_.sliced(3);
        return true;
    }
}

bool Textzeilen::vonVorn() {
    if (!quelle_.seek(0))
        return false;
    pos_ = fuellung_ = 0;
    nummer_ = 0;
    eof_ = false;
    zeile_ = ende_ = QByteArrayView();
    fehler_.clear();
    return true;
}

}  // namespace mivo::os
