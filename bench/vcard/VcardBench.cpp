// The vCard reader on a file of MIVO_BENCH_CARDS cards (default 100,000) in the shapes three
// kinds of address book write: 2.1 with bare types, Windows-1252 and a quoted-printable note
// over soft breaks; 3.0 with TYPE= lists, groups and a folded line; 4.0 with quoted type lists,
// PREF and tel: URIs; every hundredth card with a small photo in folded Base64. Ours: every card
// read and mapped onto the address's fields and number kinds. Bare: the same file read line by
// line without parsing (QFile::readLine, goal: at most 5x); for comparison also line by line
// into one reused buffer, the least a line reader can do.
#include "bench/support/BenchSupport.h"
#include "masters/exchange/VcardDeutung.h"
#include "masters/exchange/VcardLeser.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <stdexcept>

using namespace mivo;

namespace {

// Datei writes this many cards and allesGelesen() expects this many back, so both take the count
// from here.
int karten() { return bench::sizeFromEnvironment("MIVO_BENCH_CARDS", 100000, 100); }

// i modulo 3 picks the shape, and i itself goes into names, numbers and addresses so that the
// cards differ. As 100 leaves 1 when divided by 3, the photo cards run through the shapes in turn:
// card 0 has the first, card 100 the second, card 200 the third.
QByteArray karte(int i) {
    const QByteArray n = QByteArray::number(i);
    QByteArray k;
    switch (i % 3) {
    case 0:
        // The hex escapes are single Windows-1252 bytes. Such an escape swallows every hex digit
        // that follows, so a letter from a to f must not stand directly behind one. The = at the
        // line end in NOTE is a soft break: the space opening the next line belongs to the text.
        k = "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=Windows-1252:M\xfcller " + n + ";J\xf6rg;;Herr\r\nFN:M\xfcller " + n +
            "\r\nORG:M\xfcller Bau GmbH;Einkauf\r\nTITLE:Eink\xe4ufer\r\nTEL;WORK;VOICE:030 " + n + "\r\nTEL;CELL;VOICE:0170 " + n +
            "\r\nTEL;WORK;FAX:030 " + n + "-9\r\nEMAIL;PREF;INTERNET:joerg" + n + "@example.org\r\n"
            "ADR;WORK;ENCODING=QUOTED-PRINTABLE:;;Hauptstr. " + n + "=0D=0AHinterhaus;Berlin;;10115;Deutschland\r\n"
            "NOTE;ENCODING=QUOTED-PRINTABLE:Gro=DFkunde seit 1990, beliefert wird =FCber das Lager Nord, Anfragen bitte=\r\n"
            " an den Einkauf.\r\nBDAY:19700512\r\nREV:20240305T140709Z\r\nEND:VCARD\r\n";
        break;
    case 1:
        // Here the space opening a continuation line is the fold mark and drops out, so the blank
        // before the break keeps the two words of the note apart.
        k = "BEGIN:VCARD\r\nVERSION:3.0\r\nPRODID:-//Apple Inc.//macOS 14.0//EN\r\nN:Weber " + n + ";Klara;;;\r\nFN:Klara Weber " + n +
            "\r\nORG:Weber Metall;\r\nitem1.EMAIL;type=INTERNET;type=pref:klara" + n + "@example.org\r\nitem1.X-ABLabel:_$!<Other>!$_\r\n"
            "TEL;type=CELL;type=VOICE;type=pref:+49 171 " + n + "\r\nTEL;type=WORK;type=VOICE:+49 711 " + n + "\r\n"
            "item2.ADR;type=WORK;type=pref:;;Am Hang " + n + ";Esslingen;;73728;Deutschland\r\nitem2.X-ABADR:de\r\n"
            "NOTE:Ansprechpartnerin f\xc3\xbcr Blechteile\\, Termine nur vormittags\\nRückruf über die Zentrale erbeten und \r\n"
            " Angebote per E-Mail.\r\nUID:" + n + "-3f2a\r\nEND:VCARD\r\n";
        break;
    default:
        k = "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Dr. Hans Schmidt " + n + "\r\nN:Schmidt " + n + ";Hans;;Dr.;MBA\r\n"
            "TEL;VALUE=uri;TYPE=\"voice,work\";PREF=1:tel:+49-89-" + n + "\r\nTEL;VALUE=uri;TYPE=\"cell,text\":tel:+49-160-" + n + "\r\n"
            "EMAIL;TYPE=work:hans" + n + "@example.org\r\nURL:https://example.org/" + n + "\r\n"
            "ADR;TYPE=work;LABEL=\"Leopoldstr. 1\\n80802 M\xc3\xbcnchen\":;;Leopoldstr. " + n + ";M\xc3\xbcnchen;;80802;Germany\r\n"
            "BDAY:1965-03-04\r\nEND:VCARD\r\n";
    }
    if (i % 100 == 0) {
        // 600 bytes give 800 Base64 characters without padding; cut at 74 they make ten full
        // pieces and a last one of 60.
        const QByteArray b64 = QByteArray(600, char(i & 0xFF)).toBase64();
        QByteArray foto = "PHOTO;ENCODING=b;TYPE=JPEG:";
        for (qsizetype p = 0; p < b64.size(); p += 74)
            foto += (p ? "\r\n " : "") + b64.mid(p, 74);
        // The last 11 bytes of each shape are END:VCARD with its line break, so the photo lands
        // inside the card. A shape that ended differently would need another offset.
        k.insert(k.size() - 11, foto + "\r\n");
    }
    return k;
}

struct Datei {
    Datei() {
        pfad = dir.filePath(QStringLiteral("karten.vcf"));
        QFile f(pfad);
        if (!f.open(QIODevice::WriteOnly))
            throw std::runtime_error("the file could not be written");
        for (int i = 0; i < karten(); ++i)
            f.write(karte(i));
        // Taken while the file is still open: size() flushes the buffered bytes first, so the last
        // cards count too.
        groesse = f.size();
    }
    QTemporaryDir dir;
    QString pfad;
    qint64 groesse = 0;
};

// Built on the first call and kept until the program ends. allesGelesen() reaches it before the
// comparison starts, which keeps writing the file out of the figures.
Datei& datei() {
    static Datei d;
    return d;
}

// nummern adds up numbers, fields and addresses together. It gives the mapping a result to hand
// over; only karten is checked.
struct Gelesen {
    int karten = 0;
    std::size_t nummern = 0;
};

Gelesen unser() {
    QFile f(datei().pfad);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("the file could not be opened");
    masters::exchange::VcardLeser leser(f);
    Gelesen g;
    // An empty result ends the loop whatever its cause, so fehler() has to be asked afterwards to
    // tell a failed read from the end of the file.
    while (const auto k = leser.naechste()) {
        const masters::exchange::VcardInhalt inhalt = masters::exchange::vcardDeuten(*k);
        ++g.karten;
        g.nummern += inhalt.nummern.size() + inhalt.felder.size() + inhalt.anschriften.size();
    }
    if (!leser.fehler().isEmpty())
        throw std::runtime_error(leser.fehler().toStdString());
    return g;
}

// readLine() keeps the line ends, so the sum equals the file size once everything is read. Each
// line comes back as a QByteArray of its own.
qint64 zeilenweise() {
    QFile f(datei().pfad);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("the file could not be opened");
    qint64 bytes = 0;
    while (!f.atEnd())
        bytes += f.readLine().size();
    return bytes;
}

qint64 inPuffer() {
    QFile f(datei().pfad);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("the file could not be opened");
    static char puffer[64 * 1024];
    qint64 zeilen = 0;
    // The lines karte() writes are far shorter than the buffer, so each call yields one whole
    // line; at the end of the file the result is no longer positive.
    while (f.readLine(puffer, sizeof puffer) > 0)
        ++zeilen;
    return zeilen;
}

// Runs the reader and the bare read once before the comparison, since a reader that stopped early
// would look fast. Each benchmark calls it for itself, because a filter may select just one of
// them.
bool allesGelesen(benchmark::State& state) {
    if (unser().karten == karten() && zeilenweise() == datei().groesse)
        return true;
    state.SkipWithError("not every card or line was read");
    return false;
}

void BM_Vcard(benchmark::State& state) {
    if (allesGelesen(state))
        bench::compare(state, "vcard", {{}, [] { benchmark::DoNotOptimize(unser()); }, {}},
                       {{}, [] { benchmark::DoNotOptimize(zeilenweise()); }, {}});
}
BENCHMARK(BM_Vcard)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_VcardGegenPuffer(benchmark::State& state) {
    if (allesGelesen(state))
        bench::compare(state, "vcard_puffer", {{}, [] { benchmark::DoNotOptimize(unser()); }, {}},
                       {{}, [] { benchmark::DoNotOptimize(inPuffer()); }, {}});
}
BENCHMARK(BM_VcardGegenPuffer)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::run(argc, argv);
    std::printf("\nvCard file, %d cards, %.1f MB (reader with mapping / bare line-by-line read):\n", karten(),
                double(datei().groesse) / (1024.0 * 1024.0));
    // The third argument is the key passed to bench::compare() above; the two must stay the same.
    bench::printRatio("-", "vcard vs QFile::readLine", "vcard", "(goal <= 5x)");
    bench::printRatio("-", "vcard vs readLine into a buffer", "vcard_puffer", "(for comparison)");
    return bench::finish();
}
