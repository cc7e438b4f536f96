#pragma once

#include <QByteArray>
#include <QStringView>

#include <string_view>

namespace mivo::officefile {

// Writes a large XML part straight into one growing UTF-8 buffer: markup as given, whole
// numbers, numbers as the spreadsheet reads them, cell references and escaped text. A sheet of a
// million cells costs a fraction of a general XML writer this way.
class XmlBytes {
public:
    explicit XmlBytes(qsizetype erwartet = 4096);

    // Markup as it stands, not escaped.
    void roh(std::string_view markup);
    void ganz(long long n);
    // A number with 15 significant digits, as the spreadsheet stores it ("0" for -0, "1e+15");
    // false and nothing written for infinity and NaN, which no cell can hold.
    bool zahl(double x);
    // The reference of a cell, both counted from 0: (0, 0) is "A1".
    void zelle(int zeile, int spalte);
    // Text with <, >, & and " escaped; characters XML cannot carry (controls other than tab,
    // newline and carriage return, U+FFFE, U+FFFF) are left out, a lone surrogate becomes U+FFFD.
    void text(QStringView text);

    // The bytes written; the writer is empty afterwards.
    QByteArray fertig();

private:
    void platz(qsizetype n) {
        if (ende_ - p_ < n)
            wachsen(n);
    }
    void wachsen(qsizetype n);
    QByteArray puffer_;
    char* p_ = nullptr;
    char* ende_ = nullptr;
};

}  // namespace mivo::officefile
