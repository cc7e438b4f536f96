#pragma once
// An outside text file read one line at a time in blocks, so that a reader holds one block and
// the line it works on, not the file: the bytes of each line without its break, decoding left
// to the reader (ini::decodeUtf8OrCp1252 for the usual mix of UTF-8 and the Windows code page).
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

class QFile;
class QIODevice;

namespace mivo::os {

// Far longer than any line of the record formats (bank statements, account lists, exports of
// the accounting package); a longer one means the file is of another kind.
inline constexpr qsizetype kMaxTextzeile = 64 * 1024;

// Opens an outside file for reading, refused with a German message naming the file when it is
// above the shared limit (os::zuGrossZumEinlesen) or cannot be opened.
std::optional<QString> textdateiOeffnen(QFile& datei);

enum class Zeilenumbruch {
    Zeilenvorschub,  // LF ends a line; a CR before it stays in the line
    JedesEnde,       // CR LF, CR and LF each end a line
};

// What the file's kind allows; the defaults take any bytes as they are.
struct Zeilenregeln {
    Zeilenumbruch umbruch = Zeilenumbruch::JedesEnde;
    qsizetype maxZeile = 0;       // a longer line is a fault; 0 for any length
    bool nullbyteFehler = false;  // a NUL byte is a fault (UTF-16, a binary file), else part of the line
    bool ohneBom = false;         // a UTF-8 byte order mark before the first line is dropped
};

// The record formats of the accounting interfaces and the bank code directory: every break,
// lines up to kMaxTextzeile, no NUL byte (8-bit text only), a leading byte order mark dropped.
inline constexpr Zeilenregeln kSatzdateiRegeln{Zeilenumbruch::JedesEnde, kMaxTextzeile, true, true};

class Textzeilen {
public:
    explicit Textzeilen(QIODevice& quelle, Zeilenregeln regeln = {});

    // The next line; false at the end of the file or on a fault (fehler() then says which). A
    // file that ends with a break has no empty line after it.
    bool naechste();
    // zeile() and ende() point into the block and hold until the next naechste().
    QByteArrayView zeile() const { return zeile_; }
    // How the line ended: "\r\n", "\n", "\r", or empty for a last line without a break.
    QByteArrayView ende() const { return ende_; }
    bool ohneUmbruch() const { return ende_.isEmpty(); }
    // The number of the line last given, from 1.
    qint64 nummer() const { return nummer_; }
    // German, naming the line: a line above the length, a NUL byte, or a read error.
    const QString& fehler() const { return fehler_; }
    // From the first line again (the device must be able to seek).
    bool vonVorn();

private:
    bool nachfuellen();
    bool abbrechen(const QString& text);

    QIODevice& quelle_;
    const Zeilenregeln regeln_;
    qsizetype (*const suchen_)(const char* d, qsizetype i, qsizetype n);  // the next line end the rules know, from i
    QByteArray puffer_;
    qsizetype pos_ = 0, fuellung_ = 0;  // the unread bytes of puffer_
    bool eof_ = false;
    QByteArrayView zeile_, ende_;
    qint64 nummer_ = 0;
    QString fehler_;
};

}  // namespace mivo::os
