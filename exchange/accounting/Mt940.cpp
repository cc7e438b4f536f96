#include "exchange/accounting/Mt940.h"

#include <QRegularExpression>
#include <QStringList>
#include <map>

namespace mivo::exchange::accounting {

namespace {

struct Feld {
    int zeile = 0;
    QString tag, wert;
};

QString zeileFehler(int zeile, const char* was) {
    return QStringLiteral("Zeile %1: %2").arg(zeile).arg(QString::fromUtf8(was));
}

// YYMMDD, the year in the 2000s.
QDate datum(QStringView t) {
    if (t.size() != 6)
        return {};
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok)
        return {};
    return QDate(2000 + n / 10000, (n / 100) % 100, n % 100);
}

std::optional<db::Decimal> betrag(QString t) {
    t = t.trimmed();
    if (t.isEmpty() || t.count(QLatin1Char(',')) > 1 || t.contains(QLatin1Char('.')))
        return std::nullopt;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return db::Decimal::parse(t);
}

// :60F:/:62F: C230131EUR1234,56
bool saldo(const QString& wert, QDate& d, QString& waehrung, db::Decimal& s) {
    static const QRegularExpression re(QStringLiteral("^([CD])(\\d{6})([A-Z]{3})([0-9,]+)$"));
    const auto m = re.match(wert.trimmed());
    if (!m.hasMatch())
        return false;
    d = datum(m.capturedView(2));
    const auto b = betrag(m.captured(4));
    if (!d.isValid() || !b)
        return false;
    waehrung = m.captured(3);
    s = m.captured(1) == QLatin1String("D") ? -*b : *b;
    return true;
}

// The ?nn subfields of a structured :86:, by code; a free text has none.
std::map<int, QString> unterfelder(const QString& wert) {
    std::map<int, QString> out;
    const QStringList teile = wert.split(QLatin1Char('?'));
    for (int i = 1; i < teile.size(); ++i) {
        bool ok = false;
        const int code = teile[i].left(2).toInt(&ok);
        if (ok && teile[i].size() >= 2)
            out[code] += teile[i].mid(2);
    }
    return out;
}

void info(Mt940Umsatz& u, const QString& wert) {
    u.mitInfo = true;
    static const QRegularExpression strukturiert(QStringLiteral("^\\d{3}\\?"));
    if (!strukturiert.match(wert).hasMatch()) {
        u.zweck = wert.trimmed();
        u.zweckFlach = u.zweck;
        return;
    }
    const auto f = unterfelder(wert);
    std::vector<int> folge;
    for (int c = 20; c <= 29; ++c)
        folge.push_back(c);
    folge.insert(folge.end(), {60, 61, 62, 32, 33});
    QStringList zeilen;
    QString flach;
    for (int c : folge) {
        const auto it = f.find(c);
        if (it == f.end())
            continue;
        if (c < 32)
            flach += it->second;
        const QString t = it->second.trimmed();
        if (!t.isEmpty())
            zeilen << t;
    }
    u.zweck = zeilen.join(QLatin1Char('\n'));
    u.zweckFlach = flach.simplified();
}

}  // namespace

Mt940Datei mt940Lesen(const QString& text) {
    Mt940Datei out;
    static const QRegularExpression zeilenende(QStringLiteral("\r\n|\r|\n"));
    const QStringList zeilen = text.split(zeilenende);
    // Fields with their continuation lines; a line "-" closes a statement.
    std::vector<std::vector<Feld>> auszuege(1);
    static const QRegularExpression tagRe(QStringLiteral("^:([0-9]{2}[A-Z]?):(.*)$"));
    Feld* offen = nullptr;
    for (int i = 0; i < zeilen.size(); ++i) {
        const QString& z = zeilen[i];
        if (z.trimmed() == QLatin1String("-")) {
            auszuege.emplace_back();
            offen = nullptr;
            continue;
        }
        const auto m = tagRe.match(z);
        if (m.hasMatch()) {
            auszuege.back().push_back({i + 1, m.captured(1), m.captured(2)});
            offen = &auszuege.back().back();
        } else if (offen && !z.startsWith(QLatin1Char(':'))) {
            offen->wert += z;
        } else {
            offen = nullptr;  // headers, trailers, blank lines
        }
    }

    static const QRegularExpression umsatzRe(
        QStringLiteral("^(\\d{6})(\\d{4})?(RC|RD|C|D)([A-Z])?([0-9][0-9,]{0,14})([NSF])(.*)$"));
    static const QRegularExpression ocmtRe(QStringLiteral("/OCMT/([A-Z]{3})?([0-9,]+)/"));
    static const QRegularExpression ziffern(QStringLiteral("^[0-9]+$"));
    for (const auto& felder : auszuege) {
        if (felder.empty())
            continue;
        Mt940Auszug a;
        bool konto = false, anfang = false;
        Mt940Umsatz* letzter = nullptr;
        for (const Feld& f : felder) {
            if (f.tag == QLatin1String("25")) {
                const QString w = f.wert.trimmed();
                const qsizetype strich = w.indexOf(QLatin1Char('/'));
                a.blz = strich < 0 ? QString() : w.left(strich).trimmed();
                a.konto = strich < 0 ? w : w.mid(strich + 1).trimmed();
                if (!a.blz.isEmpty() && !ziffern.match(a.blz).hasMatch()) {
                    out.fehler = zeileFehler(f.zeile, "Die Bankleitzahl „%1“ besteht nicht aus Ziffern.").arg(a.blz);
                    return out;
                }
                konto = true;
            } else if (f.tag == QLatin1String("28C")) {
                a.nummer = f.wert.trimmed();
            } else if (f.tag == QLatin1String("60F")) {
                if (!saldo(f.wert, a.datum, a.waehrung, a.anfangssaldo)) {
                    out.fehler = zeileFehler(f.zeile, "Der Anfangssaldo ist nicht lesbar.");
                    return out;
                }
                anfang = true;
            } else if (f.tag == QLatin1String("62F")) {
                QDate d;
                QString w;
                if (!saldo(f.wert, d, w, a.endsaldo)) {
                    out.fehler = zeileFehler(f.zeile, "Der Schlusssaldo ist nicht lesbar.");
                    return out;
                }
            } else if (f.tag == QLatin1String("61")) {
                const auto m = umsatzRe.match(f.wert);
                Mt940Umsatz u;
                u.zeile = f.zeile;
                const auto b = m.hasMatch() ? betrag(m.captured(5)) : std::nullopt;
                u.valuta = m.hasMatch() ? datum(m.capturedView(1)) : QDate();
                if (!b || !u.valuta.isValid()) {
                    out.fehler = zeileFehler(f.zeile, "Der Umsatz ist nicht lesbar.");
                    return out;
                }
                u.kennung = m.captured(3);
                u.betrag = *b;
                if (const auto o = ocmtRe.match(f.wert); o.hasMatch())
                    if (const auto org = betrag(o.captured(2)))
                        u.betragOrg = *org;
                a.umsaetze.push_back(u);
                letzter = &a.umsaetze.back();
                continue;
            } else if (f.tag == QLatin1String("86")) {
                if (letzter && !letzter->mitInfo)
                    info(*letzter, f.wert);
            }
            letzter = nullptr;
        }
        if (!konto && !anfang && a.umsaetze.empty())
            continue;  // a trailer block
        if (!konto || !anfang) {
            out.fehler = zeileFehler(felder.front().zeile, konto ? "Dem Kontoauszug fehlt der Anfangssaldo (:60F:)."
                                                                   : "Dem Kontoauszug fehlt die Kontobezeichnung (:25:).");
            return out;
        }
        out.auszuege.push_back(std::move(a));
    }
    if (out.auszuege.empty())
        out.fehler = QStringLiteral("Die Datei enthält keinen Kontoauszug im MT940-Format.");
    return out;
}

}  // namespace mivo::exchange::accounting
