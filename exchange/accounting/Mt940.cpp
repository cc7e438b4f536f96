#include "exchange/accounting/Mt940.h"

#include "platform/ini/Cp1252.h"
#include "platform/os/Textzeilen.h"

#include <QFile>
#include <QRegularExpression>

#include <array>
#include <bitset>
#include <utility>

namespace mivo::exchange::accounting {

namespace {

// A field's text with its continuation lines: far more than the six (or twenty) lines of 65
// characters a :86: holds.
constexpr qsizetype kMaxFeld = 16 * 1024;

// Tags as numbers: 28C is 28 * 128 + 'C'.
constexpr int tag(int nummer, char buchstabe = 0) { return nummer * 128 + buchstabe; }

struct Feld {
    int zeile = 0;
    int tag = 0;
    QString wert;
};

bool ziffer(QChar c) { return c >= u'0' && c <= u'9'; }
bool ziffern(QStringView t) {
    for (const QChar c : t)
        if (!ziffer(c))
            return false;
    return !t.isEmpty();
}
bool grossbuchstabe(QChar c) { return c >= u'A' && c <= u'Z'; }

QString zeileFehler(int zeile, const char* was) { return QStringLiteral("Zeile %1: %2").arg(zeile).arg(QString::fromUtf8(was)); }

QString deutsch(const db::Decimal& d) { return d.toString(2).replace(QLatin1Char('.'), QLatin1Char(',')); }
db::Decimal plus(const db::Decimal& a, const db::Decimal& b) { return db::Decimal::add(a, b).value_or(a); }

// YYMMDD, the year in the 2000s.
QDate datum(QStringView t) {
    if (t.size() != 6 || !ziffern(t))
        return {};
    const auto zwei = [&](int i) { return (t[i].unicode() - u'0') * 10 + (t[i + 1].unicode() - u'0'); };
    return QDate(2000 + zwei(0), zwei(2), zwei(4));
}

// Digits with at most one decimal comma ("1190,00", "1190,").
std::optional<db::Decimal> betrag(QStringView t) {
    t = t.trimmed();
    qint64 mantisse = 0;
    int stellen = 0, nachkomma = -1;
    for (const QChar c : t) {
        if (c == u',' && nachkomma < 0) {
            nachkomma = 0;
            continue;
        }
        if (!ziffer(c) || ++stellen > 17)
            return std::nullopt;
        mantisse = mantisse * 10 + (c.unicode() - u'0');
        if (nachkomma >= 0)
            ++nachkomma;
    }
    if (stellen == 0)
        return std::nullopt;
    return db::Decimal::fromParts(mantisse, std::max(nachkomma, 0));
}

// :60F:/:62F: C230131EUR1234,56
bool saldo(QStringView wert, QDate& d, QString& waehrung, db::Decimal& s) {
    wert = wert.trimmed();
    if (wert.size() < 11 || (wert[0] != u'C' && wert[0] != u'D'))
        return false;
    for (int i = 7; i < 10; ++i)
        if (!grossbuchstabe(wert[i]))
            return false;
    d = datum(wert.mid(1, 6));
    const auto b = betrag(wert.mid(10));
    if (!d.isValid() || !b || wert.mid(10).trimmed().size() != wert.size() - 10)
        return false;
    waehrung = wert.mid(7, 3).toString();
    s = wert[0] == u'D' ? -*b : *b;
    return true;
}

// :61: value date, entry date (optional), mark, funds code (optional), amount, then N, S or F.
bool umsatz(QStringView w, Mt940Umsatz& u) {
    if (w.size() < 6)
        return false;
    u.valuta = datum(w.first(6));
    qsizetype i = 6;
    if (w.size() >= i + 4 && ziffern(w.mid(i, 4)))
        i += 4;
    if (i < w.size() && w[i] == u'R' && i + 1 < w.size() && (w[i + 1] == u'C' || w[i + 1] == u'D')) {
        u.kennung = w[i + 1] == u'C' ? QStringLiteral("RC") : QStringLiteral("RD");
        i += 2;
    } else if (i < w.size() && (w[i] == u'C' || w[i] == u'D')) {
        u.kennung = w[i] == u'C' ? QStringLiteral("C") : QStringLiteral("D");
        ++i;
    } else {
        return false;
    }
    if (i < w.size() && grossbuchstabe(w[i]))
        ++i;
    const qsizetype anfang = i;
    while (i < w.size() && i - anfang < 15 && (ziffer(w[i]) || w[i] == u','))
        ++i;
    if (i == anfang || !ziffer(w[anfang]) || i >= w.size() || (w[i] != u'N' && w[i] != u'S' && w[i] != u'F'))
        return false;
    const auto b = betrag(w.mid(anfang, i - anfang));
    if (!b || !u.valuta.isValid())
        return false;
    u.betrag = *b;
    if (w.indexOf(QLatin1String("/OCMT/")) >= 0) {
        static const QRegularExpression ocmtRe(QStringLiteral("/OCMT/([A-Z]{3})?([0-9,]+)/"));
        if (const auto o = ocmtRe.match(w); o.hasMatch())
            if (const auto org = betrag(o.capturedView(2)))
                u.betragOrg = *org;
    }
    return true;
}

// A structured :86: begins with the three digits of the business code and a "?".
bool strukturiert(QStringView w) { return w.size() >= 4 && ziffern(w.first(3)) && w[3] == u'?'; }

// The purpose: subfields ?20-?29, ?60-?62, then the payer's name ?32, ?33, each not empty
// trimmed one followed by a carriage return; a free text the same way, as one piece.
void info(Mt940Umsatz& u, QStringView wert) {
    u.mitInfo = true;
    if (!strukturiert(wert)) {
        const QStringView t = wert.trimmed();
        u.zweckFlach = t.toString();
        u.zweck = t.isEmpty() ? QString() : u.zweckFlach + QLatin1Char('\r');
        return;
    }
    std::array<QStringView, 100> teil{};
    std::array<QString, 100> wiederholt;  // a code given twice: its texts joined
    std::bitset<100> da, doppelt;
    for (qsizetype i = wert.indexOf(u'?'); i >= 0;) {
        const qsizetype n = wert.indexOf(u'?', i + 1);
        const QStringView stueck = wert.mid(i + 1, (n < 0 ? wert.size() : n) - i - 1);
        i = n;
        if (stueck.size() < 2 || !ziffer(stueck[0]) || !ziffer(stueck[1]))
            continue;
        const int code = (stueck[0].unicode() - u'0') * 10 + (stueck[1].unicode() - u'0');
        if (!da[std::size_t(code)]) {
            teil[std::size_t(code)] = stueck.mid(2);
            da.set(std::size_t(code));
            continue;
        }
        if (!doppelt[std::size_t(code)])
            wiederholt[std::size_t(code)] = teil[std::size_t(code)].toString();
        doppelt.set(std::size_t(code));
        wiederholt[std::size_t(code)] += stueck.mid(2);
    }
    static constexpr int folge[] = {20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 60, 61, 62, 32, 33};
    QString zweck, flach;
    zweck.reserve(wert.size());
    for (const int c : folge) {
        if (!da[std::size_t(c)])
            continue;
        const QStringView t = doppelt[std::size_t(c)] ? QStringView(wiederholt[std::size_t(c)]) : teil[std::size_t(c)];
        if (c < 32)
            flach += t;
        if (const QStringView g = t.trimmed(); !g.isEmpty()) {
            zweck += g;
            zweck += QLatin1Char('\r');
        }
    }
    u.zweck = std::move(zweck);
    u.zweckFlach = flach.simplified();
}

// The statement file as it comes, line by line: fields with their continuation lines, pages
// closed by "-" or by the next :20:, statements continued over pages.
class Leser {
public:
    // False once the file is refused (datei.fehler).
    bool zeile(int nr, QStringView z) {
        if (const QStringView t = z.trimmed(); t == u"-" || t == u"-}")  // "-}": the end of a SWIFT envelope
            return feldFertig() && seiteEnde(true);
        if (const int t = tagVon(z)) {
            if (!feldFertig())
                return false;
            offen_ = {nr, t, z.mid(t % 128 ? 5 : 4).toString()};
            hatOffen_ = true;
            return true;
        }
        if (hatOffen_ && !z.startsWith(u':')) {
            if (offen_.wert.size() + z.size() > kMaxFeld)
                return fehler(zeileFehler(offen_.zeile, "Das Feld ist für einen Kontoauszug zu lang; die Datei hat nicht das MT940-Format."));
            offen_.wert += z;
            return true;
        }
        return feldFertig();  // headers, trailers, blank lines
    }

    Mt940Datei ende() {
        if (datei_.fehler.isEmpty() && feldFertig() && seiteEnde(false) && datei_.auszuege.empty())
            datei_.fehler = QStringLiteral("Die Datei enthält keinen Kontoauszug im MT940-Format.");
        if (!datei_.fehler.isEmpty())
            datei_.auszuege.clear();
        return std::move(datei_);
    }

    bool fehler(const QString& text) {
        datei_.fehler = text;
        return false;
    }

private:
    // ":25:" is 25, ":28C:" is tag(28, 'C'); 0 for a line that is no field.
    static int tagVon(QStringView z) {
        if (z.size() < 4 || z[0] != u':' || !ziffer(z[1]) || !ziffer(z[2]))
            return 0;
        const int n = (z[1].unicode() - u'0') * 10 + (z[2].unicode() - u'0');
        if (z[3] == u':')
            return tag(n);
        if (z.size() >= 5 && grossbuchstabe(z[3]) && z[4] == u':')
            return tag(n, char(z[3].unicode()));
        return 0;
    }

    struct Seite {
        bool aktiv = false;
        int ersteZeile = 0;
        bool konto = false, anfang = false, schluss = false, umsatz = false;
        QString blz, kontonummer, nummer;
        db::Decimal eroeffnung, summe;  // the page's opening balance and the sum of its entries
    };

    Mt940Auszug* auszug() { return auszug_ < 0 ? nullptr : &datei_.auszuege[std::size_t(auszug_)]; }

    bool fehltKopf(const Seite& s) {
        return fehler(zeileFehler(s.ersteZeile, s.konto ? "Dem Kontoauszug fehlt der Anfangssaldo (:60F:)."
                                                        : "Dem Kontoauszug fehlt die Kontobezeichnung (:25:)."));
    }

    // `abgeschlossen`: by "-" or the next page's :20:, not by the end of the file.
    bool seiteEnde(bool abgeschlossen) {
        letzter_ = -1;
        const Seite s = std::exchange(seite_, {});
        if (!s.aktiv || (!s.konto && !s.anfang && !s.umsatz))
            return true;  // nothing, or a trailer
        if (!s.konto || !s.anfang)
            return fehltKopf(s);
        if (!abgeschlossen && !s.schluss)
            return fehler(zeileFehler(s.ersteZeile, "Der Kontoauszug bricht ab, ihm fehlt der Schlusssaldo (:62F:): Die Datei ist unvollständig."));
        return true;
    }

    bool feldFertig() {
        if (!hatOffen_)
            return true;
        hatOffen_ = false;
        return feld(offen_);
    }

    bool feld(const Feld& f) {
        if (f.tag == tag(20) && seite_.aktiv && (seite_.konto || seite_.anfang || seite_.umsatz) && !seiteEnde(true))
            return false;
        if (!seite_.aktiv) {
            seite_.aktiv = true;
            seite_.ersteZeile = f.zeile;
        }
        const int vorher = std::exchange(letzter_, -1);
        switch (f.tag) {
        case tag(25): {
            const QStringView w = QStringView(f.wert).trimmed();
            const qsizetype strich = w.indexOf(u'/');
            seite_.blz = strich < 0 ? QString() : w.left(strich).trimmed().toString();
            seite_.kontonummer = (strich < 0 ? w : w.mid(strich + 1).trimmed()).toString();
            if (!seite_.blz.isEmpty() && !ziffern(seite_.blz))
                return fehler(zeileFehler(f.zeile, "Die Bankleitzahl „%1“ besteht nicht aus Ziffern.").arg(seite_.blz));
            seite_.konto = true;
            return true;
        }
        case tag(28, 'C'):
            seite_.nummer = f.wert.trimmed();
            return true;
        case tag(60, 'F'):
        case tag(60, 'M'): {
            if (!seite_.konto)
                return fehltKopf(seite_);
            Mt940Auszug a;
            if (!saldo(f.wert, a.datum, a.waehrung, a.anfangssaldo))
                return fehler(zeileFehler(f.zeile, "Der Anfangssaldo ist nicht lesbar."));
            // An intermediate opening balance continues the statement whose last page ended
            // with an intermediate closing balance; without one it opens a statement of its own.
            const Mt940Auszug* voriger = auszug();
            const bool weiter = f.tag == tag(60, 'M') && fortsetzbar_ && voriger && voriger->blz == seite_.blz &&
                                voriger->konto == seite_.kontonummer;
            if (weiter && a.anfangssaldo != voriger->endsaldo)
                return fehler(zeileFehler(f.zeile, "Der Zwischensaldo %1 schließt nicht an den Schlusssaldo %2 der vorigen Seite an: "
                                                   "Eine Seite des Kontoauszugs fehlt.")
                                  .arg(deutsch(a.anfangssaldo), deutsch(voriger->endsaldo)));
            seite_.eroeffnung = a.anfangssaldo;
            seite_.summe = db::Decimal();
            if (!weiter) {
                a.blz = seite_.blz;
                a.konto = seite_.kontonummer;
                a.nummer = seite_.nummer;
                datei_.auszuege.push_back(std::move(a));
                auszug_ = int(datei_.auszuege.size()) - 1;
            }
            fortsetzbar_ = false;
            seite_.anfang = true;
            return true;
        }
        case tag(62, 'F'):
        case tag(62, 'M'): {
            QDate d;
            QString w;
            db::Decimal s;
            if (!saldo(f.wert, d, w, s))
                return fehler(zeileFehler(f.zeile, "Der Schlusssaldo ist nicht lesbar."));
            if (seite_.anfang) {
                // Opening balance and entries give the closing balance: a lost entry or a
                // changed amount shows here.
                if (plus(seite_.eroeffnung, seite_.summe) != s)
                    return fehler(zeileFehler(f.zeile, "Anfangssaldo %1 und Umsätze %2 ergeben nicht den Schlusssaldo %3: "
                                                       "Die Datei ist beschädigt oder unvollständig.")
                                      .arg(deutsch(seite_.eroeffnung), deutsch(seite_.summe), deutsch(s)));
                auszug()->endsaldo = s;
                fortsetzbar_ = f.tag == tag(62, 'M');
            }
            seite_.schluss = true;
            return true;
        }
        case tag(61): {
            if (!seite_.konto || !seite_.anfang)
                return fehltKopf(seite_);
            Mt940Umsatz u;
            u.zeile = f.zeile;
            if (!umsatz(f.wert, u))
                return fehler(zeileFehler(f.zeile, "Der Umsatz ist nicht lesbar."));
            u.auszug = seite_.nummer;
            const bool haben = u.kennung == u"C" || u.kennung == u"RD";  // a reversed debit is a credit
            seite_.summe = plus(seite_.summe, haben ? u.betrag : -u.betrag);
            auszug()->umsaetze.push_back(std::move(u));
            letzter_ = int(auszug()->umsaetze.size()) - 1;
            seite_.umsatz = true;
            return true;
        }
        case tag(86):
            if (vorher >= 0 && !auszug()->umsaetze[std::size_t(vorher)].mitInfo)
                info(auszug()->umsaetze[std::size_t(vorher)], f.wert);
            return true;
        default:
            return true;  // 20, 21, 64, 65 and others
        }
    }

    Mt940Datei datei_;
    Feld offen_;
    bool hatOffen_ = false;
    Seite seite_;
    int auszug_ = -1;           // the statement read last
    bool fortsetzbar_ = false;  // its last page closed with :62M:
    int letzter_ = -1;          // the entry an :86: right after it belongs to
};

}  // namespace

Mt940Datei mt940Lesen(const QString& text) {
    Leser leser;
    const QStringView t(text);
    int nr = 0;
    for (qsizetype i = 0; i <= t.size();) {
        qsizetype e = i;
        while (e < t.size() && t[e] != u'\r' && t[e] != u'\n')
            ++e;
        if (!leser.zeile(++nr, t.mid(i, e - i)))
            break;
        if (e >= t.size())
            break;
        i = e + (t[e] == u'\r' && e + 1 < t.size() && t[e + 1] == u'\n' ? 2 : 1);
    }
    return leser.ende();
}

Mt940Datei mt940LesenAusDatei(const QString& pfad) {
    Leser leser;
    QFile f(pfad);
    if (const auto fehler = os::textdateiOeffnen(f)) {
        leser.fehler(*fehler);
        return leser.ende();
    }
    os::Textzeilen zeilen(f, os::kSatzdateiRegeln);
    QString text;
    while (zeilen.naechste()) {
        ini::decodeUtf8OrCp1252(zeilen.zeile(), text);
        if (!leser.zeile(int(zeilen.nummer()), text))
            return leser.ende();
    }
    if (!zeilen.fehler().isEmpty())
        leser.fehler(zeilen.fehler());
    return leser.ende();
}

}  // namespace mivo::exchange::accounting
