// The statement reader against two independent readers of the format: the swift importer of
// aqbanking-cli and the npm package mt940js (installed into mt940js/ on first use). Per entry
// value date, amount, credit/debit mark and purpose text (whitespace normalised), per statement
// the closing balance, for the sample files in mt940vergleich/ (CR LF and LF line ends,
// purposes over several ?2x subfields, entries with and without entry date).
#include "exchange/accounting/Mt940.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <map>
#include <utility>

namespace mivo {
namespace {

namespace A = exchange::accounting;

QString s(const char* t) { return QString::fromUtf8(t); }
QString quelle(const char* pfad) { return s(MIVO_SOURCE_DIR "/tests/exchange/accounting/") + s(pfad); }

// One entry as every reader is compared: the mark is the sign of the amount; the purpose is
// ours as the form shows it, subfields 20-29 and 60-62, then the payer's name (32, 33).
struct Eintrag {
    QString valuta, betrag, zweck;
    bool sepa = false;  // compared without any blanks (see zweckFuerAqbanking)
};
struct Auszug {
    QString konto, endsaldo;
    std::vector<Eintrag> eintraege;
};

QString normal(QString t) { return t.simplified(); }
QString ohneLeerraum(QString t) { return t.remove(QRegularExpression(s("\\s"))); }

// aqbanking reads the SEPA keywords of a purpose apart (EREF+ and the like into their own
// fields) and keeps only the remittance text after "SVWZ+", its subfields joined without a
// blank: such a purpose is compared from "SVWZ+" on and without blanks.
Eintrag zweckFuerAqbanking(Eintrag e) {
    if (const qsizetype svwz = e.zweck.indexOf(s("SVWZ+")); svwz >= 0) {
        e.zweck = ohneLeerraum(e.zweck.mid(svwz + 5));
        e.sepa = true;
    }
    return e;
}

std::vector<Auszug> unsere(const QString& datei, bool fuerAqbanking) {
    QFile f(datei);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const A::Mt940Datei d = A::mt940Lesen(QString::fromLatin1(f.readAll()));
    EXPECT_TRUE(d.fehler.isEmpty()) << d.fehler.toStdString();
    std::vector<Auszug> out;
    for (const A::Mt940Auszug& a : d.auszuege) {
        Auszug x{a.blz + QLatin1Char('/') + a.konto, a.endsaldo.toString(2), {}};
        for (const A::Mt940Umsatz& u : a.umsaetze) {
            const bool haben = u.kennung == s("C") || u.kennung == s("RD");
            const QString betrag = (haben ? QString() : s("-")) + u.betrag.toString(2);
            const Eintrag e{u.valuta.toString(Qt::ISODate), betrag, normal(u.zweck)};
            x.eintraege.push_back(fuerAqbanking ? zweckFuerAqbanking(e) : e);
        }
        out.push_back(std::move(x));
    }
    return out;
}

QString ausfuehren(const QString& programm, const QStringList& argumente, const QString& ordner = {}) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(s("TZ"), s("UTC"));
    p.setProcessEnvironment(env);
    if (!ordner.isEmpty())
        p.setWorkingDirectory(ordner);
    p.start(programm, argumente);
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        ADD_FAILURE() << programm.toStdString() << " " << argumente.join(s(" ")).toStdString() << ": " << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// "119000/100:EUR", URL-encoded, as euros with two decimals.
QString aqBetrag(const QString& kodiert) {
    const QString wert = QUrl::fromPercentEncoding(kodiert.toLatin1()).section(QLatin1Char(':'), 0, 0);
    const qint64 zaehler = wert.section(QLatin1Char('/'), 0, 0).toLongLong(), nenner = wert.section(QLatin1Char('/'), 1, 1).toLongLong();
    const qint64 cent = zaehler * 100 / nenner;
    return (cent < 0 ? s("-") : QString()) + s("%1.%2").arg(std::abs(cent) / 100).arg(std::abs(cent) % 100, 2, 10, QLatin1Char('0'));
}

// The context file of the import: per account its balances (one per statement, in order) and
// its entries.
std::vector<Auszug> aqbanking(const QString& datei, const QString& arbeitsordner) {
    const QString ctx = QDir(arbeitsordner).filePath(s("ctx"));
    QFile::remove(ctx);
    ausfuehren(s("aqbanking-cli"), {s("--cfgdir=") + QDir(arbeitsordner).filePath(s("cfg")), s("import"), s("--importer=swift"),
                                    s("--profile=SWIFT-MT940"), s("-f"), datei, s("-c"), ctx});
    QFile f(ctx);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << "aqbanking-cli wrote no context file";
    const QRegularExpression wert(s("^\\s*char (\\w+)=\"(.*)\"\\s*$"));
    std::vector<Auszug> out;
    Auszug* konto = nullptr;
    QString blz, block, name;
    Eintrag e;
    for (const QString& zeile : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const QString z = zeile.trimmed();
        if (z == s("balance {") || z == s("transaction {"))
            block = z.section(QLatin1Char(' '), 0, 0);
        if (z == s("} #transaction") && konto) {
            e.zweck = normal(e.zweck + QLatin1Char(' ') + std::exchange(name, {}));
            konto->eintraege.push_back(std::exchange(e, {}));
        }
        const auto m = wert.match(zeile);
        if (!m.hasMatch())
            continue;
        const QString feld = m.captured(1), v = m.captured(2);
        if (feld == s("bankCode"))
            blz = v;
        else if (feld == s("accountNumber")) {
            out.push_back({blz + QLatin1Char('/') + v, {}, {}});
            konto = &out.back();
        } else if (block == s("balance") && feld == s("value") && konto)
            konto->endsaldo += (konto->endsaldo.isEmpty() ? QString() : s(" ")) + aqBetrag(v);
        else if (block == s("transaction") && feld == s("valutaDate"))
            e.valuta = QDate::fromString(v, s("yyyyMMdd")).toString(Qt::ISODate);
        else if (block == s("transaction") && feld == s("value"))
            e.betrag = aqBetrag(v);
        else if (block == s("transaction") && feld == s("purpose"))
            e.zweck = QUrl::fromPercentEncoding(v.toUtf8());
        else if (block == s("transaction") && feld == s("remoteName"))
            name = QUrl::fromPercentEncoding(v.toUtf8());
    }
    return out;
}

std::vector<Auszug> mt940js(const QString& datei) {
    const QString ordner = quelle("mt940js");
    if (!QFile::exists(QDir(ordner).filePath(s("node_modules/mt940js/package.json"))))
        ausfuehren(s("npm"), {s("ci"), s("--no-audit"), s("--no-fund")}, ordner);
    std::vector<Auszug> out;
    const QJsonArray auszuege = QJsonDocument::fromJson(ausfuehren(s("node"), {s("lesen.js"), datei}, ordner).toUtf8()).array();
    for (const QJsonValue& a : auszuege) {
        Auszug x{a[s("konto")].toString(), a[s("endsaldo")].toString(), {}};
        for (const QJsonValue& u : a[s("umsaetze")].toArray()) {
            EXPECT_FALSE(u[s("storno")].toBool());
            x.eintraege.push_back({u[s("valuta")].toString(), u[s("betrag")].toString(), normal(u[s("zweck")].toString())});
        }
        out.push_back(std::move(x));
    }
    return out;
}

void vergleichen(const std::vector<Auszug>& unsere, const std::vector<Auszug>& andere, const char* wer) {
    ASSERT_EQ(unsere.size(), andere.size()) << wer;
    for (std::size_t i = 0; i < unsere.size(); ++i) {
        EXPECT_EQ(unsere[i].konto.toStdString(), andere[i].konto.toStdString()) << wer << ", statement " << i + 1;
        EXPECT_EQ(unsere[i].endsaldo.toStdString(), andere[i].endsaldo.toStdString()) << wer << ", statement " << i + 1;
        ASSERT_EQ(unsere[i].eintraege.size(), andere[i].eintraege.size()) << wer << ", statement " << i + 1;
        for (std::size_t k = 0; k < unsere[i].eintraege.size(); ++k) {
            const Eintrag &a = unsere[i].eintraege[k], &b = andere[i].eintraege[k];
            EXPECT_EQ(a.valuta.toStdString(), b.valuta.toStdString()) << wer << ", statement " << i + 1 << ", entry " << k + 1;
            EXPECT_EQ(a.betrag.toStdString(), b.betrag.toStdString()) << wer << ", statement " << i + 1 << ", entry " << k + 1;
            EXPECT_EQ(a.zweck.toStdString(), (a.sepa ? ohneLeerraum(b.zweck) : b.zweck).toStdString())
                << wer << ", statement " << i + 1 << ", entry " << k + 1;
        }
    }
}

// aqbanking keeps one account per bank code and number with all its entries and one balance
// per statement: our statements folded the same way.
std::vector<Auszug> jeKonto(const std::vector<Auszug>& auszuege) {
    std::vector<Auszug> out;
    std::map<QString, std::size_t> stelle;
    for (const Auszug& a : auszuege) {
        auto [it, neu] = stelle.try_emplace(a.konto, out.size());
        if (neu)
            out.push_back({a.konto, {}, {}});
        Auszug& k = out[it->second];
        k.endsaldo += (k.endsaldo.isEmpty() ? QString() : s(" ")) + a.endsaldo;
        k.eintraege.insert(k.eintraege.end(), a.eintraege.begin(), a.eintraege.end());
    }
    return out;
}

QStringList beispiele() {
    QStringList out;
    for (const QString& f : QDir(quelle("mt940vergleich")).entryList({s("*.sta")}, QDir::Files, QDir::Name))
        out << quelle("mt940vergleich/") + f;
    return out;
}

TEST(Mt940VergleichTest, SampleStatementsAgreeWithAqbanking) {
    ASSERT_FALSE(QStandardPaths::findExecutable(s("aqbanking-cli")).isEmpty()) << "aqbanking-cli fehlt (Paket aqbanking-tools)";
    QTemporaryDir arbeit;
    ASSERT_GE(beispiele().size(), 3);
    for (const QString& datei : beispiele()) {
        SCOPED_TRACE(datei.toStdString());
        // aqbanking orders the accounts of a file its own way: compared by account.
        std::vector<Auszug> unser = jeKonto(unsere(datei, true)), ihr = aqbanking(datei, arbeit.path());
        const auto nachKonto = [](const Auszug& a, const Auszug& b) { return a.konto < b.konto; };
        std::sort(unser.begin(), unser.end(), nachKonto);
        std::sort(ihr.begin(), ihr.end(), nachKonto);
        vergleichen(unser, ihr, "aqbanking-cli");
    }
}

TEST(Mt940VergleichTest, SampleStatementsAgreeWithMt940js) {
    if (QStandardPaths::findExecutable(s("node")).isEmpty() || QStandardPaths::findExecutable(s("npm")).isEmpty())
        GTEST_SKIP() << "node or npm missing: the comparison with mt940js is not run";
    for (const QString& datei : beispiele()) {
        SCOPED_TRACE(datei.toStdString());
        vergleichen(unsere(datei, false), mt940js(datei), "mt940js");
    }
}

}  // namespace
}  // namespace mivo
