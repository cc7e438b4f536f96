/*
 * Reads actual costs from the accounting department's CSV files. buchhaltungsimport loads both
 * files through importLesen, lets auftragAuffuellen complete the order keys, picks the rows of the
 * current document and books their amounts from importBetrag. It is all or nothing: a faulty file
 * or amount is reported to the user and yields no contribution, so the caller goes on with its
 * other sources.
 */
#include "production/costing/KostenquellenImport.h"

#include "production/costing/KostenquellenSchritte.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/menu/CsvLine.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/ini/Cp1252.h"
#include "schema/Fields.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace mivo::production::costing::quellen {

namespace U = mivo::fields::auftrag;

namespace {
constexpr int kSpalten = 18;
const QString kTitel = QStringLiteral("Nachkalkulation");

// Without a configured path the import folder is looked up below the current directory.
QString importDatei(const char* name) {
    const QString basis = frame::appContext().paths.cdefpath;
    return QDir(basis.isEmpty() ? QDir::currentPath() : basis).filePath(QStringLiteral("import/") + QString::fromUtf8(name));
}

// Both files in one list, the first file's rows first; false after telling the user.
bool dateienLesen(std::vector<Importzeile>& zeilen) {
    for (const char* name : {"import1.csv", "import2.csv"}) {
        QFile f(importDatei(name));
        // A file that does not exist is skipped without a message; one that exists but cannot be
        // read or parsed stops the import.
        if (!f.exists())
            continue;
        // This wording serves the case that opening fails; importLesen replaces it with the line
        // and the reason.
        QString fehler = QStringLiteral("Die Datei kann nicht gelesen werden");
        if (f.open(QIODevice::ReadOnly) && importLesen(f.readAll(), zeilen, fehler))
            continue;
        frame::basemsgbox(QStringLiteral("Die Importdatei „%1“ ist fehlerhaft: %2.\nDie Nachkalkulation rechnet ohne den Buchhaltungsimport.")
                              .arg(QDir::toNativeSeparators(f.fileName()), fehler),
                          frame::IconExclamation, kTitel);
        return false;
    }
    return true;
}

// The account's beginning picks the cost kind for buchen: A31 is outside work, A34 material. The 0
// matches no case there and so ends in the other costs.
int kostenartDesKontos(const QString& konto) {
    if (konto.startsWith(QLatin1String("A31")))
        return 3;
    if (konto.startsWith(QLatin1String("A34")))
        return 2;
    return 0;  // other costs
}

}  // namespace

// Rows are collected in neu and appended to zeilen only after the last line has passed, so a
// faulty file adds none of its rows.
bool importLesen(const QByteArray& inhalt, std::vector<Importzeile>& zeilen, QString& fehler) {
    // Lines are split before the fields are parsed, so a quoted field cannot run over a line
    // break.
    const QStringList zeilenText = ini::decodeCp1252(inhalt).split(u'\n');
    std::vector<Importzeile> neu;
    QStringList felder;
    for (int i = 0; i < zeilenText.size(); ++i) {
        QString zeile = zeilenText[i];
        if (zeile.endsWith(u'\r'))
            zeile.chop(1);
        if (zeile.trimmed().isEmpty())
            continue;
        if (!frame::splitCsvLine(zeile, felder)) {
            fehler = QStringLiteral("Zeile %1: ein Anführungszeichen ist nicht geschlossen").arg(i + 1);
            return false;
        }
        // Empty fields past the last column (a closing ";") are no fault.
        while (felder.size() > kSpalten && felder.last().trimmed().isEmpty())
            felder.removeLast();
        if (felder.size() > kSpalten) {
            fehler = QStringLiteral("Zeile %1: mehr als %2 Felder").arg(i + 1).arg(kSpalten);
            return false;
        }
        // Short rows are allowed: a field past the end reads as empty.
        const auto feld = [&felder](int n) { return n < felder.size() ? felder[n].trimmed() : QString(); };
        // Stores the line number counted from 1 with blank lines included, so messages point to
        // the line as an editor shows it.
        neu.push_back(Importzeile{i + 1, feld(0), feld(1), feld(3), feld(4), feld(10)});
    }
    zeilen.insert(zeilen.end(), neu.begin(), neu.end());
    return true;
}

// Gives rows without a key the last key beginning with R. The keys R100, empty, X5, empty become
// R100, R100, X5, R100: another key stays as it is and does not end the run. Rows before the first
// R key stay empty.
void auftragAuffuellen(std::vector<Importzeile>& zeilen) {
    QString aktuell;
    for (Importzeile& z : zeilen) {
        if (z.auftrag.startsWith(u'R'))
            aktuell = z.auftrag;
        else if (z.auftrag.isEmpty())
            z.auftrag = aktuell;
    }
}

// Reads amounts in German notation: dots are dropped as thousands separators and the comma becomes
// the decimal point, so "1.234,50" gives 1234.50. Empty text counts as zero; anything else that is
// not a number gives nullopt, for instance "12,5-" with its trailing sign.
std::optional<db::Decimal> importBetrag(const QString& text) {
    static const QRegularExpression form(QStringLiteral("^[+-]?(\\d+(,\\d*)?|,\\d+)$"));
    QString t = text.trimmed();
    t.remove(u'.');
    if (t.isEmpty())
        return db::Decimal();
    if (!form.match(t).hasMatch())
        return std::nullopt;
    return db::Decimal::parse(t.replace(u',', u'.'));
}

std::optional<Istbeitrag> buchhaltungsimport(Kontext& k) {
    // The first file decides whether there is an import; the second alone is not read.
    if (!QFile::exists(importDatei("import1.csv")))
        return std::nullopt;
    std::vector<Importzeile> zeilen;
    if (!dateienLesen(zeilen))
        return std::nullopt;
    // Must run before the selection below, which would otherwise miss rows that leave their key
    // out.
    auftragAuffuellen(zeilen);
    const auto nummer = k.db.firstRow(
        db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", U::auf_cfaufnr, U::kTable, U::auf_nid).arg(k.live()),
        {k.basis.aufruf.nid});
    if (!nummer) {
        frame::basemsgbox(QStringLiteral("Auftrag nicht gefunden"), 0, kTitel);
        return std::nullopt;
    }
    // Only the rows that carry exactly this document's key count, and only for it.
    const QString nr = nummer->value(0).toString().trimmed();
    // An empty number would make the key a bare R and could match rows that belong to no document.
    if (nr.isEmpty())
        return std::nullopt;
    const QString schluessel = u'R' + nr;
    Istbeitrag beitrag;
    for (const Importzeile& z : zeilen) {
        if (z.auftrag != schluessel)
            continue;
        // Checked after the key, so an unreadable amount of another order does not stop this one.
        const auto betrag = importBetrag(z.betrag);
        if (!betrag) {
            frame::basemsgbox(QStringLiteral("Der Buchhaltungsimport enthält für den Auftrag %1 den Betrag „%2“ (Zeile %3), der keine Zahl ist.\n"
                                             "Die Nachkalkulation rechnet ohne den Buchhaltungsimport.")
                                  .arg(nr, z.betrag)
                                  .arg(z.zeile),
                              frame::IconExclamation, kTitel);
            return std::nullopt;
        }
        nk::Kostenzeile l;
        l.vorgang = QStringLiteral("Import");
        l.menge = Decimal(1);
        l.wert = *betrag;
        l.gruppe = z.art;
        // Kind 5 is none of the kinds 1 to 3 that name a source form.
        l.art = 5;
        l.text = z.text;
        l.text2 = z.text;
        beitrag.zeilen.push_back(std::move(l));
        // The import brings no net value, hours or part, so the net totals and the electrical
        // split do not grow.
        beitrag.buchen(kostenartDesKontos(z.konto), *betrag, std::nullopt, Decimal(), Teil::keiner);
    }
    // Without a row for this document the import counts as absent, and the caller does not set
    // limport.
    if (beitrag.zeilen.empty())
        return std::nullopt;
    return beitrag;
}

}  // namespace mivo::production::costing::quellen
