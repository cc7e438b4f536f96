#pragma once

// Reading vCard files (2.1, 3.0, 4.0) by their grammar, line by line: no line, value or card
// is held beyond the limits below, whatever the file holds.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

#include <optional>
#include <vector>

class QIODevice;

namespace mivo::masters::exchange {

// The longest line, also after unfolding: room for a photo of some megabytes in Base64.
inline constexpr qsizetype kVcardZeilengrenze = 8LL * 1024 * 1024;
// The most properties one card may have; a hostile card of endless numbers stops here.
inline constexpr int kVcardEigenschaftenGrenze = 5000;

// The physical lines of a file: any line end (CR LF, LF, CR), a byte-order mark of UTF-8,
// UTF-16 or UTF-32 (the text of the latter two comes out as UTF-8), UTF-16 or UTF-32 without
// one when the file starts with "B". A NUL byte, a line above the limit or broken UTF-16
// ends the reading with fehler().
class VcardZeilen {
public:
    explicit VcardZeilen(QIODevice& quelle, qsizetype grenze = kVcardZeilengrenze);
    // The next line without its end; false at the end of the file or on a fault.
    bool naechste(QByteArray& zeile);
    int nummer() const { return nummer_; }
    const QString& fehler() const { return fehler_; }
    // The file said it is Unicode (byte-order mark or UTF-16/32): its text is UTF-8 here.
    bool unicode() const { return unicode_; }

private:
    bool nachfuellen();

    QIODevice& quelle_;
    qsizetype grenze_;
    QByteArray block_, puffer_;
    qsizetype pos_ = 0;
    std::optional<QStringDecoder> dekoder_;
    bool anfang_ = true, crDavor_ = false, unicode_ = false;
    int nummer_ = 0;
    QString fehler_;
};

// Where the cards of a file begin and end, line by line: "BEGIN:VCARD" and "END:VCARD" in any
// case, a group before them. A BEGIN inside a card nests (2.1 writes an agent's card so) only
// right after an empty AGENT; else the card before had no end and this line opens the next.
class VcardAbschnitte {
public:
    enum class Schritt { Aussen, Anfang, Innen, Verschachtelt, Ende, Abbruch };
    Schritt zeile(const QByteArray& zeile);

private:
    int tiefe_ = 0;
    bool agent_ = false;
};

enum class VcardName { Sonstige, N, FN, ORG, TITLE, BDAY, TEL, EMAIL, URL, ADR, NOTE, PHOTO, VERSION };
enum VcardTyp : unsigned { TypWork = 1, TypHome = 2, TypCell = 4, TypFax = 8, TypPager = 16, TypVoice = 32 };
enum class VcardKodierung { Text, QuotedPrintable, Base64 };

// One property after unfolding, its parameters in every form the versions write: 2.1 bare
// words (TEL;WORK;VOICE), TYPE=a,b and repeated TYPE= (3.0), quoted lists and PREF=n (4.0).
// The group ("item1." of Apple's cards) is dropped. Its value lies in the card's bytes.
struct VcardEigenschaft {
    VcardName name = VcardName::Sonstige;
    unsigned typen = 0;  // VcardTyp bits
    int pref = 0;        // 1 for the type PREF, n for PREF=n (1 first); 0 none
    VcardKodierung kodierung = VcardKodierung::Text;
    bool einzelbyte = false;  // CHARSET= names a one-byte set
    bool uri = false;         // VALUE=URI
    QByteArray bildformat;    // JPEG, PNG, GIF of a photo's type, upper case
    qsizetype von = 0, bis = 0;

    bool hat(VcardTyp t) const { return (typen & t) != 0; }
};

struct VcardKarte {
    QByteArray version;
    int zeile = 0;  // where BEGIN:VCARD stands
    std::vector<VcardEigenschaft> eigenschaften;
    QByteArray werte;  // the values of the properties one after the other

    QByteArrayView roh(const VcardEigenschaft& e) const { return QByteArrayView(werte).sliced(e.von, e.bis - e.von); }
    // The value's bytes with quoted-printable undone, the escapes still in place.
    QByteArray bytes(const VcardEigenschaft& e) const;
    // The value as text in its charset, the escapes still in place.
    QString text(const VcardEigenschaft& e) const;
};

// The cards of a file one after the other.
class VcardLeser {
public:
    explicit VcardLeser(QIODevice& quelle);
    // The next card; nullopt at the end of the file, or when the card cannot be read: then
    // fehler() says why in German (empty at a clean end after a card).
    std::optional<VcardKarte> naechste();
    // Reads on to the end and counts the cards that begin there; stops at a fault (fehler()).
    int restZaehlen();
    const QString& fehler() const { return fehler_; }

private:
    bool physisch(QByteArray& zeile);
    bool logisch(QByteArray& zeile);

    VcardZeilen zeilen_;
    VcardAbschnitte abschnitte_;
    QByteArray vorschau_;
    bool vorschauDa_ = false;
    bool erste_ = true;
    int zeileVon_ = 0;
    QString fehler_;
};

// Quoted-printable undone; a "=" not followed by two hex digits stays as it is.
QByteArray vcardQpDekodiert(QByteArrayView roh);
// Bytes as text: UTF-8 where they are UTF-8 (unless `einzelbyte`), else Windows-1252, the
// letters the address books of this region write.
QString vcardDekodiert(QByteArrayView bytes, bool einzelbyte);

}  // namespace mivo::masters::exchange
